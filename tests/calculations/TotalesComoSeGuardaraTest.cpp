#include "EmpresaCalculos.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pruebas::EmpresaCalculos;

class TotalesComoSeGuardaraTest : public EmpresaCalculos
{
protected:
    void SetUp() override
    {
        EmpresaCalculos::SetUp();
        Poblar();
    }

    // A stored document as a window holds it before saving: every value the text its cell or field shows (money,
    // quantity and discount decimals, rates in their general form) read back, a reference line by its number.
    static DocumentoTotales EnPantalla(const QString& tipo, int32_t numero)
    {
        db::Database& bd = *gBD;
        auto celda = [](const db::Variant& v, std::optional<int> formato) {
            return db::Variant(ValSimple(Formato(v, formato)));
        };
        DocumentoTotales d;
        d.tipo = tipo;
        d.numero = numero;
        db::Recordset c = bd.openRecordset(QStringLiteral("SELECT * FROM [Cabecera %1] WHERE [Numero]=?").arg(tipo),
                                           db::TipoRecordset::Snapshot, {db::Variant(numero)});
        auto cabecera = [&](const char* campo, int formato) {
            return c.fieldExists(QString::fromLatin1(campo)) ? celda(c.field(QString::fromLatin1(campo)), formato)
                                                             : db::Variant();
        };
        d.descuentoPP = cabecera("Descuento PP", FormatoDescuento);
        d.gastos = cabecera("Gastos", gTipoMoneda);
        d.portes = cabecera("Portes", gTipoMoneda);
        d.retencion = cabecera("Retencion", FormatoDescuento);
        db::Recordset l =
            bd.openRecordset(QStringLiteral("SELECT * FROM [Lineas %1] WHERE [Numero]=? ORDER BY [Linea]").arg(tipo),
                             db::TipoRecordset::Snapshot, {db::Variant(numero)});
        for (; !l.eof(); l.moveNext()) {
            LineaTotales t;
            const db::Variant articulo = l.field(QStringLiteral("Articulo"));
            if (EsLineaAlbaran(articulo)) {
                t.albaran = ValLargo(articulo.texto().mid(7));
            } else {
                t.cantidad = celda(l.field(QStringLiteral("Cantidad")), FormatoCantidades);
                t.precio = celda(l.field(QStringLiteral("Precio")), gTipoMoneda);
                t.descuento = celda(l.field(QStringLiteral("Descuento")), FormatoDescuento);
                t.iva = celda(l.field(QStringLiteral("IVA")), std::nullopt);
                t.re = celda(l.field(QStringLiteral("RE")), std::nullopt);
            }
            d.lineas.push_back(t);
        }
        return d;
    }
};

void ExpectIguales(const TotalesDocumento& a, const TotalesDocumento& b, const std::string& caso)
{
    const std::pair<const char*, std::pair<float, float>> valores[] = {
        {"sumaBruto", {a.sumaBruto, b.sumaBruto}},
        {"dtosLineales", {a.dtosLineales, b.dtosLineales}},
        {"importeDtoPP", {a.importeDtoPP, b.importeDtoPP}},
        {"sumaNeto", {a.sumaNeto, b.sumaNeto}},
        {"baseImponible", {a.baseImponible, b.baseImponible}},
        {"gastos", {a.gastos, b.gastos}},
        {"portes", {a.portes, b.portes}},
        {"total", {a.total, b.total}},
        {"importeIVA", {a.importeIVA, b.importeIVA}},
        {"importeRE", {a.importeRE, b.importeRE}},
        {"retencion", {a.retencion, b.retencion}},
        {"porcentajeDtoPP", {a.porcentajeDtoPP, b.porcentajeDtoPP}},
    };
    for (const auto& [nombre, par] : valores)
        EXPECT_EQ(par.first, par.second) << caso << " " << nombre;
}

