#pragma once

#include "cashclose/MovimientosCaja.h"

#include <QString>

#include <cstdint>
#include <optional>

// The cash close: the tickets a fill of the movements listed, carried into one sales invoice per payment kind
// (cash first, then card), each with one line per IVA rate of its tickets, one paid receipt for what the till
// took, a pending receipt for the rest of each ticket paid short, and one link row per ticket in "Tickets en
// Facturas de Venta", and the tickets marked invoiced.
namespace cierre {

struct ResultadoCierre
{
    // The invoices written, by kind; none for a kind whose total is 0.
    std::optional<int32_t> facturaEfectivo;
    std::optional<int32_t> facturaTarjeta;
    // Why nothing was written when a listed ticket changed since the fill; empty otherwise.
    QString rechazo;
};

// The message of a written invoice: "Se ha generado correctamente la factura nº <n>", a line feed and "como
// cierre de caja de los Tickets en Efectivo." or "... de los Tickets de Tarjeta.".
QString TextoFacturaGenerada(int32_t factura, bool efectivo);

// Closes the till on the day `fecha` (the date label's text, dd-mm-yyyy) with what the fill `carga` showed.
// A kind is closed when its total (the panel's value 2 or 3, a trailing part in parentheses dropped) is not 0, or
// when one of its tickets was paid short. In one transaction, each ticket the fill listed in the kinds closed is
// first read again and computed as the fill computes it; one that no longer exists, is already invoiced, is no
// longer of its kind, or whose amount counted, total or cost changed (another window or till changed it since the
// fill), or that holds a discount beyond 100 % (its percentage or a line's: an older file's, the data import's) stops
// the close before anything is written: the result then holds the reason to show, naming the ticket. Then for each
// kind:
// - the invoice "Cabecera Facturas de Venta": the next invoice number, the date, the kind's customer
//   (gClienteTickets or gClienteTarjeta) with its name, address, town, province, postal code, telephone ("Telefono
//   1") and payment method (empty texts and 0 for a customer that does not exist), "Cierre Caja" Yes, empty
//   "Observaciones", "Descuento PP" 0;
// - its lines, all "Tickets en Efectivo <fecha>" or "Tickets de Tarjeta <fecha>", quantity 1, no article, no
//   discount, RE 0: one per IVA rate of the tickets in the order they come, its price the sum of the tickets' stored
//   bases at that rate (TotalesDocumento; at a rate of 0 their amounts), cut into equal pieces below 100 000 where it
//   is more, as a Single priced line holds its cents only below that; the kind's cost (panel 14 or 15) on the
//   first; then the lines "Redondeo" (LineasRedondeo) by which the invoice states at each rate what the tickets
//   took at it (base + IVA on its page) and totals its tickets, within the limits LineasRedondeo.h gives: at each
//   rate that needs one, and at IVA 0 what no rate could take;
// - its receipts (the receipt writer of the invoices), issued and due on the date: one "Pagado" of the kind's
//   customer for what the tickets brought into the till (min of "Entrega" and each total: the panel's figure),
//   none when that is 0; and one "Pendiente" for the rest of each ticket paid short, of that ticket's customer
//   (the one the till asked for), "Resto del ticket nº <n> de <fecha>". Together they are the invoice's TOTAL as
//   TotalDocumento gives it, which is the tickets' sum written as a TOTAL is written (from 100 000, to seven
//   figures, rounded once from the exact sum): where that misses the tickets' sum, the paid receipt, or with none the
//   last pending one, takes the difference. A receipt of 100 000 or more is written in pieces whose stored Singles
//   add up to it, in whole money and one piece below 100 000 with its cents;
// - for each ticket of the kind: a link row and the ticket marked "Facturado" with "Documento" "En Factura nº
//   <n>". A ticket saved after the fill is not in `carga` and stays pending.
// Any failure rolls the whole close back (both kinds) and raises ErrorJurn; nothing stays open.
ResultadoCierre RealizarCierre(const QString& fecha, const Movimientos& carga);

} // namespace cierre
