#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/db/Variant.h"

namespace tpv {
struct FilaFormato;
}

// Prints the header section ("Cabecera") of print format `formato` for the record `numero` of the table the
// format prints: on a printer-of-the-system format every element at its position (centimetres, the scale the
// print engine set) on the current printer, after the format's logo; on a ticket format every element's text in
// the character grid, sent to the ticket printer along its route (the logo only when that printer is driven as
// a printer of the system). `flagCabecera` asks a ticket format for the short header instead of the grid.
// The format's "Fichero" must be one of the kinds a format prints (the nine document kinds, read from
// "Cabecera <kind>", or "Recibos de Clientes", "Pagos a Proveedores", "Pagos a Dependientes", "Ingresos",
// "Gastos", "Partes de Trabajo"); any other text finds no record. A missing format prints nothing; a missing
// record prints the elements that need none. Shows no message: a failing step is skipped, but a reading that meets
// a file busy in another copy raises ErrBloqueado, and the job it belongs to ends.
void ImprimirCabeceraDocumento(int32_t formato, int32_t numero, bool flagCabecera);

// The same, every reading done, with what goes to the ticket printer left to the caller: a ticket format's grid
// (and its logo, on a printer of the system) is composed and handed back as the sending still to be done, so that a
// job sends nothing of a ticket before every reading of it has gone through; a page's elements are drawn at once
// (the printer keeps them until the job ends) and nothing is handed back. Empty when there is nothing to send.
[[nodiscard]] std::function<void()> PrepararCabeceraDocumento(int32_t formato, int32_t numero, bool flagCabecera);

// The height of the grid of an element query: the greatest "Vertical" of its rows rounded (halves to even), at
// least 1. A query that cannot be opened raises its error.
int16_t MaximoVertical(const QString& sql, const std::vector<db::Variant>& parametros = {});
// The same rule over section rows already read; a "Vertical" that does not convert is not counted.
int16_t MaximoVertical(const std::vector<tpv::FilaFormato>& filas);

// "Precio" times "Horas" of record `numero` of `tabla` (a work-report table), the price first carried to the
// money decimals, formatted as money (the empty text for a money type other than 1 or 2); 0 when the record
// cannot be read. `tabla` is bracketed as a name, never spliced raw.
QString ImportePrecioHoras(int32_t numero, const QString& tabla);
