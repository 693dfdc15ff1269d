/*
 * Checks the conversion of one stored document into another kind against a company database that
 * the fixture fills. A typical test stores a source document, runs the conversion directly,
 * through the documentos hook or from an editor, then reads back the new header, lines, stock,
 * prices, receipts and source marks. Refusals and failures are checked by comparing table dumps
 * taken before and after. Dialogs are answered from a queue, so an answer has to be queued before
 * the call that shows the message. Due dates are reckoned from today's date, so the expected
 * values are computed and not fixed.
 */
#include "conversion/GenerarDocumento.h"
#include "calculations/TotalDocumento.h"
#include "conversion/EmpresaConversion.h"
#include "documents/ControladorDocumento.h"
#include "documents/ControlesVentana.h"
#include "documents/ConversionDocumentos.h"
#include "documents/ui/frmDocCompras.h"
#include "invoices/ui/VentanasFacturas.h"
#include "platform/db/TableDef.h"
#include "platform/os/Reloj.h"
#include "platform/ui/Respuestas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <cctype>
#include <ostream>
#include <string>

namespace conversion {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// enum; a failed comparison then prints a name and not raw bytes.
void PrintTo(ResultadoGeneracion r, std::ostream* os)
{
    // The enum's value is the index, so the names must follow the order of the enumerators, and a
    // new enumerator needs its name at the same position.
    static const char* const nombres[] = {
        "Generado",           "SinDocumento",     "SinLineas",          "AlbaranFacturado",
        "DescuentoRechazado", "ImporteRechazado", "DestinoDesconocido", "Fallido"};
    *os << nombres[static_cast<int>(r)];
}

} // namespace conversion

using namespace conversion;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Compared with and passed as a QString in many tests; the table names are built from the same
// text, as in "Cabecera Facturas de Venta".
const QString kFacturasVenta = QStringLiteral("Facturas de Venta");

// The lines of every source: a quantity with more decimals than the company's, a free text, an article on two
// lines (gaps in "Linea" kept), one that moves no stock and one that does not exist.
const std::vector<EmpresaConversion::LineaGuardada> kLineas = {
    {1, {"A1", "2,257", "10", "20", "21", "0", "Tornillo"}}, {2, {"", "1", "0", "0", "0", "0", "Portes incluidos"}},
    {5, {"A1", "1", "12", "0", "21", "0", "Tornillo"}},      {6, {"SN", "1", "7,5", "0", "21", "0", "Sin stock"}},
    {7, {"ZZ", "1", "3", "0", "21", "0", "No existe"}},
};
// What lineasDe gives for a full copy of kLineas, as
// line:article:description:quantity:price:discount:VAT. The quantity keeps its three decimals,
// 2,257, although the stock moves by 2,26, and the numbers 1, 2, 5, 6, 7 keep their gaps.
const QStringList kCopias = {"1:A1:Tornillo:2,257:10:20:21", "2::Portes incluidos:1:0:0:0", "5:A1:Tornillo:1:12:0:21",
                             "6:SN:Sin stock:1:7,5:0:21", "7:ZZ:No existe:1:3:0:21"};

// Adds to the company fixture the receipt queries, and takes out the generator hook when a test
// ends.
class GenerarDocumentoTest : public EmpresaConversion
{
protected:
    // Several tests install ConvertirDocumento and none removes it; clearing it here keeps the
    // hook from reaching the next test.
    ~GenerarDocumentoTest() override { documentos::PonerGeneradorDocumento({}); }

    // A total as a stored single-precision amount reads.
    static QString Importe(const QString& total) { return Formato(db::Variant(ValSimple(total))); }

    // The receipts' amounts added up, in money format.
    QString sumaRecibos() const
    {
        // There is no filter by invoice, so the sum can be compared with a document's total only
        // while the table holds the receipts of a single invoice.
        db::Recordset rs = empresa->bd().openRecordset("SELECT Sum([Importe]) FROM [Recibos de Clientes]",
                                                       db::TipoRecordset::Snapshot);
        // Formatted as money so that it compares as text with a total such as "9.680.000,00", free
        // of binary rounding in the sum.
        return Formato(db::Variant(rs.field(0).toDouble()), gTipoMoneda);
    }

    // One string per receipt with the chosen fields joined by colons. Callers use mid() to pass
    // over the receipts of earlier steps.
    QStringList recibos(const QString& campos = "[Numero Recibo], [Factura], [Orden], [Vencimiento], [Importe]") const
    {
        // The order by number is what makes the lists comparable and lets last() mean the newest
        // receipt.
        return filas("SELECT " + campos + " FROM [Recibos de Clientes] ORDER BY [Numero Recibo]");
    }
};

// One conversion and what it must leave behind; the source is always document 7 with the lines of
// kLineas.
struct Caso
{
    const char* origen;
    const char* destino;
    bool referencia;      // one "ALBARAN" line instead of copies
    // A factor on the movement of A1, whose two lines count 2,26 + 1 = 3,26: from a stock of 10,
    // -1 leaves 6,74, +1 leaves 13,26 and 0 leaves 10.
    int stock;            // -1 out, +1 in, 0 unchanged
    int recibos;          // of payment method 3
    bool facturado;       // the source's mark
    // Carries its own blanks, because the message joins it to its neighbours without any:
    // "generado" + " la " + "Facturas de Venta".
    const char* articulo; // of the report
};

// Names the case in failure output; without it GoogleTest would print the struct as bytes.
void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.origen << " -> " << c.destino;
}

// "Presupuestos de Venta" -> "Facturas de Venta" is named PresupuestosDeVenta_FacturasDeVenta.
std::string NombreCaso(const ::testing::TestParamInfo<Caso>& i)
{
    // Drops the blanks and makes the letter after each one a capital, since a GoogleTest parameter
    // name may hold only letters, digits and underscores and must be unique in its suite.
    auto junto = [](const char* tipo) {
        std::string s;
        bool mayuscula = true;
        for (const char* c = tipo; *c; ++c) {
            if (*c == ' ')
                mayuscula = true;
            else {
                // The cast matters: toupper is undefined for a negative char, which an accented
                // letter would be where char is signed.
                s += mayuscula ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
                mayuscula = false;
            }
        }
        return s;
    };
    return junto(i.param.origen) + "_" + junto(i.param.destino);
}

