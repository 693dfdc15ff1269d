#pragma once

#include <QString>

#include <cstdint>

// Which tickets wait for the cash close, and which of them are cash: the one rule that the movements list, its
// totals, the close and the close reports all apply, and that the till's own invoicing of a ticket is held to.
namespace cierre {

// A ticket is paid in cash when its "Forma de Pago" is exactly "Efectivo" (letter case counts); any other text,
// "Tarjeta", the empty text and a missing value alike, counts as card.
bool EsEfectivo(const QString& formaPago);

// The condition of the ticket headers ("Cabecera Tickets de Venta") that wait for the cash close: not yet
// carried into an invoice ("Facturado" No), whatever their date, payment kind or deferred state.
QString CondicionTicketPendiente();

// Whether ticket `numero` waits for the cash close: it exists and its "Facturado" is No. Raises ErrorJurn on a
// database failure.
bool TicketPendiente(int32_t numero);

} // namespace cierre
