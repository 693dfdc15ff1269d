/*
 * Checks the article history: which document lines it lists, in what order, and the amounts,
 * subtotals and totals it derives from them. Each test writes documents into the company, runs
 * ListarHistorial on a sales or purchase request and compares the resulting texts, where subtotal
 * rows sit among the line rows and `subtotales` holds their indexes.
 */
#include "EmpresaListados.h"

#include "calculations/TotalDocumento.h"
#include "listings/HistorialArticulos.h"

using namespace listados;
using namespace listados_pruebas;

namespace {

class HistorialArticulosTest : public EmpresaListados
{
protected:
    void SetUp() override
    {
        empresa.insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", QStringLiteral("García")}});
        empresa.insertar("Proveedores", {{"Codigo", int32_t(4)}, {"Razon Social", QStringLiteral("Almacenes")}});
        // B'1 carries an apostrophe so that the selections and groupings meet a quote inside a
        // reference. A and B'1 share family 3, and C alone has family 5, which the family
        // selection relies on.
        for (auto [ref, familia] : {std::pair{"A", 3}, std::pair{"B'1", 3}, std::pair{"C", 5}})
            empresa.insertar("Articulos", {{"Referencia", QString::fromUtf8(ref)},
                                           {"Descripcion", QStringLiteral("Art ") + QString::fromUtf8(ref)},
                                           {"Familia", int32_t(familia)}});
    }
    static PeticionHistorial Ventas() { return {QStringLiteral("Ventas"), QString(), {}, false}; }
    static QStringList Columna(const ResultadoHistorial& r, int c)
    {
        QStringList v;
        // value() gives an empty text where a row is too short, so a missing cell shows up as a
        // failed comparison.
        for (const QStringList& f : r.filas)
            v << f.value(c);
        return v;
    }
};

TEST_F(HistorialArticulosTest, SalesLinesComeByArticleThenKindThenNumberDownWithCostProfitAndSubtotals)
{
    // A ticket's price includes IVA: 12,10 / 1,21 gives the 10,00 expected below, so two units
    // make 20,00, cost 8,00 and leave 12,00.
    Documento("Tickets de Venta", 7, QDate(2024, 2, 1), 1, {{"A", 2, 12.10f, 0, 21, 4}});
    Documento("Albaranes de Venta", 3, QDate(2024, 2, 2), 1, {{"A", 1, 10, 0, 21, 4}});
    // Customer 9 is not in the company, so its row must show the "NO EXISTE" text instead of being
    // dropped. The discount of 50 turns 10 into 5,00.
    Documento("Albaranes de Venta", 8, QDate(2024, 2, 3), 9, {{"A", 1, 10, 50, 21, 4}});
    // an invoice of delivery notes and a cash-close invoice: their lines name no article
    Documento("Facturas de Venta", 2, QDate(2024, 2, 4), 1,
              {{"ALBARAN3", 1, 10}, {"", 1, 24.2f}, {"A", 3, 5, 0, 21, 4}});
    Documento("Tickets de Venta", 9, QDate(2024, 2, 1), 1, {{"B'1", 1, 12.10f}, {"B'1", -1, 12.10f}});

    const ResultadoHistorial r = ListarHistorial(Ventas());
    ASSERT_TRUE(r.aviso.isEmpty());
    ASSERT_EQ(r.filas.size(), 7);
    EXPECT_EQ(r.filas[0], (QStringList{"Tickets de Venta", "7", "01-02-2024", "1 - García", "A - Art A", "2,00",
                                       "10,00", "20,00", "4,00", "8,00", "12,00"}));
    // Kinds come as tickets, delivery notes, invoices, which is not alphabetical; inside a kind
    // the higher number goes first, so 8 precedes 3.
    EXPECT_EQ(Columna(r, 0).mid(1, 3),
              (QStringList{"Albaranes de Venta", "Albaranes de Venta", "Facturas de Venta"}));
    EXPECT_EQ(Columna(r, 1).mid(1, 3), (QStringList{"8", "3", "2"}));
    EXPECT_EQ(r.filas[1][3], QStringLiteral("9 -  ¡¡ NO EXISTE !! "));
    EXPECT_EQ(r.filas[1][7], QStringLiteral("5,00"));
    // The four lines of A add up as 2+1+1+3 = 7 units, 20+5+10+15 = 50 of amount and 8+4+4+12 = 28
    // of cost, leaving 22 of profit.
    EXPECT_EQ(r.filas[4], (QStringList{"Subtotal Artículo:", "", "", "", "A - Art A", "7,00", "", "50,00", "", "28,00",
                                       "22,00"}));
    // a sale and its refund: both listed, no subtotal
    EXPECT_EQ(Columna(r, 4).mid(5), (QStringList{"B'1 - Art B'1", "B'1 - Art B'1"}));
    EXPECT_EQ(r.subtotales, QList<int>{4});
    EXPECT_EQ(r.sumas, (std::array<QString, 4>{"7,00", "50,00", "28,00", "22,00"}));
    // The count is of listed lines, not of distinct documents: four of A and two of B'1 make 6,
    // though they come from five documents. Subtotal rows do not count.
    EXPECT_EQ(r.cuenta, QStringLiteral("Documentos listados: 6"));

    PeticionHistorial solo = Ventas();
    // With only subtotals, the line rows go and the count drops to 0, but the totals still add up
    // every selected line.
    solo.soloSubtotales = true;
    const ResultadoHistorial s = ListarHistorial(solo);
    EXPECT_EQ(s.filas.size(), 1);
    EXPECT_EQ(s.subtotales, QList<int>{0});
    EXPECT_EQ(s.sumas, r.sumas);
    EXPECT_EQ(s.cuenta, QStringLiteral("Documentos listados: 0"));
}

// A line's amount is the one its document shows and totals (the price to the money decimals first), and lines that
// cancel out at the shown decimals leave no subtotal row, whatever binary remainder their sum keeps.
TEST_F(HistorialArticulosTest, ALineIsComputedAsItsDocumentAndLinesThatCancelOutLeaveNoSubtotal)
{
    // 3,333 is first rounded to 3,33, and two units give 6,66; multiplying before rounding would
    // give 6,67.
    Documento("Facturas de Venta", 4, QDate(2024, 2, 1), 1, {{"A", 2, 3.333f, 0, 21, 1}});
    // 10,10 + 20,20 - 30,30 is zero at two decimals, so B'1 gets its three rows and no subtotal:
    // five rows in all with A's line and its subtotal.
    Documento("Albaranes de Venta", 5, QDate(2024, 2, 2), 1,
              {{"B'1", 1, 10.10f, 0, 21}, {"B'1", 1, 20.20f, 0, 21}, {"B'1", -2, 15.15f, 0, 21}});
    ASSERT_EQ(TotalDocumento(4, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Suma Bruto")),
              QStringLiteral("6,66"));

    const ResultadoHistorial r = ListarHistorial(Ventas());
    ASSERT_EQ(r.filas.size(), 5);
    EXPECT_EQ(r.filas[0].mid(5), (QStringList{"2,00", "3,33", "6,66", "1,00", "2,00", "4,66"}));
    EXPECT_EQ(r.filas[1][0], QStringLiteral("Subtotal Artículo:"));
    EXPECT_EQ(r.filas[1][7], QStringLiteral("6,66"));
    EXPECT_EQ(Columna(r, 7).mid(2), (QStringList{"10,10", "20,20", "-30,30"}));
    EXPECT_EQ(r.subtotales, QList<int>{1});
    EXPECT_EQ(r.sumas[1], QStringLiteral("6,66"));
}

TEST_F(HistorialArticulosTest, SelectionsByCustomerDateReferenceAndFamily)
{
    Documento("Albaranes de Venta", 1, QDate(2024, 1, 10), 1, {{"A", 1, 10}, {"B'1", 1, 1}, {"C", 1, 1}});
    Documento("Albaranes de Venta", 2, QDate(2024, 3, 10), 2, {{"A", 1, 10}});

    PeticionHistorial p = Ventas();
    // Row 0 bounds the customer, row 1 the article field named by `modelo`, and row 2 the date.
    // Each row is cleared before the next selection is tried, so that they do not combine.
    p.filas[0] = {true, "", "1", "1"};
    // The empty numbers are the subtotal rows, one after the single line of each article.
    EXPECT_EQ(Columna(ListarHistorial(p), 1), (QStringList{"1", "", "1", "", "1", ""}));
    p.filas[0] = {};
    p.filas[2] = {true, "", "01-03-2024", "31-03-2024"};
    EXPECT_EQ(Columna(ListarHistorial(p), 1), (QStringList{"2", ""}));
    p.filas[2] = {};
    p.filas[1] = {true, "", "B'1", "B'1"};
    EXPECT_EQ(Columna(ListarHistorial(p), 4), (QStringList{"B'1 - Art B'1", "B'1 - Art B'1"}));
    p.modelo = "Familia";
    // Family 3 takes A from both documents, two lines and a subtotal, and B'1 from the first, one
    // line and a subtotal; C stays out.
    p.filas[1] = {true, "", "3", "3"};
    EXPECT_EQ(Columna(ListarHistorial(p), 4),
              (QStringList{"A - Art A", "A - Art A", "A - Art A", "B'1 - Art B'1", "B'1 - Art B'1"}));
    // an article field of single precision is bounded at its own precision: 12,10 holds the price shown as 12,10
    empresa.bd().execute("UPDATE [Articulos] SET [PVP 1] = ? WHERE [Referencia] = 'A'", {db::Variant(12.1f)});
    p.modelo = "PVP 1";
    // 12.1f widened to double is about 12.10000038, above a double bound of 12,10, so comparing at
    // double precision would lose the article.
    p.filas[1] = {true, "", "12,10", "12,10"};
    EXPECT_EQ(Columna(ListarHistorial(p), 4), (QStringList{"A - Art A", "A - Art A", "A - Art A"}));
    p.modelo = "Familia";

    // A missing lower bound and an upper bound that is not a number must each stop the listing
    // with a notice and no rows.
    for (const FilaSeleccion& mala : {FilaSeleccion{true, "", "", "3"}, FilaSeleccion{true, "", "3", "x"}}) {
        p.filas[1] = mala;
        const ResultadoHistorial r = ListarHistorial(p);
        EXPECT_FALSE(r.aviso.isEmpty());
        EXPECT_TRUE(r.filas.isEmpty());
    }
    PeticionHistorial nadie = Ventas();
    // A valid range that matches no article still gives totals, written as 0,00 rather than left
    // empty.
    nadie.filas[1] = {true, "", "X", "Z"};
    const ResultadoHistorial vacio = ListarHistorial(nadie);
    EXPECT_TRUE(vacio.filas.isEmpty());
    EXPECT_EQ(vacio.sumas, (std::array<QString, 4>{"0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(vacio.cuenta, QStringLiteral("Documentos listados: 0"));
}

TEST_F(HistorialArticulosTest, ThePurchaseSideListsDeliveryNotesAndInvoicesWithoutCost)
{
    // The line has a cost of 9, yet the purchase side must ignore it: rows end at the amount, and
    // the cost and profit totals stay at 0,00.
    Documento("Albaranes de Compra", 5, QDate(2024, 1, 10), 4, {{"A", 2, 3, 0, 21, 9}});
    Documento("Facturas de Compra", 6, QDate(2024, 1, 11), 4, {{"A", 1, 3}});
    // A sales document for the same article, which must not appear among the purchases.
    Documento("Tickets de Venta", 7, QDate(2024, 1, 12), 1, {{"A", 1, 3}});
    EXPECT_EQ(ColumnasHistorial(false).size(), 8);
    EXPECT_EQ(ColumnasHistorial(false)[3].texto, QStringLiteral("Proveedor"));
    EXPECT_EQ(ColumnasHistorial(true).size(), 11);
    PeticionHistorial p{QStringLiteral("Compras"), QString(), {}, false};
    const ResultadoHistorial r = ListarHistorial(p);
    ASSERT_EQ(r.filas.size(), 3);
    EXPECT_EQ(r.filas[0], (QStringList{"Albaranes de Compra", "5", "10-01-2024", "4 - Almacenes", "A - Art A", "2,00",
                                       "3,00", "6,00"}));
    EXPECT_EQ(r.filas[1][0], QStringLiteral("Facturas de Compra"));
    EXPECT_EQ(r.filas[2].size(), 8);
    // 2+1 units and 6+3 of amount; the purchase price is taken as it stands, with no IVA removed.
    EXPECT_EQ(r.sumas, (std::array<QString, 4>{"3,00", "9,00", "0,00", "0,00"}));
}

} // namespace
