/*
 * Checks, line by line, the text of three printed reports: the cash close, the cash journal and
 * the sales journal. The first two are built from a movement list and a totals panel made up in
 * memory, so they need no more than the money format set. The sales journal starts from articles
 * and tickets stored in a test company, whose pending sales are added up and then laid out.
 * Comparisons use exact strings, padding included, so a change of column width, heading or rule
 * shows up in many tests at once.
 */
#include "cashclose/InformesCierre.h"
#include "calculations/TotalDocumento.h"
#include "cashclose/CierreCaja.h"

#include "EmpresaCierre.h"

using namespace cierre_pruebas;

namespace {

const QString kRegla(40, '-');

// The list as the window shows it, and its totals panel.
DatosLista Lista(const QList<QStringList>& filas)
{
    // The cells of a row go by position: document, kind, number, date, amount and detail. The rows
    // keep the order given, on which the expected lines depend.
    DatosLista d;
    d.columnas = cierre::ColumnasMovimientos();
    for (const QStringList& f : filas)
        d.filas.append({f, false, 255});
    return d;
}

// Captions and amounts share their keys, and the amounts are text already formatted. The figures
// hang together: 20,00 + 15,00 + 0,00 - 1.000.000,00 gives the -999.965,00 under key 11, with the
// card tickets' 40,00 left out. The caption counts two cash tickets where Movimientos() has one
// "Efectivo" row, so a totals line that counted the rows instead of copying the panel would not
// match.
cierre::PanelCaja Panel()
{
    cierre::PanelCaja p;
    p.etiCampo = {{1, "Fecha:"},
                  {2, "2 Tickets Efectivo:"},
                  {3, "2 Tickets Tarjeta:"},
                  {4, "1 Recibos Clientes:"},
                  {5, "0 Ingresos:"},
                  {6, "1 Pagos Prov.:"},
                  {8, "0 Pagos Dep.:"},
                  {9, "0 Gastos:"},
                  {11, "Total Disponible:"},
                  {14, "Coste Efectivo:"},
                  {15, "Coste Tarjeta:"}};
    p.etiNombre = {
        {1, "15-12-2026"}, {2, "20,00"}, {3, "40,00 (6.655 Pts.)"}, {4, "15,00"}, {5, "0,00"}, {6, "1.000.000,00"},
        {8, "0,00"},       {9, "0,00"},  {11, "-999.965,00"},       {14, "1,00"}, {15, "2,00"}};
    return p;
}

// A ticket in cash, a card one, one whose kind is "efectivo" in small letters, a receipt whose amount carries a
// part in parentheses, a payment too long for its place and a row of no known kind.
DatosLista Movimientos()
{
    return Lista({{"Ticket de Venta", "Efectivo", "1", "15-12-2026", "20,00", "Hora: 10:30:00"},
                  {"Ticket de Venta", "Tarjeta", "4", "15-12-2026", "30,00", "Hora: 10:30:00"},
                  {"Ticket de Venta", "efectivo", "5", "15-12-2026", "10,00", "Hora: 10:30:00"},
                  {"Recibo de Cliente", "", "1", "15-12-2026", "15,00 (2.496 Pts.)", "Cliente: 7 - Muñoz"},
                  {"Pago a Proveedor", "", "1", "15-12-2026", "1.000.000,00", "Prov.: 1 - Proveedor Uno"},
                  {"Otro", "", "7", "", "3,00", ""}});
}

// Each totals line is 33 characters long, with the caption at the left and the amount flush right.
// The panel's card tickets and its two cost figures have no line here.
const QStringList kTotalesCierre = {"Totales:",
                                    "2 Tickets Efectivo:         20,00",
                                    "1 Recibos Clientes:         15,00",
                                    "0 Ingresos:                  0,00",
                                    "1 Pagos Prov.:       1.000.000,00",
                                    "0 Pagos Dep.:                0,00",
                                    "0 Gastos:                    0,00",
                                    "Total Disponible:     -999.965,00"};

// The money format of an open company.
class InformeSinEmpresa : public ::testing::Test
{
protected:
    // gTipoMoneda is a global shared by the whole test program, so TearDown puts it back to 0 or
    // the next test would run with this format.
    void SetUp() override { gTipoMoneda = 2; }
    void TearDown() override { gTipoMoneda = 0; }
};
using InformeCierreCajaTest = InformeSinEmpresa;
using InformeDiarioCajaTest = InformeSinEmpresa;

} // namespace

