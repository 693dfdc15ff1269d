#pragma once

#include "calculations/TotalesDocumento.h"
#include "cashclose/MovimientosCaja.h"
#include "platform/db/Lectura.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

// Ticket headers read together with their lines, many tickets by two forward readings held open side by side:
// the file is locked once for them all, not once per ticket, so that tills saving meanwhile wait on a few readings
// rather than on thousands, and what is read of a ticket's header and of its lines is of one moment. The fill of
// the cash close reads its pending tickets so, and the close reads its listed tickets again so.
namespace cierre {

// The tickets one pair of readings takes at most, where many are read.
inline constexpr std::size_t kTicketsPorLectura = 200;

// The fields of a ticket header in a reading of LeerTickets, by their place; -1 for "Fecha", "Hora", "Aplazado",
// "Gastos" and "Portes" where the file has none.
struct PosicionesTicket
{
    int numero, formaPago, entrega, cliente, descuentoPP, facturado, documento;
    int fecha, hora, aplazado, gastos, portes;
    int coste; // the sum of quantity × cost of its lines

    // Raises ErrorJurn (ErrCampoNoExiste) when the headers lack a field the figures need.
    explicit PosicionesTicket(const db::Lectura& cabeceras);
};

// What LeerTickets gives for each ticket: the reading on its header's row, the places of its fields and its lines
// as the totals take them. Returns false to read no further.
using CadaTicket =
    std::function<bool(const db::Lectura& cabecera, const PosicionesTicket& p, std::vector<LineaTotales> lineas)>;

// Reads the ticket headers of "Cabecera Tickets de Venta" that `condicion` picks (an SQL condition on them, bound to
// `parametros`: the table is named C, and a field of the lines ("Numero") is not to be named bare), in "Numero"
// order, with their lines of "Lineas Tickets de Venta"; no other line is read. Each ticket goes to `cadaTicket` until
// it returns false, with the lines its header has; both readings are of one moment, so that a ticket another copy
// saves meanwhile comes whole or not at all. Returns how many tickets went to `cadaTicket`; both readings are let go
// when it returns. Raises ErrorJurn on a failure.
std::size_t LeerTickets(const QString& condicion, const std::vector<db::Variant>& parametros,
                        const CadaTicket& cadaTicket);

// The figures of the ticket on the current row of `cabecera` with its `lineas`, as the fill of the close lists them
// (CifrasTicket of its stored totals). Raises ErrorJurn on a failure (a cost that is no number).
TicketListado CifrasLeidas(const db::Lectura& cabecera, const PosicionesTicket& p, std::vector<LineaTotales> lineas);

} // namespace cierre
