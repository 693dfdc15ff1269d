#pragma once

#include "invoices/PlazosFactura.h"

#include <cstdint>

// The receipts (sales) or payments (purchases) of a new invoice, written from its schedule. The caller holds
// the transaction of the whole invoice: every failure raises ErrorJurn, so that it rolls the invoice back.
namespace facturas {

// One record of "Recibos de Clientes" / "Pagos a Proveedores" per row of `plazos`, in order: its number the next
// key of the table taken afresh for each row (the row's own "Num." is only a preview), "Factura" = `factura`,
// "Orden" 1, 2, ..., the party `tercero`, "Lugar Libramiento" the "Poblacion" of the company record, "Fecha
// Libramiento" the invoice date `fecha` (the date field's text), "Descripcion" "Cobro Factura nº <factura> del
// <fecha>" ("Pago ..." for payments), "Clausulas" one blank, "Vencimiento", "Importe" and "Estado" from the row,
// the bank fields empty.
void GrabarRecibos(Lado lado, int32_t factura, const QString& fecha, int32_t tercero, const std::vector<Plazo>& plazos);

} // namespace facturas
