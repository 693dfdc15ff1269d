#include "calculations/LineasRedondeo.h"
#include "EmpresaCalculos.h"
#include "calculations/TotalesDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "support/CuadreTickets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

using pruebas::EmpresaCalculos;

class LineasRedondeoTest : public EmpresaCalculos
{
};

LineaTotales Linea(float cantidad, float precio, float iva, float descuento = 0)
{
    return {std::nullopt,           db::Variant(cantidad), db::Variant(precio),
            db::Variant(descuento), db::Variant(iva),      db::Variant(0.0f)};
}

DocumentoTotales Ticket(std::vector<LineaTotales> lineas, float pp = 0)
{
    DocumentoTotales d;
    d.tipo = QStringLiteral("Tickets de Venta");
    d.descuentoPP = db::Variant(pp);
    d.lineas = std::move(lineas);
    return d;
}

// A ticket's lines at the prices without IVA an invoice of it holds, each brought to money.
DocumentoTotales FacturaDe(const DocumentoTotales& ticket)
{
    DocumentoTotales f = ticket;
    f.tipo = QStringLiteral("Facturas de Venta");
    for (LineaTotales& l : f.lineas)
        l.precio = db::Variant(
            ValSimple(Formato(db::Variant(l.precio.toSingle() / (1 + l.iva.toSingle() / 100)), gTipoMoneda)));
    return f;
}

// The invoice of `ticket` with the rounding lines the routine gives, as the test reads it back.
pruebas::FacturaDeTickets Facturar(const DocumentoTotales& ticket, std::vector<RedondeoIVA>* lineas = nullptr)
{
    const TotalesDocumento t = TotalesComoSeGuardara(ticket);
    DocumentoTotales factura = FacturaDe(ticket);
    pruebas::FacturaDeTickets r;
    for (const LineaTotales& l : factura.lineas)
        r.conExentas = r.conExentas || l.iva.toSingle() == 0;
    const std::vector<RedondeoIVA> redondeos = LineasRedondeo(factura, t.total, t.tramosTicket);
    for (const RedondeoIVA& l : redondeos) {
        factura.lineas.push_back(Linea(1, l.precio, l.iva));
        if (l.iva == 0)
            r.redondeoExento = l.precio;
    }
    if (lineas)
        *lineas = redondeos;
    r.factura = TotalesComoSeGuardara(factura);
    r.tramos = t.tramosTicket;
    r.totalTickets = t.total;
    return r;
}

// A ticket of one unit at every price from 0,01 to 100,00 at 21, 10 and 4 %, and with a prompt-payment discount
// that cuts the rounding lines too: its invoice states what the ticket took at its rate, and totals it. Without
// the discount each rounding line is a cent (the price without IVA is a cent from the ticket's base).
TEST_F(LineasRedondeoTest, EveryTicketOfOneUnitIsStatedAtItsRate)
{
    for (const float iva : {21.0f, 10.0f, 4.0f})
        for (const float pp : {0.0f, 3.0f})
            for (int centimos = 1; centimos <= 10000; ++centimos) {
                std::vector<RedondeoIVA> lineas;
                const auto f = Facturar(Ticket({Linea(1, centimos / 100.0f, iva)}, pp), &lineas);
                const std::string descuadres = pruebas::DescuadresFacturaTickets(f);
                if (!descuadres.empty()) {
                    ADD_FAILURE() << centimos << " at " << iva << " % with " << pp << " %: " << descuadres;
                    return;
                }
                for (const RedondeoIVA& l : lineas) {
                    if (pp == 0) {
                        ASSERT_LE(std::fabs(l.precio), 0.011f) << centimos;
                    }
                }
            }
}

