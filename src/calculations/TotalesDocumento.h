#pragma once

#include "calculations/PieDocumento.h"
#include "platform/db/Variant.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One IVA rate of a document: its base and its IVA.
struct TramoTotales
{
    float porcentaje = 0;
    float base = 0;
    float importe = 0;
};

// The totals of one stored document, in the money unit of the company, single precision, as
// CalcularTotalesDocumento leaves them. The names are those under which TotalDocumento hands them out.
//
// The TOTAL of a document is `total`, the single it has always been, written as the program has always written
// it: to its seven significant digits, its whole part never cut (Formato of a Single), so that 105089,84 reads
// 105.089,80 and 1234567,8 reads 1.234.568,00. In whole money
// units it is pie.total (UnidadesMostradas(total) × the money unit, ApoyoCalculos.h), which every page, listing,
// schedule of receipts and close takes; its text is TextoTotal (TotalDocumento.h), with the document-total
// decimals, which is that same figure while those decimals are the money's (the usual two). Seven digits hold the
// cents up to 99.999,99; from 100 000 the TOTAL ends in a 0 (105.089,80) and from 1 000 000 in ,00: the digits of
// the single beyond the seventh were never part of it.
struct TotalesDocumento
{
    float sumaBruto = 0;     // "Suma Bruto": gross amounts of the lines taken
    float dtosLineales = 0;  // "Dtos. Lineales": line discounts
    float importeDtoPP = 0;  // "Importe Dto. PP": prompt-payment discount
    float sumaNeto = 0;      // "Suma Neto"
    float baseImponible = 0; // "Base Imponible": the bases of the lines, net of the prompt-payment discount
    float gastos = 0;        // "Gastos"
    float portes = 0;        // "Portes"
    float total = 0;         // "Total", the TOTAL as a single (see above)
    float importeIVA = 0;    // "Importe IVA": IVA of every rate, unrounded
    float importeRE = 0;     // "Importe RE": RE of every rate, unrounded
    float retencion = 0;     // withholding of a sales invoice, already taken off the total; 0 for other kinds
    // The prompt-payment percentage the bases were cut by: the header's; or, when the referenced delivery notes
    // bring the discount, the one they were all computed at if the header carries it and the document holds
    // nothing but notes (an invoice of notes written from now on), otherwise the one the notes' discounts make of
    // the document's Suma (to the discount decimals), as older invoices of notes were always computed.
    float porcentajeDtoPP = 0;
    // The prompt-payment amount is what the referenced delivery notes brought; the header's amount is unused.
    bool descuentoDeAlbaranes = false;
    // The document holds an amount beyond what its figures hold (calculos::ImporteAdmitido: a line, or a total, of
    // 10^12 or more, or not finite; for a document being made, TotalesTomados, beyond calculos::ImporteMaximo): every
    // other member is then 0 and the page empty, so that nothing is computed from figures that cannot hold it;
    // TotalDocumento refuses it with calculos::RechazoImporte.
    bool fueraDeLimite = false;
    // A ticket's rates in the order its lines first bring them, a rate of 0 too (its base is its amount): each
    // base and IVA to the money unit, so that the bases and the IVA add up to the TOTAL. Empty for other kinds.
    std::vector<TramoTotales> tramosTicket;
    // The figures of the document's page, in whole money units, adding up to the TOTAL (PieDocumento.h). Left
    // empty by the inner call for a delivery note.
    PieDocumento pie;
};

// One line of a document as the totals take it. A delivery-note reference line stands for the whole note (its
// number in `albaran`) and its own values count nothing. The values are those the line table holds (Empty and
// Null count as 0): a window passes what its save would write.
struct LineaTotales
{
    std::optional<int32_t> albaran;
    db::Variant cantidad;
    db::Variant precio;
    db::Variant descuento; // per cent
    db::Variant iva;       // per cent; 0 or empty: no IVA rate
    db::Variant re;        // per cent; 0 or empty: no RE rate
};

namespace db {
class Lectura;
}

// The columns a stored line's fields stand in, in a reading of its line table; -1 for a field it lacks.
struct ColumnasLinea
{
    int articulo = -1;
    int cantidad = -1;
    int precio = -1;
    int descuento = -1;
    int iva = -1;
    int re = -1;
};

// The stored line on the current row of a reading, as the totals take it: a delivery-note reference (its code
// looked at in its bytes) gives only the note's number; a field that cannot be read is left empty.
LineaTotales LineaLeida(const db::Lectura& lectura, const ColumnasLinea& columnas);

// A document as the totals read it from its two tables: its kind, its number (0 while it is not stored), the
// header's "Descuento PP", "Gastos", "Portes" and "Retencion" (the last read on "Facturas de Venta" only) and its
// lines in "Linea" order.
struct DocumentoTotales
{
    QString tipo;
    int32_t numero = 0;
    db::Variant descuentoPP;
    db::Variant gastos;
    db::Variant portes;
    db::Variant retencion;
    std::vector<LineaTotales> lineas;
};

