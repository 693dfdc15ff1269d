#include "pos/FacturarTicket.h"
#include "EmpresaTPV.h"

#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "cashclose/TicketsPendientes.h"
#include "platform/os/Reloj.h"
#include "pos/GrabacionTicket.h"
#include "support/CuadreTickets.h"
#include "support/FicheroOcupado.h"
#include "support/OtraCopia.h"

#include <sqlite3.h>

#include <random>

using namespace tpv;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class FacturarTicketTest : public EmpresaTPV
{
protected:
    void SetUp() override
    {
        EmpresaTPV::SetUp();
        f.cargar();
    }
    // Ticket `numero` with one line of `cantidad` units at `precio` (IVA included) at `iva` %.
    void ticketGuardado(int32_t numero, float cantidad, float precio, float iva = 21, const char* forma = "Efectivo")
    {
        empresa.insertar("Cabecera Tickets de Venta", {{"Numero", numero},
                                                       {"Fecha", QDate(2026, 12, 1)},
                                                       {"Cliente", int32_t(1)},
                                                       {"Dependiente", int32_t(2)},
                                                       {"Forma de Pago", forma},
                                                       {"Entrega", cantidad * precio},
                                                       {"Observaciones", "nota"}});
        empresa.insertar("Lineas Tickets de Venta", {{"Numero", numero},
                                                     {"Linea", int32_t(1)},
                                                     {"Articulo", "A1"},
                                                     {"Descripcion", "Torn."},
                                                     {"Coste", 4.0f},
                                                     {"Cantidad", cantidad},
                                                     {"Precio", precio},
                                                     {"IVA", iva}});
    }
    // Ticket `numero` with the lines of `t` (prices with IVA) and its prompt-payment discount.
    void ticketDe(int32_t numero, const pruebas::TicketAlAzar& t)
    {
        empresa.insertar("Cabecera Tickets de Venta", {{"Numero", numero},
                                                       {"Fecha", QDate(2026, 12, 1)},
                                                       {"Cliente", int32_t(1)},
                                                       {"Dependiente", int32_t(2)},
                                                       {"Forma de Pago", "Efectivo"},
                                                       {"Entrega", 100000.0f},
                                                       {"Descuento PP", t.descuentoPP}});
        int32_t linea = 0;
        for (const pruebas::LineaAlAzar& l : t.lineas)
            empresa.insertar("Lineas Tickets de Venta", {{"Numero", numero},
                                                         {"Linea", ++linea},
                                                         {"Articulo", "A1"},
                                                         {"Descripcion", "Torn."},
                                                         {"Cantidad", l.cantidad},
                                                         {"Precio", l.precio},
                                                         {"Descuento", l.descuento},
                                                         {"IVA", l.iva}});
    }
    void facturar(const QString& ticket, const QString& cliente, std::initializer_list<Respuesta> respuestas = {})
    {
        f.cambiarCampo(1, ticket);
        f.cambiarCampo(5, cliente);
        for (Respuesta r : respuestas)
            Respuestas::encolar(r);
        f.facturar();
    }
    QStringList filas(const QString& sql) const
    {
        QStringList r;
        db::Recordset rs = empresa.bd().openRecordset(sql, db::TipoRecordset::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i)
                campos << Formato(rs.field(i));
            r << campos.join(':');
        }
        return r;
    }
    // The tickets the cash close takes: those not invoiced, by payment kind.
    QStringList pendientes(const char* forma) const
    {
        return filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE %1 AND "
                                    "[Forma de Pago]='%2' ORDER BY [Numero]")
                         .arg(cierre::CondicionTicketPendiente(), QString::fromLatin1(forma)));
    }

    ControladorFacturarTicket f;
};

} // namespace