TEST_F(LineasRedondeoTest, EachRateTakesItsOwnRoundingLine)
{
    const struct
    {
        const char* caso;
        DocumentoTotales ticket;
        std::vector<std::pair<float, float>> lineas; // IVA, price of each rounding line
    } casos[] = {
        // 12 × 1,18 at 10 % is 14,16: 12 × 1,07 = 12,84 and 1,28 would leave 0,04 to a line at 0 %; 12,87 + 1,29
        {"a rate short of its tickets' amount", Ticket({Linea(12, 1.18f, 10)}), {{10, 0.03f}}},
        {"a ticket the prices without IVA already state", Ticket({Linea(2, 12.1f, 21)}), {}},
        // 10,00 at 21 %: 8,26 + 1,73 and 8,27 + 1,74 skip it; 0,13 at 4 %: 0,12 + 0 and 0,13 + 0,01 skip it; 21 %
        // goes a cent under and 4 % a cent over, and nothing is left to a line at 0 %
        {"two rates no base reaches miss in opposite directions",
         Ticket({Linea(10, 1, 21), Linea(1, 0.13f, 4)}),
         {{21, -0.04f}}},
        {"one such rate leaves its cent at 0 %", Ticket({Linea(10, 1, 21)}), {{21, -0.03f}, {0, -0.01f}}},
        // 42,33 less 4,23: 31,86 at 10 % (28,96 + 2,90) and 6,24 at 4 % (6,00 + 0,24), each line cut by 10 %
        {"the prompt-payment discount cuts the rounding lines",
         Ticket({Linea(30, 1.18f, 10), Linea(7, 0.99f, 4)}, 10),
         {{10, 0.07f}, {4, 0.02f}}},
        // 0,93 less 3 % is 0,90 = 0,74 + 0,16, but a price of 0,76 cut by 3 % gives 0,74 + 0,15 and 0,77 gives
        // 0,75 + 0,16: the base is cut before the discount's amount is rounded; the invoice's own 0,77 stands and
        // its cent goes to 0 %
        {"prompt payment can leave a rate a cent off what a base reaches",
         Ticket({Linea(1, 0.93f, 21)}, 3),
         {{0, -0.01f}}},
        {"an exempt line keeps its amount at 0 %", Ticket({Linea(3, 0.7f, 0), Linea(12, 1.18f, 10)}), {{10, 0.03f}}},
        // 9,07 at 10 % is 8,25 + 0,825, a tie that no base reaches for sure: its cent goes to 0 %
        {"a weight and a line discount",
         Ticket({Linea(0.74f, 12.9f, 10, 5), Linea(2.5f, 3.33f, 21, 12.5f)}),
         {{21, 0.01f}, {0, -0.01f}}},
        {"negative lines", Ticket({Linea(-12, 1.18f, 10), Linea(3, 2.42f, 21)}), {{10, -0.03f}}},
        {"near 99 999", Ticket({Linea(1, 99998.99f, 21), Linea(7, 0.99f, 10)}), {{21, -0.01f}}},
        {"a discount of 100 % leaves nothing to state", Ticket({Linea(10, 1, 21)}, 100), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<RedondeoIVA> lineas;
        const auto f = Facturar(c.ticket, &lineas);
        EXPECT_EQ(pruebas::DescuadresFacturaTickets(f), "");
        std::vector<std::pair<float, float>> dadas;
        for (const RedondeoIVA& l : lineas)
            dadas.emplace_back(l.iva, l.precio);
        EXPECT_EQ(dadas, c.lineas);
    }
}

// Beyond 65 536 a Single is 1/128 apart: the TOTAL, the sum of the rounded net sum and the rounded IVA in single
// precision, then misses some cents whatever the parts. 71 557,59 + 15 027,09 at 21 % would state the 86 584,68 the
// tickets took, but their sum comes to 86 584,67: the TOTAL is made all the same, and the rate misses by 2 cents
// that the line at 0 % takes back.
TEST_F(LineasRedondeoTest, BeyondWhatSinglePrecisionHoldsTheTotalStillStands)
{
    DocumentoTotales factura;
    factura.tipo = QStringLiteral("Facturas de Venta");
    factura.lineas = {Linea(1, 71557.68f, 21)};
    const std::vector<TramoTotales> tramos = {{21, 71557.59f, 15027.09f}};
    std::vector<std::pair<float, float>> dadas;
    for (const RedondeoIVA& l : LineasRedondeo(factura, 86584.68, tramos)) {
        factura.lineas.push_back(Linea(1, l.precio, l.iva));
        dadas.emplace_back(l.iva, l.precio);
    }
    EXPECT_EQ(dadas, (std::vector<std::pair<float, float>>{{21, -0.08f}, {0, -0.02f}}));
    const TotalesDocumento t = TotalesComoSeGuardara(factura);
    EXPECT_EQ(std::llround(double(t.total) * 100), 8658468);
    EXPECT_EQ(std::llround(t.pie.BaseAl(21) * 100) + std::llround(t.pie.IVAAl(21) * 100), 8658470);
}

// From 100 000 a document's TOTAL is shown, shared into its page and its receipts to seven significant figures, as it
// always was: an invoice of 123 508,12 of tickets comes to 123 508,10, with no rounding line bought at the cost of its
// rate, and the rows of its page, which add up to that TOTAL, miss the tickets' own figure by no more than the
// rounding to tenths leaves (5 units).
TEST_F(LineasRedondeoTest, FromAHundredThousandTheTotalIsItsTicketsAsATotalShowsThem)
{
    const struct
    {
        const char* caso;
        float iva;
        std::vector<float> precios; // the rate's lines, each below 100 000
        TramoTotales tramo;
        long long total; // the TOTAL the invoice shows, in cents
    } casos[] = {
        {"at 21 %", 21, {51036.82f, 51036.81f}, {21, 102073.63f, 21435.46f}, 12350910},
        {"exempt", 0, {61754.06f, 61754.06f}, {0, 123508.12f, 0}, 12350810},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DocumentoTotales factura;
        factura.tipo = QStringLiteral("Facturas de Venta");
        for (float precio : c.precios)
            factura.lineas.push_back(Linea(1, precio, c.iva));
        const double tickets = double(c.tramo.base) + double(c.tramo.importe);
        for (const RedondeoIVA& l : LineasRedondeo(factura, tickets, {c.tramo}))
            factura.lineas.push_back(Linea(1, l.precio, l.iva));
        const TotalesDocumento t = TotalesComoSeGuardara(factura);
        EXPECT_EQ(std::llround(t.pie.total * 100), c.total);
        const long long fila = c.iva == 0
                                   ? std::llround(t.pie.exento * 100)
                                   : std::llround(t.pie.BaseAl(c.iva) * 100) + std::llround(t.pie.IVAAl(c.iva) * 100);
        EXPECT_LE(std::llabs(fila - std::llround(tickets * 100)), 5);
    }
}

// From 100 000 the TOTAL is the net sum written to tenths and the IVA to cents added in single precision, and near the
// rates' own prices that sum can skip the tickets' TOTAL: a close of one card ticket of 933.919,70, whose page rows
// are 156.311,44 + 6.252,46 at 4 %, 143.820,36 + 30.202,28 at 21 % and 543.030,15 + 54.303,01 at 10 %, has sums of
// 933.919,65 and 933.919,75 near its prices, and came to 933.919,60. Its invoice, written as a close writes it (each
// rate's bases in pieces below 100 000), comes to the tickets' TOTAL, a rate's IVA moved by a few units, the exempt row
// holding what that leaves of the net sum; so does the same close of credit tickets.
TEST_F(LineasRedondeoTest, AClosesTotalIsReachedWhereTheSumsNearItsPricesSkipIt)
{
    for (const float signo : {1.0f, -1.0f}) {
        SCOPED_TRACE(signo);
        DocumentoTotales factura;
        factura.tipo = QStringLiteral("Facturas de Venta");
        for (const auto& [iva, precio, piezas] : {std::tuple(4.0f, 78155.72f, 2), std::tuple(21.0f, 71910.18f, 2),
                                                  std::tuple(10.0f, 90505.03f, 3), std::tuple(10.0f, 90505.02f, 3)})
            for (int i = 0; i < piezas; ++i)
                factura.lineas.push_back(Linea(1, signo * precio, iva));
        const std::vector<TramoTotales> tramos = {{4, signo * 156311.44f, signo * 6252.46f},
                                                  {21, signo * 143820.36f, signo * 30202.28f},
                                                  {10, signo * 543030.15f, signo * 54303.01f}};
        for (const RedondeoIVA& l : LineasRedondeo(factura, signo * 933919.6875, tramos))
            factura.lineas.push_back(Linea(1, l.precio, l.iva));
        const TotalesDocumento t = TotalesComoSeGuardara(factura);
        const long long total = signo < 0 ? -93391970 : 93391970;
        EXPECT_EQ(std::llround(t.pie.total * 100), total);
        // each rate within what the TOTAL's rounding and a few units of IVA leave, the exempt row the rest
        long long filas = 0;
        for (const TramoTotales& tramo : tramos) {
            const long long fila =
                std::llround(t.pie.BaseAl(tramo.porcentaje) * 100) + std::llround(t.pie.IVAAl(tramo.porcentaje) * 100);
            EXPECT_LE(std::llabs(fila - std::llround((double(tramo.base) + tramo.importe) * 100)), 20)
                << tramo.porcentaje;
            filas += fila;
        }
        EXPECT_EQ(filas + std::llround(t.pie.exento * 100), total);
    }
}

} // namespace
