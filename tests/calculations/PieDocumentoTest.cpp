#include "EmpresaCalculos.h"
#include "calculations/ApoyoCalculos.h"
#include "calculations/CalcularCampo.h"
#include "calculations/RepartoUnidades.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>

namespace {

using calculos::RepartirUnidades;
using pruebas::EmpresaCalculos;

TEST(RepartoUnidadesTest, TheSharesAddUpAndEachIsItsTargetRoundedUpOrDown)
{
    const struct
    {
        const char* caso;
        long long total;
        std::vector<double> objetivos;
        std::vector<long long> partes;
    } casos[] = {
        {"the largest remainder takes the unit", 1558, {4.68, 1553.76}, {4, 1554}},
        {"a value a hair below a unit counts as it", 29, {28.9999999, 0.0000001}, {29, 0}},
        {"equal remainders: the larger target first", 3, {0.5, 2.5}, {0, 3}},
        {"a negative target", -150, {-200.4, 50.4}, {-200, 50}},
        {"a total below the floors gives back", 9, {5.2, 4.9}, {5, 4}},
        {"a difference beyond the shares goes round again", 7, {1.1, 1.1}, {4, 3}},
        {"a zero target gets nothing while another can take it", 2, {0, 1.4, 0.6}, {0, 1, 1}},
        {"nothing to share into", 5, {}, {}},
        // whole rounds at once: a difference of 10^15 units takes no longer than one of a unit
        {"10^15 units over the floors", 1000000000000000, {1.5, 2.5}, {499999999999999, 500000000000001}},
        {"10^15 units below them", -1000000000000000, {1.5, 2.5}, {-500000000000001, -499999999999999}},
        {"three rounds and one more", 13, {0.2, 0.1, 0.3}, {4, 4, 5}},
        {"the largest figures a double holds", 9007199254740992, {9007199254740991.0, 0}, {9007199254740992, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(RepartirUnidades(c.total, c.objetivos), c.partes);
    }
}

TEST(RepartoUnidadesTest, AFigureADoubleDoesNotHoldIsRefused)
{
    const struct
    {
        const char* caso;
        long long total;
        std::vector<double> objetivos;
    } casos[] = {
        {"a total of 2^53 + 1 units", 9007199254740993, {1}},
        {"a target of 10^19", 0, {1e19, -1e19}},
        {"an infinite target", 0, {std::numeric_limits<double>::infinity()}},
        {"a target that is no number", 0, {std::nan("")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            RepartirUnidades(c.total, c.objetivos);
            ADD_FAILURE() << "shared";
        } catch (const ErrorJurn& e) {
            EXPECT_EQ(e.numero(), 6);
            EXPECT_TRUE(e.descripcion().startsWith("El importe es demasiado grande para un documento"));
        }
    }
}

// One line of a random document, as a window would hand it to the totals.
LineaTotales Linea(float cantidad, float precio, float descuento, float iva, float re)
{
    return {std::nullopt,           db::Variant(cantidad), db::Variant(precio),
            db::Variant(descuento), db::Variant(iva),      db::Variant(re)};
}

// A document held in memory, as a window hands it to the totals.
DocumentoTotales EnMemoria(const QString& tipo, const std::vector<LineaTotales>& lineas, float pp = 0, float gastos = 0,
                           float portes = 0, float retencion = 0)
{
    DocumentoTotales d;
    d.tipo = tipo;
    d.lineas = lineas;
    d.descuentoPP = db::Variant(pp);
    d.gastos = db::Variant(gastos);
    d.portes = db::Variant(portes);
    d.retencion = db::Variant(retencion);
    return d;
}

long long Centimos(double v)
{
    return std::llround(v * 100);
}

// A single-precision total as the program has always shown it (seven significant digits), in cents.
long long Mostrado(float v, int tipo = 2)
{
    return Centimos(ValDoble(Formato(db::Variant(v), tipo)));
}

// Every relation an adviser checks on the page, to the cent; empty when they all hold.
std::string Descuadres(const TotalesDocumento& t)
{
    const PieDocumento& p = t.pie;
    std::ostringstream o;
    auto igual = [&o](const char* que, long long a, long long b) {
        if (a != b)
            o << que << ": " << a << " != " << b << "; ";
    };
    // the TOTAL as the editor's label, TotalDocumento and the receipts write it
    igual("TOTAL", Centimos(p.total), Mostrado(t.total, 5));
    igual("TOTAL's text", Centimos(ValDoble(TextoTotal(t))), Centimos(p.total));
    igual("Suma Bruto - Dtos. = Suma", Centimos(p.sumaBruto) - Centimos(p.dtosLineales), Centimos(p.suma));
    igual("Suma - Dto. PP = bases + exento", Centimos(p.suma) - Centimos(p.importeDtoPP),
          Centimos(p.baseImponible) + Centimos(p.exento));
    long long bases = 0, ivas = 0, res = 0;
    // each cuota within a cent of its base × rate, and, where the total it shares (seven digits) holds no cents,
    // within that total's own rounding
    const auto holgura = [](double total) { return 1 + 1e-6 * std::fabs(total) * 100; };
    for (const FilaImpuestos& f : p.filas) {
        bases += Centimos(f.base);
        ivas += Centimos(f.cuotaIVA);
        res += Centimos(f.cuotaRE);
        for (const auto& [tasa, cuota, total] : {std::tuple(f.porcentajeIVA, f.cuotaIVA, p.importeIVA),
                                                 std::tuple(f.porcentajeRE, f.cuotaRE, p.importeRE)})
            if (std::llabs(Centimos(cuota) - std::llround(double(Centimos(f.base)) * tasa / 100)) > holgura(total))
                o << "cuota " << cuota << " of " << f.base << " at " << tasa << "; ";
    }
    igual("bases", bases, Centimos(p.baseImponible));
    igual("IVA", ivas, Centimos(p.importeIVA));
    igual("RE", res, Centimos(p.importeRE));
    igual("page = TOTAL",
          Centimos(p.baseImponible) + Centimos(p.exento) + Centimos(p.importeIVA) + Centimos(p.importeRE) -
              Centimos(p.retencion) + Centimos(p.gastos) + Centimos(p.portes),
          Centimos(p.total));
    // the rounded totals the TOTAL rests on stand as they have always been shown
    igual("Total I.V.A.", Centimos(p.importeIVA), Mostrado(t.importeIVA));
    igual("Total R.E.", Centimos(p.importeRE), Mostrado(t.importeRE));
    igual("Retención", Centimos(p.retencion), Mostrado(t.retencion));
    igual("Suma Bruto", Centimos(p.sumaBruto), Mostrado(t.sumaBruto));
    igual("Dto. P.P.", Centimos(p.importeDtoPP), Mostrado(t.importeDtoPP));
    igual("Gastos", Centimos(p.gastos), Mostrado(t.gastos));
    return o.str();
}

class PieDocumentoTest : public EmpresaCalculos
{
};

// The page of a document adds up whatever it holds: one to four IVA rates, exempt lines, RE on two IVA rates that
// share it and on lines without IVA, withholding, prompt payment, expenses and freight, negative lines, amounts
// near a cent and near 99 999; each printed cuota within a cent of its printed base × rate.
TEST_F(PieDocumentoTest, EveryPageAddsUpToItsTotalAsItWasAlwaysComputed)
{
    const QString fv = QStringLiteral("Facturas de Venta");
    const struct
    {
        const char* caso;
        QString tipo;
        std::vector<LineaTotales> lineas;
        float pp = 0, gastos = 0, portes = 0, retencion = 0;
    } casos[] = {
        {"the rows that printed 103,08 under 103,07", fv, {Linea(26, 0.09f, 50, 4, 0), Linea(13, 6.64f, 0, 18, 0)}},
        {"an exempt line", fv, {Linea(1, 10, 0, 21, 0), Linea(3, 1.99f, 0, 0, 0)}},
        {"16 and 18 % sharing RE 4 %",
         fv,
         {Linea(3, 3.33f, 0, 16, 4), Linea(1, 9.99f, 0, 18, 4), Linea(2, 1, 0, 7, 1)}},
        {"RE without IVA", fv, {Linea(1, 50, 0, 0, 4), Linea(1, 100, 0, 21, 5.2f)}},
        {"four rates, prompt payment, withholding",
         fv,
         {Linea(7, 1.13f, 5, 4, 0), Linea(3, 2.27f, 0, 10, 0), Linea(1.5f, 3.33f, 0, 21, 0), Linea(2, 0.77f, 0, 0, 0),
          Linea(1, 0.01f, 0, 5, 0)},
         3.5f,
         0,
         0,
         15},
        {"expenses, freight and a negative line",
         QStringLiteral("Albaranes de Venta"),
         {Linea(2, 4.99f, 0, 21, 0), Linea(-1, 2.49f, 0, 10, 0)},
         0,
         3.05f,
         1.5f},
        {"near a cent", fv, {Linea(1, 0.01f, 0, 21, 5.2f), Linea(1, 0.01f, 0, 4, 0.5f), Linea(1, 0.01f, 0, 0, 0)}},
        {"near 99 999", fv, {Linea(1, 99999.99f, 0, 21, 0), Linea(1, 0.03f, 0, 10, 0)}, 0, 0, 0, 1},
        {"a purchase invoice", QStringLiteral("Facturas de Compra"), {Linea(3, 1.11f, 0, 21, 5.2f)}, 2},
        {"no line", fv, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(Descuadres(TotalesComoSeGuardara(EnMemoria(c.tipo, c.lineas, c.pp, c.gastos, c.portes, c.retencion))),
                  "");
    }
}

// Three thousand random documents of every size: a small shop's under some 100 000, where single precision still
// holds the cents, and one in four from 100 000 to 10^9, where the TOTAL has fewer decimals than the money.
TEST_F(PieDocumentoTest, ThousandsOfRandomDocumentsAddUpOnTheirPage)
{
    std::mt19937 azar(45);
    const float tasas[][2] = {{21, 5.2f}, {10, 1.4f}, {4, 0.5f}, {0, 0}, {16, 4}, {18, 4}, {7, 1}, {8, 1}};
    auto uno = [&azar](int n) { return int(azar() % unsigned(n)); };
    int grandes = 0;
    for (int i = 0; i < 3000; ++i) {
        DocumentoTotales d;
        d.tipo = i % 3 == 0 ? QStringLiteral("Facturas de Compra") : QStringLiteral("Facturas de Venta");
        const bool conRE = uno(3) == 0;
        const int nTasas = 1 + uno(4);
        const bool grande = i % 4 == 3;
        // a large document's prices: some 2 500 to 25 000 000 a line
        const float escala = grande ? std::pow(10.0f, float(uno(5))) * 50 : 1;
        for (int n = 1 + uno(40); n > 0; --n) {
            const auto& tasa = tasas[uno(nTasas * 2)];
            const float cantidad = float(uno(30) - 3) / (uno(2) ? 1.0f : 100.0f);
            const float precio = float(uno(uno(10) == 0 ? 99999 : 5000)) / 100.0f * escala;
            d.lineas.push_back(Linea(cantidad, precio, float(uno(4) == 0 ? uno(60) : 0), tasa[0], conRE ? tasa[1] : 0));
        }
        d.descuentoPP = db::Variant(float(uno(3) == 0 ? uno(1000) : 0) / 100.0f);
        d.retencion = db::Variant(float(uno(4) == 0 ? 15 : 0));
        d.gastos = db::Variant(float(uno(5) == 0 ? uno(2000) : 0) / 100.0f * escala);
        const TotalesDocumento t = TotalesComoSeGuardara(d);
        ASSERT_FALSE(t.fueraDeLimite) << "document " << i;
        const std::string fallo = Descuadres(t);
        if (!fallo.empty()) {
            ADD_FAILURE() << "document " << i << ": " << fallo;
            return;
        }
        grandes += std::fabs(t.pie.total) >= 100000;
        // the share-out moves cents, and no more than the single's own digits where it has fewer than the money
        const double holgura = 2 + 1e-5 * std::fabs(double(t.baseImponible) * 100);
        ASSERT_LE(std::llabs(Centimos(t.pie.baseImponible) - Centimos(t.baseImponible)), holgura) << "document " << i;
    }
    EXPECT_GT(grandes, 500);
}

// The figures the README gives of documents of 100 000 or more: a TOTAL written to seven figures whose page rows take
// their part of that rounding; a TOTAL of millions computed in single precision two steps over the exact one; and the
// invoice whose withholding brings its TOTAL under 1 000 000, whose net sum goes into it to the TOTAL's ten cents
// (taken to its own euro, it made 977.063,50 and a Suma 48 cents over the lines). Each page adds up.
TEST_F(PieDocumentoTest, TheLargeDocumentsOfTheReadmeHaveTheFiguresItGives)
{
    const QString fv = QStringLiteral("Facturas de Venta");
    const struct
    {
        const char* caso;
        std::vector<LineaTotales> lineas;
        float pp, retencion;
        long long total, suma; // in cents
    } casos[] = {
        {"a page whose rows take their part of the TOTAL's rounding",
         {Linea(1, 876543.2f, 0, 21, 5.2f), Linea(1, 13901.11f, 0, 0, 0)},
         0,
         0,
         112009900,
         89044465},
        // exactly 6.857.292,47
        {"one line of millions", {Linea(12, 625893.8f, 17, 10, 0)}, 0, 0, 685729400, 623390370},
        // exactly 977.063,05
        {"19 % withheld of 1.088.683,51",
         {Linea(12, 68830.82f, 5, 4, 0), Linea(6.7f, 45374.95f, 0, 21, 0)},
         0,
         19,
         97706300,
         108868349},
        {"its credit invoice",
         {Linea(-12, 68830.82f, 5, 4, 0), Linea(-6.7f, 45374.95f, 0, 21, 0)},
         0,
         19,
         -97706300,
         -108868349},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TotalesDocumento t = TotalesComoSeGuardara(EnMemoria(fv, c.lineas, c.pp, 0, 0, c.retencion));
        EXPECT_EQ(Descuadres(t), "");
        EXPECT_EQ(Centimos(t.pie.total), c.total);
        EXPECT_EQ(Centimos(t.pie.suma), c.suma);
    }
    const TotalesDocumento pagina =
        TotalesComoSeGuardara(EnMemoria(fv, {Linea(1, 876543.2f, 0, 21, 5.2f), Linea(1, 13901.11f, 0, 0, 0)}));
    EXPECT_EQ(Centimos(pagina.pie.BaseAl(21)), 87654353);
    EXPECT_EQ(Centimos(pagina.pie.exento), 1390112);
}

// A quantity read from a bar code, a price or a rate no document can hold: the totals are refused at once, with no
// figure computed from them, and a stored document's concepts say why. Just under the limit a document is computed.
TEST_F(PieDocumentoTest, AnAmountBeyondWhatADocumentsFiguresHoldIsRefusedAtOnce)
{
    Poblar();
    const float infinito = std::numeric_limits<float>::infinity();
    const QString fv = QStringLiteral("Facturas de Venta");
    const struct
    {
        const char* caso;
        QString tipo;
        std::vector<LineaTotales> lineas;
        float gastos = 0;
        bool refusado = true;
    } casos[] = {
        {"a 14-digit bar code as the quantity, at 1 000,00", fv, {Linea(12345678901234.0f, 1000, 0, 21, 0)}},
        {"a 13-digit one at 99,99", fv, {Linea(8412345678901.0f, 99.99f, 0, 21, 5.2f), Linea(1, 10, 0, 10, 0)}},
        {"on a ticket", QStringLiteral("Tickets de Venta"), {Linea(8412345678901.0f, 99.99f, 0, 21, 0)}},
        {"two such lines that cancel out",
         fv,
         {Linea(1, 5e12f, 0, 21, 0), Linea(-1, 5e12f, 0, 21, 0), Linea(1, 10, 0, 21, 0)}},
        {"a price of 1,5 × 10^12", fv, {Linea(1, 1.5e12f, 0, 0, 0)}},
        {"lines under the limit that come to more",
         fv,
         {Linea(1, 6e11f, 0, 0, 0), Linea(1, 6e11f, 0, 0, 0), Linea(-1, 1e11f, 0, 0, 0)}},
        {"an IVA rate of 10^30 %", fv, {Linea(1, 10, 0, 1e30f, 0)}},
        {"a discount of 10^20 %", fv, {Linea(1, 10, 1e20f, 21, 0)}},
        {"an infinite quantity", fv, {Linea(infinito, 10, 0, 21, 0)}},
        {"infinities that would make no number", fv, {Linea(infinito, 10, 0, 21, 0), Linea(-infinito, 10, 0, 21, 0)}},
        {"expenses of 10^13", fv, {Linea(1, 10, 0, 21, 0)}, 1e13f},
        {"900 000 000 000 is still a document", fv, {Linea(1, 9e11f, 0, 0, 0)}, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TotalesDocumento t = TotalesComoSeGuardara(EnMemoria(c.tipo, c.lineas, 0, c.gastos));
        EXPECT_EQ(t.fueraDeLimite, c.refusado);
        if (c.refusado) {
            EXPECT_EQ(t.total, 0);
            EXPECT_EQ(t.pie.total, 0);
            EXPECT_TRUE(t.pie.filas.empty());
            EXPECT_EQ(TextoTotal(t), "");
        } else {
            EXPECT_EQ(Descuadres(t), "");
            EXPECT_EQ(TextoTotal(t), "899.999.989.760,00"); // the single's whole part, as Formato writes it
        }
    }

    // stored, its listings, search and statistics get the refusal, and the tax slots describe nothing
    Documento(fv, 60, {{"Cliente", 1}}, {{"A1", 12345678901234.0f, 1000, 0, 21, 0, 0}});
    Documento(QStringLiteral("Albaranes de Venta"), 61, {}, {{"A1", 8412345678901.0f, 99.99f, 0, 21, 0, 0}});
    Documento(fv, 62, {{"Cliente", 1}}, {{"ALBARAN61", 0, 0, 0, 0, 0, 0}, {"A1", 1, 10, 0, 21, 0, 0}});
    for (int32_t numero : {60, 62}) {
        for (const char* concepto : {"Total", "Base Imponible", "IVA 21%"}) {
            try {
                TotalDocumento(numero, fv, QString(), concepto);
                ADD_FAILURE() << numero << " " << concepto;
            } catch (const ErrorJurn& e) {
                EXPECT_EQ(e.numero(), 6);
                EXPECT_EQ(e.descripcion(),
                          "El importe es demasiado grande para un documento: no puede pasar de 10.000.000,00.");
            }
        }
        EXPECT_EQ(gPorcentajeIVA[1], 0) << numero;
    }
    // nor is a ticket's profit computed from such lines
    Documento(QStringLiteral("Tickets de Venta"), 64, {}, {{"A1", 8412345678901.0f, 99.99f, 0, 21, 0, 0}});
    EXPECT_THROW(CalcularCampo(QStringLiteral("Cabecera Tickets de Venta"), db::Variant(64), "Beneficio"), ErrorJurn);

    // without its first line the invoice holds a document's figures; a note named there is never left out
    Documento(fv, 63, {{"Cliente", 1}}, {{"A1", 12345678901234.0f, 1000, 0, 21, 0, 0}, {"A1", 1, 10, 0, 21, 0, 0}});
    EXPECT_EQ(TotalDocumento(63, fv, QString(), "Total Destacado"), "12,10");
    EXPECT_THROW(TotalDocumento(62, fv, QString(), "Total Destacado"), ErrorJurn);
}

// A document being made (an editor's, the till's, an invoice of delivery notes) keeps every amount within the limit of
// what the program takes, 10.000.000,00, to which a Single keeps it as the program rounds it: a line, a delivery note
// it takes in, the expenses or the TOTAL beyond it refuse it, as the whole figure is kept; a stored document of an
// earlier version with such amounts is still computed.
TEST_F(PieDocumentoTest, ADocumentBeingMadeKeepsTheLimitOfWhatTheProgramTakes)
{
    Poblar();
    const QString fv = QStringLiteral("Facturas de Venta");
    Documento(QStringLiteral("Albaranes de Venta"), 70, {}, {{"A1", 1, 9000000, 0, 0, 0, 0}});
    const struct
    {
        const char* caso;
        std::vector<LineaTotales> lineas;
        float gastos;
        const char* total; // empty: refused
    } casos[] = {
        {"a line of the limit, exempt", {Linea(1, 10000000, 0, 0, 0)}, 0, "10.000.000,00"},
        {"a TOTAL of the limit at 21 %", {Linea(1, 8264462.81f, 0, 21, 0)}, 0, "10.000.000,00"},
        {"a return of the limit", {Linea(-1, 10000000, 0, 0, 0)}, 0, "-10.000.000,00"},
        {"a TOTAL a euro beyond it", {Linea(1, 8264463.64f, 0, 21, 0)}, 0, ""},
        {"a line beyond it that another brings under it", {Linea(1, 10000001, 0, 0, 0), Linea(-1, 5, 0, 0, 0)}, 0, ""},
        {"two lines under it that come to more", {Linea(1, 6000000, 0, 0, 0), Linea(1, 6000000, 0, 0, 0)}, 0, ""},
        {"expenses that take it beyond", {Linea(1, 9999000, 0, 0, 0)}, 1001, ""},
        {"a note taken in with a line that take it beyond",
         {{70, {}, {}, {}, {}, {}}, Linea(1, 2000000, 0, 0, 0)},
         0,
         ""},
        {"the invoice of 842.856.414,11 at 21 %", {Linea(1, 842856414.11f, 0, 21, 0)}, 0, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TotalesDocumento t = TotalesTomados(EnMemoria(fv, c.lineas, 0, c.gastos));
        EXPECT_EQ(TextoTotal(t), c.total);
        EXPECT_EQ(t.fueraDeLimite, QByteArrayView(c.total).isEmpty());
        // the same document as the stored one it becomes reads with every figure
        EXPECT_FALSE(TotalesComoSeGuardara(EnMemoria(fv, c.lineas, 0, c.gastos)).fueraDeLimite);
    }
    EXPECT_EQ(TextoTotal(TotalesComoSeGuardara(EnMemoria(fv, {Linea(1, 842856414.11f, 0, 21, 0)}))),
              "1.019.856.256,00");
    EXPECT_EQ(calculos::RechazoImporte(),
              "El importe es demasiado grande para un documento: no puede pasar de 10.000.000,00.");
}

// A figure typed is within the limit as its box keeps it, rounded once: to the euro at that size.
TEST(LimiteImportesTest, ATypedFigureIsWithinTheLimitAsItIsKept)
{
    const struct
    {
        const char* tecleado;
        bool admitido;
    } casos[] = {
        {"10000000", true},
        {"10.000.000,00", true},
        {"10000000,49", true},
        {"-10000000,49", true},
        {"10000000,5", false},
        {"-10000000,5", false},
        {"10000001", false},
        {"16777217", false},
        {"999999999999,99", false},
        {"1E39", false},
        {"--10000001", false},
        {"9999999,99", true},
        {"", true},
        {"abc", true},
        {"0,0045", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(calculos::TecleadoEnLimite(QString::fromUtf8(c.tecleado)), c.admitido) << c.tecleado;
}

// A stored document: the concepts a listing prints are the page's figures, RE stands on the row of its IVA, and
// delivery notes referenced bring their lines into the invoice's rows at their place.
TEST_F(PieDocumentoTest, AStoredDocumentsConceptsAreItsPage)
{
    Poblar();
    const QString fv = QStringLiteral("Facturas de Venta");
    Documento(fv, 40, {{"Cliente", 1}},
              {{"A1", 3, 3.33f, 0, 16, 4, 0}, {"A2", 1, 9.99f, 0, 18, 4, 0}, {"A3", 1, 5, 0, 0, 0, 0}});
    TotalesDocumento t;
    CalcularTotalesDocumento(40, fv, t, false, QString(), false);
    ASSERT_EQ(t.pie.filas.size(), 2u);
    EXPECT_EQ(t.pie.filas[0].porcentajeIVA, 16.0f);
    EXPECT_EQ(Centimos(t.pie.filas[0].cuotaRE), 40); // 9,99 × 4 %
    EXPECT_EQ(t.pie.filas[1].porcentajeIVA, 18.0f);
    EXPECT_EQ(Centimos(t.pie.filas[1].cuotaRE), 40);
    EXPECT_EQ(TotalDocumento(40, fv, QString(), QStringLiteral("Exento")), "5,00");
    EXPECT_EQ(TotalDocumento(40, fv, QString(), QStringLiteral("Base Imponible")), "19,98");
    EXPECT_EQ(TotalDocumento(40, fv, QString(), QStringLiteral("Total")), "29,18"); // 24,98 + 3,40 + 0,80

    // invoice 3: note 5 (21 % and 4 %), its own line at 21 % with RE 5,2, note 6 (10 %)
    CalcularTotalesDocumento(3, fv, t, false, QString(), false);
    EXPECT_EQ(Descuadres(t), "");
    std::vector<std::pair<float, float>> tasas;
    for (const FilaImpuestos& f : t.pie.filas)
        tasas.emplace_back(f.porcentajeIVA, f.porcentajeRE);
    EXPECT_EQ(tasas, (std::vector<std::pair<float, float>>{{21, 0}, {4, 0}, {21, 5.2f}, {10, 0}}));
}

} // namespace