TEST_F(FacturarTicketTest, ATicketBecomesAPaidInvoiceAndANegativeCopy)
{
    ticketGuardado(1, 10, 1.0f);
    f.elegirOpcion("No");
    facturar("1", "3", {Respuesta::Aceptar});
    EXPECT_EQ(Respuestas::textos(), QStringList({"Factura nº 1 creada correctamente."}));
    EXPECT_EQ(f.ultimaFactura(), 1);
    // the invoice: the customer's data, the ticket's lines at prices without IVA brought to money
    EXPECT_EQ(filas("SELECT [Cliente], [Razon Social], [Codigo Postal], [Telefono], [Observaciones] FROM "
                    "[Cabecera Facturas de Venta]"),
              QStringList({"3:García:8001:931112233:nota"}));
    // 10 × 0,83 and its IVA would make 10,04: a line at 21 % takes 3 cents off, and as no base makes 10,00 at 21 %
    // (8,26 + 1,73 and 8,27 + 1,74 skip it) the cent over goes on a line at 0 %
    EXPECT_EQ(filas("SELECT [Linea], [Articulo], [Descripcion], [Cantidad], [Precio], [IVA] FROM [Lineas Facturas de "
                    "Venta] ORDER BY [Linea]"),
              QStringList({"1:A1:Torn.:10:0,83:21", "2::Redondeo:1:-0,03:21", "3::Redondeo:1:-0,01:0"}));
    EXPECT_EQ(TotalDocumento(1, "Facturas de Venta", "", "Total"), "10,00");
    EXPECT_EQ(
        filas("SELECT [Factura], [Orden], [Cliente], [Importe], [Estado], [Descripcion], [Clausulas] FROM "
              "[Recibos de Clientes]"),
        QStringList(
            {QStringLiteral("1:1:3:10:Pagado:Cobro Factura nº 1 del %1: ").arg(Formato(db::Variant(os::Hoy())))}));
    // the negative copy carries the ticket's own total, and the ticket is left as it was
    EXPECT_EQ(filas("SELECT [Numero], [Cliente], [Entrega], [Observaciones], [Facturado] FROM "
                    "[Cabecera Tickets de Venta] ORDER BY [Numero]"),
              QStringList({"1:1:10:nota:No", "2:1:-10:nota:No"}));
    EXPECT_EQ(filas("SELECT [Numero], [Cantidad], [Precio] FROM [Lineas Tickets de Venta] ORDER BY [Numero]"),
              QStringList({"1:10:1", "2:-10:1"}));
    EXPECT_EQ(stock("A1"), 100.0) << "no stock moves";
    // the cash close still takes both, by its own rule, and they cancel out there
    EXPECT_TRUE(cierre::TicketPendiente(1));
    EXPECT_TRUE(cierre::TicketPendiente(2));
    EXPECT_EQ(pendientes("Efectivo"), QStringList({"1", "2"}));
    EXPECT_EQ(ValSimple(TotalDocumento(1, "Tickets de Venta", "", "Total")) +
                  ValSimple(TotalDocumento(2, "Tickets de Venta", "", "Total")),
              0.0f);
    EXPECT_EQ(f.campo(1), "");
    EXPECT_EQ(f.campo(5), "");
    EXPECT_EQ(f.foco(), 1);
}

// Ticket 7 of a first day: 2 × 0,85 and 12 × 0,94 at 10 % took 12,98, 11,80 + 1,18. Its prices without IVA, 0,77
// and 0,85, make 11,74 + 1,17, which left 0,07 on a line at 0 %: the rounding line is taxed at 10 % instead.
TEST_F(FacturarTicketTest, TheRoundingLineIsTaxedAtTheRateWhoseAmountsItCorrects)
{
    ticketDe(7, {{{2, 0.85f, 0, 10}, {12, 0.94f, 0, 10}}});
    f.elegirOpcion("No");
    facturar("7", "4", {Respuesta::Aceptar});
    EXPECT_EQ(filas("SELECT [Linea], [Descripcion], [Cantidad], [Precio], [IVA] FROM [Lineas Facturas de Venta] "
                    "ORDER BY [Linea]"),
              QStringList({"1:Torn.:2:0,77:10", "2:Torn.:12:0,85:10", "3:Redondeo:1:0,06:10"}));
    const std::pair<const char*, const char*> pagina[] = {
        {"Base 10%", "11,80"}, {"IVA 10%", "1,18"}, {"Exento", "0,00"}, {"Total", "12,98"}};
    for (const auto& [concepto, valor] : pagina)
        EXPECT_EQ(TotalDocumento(1, "Facturas de Venta", "", concepto), valor) << concepto;
    EXPECT_EQ(filas("SELECT [Importe] FROM [Recibos de Clientes]"), QStringList({"12,98"}));
}

