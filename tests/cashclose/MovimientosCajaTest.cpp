#include "cashclose/MovimientosCaja.h"
#include "cashclose/LecturaTickets.h"
#include "cashclose/TicketsPendientes.h"

#include "EmpresaCierre.h"

#include "calculations/TotalDocumento.h"
#include "platform/db/DbError.h"
#include "support/BloqueoEnSentencia.h"
#include "support/OtraCopia.h"

#include <algorithm>

using namespace cierre_pruebas;

namespace {

class MovimientosCajaTest : public EmpresaCierre
{
protected:
    // Tickets of every kind and state, and the day's treasury with some of other days and states.
    void Poblar() const
    {
        Escribir({1, "Efectivo", {{"A1", 1, 20, 0, 2}}, 50.0f});
        Escribir({2, "Efectivo", {{"A1", 1, 20, 0, 2}}, 5.0f});
        Escribir({3, "Efectivo", {{"A1", 1, 20, 0, 2}}, 0.0f});
        Ticket1(4, "Tarjeta", 30);
        Ticket1(5, "efectivo", 10);
        Ticket1(6, "", 7);
        Escribir({7, "Efectivo", {{"A1", 1, 12, 0, 2}}, std::nullopt, kDia, true});
        Escribir({8, "Efectivo", {{"A1", 1, 8, 0, 2}}, std::nullopt, QDate(2026, 12, 1)});
        Escribir({9, "Efectivo", {{"A1", 1, 99, 0, 2}}, std::nullopt, kDia, false, true});

        Fila("Clientes", {{"Codigo", 7}, {"Razon Social", "Muñoz"}});
        Fila("Proveedores", {{"Codigo", 1}, {"Razon Social", "Proveedor Uno"}});
        Fila("Dependientes", {{"Codigo", 1}, {"Nombre", "Ana"}});
        Pago("Recibos de Clientes", 1, "Cliente", 7, 15);
        Pago("Recibos de Clientes", 2, "Cliente", 2, 40);
        Pago("Recibos de Clientes", 3, "Cliente", 99, 5);
        Pago("Recibos de Clientes", 4, "Cliente", 7, 60, "Pagado", QDate(2026, 12, 14));
        Pago("Recibos de Clientes", 5, "Cliente", 7, 70, "Pendiente");
        Movimiento("Ingresos", 1, 25, "Socio");
        Movimiento("Ingresos", 2, 80, "Otro día", QDate(2026, 12, 16));
        Pago("Pagos a Proveedores", 1, "Proveedor", 1, 100);
        Pago("Pagos a Proveedores", 2, "Proveedor", 1, 300, "Pendiente");
        Pago("Pagos a Dependientes", 1, "Dependiente", 1, 10);
        Movimiento("Gastos", 1, 50, "Luz");
    }

    static QStringList Unidas(const QList<QStringList>& filas)
    {
        QStringList r;
        for (const QStringList& f : filas)
            r << f.join(u'|');
        return r;
    }
};

} // namespace

