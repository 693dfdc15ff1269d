#include "EmpresaCalculos.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

#include <gtest/gtest.h>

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

} // namespace
