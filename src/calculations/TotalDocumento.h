#pragma once

#include <QString>
#include <cstdint>

// One named total of stored document `numero` of kind `tipo`, as text. Computes the whole document again
// (CalcularTotalesDocumento, a top-level call), so that afterwards the tax-rate slots gPorcentajeIVA...
// describe this document whatever the concept.
//
// Concepts, compared exactly: "Suma", "Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto",
// "Base Imponible", "Importe IVA", "Importe RE", "Gastos", "Portes", "Base 4%", "Base 10%", "Base 21%",
// "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Total", "Total Destacado" (the total
// without the first line) and "Importe Retencion" (sales invoices only); any other text gives the "Total".
// "Total" is written with the document-total decimals (format type 5), every other concept with the money
// type gTipoMoneda; the empty text when gTipoMoneda is neither 1 nor 2. A document that does not exist
// gives zero. textoExtra goes into the line query unchanged; callers pass the empty text.
QString TotalDocumento(int32_t numero, const QString& tipo, const QString& textoExtra, const QString& concepto);