TEST_F(MovimientosCajaTest, EveryPendingTicketAndTheDaysPaidTreasuryAreListedWithTheirTotals)
{
    Poblar();
    std::vector<int> progreso;
    const cierre::Movimientos m = cierre::CargarMovimientos(kDia, [&](int p) { progreso.push_back(p); });

    EXPECT_EQ(Unidas(m.filas), (QStringList{
                                   "Ticket de Venta|Efectivo|1|15-12-2026|20,00|Hora: 10:30:00",
                                   "Ticket de Venta|Efectivo|2|15-12-2026|5,00|Hora: 10:30:00",
                                   "Ticket de Venta|Efectivo|3|15-12-2026|0,00|Hora: 10:30:00",
                                   "Ticket de Venta|Tarjeta|4|15-12-2026|30,00|Hora: 10:30:00",
                                   "Ticket de Venta|efectivo|5|15-12-2026|10,00|Hora: 10:30:00",
                                   "Ticket de Venta||6|15-12-2026|7,00|Hora: 10:30:00",
                                   "Ticket de Venta|Efectivo|7|15-12-2026|12,00|APLAZADO. Hora: 10:30:00",
                                   "Ticket de Venta|Efectivo|8|01-12-2026|8,00|Hora: 10:30:00",
                                   "Recibo de Cliente||1|15-12-2026|15,00|Cliente: 7 - Muñoz",
                                   "Recibo de Cliente||2|15-12-2026|40,00|Cliente: 2 - Clientes de Tarjeta",
                                   "Recibo de Cliente||3|15-12-2026|5,00|Cliente: 99 -  ¡¡ NO EXISTE !! ",
                                   "Ingreso||1|15-12-2026|25,00|Causante: Socio",
                                   "Pago a Proveedor||1|15-12-2026|100,00|Prov.: 1 - Proveedor Uno",
                                   "Pago a Dependiente||1|15-12-2026|10,00|Cam.: 1 - Ana",
                                   "Gasto||1|15-12-2026|50,00|Causante: Luz",
                               }));

    const struct
    {
        int k;
        const char* campo;
        const char* nombre;
    } panel[] = {
        {2, "5 Tickets Efectivo:", "45,00"}, // 20 + 5 + 0 + 12 + 8: what was handed over, never above the total
        {3, "3 Tickets Tarjeta:", "47,00"},  // "Tarjeta", "efectivo" and an empty kind are all card
        {4, "3 Recibos Clientes:", "20,00"}, // the card customer's 40 is listed and counted, not added
        {5, "1 Ingresos:", "25,00"},
        {6, "1 Pagos Prov.:", "100,00"},
        {8, "1 Pagos Dep.:", "10,00"},
        {9, "1 Gastos:", "50,00"},
        {11, "", "-70,00"}, // 45 + 20 + 25 - 100 - 10 - 50
        {14, "", "10,00"},  // every cash ticket's whole cost, the one that paid nothing included
        {15, "", "6,00"},
    };
    for (const auto& p : panel) {
        SCOPED_TRACE(p.k);
        EXPECT_EQ(m.panel.campo(p.k), QString::fromUtf8(p.campo));
        EXPECT_EQ(m.panel.nombre(p.k), QString::fromUtf8(p.nombre));
    }

    ASSERT_EQ(m.tickets.size(), 8u);
    QStringList tickets;
    for (const cierre::TicketListado& t : m.tickets)
        tickets << QStringLiteral("%1%2").arg(t.numero).arg(t.efectivo ? "E" : "T");
    EXPECT_EQ(tickets, (QStringList{"1E", "2E", "3E", "4T", "5T", "6T", "7E", "8E"}));
    ASSERT_FALSE(progreso.empty());
    EXPECT_TRUE(std::all_of(progreso.begin(), progreso.end(), [](int p) { return p >= 0 && p <= 100; }));
}

