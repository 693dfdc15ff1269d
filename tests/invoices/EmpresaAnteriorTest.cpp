/*
 * Rebuilds a seeded company file for each test and checks that its stored documents still read to
 * the same strings, down to the last shown digit. The fixture writes the documents first and then
 * the receipts from a table of expected figures, so the tests find the file already invoiced and
 * collected. One test reads the totals by calculation, the other through the printed page and the
 * invoice editor. Both walk the same table and find each document by its type and number, so the
 * table and the sweep must be changed together.
 */
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "invoices/DocumentosAnteriores.h"
#include "invoices/PlazosFactura.h"
#include "invoices/RecibosFactura.h"
#include "platform/print/RecordingPrinter.h"
#include "support/PieImpreso.h"

#include <algorithm>

using namespace documentos;

namespace {

// What the program of then gave for each document of anteriores::Documentos(): TotalDocumento of "Total", "Importe
// IVA", "Importe RE", "Suma Bruto", "Importe Dto. PP" and "Importe Retencion", and the receipts (payments) an
// invoice got at payment method 2 (40, 30 and 30 %) from the TOTAL its editor showed.
struct Cifras
{
    // Together with the number this is the key of a row: number 1 alone is a sales invoice, a
    // purchase invoice and a ticket.
    const char* tipo;
    int32_t numero;
    // The order must be that of kConceptos, since the two are matched by position; the first is
    // also taken alone as the TOTAL.
    const char* conceptos; // the six, apart by blanks
    const char* recibos;   // apart by blanks; none for a ticket
};

// These are the very strings Documentos() gives as a type, and Escribir adds them to "Cabecera "
// and "Lineas " to name tables, so another spelling would find no document.
const char* const kVenta = "Facturas de Venta";
const char* const kCompra = "Facturas de Compra";
const char* const kTicket = "Tickets de Venta";

// The figures carry at most seven significant digits, and are compared as text. Invoice 1 is
// 86.851,10 at 21 %: IVA 18.238,73 and a sum of 105.089,83, which reads 105.089,80. Invoices 41 to
// 44 are those of delivery notes: in 41 the large lines nearly cancel, leaving a Suma of 68,16,
// yet their IVA at 21 and 10 % does not, so 68,16 - 1,36 + 30.278,89 gives 30.345,69.
const Cifras kCifras[] = {
    {kVenta, 1, "105.089,80 18.238,73 0,00 86.851,10 0,00 0,00", "42.035,92 31.526,94 31.526,94"},
    {kVenta, 2, "113.039,60 19.615,04 0,00 93.424,58 0,00 0,00", "45.215,84 33.911,88 33.911,89"},
    {kVenta, 3, "2.116.152,00 144.431,80 20.220,88 2.005.776,00 0,00 0,00", "846.460,80 634.845,60 634.845,60"},
    {kVenta, 4, "929.546,80 88.439,49 0,00 865.118,20 0,00 0,00", "371.818,70 278.864,00 278.864,10"},
    {kVenta, 5, "227.023,40 11.921,57 1.648,80 217.498,80 0,00 0,00", "90.809,36 68.107,02 68.107,02"},
    {kVenta, 6, "280.175,00 55.506,36 0,00 272.490,70 0,00 39.647,40", "112.070,00 84.052,50 84.052,50"},
    {kVenta, 7, "239.987,50 24.875,27 3.482,54 256.446,10 7.693,38 37.312,91", "95.995,00 71.996,25 71.996,25"},
    {kVenta, 8, "1.130.882,00 100.181,40 0,00 1.238.989,00 0,00 181.888,30", "452.352,80 339.264,60 339.264,60"},
    {kVenta, 9, "1.223.946,00 130.075,60 0,00 1.118.885,00 22.314,23 0,00", "489.578,40 367.183,80 367.183,80"},
    {kVenta, 10, "34.063,98 2.099,14 0,00 32.114,46 0,00 0,00", "13.625,59 10.219,19 10.219,20"},
    {kVenta, 11, "1.267.731,00 128.129,20 0,00 1.199.581,00 59.979,02 0,00", "507.092,40 380.319,30 380.319,30"},
    {kVenta, 12, "648.664,10 48.180,15 0,00 609.179,70 0,00 0,00", "259.465,60 194.599,20 194.599,30"},
    {kVenta, 13, "611.223,30 101.709,10 25.185,11 484.329,10 0,00 0,00", "244.489,30 183.367,00 183.367,00"},
    {kVenta, 14, "69.033,83 4.386,01 611,40 64.036,42 0,00 0,00", "27.613,53 20.710,15 20.710,15"},
    {kVenta, 15, "178.057,10 15.773,04 0,00 173.550,50 0,00 11.266,46", "71.222,84 53.417,13 53.417,13"},
    {kVenta, 16, "134.295,20 12.477,99 0,00 128.948,50 0,00 0,00", "53.718,08 40.288,56 40.288,56"},
    {kVenta, 17, "1.294.388,00 70.267,21 9.485,67 1.438.910,00 0,00 171.656,80", "517.755,20 388.316,40 388.316,40"},
    {kVenta, 18, "221.685,90 18.435,08 0,00 205.760,00 0,00 0,00", "88.674,36 66.505,77 66.505,77"},
    {kVenta, 19, "337.810,30 15.696,07 0,00 360.270,40 10.808,11 27.740,08", "135.124,10 101.343,10 101.343,10"},
    {kVenta, 20, "46.776,93 4.852,69 0,00 45.099,04 0,00 3.466,21", "18.710,77 14.033,08 14.033,08"},
    {kVenta, 21, "17.041,96 2.244,79 0,00 17.408,44 0,00 2.611,27", "6.816,78 5.112,59 5.112,59"},
    {kVenta, 22, "244.161,30 10.973,54 0,00 274.338,60 0,00 41.150,79", "97.664,52 73.248,39 73.248,39"},
    {kVenta, 23, "70.293,87 2.703,61 0,00 71.147,64 3.557,38 0,00", "28.117,55 21.088,16 21.088,15"},
    {kVenta, 24, "1.296.168,00 84.796,06 0,00 1.211.372,00 0,00 0,00", "518.467,20 388.850,40 388.850,40"},
    {kVenta, 25, "919.154,00 84.644,73 0,00 1.040.237,00 0,00 147.238,40", "367.661,60 275.746,20 275.746,30"},
    {kVenta, 26, "463.254,80 21.684,48 0,00 478.885,90 4.788,86 32.526,73", "185.301,90 138.976,40 138.976,50"},
    {kVenta, 27, "219.516,70 7.050,95 0,00 212.465,70 0,00 0,00", "87.806,68 65.855,01 65.855,02"},
    {kVenta, 28, "1.376.682,00 93.987,91 0,00 1.282.694,00 0,00 0,00", "550.672,80 413.004,60 413.004,60"},
    {kVenta, 29, "28.784,20 4.356,44 0,00 24.916,13 246,24 0,00", "11.513,68 8.635,26 8.635,26"},
    {kVenta, 30, "89.123,20 9.779,92 2.238,52 86.926,75 2.375,36 0,00", "35.649,28 26.736,96 26.736,96"},
    {kVenta, 31, "643.591,50 111.697,70 0,00 531.893,80 0,00 0,00", "257.436,60 193.077,40 193.077,50"},
    {kVenta, 32, "97.725,05 4.347,86 543,48 108.696,60 0,00 16.304,49", "39.090,02 29.317,52 29.317,50"},
    {kVenta, 33, "91.328,17 4.783,17 0,00 90.151,04 3.606,04 0,00", "36.531,27 27.398,45 27.398,45"},
    {kVenta, 34, "1.486.939,00 103.930,10 20.965,81 1.463.816,00 13.758,01 0,00", "594.775,60 446.081,70 446.081,70"},
    {kVenta, 35, "40.774,16 674,31 0,00 43.814,53 876,29 2.850,98", "16.309,66 12.232,25 12.232,25"},
    {kVenta, 36, "32.794,66 4.047,64 869,93 30.501,47 0,00 0,00", "13.117,86 9.838,40 9.838,40"},
    {kVenta, 37, "29.140,40 2.748,06 0,00 28.483,36 1.094,44 0,00", "11.656,16 8.742,12 8.742,12"},
    {kVenta, 38, "39.469,99 1.518,08 0,00 39.949,38 1.997,47 0,00", "15.788,00 11.841,00 11.840,99"},
    {kVenta, 39, "31.691,52 2.020,01 288,57 28.857,33 0,00 0,00", "12.676,61 9.507,46 9.507,45"},
    {kVenta, 40, "685.631,10 51.141,95 0,00 763.007,50 0,00 111.968,70", "274.252,40 205.689,30 205.689,40"},
    {kCompra, 1, "44.397,30 1.602,56 184,89 42.609,85 0,00 0,00", "17.758,92 13.319,19 13.319,19"},
    {kCompra, 2, "1.255.657,00 192.203,30 0,00 1.090.722,00 27.268,04 0,00", "502.262,80 376.697,10 376.697,10"},
    {kCompra, 3, "359.598,00 18.183,14 2.388,45 361.192,30 0,00 0,00", "143.839,20 107.879,40 107.879,40"},
    {kCompra, 4, "161.400,20 10.964,03 0,00 150.436,20 0,00 0,00", "64.560,08 48.420,06 48.420,06"},
    {kCompra, 5, "29.652,07 1.702,19 0,00 30.140,03 0,00 0,00", "11.860,83 8.895,62 8.895,62"},
    {kCompra, 6, "57.497,74 4.177,15 573,83 52.746,76 0,00 0,00", "22.999,10 17.249,32 17.249,32"},
    {kCompra, 7, "160.197,00 18.700,17 0,00 146.393,00 0,00 0,00", "64.078,80 48.059,10 48.059,10"},
    {kCompra, 8, "26.553,46 1.852,71 244,87 25.124,10 627,07 0,00", "10.621,38 7.966,04 7.966,04"},
    {kCompra, 9, "29.684,21 2.697,66 0,00 26.986,55 0,00 0,00", "11.873,68 8.905,26 8.905,27"},
    {kCompra, 10, "1.206.753,00 87.248,15 0,00 1.164.119,00 28.705,25 0,00", "482.701,20 362.025,90 362.025,90"},
    {kVenta, 41, "30.345,69 30.278,89 0,00 68,16 1,36 0,00", "12.138,28 9.103,71 9.103,70"},
    {kVenta, 42, "7.804,78 7.777,53 0,00 27,95 0,70 0,00", "3.121,91 2.341,43 2.341,44"},
    {kVenta, 43, "40.096,71 39.999,56 0,00 100,16 3,01 0,00", "16.038,68 12.029,01 12.029,02"},
    {kVenta, 44, "13.215,85 13.147,18 0,00 70,07 1,40 0,00", "5.286,34 3.964,76 3.964,75"},
    {kTicket, 1, "224.681,00 12.961,73 0,00 227.266,90 0,00 0,00", ""},
    {kTicket, 2, "145.516,10 13.228,74 0,00 145.516,10 0,00 0,00", ""},
    {kTicket, 3, "126.639,80 8.783,20 0,00 126.639,80 0,00 0,00", ""},
    {kTicket, 4, "209.785,40 18.809,44 0,00 209.785,40 0,00 0,00", ""},
};

const char* const kConceptos[] = {"Total",      "Importe IVA",     "Importe RE",
                                  "Suma Bruto", "Importe Dto. PP", "Importe Retencion"};

// Whatever is not a purchase invoice counts as a sale, tickets too; these have no receipts, so
// both callers leave them out before asking.
Lado LadoDe(const QString& tipo)
{
    return tipo == u"Facturas de Compra" ? Lado::Compra : Lado::Venta;
}

// Amounts are compared and added as whole cents, so that sums are exact. Rounding matters: 0,29
// times 100 is 28.999999999999996 in double precision, which a plain cast would cut to 28.
long long Centimos(const QString& importe)
{
    return std::llround(ValDoble(importe) * 100);
}

// Skipping empty parts makes the empty text of a ticket an empty list instead of a list with one
// empty amount, which the constructor would store as a receipt.
QStringList Partes(const char* texto)
{
    return QString::fromUtf8(texto).split(u' ', Qt::SkipEmptyParts);
}

// That company file: its documents, and the receipts and payments its invoices got then.
class EmpresaAnteriorTest : public EmpresaFacturas
{
protected:
    // Runs anew for each test, so neither sees what the other did to the file. The recording
    // printers are in place before any document is written.
    EmpresaAnteriorTest() : grabacion(print::UseRecordingPrinters())
    {
        for (const anteriores::Documento& d : anteriores::Documentos())
            anteriores::Escribir(*empresa, d);
        // Receipts go in after the documents they belong to, with the amounts of the table as they
        // stand. They are not worked out from the TOTAL, which would hide the cents by which some
        // schedules missed it.
        for (const Cifras& c : kCifras) {
            std::vector<facturas::Plazo> plazos;
            for (const QString& importe : Partes(c.recibos))
                plazos.push_back({QString(), QStringLiteral("01-03-2024"), importe, "Pendiente"});
            if (!plazos.empty())
                facturas::GrabarRecibos(LadoDe(c.tipo), c.numero, "31-01-2024", 1, plazos);
        }
    }

