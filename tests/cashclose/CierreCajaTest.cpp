#include "cashclose/CierreCaja.h"
#include "calculations/ApoyoCalculos.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "cashclose/MovimientosCaja.h"
#include "cashclose/TicketsPendientes.h"
#include "common/AbrirEmpresa.h"
#include "invoices/ControladorFactura.h"
#include "support/CuadreTickets.h"
#include "support/ErroresPrueba.h"

#include "EmpresaCierre.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace cierre_pruebas;

namespace {

class CierreCajaTest : public EmpresaCierre
{
protected:
    static cierre::ResultadoCierre Cerrar(const cierre::Movimientos& carga)
    {
        return cierre::RealizarCierre(kTextoDia, carga);
    }
    static cierre::ResultadoCierre Cerrar() { return Cerrar(cierre::CargarMovimientos(kDia)); }

    void FijarIVA(float iva) const
    {
        bd().execute(QStringLiteral("UPDATE [Tipos de Impuestos] SET [IVA]=? WHERE [Codigo]=1"), {iva});
    }
    // Ticket `numero` with the lines of `s` (prices with IVA) and its prompt-payment discount; its TOTAL.
    double EscribirSorteado(int32_t numero, const pruebas::TicketAlAzar& s) const
    {
        Ticket ticket;
        ticket.numero = numero;
        ticket.descuentoPP = s.descuentoPP;
        for (const pruebas::LineaAlAzar& l : s.lineas)
            ticket.lineas.push_back({"A1", l.cantidad, l.precio, l.descuento, 1, l.iva});
        Escribir(ticket);
        TotalesDocumento totales;
        CalcularTotalesDocumento(numero, "Tickets de Venta", totales, false, QString(), false);
        return totales.total;
    }
    QStringList Tickets() const
    {
        return Filas("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Tickets de Venta] ORDER BY [Numero]");
    }
    // Nothing of a close is in the file.
    void SinCierre() const
    {
        EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 0);
        EXPECT_EQ(Contar("Lineas Facturas de Venta"), 0);
        EXPECT_EQ(Contar("Recibos de Clientes"), 0);
        EXPECT_EQ(Contar("Tickets en Facturas de Venta"), 0);
        EXPECT_EQ(bd().transactionLevel(), 0);
    }
};

} // namespace

TEST_F(CierreCajaTest, OnlyCashTicketsMakeOneInvoiceWithItsLineReceiptAndLinks)
{
    Ticket1(1, "Efectivo", 20);
    Ticket1(2, "Efectivo", 30);
    const cierre::ResultadoCierre r = Cerrar();
    EXPECT_EQ(r.facturaEfectivo, 1);
    EXPECT_FALSE(r.facturaTarjeta);
    EXPECT_EQ(r.rechazo, "");
    EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 1);
    EXPECT_EQ(Contar("Recibos de Clientes"), 1);
    EXPECT_EQ(Filas("SELECT * FROM [Tickets en Facturas de Venta] ORDER BY [Numero Ticket]"),
              (QStringList{"1|1", "1|2"}));
    EXPECT_EQ(Tickets(), (QStringList{"1|Si|En Factura nº 1", "2|Si|En Factura nº 1"}));
    EXPECT_EQ(cierre::TextoFacturaGenerada(1, true),
              "Se ha generado correctamente la factura nº 1\ncomo cierre de caja de los Tickets en Efectivo.");
    EXPECT_EQ(cierre::TextoFacturaGenerada(2, false),
              "Se ha generado correctamente la factura nº 2\ncomo cierre de caja de los Tickets de Tarjeta.");
}

