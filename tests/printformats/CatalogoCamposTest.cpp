/*
 * Checks the field names that the format designer offers for a kind of document on a given tab.
 * The first test composes the expected list for each kind and section and compares it with
 * CamposOfrecidos, passing made-up columns so that no database is involved. The second pins the
 * sizes and some spellings of the lists the first one builds on. The third drives a ModeloFormato
 * by its kind and tab clicks, and compares its entries with the columns ColumnasDeTabla reads from
 * the test company's tables.
 */
#include "DisenadorPrueba.h"

#include "platform/db/TableDef.h"
#include "printformats/CatalogoCampos.h"
#include "printformats/ModeloFormato.h"

#include <gtest/gtest.h>

using namespace formatos;

namespace {

// What every kind offers on every tab after the columns of its table, before the four drawing items.
TEST(CatalogoCampos, EachKindAndTabOffersItsNamesAfterTheColumnsAndBeforeTheDrawings)
{
    // The expectations are composed from the catalogue's own lists, so a name misspelled there
    // would be misspelled here too and pass; the next test pins the text.
    const QStringList E = campos_empresa(), C = campos_cliente(), P = campos_proveedor(), A = campos_articulo(),
                      Li = campos_linea(), T = campos_totales();
    const QStringList venta = C + QStringList({"Nombre Dependiente", "Nombre Forma de Pago", "Numero Pagina"});
    const QStringList compra = P + QStringList({"Nombre Forma de Pago", "Numero Pagina"});
    const QStringList letra = QStringList({"Importe en Letra", "Importe Dual"});
    const QStringList conIva = Li + QStringList({"Precio con IVA", "Importe con IVA"}) + A;
    const struct
    {
        const char* tipo;
        QStringList cabecera, detalle, pie;
    } casos[] = {
        {"Tickets de Venta", E + venta, Li + QStringList({"Precio Base", "Importe Base"}) + A, T},
        {"Presupuestos de Venta", E + venta, conIva, T + C},
        {"Albaranes de Venta", E + venta, conIva, T + C},
        {"Facturas de Venta", E + venta, conIva, T + QStringList({"% Retencion", "Importe Retencion"}) + C},
        {"Pedidos a Proveedores", E + compra, conIva, T},
        {"Albaranes de Compra", E + compra, conIva, T},
        {"Facturas de Compra", E + compra, conIva, T},
        {"Recibos de Clientes", E + letra + C, conIva, T},
        {"Pagos a Proveedores", E + letra + P, conIva, T},
        {"Pagos a Dependientes", E + letra + QStringList({"Nombre Dependiente"}), conIva, T},
        {"Ingresos", E + letra, conIva, T},
        {"Gastos", E + letra, conIva, T},
    };
    // Twelve entries in all, and each of the twelve different names below found among them, leave
    // no room for another kind: a new one fails here until it gets its row in the table.
    ASSERT_EQ(TiposFormato().size(), 12);
    // Any names serve, as they are only expected back in front. For the header of "Gastos" that
    // gives 2 columns, 17 company names, 2 amounts and 4 drawings: 25 entries in this order.
    const QStringList columnas = QStringList({"Uno", "Dos"});
    for (const auto& caso : casos) {
        const QString tipo = QString::fromUtf8(caso.tipo);
        EXPECT_TRUE(TiposFormato().contains(tipo)) << caso.tipo;
        // Indexed by the section number, so the order must follow the numbering of the tabs, and
        // kSecciones may not exceed these three.
        const QStringList esperadas[] = {caso.cabecera, caso.detalle, caso.pie};
        for (int s = 0; s < kSecciones; ++s)
            EXPECT_EQ(CamposOfrecidos(tipo, s, columnas), columnas + esperadas[s] + ElementosDibujo())
                << caso.tipo << " " << s;
    }
}

TEST(CatalogoCampos, TheNamesAreSpelledAsStoredFormatsHoldThem)
{
    EXPECT_EQ(campos_empresa().size(), 17);
    EXPECT_EQ(campos_cliente().size(), 26);
    EXPECT_EQ(campos_proveedor().size(), 12);
    EXPECT_EQ(campos_articulo().size(), 8);
    EXPECT_EQ(campos_linea().size(), 6);
    EXPECT_EQ(campos_totales().size(), 55);
    EXPECT_EQ(ElementosDibujo(), QStringList({"Texto Fijo", "Cuadro", "Cuadro Sombreado", "Línea"}));
    EXPECT_EQ(campos_empresa()[15], QStringLiteral("Registro Mercantil Empresa"));
    EXPECT_EQ(campos_cliente()[14], QStringLiteral("Persona Contacto Cliente"));
    EXPECT_EQ(campos_articulo()[3], QStringLiteral("Ref. Proveedor Articulo"));
    EXPECT_EQ(campos_totales()[1], QStringLiteral("% Dto. PP."));
    // the eight rows of the template's tax table; "Entrega Dual" but no plain "Entrega"
    EXPECT_TRUE(campos_totales().contains(QStringLiteral("Base Imponible 4")));
    EXPECT_TRUE(campos_totales().contains(QStringLiteral("Importe RE 8")));
    EXPECT_FALSE(campos_totales().contains(QStringLiteral("Base Imponible 9")));
    // contains compares whole strings, so "Entrega Dual" in the list does not satisfy it.
    EXPECT_FALSE(campos_totales().contains(QStringLiteral("Entrega")));
    EXPECT_TRUE(campos_totales().contains(QStringLiteral("Exento"))); // the lines at IVA 0 %
    EXPECT_EQ(campos_totales().last(), QStringLiteral("Numero Lineas"));
}

// The columns come from the kind's table in the file (the header table on every tab), read at each rebuild.
TEST(CatalogoCampos, TheColumnsAreTheLiveOnesOfTheKindsOwnTable)
{
    DisenadorPrueba d;
    ModeloFormato& m = d.modelo;
    const QStringList cabecera = ColumnasDeTabla(QStringLiteral("Cabecera Albaranes de Venta"));
    // With no columns the prefix check below would compare two empty lists and pass, and first()
    // would have nothing to return.
    ASSERT_FALSE(cabecera.isEmpty());
    // The detail tab is chosen on purpose: the columns expected there are still those of the
    // header table.
    m.tabFichero_Click(SecDetalle);
    m.comFichero_Click(QStringLiteral("Albaranes de Venta"));
    EXPECT_EQ(m.entradas(Editor::Campo).mid(0, cabecera.size()), cabecera);
    EXPECT_EQ(m.textoLista(Editor::Campo), cabecera.first());
    EXPECT_FALSE(m.detalleEnUso());

    // This kind's table bears the kind's own name, without "Cabecera" in front.
    const QStringList recibos = ColumnasDeTabla(QStringLiteral("Recibos de Clientes"));
    m.comFichero_Click(QStringLiteral("Recibos de Clientes"));
    EXPECT_EQ(m.entradas(Editor::Campo).mid(0, recibos.size()), recibos);

    // Added after the model has already built lists, so the new column can only show up if the
    // next rebuild reads the table again.
    d.empresa.bd().createField(QStringLiteral("Cabecera Facturas de Compra"),
                               db::Texto(QStringLiteral("Matricula"), 10));
    m.tabFichero_Click(SecCabecera);
    m.comFichero_Click(QStringLiteral("Facturas de Compra"));
    const QStringList columnas = ColumnasDeTabla(QStringLiteral("Cabecera Facturas de Compra"));
    EXPECT_EQ(columnas.last(), QStringLiteral("Matricula"));
    EXPECT_EQ(m.entradas(Editor::Campo), CamposOfrecidos(QStringLiteral("Facturas de Compra"), SecCabecera, columnas));
    EXPECT_TRUE(m.detalleEnUso());
    EXPECT_FALSE(m.entradas(Editor::Campo).contains(QStringLiteral("Razon Social Cliente")));

    // a tab change rebuilds the list and leaves the rows of every grid as they were
    m.seccion(SecPie).ponerFilas({Elemento("Total")});
    m.tabFichero_Click(SecPie);
    EXPECT_EQ(m.entradas(Editor::Campo), CamposOfrecidos(QStringLiteral("Facturas de Compra"), SecPie, columnas));
    m.tabFichero_Click(SecDetalle);
    // Rows count from 1, so this is the one row put in before the two tab changes.
    EXPECT_EQ(m.seccion(SecPie).celda(1, ColCampo), QStringLiteral("Total"));
}

} // namespace
