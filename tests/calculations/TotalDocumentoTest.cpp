#include "calculations/TotalDocumento.h"
#include "EmpresaCalculos.h"
#include "calculations/CalcularCampo.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaRegistros.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/DbError.h"
#include "support/BloqueoEnSentencia.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <vector>

namespace {

using pruebas::EmpresaCalculos;

class TotalDocumentoTest : public EmpresaCalculos
{
protected:
    void SetUp() override
    {
        EmpresaCalculos::SetUp();
        Poblar();
    }
};

struct Caso
{
    const char* tipo;
    int32_t numero;
    const char* concepto;
    QString esperado;
};

TEST_F(TotalDocumentoTest, ConceptosDeDocumentos)
{
    const std::vector<Caso> casos = {
        // Two rates, a line discount, a line without taxes (in the net and the total, not in the base),
        // expenses and freight.
        {"Facturas de Venta", 1, "Suma Bruto", "92,00"},
        {"Facturas de Venta", 1, "Dtos. Lineales", "5,00"},
        {"Facturas de Venta", 1, "Suma", "87,00"},
        {"Facturas de Venta", 1, "Importe Dto. PP", "0,00"},
        {"Facturas de Venta", 1, "Suma Neto", "87,00"},
        {"Facturas de Venta", 1, "Gastos", "3,00"},
        {"Facturas de Venta", 1, "Portes", "2,00"},
        {"Facturas de Venta", 1, "Base Imponible", "80,00"},
        {"Facturas de Venta", 1, "Base 21%", "65,00"},
        {"Facturas de Venta", 1, "IVA 21%", "13,65"},
        {"Facturas de Venta", 1, "Base 10%", "15,00"},
        {"Facturas de Venta", 1, "IVA 10%", "1,50"},
        {"Facturas de Venta", 1, "Base 4%", "0,00"},
        {"Facturas de Venta", 1, "IVA 4%", "0,00"},
        {"Facturas de Venta", 1, "Importe IVA", "15,15"},
        {"Facturas de Venta", 1, "Importe RE", "0,00"},
        {"Facturas de Venta", 1, "Total", "107,15"},
        {"Facturas de Venta", 1, "Importe Retencion", "0,00"},
        // Without its first line (20 at 21 %).
        {"Facturas de Venta", 1, "Total Destacado", "82,95"},
        // Outside the table: the total.
        {"Facturas de Venta", 1, "total", "107,15"},
        {"Facturas de Venta", 1, "Lo que sea", "107,15"},
        // Prompt-payment discount and withholding on the base.
        {"Facturas de Venta", 2, "Importe Dto. PP", "50,00"},
        {"Facturas de Venta", 2, "Base Imponible", "950,00"},
        {"Facturas de Venta", 2, "Importe IVA", "199,50"},
        {"Facturas de Venta", 2, "Importe Retencion", "142,50"},
        {"Facturas de Venta", 2, "Total", "1.007,00"},
        // Delivery notes 5 and 6 counted line by line; the note's discount (6 of 200, 3 %) replaces the
        // invoice's own 50 %; the note's expenses are not counted.
        {"Facturas de Venta", 3, "Suma Bruto", "200,00"},
        {"Facturas de Venta", 3, "Importe Dto. PP", "6,00"},
        {"Facturas de Venta", 3, "Suma Neto", "194,00"},
        {"Facturas de Venta", 3, "Gastos", "0,00"},
        {"Facturas de Venta", 3, "Base 21%", "145,50"},
        {"Facturas de Venta", 3, "Base 10%", "38,80"},
        {"Facturas de Venta", 3, "Base 4%", "9,70"},
        {"Facturas de Venta", 3, "IVA 4%", "0,39"},
        {"Facturas de Venta", 3, "RE 4%", "0,00"},
        {"Facturas de Venta", 3, "Base Imponible", "194,00"},
        {"Facturas de Venta", 3, "Importe IVA", "34,82"},
        {"Facturas de Venta", 3, "Importe RE", "5,04"},
        {"Facturas de Venta", 3, "Total", "233,86"},
        // The first line is a reference: nothing is left out.
        {"Facturas de Venta", 3, "Total Destacado", "233,86"},
        // Lines at IVA 21 with and without RE, and a line with RE and no IVA: each base counted once, and the
        // withholding (10 %) taken on that base.
        {"Facturas de Venta", 4, "Base Imponible", "250,00"},
        {"Facturas de Venta", 4, "Base 21%", "200,00"},
        {"Facturas de Venta", 4, "Importe IVA", "42,00"},
        {"Facturas de Venta", 4, "Importe RE", "7,20"},
        {"Facturas de Venta", 4, "RE 4%", "2,00"},
        {"Facturas de Venta", 4, "RE 1%", "0,00"},
        {"Facturas de Venta", 4, "RE 0.5%", "0,00"},
        {"Facturas de Venta", 4, "Importe Retencion", "25,00"},
        {"Facturas de Venta", 4, "Total", "274,20"},
        // "albaran5" and "ALBARÁN5" are ordinary lines.
        {"Facturas de Venta", 5, "Suma Bruto", "20,00"},
        {"Facturas de Venta", 5, "Total", "24,20"},
        // A reference whose number is no number refers to no document.
        {"Facturas de Venta", 6, "Total", "12,10"},
        // Six IVA rates and six RE rates: all of them in the taxes and the total.
        {"Facturas de Compra", 7, "Base Imponible", "600,00"},
        {"Facturas de Compra", 7, "Importe IVA", "70,00"},
        {"Facturas de Compra", 7, "Importe RE", "13,85"},
        {"Facturas de Compra", 7, "RE 0.5%", "0,50"},
        {"Facturas de Compra", 7, "RE 1%", "1,00"},
        {"Facturas de Compra", 7, "RE 4%", "4,00"},
        {"Facturas de Compra", 7, "Total", "683,85"},
        // A purchase invoice refers to purchase delivery notes.
        {"Facturas de Compra", 8, "Suma Bruto", "40,00"},
        {"Facturas de Compra", 8, "Total", "48,40"},
        {"Facturas de Compra", 8, "Importe Retencion", "0,00"},
        // A loop of references (13 -> 14 -> 13) and a note that refers to itself end, each counted once.
        {"Facturas de Compra", 20, "Suma Bruto", "30,00"},
        {"Facturas de Compra", 20, "Total", "36,30"},
        {"Albaranes de Compra", 13, "Suma Bruto", "30,00"},
        {"Albaranes de Compra", 15, "Total", "5,00"},
        // Tickets: prices include IVA; the base does not; the RE base is not added to it.
        {"Tickets de Venta", 1, "Suma Bruto", "121,00"},
        {"Tickets de Venta", 1, "Base Imponible", "100,00"},
        {"Tickets de Venta", 1, "Importe IVA", "21,00"},
        {"Tickets de Venta", 1, "Total", "121,00"},
        // The RE of a ticket line is charged on the same base as its IVA, the amount without IVA.
        {"Tickets de Venta", 2, "Base Imponible", "100,00"},
        {"Tickets de Venta", 2, "Importe RE", "5,20"},
        {"Tickets de Venta", 2, "Total", "121,00"},
        {"Tickets de Venta", 5, "Importe Dto. PP", "12,10"},
        {"Tickets de Venta", 5, "Base Imponible", "90,00"},
        {"Tickets de Venta", 5, "Importe IVA", "18,90"},
        {"Tickets de Venta", 5, "Total", "108,90"},
        {"Tickets de Venta", 5, "Gastos", "0,00"},
        // A document that does not exist.
        {"Facturas de Venta", 999, "Total", "0,00"},
        {"Facturas de Venta", 999, "Base Imponible", "0,00"},
        {"No Existe", 1, "Total", "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TotalDocumento(c.numero, QString::fromUtf8(c.tipo), QString(), QString::fromUtf8(c.concepto)),
                  c.esperado)
            << c.tipo << " " << c.numero << " " << c.concepto;
}

struct Tramos
{
    std::vector<float> iva;
    std::vector<float> baseIVA;
    std::vector<float> re;
    std::vector<float> baseRE;
};

Tramos LeerTramos()
{
    Tramos t;
    for (int i = 1; i <= 5; ++i) {
        t.iva.push_back(gPorcentajeIVA[i]);
        t.baseIVA.push_back(gBaseImponible[i]);
        t.re.push_back(gPorcentajeRE[i]);
        t.baseRE.push_back(gBaseRE[i]);
    }
    return t;
}

TEST_F(TotalDocumentoTest, TramosEnElOrdenDeLasLineasConLasNotasEnSuLugar)
{
    TotalDocumento(3, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Gastos"));
    const Tramos t = LeerTramos();
    EXPECT_EQ(t.iva, (std::vector<float>{21, 4, 10, 0, 0}));
    EXPECT_EQ(t.baseIVA, (std::vector<float>{145.5f, 10.0f - 10.0f * 3 / 100, 38.8f, 0, 0}));
    EXPECT_EQ(t.re, (std::vector<float>{5.2f, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(gImporteIVA[1], 145.5f * 21 / 100);
    EXPECT_FLOAT_EQ(gImporteRE[1], 97.0f * 5.2f / 100);
}

TEST_F(TotalDocumentoTest, UnSextoTipoCuentaPeroLosTramosGuardanLosCincoPrimeros)
{
    TotalDocumento(7, QStringLiteral("Facturas de Compra"), QString(), QStringLiteral("Total"));
    const Tramos t = LeerTramos();
    EXPECT_EQ(t.iva, (std::vector<float>{4, 10, 21, 7, 16}));
    EXPECT_EQ(t.re, (std::vector<float>{0.5f, 1, 1.4f, 4, 5.2f}));
    EXPECT_EQ(t.baseIVA, (std::vector<float>{100, 100, 100, 100, 100}));
}

TEST_F(TotalDocumentoTest, LosTramosDescribenElUltimoDocumentoCalculado)
{
    TotalDocumento(7, QStringLiteral("Facturas de Compra"), QString(), QStringLiteral("Total"));
    TotalDocumento(1, QStringLiteral("Tickets de Venta"), QString(), QStringLiteral("Total"));
    Tramos t = LeerTramos();
    EXPECT_EQ(t.iva, (std::vector<float>{21, 0, 0, 0, 0}));
    EXPECT_EQ(t.baseIVA, (std::vector<float>{100, 0, 0, 0, 0}));
    EXPECT_EQ(t.re, (std::vector<float>{0, 0, 0, 0, 0}));
    TotalDocumento(999, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Total"));
    t = LeerTramos();
    EXPECT_EQ(t.iva, (std::vector<float>{0, 0, 0, 0, 0}));
}

TEST_F(TotalDocumentoTest, EnUnTicketElREVaSobreLaMismaBaseQueElIVA)
{
    // 121 with IVA 21 and RE 5,2, then the same with a prompt-payment discount of 10 %, and a line with RE and no IVA
    Documento(QStringLiteral("Tickets de Venta"), 6, {{"Descuento PP", 10.0f}}, {{"A1", 1, 121, 0, 21, 5.2f, 0}});
    Documento(QStringLiteral("Tickets de Venta"), 7, {}, {{"A1", 2, 50, 0, 0, 1, 0}});
    const struct
    {
        int32_t numero;
        const char* concepto;
        const char* esperado;
    } casos[] = {
        {6, "Base Imponible", "90,00"},  {6, "Importe IVA", "18,90"}, {6, "Importe RE", "4,68"}, {6, "Total", "108,90"},
        {7, "Base Imponible", "100,00"}, {7, "Importe RE", "1,00"},   {7, "Total", "100,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(
            TotalDocumento(c.numero, QStringLiteral("Tickets de Venta"), QString(), QString::fromUtf8(c.concepto)),
            c.esperado)
            << c.numero << " " << c.concepto;
    TotalDocumento(6, QStringLiteral("Tickets de Venta"), QString(), QStringLiteral("Total"));
    EXPECT_EQ(gBaseRE[1], gBaseImponible[1]);
    EXPECT_FLOAT_EQ(gBaseRE[1], 90);
}

TEST_F(TotalDocumentoTest, TotalConLosDecimalesDeTotalYElRestoConLosDeMoneda)
{
    gDecimalesTotalDocumento = 3;
    EXPECT_EQ(TotalDocumento(1, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Total")),
              QStringLiteral("107,150"));
    EXPECT_EQ(TotalDocumento(1, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Otro")),
              QStringLiteral("107,15"));
    EXPECT_EQ(TotalDocumento(3, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Total Destacado")),
              QStringLiteral("233,86"));
    gTipoMoneda = 0;
    EXPECT_EQ(TotalDocumento(1, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Total")), QString());
}

TEST_F(TotalDocumentoTest, LlamadaInternaSumaALosTramosSinVaciarlos)
{
    TotalDocumento(1, QStringLiteral("Tickets de Venta"), QString(), QStringLiteral("Total"));
    TotalesDocumento nota;
    CalcularTotalesDocumento(5, QStringLiteral("Albaranes de Venta"), nota, true, QString(), false);
    EXPECT_FLOAT_EQ(nota.sumaBruto, 60);
    EXPECT_FLOAT_EQ(nota.importeDtoPP, 6);
    const Tramos t = LeerTramos();
    EXPECT_EQ(t.iva, (std::vector<float>{21, 4, 0, 0, 0}));
    EXPECT_EQ(t.baseIVA, (std::vector<float>{150, 10, 0, 0, 0}));
}

// The lines are read by the fields the totals use; a table that lacks one of them, or a query widened by an
// extra text, is read whole and gives the same figures.
TEST_F(TotalDocumentoTest, UnaTablaSinUnCampoOUnTextoExtraDanLasMismasCifras)
{
    const auto total = [](const char* extra) {
        return TotalDocumento(1, QStringLiteral("Facturas de Venta"), QString::fromUtf8(extra),
                              QStringLiteral("Total"));
    };
    EXPECT_EQ(total(""), QStringLiteral("107,15"));
    EXPECT_EQ(total(" AS L"), QStringLiteral("107,15"));
    ASSERT_EQ(sqlite3_exec(gBD->handle(), "ALTER TABLE \"Lineas Facturas de Venta\" DROP COLUMN \"RE\"", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(total(""), QStringLiteral("107,15"));
    EXPECT_EQ(LeerTramos().re, (std::vector<float>{0, 0, 0, 0, 0}));
}

// Another copy holds the file at one reading of a document's totals: the computation raises the busy file, never a
// figure made without that reading, whoever asks (TotalDocumento, the totals of a document about to be saved, a
// statistic summing totals); asked again, the figure is whole.
TEST_F(TotalDocumentoTest, UnaLecturaQueEncuentraElFicheroOcupadoNoDaCifra)
{
    const QString fv = QStringLiteral("Facturas de Venta");
    Documento(fv, 9, {{"Fecha", pruebas::Dia(2024, 5, 1)}}, {});
    DocumentoTotales conNotas; // invoice 3 as an editor holds it
    conNotas.tipo = fv;
    for (const int32_t nota : {5, 6}) {
        LineaTotales referencia;
        referencia.albaran = nota;
        conNotas.lineas.push_back(referencia);
    }
    const auto total = [&](int32_t numero) { return TotalDocumento(numero, fv, QString(), QStringLiteral("Total")); };
    const struct
    {
        const char* que;
        const char* fragmento;
        int vez;
        std::function<QString()> calcular;
        QString cifra;
    } casos[] = {
        {"an invoice's lines", "FROM [Lineas Facturas de Venta]", 1, [&] { return total(3); }, "233,86"},
        {"the header of an invoice without lines", "FROM [Cabecera Facturas de Venta]", 1, [&] { return total(9); },
         "0,00"},
        {"its first delivery note", "FROM [Lineas Albaranes de Venta]", 1, [&] { return total(3); }, "233,86"},
        {"its second delivery note", "FROM [Lineas Albaranes de Venta]", 2, [&] { return total(3); }, "233,86"},
        {"a note of a document about to be saved", "FROM [Lineas Albaranes de Venta]", 2,
         [&] { return TextoTotal(TotalesComoSeGuardara(conNotas)); }, "108,01"},
        {"a statistic of invoices' totals", "FROM [Lineas Facturas de Venta]", 1,
         [] {
             return CalcularCampo(QStringLiteral("Clientes"), db::Variant(1), QStringLiteral("Importe Total Facturas"));
         },
         "1.114,15"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        {
            BloqueoEnSentencia bloqueo(empresa().bd().handle(), empresa().ruta(), c.fragmento, c.vez);
            EXPECT_EQ(numeroDeError([&] { c.calcular(); }), db::ErrBloqueado);
            EXPECT_EQ(bloqueo.bloqueadas(), 1) << bloqueo.sentencias().constData();
        }
        EXPECT_EQ(c.calcular(), c.cifra);
    }
}

TEST(TipoLineaTest, SoloAlbaranEnMayusculasOConInicialMayuscula)
{
    struct
    {
        const char* articulo;
        const char* tipo;
    } casos[] = {{"ALBARAN12", "albaran"}, {"Albaran12", "albaran"}, {"ALBARAN", "albaran"},
                 {"albaran12", "normal"},  {"AlBaRaN12", "normal"},  {"ALBARÁN12", "normal"},
                 {"ALBARA", "normal"},     {"", "normal"},           {"A1", "normal"}};
    for (const auto& c : casos) {
        EXPECT_EQ(TipoLinea(QString::fromUtf8(c.articulo)), QString::fromUtf8(c.tipo)) << c.articulo;
        // the totals look at a stored code in its bytes
        EXPECT_EQ(EsLineaAlbaran(QByteArrayView(c.articulo)), QByteArrayView(c.tipo) == "albaran") << c.articulo;
    }
}

} // namespace