// A ticket of 22 lines at 21 % with prompt payment 5,91 %, weighed lines and line discounts of 12,5 % and 33 %: the
// invoice's net sum lies near half a cent, so that which way its TOTAL rounds changes with the rounding line's price,
// and near the price that states the rate it skips 2.560,50. The invoice finds the price a little further on that
// makes both, with no line at 0 %.
TEST_F(FacturarTicketTest, ATicketWhoseInvoiceTotalSkipsItsFigureNearTheRateIsStillStatedAtIt)
{
    const std::vector<pruebas::LineaAlAzar> lineas = {
        {3, 32.16f, 0, 21},     {1, 39.84f, 0, 21},        {12, 6.71f, 0, 21},  {4, 44.12f, 0, 21},
        {2, 57.25f, 0, 21},     {8, 27.51f, 0, 21},        {4, 31.37f, 0, 21},  {11, 14.95f, 12.5f, 21},
        {7, 10.27f, 0, 21},     {4.5f, 33.86f, 0, 21},     {2, 5.29f, 0, 21},   {5, 51.92f, 0, 21},
        {8, 30.38f, 0, 21},     {0.16f, 0.11f, 12.5f, 21}, {12, 7.97f, 0, 21},  {2, 27.02f, 0, 21},
        {7, 39.45f, 33, 21},    {7, 21.47f, 0, 21},        {-4, 51.12f, 0, 21}, {11, 15.78f, 0, 21},
        {2.66f, 14.01f, 0, 21}, {10, 49.52f, 0, 21}};
    ticketDe(1, {lineas, 5.91f});
    f.elegirOpcion("No");
    facturar("1", "4", {Respuesta::Aceptar});
    pruebas::FacturaDeTickets cuadre;
    CalcularTotalesDocumento(1, "Facturas de Venta", cuadre.factura, false, QString(), false);
    TotalesDocumento delTicket;
    CalcularTotalesDocumento(1, "Tickets de Venta", delTicket, false, QString(), false);
    cuadre.tramos = delTicket.tramosTicket;
    cuadre.totalTickets = delTicket.total;
    EXPECT_EQ(pruebas::DescuadresFacturaTickets(cuadre), "");
    EXPECT_EQ(filas("SELECT [Precio], [IVA] FROM [Lineas Facturas de Venta] WHERE [Descripcion]='Redondeo'"),
              QStringList({"-0,18:21"}));
    for (const auto& [concepto, valor] : {std::pair("Base 21%", "2.116,12"), std::pair("IVA 21%", "444,38"),
                                          std::pair("Exento", "0,00"), std::pair("Total", "2.560,50")})
        EXPECT_EQ(TotalDocumento(1, "Facturas de Venta", "", concepto), valor) << concepto;
    EXPECT_EQ(filas("SELECT [Importe] FROM [Recibos de Clientes]"), QStringList({"2560,5"}));
}

