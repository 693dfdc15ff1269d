#pragma once

#include "cashclose/MovimientosCaja.h"

#include <QString>

#include <cstdint>
#include <optional>

// The cash close: the tickets a fill of the movements listed, carried into one sales invoice per payment kind
// (cash first, then card), each with one line for the whole amount, one paid receipt and one link row per
// ticket in "Tickets en Facturas de Venta", and the tickets marked invoiced.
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
// For each kind whose total (the panel's value 2 or 3, a trailing part in parentheses dropped) is not 0, in one
// transaction:
// - the invoice "Cabecera Facturas de Venta": the next invoice number, the date, the kind's customer
//   (gClienteTickets or gClienteTarjeta) with its name, address, town, province, postal code, telephone ("Telefono
//   1") and payment method (empty texts and 0 for a customer that does not exist), "Cierre Caja" Yes, empty
//   "Observaciones", "Descuento PP" 0;
// - its line 1: no article, "Tickets en Efectivo <fecha>" or "Tickets de Tarjeta <fecha>", the cost of the
//   panel (14 or 15), quantity 1, the total net of the IVA of the first tax type (18 when there is none or it is
//   0) brought to the money decimals, no discount, RE 0;
// - its paid receipt (the receipt writer of the invoices): the whole total, due and issued on the date;
// - for each ticket the fill listed in that kind, read again: a link row and the ticket marked "Facturado" with
//   "Documento" "En Factura nº <n>".
// A listed ticket that no longer exists, is already invoiced or is no longer of its kind (another window closed
// or changed it since the fill) stops the close before anything is written: the result then holds the reason to
// show. A ticket saved after the fill is not in `carga` and stays pending.
// Any failure rolls the whole close back (both kinds) and raises ErrorJurn; nothing stays open.
ResultadoCierre RealizarCierre(const QString& fecha, const Movimientos& carga);

} // namespace cierre