// Joins the company fixture with the parameter interface, so that TEST_P gets both the helpers and
// GetParam().
class GeneracionPorTipo : public GenerarDocumentoTest, public ::testing::WithParamInterface<Caso>
{
};

} // namespace

// Runs once for each row of the table below: stores the source, converts it and checks the
// message, the header, the lines, the stock, the receipts and the source's marks in turn.
TEST_P(GeneracionPorTipo, TheNewDocumentItsStockAndTheSourceMarks)
{
    const Caso& c = GetParam();
    const QString origen = QString::fromUtf8(c.origen);
    const QString destino = QString::fromUtf8(c.destino);
    // The side is that of the target, not of the source: a quote made into a supplier order counts
    // as a purchase here.
    const bool compra = CampoTercero(destino) == QLatin1String("Proveedor");
    // With the defaults of documento the source has party 1, payment method 3 and a prompt-payment
    // discount of 2, the values looked for in the new header.
    documento(origen, 7, kLineas);
    // Read before the conversion, so that the receipts are measured against the source as it was
    // stored.
    const QString total = TotalDocumento(7, origen, QString(), "Total");

    // Number 0 leaves the choice to the conversion; a number other than 0 is taken as given.
    const DocumentoGenerado g = GenerarDocumento(origen, 7, destino, 0);
    // Stops the test here on failure, as the checks below read the document that should have been
    // made. The error is printed only when there is one.
    ASSERT_EQ(g.resultado, ResultadoGeneracion::Generado) << (g.error ? g.error->what() : "");
    EXPECT_EQ(g.numero, 1) << "the first document of an empty table";
    EXPECT_EQ(TextoNuevoDocumento(g), QStringLiteral("Proceso terminado con éxito.\nSe ha generado%1%2 con número 1.\n"
                                                     "¿Desea comprobarlo ahora?")
                                          .arg(QString::fromUtf8(c.articulo), destino));

    // the header: today, the party of its side, the source's remarks, payment method and charges
    EXPECT_EQ(Formato(cabecera(destino, 1, "Fecha")), Hoy());
    // Only a source that has a supplier itself can hand one on. From a quote, whose party is a
    // customer, the expected supplier is 0, not the customer's number under another name.
    if (compra)
        EXPECT_EQ(cabecera(destino, 1, "Proveedor").toLong(), CampoTercero(origen) == "Proveedor" ? 1 : 0)
            << "a quote has no supplier: the order's keeps its default";
    else
        EXPECT_EQ(cabecera(destino, 1, "Cliente").toLong(), 1);
    EXPECT_EQ(cabecera(destino, 1, "Observaciones").texto(), "Con cuidado");
    EXPECT_EQ(cabecera(destino, 1, "Forma de Pago").toLong(), 3);
    EXPECT_EQ(cabecera(destino, 1, "Descuento PP").toSingle(), 2.0f);
    EXPECT_EQ(cabecera(destino, 1, "Gastos").toSingle(), 3.0f);
    EXPECT_EQ(cabecera(destino, 1, "Portes").toSingle(), 4.0f);
    // The name and address are looked for on the sales side only; they are those of customer 1.
    if (!compra) {
        EXPECT_EQ(cabecera(destino, 1, "Razon Social").texto(), "García SA");
        EXPECT_EQ(cabecera(destino, 1, "Codigo Postal").toLong(), 8001);
        EXPECT_EQ(cabecera(destino, 1, "Telefono").texto(), "931112233");
    }
    // The new document starts with its own marks empty, even though the conversion writes marks
    // into the source. The check is limited to targets that are not one of these two invoice
    // kinds.
    if (destino != kFacturasVenta && destino != "Facturas de Compra") {
        EXPECT_FALSE(cabecera(destino, 1, "Facturado").toBool());
        EXPECT_EQ(cabecera(destino, 1, "Documento").texto(), "");
    }

    // the lines, stock and purchase prices
    EXPECT_EQ(lineasDe(destino, 1), c.referencia ? QStringList{"1:ALBARAN7::0:0:0:0"} : kCopias);
    // the stock moves by the quantity rounded to the company's decimals, line by line
    EXPECT_NEAR(stock("A1"), 10 + c.stock * (2.26 + 1), 1e-9);
    // SN has a line of quantity 1 like the others, yet its stock stays at 3 in both directions
    // because the article moves none.
    EXPECT_EQ(stock("SN"), 3);
    const bool precios = c.stock > 0;
    EXPECT_EQ(precio("A1", "Ultimo Precio Compra"), precios ? 12.0f : 5.0f) << "the last line's price, no discount";
    EXPECT_EQ(precio("SN", "Ultimo Precio Compra"), precios ? 7.5f : 7.0f) << "whatever its stock flag";
    EXPECT_EQ(precio("A1", "Precio Medio Compra"), 4.0f);

    // the receipts of a sales invoice add up to the source's total
    EXPECT_EQ(empresa->contar("Recibos de Clientes"), c.recibos);
    EXPECT_EQ(empresa->contar("Pagos a Proveedores"), 0);
    // Payment method 3 splits the amount in two, due today and in 30 days. The amounts are left
    // out of the row check and compared as a sum.
    if (c.recibos > 0) {
        EXPECT_EQ(recibos("[Numero Recibo], [Factura], [Orden], [Vencimiento]"),
                  (QStringList{"1:1:1:" + Hoy(), "2:1:2:" + Formato(db::Variant(os::Hoy().addDays(30)))}));
        // The total is text, so it passes through a number and back into money format to match the
        // way the sum is written.
        EXPECT_EQ(sumaRecibos(), Formato(db::Variant(ValSimple(total)), gTipoMoneda));
    }

    // the source names the new document
    EXPECT_EQ(cabecera(origen, 7, "Facturado").toBool(), c.facturado);
    EXPECT_EQ(cabecera(origen, 7, "Documento").texto(), "En " + destino + " nº 1");
}

// Stock moves once in a chain: a delivery note or an invoice made straight from a quote or an
// order moves it, while an invoice of a delivery note does not and holds a reference line. The
// source is marked Facturado only when the target is an invoice.
INSTANTIATE_TEST_SUITE_P(
    OfferedConversions, GeneracionPorTipo,
    ::testing::Values(Caso{"Presupuestos de Venta", "Pedidos a Proveedores", false, 0, 0, false, " el "},
                      Caso{"Presupuestos de Venta", "Albaranes de Venta", false, -1, 0, false, " el "},
                      Caso{"Presupuestos de Venta", "Facturas de Venta", false, -1, 2, true, " la "},
                      Caso{"Albaranes de Venta", "Facturas de Venta", true, 0, 2, true, " la "},
                      Caso{"Pedidos a Proveedores", "Albaranes de Compra", false, 1, 0, false, " el "},
                      Caso{"Pedidos a Proveedores", "Facturas de Compra", false, 1, 0, true, " el "},
                      Caso{"Albaranes de Compra", "Facturas de Compra", true, 0, 0, true, " el "}),
    NombreCaso);