// Tickets drawn with a fixed seed (one to four rates, exempt, negative and weighed lines, line and prompt-payment
// discounts), each invoiced on its own: the invoice totals the ticket, its paid receipt is that TOTAL, and its
// page states at each rate what the ticket took at it.
TEST_F(FacturarTicketTest, EveryInvoicedTicketIsStatedRateByRate)
{
    std::mt19937 azar(45);
    constexpr int32_t kTickets = 300;
    std::vector<pruebas::TicketAlAzar> sorteados;
    {
        db::Transaccion t(empresa.bd());
        for (int32_t ticket = 1; ticket <= kTickets; ++ticket) {
            sorteados.push_back(pruebas::SortearTicket(azar, pruebas::SortearTipos(azar)));
            ticketDe(ticket, sorteados.back());
        }
        t.commit();
    }
    f.elegirOpcion("No");
    int unCentimo = 0;
    for (int32_t ticket = 1; ticket <= kTickets; ++ticket) {
        const pruebas::TicketAlAzar& sorteado = sorteados[size_t(ticket - 1)];
        facturar(QString::number(ticket), "4", {Respuesta::Aceptar});
        ASSERT_EQ(f.ultimaFactura(), ticket) << "each invoice takes its ticket's number";
        pruebas::FacturaDeTickets cuadre;
        CalcularTotalesDocumento(ticket, "Facturas de Venta", cuadre.factura, false, QString(), false);
        TotalesDocumento delTicket;
        CalcularTotalesDocumento(ticket, "Tickets de Venta", delTicket, false, QString(), false);
        cuadre.tramos = delTicket.tramosTicket;
        cuadre.totalTickets = delTicket.total;
        const QStringList exento =
            filas(QStringLiteral("SELECT [Precio] FROM [Lineas Facturas de Venta] WHERE [Numero]=%1 AND "
                                 "[Descripcion]='Redondeo' AND [IVA]=0")
                      .arg(ticket));
        if (!exento.isEmpty())
            cuadre.redondeoExento = ValDoble(exento[0]);
        for (const pruebas::LineaAlAzar& l : sorteado.lineas)
            cuadre.conExentas = cuadre.conExentas || l.iva == 0;
        ASSERT_EQ(pruebas::DescuadresFacturaTickets(cuadre), "") << "ticket " << ticket;
        unCentimo += pruebas::CentimosNoAlcanzados(cuadre) != 0 ? 1 : 0;
        const QStringList recibo = filas(
            QStringLiteral("SELECT [Importe], [Estado] FROM [Recibos de Clientes] WHERE [Factura]=%1").arg(ticket));
        ASSERT_EQ(recibo.size(), 1);
        EXPECT_EQ(std::llround(ValDoble(recibo[0].section(':', 0, 0)) * 100),
                  std::llround(double(cuadre.factura.total) * 100));
        EXPECT_EQ(recibo[0].section(':', 1), "Pagado");
    }
    // one rate a cent off a target some base reaches, where no whole-cent price can help it, is the exception
    EXPECT_LE(unCentimo, 15);
}

TEST_F(FacturarTicketTest, ARefundTicketGivesANegativeInvoiceAndAPositiveCopy)
{
    ticketGuardado(1, -2, 6.05f);
    f.elegirOpcion("No");
    facturar("1", "4", {Respuesta::Aceptar});
    EXPECT_EQ(filas("SELECT [Numero], [Entrega] FROM [Cabecera Tickets de Venta] WHERE [Numero]=2"),
              QStringList({"2:12,1"}));
    EXPECT_EQ(filas("SELECT [Cantidad] FROM [Lineas Tickets de Venta] WHERE [Numero]=2"), QStringList({"2"}));
    EXPECT_EQ(filas("SELECT [Cantidad], [Precio] FROM [Lineas Facturas de Venta]"), QStringList({"-2:5"}));
    EXPECT_EQ(filas("SELECT [Importe] FROM [Recibos de Clientes]"), QStringList({"-12,1"}));
}

TEST_F(FacturarTicketTest, ATicketIsInvoicedOnItsOwnOnceWhileItsInvoiceStands)
{
    ticketGuardado(1, 1, 12.1f);
    f.elegirOpcion("No");
    facturar("1", "3", {Respuesta::Aceptar});
    facturar("1", "4", {Respuesta::Aceptar});
    EXPECT_EQ(Respuestas::textos().last(), "El ticket nº 1 ya está facturado en la factura de venta nº 1.");
    EXPECT_EQ(empresa.contar("Cabecera Facturas de Venta"), 1);
    EXPECT_EQ(empresa.contar("Recibos de Clientes"), 1);
    EXPECT_EQ(tickets(), 2);
    // deleting that invoice lets the ticket be invoiced again
    borrarFacturaDeVenta("1");
    ASSERT_EQ(empresa.contar("Cabecera Facturas de Venta"), 0);
    facturar("1", "4", {Respuesta::Aceptar});
    EXPECT_EQ(Respuestas::textos().last(), "Factura nº 1 creada correctamente.");
    EXPECT_EQ(filas("SELECT [Cliente] FROM [Cabecera Facturas de Venta]"), QStringList({"4"}));
}

