#pragma once

#include "invoices/TipoFactura.h"

#include <QString>
#include <vector>

// The payment schedule of an invoice: the receipts (sales) or payments (purchases) it will get, as the editor
// and the invoicing window propose them before the invoice is stored. The rows are texts as the list shows
// them; every amount is computed, summed and balanced in whole money units (cents) read back from those texts, so
// that the rows add up to the TOTAL exactly. Reads only; the writer of the rows is GrabarRecibos (RecibosFactura.h).
namespace facturas {

// One row: "Num." (a preview: the writer takes the numbers afresh), "Vencimiento" (dd-mm-yyyy), "Importe"
// (money format) and "Estado".
struct Plazo
{
    QString numero;
    QString vencimiento;
    QString importe;
    QString estado;
};

// The schedule of an invoice of side `lado` dated `fecha` (the date field's text) for the party `tercero` with
// the payment method `formaPago` (the two code fields' texts), on the invoice total `total` (the TOTAL label's
// text). One row per payment of the method, in order: numbered on from the next receipt or payment number
// (consecutive), due on the invoice date plus "Dias Pago <i>" days (a calendar addition), amount total ×
// "Porcentaje Pago <i>" / 100 rounded to the money unit (from 100 000, to the step the largest share is shown to:
// ten cents, the euro from 1 000 000, so that the receipts shown add up to the TOTAL shown), state the company's
// default (gEstadoEmpresa) when the party exists, empty otherwise. Then balanced (AjustarPlazos). An empty or unknown
// payment method, or one of no payments, gives no row; more than 12 payments give the 12 rows the method holds. A
// date that is no date counts as the empty date. Raises ErrorJurn on a database failure, and ErrorJurn 6 (calculos::RechazoImporte) on a TOTAL beyond what a
// document's figures hold; so do the two routines below.
std::vector<Plazo> CalcularPlazos(Lado lado, const QString& formaPago, const QString& fecha, const QString& tercero,
                                  const QString& total);

// Makes the rows add up to `total`: the last row takes the whole difference between the total and the sum of
// the amounts (rounding remainders and percentages short of 100 alike); no other row changes.
void AjustarPlazos(std::vector<Plazo>& plazos, const QString& total);

// "Suma:" and "Pte. Cobro:" / "Pte. Pago:": the sum of the amounts, and the total less it (money format).
struct SumaPlazos
{
    QString suma;
    QString pendiente;
};
SumaPlazos SumarPlazos(const std::vector<Plazo>& plazos, const QString& total);

} // namespace facturas