TEST_F(CierreCajaTest, CashAndCardGiveConsecutiveInvoicesAndReceiptsWithEveryFieldWritten)
{
    Fila("Cabecera Facturas de Venta", {{"Numero", 7}, {"Fecha", db::Variant(QDate(2026, 12, 1))}, {"Cliente", 1}});
    // kept from a deleted invoice 8: the next number passes over it
    Pago("Recibos de Clientes", 3, "Cliente", 1, 5, "Pendiente", QDate(2026, 11, 1));
    bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Factura]=8"));
    Ticket1(1, "Efectivo", 60);
    Ticket1(2, "Tarjeta", 12.1f);
    Escribir({3, "Efectivo", {{"A1", 2, 20, 0, 1.5f}}, std::nullopt, QDate(2026, 12, 1), true});
    Ticket1(4, "efectivo", 10);
    Ticket1(5, "", 7);

    const cierre::ResultadoCierre r = Cerrar();
    EXPECT_EQ(r.facturaEfectivo, 9);
    EXPECT_EQ(r.facturaTarjeta, 10);

    EXPECT_EQ(Filas("SELECT [Numero], [Fecha], [Cliente], [Cierre Caja], [Observaciones], [Forma de Pago], [Razon "
                    "Social], [Domicilio], [Poblacion], [Provincia], [Codigo Postal], [Telefono], [Descuento PP] FROM "
                    "[Cabecera Facturas de Venta] WHERE [Numero]>7 ORDER BY [Numero]"),
              (QStringList{"9|15-12-2026|1|Si||3|Clientes de Contado|Plaza 2|Girona|Girona|17001|972000000|0",
                           "10|15-12-2026|2|Si||4|Clientes de Tarjeta||||0||0"}));
    // the cash bases 49,59 + 33,06 at 21 % would make an invoice of 100,01: a cent off on a line of its own
    EXPECT_EQ(Filas("SELECT * FROM [Lineas Facturas de Venta] ORDER BY [Numero], [Linea]"),
              (QStringList{"9|1||Tickets en Efectivo 15-12-2026|5|1|82,65|0|21|0", "9|2||Redondeo|0|1|-0,01|0|0|0",
                           "10|1||Tickets de Tarjeta 15-12-2026|6|1|24,05|0|21|0"}));
    EXPECT_EQ(Filas("SELECT [Numero Recibo], [Importe], [Cliente], [Lugar Libramiento], [Factura], [Orden], [Fecha "
                    "Libramiento], [Vencimiento], [Estado], [Descripcion] FROM [Recibos de Clientes] WHERE "
                    "[Numero Recibo]>3 ORDER BY [Numero Recibo]"),
              (QStringList{"4|100|1|Barcelona|9|1|15-12-2026|15-12-2026|Pagado|Tickets en Efectivo 15-12-2026",
                           "5|29,1|2|Barcelona|10|1|15-12-2026|15-12-2026|Pagado|Tickets de Tarjeta 15-12-2026"}));
    EXPECT_EQ(Filas("SELECT * FROM [Tickets en Facturas de Venta] ORDER BY [Numero Ticket]"),
              (QStringList{"9|1", "10|2", "9|3", "10|4", "10|5"}));
    EXPECT_EQ(Tickets(), (QStringList{"1|Si|En Factura nº 9", "2|Si|En Factura nº 10", "3|Si|En Factura nº 9",
                                      "4|Si|En Factura nº 10", "5|Si|En Factura nº 10"}));
}

TEST_F(CierreCajaTest, EachRateOfTheTicketsGetsItsLineAndTheInvoiceTotalsTheCountedCash)
{
    // whatever the first tax type says, the rates are the tickets' own
    FijarIVA(18);
    const struct
    {
        const char* caso;
        std::vector<Ticket> tickets;
        QStringList lineas; // price|IVA of each line
        const char* total;
    } casos[] = {
        {"the example of 100,00 at 18 %",
         {{0, "Efectivo", {{"A1", 1, 100, 0, 0, 18}}}},
         {"84,75|18", "-0,01|0"},
         "100,00"},
        {"10,00 at 21 %", {{0, "Efectivo", {{"A1", 1, 10, 0, 0, 21}}}}, {"8,26|21", "0,01|0"}, "10,00"},
        // the wine took 19,50 (16,12 + 3,38): no base makes it with its own IVA rounded, but on a page of three
        // rates 16,11 at 21 % takes the IVA share 3,39, and the rounding line is the wine's, not at 0 %
        {"bread, food and the rest",
         {{0, "Efectivo", {{"PAN", 3, 1.1f, 0, 0, 4}, {"LECHE", 2, 0.95f, 0, 0, 10}, {"VINO", 1, 7.5f, 0, 0, 21}}},
          {0, "Efectivo", {{"PAN", 1, 1.1f, 0, 0, 4}, {"VINO", 1, 12, 0, 0, 21}}}},
         {"4,23|4", "1,73|10", "16,12|21", "-0,01|21"},
         "25,80"},
        {"a rate of 0 and a prompt-payment discount",
         {{0, "Efectivo", {{"SELLO", 2, 1.5f, 0, 0, 0}, {"VINO", 1, 7.44f, 0, 0, 10}}, {}, kDia, false, false, 1, 5}},
         {"2,85|0", "6,43|10"},
         "9,92"},
    };
    int32_t numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (Ticket t : c.tickets) {
            t.numero = ++numero;
            Escribir(t);
        }
        const cierre::Movimientos carga = cierre::CargarMovimientos(kDia);
        EXPECT_EQ(carga.panel.nombre(2), c.total);
        const cierre::ResultadoCierre r = Cerrar(carga);
        ASSERT_TRUE(r.facturaEfectivo);
        const QString n = QString::number(*r.facturaEfectivo);
        EXPECT_EQ(Filas("SELECT [Precio] & '|' & [IVA] FROM [Lineas Facturas de Venta] WHERE [Numero]=" + n +
                        " ORDER BY [Linea]"),
                  c.lineas);
        EXPECT_EQ(Valor("SELECT [RE] FROM [Lineas Facturas de Venta] WHERE [RE]<>0"), "EOF");
        EXPECT_EQ(TotalDocumento(*r.facturaEfectivo, "Facturas de Venta", QString(), "Total"), c.total);
        EXPECT_EQ(Filas("SELECT [Importe] & '|' & [Estado] FROM [Recibos de Clientes] WHERE [Factura]=" + n),
                  QStringList{QString::number(ValDoble(c.total)).replace('.', ',') + "|Pagado"});
    }
}