// Customer 3 pays on the 10th and the 25th: a due date moves forward to the next of those days,
// into the following month when both have passed.
TEST_F(GenerarDocumentoTest, ReceiptsFallOnThePaymentDaysAndTheLastTakesTheRounding)
{
    const QDate hoy = os::Hoy();
    // The first of next month is a fixed point that lies ahead on whatever day the test runs.
    // Payment terms are stored as days from today, hence the daysTo calls below.
    const QDate proximo = QDate(hoy.year(), hoy.month(), 1).addMonths(1);
    // due dates counted from today fall on the 5th, the 12th and the 27th of next month
    formaPago(9, {{int16_t(hoy.daysTo(proximo.addDays(4))), 33.33f},
                  {int16_t(hoy.daysTo(proximo.addDays(11))), 33.33f},
                  {int16_t(hoy.daysTo(proximo.addDays(26))), 33.34f}});
    // fields the receipts of a conversion fill where the tables hold them
    empresa->bd().createField("Recibos de Clientes", db::Campo("Obra", db::TipoCampo::Long, db::Variant(0)));
    // These columns are added with default 0, so a value other than 0 in the receipts must have
    // been written by the conversion.
    empresa->bd().createField("Recibos de Clientes", db::Campo("Caja", db::TipoCampo::Long, db::Variant(0)));
    empresa->bd().createField("Recibos de Clientes", db::Campo("Moneda", db::TipoCampo::Integer, db::Variant(0)));
    empresa->bd().createField("Cabecera Albaranes de Venta", db::Campo("Obra", db::TipoCampo::Long, db::Variant(0)));
    // The current till, expected below in the Caja field of the receipts.
    gCaja = 5;
    recibo(Lado::Venta, 40, 99, 5); // another invoice's receipt, the last of the table
    // Customer 3, payment method 9, no prompt-payment discount and no VAT on the line.
    documento("Albaranes de Venta", 20, {{1, {"A2", "1", "100,01", "0", "0"}}}, 3, 9, 0);
    // With the charges removed the total is the line alone, 100,01, an amount that the three
    // percentages cannot split evenly. No WHERE is needed while this is the only note.
    empresa->bd().execute("UPDATE [Cabecera Albaranes de Venta] SET [Gastos]=0, [Portes]=0, [Obra]=12");
    // The amounts expected below hold for this total only, so the test stops if it differs.
    ASSERT_EQ(TotalDocumento(20, "Albaranes de Venta", QString(), "Total"), "100,01");

    const DocumentoGenerado g = GenerarDocumento("Albaranes de Venta", 20, kFacturasVenta, 0);
    ASSERT_EQ(g.resultado, ResultadoGeneracion::Generado);
    auto dia = [](const QDate& d) { return Formato(db::Variant(d)); };
    // Numbers go on from the last receipt, 40, whose row stays as it was. 33,33 % of 100,01 is
    // 33,33 twice; the third takes the rest, 100,01 - 66,66 = 33,35, and not its own 33,34 %,
    // which would be 33,34 and leave a cent missing.
    EXPECT_EQ(recibos(), (QStringList{"40:99:0:01-03-2024:5", "41:1:1:" + dia(proximo.addDays(9)) + ":33,33",
                                      "42:1:2:" + dia(proximo.addDays(24)) + ":33,33",
                                      "43:1:3:" + dia(proximo.addMonths(1).addDays(9)) + ":33,35"}));
    // The three receipts agree in these fields, so one row is repeated three times; mid(1) passes
    // over receipt 40. The bank data are those of customer 3, Obra 12 comes from the note, Caja 5
    // from gCaja, and Clausulas holds a single blank.
    EXPECT_EQ(recibos("[Cliente], [Lugar Libramiento], [Fecha Libramiento], [Descripcion], [Clausulas], [Estado], "
                      "[Banco], [Domicilio Banco], [Codigo Postal Banco], [Poblacion Banco], [Provincia Banco], "
                      "[Entidad], [Sucursal], [DC], [Cuenta], [IBAN], [Obra], [Caja], [Moneda]")
                  .mid(1),
              QStringList(3, "3:Reus:" + Hoy() + ":Cobro Factura nº 1 del " + Hoy() +
                                 ": :Pendiente:Banco de Reus:Rambla 2:43201:Reus:Tarragona:2100:0001:23:0123456789:"
                                 "ES91:12:5:2"));

    // payment day 31 in February: the 28th
    QDate febrero(hoy.year(), 2, 10);
    // Takes next year's February once the 10th has gone by, so that the number of days is never
    // negative.
    if (febrero < hoy)
        febrero = febrero.addYears(1);
    // A single payment of 100 %, due on 10 February before the payment day is applied.
    formaPago(10, {{int16_t(hoy.daysTo(febrero)), 100}});
    documento("Albaranes de Venta", 21, {{1, {"A2", "1", "10"}}}, 4, 10);
    ASSERT_EQ(GenerarDocumento("Albaranes de Venta", 21, kFacturasVenta, 0).resultado, ResultadoGeneracion::Generado);
    // Customer 4 has payment day 31, which the month lacks. The expected day is the 28th whatever
    // the year, and the receipt and invoice numbers go on to 44 and 2.
    EXPECT_EQ(recibos().last(), "44:2:1:" + dia(QDate(febrero.year(), 2, 28)) + ":" +
                                    Importe(TotalDocumento(21, "Albaranes de Venta", QString(), "Total")));
}

