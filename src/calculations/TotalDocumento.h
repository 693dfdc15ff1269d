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
// "Total Destacado" (the TOTAL of the document computed without its first line) and "Importe Retencion" (sales
// invoices only); any other text gives the TOTAL. Every concept but the TOTAL is the figure of the document's
// page (PieDocumento): the rates' bases and taxes are shares of the rounded totals, so that what a listing or a
// page shows adds up to the TOTAL. "Total" is TextoTotal, with the document-total decimals (format type 5); every
// other concept, "Total Destacado" and the TOTAL given for an unknown concept too, the money type gTipoMoneda;
// the empty text when gTipoMoneda is neither 1 nor 2. The TOTAL is that of TotalesDocumento.h: the single written
// to its seven significant digits, as it has always been (105.089,80, never the single's 105.089,84). A document
// that does not exist gives zero. A document whose amounts are beyond what its figures hold
// (TotalesDocumento::fueraDeLimite) raises ErrorJurn 6 with calculos::RechazoImporte; one whose reading meets a
// file busy in another copy raises ErrBloqueado, never a figure of what was read. textoExtra goes into the
// line query unchanged; callers pass the empty text.
QString TotalDocumento(int32_t numero, const QString& tipo, const QString& textoExtra, const QString& concepto);

struct TotalesDocumento;

// The text TotalDocumento gives for `concepto` of a document whose totals have been computed whole (a top-level
// call): for a caller that prints several concepts of one document and computes it once. "Total Destacado" is
// only TotalDocumento's, which computes the document without its first line; here it is a concept outside the
// table (the TOTAL with the money decimals). Raises as TotalDocumento for a document beyond what its figures hold.
QString TextoConcepto(const TotalesDocumento& totales, const QString& concepto);

// The TOTAL as the TOTAL labels, "Total" and the receipts have always written it: the single
// TotalesDocumento::total by Formato with the document-total decimals (type 5); the empty text for a document
// beyond what its figures hold. Never fails.
QString TextoTotal(const TotalesDocumento& totales);

// The change of a ticket in money: `entrega` (the amount handed over, as the ticket keeps it) as format code `tipo`
// shows it, less the TOTAL as it is shown (`total`, TextoTotal), to the cent; negative when the amount handed over
// falls short. From 100 000 the TOTAL is shown to ten cents and the single it stands for holds other cents: 481.311,00
// handed over for a TOTAL of 481.310,20 gives 0,80. Never fails.
double CambioEntrega(float entrega, const QString& total, int tipo);