// Closes of 1 to 300 tickets drawn with a fixed seed (one to four rates a close, exempt, negative and weighed lines,
// line and prompt-payment discounts; the larger closes near 100 000): each invoice totals its tickets, the counted
// cash and its paid receipt, and its page states at each rate what its tickets took at it, with no more than a cent
// on a rounding line at 0 %. Then closes of tickets of up to some 20 000 each, from 65 536 to 200 000: each TOTAL is
// its tickets' sum as a TOTAL shows it (to the cent below 100 000, to seven figures from there), and its receipts, each
// as it is shown, add up to it.
TEST_F(CierreCajaTest, EveryCloseStatesRateByRateWhatItsTicketsTook)
{
    std::mt19937 azar(46);
    int32_t numero = 0;
    int unCentimo = 0;
    constexpr int kCierres = 24;
    const double grandes[] = {70000, 90000, 104000, 118000, 128000, 150000, 190000};
    for (int vez = 0; vez < kCierres + int(std::size(grandes)); ++vez) {
        const bool grande = vez >= kCierres;
        const uint32_t cuantos = vez == 0 ? 1 : vez == 1 ? 300 : grande ? 0 : 1 + azar() % 300;
        const std::vector<float> tipos = pruebas::SortearTipos(azar);
        std::vector<int32_t> numeros;
        double suma = 0;
        {
            db::Transaccion t(bd());
            for (uint32_t i = 0; grande ? suma < grandes[vez - kCierres] : i < cuantos; ++i) {
                // prices up to 60, less in larger closes, so that 300 tickets come to some 60 000; up to 200 in the
                // closes beyond
                suma += EscribirSorteado(
                    ++numero,
                    pruebas::SortearTicket(azar, tipos, grande ? 200.0f : std::min(60.0f, 6000.0f / cuantos)));
                numeros.push_back(numero);
            }
            t.commit();
        }
        SCOPED_TRACE(testing::Message() << "close " << vez << " of " << numeros.size() << " tickets");
        const cierre::Movimientos carga = cierre::CargarMovimientos(kDia);
        const cierre::ResultadoCierre r = Cerrar(carga);
        ASSERT_TRUE(r.facturaEfectivo);
        const int32_t factura = *r.facturaEfectivo;
        // the receipts as each is shown and added up, and the TOTAL as the invoice shows it
        long long recibos = 0;
        for (const QString& importe :
             Filas("SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=" + QString::number(factura)))
            recibos += std::llround(ValDoble(Formato(db::Variant(ValSimple(importe)), 2)) * 100);
        const long long total =
            std::llround(ValDoble(TotalDocumento(factura, "Facturas de Venta", QString(), "Total")) * 100);
        EXPECT_EQ(recibos, total);
        pruebas::FacturaDeTickets cuadre;
        CalcularTotalesDocumento(factura, "Facturas de Venta", cuadre.factura, false, QString(), false);
        const long long tickets = calculos::UnidadesComoTotal(calculos::Unidades(suma));
        if (grande) {
            EXPECT_EQ(total, tickets);
            continue;
        }
        for (int32_t n : numeros) {
            TotalesDocumento ticket;
            CalcularTotalesDocumento(n, "Tickets de Venta", ticket, false, QString(), false);
            cuadre.tramos.insert(cuadre.tramos.end(), ticket.tramosTicket.begin(), ticket.tramosTicket.end());
            cuadre.totalTickets += ticket.total;
        }
        const QString redondeo = Valor("SELECT [Precio] FROM [Lineas Facturas de Venta] WHERE [Numero]=? AND "
                                       "[Descripcion]='Redondeo' AND [IVA]=0",
                                       {factura});
        if (redondeo != "EOF")
            cuadre.redondeoExento = ValDoble(redondeo);
        ASSERT_EQ(pruebas::DescuadresFacturaTickets(cuadre), "");
        unCentimo += pruebas::CentimosNoAlcanzados(cuadre) != 0 ? 1 : 0;
        EXPECT_EQ(std::llround(ValDoble(QuitarParentesis(carga.panel.nombre(2))) * 100), total);
        EXPECT_EQ(Filas(QStringLiteral("SELECT [Estado] FROM [Recibos de Clientes] WHERE [Factura]=%1").arg(factura)),
                  QStringList{"Pagado"});
        EXPECT_EQ(recibos, total);
        EXPECT_LT(cuadre.factura.total, 65536.0f);
    }
    // one rate a cent off a target some base reaches, where no whole-cent price can help it, is the exception
    EXPECT_LE(unCentimo, kCierres / 4);
}