// More pending tickets than one pair of readings takes, among invoiced ones, with none, one or two lines: each is
// listed once, in order, with the figures of its own lines as the stored totals give them. Another copy commits
// between two batches (as the next batch starts its first reading): the file as it stands then is read on, so
// that a ticket it invoiced further on is left out and one it saved after the last is listed.
TEST_F(MovimientosCajaTest, PendingTicketsAreReadInBatchesEachOnceWithItsOwnLines)
{
    constexpr int32_t kUltimo = 600;
    bd().beginTrans();
    for (int32_t n = 1; n <= kUltimo; ++n) {
        std::vector<LineaTicket> lineas;
        for (int l = 0; l < n % 3; ++l)
            lineas.push_back({"A1", float(1 + l), float(n) / 10, 0, 2});
        Escribir({n, n % 2 ? "Efectivo" : "Tarjeta", lineas, std::nullopt, kDia, false, n % 7 == 0});
    }
    bd().commitTrans();
    OtraCopia otra;
    otra.orden("abrir " + empresa().ruta());
    otra.orden("empezar");
    otra.orden("sql UPDATE [Cabecera Tickets de Venta] SET [Facturado]=Yes WHERE [Numero]=400");
    otra.orden("sql INSERT INTO [Cabecera Tickets de Venta] ([Numero], [Fecha], [Forma de Pago], [Entrega]) VALUES "
               "(701, #12/15/2026#, 'Efectivo', 1000)");
    otra.orden("sql INSERT INTO [Lineas Tickets de Venta] ([Numero], [Linea], [Articulo], [Cantidad], [Precio], "
               "[IVA], [Coste]) VALUES (701, 1, 'A1', 2, 5, 21, 1)");
    cierre::Movimientos m;
    std::vector<int> progreso;
    {
        // the headers' reading is the first of the two of a batch
        ConfirmarAntesDe confirmar(otra, bd().handle(), "SELECT [C].*", 2);
        m = cierre::CargarMovimientos(kDia, [&](int p) { progreso.push_back(p); });
        EXPECT_TRUE(confirmar.confirmado());
    }
    std::vector<int32_t> esperados;
    for (int32_t n = 1; n <= kUltimo; ++n)
        if (n % 7 != 0 && n != 400)
            esperados.push_back(n);
    esperados.push_back(701);
    ASSERT_GT(esperados.size(), 2 * 200u) << "three batches at least";
    std::vector<int32_t> listados;
    for (const cierre::TicketListado& t : m.tickets) {
        SCOPED_TRACE(t.numero);
        listados.push_back(t.numero);
        EXPECT_EQ(t.efectivo, t.numero % 2 == 1);
        const QString total = TotalDocumento(t.numero, "Tickets de Venta", QString(), "Total");
        EXPECT_DOUBLE_EQ(t.total, ValDoble(total));
        EXPECT_DOUBLE_EQ(t.importe, t.total);
        const int lineas = t.numero % 3;
        EXPECT_DOUBLE_EQ(t.coste, t.numero == 701 ? 2 : 2.0 * lineas * (lineas + 1) / 2);
    }
    EXPECT_EQ(listados, esperados);
    ASSERT_EQ(m.filas.size(), qsizetype(esperados.size()));
    EXPECT_EQ(m.filas.back(), (QStringList{"Ticket de Venta", "Efectivo", "701", "15-12-2026", "10,00", "Hora: "}));
    EXPECT_TRUE(std::is_sorted(progreso.begin(), progreso.end()));
    EXPECT_TRUE(std::all_of(progreso.begin(), progreso.end(), [](int p) { return p >= 0 && p <= 100; }));
}