TEST_F(InformeCierreCajaTest, TheMovementLinesLeaveOutEveryCardTicketAndTheTotalsFollowThePanel)
{
    // Only the exact kind "Efectivo" prints as cash, so tickets 4 and 5 both drop out. The receipt
    // loses its "(2.496 Pts.)", the payment's twelve characters push its line from 33 to 34, and
    // the row of unknown kind prints its number and amount with no kind word and no padding in its
    // place.
    const cierre::Informe inf = cierre::InformeCierreCaja(Movimientos(), Panel(), false);
    EXPECT_EQ(inf.blancos, 13);
    EXPECT_EQ(inf.titulo, "Cierre de Caja");
    EXPECT_EQ(inf.textos(), (QStringList{"Fecha: 15-12-2026", "", "Documento      Numero     Importe", kRegla,
                                         "Ticket Efec.        1       20,00", "Recibo              1       15,00",
                                         "Pago Prov.          1 1.000.000,00", "        7        3,00", kRegla} +
                             kTotalesCierre + QStringList{kRegla}));
    // every row is paced on a port, the skipped ones too
    int pausas = 0;
    for (const cierre::LineaInforme& l : inf.lineas)
        pausas += l.pausaAntesMs == 100;
    EXPECT_EQ(pausas, 6);
    EXPECT_EQ(inf.finales, 6);
    EXPECT_EQ(inf.finalesSerie, 7);
}

TEST_F(InformeCierreCajaTest, TotalsOnlyAndAnEmptyList)
{
    // The last argument drops the column heading and the movement lines but keeps the totals. An
    // empty list drops the totals as well, whatever the panel says: the detailed form ends at the
    // rule under the heading, and the short one after the date and a blank line.
    EXPECT_EQ(cierre::InformeCierreCaja(Movimientos(), Panel(), true).textos(),
              (QStringList{"Fecha: 15-12-2026", "", kRegla} + kTotalesCierre + QStringList{kRegla}));
    EXPECT_EQ(cierre::InformeCierreCaja(Lista({}), Panel(), false).textos(),
              (QStringList{"Fecha: 15-12-2026", "", "Documento      Numero     Importe", kRegla}));
    EXPECT_EQ(cierre::InformeCierreCaja(Lista({}), Panel(), true).textos(), (QStringList{"Fecha: 15-12-2026", ""}));
}

TEST_F(InformeDiarioCajaTest, TheThreeVariants)
{
    // Unlike the close, the journal lists card tickets, "efectivo" in small letters among them,
    // and leaves out every row that is not a ticket.
    const QStringList tickets = {"Ticket Efec.        1       20,00", "Ticket Tarj.        4       30,00",
                                 "Ticket Tarj.        5       10,00"};
    // The last line adds two panel amounts, 20,00 + 40,00 = 60,00, so the "(6.655 Pts.)" after the
    // card amount must be cut off before adding.
    const QStringList totalesTickets = {kRegla, "Totales:", "2 Tickets Efectivo:         20,00",
                                        "2 Tickets Tarjeta:          40,00", "Total Tickets:              60,00"};
    const cierre::Informe diario = cierre::InformeDiarioCaja(Movimientos(), Panel(), false, false);
    EXPECT_EQ(diario.blancos, 13);
    EXPECT_EQ(diario.titulo, "Diario de Caja");
    EXPECT_EQ(diario.textos(), (QStringList{"Fecha: 15-12-2026", "", "Documento      Numero     Importe", kRegla} +
                                tickets + totalesTickets + QStringList{kRegla}));
    // The fourth argument changes no text unless the third is true as well.
    EXPECT_EQ(cierre::InformeDiarioCaja(Movimientos(), Panel(), false, true).textos(), diario.textos());

    const cierre::Informe resumen = cierre::InformeDiarioCaja(Movimientos(), Panel(), true, false);
    EXPECT_EQ(resumen.titulo, "Diario de Caja");
    EXPECT_EQ(resumen.textos(), (QStringList{"Fecha: 15-12-2026", ""} + totalesTickets + QStringList{kRegla}));

    // With both flags set, the ticket totals are followed by those of the close. mid(2) skips the
    // "Totales:" heading and the cash tickets line, which the first block has already printed.
    const cierre::Informe completo = cierre::InformeDiarioCaja(Movimientos(), Panel(), true, true);
    EXPECT_EQ(completo.blancos, 11);
    EXPECT_EQ(completo.titulo, "Resumen Completo");
    EXPECT_EQ(completo.textos(),
              (QStringList{"Fecha: 15-12-2026", ""} + totalesTickets + kTotalesCierre.mid(2) + QStringList{kRegla}));
    EXPECT_EQ(completo.finales, 6);
    EXPECT_EQ(completo.finalesSerie, 6);
    EXPECT_EQ(cierre::InformeDiarioCaja(Lista({}), Panel(), false, false).textos(),
              (QStringList{"Fecha: 15-12-2026", "", "Documento      Numero     Importe", kRegla}));
}

