#include "support/PieImpreso.h"
#include "FormatoEnEmpresa.h"
#include "calculations/TotalDocumento.h"
#include "cashclose/CierreCaja.h"
#include "cashclose/MovimientosCaja.h"
#include "common/FormatoValores.h"
#include "printing/ImprimirDocumento.h"
#include "schema/FormatosIniciales.h"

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

    // The rates of each printed row ("16|4": IVA and RE as printed, an empty RE blank), and the page added up as an
    // adviser adds it: the rows to the totals beside them, "Suma" less the discount to the bases and the exempt
    // amount, and the totals to the TOTAL of the document. A ticket's prices hold their IVA (`preciosConIva`): its
    // "Suma" is no sum of bases and is left out.
    static QStringList SumarPagina(const PieLeido& pie, const QString& total, bool preciosConIva = false)
    {
        const auto celda = [](const std::map<int, QString>& fila, int columna) {
            return fila.count(columna) ? fila.at(columna) : QString();
        };
        const auto importe = [&pie](const char* etiqueta) {
            const auto it = pie.totales.find(QString::fromUtf8(etiqueta));
            return it == pie.totales.end() ? 0LL : Centimos(it->second);
        };
        QStringList tasas;
        long long bases = 0, ivas = 0, res = 0;
        for (const auto& [n, fila] : pie.filas) {
            tasas << celda(fila, 1) + '|' + celda(fila, 3);
            bases += Centimos(celda(fila, 0));
            ivas += Centimos(celda(fila, 2));
            res += Centimos(celda(fila, 4));
        }
        EXPECT_EQ(bases, importe("Base imponible"));
        EXPECT_EQ(ivas, importe("Total I.V.A."));
        EXPECT_EQ(res, importe("Total R.E."));
        if (!preciosConIva) {
            EXPECT_EQ(importe("Suma") - importe("Dto. P.P."), importe("Base imponible") + importe("Exento"));
        }
        EXPECT_EQ(importe("Base imponible") + importe("Exento") + importe("Total I.V.A.") + importe("Total R.E.") -
                      importe("Retención") + importe("Gastos") + importe("Portes"),
                  Centimos(total));
        return tasas;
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
    const QString guardado = TotalDocumento(1, "Facturas de Venta", QString(), "Total");
    EXPECT_TRUE(grabacion->textos().contains(guardado));
    EXPECT_EQ(SumarPagina(pie, guardado), QStringList({"4|0,5", "18|4", "16|4", "10|1,4"}));
    // each IVA and RE is its rate of the row's base, within a cent
    for (const auto& [n, fila] : pie.filas) {
        const long long base = Centimos(fila.at(0));
        EXPECT_LE(std::llabs(Centimos(fila.at(2)) - std::llround(base * ValDoble(fila.at(1)) / 100)), 1) << n;
        EXPECT_LE(std::llabs(Centimos(fila.at(4)) - std::llround(base * ValDoble(fila.at(3)) / 100)), 1) << n;
    }
    EXPECT_EQ(Centimos(pie.totales.at("Exento")), 686); // 7,00 less 2 %
}

// A ticket on the ready A4 format: its bases, its exempt amount and its IVA make its TOTAL on paper.
TEST_F(PieImpresoTest, APrintedTicketsBasesExemptAmountAndIVAMakeItsTotal)
{
    documento("Tickets de Venta", 1, {{"Descuento PP", 5.0f}, {"Forma de Pago", "Efectivo"}, {"Entrega", 50.0f}},
              {{1, 7.44f, 0, 10, 0}, {3, 1.1f, 0, 4, 0}, {2, 1.5f, 0, 0, 0}, {0.355f, 12.99f, 0, 21, 0}});
    const PieLeido pie = imprimir(5, 1);
    SumarPagina(pie, TotalDocumento(1, "Tickets de Venta", QString(), "Total"), true);
    EXPECT_EQ(Centimos(pie.totales.at("Exento")), 285); // 3,00 less 5 %
}

// An invoice of two delivery notes of two IVA periods (16, 7 and 4 % with their RE; 18, 8, 21 and 10 % with theirs):
// seven rows, each printed on the template's invoice with its rates, and the page adds up.
TEST_F(PieImpresoTest, SevenTaxRowsOfAnInvoiceOfNotesArePrintedAndAddUp)
{
    documento("Albaranes de Venta", 1, {{"Cliente", int32_t(3)}},
              {{3, 12.35f, 0, 16, 4}, {2, 7.1f, 0, 7, 1}, {5, 1.15f, 0, 4, 0.5f}});
    documento("Albaranes de Venta", 2, {{"Cliente", int32_t(3)}},
              {{1, 30.4f, 0, 18, 4}, {4, 2.2f, 0, 8, 1}, {2, 9.99f, 10, 21, 5.2f}, {6, 0.85f, 0, 10, 1.4f}});
    empresa.insertar("Cabecera Facturas de Venta",
                     {{"Numero", int32_t(1)}, {"Fecha", QDate(2026, 12, 15)}, {"Cliente", int32_t(3)}});
    for (int32_t nota : {1, 2})
        empresa.insertar("Lineas Facturas de Venta", {{"Numero", int32_t(1)},
                                                      {"Linea", nota},
                                                      {"Articulo", QStringLiteral("ALBARAN%1").arg(nota)},
                                                      {"Descripcion", QStringLiteral("Albarán %1").arg(nota)}});
    const PieLeido pie = imprimir(6, 1);
    EXPECT_EQ(SumarPagina(pie, TotalDocumento(1, "Facturas de Venta", QString(), "Total")),
              QStringList({"16|4", "7|1", "4|0,5", "18|4", "8|1", "21|5,2", "10|1,4"}));
}

