#include "EmpresaCalculos.h"
#include "calculations/RepartoUnidades.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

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
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(RepartirUnidades(c.total, c.objetivos), c.partes);
    }
}

// One line of a random document, as a window would hand it to the totals.
LineaTotales Linea(float cantidad, float precio, float descuento, float iva, float re)
{
    return {std::nullopt,           db::Variant(cantidad), db::Variant(precio),
            db::Variant(descuento), db::Variant(iva),      db::Variant(re)};
}

long long Centimos(double v)
{
    return std::llround(v * 100);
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
    igual("TOTAL", Centimos(p.total), Centimos(t.total));
    igual("Suma Bruto - Dtos. = Suma", Centimos(p.sumaBruto) - Centimos(p.dtosLineales), Centimos(p.suma));
    igual("Suma - Dto. PP = bases + exento", Centimos(p.suma) - Centimos(p.importeDtoPP),
          Centimos(p.baseImponible) + Centimos(p.exento));
    long long bases = 0, ivas = 0, res = 0;
    for (const FilaImpuestos& f : p.filas) {
        bases += Centimos(f.base);
        ivas += Centimos(f.cuotaIVA);
        res += Centimos(f.cuotaRE);
        for (const auto& [tasa, cuota] : {std::pair(f.porcentajeIVA, f.cuotaIVA), std::pair(f.porcentajeRE, f.cuotaRE)})
            if (std::llabs(Centimos(cuota) - std::llround(double(Centimos(f.base)) * tasa / 100)) > 1)
                o << "cuota " << cuota << " of " << f.base << " at " << tasa << "; ";
    }
    igual("bases", bases, Centimos(p.baseImponible));
    igual("IVA", ivas, Centimos(p.importeIVA));
    igual("RE", res, Centimos(p.importeRE));
    igual("page = TOTAL",
          Centimos(p.baseImponible) + Centimos(p.exento) + Centimos(p.importeIVA) + Centimos(p.importeRE) -
              Centimos(p.retencion) + Centimos(p.gastos) + Centimos(p.portes),
          Centimos(p.total));
    // the rounded totals the TOTAL rests on stand as they are
    igual("Total I.V.A.", Centimos(p.importeIVA), Centimos(ValDoble(Formato(db::Variant(t.importeIVA), 2))));
    igual("Total R.E.", Centimos(p.importeRE), Centimos(ValDoble(Formato(db::Variant(t.importeRE), 2))));
    igual("Retención", Centimos(p.retencion), Centimos(t.retencion));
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
        DocumentoTotales d;
        d.tipo = c.tipo;
        d.lineas = c.lineas;
        d.descuentoPP = db::Variant(c.pp);
        d.gastos = db::Variant(c.gastos);
        d.portes = db::Variant(c.portes);
        d.retencion = db::Variant(c.retencion);
        EXPECT_EQ(Descuadres(TotalesComoSeGuardara(d)), "");
    }
}

TEST_F(PieDocumentoTest, ThousandsOfRandomDocumentsAddUpOnTheirPage)
{
    std::mt19937 azar(45);
    const float tasas[][2] = {{21, 5.2f}, {10, 1.4f}, {4, 0.5f}, {0, 0}, {16, 4}, {18, 4}, {7, 1}, {8, 1}};
    auto uno = [&azar](int n) { return int(azar() % unsigned(n)); };
    for (int i = 0; i < 3000; ++i) {
        DocumentoTotales d;
        d.tipo = i % 3 == 0 ? QStringLiteral("Facturas de Compra") : QStringLiteral("Facturas de Venta");
        const bool conRE = uno(3) == 0;
        const int nTasas = 1 + uno(4);
        for (int n = 1 + uno(40); n > 0; --n) {
            const auto& tasa = tasas[uno(nTasas * 2)];
            // documents under some 100 000, where single precision still holds the cents
            const float cantidad = float(uno(30) - 3) / (uno(2) ? 1.0f : 100.0f);
            const float precio = float(uno(uno(10) == 0 ? 99999 : 5000)) / 100.0f;
            d.lineas.push_back(Linea(cantidad, precio, float(uno(4) == 0 ? uno(60) : 0), tasa[0], conRE ? tasa[1] : 0));
        }
        d.descuentoPP = db::Variant(float(uno(3) == 0 ? uno(1000) : 0) / 100.0f);
        d.retencion = db::Variant(float(uno(4) == 0 ? 15 : 0));
        d.gastos = db::Variant(float(uno(5) == 0 ? uno(2000) : 0) / 100.0f);
        const TotalesDocumento t = TotalesComoSeGuardara(d);
        const std::string fallo = Descuadres(t);
        if (!fallo.empty()) {
            ADD_FAILURE() << "document " << i << ": " << fallo;
            return;
        }
        // the share-out moves cents, not more
        ASSERT_LE(std::llabs(Centimos(t.pie.baseImponible) - Centimos(t.baseImponible)), 2) << "document " << i;
    }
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