TEST_F(InformeDiarioCajaTest, RowsPrintInTheOrderShown)
{
    // Ticket 9 comes before ticket 3, and card before cash, so sorting by number or grouping by
    // kind would break the expected order.
    const DatosLista ordenada = Lista(
        {{"Ticket de Venta", "Tarjeta", "9", "", "1,00", ""}, {"Ticket de Venta", "Efectivo", "3", "", "2,00", ""}});
    const QStringList t = cierre::InformeDiarioCaja(ordenada, Panel(), false, false).textos();
    EXPECT_EQ(t.mid(4, 2), (QStringList{"Ticket Tarj.        9        1,00", "Ticket Efec.        3        2,00"}));
}

// A field that fills its place keeps a blank from the text before it, the line growing instead: a ticket number of
// nine digits after its kind word, a total after a long caption.
TEST_F(InformeCierreCajaTest, AFieldThatFillsItsPlaceKeepsABlankFromTheTextBeforeIt)
{
    // The caption has 23 characters and the amount 12, so with the blank between them the line
    // takes 36 instead of the usual 33.
    cierre::PanelCaja panel = Panel();
    panel.etiCampo[2] = "12345 Tickets Efectivo:";
    panel.etiNombre[2] = "1.234.567,89";
    const QStringList t = cierre::InformeCierreCaja(
                              Lista({{"Ticket de Venta", "Efectivo", "123456789", "", "12.345,67", ""}}), panel, false)
                              .textos();
    // The first four texts are the date, a blank line, the heading and the rule, so index 4 is the
    // first movement. value() gives an empty string when the list is shorter, which fails the
    // check without reading out of range.
    EXPECT_EQ(t.value(4), "Ticket Efec. 123456789   12.345,67");
    EXPECT_TRUE(t.contains("12345 Tickets Efectivo: 1.234.567,89")) << t.join('\n').toStdString();
}

namespace {

class DiarioVentasTest : public EmpresaCierre
{
protected:
    // Stores an article with the same text in both descriptions, so the expected names hold
    // whichever of the two is read.
    void Articulo(const QString& referencia, const QString& corta) const
    {
        Fila("Articulos", {{"Referencia", referencia}, {"Descripcion", corta}, {"Descripcion Corta", corta}});
    }
};

} // namespace

TEST_F(DiarioVentasTest, PendingLinesAreSummedByTheirArticleEvenWhenItIsNoLongerThere)
{
    // Even with gDecimalesCantidades at 2, the quantities are expected as whole numbers, a half
    // going to the even neighbour: 2,5 gives 2 and 3,5 gives 4.
    gDecimalesCantidades = 2;
    Articulo("LECHE1", "Leche");
    Articulo("CHOCO", "Chocolate con leche 200 g");
    Articulo("CAFE", "Café");
    Articulo("O'BRIEN", "Whisky");
    Articulo("MILLON", "Tornillos M3 x 10 mm");
    Articulo("DEV", "Devuelto");
    Articulo("DEV2", "Devuelto a otro precio");
    // A ticket line gives reference, quantity, price and discount percentage. DEV is sold and
    // returned at 5, so quantity and amount both end at zero and it gets no line in the journal;
    // DEV2 comes back at 4, and the 1,00 left over keeps its line although its quantity is 0.
    Escribir({1, "Efectivo", {{"LECHE1", 2, 1.5f, 10}, {"CHOCO", 2.5f, 2}, {"DEV", 1, 5}, {"DEV2", 1, 5}}, {}});
    Escribir({2, "Tarjeta", {{"LECHE1", 1, 1.5f}, {"CAFE", 3.5f, 1}, {"DEV", -1, 5}, {"DEV2", -1, 4}}, {}});
    // An older date, an empty kind or a deferred payment does not keep a ticket out. The
    // apostrophe in O'BRIEN would end a quoted SQL text early if the reference were pasted into
    // one. BORRADO and the empty reference have no article, yet they stay on separate lines
    // because sales are grouped by reference, not by name.
    Escribir({3, "", {{"O'BRIEN", 1, 10}, {"BORRADO", 1, 6}, {"", 1, 1}}, {}, QDate(2026, 1, 2), true});
    Escribir({4, "Efectivo", {{"MILLON", 1000000, 0.01f}}, {}});
    Escribir({5, "Efectivo", {{"LECHE1", 100, 1}}, {}, kDia, false, true}); // invoiced

    const cierre::Informe inf = cierre::InformeDiarioVentas(Panel(), cierre::VentasPendientes());
    EXPECT_EQ(inf.blancos, 12);
    EXPECT_EQ(inf.titulo, "Diario de Ventas");
    // Lines run by name, the nameless ones first, and names are cut at 18 characters.
    EXPECT_EQ(inf.textos(), (QStringList{"Fecha: 15-12-2026", "", "Articulo            Cant.   Importe", kRegla,
                                         "                        1     1,00", // no reference
                                         "                        1     6,00", // a removed article
                                         "Café                    4     3,50", // 3,5 rounds to 4
                                         "Chocolate con lech      2     5,00", // 2,5 rounds to 2
                                         "Devuelto a otro pr      0     1,00", // sold at 5, returned at 4
                                         "Leche                   3     4,20", // 2 × 1,50 × 0,9 + 1,50
                                         "Tornillos M3 x 10 1000000 10.000,00", "Whisky                  1    10,00",
                                         "Total:                   10.030,70", // the lines add up to it
                                         kRegla}));
}