// The five invoices are made in one database, so the receipts pile up and each check passes over
// those of the steps before.
TEST_F(GenerarDocumentoTest, AMissingCustomerOrPaymentMethodStillGivesReceipts)
{
    // a customer that is not there: due today, no bank data
    documento("Albaranes de Venta", 1, {{1, {"A2", "1", "10"}}}, 77, 3);
    // Payment method 3 would put the second receipt 30 days later; without the customer's record
    // both fall due today, and customer number 77 is still written.
    ASSERT_EQ(GenerarDocumento("Albaranes de Venta", 1, kFacturasVenta, 0).resultado, ResultadoGeneracion::Generado);
    EXPECT_EQ(recibos("[Vencimiento], [Estado], [Cliente], [Banco], [Codigo Postal Banco], [Cuenta]"),
              QStringList(2, Hoy() + ":Pendiente:77::0:"));
    // a source without payment method takes method 0
    formaPago(0, {{15, 100}});
    // Customer 2 exists, so the 15 days of method 0 do count here, unlike in the step above.
    documento("Albaranes de Venta", 2, {{1, {"A2", "1", "10"}}}, 2, 0);
    // The method is set to Null after storing, which is a different case from a stored 0 even
    // though both lead to method 0.
    empresa->bd().execute("UPDATE [Cabecera Albaranes de Venta] SET [Forma de Pago]=Null WHERE [Numero]=2");
    ASSERT_EQ(GenerarDocumento("Albaranes de Venta", 2, kFacturasVenta, 0).resultado, ResultadoGeneracion::Generado);
    EXPECT_EQ(recibos().mid(2), QStringList{"3:2:1:" + Formato(db::Variant(os::Hoy().addDays(15))) + ":" +
                                            Importe(TotalDocumento(2, "Albaranes de Venta", QString(), "Total"))});
    // a payment method of no payments gives none; a sales invoice made from a purchase document neither, and it
    // has no customer and no address
    documento("Albaranes de Venta", 3, {{1, {"A2", "1", "10"}}}, 1, 6);
    ASSERT_EQ(GenerarDocumento("Albaranes de Venta", 3, kFacturasVenta, 0).resultado, ResultadoGeneracion::Generado);
    documento("Albaranes de Compra", 4, {{1, {"A2", "1", "10"}}}, 1, 3);
    ASSERT_EQ(GenerarDocumento("Albaranes de Compra", 4, kFacturasVenta, 0).resultado, ResultadoGeneracion::Generado);
    // Two receipts of invoice 1 and one of invoice 2; invoices 3 and 4 added none.
    EXPECT_EQ(empresa->contar("Recibos de Clientes"), 3);
    EXPECT_EQ(cabecera(kFacturasVenta, 4, "Cliente").toLong(), 0);
    EXPECT_EQ(cabecera(kFacturasVenta, 4, "Razon Social").texto(), "");
    // A purchase note made into a sales invoice is copied line by line; the "ALBARAN" reference is
    // for an invoice of the note's own side.
    EXPECT_EQ(lineasDe(kFacturasVenta, 4), QStringList{"1:A2::1:10:0:21"});
    // an order to a supplier names no customer: its sales invoice gets the receipts of nobody, due today
    documento("Pedidos a Proveedores", 5, {{1, {"A2", "1", "10"}}}, 1, 3);
    // Method 3 gives its two receipts with customer 0, whereas the purchase note above, with the
    // same method, gave none.
    ASSERT_EQ(GenerarDocumento("Pedidos a Proveedores", 5, kFacturasVenta, 0).resultado, ResultadoGeneracion::Generado);
    EXPECT_EQ(recibos("[Factura], [Cliente], [Vencimiento], [Banco]").mid(3), QStringList(2, "5:0:" + Hoy() + ":"));
}

// Each step converts the result of the one before, so the numbers are asserted: a wrong one would
// make the next step read another document.
TEST_F(GenerarDocumentoTest, ChainsMoveTheStockOnceAndKeepTheirReferences)
{
    // quote → delivery note → invoice: the stock moves at the note
    documento("Presupuestos de Venta", 1, {{1, {"A1", "2"}}, {3, {"A2", "1"}}});
    ASSERT_EQ(GenerarDocumento("Presupuestos de Venta", 1, "Albaranes de Venta", 0).numero, 1);
    // A1 starts at 10 and the note takes out 2.
    EXPECT_EQ(stock("A1"), 8);
    EXPECT_EQ(lineasDe("Albaranes de Venta", 1), lineasDe("Presupuestos de Venta", 1));
    ASSERT_EQ(GenerarDocumento("Albaranes de Venta", 1, kFacturasVenta, 0).numero, 1);
    // Still 8: the invoice refers to the note and must not take the goods out a second time.
    EXPECT_EQ(stock("A1"), 8);
    EXPECT_EQ(stock("A2"), 9);
    EXPECT_EQ(lineasDe(kFacturasVenta, 1), QStringList{"1:ALBARAN1::0:0:0:0"});
    EXPECT_EQ(lineasDe("Albaranes de Venta", 1).size(), 2) << "the note keeps its lines";
    // The invoice has one line with zero amounts, so its total can match only if the reference is
    // followed to the note's own lines.
    EXPECT_EQ(TotalDocumento(1, kFacturasVenta, QString(), "Total"),
              TotalDocumento(1, "Albaranes de Venta", QString(), "Total"))
        << "the invoice stands for the note";
    EXPECT_EQ(cabecera("Presupuestos de Venta", 1, "Documento").texto(), "En Albaranes de Venta nº 1");
    // Becoming a delivery note fills Documento but does not count as invoiced; the mark comes when
    // the quote becomes an invoice, further down.
    EXPECT_FALSE(cabecera("Presupuestos de Venta", 1, "Facturado").toBool());
    EXPECT_EQ(cabecera("Albaranes de Venta", 1, "Documento").texto(), "En Facturas de Venta nº 1");
    // the same quote converted again makes another document and names the latest
    ASSERT_EQ(GenerarDocumento("Presupuestos de Venta", 1, kFacturasVenta, 0).numero, 2);
    // An invoice made straight from the quote moves the stock itself: A1 goes from 8 to 6 and A2
    // from 9 to 8.
    EXPECT_EQ(stock("A1"), 6);
    EXPECT_EQ(cabecera("Presupuestos de Venta", 1, "Documento").texto(), "En Facturas de Venta nº 2");
    EXPECT_TRUE(cabecera("Presupuestos de Venta", 1, "Facturado").toBool());

    // quote → order to a supplier → delivery note received → purchase invoice: in at the note
    documento("Presupuestos de Venta", 2, {{1, {"A2", "5", "1,75"}}});
    ASSERT_EQ(GenerarDocumento("Presupuestos de Venta", 2, "Pedidos a Proveedores", 0).numero, 1);
    // The order got no supplier from the quote. It is filled in here so that the documents made
    // from it can be seen to carry it on.
    empresa->bd().execute("UPDATE [Cabecera Pedidos a Proveedores] SET [Proveedor]=1");
    ASSERT_EQ(GenerarDocumento("Pedidos a Proveedores", 1, "Albaranes de Compra", 0).numero, 1);
    // A2 stood at 8 after the two sales conversions, and the 5 received make 13.
    EXPECT_EQ(stock("A2"), 13);
    EXPECT_EQ(precio("A2", "Ultimo Precio Compra"), 1.75f);
    // The lines have passed through two conversions and still equal those of the quote.
    EXPECT_EQ(lineasDe("Albaranes de Compra", 1), lineasDe("Presupuestos de Venta", 2));
    EXPECT_EQ(cabecera("Albaranes de Compra", 1, "Proveedor").toLong(), 1);
    ASSERT_EQ(GenerarDocumento("Albaranes de Compra", 1, "Facturas de Compra", 0).numero, 1);
    // The purchase invoice of a received note brings nothing in again, nor does it write the zero
    // price of its reference line as the last purchase price.
    EXPECT_EQ(stock("A2"), 13);
    EXPECT_EQ(precio("A2", "Ultimo Precio Compra"), 1.75f);
    EXPECT_EQ(precio("A2", "Precio Medio Compra"), 0.0f) << "never touched";
    EXPECT_EQ(cabecera("Facturas de Compra", 1, "Proveedor").toLong(), 1);
    EXPECT_EQ(lineasDe("Facturas de Compra", 1), QStringList{"1:ALBARAN1::0:0:0:0"});
    EXPECT_EQ(cabecera("Pedidos a Proveedores", 1, "Documento").texto(), "En Albaranes de Compra nº 1");
    EXPECT_TRUE(cabecera("Albaranes de Compra", 1, "Facturado").toBool());
    EXPECT_EQ(empresa->contar("Pagos a Proveedores"), 0);
}