// Closes of many tickets of one line each, at the rates given, their totals summing to the figure of the case: the
// invoice's TOTAL is its tickets' sum as a TOTAL shows it, rounded once from that exact sum (123 508,12 is 123.508,10,
// seven figures; 92 662,51 to the cent; 6 466 218,44 is 6.466.218, where the single nearest it would show 6.466.219;
// 999 999,96 is 1.000.000,00; the 100 000 and more of a rate on lines below that), and at any size its receipts are
// its TOTAL as TotalDocumento gives it: as each is shown, as the invoice editor reads them, and as their stored
// amounts add up (a receipt of 100 000 or more in whole euros and one piece below that with its cents), a pending rest
// among them.
TEST_F(CierreCajaTest, ALargeCloseTotalsItsTicketsAndItsReceiptsAreItsTotal)
{
    const struct
    {
        long long centimos;
        std::vector<float> tipos;
        bool alCentimo;   // otherwise the first ticket is paid short by 2,95
        uint32_t semilla; // 0: tickets of one line
        long long total;  // the TOTAL, in cents
    } casos[] = {
        {12350812, {21}, true, 0, 12350810},
        {9266251, {21, 10, 4, 0}, true, 10, 9266251},
        {18289193, {21, 10, 4, 0}, false, 0, 18289190},
        {646621844, {21, 10, 4, 0}, true, 0, 646621800},
        {646621891, {21, 10, 4, 0}, false, 0, 646621900},
        {99999996, {21}, true, 0, 100000000},
    };
    int32_t numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.centimos);
        {
            db::Transaccion t(bd());
            long long resto = c.centimos;
            std::mt19937 azar(c.semilla);
            // tickets from 1 500 to 4 000, larger in the larger closes, so that a close takes a few hundred
            const long long tramo = std::max(250000LL, c.centimos / 200);
            for (size_t i = 0; resto > 0; ++i) {
                if (c.semilla && resto > 2000000) {
                    // a ticket drawn at random (weights, discounts, prompt payment), of less than 20 000
                    resto -= std::llround(EscribirSorteado(++numero, pruebas::SortearTicket(azar, c.tipos, 200)) * 100);
                    continue;
                }
                const long long precio = std::min(resto, 150000 + static_cast<long long>(i) * 7919 % tramo);
                resto -= precio;
                const std::optional<float> entrega =
                    !c.alCentimo && i == 0 ? std::optional<float>(float(precio - 295) / 100) : std::nullopt;
                Escribir({++numero,
                          "Efectivo",
                          {{"A1", 1, float(precio) / 100, 0, 1, c.tipos[i % c.tipos.size()]}},
                          entrega});
            }
            t.commit();
        }
        const cierre::Movimientos carga = cierre::CargarMovimientos(kDia);
        ASSERT_EQ(std::llround(ValDoble(carga.panel.nombre(2)) * 100), c.centimos - (c.alCentimo ? 0 : 295));
        const cierre::ResultadoCierre r = Cerrar(carga);
        ASSERT_TRUE(r.facturaEfectivo);
        const QString factura = QString::number(*r.facturaEfectivo);
        const QString total = TotalDocumento(*r.facturaEfectivo, "Facturas de Venta", QString(), "Total");
        EXPECT_EQ(std::llround(ValDoble(total) * 100), c.total);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM [Lineas Facturas de Venta] WHERE [Numero]=? AND [Precio]>=100000",
                        {*r.facturaEfectivo}),
                  "0");
        long long recibos = 0;
        for (const QString& importe : Filas("SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=" + factura))
            recibos += std::llround(ValDoble(Formato(db::Variant(ValSimple(importe)), 2)) * 100);
        EXPECT_EQ(recibos, c.total);
        // the stored Singles added up as they are, as a query on the file adds them
        double guardados = 0;
        for (db::Recordset rs = bd().openRecordset(
                 "SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=" + factura, db::TipoRecordset::Snapshot);
             !rs.eof(); rs.moveNext())
            guardados += rs.field(0).toDouble();
        EXPECT_EQ(std::llround(guardados * 100), c.total);
        facturas::ControladorFactura editor("Facturas de Venta", documentos::Lado::Venta);
        editor.cargar();
        editor.mostrarNumero(factura);
        EXPECT_EQ(std::llround(ValDoble(editor.sumaPlazos().suma) * 100), c.total);
    }
}