// A till saving a ticket while the pending tickets are read as the fill reads them: the other copy's commit falls just
// before the headers' reading, or is tried just before the lines' reading. The ticket is read whole, with its lines,
// or not at all (and whole by the next reading); never its header without its lines.
TEST_F(MovimientosCajaTest, ATicketSavedWhileTheFillReadsIsReadWholeOrNotAtAll)
{
    struct Caso
    {
        const char* antes; // the statement before which the other copy commits
        bool otroPendiente;
        bool leido; // the other copy's ticket is read
    };
    auto pendientes = [] {
        std::vector<cierre::TicketListado> r;
        cierre::LeerTickets(
            cierre::CondicionTicketPendiente(), {},
            [&r](const db::Lectura& cabecera, const cierre::PosicionesTicket& p, std::vector<LineaTotales> lineas) {
                r.push_back(cierre::CifrasLeidas(cabecera, p, std::move(lineas)));
                return true;
            });
        return r;
    };
    for (const Caso c : {Caso{"SELECT [C].*", false, true}, Caso{"SELECT [C].*", true, true},
                         Caso{"SELECT [L].[Numero]", true, false}}) {
        SCOPED_TRACE(c.antes + std::string(c.otroPendiente ? " after a pending ticket" : ""));
        bd().execute("DELETE FROM [Lineas Tickets de Venta]");
        bd().execute("DELETE FROM [Cabecera Tickets de Venta]");
        if (c.otroPendiente)
            Ticket1(1, "Tarjeta", 4);
        OtraCopia otra;
        otra.orden("abrir " + empresa().ruta());
        // it takes the lock at once or not at all: this test never waits on a clock
        otra.orden("espera 0");
        otra.orden("empezar");
        otra.orden("sql INSERT INTO [Cabecera Tickets de Venta] ([Numero], [Fecha], [Forma de Pago], [Entrega]) VALUES "
                   "(50, #12/15/2026#, 'Efectivo', 1000)");
        for (const char* linea : {"1, 'A1', 2, 5", "2, 'A1', 1, 3"})
            otra.orden(QStringLiteral("sql INSERT INTO [Lineas Tickets de Venta] ([Numero], [Linea], [Articulo], "
                                      "[Cantidad], [Precio], [IVA], [Coste]) VALUES (50, %1, 21, 1)")
                           .arg(QLatin1String(linea)));
        std::vector<cierre::TicketListado> leidos;
        {
            ConfirmarAntesDe confirmar(otra, bd().handle(), c.antes);
            leidos = pendientes();
            EXPECT_TRUE(confirmar.confirmado());
        }
        EXPECT_EQ(leidos.size(), size_t(c.otroPendiente) + size_t(c.leido));
        if (c.leido) {
            EXPECT_DOUBLE_EQ(leidos.back().total, 13) << "its header read with its lines";
        } else {
            // it could not commit while the tickets were read: it does now, and the next fill lists it
            otra.orden("confirmar");
        }
        const cierre::Movimientos m = cierre::CargarMovimientos(kDia);
        EXPECT_EQ(m.tickets.size(), c.otroPendiente ? 2u : 1u);
        EXPECT_DOUBLE_EQ(m.tickets.back().total, 13);
        EXPECT_DOUBLE_EQ(m.tickets.back().coste, 3);
        EXPECT_EQ(m.filas.back(), (QStringList{"Ticket de Venta", "Efectivo", "50", "15-12-2026", "13,00", "Hora: "}));
    }
}

// A ticket read on its own, as the close reads its listed tickets again, has the figures the fill lists for it.
TEST_F(MovimientosCajaTest, ATicketReadAloneHasTheFiguresTheFillLists)
{
    Poblar();
    Escribir({10, "Tarjeta", {{"A1", 3, 12.5f, 10, 4}, {"A2", 1, 7, 0, 1, 10}}, 20.0f, kDia, false, false, 7, 5});
    const cierre::Movimientos m = cierre::CargarMovimientos(kDia);
    ASSERT_EQ(m.tickets.size(), 9u);
    for (const cierre::TicketListado& listado : m.tickets) {
        SCOPED_TRACE(listado.numero);
        std::vector<cierre::TicketListado> solos;
        EXPECT_EQ(cierre::LeerTickets("C.[Numero]=?", {db::Variant(listado.numero)},
                                      [&](const db::Lectura& cabecera, const cierre::PosicionesTicket& p,
                                          std::vector<LineaTotales> lineas) {
                                          solos.push_back(cierre::CifrasLeidas(cabecera, p, std::move(lineas)));
                                          return true;
                                      }),
                  1u);
        ASSERT_EQ(solos.size(), 1u);
        const cierre::TicketListado& solo = solos.front();
        EXPECT_EQ(solo.numero, listado.numero);
        EXPECT_EQ(solo.efectivo, listado.efectivo);
        EXPECT_EQ(solo.importe, listado.importe);
        EXPECT_EQ(solo.coste, listado.coste);
        EXPECT_EQ(solo.total, listado.total);
        EXPECT_EQ(solo.cliente, listado.cliente);
        EXPECT_EQ(solo.tramos.size(), listado.tramos.size());
    }
}