// A new number is the highest of the target table plus one, with an extra condition for sales
// invoices and a limit at the top of the 32-bit range.
TEST_F(GenerarDocumentoTest, NumbersFollowTheTargetAndInvoicesPassOverKeptReceipts)
{
    documento("Presupuestos de Venta", 1, {{1, {"A2", "1"}}});
    // Stored out of order on purpose: 42 comes from the highest number, 41, and not from the last
    // row stored nor from the first gap.
    empresa->insertar("Cabecera Albaranes de Venta", {{"Numero", 41}});
    empresa->insertar("Cabecera Albaranes de Venta", {{"Numero", 3}});
    EXPECT_EQ(GenerarDocumento("Presupuestos de Venta", 1, "Albaranes de Venta", 0).numero, 42);
    // receipts kept from a deleted invoice 1 still name it
    recibo(Lado::Venta, 1, 1, 10);
    // The invoice table is empty, so 1 would be next, but a receipt already names invoice 1;
    // sharing the number would mix that receipt with the new ones.
    EXPECT_EQ(GenerarDocumento("Presupuestos de Venta", 1, kFacturasVenta, 0).numero, 2);
    // a number asked for is taken as it is, and written in plain digits
    const DocumentoGenerado g = GenerarDocumento("Presupuestos de Venta", 1, "Facturas ProForma", 1234);
    EXPECT_EQ(g.numero, 1234);
    // The number has no thousands point: "1234" and not "1.234". The source's Documento text
    // follows the same rule.
    EXPECT_TRUE(TextoNuevoDocumento(g).contains(" con número 1234.\n"));
    EXPECT_EQ(cabecera("Presupuestos de Venta", 1, "Documento").texto(), "En Facturas ProForma nº 1234");
    // a document made into its own kind leaves its source as it was
    ASSERT_EQ(GenerarDocumento("Presupuestos de Venta", 1, "Presupuestos de Venta", 0).numero, 2);
    EXPECT_EQ(lineasDe("Presupuestos de Venta", 2), lineasDe("Presupuestos de Venta", 1));
    // The text of the earlier conversion stays, as no new mark is written when both kinds are the
    // same.
    EXPECT_EQ(cabecera("Presupuestos de Venta", 1, "Documento").texto(), "En Facturas ProForma nº 1234");
    // past the largest number nothing is written
    empresa->insertar("Cabecera Pedidos de Clientes", {{"Numero", 2147483647}});
    // 2147483647 is the largest 32-bit signed number, so there is no next one. The dump shows that
    // neither header nor lines were begun.
    const QStringList antes = volcado({"Cabecera Pedidos de Clientes", "Lineas Pedidos de Clientes"});
    const DocumentoGenerado lleno = GenerarDocumento("Presupuestos de Venta", 1, "Pedidos de Clientes", 0);
    EXPECT_EQ(lleno.resultado, ResultadoGeneracion::Fallido);
    EXPECT_EQ(volcado({"Cabecera Pedidos de Clientes", "Lineas Pedidos de Clientes"}), antes);
}