// Every document of the company, held in memory as a window holds it, gives exactly what the stored computation
// gives once it is stored: references to delivery notes (a loop of them too), prompt payment from the header and
// from the notes, withholding, expenses and freight, RE without IVA, tickets, the first line left out or not.
TEST_F(TotalesComoSeGuardaraTest, LoQueSeVaAGuardarDaLoMismoQueLoGuardado)
{
    const std::pair<const char*, std::vector<int32_t>> documentos[] = {
        {"Facturas de Venta", {1, 2, 3, 4, 5, 6}}, {"Albaranes de Venta", {5, 6}},
        {"Facturas de Compra", {7, 8, 20}},        {"Albaranes de Compra", {5, 13, 14, 15}},
        {"Tickets de Venta", {1, 2, 3, 4, 5}},
    };
    for (const auto& [tipo, numeros] : documentos)
        for (int32_t n : numeros)
            for (bool sinPrimera : {false, true}) {
                const QString t = QString::fromUtf8(tipo);
                TotalesDocumento guardado;
                CalcularTotalesDocumento(n, t, guardado, false, QString(), sinPrimera);
                ExpectIguales(TotalesComoSeGuardara(EnPantalla(t, n), sinPrimera), guardado,
                              std::string(tipo) + " " + std::to_string(n) + (sinPrimera ? " sin primera" : ""));
            }
}

// A document that is not stored yet: its own lines and header, the notes it names read as stored; the shared
// tax-rate slots, which the print engine reads after its own call, stay as the last stored computation left them.
TEST_F(TotalesComoSeGuardaraTest, UnDocumentoNuevoConAlbaranesYLosTramosCompartidosIntactos)
{
    TotalesDocumento guardado;
    CalcularTotalesDocumento(7, QStringLiteral("Facturas de Compra"), guardado, false, QString(), false);
    const float tramo1 = gBaseImponible[1];

    DocumentoTotales nueva;
    nueva.tipo = QStringLiteral("Facturas de Venta");
    nueva.retencion = db::Variant(15.0f);
    nueva.descuentoPP = db::Variant(50.0f); // gives way to the discount of note 5
    LineaTotales referencia;
    referencia.albaran = 5;
    LineaTotales propia;
    propia.cantidad = db::Variant(2.0f);
    propia.precio = db::Variant(50.0f);
    propia.iva = db::Variant(21.0f);
    nueva.lineas = {referencia, propia};
    const TotalesDocumento t = TotalesComoSeGuardara(nueva);
    // note 5: 50 at 21 % and 10 at 4 %, 6 of prompt payment (3,75 % of 160); the invoice's own 100 at 21 %; IVA
    // 30,70 on the bases 144,375 and 9,625; 15 % withheld of 154
    EXPECT_FLOAT_EQ(t.sumaBruto, 160);
    EXPECT_FLOAT_EQ(t.importeDtoPP, 6);
    EXPECT_FLOAT_EQ(t.porcentajeDtoPP, 3.75f);
    EXPECT_FLOAT_EQ(t.baseImponible, 154);
    EXPECT_FLOAT_EQ(t.retencion, 23.1f);
    EXPECT_EQ(Formato(db::Variant(t.total), FormatoTotalDocumento), QStringLiteral("161,60"));
    EXPECT_EQ(gBaseImponible[1], tramo1);
}

namespace {

struct LineaCuadre
{
    float cantidad, precio, descuento, iva;
};

DocumentoTotales Ticket(const std::vector<LineaCuadre>& lineas, float descuentoPP)
{
    DocumentoTotales d;
    d.tipo = QStringLiteral("Tickets de Venta");
    d.descuentoPP = db::Variant(descuentoPP);
    for (const LineaCuadre& l : lineas)
        d.lineas.push_back({std::nullopt, db::Variant(l.cantidad), db::Variant(l.precio), db::Variant(l.descuento),
                            db::Variant(l.iva), db::Variant(0.0f)});
    return d;
}

long long Centimos(float v)
{
    return std::llround(double(ValDoble(Formato(db::Variant(v), gTipoMoneda))) * 100);
}

} // namespace

