#include "support/PieImpreso.h"
#include "FormatoEnEmpresa.h"
#include "calculations/TotalDocumento.h"
#include "common/FormatoValores.h"
#include "printing/ImprimirDocumento.h"

#include <QDate>

#include <cmath>
#include <map>
#include <optional>
#include <utility>

using pruebas::LeerPie;
using pruebas::PieLeido;
using T = print::Operacion::Tipo;

namespace {

long long Centimos(const QString& texto)
{
    return std::llround(ValDoble(texto) * 100);
}

class PieImpresoTest : public FormatoEnEmpresa
{
protected:
    void SetUp() override
    {
        FormatoEnEmpresa::SetUp();
        formatosDeLaPlantilla();
        empresa.insertar("Clientes", {{"Codigo", int32_t(3)}, {"Razon Social", "Ferretería López"}});
    }

    struct Linea
    {
        float cantidad, precio, descuento, iva, re;
    };
    void documento(const QString& tipo, int32_t numero, EmpresaPrueba::Fila cabecera,
                   std::initializer_list<Linea> lineas) const
    {
        empresa.insertar("Cabecera " + tipo, {{"Numero", numero}, {"Fecha", QDate(2026, 12, 15)}});
        for (const auto& [campo, valor] : cabecera)
            empresa.bd().execute(QStringLiteral("UPDATE [Cabecera %1] SET [%2]=? WHERE [Numero]=?").arg(tipo, campo),
                                 {valor, db::Variant(numero)});
        int32_t n = 0;
        for (const Linea& l : lineas)
            empresa.insertar("Lineas " + tipo, {{"Numero", numero},
                                                {"Linea", ++n},
                                                {"Articulo", QStringLiteral("A%1").arg(n)},
                                                {"Descripcion", QStringLiteral("Artículo %1").arg(n)},
                                                {"Cantidad", l.cantidad},
                                                {"Precio", l.precio},
                                                {"Descuento", l.descuento},
                                                {"IVA", l.iva},
                                                {"RE", l.re}});
    }

    PieLeido imprimir(int32_t formato, int32_t numero) const
    {
        grabacion->limpiar();
        EXPECT_TRUE(ImprimirDocumento(formato, numero));
        return LeerPie(grabacion->de(T::Texto));
    }
};

} // namespace

// A sales invoice of an RE customer at four rates (16 % and 18 % sharing RE 4 %), an exempt line, prompt payment,
// withholding, expenses and freight: on paper every row and total adds up as an adviser adds the page, each RE
// stands on the row of its IVA, and the TOTAL is the stored one.
TEST_F(PieImpresoTest, APrintedInvoiceAddsUpOnItsPage)
{
    documento(
        "Facturas de Venta", 1,
        {{"Cliente", int32_t(3)}, {"Descuento PP", 2.0f}, {"Retencion", 15.0f}, {"Gastos", 3.05f}, {"Portes", 2.0f}},
        {{26, 0.09f, 50, 4, 0.5f},
         {13, 6.64f, 0, 18, 4},
         {3, 3.33f, 0, 16, 4},
         {1, 7, 0, 0, 0},
         {2, 1.11f, 5, 10, 1.4f}});
    const PieLeido pie = imprimir(6, 1);
    ASSERT_EQ(pie.filas.size(), 4u);
    const std::pair<const char*, const char*> tasas[] = {{"4", "0,5"}, {"18", "4"}, {"16", "4"}, {"10", "1,4"}};
    long long bases = 0, ivas = 0, res = 0;
    for (int n = 1; n <= 4; ++n) {
        const auto& fila = pie.filas.at(n);
        EXPECT_EQ(fila.at(1), tasas[n - 1].first) << n;
        EXPECT_EQ(fila.at(3), tasas[n - 1].second) << n;
        const long long base = Centimos(fila.at(0));
        const long long iva = Centimos(fila.at(2));
        const long long re = Centimos(fila.at(4));
        EXPECT_LE(std::llabs(iva - std::llround(base * ValDoble(fila.at(1)) / 100)), 1) << n;
        EXPECT_LE(std::llabs(re - std::llround(base * ValDoble(fila.at(3)) / 100)), 1) << n;
        bases += base;
        ivas += iva;
        res += re;
    }
    const auto total = [&pie](const char* etiqueta) { return Centimos(pie.totales.at(QString::fromUtf8(etiqueta))); };
    EXPECT_EQ(bases, total("Base imponible"));
    EXPECT_EQ(ivas, total("Total I.V.A."));
    EXPECT_EQ(res, total("Total R.E."));
    EXPECT_EQ(total("Exento"), 686); // 7,00 less 2 %
    EXPECT_EQ(total("Suma") - total("Dto. P.P."), total("Base imponible") + total("Exento"));
    const QString guardado = TotalDocumento(1, "Facturas de Venta", QString(), "Total");
    EXPECT_TRUE(grabacion->textos().contains(guardado));
    EXPECT_EQ(total("Base imponible") + total("Exento") + total("Total I.V.A.") + total("Total R.E.") -
                  total("Retención") + total("Gastos") + total("Portes"),
              Centimos(guardado));
}

// A ticket on the ready A4 format: its bases, its exempt amount and its IVA make its TOTAL on paper.
TEST_F(PieImpresoTest, APrintedTicketsBasesExemptAmountAndIVAMakeItsTotal)
{
    documento("Tickets de Venta", 1, {{"Descuento PP", 5.0f}, {"Forma de Pago", "Efectivo"}, {"Entrega", 50.0f}},
              {{1, 7.44f, 0, 10, 0}, {3, 1.1f, 0, 4, 0}, {2, 1.5f, 0, 0, 0}, {0.355f, 12.99f, 0, 21, 0}});
    const PieLeido pie = imprimir(5, 1);
    long long bases = 0, ivas = 0;
    for (const auto& [n, fila] : pie.filas) {
        bases += Centimos(fila.count(0) ? fila.at(0) : QString());
        ivas += Centimos(fila.count(2) ? fila.at(2) : QString());
    }
    const auto total = [&pie](const char* etiqueta) { return Centimos(pie.totales.at(QString::fromUtf8(etiqueta))); };
    EXPECT_EQ(bases, total("Base imponible"));
    EXPECT_EQ(ivas, total("Total I.V.A."));
    EXPECT_EQ(total("Exento"), 285); // 3,00 less 5 %
    EXPECT_EQ(total("Base imponible") + total("Exento") + total("Total I.V.A."),
              Centimos(TotalDocumento(1, "Tickets de Venta", QString(), "Total")));
}
