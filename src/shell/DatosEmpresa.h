#pragma once

#include "common/CrearEmpresa.h"
#include "common/FilasLeidas.h"

#include <QString>

#include <array>
#include <optional>

// The company row "Datos Empresa" of the open company as the company record window shows and saves it.
namespace shell {

// What the company record window holds: the text of each of its boxes by index (0 to 29; the indexes the window
// has no box for stay empty), the quick-ticket tick and the default state of receipts.
struct FichaEmpresa
{
    std::array<QString, 30> textos;
    bool ticketsRapidos = false;
    QString estado;
};

// The fields of the company row from the window's boxes: "Codigo", "Año", "Codigo Postal", "Cliente Tickets"
// and "Cliente Tarjeta" as whole numbers (ValLargo: 0 for an empty box); the three decimals as bytes (ValByte:
// 0 for an empty box, error 13 for a text that is no number, 6 above 255); every text field exactly as typed;
// "Tickets Rapidos" and "Estado".
FilaEmpresa FilaDesdeFicha(const FichaEmpresa& ficha);

// The window's boxes from a company row: every field by the shared formatter without a format code (an empty
// or Null field gives an empty box), "Codigo Postal" as FormatoCodigoPostal shows it (empty for 0), box 29 the
// setting "DecimalesTotalDocumento" (or "2"); the customer boxes 21 and 25 hold "Cliente Tickets" and
// "Cliente Tarjeta" as TextoCodigoOpcional gives them (empty for 0, no customer).
FichaEmpresa FichaDesdeFila(const FilaEmpresa& fila);

// The company row of the open company (the shared handle, opened from gRutaBD when it is closed); nothing when
// "Datos Empresa" holds no row. Raises ErrorJurn when the file cannot be opened or has no such table.
std::optional<FilaEmpresa> LeerDatosEmpresa();

// Writes `fila` over the first row of "Datos Empresa" of the open company, in one transaction, only while the file
// holds it as `leida` (every field as LeerDatosEmpresa read it): a row another copy changed or deleted since is
// refused, nothing written (Cambiado, Eliminado); written, `leida` becomes the row as stored, what the next save
// compares with. A value the file refuses raises its ErrorJurn and nothing is written.
CambioAjeno GuardarDatosEmpresa(const FilaEmpresa& fila, FilaEmpresa& leida);

// The setting "DecimalesTotalDocumento" of "Opciones" as the window shows it: "2" when it is empty.
QString TextoDecimalesTotalDocumento();
// Saves it: the text, or "2" when it is empty.
void GuardarDecimalesTotalDocumento(const QString& texto);

} // namespace shell