// A cash close of tickets at seven IVA rates: its invoice prints seven rows on the template's invoice, and its page
// adds up to the TOTAL its receipts hold.
TEST_F(PieImpresoTest, SevenTaxRowsOfACloseArePrintedAndAddUp)
{
    gClienteTickets = 3;
    const QDate dia(2026, 12, 15);
    int32_t numero = 0;
    for (float iva : {21.0f, 10.0f, 4.0f, 18.0f, 8.0f, 16.0f, 7.0f})
        for (float precio : {3.35f, 12.9f}) {
            empresa.insertar(
                "Cabecera Tickets de Venta",
                {{"Numero", ++numero}, {"Fecha", dia}, {"Forma de Pago", "Efectivo"}, {"Entrega", 100.0f}});
            empresa.insertar("Lineas Tickets de Venta", {{"Numero", numero},
                                                         {"Linea", int32_t(1)},
                                                         {"Articulo", "A1"},
                                                         {"Cantidad", 1.0f},
                                                         {"Precio", precio * (1 + iva / 100)},
                                                         {"IVA", iva}});
        }
    const cierre::ResultadoCierre r = cierre::RealizarCierre("15-12-2026", cierre::CargarMovimientos(dia));
    ASSERT_TRUE(r.facturaEfectivo);
    const PieLeido pie = imprimir(6, *r.facturaEfectivo);
    EXPECT_EQ(SumarPagina(pie, TotalDocumento(*r.facturaEfectivo, "Facturas de Venta", QString(), "Total")),
              QStringList({"21|", "10|", "4|", "18|", "8|", "16|", "7|"}));
}

// A close of one ticket of three rates whose invoice, written to seven figures, came to a step over its ticket
// (718.763,60): its printed page states the ticket's 718.763,50 and adds up to it.
TEST_F(PieImpresoTest, ALargeCloseIsPrintedWithItsTicketsTotal)
{
    gClienteTickets = 3;
    const QDate dia(2026, 12, 15);
    empresa.insertar("Cabecera Tickets de Venta",
                     {{"Numero", int32_t(1)}, {"Fecha", dia}, {"Forma de Pago", "Efectivo"}, {"Entrega", 1e7f}});
    const struct
    {
        float cantidad, precio, iva;
    } lineas[] = {{3.87f, 22381.74f, 4}, {7, 24506.75f, 4}, {1, 15687.88f, 0}, {4.89f, 7629.38f, 21},
                  {8, 11838.94f, 4},     {7, 10243.2f, 21}, {12, 20099.12f, 0}};
    int32_t n = 0;
    for (const auto& l : lineas)
        empresa.insertar("Lineas Tickets de Venta", {{"Numero", int32_t(1)},
                                                     {"Linea", ++n},
                                                     {"Articulo", "A1"},
                                                     {"Cantidad", l.cantidad},
                                                     {"Precio", l.precio},
                                                     {"IVA", l.iva}});
    const cierre::ResultadoCierre r = cierre::RealizarCierre("15-12-2026", cierre::CargarMovimientos(dia));
    ASSERT_TRUE(r.facturaEfectivo);
    const QString total = TotalDocumento(*r.facturaEfectivo, "Facturas de Venta", QString(), "Total");
    EXPECT_EQ(total, "718.763,50");
    const PieLeido pie = imprimir(6, *r.facturaEfectivo);
    EXPECT_TRUE(grabacion->textos().contains(total));
    EXPECT_EQ(SumarPagina(pie, total), QStringList({"4|", "21|"}));
}

// A shop's own invoice format with places for three tax rows (the template's without rows 4 to 8) and an invoice of
// five rows: rows 1 and 2 as they are, the third place the rest summed, its rates "Varios" where they differ and the
// RE they share kept; the page still adds up.
TEST_F(PieImpresoTest, AFormatWithFewerPlacesThanRowsSumsTheRestOnItsLastPlace)
{
    QStringList quitar;
    for (const char* familia : {"Base Imponible ", "IVA ", "Importe IVA ", "RE ", "Importe RE "})
        for (int fila = 4; fila <= esquema::kFilasImpuestosPie; ++fila)
            quitar << QString::fromLatin1(familia) + QString::number(fila);
    for (const QString& campo : quitar)
        empresa.bd().execute("DELETE FROM [Campos Impresion Documentos] WHERE [Codigo]=6 AND [Campo]=?",
                             {db::Variant(campo)});
    documento("Facturas de Venta", 1, {{"Cliente", int32_t(3)}},
              {{2, 10.5f, 0, 21, 0}, {1, 7.3f, 0, 10, 0}, {3, 2.25f, 0, 4, 0}, {1, 40, 5, 18, 0}, {2, 3.1f, 0, 8, 0}});
    const PieLeido pie = imprimir(6, 1);
    EXPECT_EQ(SumarPagina(pie, TotalDocumento(1, "Facturas de Venta", QString(), "Total")),
              QStringList({"21|", "10|", "Varios|"}));
    // the third place: 6,75 + 38,00 + 6,20 at 4, 18 and 8 %
    EXPECT_EQ(pie.filas.at(3).at(0), "50,95");
}