// A conversion is one unit: whichever write fails, the earlier ones must be undone too.
TEST_F(GenerarDocumentoTest, AFailingWriteLeavesEverythingAsItWasAndSaysSo)
{
    // Installs the conversion behind documentos::GenerarDocumento, the entry used below that also
    // shows the messages.
    documentos::PonerGeneradorDocumento(ConvertirDocumento);
    documento("Presupuestos de Venta", 1, {{1, {"A1", "2"}}});
    documento("Albaranes de Venta", 2, {{1, {"A1", "1"}}});
    const struct
    {
        // Each trigger stops the conversion at another point: the new header, a line, the source's
        // mark, the second receipt, and the mark of a note whose receipts are already written. The
        // later the failure, the more there is to undo.
        const char* disparador;
        const char* origen;
        int32_t numero;
        const char* destino;
    } casos[] = {
        {"CREATE TRIGGER t BEFORE INSERT ON [Cabecera Albaranes de Venta] BEGIN SELECT RAISE(ABORT, 'no'); END",
         "Presupuestos de Venta", 1, "Albaranes de Venta"},
        {"CREATE TRIGGER t BEFORE INSERT ON [Lineas Albaranes de Venta] WHEN NEW.[Linea]=1 BEGIN SELECT RAISE(ABORT, "
         "'no'); END",
         "Presupuestos de Venta", 1, "Albaranes de Venta"},
        {"CREATE TRIGGER t BEFORE UPDATE ON [Cabecera Presupuestos de Venta] BEGIN SELECT RAISE(ABORT, 'no'); END",
         "Presupuestos de Venta", 1, "Albaranes de Venta"},
        {"CREATE TRIGGER t BEFORE INSERT ON [Recibos de Clientes] WHEN NEW.[Orden]=2 BEGIN SELECT RAISE(ABORT, 'no'); "
         "END",
         "Albaranes de Venta", 2, "Facturas de Venta"},
        {"CREATE TRIGGER t BEFORE UPDATE ON [Cabecera Albaranes de Venta] BEGIN SELECT RAISE(ABORT, 'no'); END",
         "Albaranes de Venta", 2, "Facturas de Venta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.disparador);
        otroPrograma(c.disparador);
        // Taken with the trigger in place, so the comparison covers just the conversion.
        const QStringList antes = todo();
        // Answers the error message; it has to be in the queue before the call.
        Respuestas::encolar(Respuesta::Aceptar);
        documentos::GenerarDocumento(c.origen, c.numero, c.destino, 0);
        ASSERT_EQ(Respuestas::textos().size(), 1);
        EXPECT_TRUE(Respuestas::textos().front().startsWith("Se ha producido el error nº "))
            << Respuestas::textos().front().toStdString();
        EXPECT_EQ(todo(), antes);
        // A transaction left open would hold the next round's writes inside it.
        EXPECT_EQ(empresa->bd().transactionLevel(), 0);
        // The triggers share the name t, so each must go before the next is created.
        otroPrograma("DROP TRIGGER t");
        // The texts build up until cleared, and each round expects exactly one.
        Respuestas::limpiar();
    }
    // once the file takes it, the same conversion goes through
    Respuestas::encolar(Respuesta::No);
    // The answer No declines to open the new invoice; the invoice itself is already made when the
    // question appears.
    documentos::GenerarDocumento("Albaranes de Venta", 2, kFacturasVenta, 0);
    EXPECT_TRUE(Respuestas::textos().front().startsWith("Proceso terminado con éxito."));
    // Just the two of this conversion: the rounds that failed left no receipt behind.
    EXPECT_EQ(empresa->contar("Recibos de Clientes"), 2);
}

// Each case runs twice, first for its result code and then through documentos::GenerarDocumento
// for the message the user reads.
TEST_F(GenerarDocumentoTest, WhatIsNotConvertedIsSaidAndNothingWritten)
{
    documentos::PonerGeneradorDocumento(ConvertirDocumento);
    empresa->insertar("Cabecera Presupuestos de Venta", {{"Numero", 1}}); // no lines
    // The last argument stores the note as already invoiced.
    documento("Albaranes de Venta", 2, {{1, {"A1", "1"}}}, 1, 3, 2, true);
    documento("Albaranes de Compra", 3, {{1, {"A1", "1"}}}, 1, 3, 2, true);
    // discounts beyond 100 % an older file or an import brought: the percentage, a line's
    documento("Presupuestos de Venta", 4, {{1, {"A1", "1", "10"}}}, 1, 3, 150);
    documento("Albaranes de Venta", 5, {{1, {"A1", "1", "10"}}}, 1, 3, 100.5f);
    // The header's discount is within bounds here; only the second line's 150 is beyond them, so
    // the lines have to be looked at one by one.
    documento("Pedidos a Proveedores", 6, {{1, {"A1", "1", "10"}}, {2, {"A1", "1", "10", "150"}}});
    const QStringList antes = todo();
    const struct
    {
        const char* origen;
        int32_t numero;
        const char* destino;
        ResultadoGeneracion resultado;
        // Null where no message is expected, as for the empty target. That case uses a note
        // already invoiced, and the unknown target is still the answer.
        const char* texto;
    } casos[] = {
        {"Presupuestos de Venta", 9, "Albaranes de Venta", ResultadoGeneracion::SinDocumento,
         "No existe el Presupuesto de Venta nº 9."},
        {"Presupuestos de Venta", 1, "Albaranes de Venta", ResultadoGeneracion::SinLineas,
         "El Presupuesto de Venta nº 1 no tiene líneas: no se ha generado ningún documento."},
        {"Albaranes de Venta", 2, "Facturas de Venta", ResultadoGeneracion::AlbaranFacturado,
         "Imposible facturar un albarán ya facturado."},
        {"Albaranes de Compra", 3, "Facturas de Compra", ResultadoGeneracion::AlbaranFacturado,
         "Imposible registrar un albarán de compra ya registrado."},
        {"Albaranes de Venta", 2, "", ResultadoGeneracion::DestinoDesconocido, nullptr},
        {"Presupuestos de Venta", 4, "Albaranes de Venta", ResultadoGeneracion::DescuentoRechazado,
         "El descuento no puede pasar del 100 %."},
        {"Albaranes de Venta", 5, "Facturas de Venta", ResultadoGeneracion::DescuentoRechazado,
         "El descuento no puede pasar del 100 %."},
        {"Pedidos a Proveedores", 6, "Facturas de Compra", ResultadoGeneracion::DescuentoRechazado,
         "El descuento no puede pasar del 100 %."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origen) + " -> " + c.destino);
        EXPECT_EQ(GenerarDocumento(c.origen, c.numero, c.destino, 0).resultado, c.resultado);
        // An answer is queued only when a message will ask for it, so none is left over for the
        // next case.
        if (c.texto)
            Respuestas::encolar(Respuesta::Aceptar);
        documentos::GenerarDocumento(c.origen, c.numero, c.destino, 0);
        EXPECT_EQ(Respuestas::textos(), c.texto ? QStringList{QString::fromUtf8(c.texto)} : QStringList{});
        if (c.texto) {
            // The title is the kind of the source, not of the target.
            EXPECT_EQ(Respuestas::mostrados().front().titulo, c.origen);
        }
        Respuestas::limpiar();
    }
    // Compared once after the loop, which covers both ways of calling for each case.
    EXPECT_EQ(todo(), antes);
    // an invoiced note still becomes another kind
    EXPECT_EQ(GenerarDocumento("Albaranes de Venta", 2, "Presupuestos de Venta", 0).resultado,
              ResultadoGeneracion::Generado);
}