TEST_F(FacturarTicketTest, InvoicingAgainReusesTheOneNegativeCopyWhichIsNeverInvoicedItself)
{
    ticketGuardado(1, 1, 12.1f);
    f.elegirOpcion("No");
    facturar("1", "3", {Respuesta::Aceptar});
    borrarFacturaDeVenta("1");
    facturar("1", "4", {Respuesta::Aceptar});
    ASSERT_EQ(Respuestas::textos().last(), "Factura nº 1 creada correctamente.");
    // one copy, and the record names the new invoice
    EXPECT_EQ(filas("SELECT [Numero], [Entrega] FROM [Cabecera Tickets de Venta] ORDER BY [Numero]"),
              QStringList({"1:12,1", "2:-12,1"}));
    EXPECT_EQ(filas("SELECT [Numero], [Cantidad] FROM [Lineas Tickets de Venta] ORDER BY [Numero]"),
              QStringList({"1:1", "2:-1"}));
    EXPECT_EQ(filas("SELECT [Numero Ticket], [Numero Factura], [Numero Abono] FROM [Tickets Facturados]"),
              QStringList({"1:1:2"}));
    EXPECT_EQ(FacturaQueRetieneTicket(2)->original, 1);
    // the close takes the ticket and its one copy, which cancel out
    float cierre = 0;
    for (int32_t n = 1; n <= 2; ++n) {
        EXPECT_TRUE(cierre::TicketPendiente(n));
        cierre += ValSimple(TotalDocumento(n, "Tickets de Venta", "", "Total"));
    }
    EXPECT_EQ(cierre, 0.0f);

    // the copy itself is refused, with its invoice standing or not, and nothing is written
    for (bool conFactura : {true, false}) {
        SCOPED_TRACE(conFactura);
        if (!conFactura)
            borrarFacturaDeVenta("1");
        const QStringList antes =
            filas("SELECT * FROM [Tickets Facturados]") + filas("SELECT [Numero] FROM [Cabecera Facturas de Venta]");
        Respuestas::limpiar();
        facturar("2", "3", {Respuesta::Aceptar});
        EXPECT_EQ(Respuestas::textos(),
                  QStringList({"El ticket nº 2 es la copia negativa del ticket nº 1 y no se puede facturar."}));
        EXPECT_EQ(filas("SELECT * FROM [Tickets Facturados]") +
                      filas("SELECT [Numero] FROM [Cabecera Facturas de Venta]"),
                  antes);
        EXPECT_EQ(tickets(), 2);
        EXPECT_EQ(empresa.contar("Recibos de Clientes"), conFactura ? 1 : 0);
    }

    // a copy deleted at the till leaves its number free: a later ticket taking it is neither copy nor re-used
    BorrarTicket(2);
    ticketGuardado(2, 3, 1.0f);
    facturar("1", "3", {Respuesta::Aceptar});
    facturar("2", "3", {Respuesta::Aceptar});
    EXPECT_EQ(filas("SELECT [Numero Ticket], [Numero Abono] FROM [Tickets Facturados] ORDER BY 1"),
              QStringList({"1:3", "2:4"}));
    EXPECT_EQ(filas("SELECT [Numero], [Entrega] FROM [Cabecera Tickets de Venta] ORDER BY [Numero]"),
              QStringList({"1:12,1", "2:3", "3:-12,1", "4:-3"}));
}