// From 100 000 a close invoice's TOTAL is the net sum written to tenths and the IVA to cents added in single
// precision, and near the rates' own prices that sum can skip the tickets' TOTAL: these closes came to a full step
// (ten cents) short of or over their tickets, their paid receipts with them. Each comes to its tickets' TOTAL as a
// TOTAL is written, and its receipts, all paid, to that TOTAL; so do its neighbours below 100 000 and at 131 072.
TEST_F(CierreCajaTest, ACloseOfAHundredThousandOrMoreComesToItsTicketsTotal)
{
    using Lineas = std::vector<LineaTicket>;
    const auto linea = [](float cantidad, float precio, float iva, float descuento = 0) {
        return LineaTicket{"A1", cantidad, precio, descuento, 0, iva};
    };
    const struct
    {
        const char* caso;
        QString forma;
        std::vector<std::pair<float, Lineas>> tickets; // prompt payment, lines
        long long total;                               // in cents
    } casos[] = {
        {"one card ticket",
         "Tarjeta",
         {{0,
           {linea(-1, 4985.15f, 10), linea(-7, 45924.27f, 10), linea(10, 5582.83f, 0), linea(7, 39789.02f, 0),
            linea(4, 30176.04f, 0), linea(9, 2460.68f, 10)}}},
         15074670},
        {"one cash ticket of three rates",
         "Efectivo",
         {{0,
           {linea(3.87f, 22381.74f, 4), linea(7, 24506.75f, 4), linea(1, 15687.88f, 0), linea(4.89f, 7629.38f, 21),
            linea(8, 11838.94f, 4), linea(7, 10243.2f, 21), linea(12, 20099.12f, 0)}}},
         71876350},
        {"a credit ticket with prompt payment",
         "Efectivo",
         {{5, {linea(3, 96717.62f, 4), linea(-8, 144594.2f, 4)}}},
         -82327070},
        {"four cash tickets at 10 %",
         "Efectivo",
         {{0, {linea(4.06f, 3036.02f, 10)}},
          {0, {linea(1, 8098.26f, 10, 5), linea(2.57f, 13134.66f, 10), linea(7, 12512.89f, 10)}},
          {2,
           {linea(11, 9663.37f, 10), linea(5, 8551.48f, 10), linea(2.62f, 13564.99f, 10), linea(1.88f, 11126.6f, 10),
            linea(-0.66f, 4842.03f, 10), linea(5, 1801.9f, 10, 5), linea(4, 8770.98f, 10, 5)}},
          {5,
           {linea(7, 6708.56f, 10), linea(8, 12527.9f, 10), linea(3, 739.46f, 10, 10), linea(0.28f, 4019.08f, 10),
            linea(3.74f, 8496.03f, 10)}}},
         55366350},
        {"below 100 000", "Efectivo", {{0, {linea(1, 86851.1f, 21), linea(3, 3.33f, 4)}}}, 8686109},
        {"at 131 072", "Efectivo", {{0, {linea(2, 65536.05f, 10), linea(1, 0.07f, 21)}}}, 13107220},
    };
    int32_t numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        double suma = 0;
        for (const auto& [pp, lineas] : c.tickets) {
            Ticket ticket{++numero, c.forma, lineas, 10000000.0f};
            ticket.descuentoPP = pp;
            Escribir(ticket);
            TotalesDocumento t;
            CalcularTotalesDocumento(numero, "Tickets de Venta", t, false, QString(), false);
            suma += t.total;
        }
        ASSERT_EQ(calculos::UnidadesComoTotal(calculos::Unidades(suma)), c.total);
        const cierre::ResultadoCierre r = Cerrar();
        const std::optional<int32_t> factura = c.forma == u"Tarjeta" ? r.facturaTarjeta : r.facturaEfectivo;
        ASSERT_TRUE(factura);
        EXPECT_EQ(std::llround(ValDoble(TotalDocumento(*factura, "Facturas de Venta", QString(), "Total")) * 100),
                  c.total);
        long long recibos = 0;
        for (const QString& importe :
             Filas("SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=" + QString::number(*factura)))
            recibos += std::llround(ValDoble(Formato(db::Variant(ValSimple(importe)), 2)) * 100);
        EXPECT_EQ(recibos, c.total);
        EXPECT_EQ(
            Valor("SELECT COUNT(*) FROM [Recibos de Clientes] WHERE [Factura]=? AND [Estado]<>'Pagado'", {*factura}),
            "0");
    }
}

// A close invoice of several rates, a rounding line and a pending rest is deleted as any close invoice: its
// receipts with it, and its tickets wait for the close again.
TEST_F(CierreCajaTest, DeletingACloseOfSeveralRatesMakesItsTicketsPendingAgain)
{
    Fila("Clientes", {{"Codigo", 7}, {"Razon Social", "Vecina del quinto"}});
    Escribir({1, "Efectivo", {{"PAN", 3, 1.1f, 0, 0, 4}, {"VINO", 1, 10, 0, 2, 21}}});
    Escribir({2, "Efectivo", {{"LECHE", 2, 0.95f, 0, 0, 10}}, 1.0f, kDia, false, false, 7});
    const cierre::ResultadoCierre r = Cerrar();
    ASSERT_EQ(r.facturaEfectivo, 1);
    EXPECT_EQ(Contar("Lineas Facturas de Venta"), 4) << "three rates and the rounding line";
    EXPECT_EQ(Contar("Recibos de Clientes"), 2);

    facturas::ControladorFactura factura("Facturas de Venta", documentos::Lado::Venta);
    factura.cargar();
    factura.mostrarNumero("1");
    dlg::Respuestas::encolar(dlg::Respuesta::Si);
    dlg::Respuestas::encolar(dlg::Respuesta::Si); // its receipts too
    factura.eliminar();
    EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 0);
    EXPECT_EQ(Contar("Lineas Facturas de Venta"), 0);
    EXPECT_EQ(Contar("Recibos de Clientes"), 0);
    EXPECT_EQ(Contar("Tickets en Facturas de Venta"), 0);
    EXPECT_EQ(Tickets(), (QStringList{"1|No|", "2|No|"}));
}

TEST_F(CierreCajaTest, ACustomerWithoutRecordGivesEmptyTextsAndZerosAndTheCloseGoesOn)
{
    gClienteTickets = 55;
    Ticket1(1, "Efectivo", 10);
    const cierre::ResultadoCierre r = Cerrar();
    ASSERT_EQ(r.facturaEfectivo, 1);
    EXPECT_EQ(Filas("SELECT [Cliente], [Forma de Pago], [Razon Social], [Domicilio], [Codigo Postal], [Telefono] FROM "
                    "[Cabecera Facturas de Venta]"),
              (QStringList{"55|0|||0|"}));
    EXPECT_EQ(Valor("SELECT [Cliente] FROM [Recibos de Clientes]"), "55");
}