// Follows the button from the choice in the combo to the window of the new invoice, and checks
// that the editor reloads the marks of its own document.
TEST_F(GenerarDocumentoTest, TheConvertButtonAsksAndYesOpensTheNewDocumentInTheWindowOfItsKind)
{
    using namespace controles_ventana;
    documentos::PonerGeneradorDocumento(ConvertirDocumento);
    // The invoice windows have to be registered before the conversion can open one by its kind.
    RegistrarVentanasFacturas();
    documento("Pedidos a Proveedores", 1, {{1, {"A1", "1"}}});
    auto editor = std::make_unique<frmDocCompras>();
    // Both properties go before show(), after which the editor is expected to display order 1.
    editor->setProperty("NombreDocumento", "Pedidos a Proveedores");
    editor->setProperty("CodigoBusqueda", "1");
    editor->show();
    ASSERT_EQ(bdCampo(editor.get(), 0)->text(), "1");
    auto* destino = control<QComboBox>(editor.get(), "comConvertir");
    destino->setCurrentIndex(destino->findText("Facturas de Compra"));
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it to let the editor see the target.
    emit destino->activated(destino->currentIndex());
    auto* convertir = control<QPushButton>(editor.get(), "btnConvertir");

    // The first click makes invoice 1 and opens nothing.
    Respuestas::encolar(Respuesta::No);
    convertir->click();
    EXPECT_TRUE(ventanas::Ventanas().isEmpty());
    // The second click converts the same order again: only notes are refused once invoiced. It
    // makes invoice 2, the number seen in the message and the window.
    Respuestas::encolar(Respuesta::Si);
    convertir->click();
    // One question for each click, as the list has not been cleared in between; back() is the
    // second.
    ASSERT_EQ(Respuestas::mostrados().size(), 2);
    const dlg::Mostrado& m = Respuestas::mostrados().back();
    EXPECT_EQ(m.texto, "Proceso terminado con éxito.\nSe ha generado el Facturas de Compra con número 2.\n"
                       "¿Desea comprobarlo ahora?");
    EXPECT_EQ(m.titulo, "Nuevo Documento");
    EXPECT_EQ(m.icono, dlg::Icono::Pregunta);
    EXPECT_EQ(m.botones, dlg::Botones::SiNo);
    ASSERT_EQ(ventanas::Ventanas().size(), 1);
    QWidget* factura = ventanas::Ventanas().front();
    EXPECT_EQ(factura->objectName(), "frmFacCompras");
    EXPECT_EQ(factura->property("NombreDocumento").toString(), "Facturas de Compra");
    EXPECT_EQ(bdCampo(factura, 0)->text(), "2") << "the new invoice is shown";
    // the editor shows the marks the conversion wrote into its document
    EXPECT_TRUE(control<QCheckBox>(editor.get(), "chkFacturado")->isChecked());
    // Field 23 of the editor shows Documento, and names the latest of the two invoices.
    EXPECT_EQ(bdCampo(editor.get(), 23)->text(), "En Facturas de Compra nº 2");
}

// Uses the controller without a window, which is enough for the fields, the mark and the messages.
TEST_F(GenerarDocumentoTest, TheEditorTakesTheMarksAndRefusesTheStoredInvoicedNote)
{
    documentos::PonerGeneradorDocumento(ConvertirDocumento);
    documento("Albaranes de Venta", 5, {{1, {"A1", "1"}}});
    documentos::ControladorDocumento d("Albaranes de Venta", Lado::Venta);
    d.cargar();
    ASSERT_EQ(d.campo(0), "5");
    Respuestas::encolar(Respuesta::No);
    // No target has been chosen: for a sales note the controller starts with the sales invoice.
    d.convertir();
    EXPECT_TRUE(d.marca());
    EXPECT_EQ(d.campo(23), "En Facturas de Venta nº 1");
    // unticked on screen, the note stored as invoiced is not invoiced again
    d.cambiarMarca(false);
    Respuestas::encolar(Respuesta::Aceptar);
    d.convertir();
    EXPECT_EQ(Respuestas::textos().back(), "Imposible facturar un albarán ya facturado.");
    // Still the one invoice of the first conversion.
    EXPECT_EQ(empresa->contar("Cabecera Facturas de Venta"), 1);
}

// The editor of a source whose discount the conversion refused gives the focus to it: the prompt-payment box, or the
// line's discount cell.
TEST_F(GenerarDocumentoTest, TheEditorGivesTheFocusToTheDiscountTheConversionRefused)
{
    documentos::PonerGeneradorDocumento(ConvertirDocumento);
    // The two quotes hold the two places a refused discount can be in: the header's percentage in
    // the first, the second line's discount in the other.
    documento("Presupuestos de Venta", 1, {{1, {"A1", "1", "10"}}}, 1, 3, 150);
    documento("Presupuestos de Venta", 2, {{1, {"A1", "1", "10"}}, {2, {"A1", "1", "10", "150"}}});
    documentos::ControladorDocumento d("Presupuestos de Venta", Lado::Venta);
    d.cargar();
    for (const int32_t numero : {1, 2}) {
        SCOPED_TRACE(numero);
        d.mostrarNumero(QString::number(numero));
        ASSERT_EQ(d.campo(0), QString::number(numero));
        // Chosen again for each quote, after it has been brought on screen.
        d.elegirDestino("Albaranes de Venta");
        Respuestas::encolar(Respuesta::Aceptar);
        d.convertir();
        EXPECT_EQ(Respuestas::textos(), QStringList{"El descuento no puede pasar del 100 %."});
        Respuestas::limpiar();
        if (numero == 1) {
            // Field 20 is the prompt-payment discount box.
            EXPECT_EQ(d.campoFoco(), 20);
        } else {
            // The focus goes to the grid as a whole, and the row and column name the cell. Rows
            // count from 1, so the line at fault is row 2.
            EXPECT_EQ(d.campoFoco(), documentos::ControladorDocumento::kFocoLineas);
            EXPECT_EQ(d.lineas().fila(), 2);
            EXPECT_EQ(d.lineas().columna(), int(documentos::ColDescuento));
        }
    }
    EXPECT_EQ(empresa->contar("Cabecera Albaranes de Venta"), 0);
}