// Two tills on one file invoice ticket 1 at the same moment: the other one's invoicing is written and not yet
// committed when this one starts; this one waits for it inside its own transaction and then refuses the ticket.
TEST_F(FacturarTicketTest, TwoTillsInvoicingOneTicketAtOnceInvoiceItOnce)
{
    ticketGuardado(1, 1, 10);
    OtraCopia otra;
    otra.orden("abrir " + empresa.ruta());
    otra.orden("empezar");
    otra.orden(
        "sql INSERT INTO [Cabecera Facturas de Venta] ([Numero], [Fecha], [Cliente]) VALUES (1, #12/01/2026#, 4)");
    otra.orden(
        "sql INSERT INTO [Tickets Facturados] ([Numero Ticket], [Numero Factura], [Numero Abono]) VALUES (1, 1, 2)");
    f.elegirOpcion("No");
    {
        ConfirmarAlEsperar confirmar(otra, empresa.bd().handle());
        facturar("1", "3", {Respuesta::Aceptar});
        EXPECT_TRUE(confirmar.esperado());
    }
    EXPECT_EQ(Respuestas::textos(), QStringList({"El ticket nº 1 ya está facturado en la factura de venta nº 1."}));
    EXPECT_EQ(filas("SELECT [Numero], [Cliente] FROM [Cabecera Facturas de Venta]"), QStringList({"1:4"}));
    EXPECT_EQ(filas("SELECT [Numero] FROM [Cabecera Tickets de Venta]"), QStringList({"1"})) << "no copy";
    EXPECT_EQ(filas("SELECT [Numero Recibo] FROM [Recibos de Clientes]"), QStringList());
}

TEST_F(FacturarTicketTest, WhatIsRefused)
{
    ticketGuardado(1, 1, 12.1f);
    const struct
    {
        const char* ticket;
        const char* cliente;
        const char* mensaje;
        int foco;
    } casos[] = {
        {"", "3", "Num. Ticket:. Campo a rellenar obligatorio.", 1},
        {"1", "", "Cliente:. Campo a rellenar obligatorio.", 5},
        {"1", "99", "Cliente no válido.", 5}, // a code with no customer is refused as an empty one is
        {"7", "3", "No se han encontrado el ticket num. 7", 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        Respuestas::limpiar();
        facturar(caso.ticket, caso.cliente, {Respuesta::Aceptar});
        EXPECT_EQ(Respuestas::textos(), QStringList({QString::fromUtf8(caso.mensaje)}));
        EXPECT_EQ(f.foco(), caso.foco);
    }
    EXPECT_EQ(empresa.contar("Cabecera Facturas de Venta"), 0);
    EXPECT_EQ(tickets(), 1);
}

// A ticket stored with a discount beyond 100 % (an older file, or the data import, which copies rows), its
// prompt-payment percentage or a line's: the invoicing refuses it naming the ticket, writes nothing, and the focus goes
// to the ticket box; mended at the till, it is invoiced.
TEST_F(FacturarTicketTest, ATicketStoredWithADiscountBeyondTheWholeIsNotInvoiced)
{
    const struct
    {
        const char* que;
        const char* sql;
        const char* enmienda;
    } casos[] = {
        {"its percentage", "UPDATE [Cabecera Tickets de Venta] SET [Descuento PP]=150 WHERE [Numero]=%1",
         "UPDATE [Cabecera Tickets de Venta] SET [Descuento PP]=5 WHERE [Numero]=%1"},
        {"a line's", "UPDATE [Lineas Tickets de Venta] SET [Descuento]=150 WHERE [Numero]=%1",
         "UPDATE [Lineas Tickets de Venta] SET [Descuento]=10 WHERE [Numero]=%1"},
    };
    // apart, for the negative copy each invoicing writes under the next number
    int32_t numero = 1;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        ticketGuardado(numero += 10, 2, 12.1f);
        empresa.bd().execute(QString::fromLatin1(caso.sql).arg(numero));
        const long antes = tickets();
        facturar(QString::number(numero), "3", {Respuesta::Aceptar});
        EXPECT_EQ(
            Respuestas::textos(),
            QStringList{
                QStringLiteral("El descuento no puede pasar del 100 %. Lo pasa el del ticket nº %1.").arg(numero)});
        Respuestas::limpiar();
        EXPECT_EQ(f.foco(), 1);
        EXPECT_EQ(f.campo(1), "");
        EXPECT_EQ(empresa.contar("Cabecera Facturas de Venta"), 0);
        EXPECT_EQ(empresa.contar("Lineas Facturas de Venta"), 0);
        EXPECT_EQ(empresa.contar("Recibos de Clientes"), 0);
        EXPECT_EQ(empresa.contar("Tickets Facturados"), 0);
        EXPECT_EQ(tickets(), antes) << "no negative copy";
        EXPECT_EQ(empresa.bd().transactionLevel(), 0);

        empresa.bd().execute(QString::fromLatin1(caso.enmienda).arg(numero));
        f.elegirOpcion("No");
        facturar(QString::number(numero), "3", {Respuesta::Aceptar});
        EXPECT_EQ(Respuestas::textos(), QStringList{QStringLiteral("Factura nº 1 creada correctamente.")});
        Respuestas::limpiar();
        EXPECT_EQ(empresa.contar("Cabecera Facturas de Venta"), 1);
        for (const char* tabla :
             {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes", "Tickets Facturados"})
            empresa.bd().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(tabla)));
    }
}