TEST_F(CierreCajaTest, AKindWhoseTotalIsZeroIsSkippedAndItsTicketsStayPending)
{
    Ticket1(1, "Efectivo", 20);
    Ticket1(2, "Tarjeta", 5);
    Ticket1(3, "Efectivo", -20);
    const cierre::ResultadoCierre r = Cerrar();
    EXPECT_FALSE(r.facturaEfectivo);
    EXPECT_EQ(r.facturaTarjeta, 1);
    EXPECT_TRUE(cierre::TicketPendiente(1));
    EXPECT_FALSE(cierre::TicketPendiente(2));
    EXPECT_TRUE(cierre::TicketPendiente(3));
}

TEST_F(CierreCajaTest, ATicketPaidShortIsInvoicedWholeWithTheRestPendingOfItsCustomer)
{
    Fila("Clientes", {{"Codigo", 7}, {"Razon Social", "Vecina del quinto"}});
    Ticket1(1, "Efectivo", 10);
    Escribir({2, "Efectivo", {{"A1", 1, 7.95f, 0, 2}}, 5.0f, kDia, false, false, 7});
    Escribir({3, "Tarjeta", {{"A1", 1, 4, 0, 2}}, 0.0f, kDia, false, false, 7}); // nothing handed over
    const cierre::Movimientos carga = cierre::CargarMovimientos(kDia);
    EXPECT_EQ(carga.panel.nombre(2), "15,00") << "the till holds what was handed over";
    EXPECT_EQ(carga.panel.nombre(3), "0,00");

    const cierre::ResultadoCierre r = Cerrar(carga);
    ASSERT_EQ(r.facturaEfectivo, 1);
    ASSERT_EQ(r.facturaTarjeta, 2);
    EXPECT_EQ(TotalDocumento(1, "Facturas de Venta", QString(), "Total"), "17,95");
    EXPECT_EQ(TotalDocumento(2, "Facturas de Venta", QString(), "Total"), "4,00");
    EXPECT_EQ(Filas("SELECT [Factura], [Orden], [Cliente], [Importe], [Estado], [Descripcion] FROM [Recibos de "
                    "Clientes] ORDER BY [Numero Recibo]"),
              (QStringList{"1|1|1|15|Pagado|Tickets en Efectivo 15-12-2026",
                           "1|2|7|2,95|Pendiente|Resto del ticket nº 2 de 15-12-2026",
                           "2|1|7|4|Pendiente|Resto del ticket nº 3 de 15-12-2026"}));
    EXPECT_FALSE(cierre::TicketPendiente(2));
    EXPECT_FALSE(cierre::TicketPendiente(3));
}

TEST_F(CierreCajaTest, WithoutAFillNothingIsWritten)
{
    Ticket1(1, "Efectivo", 20);
    const cierre::ResultadoCierre r = Cerrar(cierre::Movimientos{});
    EXPECT_FALSE(r.facturaEfectivo);
    EXPECT_FALSE(r.facturaTarjeta);
    SinCierre();
    EXPECT_TRUE(cierre::TicketPendiente(1));
}

TEST_F(CierreCajaTest, TheCloseCarriesTheListedTicketsAndRefusesWhenOneChangedSinceTheFill)
{
    Ticket1(1, "Efectivo", 20);
    Ticket1(2, "Tarjeta", 30);
    const cierre::Movimientos primera = cierre::CargarMovimientos(kDia);
    const cierre::Movimientos segunda = cierre::CargarMovimientos(kDia);
    Ticket1(3, "Efectivo", 5); // saved after both fills
    ASSERT_EQ(Cerrar(primera).facturaEfectivo, 1);
    EXPECT_TRUE(cierre::TicketPendiente(3)) << "a ticket saved after the fill stays pending";
    EXPECT_EQ(Valor("SELECT [Precio] FROM [Lineas Facturas de Venta] WHERE [Numero]=1"), "16,53")
        << "the invoice carries the total shown: 20 at 21 %";
    EXPECT_EQ(Valor("SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=1"), "20");

    // another window closed meanwhile
    const cierre::ResultadoCierre r = Cerrar(segunda);
    EXPECT_EQ(r.rechazo, "El ticket nº 1 ya está facturado (En Factura nº 1).");
    EXPECT_FALSE(r.facturaEfectivo);
    EXPECT_FALSE(r.facturaTarjeta);
    EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 2);
    EXPECT_EQ(Contar("Recibos de Clientes"), 2);
    EXPECT_EQ(Contar("Tickets en Facturas de Venta"), 2);
    EXPECT_EQ(bd().transactionLevel(), 0);

    const cierre::Movimientos tercera = cierre::CargarMovimientos(kDia);
    bd().execute(QStringLiteral("DELETE * FROM [Cabecera Tickets de Venta] WHERE [Numero]=3"));
    EXPECT_EQ(Cerrar(tercera).rechazo, "El ticket nº 3 ya no existe.");
    Ticket1(4, "Efectivo", 5);
    const cierre::Movimientos cuarta = cierre::CargarMovimientos(kDia);
    bd().execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Forma de Pago]='Tarjeta' WHERE [Numero]=4"));
    EXPECT_EQ(Cerrar(cuarta).rechazo, "La forma de pago del ticket nº 4 ha cambiado.");
    EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 2);

    // changed at the till after the fill: a line's price, a line added, the amount handed over, a line's cost
    const struct
    {
        const char* caso;
        const char* cambio;
    } cambios[] = {
        {"price", "UPDATE [Lineas Tickets de Venta] SET [Precio]=60 WHERE [Numero]=5"},
        {"line", "INSERT INTO [Lineas Tickets de Venta] ([Numero], [Linea], [Articulo], [Cantidad], [Precio], "
                 "[Descuento], [IVA], [Coste]) VALUES (5, 2, 'A2', 1, 15, 0, 21, 1)"},
        {"handed over", "UPDATE [Cabecera Tickets de Venta] SET [Entrega]=35 WHERE [Numero]=5"},
        {"cost", "UPDATE [Lineas Tickets de Venta] SET [Coste]=3 WHERE [Numero]=5"},
    };
    bd().execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Forma de Pago]='Efectivo' WHERE [Numero]=4"));
    for (const auto& c : cambios) {
        SCOPED_TRACE(c.caso);
        bd().execute(QStringLiteral("DELETE * FROM [Cabecera Tickets de Venta] WHERE [Numero]=5"));
        bd().execute(QStringLiteral("DELETE * FROM [Lineas Tickets de Venta] WHERE [Numero]=5"));
        Ticket1(5, "Efectivo", 50);
        const cierre::Movimientos carga = cierre::CargarMovimientos(kDia);
        bd().execute(QString::fromUtf8(c.cambio));
        EXPECT_EQ(Cerrar(carga).rechazo, "El importe del ticket nº 5 ha cambiado.");
        EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 2);
        EXPECT_TRUE(cierre::TicketPendiente(5));
        EXPECT_EQ(bd().transactionLevel(), 0);
    }
}