// The Facturado mark is not the only evidence: a reference line in a stored invoice also counts,
// on the sales and the purchase side alike.
TEST_F(GenerarDocumentoTest, ANoteAStoredInvoiceHoldsIsNotInvoicedAgain)
{
    for (const auto& [lado, nota, factura] : {std::tuple{Lado::Venta, "Albaranes de Venta", "Facturas de Venta"},
                                              std::tuple{Lado::Compra, "Albaranes de Compra", "Facturas de Compra"}}) {
        SCOPED_TRACE(nota);
        // unmarked by hand while invoice 3 still names it
        documento(nota, 2, {{1, {"A1", "1"}}}, 1, 3, 2, false);
        empresa->insertar(QStringLiteral("Cabecera %1").arg(factura), {{"Numero", 3}});
        // The same "ALBARAN" plus number that a conversion writes as the article of its reference
        // line, here naming note 2.
        linea(QStringLiteral("Lineas %1").arg(factura), 3, 1, {"ALBARAN2"});
        const QStringList antes = todo();
        EXPECT_EQ(GenerarDocumento(nota, 2, factura, 0).resultado, ResultadoGeneracion::AlbaranFacturado);
        EXPECT_EQ(todo(), antes);
        // the line of an invoice whose header is gone holds nothing
        empresa->bd().execute(QStringLiteral("DELETE FROM [Cabecera %1]").arg(factura));
        // The reference line is still in its table, but without a header there is no invoice to
        // hold the note.
        EXPECT_EQ(GenerarDocumento(nota, 2, factura, 0).resultado, ResultadoGeneracion::Generado);
    }
}

// A document stored before the limit of 10.000.000,00 that comes to more makes no document beyond it, as the invoicing
// of delivery notes makes none: the note of 842.856.414,11 at 21 %, whose invoice a Single made 1.019.856.256,00 with
// receipts 32,00 short of it, and the note of 20.000.001, whose invoice came to 24.200.000,00; so a quote, an order and
// a note received of more. The conversion, by the routine or the editor's Convertir, says the limit's message and
// writes nothing: no header, line, receipt or stock, the source unmarked. The editor shows the source with its own
// figures; brought within the limit and saved, it converts.
TEST_F(GenerarDocumentoTest, ASourceStoredBeyondTheLimitMakesNoDocument)
{
    const QString rechazo = "El importe es demasiado grande para un documento: no puede pasar de 10.000.000,00.";
    documentos::PonerGeneradorDocumento(ConvertirDocumento);
    const struct
    {
        const char* origen;
        int32_t numero;
        const char* precio;
        const char* destino;
        // At this size a Single holds only even whole numbers, so 20000001 counts as 20000000 and
        // 21 % on top gives 24.200.000,00. Near a thousand million its step is 64, which is why
        // the first total ends in 256,00.
        const char* total; // the source's, on screen as it prints and lists
    } casos[] = {
        {"Albaranes de Venta", 1, "842856414,11", "Facturas de Venta", "1.019.856.256,00"},
        {"Albaranes de Venta", 2, "20000001", "Facturas de Venta", "24.200.000,00"},
        {"Presupuestos de Venta", 3, "20000001", "Albaranes de Venta", "24.200.000,00"},
        {"Pedidos a Proveedores", 4, "20000001", "Albaranes de Compra", "24.200.000,00"},
        {"Albaranes de Compra", 5, "20000001", "Facturas de Compra", "24.200.000,00"},
    };
    for (const auto& c : casos) {
        documento(c.origen, c.numero, {{1, {"A1", "1", c.precio, "0", "21"}}}, 1, 7, 0);
        // Without charges, and with no discount, the total is the line plus its VAT. The update
        // covers the whole table, so it also repeats on notes stored earlier in the loop, without
        // effect.
        empresa->bd().execute(QStringLiteral("UPDATE [Cabecera %1] SET [Gastos]=0, [Portes]=0").arg(c.origen));
    }
    // Taken once the five sources are stored, so each case is compared with the same state.
    const QStringList antes = todo();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origen) + " -> " + c.destino);
        const QString origen = QString::fromUtf8(c.origen);
        ASSERT_EQ(TotalDocumento(c.numero, origen, QString(), "Total"), c.total);
        EXPECT_EQ(GenerarDocumento(origen, c.numero, c.destino, 0).resultado, ResultadoGeneracion::ImporteRechazado);
        EXPECT_EQ(todo(), antes);

        // The controller needs the side of its document, found here from the party the source
        // names.
        documentos::ControladorDocumento d(origen, CampoTercero(origen) == "Proveedor" ? Lado::Compra : Lado::Venta);
        d.cargar();
        d.mostrarNumero(QString::number(c.numero));
        // Showing a document beyond the limit says nothing; the limit's message comes with the
        // conversion.
        EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join(" / ").toStdString();
        // Entry 8 of importes is the total of the document.
        EXPECT_EQ(d.totales().importes[8], c.total);
        d.elegirDestino(c.destino);
        Respuestas::encolar(Respuesta::Aceptar);
        d.convertir();
        EXPECT_EQ(Respuestas::textos(), QStringList{rechazo});
        // value(0) gives an empty entry when no message was shown, so the check fails instead of
        // reading outside the list.
        EXPECT_EQ(Respuestas::mostrados().value(0).titulo, origen);
        EXPECT_EQ(todo(), antes);
        Respuestas::limpiar();
    }

    // the note of 20.000.001 brought within the limit
    documentos::ControladorDocumento d("Albaranes de Venta", Lado::Venta);
    d.cargar();
    d.mostrarNumero("2");
    documentos::LineasDocumento& l = d.lineas();
    // Edits as a user would: goes to the price of row 1, types an 8 to open the cell editor,
    // writes the whole price and takes it with Enter.
    l.irA(1, documentos::ColPrecio);
    l.teclaRejilla(QChar(u'8').unicode());
    l.escribirEditor("8000000");
    l.tecla_editor(documentos::kTeclaIntro);
    // 8.000.000 plus 21 % is 9.680.000, below the limit of 10.000.000.
    EXPECT_EQ(d.totales().importes[8], "9.680.000,00");
    // The conversion reads the stored note, not the one on screen, so the new price has to be
    // saved first.
    ASSERT_EQ(d.guardar(), documentos::ResultadoGuardar::Guardado);
    EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join(" / ").toStdString();
    const DocumentoGenerado g = GenerarDocumento("Albaranes de Venta", 2, kFacturasVenta, 0);
    ASSERT_EQ(g.resultado, ResultadoGeneracion::Generado);
    EXPECT_EQ(TotalDocumento(g.numero, kFacturasVenta, QString(), "Total"), "9.680.000,00");
    // The refused conversions left no receipts, so the sum of the whole table is that of this
    // invoice.
    EXPECT_EQ(sumaRecibos(), "9.680.000,00");
}