TEST_F(FacturarTicketTest, AFailureRollsTheWholeInvoicingBack)
{
    ticketGuardado(1, 1, 12.1f);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(empresa.bd().handle(),
                           "CREATE TEMP TRIGGER rechazo BEFORE INSERT ON \"Recibos de Clientes\" "
                           "BEGIN SELECT RAISE(ABORT, 'recibo rechazado'); END",
                           nullptr, nullptr, &error),
              SQLITE_OK);
    f.elegirOpcion("Si");
    facturar("1", "3", {Respuesta::Aceptar});
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith("Se ha producido el error"))
        << Respuestas::textos()[0].toStdString();
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(empresa.contar("Cabecera Facturas de Venta"), 0);
    EXPECT_EQ(empresa.contar("Lineas Facturas de Venta"), 0);
    EXPECT_EQ(empresa.contar("Tickets Facturados"), 0);
    EXPECT_EQ(empresa.bd().transactionLevel(), 0);
}

// The file busy at one reading of the invoicing, then the clerk going on (the fields typed again if they went):
// before the commit nothing is written, the message says that the file is busy and nothing else, and the fields
// stay; after it the invoice is told created, and a printing that meets the lock says so and prints nothing. Either
// way the ticket is invoiced once.
TEST_F(FacturarTicketTest, ABusyFileInvoicesTheTicketOnceAndSaysWhatHappened)
{
    formato(8, "Facturas de Venta", false);
    elementos(8, "Cabecera", {{.campo = "Texto Fijo", .texto = "FACTURA"}});
    empresa.bd().execute("UPDATE [Formatos Impresion Documentos] SET [Ancho]=21, [Alto]=29.7, "
                         "[Alto Cabecera]=5, [Alto Pie]=3 WHERE [Codigo]=8");
    f.cargar();
    f.elegirOpcion("Si");
    const struct
    {
        const char* sentencia;
        bool guardada; // the invoicing committed before the lock was met
    } casos[] = {
        {"FROM [Clientes]", false},                     // the customer sought before the transaction
        {"BEGIN IMMEDIATE", false},                     // the transaction begun
        {"FROM [Formatos Impresion Documentos]", true}, // the printing after the commit
    };
    int n = 0; // the invoicings so far, the one of this case included
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sentencia);
        // far apart: each invoicing writes its negative copy under the next free ticket number
        const int32_t ticket = 10 * ++n;
        ticketGuardado(ticket, 1, 12.1f);
        const long antes = tickets();
        const qsizetype impresosAntes = impresos().size();
        Respuestas::limpiar();
        {
            const auto bloqueo = BloqueoEn(empresa, caso.sentencia);
            if (caso.guardada)
                Respuestas::encolar(Respuesta::Aceptar); // the busy printing said
            facturar(QString::number(ticket), "3", {Respuesta::Aceptar});
            EXPECT_EQ(bloqueo->bloqueadas(), 1);
        }
        if (caso.guardada) {
            DichoOcupado({QStringLiteral("Factura nº %1 creada correctamente.").arg(n)});
            EXPECT_EQ(impresos().size(), impresosAntes) << "nothing printed";
        } else {
            DichoOcupado();
        }
        EXPECT_EQ(f.campo(1), caso.guardada ? QString() : QString::number(ticket))
            << "the fields stay until it is done";
        EXPECT_EQ(f.campo(5), caso.guardada ? QString() : QStringLiteral("3"));

        // the clerk goes on: the same ticket invoiced again
        Respuestas::limpiar();
        facturar(QString::number(ticket), "3", {Respuesta::Aceptar});
        ASSERT_EQ(Respuestas::textos().size(), 1);
        if (caso.guardada) {
            EXPECT_EQ(
                Respuestas::textos().front(),
                QStringLiteral("El ticket nº %1 ya está facturado en la factura de venta nº %2.").arg(ticket).arg(n));
        }
        EXPECT_EQ(empresa.contar("Cabecera Facturas de Venta"), n);
        EXPECT_EQ(empresa.contar("Lineas Facturas de Venta"), n);
        EXPECT_EQ(empresa.contar("Recibos de Clientes"), n);
        EXPECT_EQ(empresa.contar("Tickets Facturados"), n);
        EXPECT_EQ(tickets(), antes + 1) << "one negative copy";
    }
}