// A listed ticket stored with a discount beyond 100 % (an older file, or the data import, which copies rows), its
// prompt-payment percentage or a line's, of either kind: the close refuses naming the ticket and writes nothing; mended
// at the till, the close carries it.
TEST_F(CierreCajaTest, ATicketStoredWithADiscountBeyondTheWholeStopsTheClose)
{
    const struct
    {
        const char* que;
        Ticket ticket;
        const char* enmienda;
        const char* cerrado; // the ticket's marks once mended and closed
    } casos[] = {
        {"a cash ticket's percentage",
         {2, "Efectivo", {{"A1", 1, 20, 0, 2}}, std::nullopt, kDia, false, false, 1, 150},
         "UPDATE [Cabecera Tickets de Venta] SET [Descuento PP]=5 WHERE [Numero]=2",
         "2|Si|En Factura nº 1"},
        {"a card ticket's line",
         {2, "Tarjeta", {{"A1", 1, 20, 0, 2}, {"A2", 1, 10, 150, 1}}, std::nullopt},
         "UPDATE [Lineas Tickets de Venta] SET [Descuento]=10 WHERE [Numero]=2",
         "2|Si|En Factura nº 2"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        bd().execute(QStringLiteral("DELETE FROM [Cabecera Tickets de Venta]"));
        bd().execute(QStringLiteral("DELETE FROM [Lineas Tickets de Venta]"));
        Ticket1(1, "Efectivo", 20);
        Escribir(caso.ticket);
        Ticket1(3, "Tarjeta", 30);
        const cierre::ResultadoCierre r = Cerrar();
        EXPECT_EQ(r.rechazo, "El descuento no puede pasar del 100 %. Lo pasa el del ticket nº 2.");
        EXPECT_FALSE(r.facturaEfectivo);
        EXPECT_FALSE(r.facturaTarjeta);
        SinCierre();
        EXPECT_EQ(Tickets(), (QStringList{"1|No|", "2|No|", "3|No|"}));

        bd().execute(QString::fromLatin1(caso.enmienda));
        const cierre::ResultadoCierre mendado = Cerrar();
        EXPECT_EQ(mendado.rechazo, "");
        EXPECT_EQ(mendado.facturaEfectivo, 1);
        EXPECT_EQ(mendado.facturaTarjeta, 2);
        EXPECT_EQ(Tickets(), (QStringList{"1|Si|En Factura nº 1", caso.cerrado, "3|Si|En Factura nº 2"}));
        for (const char* tabla : {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes",
                                  "Tickets en Facturas de Venta"})
            bd().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(tabla)));
    }
}