TEST_F(DiarioVentasTest, NoPendingTicketGivesTheHeadingAndAZeroTotal)
{
    Escribir({5, "Efectivo", {{"LECHE1", 100, 1}}, {}, kDia, false, true});
    EXPECT_TRUE(cierre::VentasPendientes().ventas.empty());
    // Unlike the two cash reports, an empty sales journal still prints its total and closing rule.
    EXPECT_EQ(cierre::InformeDiarioVentas(Panel(), {}).textos(),
              (QStringList{"Fecha: 15-12-2026", "", "Articulo            Cant.   Importe", kRegla,
                           "Total:                        0,00", kRegla}));
}

// The journal's total is what the close invoices: each ticket's stored total, its prompt-payment discount taken
// off and a ticket paid short for its whole sale; the articles' lines keep their amounts as sold.
TEST_F(DiarioVentasTest, TheTotalIsTheTicketsTotalsAsTheCloseInvoicesThem)
{
    Articulo("LECHE1", "Leche");
    Articulo("CAFE", "Café");
    Escribir({1, "Efectivo", {{"LECHE1", 2, 10}}, {}, kDia, false, false, 1, 5});   // 20,00 less 5 %
    Escribir({2, "Tarjeta", {{"CAFE", 1, 7.95f}}, 5.0f});                           // paid short
    Escribir({3, "Efectivo", {{"CAFE", 1, 73.3f}}, {}, kDia, false, false, 1, 10}); // 73,30 less 7,33
    const cierre::DiarioVentas diario = cierre::VentasPendientes();
    // Ticket 1 counts 20 - 1 = 19, ticket 2 its full 7,95 although only 5 was handed over, and
    // ticket 3 73,30 - 7,33 = 65,97.
    EXPECT_NEAR(diario.total, 19 + 7.95 + 65.97, 1e-6);
    // each ticket's total with its discount given back is its lines' amounts; the discounts have a line of their own
    const QStringList textos = cierre::InformeDiarioVentas(Panel(), diario).textos();
    // Café adds 7,95 + 73,30 = 81,25 at the price sold, and the discounts add 1,00 + 7,33 = 8,33.
    // So 81,25 + 20,00 - 8,33 comes to the 92,92 of the total.
    EXPECT_EQ(textos.mid(4, 4),
              (QStringList{"Café                    2    81,25", "Leche                   2    20,00",
                           "Dto. P.P.                    -8,33", "Total:                       92,92"}));
    // The journal was taken before this call, while the three tickets were still pending. The
    // close gives one invoice for cash and one for card; both must exist before they are
    // dereferenced, and their sum is compared with the journal's total.
    const cierre::ResultadoCierre r = cierre::RealizarCierre(kTextoDia, cierre::CargarMovimientos(kDia));
    ASSERT_TRUE(r.facturaEfectivo && r.facturaTarjeta);
    EXPECT_NEAR(ValDoble(TotalDocumento(*r.facturaEfectivo, "Facturas de Venta", QString(), "Total")) +
                    ValDoble(TotalDocumento(*r.facturaTarjeta, "Facturas de Venta", QString(), "Total")),
                92.92, 1e-6);
}

// An amount of nine characters keeps a blank from the quantity before it, after six digits and after seven alike.
TEST_F(DiarioVentasTest, AnAmountThatFillsItsPlaceKeepsABlankFromTheQuantity)
{
    // Filled in by hand with reference, name, quantity and amount, without going through tickets.
    // The total is not set, so only the three article lines are compared.
    cierre::DiarioVentas diario;
    diario.ventas = {{"CAFE", "Café", 3, 12345.67}, {"SAL", "Sal", 123456, 1.5}, {"TE", "Té verde", 1234567, 99999.99}};
    const cierre::Informe inf = cierre::InformeDiarioVentas(Panel(), diario);
    EXPECT_EQ(inf.textos().mid(4, 3),
              (QStringList{"Café                    3 12.345,67", "Sal                123456     1,50",
                           "Té verde 1234567 99.999,99"}));
}