// A ticket's figures add up as they are printed: every rate's base plus every rate's IVA (a rate of 0 has its
// amount as base) is the TOTAL to the cent, with the prompt-payment discount typed as a percentage or as an amount
// (the till turns an amount into the percentage of the gross sum), at one, two and three rates; the TOTAL itself
// is the net sum less the discount taken once.
TEST_F(TotalesComoSeGuardaraTest, ATicketsBasesAndIVAAddUpToItsTotal)
{
    const std::vector<LineaCuadre> dosTasas = {{1, 2.5f, 0, 4}, {1, 4.94f, 0, 10}};
    const std::vector<LineaCuadre> tresTasas = {
        {3, 1.1f, 0, 4}, {2, 0.95f, 10, 10}, {1, 7.5f, 0, 21}, {0.355f, 12.99f, 0, 21}};
    const std::vector<LineaCuadre> conCero = {{2, 1.5f, 0, 0}, {1, 7.44f, 0, 10}, {1, 3.33f, 0, 21}};
    const std::vector<LineaCuadre> conAbono = {{1, 9.99f, 0, 21}, {-1, 4.99f, 0, 10}, {2, 0.99f, 0, 4}};
    const struct
    {
        const char* caso;
        std::vector<LineaCuadre> lineas;
        float porcentaje; // of the prompt-payment discount
        float importe;    // or its amount, 0 for none
        const char* total;
    } casos[] = {
        {"one rate at 5 %", {{1, 7.44f, 0, 10}}, 5, 0, "7,07"},
        {"one rate, the amount 0,35", {{1, 7.44f, 0, 10}}, 0, 0.35f, "7,09"},
        {"two rates at 5 %", dosTasas, 5, 0, "7,07"},
        {"two rates, the amount 0,37", dosTasas, 0, 0.37f, "7,07"},
        {"three rates at 3 %", tresTasas, 3, 0, "16,67"},
        {"three rates, the amount 1,11", tresTasas, 0, 1.11f, "16,09"},
        {"three rates, no discount", tresTasas, 0, 0, "17,19"},
        {"a rate of 0 at 7,5 %", conCero, 7.5f, 0, "12,74"},
        {"a refund line at 12,5 %", conAbono, 12.5f, 0, "6,11"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        float porcentaje = c.porcentaje;
        if (c.importe != 0) {
            const TotalesDocumento bruto = TotalesComoSeGuardara(Ticket(c.lineas, 0));
            porcentaje = ValSimple(Formato(db::Variant(c.importe * 100.0f / bruto.sumaBruto), FormatoDescuento));
        }
        const TotalesDocumento t = TotalesComoSeGuardara(Ticket(c.lineas, porcentaje));
        EXPECT_EQ(Formato(db::Variant(t.total), FormatoTotalDocumento), c.total);
        long long suma = 0;
        long long bases = 0;
        long long ivas = 0;
        for (const TramoTotales& tramo : t.tramosTicket) {
            suma += Centimos(tramo.base) + Centimos(tramo.importe);
            if (tramo.porcentaje != 0)
                bases += Centimos(tramo.base);
            ivas += Centimos(tramo.importe);
        }
        EXPECT_EQ(suma, Centimos(t.total));
        EXPECT_EQ(Centimos(t.baseImponible), bases);
        EXPECT_EQ(Centimos(t.importeIVA), ivas);
    }
}

// The stored ticket gives the same bases to the print engine's concepts: "Base 10%" and "IVA 10%" are the figures
// of the rate, and with the base of a rate of 0 they make the TOTAL.
TEST_F(TotalesComoSeGuardaraTest, AStoredTicketPrintsTheBasesThatAddUp)
{
    Fila("Cabecera Tickets de Venta", {{"Numero", 90}, {"Fecha", pruebas::Dia(2026, 12, 15)}, {"Descuento PP", 5.0f}});
    Fila("Lineas Tickets de Venta", {{"Numero", 90},
                                     {"Linea", 1},
                                     {"Articulo", "VINO"},
                                     {"Cantidad", 1.0f},
                                     {"Precio", 7.44f},
                                     {"Descuento", 0.0f},
                                     {"IVA", 10.0f}});
    Fila("Lineas Tickets de Venta", {{"Numero", 90},
                                     {"Linea", 2},
                                     {"Articulo", "PAN"},
                                     {"Cantidad", 1.0f},
                                     {"Precio", 2.5f},
                                     {"Descuento", 0.0f},
                                     {"IVA", 4.0f}});
    const std::pair<const char*, const char*> conceptos[] = {
        {"Total", "9,44"},  {"Base 10%", "6,43"},       {"IVA 10%", "0,64"},     {"Base 4%", "2,28"},
        {"IVA 4%", "0,09"}, {"Base Imponible", "8,71"}, {"Importe IVA", "0,73"},
    };
    for (const auto& [concepto, valor] : conceptos)
        EXPECT_EQ(TotalDocumento(90, QStringLiteral("Tickets de Venta"), QString(), QString::fromLatin1(concepto)),
                  valor)
            << concepto;
}

} // namespace