    // The receipts (payments) stored for an invoice, added up in cents.
    long long recibos(Lado lado, int32_t factura) const
    {
        // The side decides the table, as sales receipts and purchase payments are kept apart. The
        // table name has to be joined into the SQL, since only values can be bound; the invoice
        // number is bound.
        const facturas::LadoFactura l = facturas::LadoFactura::De(lado);
        long long suma = 0;
        // Each amount is rounded to cents before it is added, so the error of one stored single
        // cannot build up over the sum. An invoice without receipts gives 0.
        for (const QString& importe :
             filas("SELECT [Importe] FROM [" + l.tablaRecibos + "] WHERE [Factura]=?", {db::Variant(factura)}))
            suma += Centimos(importe);
        return suma;
    }

    // Kept for the life of the fixture, as the printed texts of an invoice are looked up in it.
    std::shared_ptr<print::Grabacion> grabacion;
};

} // namespace

// Every document reads with the figures it had: its TOTAL, its IVA, RE, gross sum, prompt-payment discount and
// withholding, as listings and the search give them, and its page adds up to that TOTAL.
TEST_F(EmpresaAnteriorTest, EveryDocumentReadsWithTheFiguresItHad)
{
    // Only the count is compared: it stops the test when the sweep gains or loses a document that
    // the table does not follow.
    ASSERT_EQ(std::size(kCifras), anteriores::Documentos().size());
    int grandes = 0;
    for (const Cifras& c : kCifras) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tipo).arg(c.numero).toStdString());
        const QStringList cifras = Partes(c.conceptos);
        // Must stop the test, not just note a failure, because the loop below indexes cifras by
        // the position of each concept.
        ASSERT_EQ(cifras.size(), qsizetype(std::size(kConceptos)));
        for (size_t i = 0; i < std::size(kConceptos); ++i)
            EXPECT_EQ(TotalDocumento(c.numero, c.tipo, QString(), kConceptos[i]), cifras[qsizetype(i)])
                << kConceptos[i];
        // The same TOTAL by a second path: the footer computed for the whole document, formatted
        // here, must give the text that TotalDocumento gave.
        TotalesDocumento t;
        CalcularTotalesDocumento(c.numero, c.tipo, t, false, QString(), false);
        EXPECT_EQ(Formato(db::Variant(t.pie.total), gTipoMoneda), cifras[0]);
        // 13107200 cents are 131.072,00, or 2^17. From there on neighbouring singles lie 1/64 =
        // 0,015625 apart, more than a cent; just below they lie 1/128 apart. Invoice 3 with
        // 2.116.152,00 counts, invoice 1 with 105.089,80 does not.
        grandes += Centimos(cifras[0]) >= 13107200;
    }
    // Keeps the sweep meaningful: with other seeds or ranges the test could pass on small
    // documents alone.
    EXPECT_GT(grandes, 20) << "beyond 131 072, where single precision holds no cent";
}

