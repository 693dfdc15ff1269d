#pragma once

#include "invoices/PlazosFactura.h"
#include "platform/db/Variant.h"

#include <cstdint>
#include <utility>
#include <vector>

// The receipts (sales) or payments (purchases) of a new invoice, written from its schedule. The caller holds
// the transaction of the whole invoice: every failure raises ErrorJurn, so that it rolls the invoice back.
namespace facturas {

// One record of "Recibos de Clientes" / "Pagos a Proveedores" per row of `plazos`, in order: its number the next
// key of the table taken afresh for each row (the row's own "Num." is only a preview), "Factura" = `factura`,
// "Orden" 1, 2, ..., the party `tercero`, "Lugar Libramiento" the "Poblacion" of the company record, "Fecha
// Libramiento" the invoice date `fecha` (the date field's text), "Descripcion" "Cobro Factura nº <factura> del
// <fecha>" ("Pago ..." for payments), "Clausulas" one blank, "Vencimiento", "Importe" and "Estado" from the row,
// the bank fields empty.
//
// `extras` is what a caller writes besides: the word of the document in "Descripcion" (the invoicing of a
// supplier's delivery notes writes "Pago Factura Compra nº ...") and further fields of every receipt (the bank
// block of the customer, ...), written after the others, so that they take the place of the empty bank fields;
// a field the table lacks is passed over.
struct ExtrasRecibos
{
    QString documento = QStringLiteral("Factura");
    std::vector<std::pair<QString, db::Variant>> campos;
    int16_t primerOrden = 1; // the "Orden" of the first row
};
void GrabarRecibos(Lado lado, int32_t factura, const QString& fecha, int32_t tercero, const std::vector<Plazo>& plazos,
                   const ExtrasRecibos& extras = {});

// Whether a receipt (payment) of invoice `factura` has money moved on it: paid ("Pagado") or sent to the bank
// ("Remesa").
bool ReciboCobrado(Lado lado, int32_t factura);

// The receipts (payments) of stored invoice `factura`, of the same party `tercero`, shared out again by its
// schedule `plazos`: the i-th of them in "Orden" takes the amount of row i and, with `vencimientos`, its due date,
// and the invoice date `fecha` as its "Fecha Libramiento" and in its "Descripcion"; one past the rows is deleted,
// a row past them is written as GrabarRecibos writes it. All else they hold stays: the bank account a remittance
// debits, the remarks, the state.
void RepartirRecibos(Lado lado, int32_t factura, const QString& fecha, int32_t tercero,
                     const std::vector<Plazo>& plazos, bool vencimientos);

} // namespace facturas