TEST_F(FacturarTicketTest, ThePrintOptionAfterTheCommit)
{
    ticketGuardado(1, 1, 12.1f);
    ticketGuardado(2, 1, 12.1f);
    formato(8, "Facturas de Venta", false);
    elementos(8, "Cabecera", {{.campo = "Texto Fijo", .texto = "FACTURA"}});
    empresa.bd().execute("UPDATE [Formatos Impresion Documentos] SET [Ancho]=21, [Alto]=29.7, "
                         "[Alto Cabecera]=5, [Alto Pie]=3 WHERE [Codigo]=8");
    f.cargar();
    ASSERT_EQ(f.formatos(), QStringList({"8 - Formato 8"}));
    EXPECT_EQ(f.opcion(), "Preguntar");
    facturar("1", "3", {Respuesta::No});
    EXPECT_EQ(Respuestas::textos(), QStringList({"Factura nº 1 creada correctamente.\n¿Desea imprimirla ahora?"}));
    EXPECT_TRUE(impresos().isEmpty());
    f.elegirOpcion("Si");
    facturar("2", "3", {Respuesta::Aceptar});
    EXPECT_EQ(impresos().count("FACTURA"), 1);
}

TEST_F(FacturarTicketTest, TheTicketFieldDescribesTheTicket)
{
    ticketGuardado(1, 2, 6.05f);
    f.cambiarCampo(1, "1");
    f.ticketDejado();
    EXPECT_TRUE(f.nombre(1).startsWith("Fecha: 01-12-2026  Hora: "));
    EXPECT_TRUE(f.nombre(1).endsWith("\nDependiente: 2 - Luis\nImporte: 12,10")) << f.nombre(1).toStdString();
    f.cambiarCampo(1, "");
    f.ticketDejado();
    EXPECT_EQ(f.nombre(1), kNoExiste);

    // a reading that meets a busy file leaves no description of another ticket, and says so
    ticketGuardado(2, 1, 3);
    f.cambiarCampo(1, "1");
    f.ticketDejado();
    ASSERT_FALSE(f.nombre(1).isEmpty());
    f.cambiarCampo(1, "2");
    {
        const auto bloqueo = BloqueoEn(empresa, "FROM [Cabecera Tickets de Venta]");
        Respuestas::encolar(Respuesta::Aceptar);
        f.ticketDejado();
        EXPECT_EQ(bloqueo->bloqueadas(), 1);
    }
    EXPECT_EQ(f.nombre(1), QString());
    DichoOcupado();
}