// Each invoice is printed and shown with the TOTAL its receipts (payments) were made from, and the editor finds
// pending what was pending then: nothing, but where the single-precision schedule of then missed a cent. (Only
// where the single the file keeps each receipt in holds its cents, under 131 072, can the cents be told.)
TEST_F(EmpresaAnteriorTest, EveryInvoiceIsCollectedByTheReceiptsItGot)
{
    int cobradas = 0;
    for (const Cifras& c : kCifras) {
        const QStringList recibosEntonces = Partes(c.recibos);
        if (recibosEntonces.isEmpty())
            continue;
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tipo).arg(c.numero).toStdString());
        const QString total = Partes(c.conceptos).front();
        const Lado lado = LadoDe(c.tipo);
        // The TOTAL has to appear among the printed texts exactly as the table writes it,
        // thousands points included.
        EXPECT_TRUE(pruebas::TextosImpresos(*grabacion, c.tipo, c.numero).contains(total)) << total.toStdString();
        auto f = abrir(lado);
        f->mostrarNumero(QString::number(c.numero));
        EXPECT_EQ(f->totales().importes[8], total);
        // The limit is on each receipt, not on the TOTAL: sales invoice 7 comes to 239.987,50 but
        // is checked, as its largest receipt is 95.995,00. Invoice 3, with one of 846.460,80, is
        // left out.
        if (std::all_of(recibosEntonces.begin(), recibosEntonces.end(),
                        [](const QString& r) { return ValDoble(r) < 131072; })) {
            long long entonces = 0;
            for (const QString& r : recibosEntonces)
                entonces += Centimos(r);
            EXPECT_EQ(recibos(lado, c.numero), entonces);
            // Pending is the TOTAL less the receipts, and may be off zero either way. Sales
            // invoice 2 has 113.039,60 against receipts of 113.039,61, so -0,01; sales invoice 23
            // has 70.293,87 against 70.293,86, so 0,01.
            EXPECT_EQ(f->sumaPlazos().pendiente, Formato(db::Variant((Centimos(total) - entonces) / 100.0), 2));
            cobradas += entonces == Centimos(total);
        }
    }
    // Without this floor the test could pass with nearly every invoice skipped by the limit above
    // or missing its TOTAL by a cent.
    EXPECT_GT(cobradas, 25);
}