// The amounts of one ordinary line as the totals take it, in single precision: the quantity to type 3, the
// price to money and the discount to type 4 (by formatting and reading back); `bruto` their product, `neto` less
// the discount, and `base` the amount without IVA that the line adds to its tax base: `neto` itself, or on a
// ticket, whose prices hold IVA, `neto` rounded to money and divided by 1 + IVA / 100 (a ticket's stored bases
// are its TOTAL shared out over its rates, so its lines' bases need not add up to them to the cent). Whatever
// shows or lists a line's amount takes it from here, so that it agrees with the document's totals. A quantity or a
// price beyond what a single holds gives amounts that are no number (which no document admits). Never fails.
struct ImportesLinea
{
    float bruto = 0;
    float descuento = 0;
    float neto = 0;
    float base = 0;
};
ImportesLinea ImportesDeLinea(const LineaTotales& linea, bool ticket);

// "albaran" for the "Articulo" of a delivery-note reference line ("ALBARAN" or "Albaran" and the note's
// number), "normal" for any other.
QString TipoLinea(const QString& articulo);

// Computes the totals of document `numero` of kind `tipo` ("Facturas de Venta", "Albaranes de Compra",
// "Tickets de Venta", ...), reading "Cabecera " + tipo and "Lineas " + tipo; writes nothing.
//
// A top-level call (llamadaInterna false) empties the tax-rate slots gPorcentajeIVA... of the shared state
// and leaves in them the first five distinct IVA rates and the first five RE rates of the document (its
// referenced delivery notes included), each base net of the prompt-payment discount and each amount
// base x rate / 100 unrounded. Taxes of further rates still count in the totals. An inner call is the one
// made for a delivery note that a line refers to ("ALBARAN" + number); it adds the note's lines to the
// slots of the call that made it. Each document is counted once: a reference back to a document already
// counted in the same computation adds nothing, so a loop of references ends.
//
// textoExtra is inserted into the line query after the table name. With sinPrimeraLinea the first line is
// left out unless it is a delivery-note reference ("Total Destacado").
//
// On a ticket the prices hold IVA: the TOTAL is the net sum rounded to money (the prompt-payment discount taken
// once, off the whole); each rate's share of it is its lines' amounts (each rounded to money) less its part of
// what the TOTAL takes off them, shared out in proportion to the amounts to the money unit; the base of the
// share is the share divided by 1 + IVA / 100 rounded to money, and its IVA the rest of the share. So bases and
// IVA add up to the TOTAL to the cent. The RE of a line goes on its amount without IVA.
//
// The withholding of a sales invoice is its "Retencion" (to the discount decimals) of the taxable base,
// rounded to money.
//
// Rounding: quantities to type 3, prices and money to gTipoMoneda, percentages to type 4, by formatting
// and reading back; the net sum, IVA and RE go into the TOTAL so, but never to a coarser step than the TOTAL is
// written to (calculos::RedondearEnTotal: a withholding can bring a TOTAL under the size of its net sum). A step that
// fails leaves its value at 0 and the computation goes on; a document that does not exist gives every value 0. A
// reading that meets a file busy in another copy (the document's, or a delivery note's it refers to) raises
// ErrBloqueado: nothing is computed of a document half read. A document with an amount beyond what its figures hold
// gives `fueraDeLimite` and every value 0, and leaves the slots empty. The time it takes grows with the lines, never
// with the amounts.
void CalcularTotalesDocumento(int32_t numero, const QString& tipo, TotalesDocumento& totales, bool llamadaInterna,
                              const QString& textoExtra, bool sinPrimeraLinea);

// The totals of a document as it will be stored: the computation above applied to a header and lines held in
// memory (an editor's, the till's, an invoice about to be made from delivery notes), so that what a window shows
// is, to the cent, what TotalDocumento gives once the document is saved. The delivery notes its reference lines
// name are read from the open company as they are stored; a reading of them that meets a busy file raises
// ErrBloqueado. The shared tax-rate slots are left as they were.
TotalesDocumento TotalesComoSeGuardara(const DocumentoTotales& documento, bool sinPrimeraLinea = false);

// The totals of a document a window or a command is making (an editor's, the till's, an invoice about to be made from
// delivery notes): TotalesComoSeGuardara, but `fueraDeLimite` where a line, a delivery note it takes in or a total
// passes the limit of what the program takes (calculos::ImporteEnLimite, 10.000.000,00), so that no document is
// stored that a Single does not keep as the program rounds it. A document stored before with larger amounts is still
// read with TotalesComoSeGuardara and CalcularTotalesDocumento.
TotalesDocumento TotalesTomados(const DocumentoTotales& documento, bool sinPrimeraLinea = false);
// The same for stored document `numero` of kind `tipo`, read as CalcularTotalesDocumento reads it: for a command that
// has just written it inside its transaction (a conversion from a document stored before the limit), which then
// rolls back what it made of a document `fueraDeLimite`. A document that is not stored gives every value 0; a reading
// that meets a busy file raises ErrBloqueado.
TotalesDocumento TotalesTomados(int32_t numero, const QString& tipo);