// A close of many tickets reads them again a few hundred at a time, by their range where they lie close together
// and by their list where they are scattered: the tickets among them that the fill did not list (invoiced apart)
// are passed over, each line counts for its own ticket, and a change in any batch stops the close.
TEST_F(CierreCajaTest, ManyTicketsAreReadAgainInBatchesPassingOverTheUnlistedOnes)
{
    auto escribir = [this](int32_t numero, bool facturado) {
        const float precio = facturado ? 1000.0f : float(numero % 9 + 1);
        Escribir({numero,
                  numero % 2 ? "Efectivo" : "Tarjeta",
                  {{"A1", 1, precio, 0, 1, 21}, {"A2", 2, 0.5f, 0, 0.25f, 10}},
                  std::nullopt,
                  kDia,
                  false,
                  facturado});
    };
    // 1 to 450 close together, 100 and 300 of them invoiced apart; then 250 scattered ones
    bd().beginTrans();
    for (int32_t n = 1; n <= 450; ++n)
        escribir(n, n == 100 || n == 300);
    for (int32_t n = 1000; n < 3500; n += 10)
        escribir(n, false);
    bd().commitTrans();
    const cierre::Movimientos carga = cierre::CargarMovimientos(kDia);
    ASSERT_EQ(carga.tickets.size(), 698u);

    const struct
    {
        const char* caso;
        const char* cambio;
        const char* rechazo;
    } cambios[] = {
        {"deleted, among tickets close together", "DELETE * FROM [Cabecera Tickets de Venta] WHERE [Numero]=250",
         "El ticket nº 250 ya no existe."},
        {"invoiced, among scattered ones",
         "UPDATE [Cabecera Tickets de Venta] SET [Facturado]=Yes, [Documento]='En Factura nº 9' WHERE [Numero]=2500",
         "El ticket nº 2500 ya está facturado (En Factura nº 9)."},
        {"a line changed in the last batch",
         "UPDATE [Lineas Tickets de Venta] SET [Precio]=[Precio]+1 WHERE [Numero]=3490 AND [Linea]=2",
         "El importe del ticket nº 3490 ha cambiado."},
    };
    for (const auto& c : cambios) {
        SCOPED_TRACE(c.caso);
        bd().beginTrans();
        bd().execute(QString::fromUtf8(c.cambio));
        EXPECT_EQ(Cerrar(carga).rechazo, QString::fromUtf8(c.rechazo));
        bd().rollback();
        SinCierre();
    }

    const cierre::ResultadoCierre r = Cerrar(carga);
    EXPECT_EQ(r.rechazo, "");
    ASSERT_TRUE(r.facturaEfectivo && r.facturaTarjeta);
    EXPECT_EQ(TotalDocumento(*r.facturaEfectivo, "Facturas de Venta", QString(), "Total"), carga.panel.nombre(2));
    EXPECT_EQ(TotalDocumento(*r.facturaTarjeta, "Facturas de Venta", QString(), "Total"), carga.panel.nombre(3));
    EXPECT_EQ(Contar("Tickets en Facturas de Venta"), 698);
    EXPECT_EQ(Filas("SELECT [Numero], [Documento] FROM [Cabecera Tickets de Venta] WHERE [Numero] IN (100, 300)"),
              (QStringList{"100|En Factura nº 1", "300|En Factura nº 1"}));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM [Tickets en Facturas de Venta] WHERE [Numero Ticket] IN (100, 300)"), "0");
}

TEST_F(CierreCajaTest, ARefusedLastMarkRollsTheWholeCloseBack)
{
    Ticket1(1, "Efectivo", 20);
    Ticket1(2, "Tarjeta", 30);
    Ticket1(3, "Tarjeta", 30);
    const cierre::Movimientos carga = cierre::CargarMovimientos(kDia);
    const QStringList antes = Tickets();
    ASSERT_EQ(sqlite3_exec(bd().handle(),
                           "CREATE TRIGGER rechazo BEFORE UPDATE ON \"Cabecera Tickets de Venta\" WHEN NEW.Numero = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'marca rechazada'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_NE(numeroDeError([&] { Cerrar(carga); }), 0);
    SinCierre();
    EXPECT_EQ(Tickets(), antes);
}

namespace {

int gMarcasHastaMorir = 0;

// In a child process: the company opened afresh, the fill and the close, killed at the last ticket mark, so that
// everything is written and nothing committed.
[[noreturn]] void CerrarYMorir(const QString& fichero, int marcas)
{
    gBD->close();
    AbrirEmpresa(fichero);
    gClienteTickets = 1;
    gClienteTarjeta = 2;
    const cierre::Movimientos carga = cierre::CargarMovimientos(kDia);
    gMarcasHastaMorir = marcas;
    sqlite3_update_hook(
        gBD->handle(),
        [](void*, int operacion, const char*, const char* tabla, sqlite3_int64) {
            if (operacion == SQLITE_UPDATE && std::strcmp(tabla, "Cabecera Tickets de Venta") == 0 &&
                --gMarcasHastaMorir == 0)
                raise(SIGKILL);
        },
        nullptr);
    cierre::RealizarCierre(kTextoDia, carga);
    _exit(3); // the last mark was never reached
}

} // namespace

TEST_F(CierreCajaTest, AProgramKilledBeforeTheCommitLeavesNoInvoiceAndEveryTicketPending)
{
    Ticket1(1, "Efectivo", 20);
    Ticket1(2, "Tarjeta", 30);
    Ticket1(3, "Efectivo", 5);
    const QStringList antes = Tickets();
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0)
        CerrarYMorir(empresa().fichero(), 3);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "status " << estado;

    gBD->close();
    AbrirEmpresa(empresa().fichero());
    SinCierre();
    EXPECT_EQ(Tickets(), antes);
}
