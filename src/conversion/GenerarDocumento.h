#pragma once

#include "platform/Error.h"

#include <QString>
#include <cstdint>
#include <optional>

// The conversion of documents: a new document made from a stored quote, order or delivery note, and the source
// marked as carried over. The convert buttons of the document editors reach it through
// documentos::GenerarDocumento (documents/ConversionDocumentos.h), on which ConvertirDocumento is installed.
namespace conversion {

enum class ResultadoGeneracion
{
    Generado,           // written and committed
    SinDocumento,       // the source is not stored (any more): nothing written
    SinLineas,          // the source has no line: nothing written
    AlbaranFacturado,   // a delivery note stored as invoiced (registered), or that a stored invoice's lines name,
                        // asked again for the invoice of its side
    DescuentoRechazado, // the source holds a line or prompt-payment discount beyond 100 % (calculos::DescuentoAdmitido:
                        // an older file's, an import's): nothing written
    ImporteRechazado,   // the document made would hold an amount beyond what the program takes (TotalesTomados: a
                        // source stored before the limit): nothing written
    DestinoDesconocido, // a target kind outside the eight: nothing written
    Fallido             // the database refused a write: everything rolled back
};

struct DocumentoGenerado
{
    ResultadoGeneracion resultado = ResultadoGeneracion::Fallido;
    QString tipo;       // the target kind
    int32_t numero = 0; // the new document's number
    std::optional<ErrorJurn> error;
};

// Makes a document of kind `tipoDestino` from stored document `numero` of kind `tipoOrigen`, in one transaction:
// - the header: number `numeroDestino`, or with 0 the next number of the target (for an invoice the next
//   invoice number of its side, never one that kept receipts name); dated today; the party (a supplier for
//   orders to suppliers, delivery notes received and purchase invoices, the customer otherwise, customer 0 for
//   a sales document made from a purchase one), "Observaciones", "Forma de Pago", the delivery address (sales)
//   and the charges copied where both tables hold them; not invoiced, naming no document;
// - the lines: copied with their "Linea" (gaps kept), or, for the invoice of the source's own side made from a
//   delivery note, one reference line "ALBARAN<number>"; the copies of a sales delivery note or invoice take
//   their quantities (rounded to the quantity decimals) out of stock, those of a delivery note received or a
//   purchase invoice bring them in and set "Ultimo Precio Compra" to the price before discount (rounded to the
//   money decimals); "Precio Medio Compra" is never touched;
// - for a sales invoice made from a sales document, one receipt per payment of the source's payment method (0
//   when it has none) on the new invoice's total, due today plus the payment's days moved onto the customer's
//   payment days, with the customer's bank block (due today and without bank data when the customer is
//   missing); the last receipt takes the rounding difference before it is written;
// - the source, unless of the target kind: "Documento" = "En <target> nº <number>", and "Facturado" True for
//   an invoice target.
// A document made beyond the limit of what the program takes, as an editor or the invoicing of delivery notes would
// refuse it (TotalesTomados of the header and lines written), is rolled back whole: ImporteRechazado.
// Shows nothing: the caller says what it did, after the commit.
DocumentoGenerado GenerarDocumento(const QString& tipoOrigen, int32_t numero, const QString& tipoDestino,
                                   int32_t numeroDestino);

// The report of a generated document: "Proceso terminado con éxito." / "Se ha generado la Facturas de Venta con
// número 12." / "¿Desea comprobarlo ahora?" (" el " for every kind but "Facturas ProForma" and "Facturas de
// Venta").
QString TextoNuevoDocumento(const DocumentoGenerado& generado);

// The convert button's routine: GenerarDocumento, then the report in the question box "Nuevo Documento" (Yes:
// the new document opens in the window of its kind), the refusal in a message titled with the source kind, or
// the failure with the common error message; a discount beyond 100 % with calculos::RechazoDescuento, an amount beyond
// the limit with calculos::RechazoImporte.
void ConvertirDocumento(const QString& tipoOrigen, int32_t numero, const QString& tipoDestino, int32_t numeroDestino);

} // namespace conversion
