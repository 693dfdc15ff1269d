#pragma once

#include <QString>
#include <cstdint>

// One named total of stored document `numero` of kind `tipo`, as text. Computes the whole document again
// (CalcularTotalesDocumento, a top-level call), so that afterwards the tax-rate slots gPorcentajeIVA...
// describe this document whatever the concept.
//
// Concepts, compared exactly: "Suma", "Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto",
// "Base Imponible", "Exento" (the lines at IVA 0 % without RE), "Importe IVA", "Importe RE", "Gastos", "Portes",
// "Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Total",
// "Total Destacado" (the total without the first line) and "Importe Retencion" (sales invoices only); any other
// text gives the "Total". Every concept but the two totals is the figure of the document's page (PieDocumento):
// the rates' bases and taxes are shares of the rounded totals, so that what a listing or a page shows adds up to
// the TOTAL. "Total" is written with the document-total decimals (format type 5), every other concept with the
// money type gTipoMoneda; the empty text when gTipoMoneda is neither 1 nor 2. A document that does not exist
// gives zero. textoExtra goes into the line query unchanged; callers pass the empty text.
QString TotalDocumento(int32_t numero, const QString& tipo, const QString& textoExtra, const QString& concepto);

struct TotalesDocumento;

// The text TotalDocumento gives for `concepto` of a document whose totals have been computed (a top-level call):
// for a caller that prints several concepts of one document and computes it once.
QString TextoConcepto(const TotalesDocumento& totales, const QString& concepto);