// A name of the list that cannot be read (the file busy) fails the fill as a whole, which the window reports once:
// no row is listed without its name.
TEST_F(MovimientosCajaTest, ANameThatCannotBeReadFailsTheWholeFill)
{
    Poblar();
    BloqueoEnSentencia bloqueo(bd().handle(), empresa().ruta(), "FROM [Clientes]");
    try {
        cierre::CargarMovimientos(kDia);
        ADD_FAILURE() << "the fill went on without the name";
    } catch (const ErrorJurn& e) {
        EXPECT_EQ(e.numero(), db::ErrBloqueado);
    }
    EXPECT_EQ(bloqueo.bloqueadas(), 1);
}

TEST_F(MovimientosCajaTest, WithNothingPendingEveryTotalIsZero)
{
    Escribir({9, "Efectivo", {{"A1", 1, 99, 0, 2}}, std::nullopt, kDia, false, true});
    const cierre::Movimientos m = cierre::CargarMovimientos(kDia);
    EXPECT_TRUE(m.filas.isEmpty());
    EXPECT_TRUE(m.tickets.empty());
    EXPECT_EQ(m.panel.campo(2), "0 Tickets Efectivo:");
    EXPECT_EQ(m.panel.campo(9), "0 Gastos:");
    for (int k : {2, 3, 4, 5, 6, 8, 9, 11, 14, 15})
        EXPECT_EQ(m.panel.nombre(k), "0,00") << k;
    EXPECT_EQ(cierre::TextoSinTicketsPendientes(), "No existe ningún ticket pendiente de facturar.\n ");
}

TEST_F(MovimientosCajaTest, ThePendingRuleIsFacturadoNoAndCashIsExactlyEfectivo)
{
    Ticket1(1, "Efectivo", 5);
    Escribir({2, "Efectivo", {{"A1", 1, 5}}, std::nullopt, QDate(2020, 1, 1)});
    Escribir({3, "Tarjeta", {{"A1", 1, 5}}, std::nullopt, kDia, false, true});
    EXPECT_TRUE(cierre::TicketPendiente(1));
    EXPECT_TRUE(cierre::TicketPendiente(2));
    EXPECT_FALSE(cierre::TicketPendiente(3));
    EXPECT_FALSE(cierre::TicketPendiente(4)) << "a ticket that does not exist";
    for (const char* forma : {"Tarjeta", "efectivo", "EFECTIVO", "", "Efectivo "})
        EXPECT_FALSE(cierre::EsEfectivo(QString::fromUtf8(forma))) << forma;
    EXPECT_TRUE(cierre::EsEfectivo("Efectivo"));
}

TEST_F(MovimientosCajaTest, AnEarlierCloseOfTheDayNamesItsLastInvoice)
{
    EXPECT_EQ(cierre::AvisoCierreExistente(kDia), "");
    Fila("Cabecera Facturas de Venta", {{"Numero", 5}, {"Fecha", db::Variant(kDia)}, {"Cierre Caja", true}});
    Fila("Cabecera Facturas de Venta", {{"Numero", 3}, {"Fecha", db::Variant(kDia)}, {"Cierre Caja", true}});
    Fila("Cabecera Facturas de Venta", {{"Numero", 9}, {"Fecha", db::Variant(kDia)}, {"Cierre Caja", false}});
    Fila("Cabecera Facturas de Venta",
         {{"Numero", 12}, {"Fecha", db::Variant(kDia.addDays(-1))}, {"Cierre Caja", true}});
    EXPECT_EQ(cierre::AvisoCierreExistente(kDia), "Ya existe un cierre de caja con fecha 15-12-2026\nen la factura de "
                                                  "venta nº 5");
    EXPECT_EQ(cierre::AvisoCierreExistente(kDia.addDays(1)), "");
}
