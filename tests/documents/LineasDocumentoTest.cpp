/*
 * Drives the line grid of a document the way a user does, key by key, and checks the cells, the
 * current position, the messages and the totals that result. Text goes in through the cell editor,
 * whose Enter formats the cell or, on the article column, reads the article and its tax type from
 * the test company. Tests that need a ready-made row write its cells directly. Answers to message
 * boxes are queued before the command that asks for them, and the record of messages is cleared
 * between cases so that each case counts its own.
 */
#include "documents/LineasDocumento.h"
#include "documents/ControladorDocumento.h"
#include "documents/EmpresaDocumentos.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"
#include "support/BloqueoEnSentencia.h"

using namespace documentos;
using dlg::Respuestas;

namespace {

// Holds one grid with the sales rules and one with the purchase rules over the seeded company,
// plus counters of the change and recalculation notices they send. Grids that a test creates for
// itself are not connected to these counters.
class LineasDocumentoTest : public EmpresaDocumentos
{
protected:
    // Both grids feed the same two counters, so a test that works on the two of them sees their
    // notices added together.
    LineasDocumentoTest()
    {
        for (auto* l : {&ventas, &compras}) {
            l->alModificar = [this] { ++cambios; };
            l->alRecalcular = [this] { ++recalculos; };
        }
    }

    // Types `texto` into the cell editor of the current cell and confirms it with Enter.
    static void teclear(LineasDocumento& l, const QString& texto)
    {
        // The first character goes in as a grid key, which opens the editor, and the full text
        // then replaces it. This is why a code of two characters gives two change notices. The
        // text must not be empty, because front() needs a character.
        l.teclaRejilla(texto.front().unicode());
        l.escribirEditor(texto);
        l.tecla_editor(kTeclaIntro);
    }
    // Writes texts straight into the cells of row f without passing through the editor, so no
    // article is looked up and the texts should already be in the form the cell would hold.
    static void fila(LineasDocumento& l, int f, std::initializer_list<std::pair<int, const char*>> celdas)
    {
        for (const auto& [c, t] : celdas)
            l.ponerCelda(f, c, QString::fromUtf8(t));
    }

    // The rules given here decide what differs between the two grids in these tests: cost, price,
    // the stock warning, the tariff search and what Enter does on the last column.
    LineasDocumento ventas{ReglasLineas::DocumentosVenta()};
    LineasDocumento compras{ReglasLineas::DocumentosCompra()};
    int cambios = 0;
    int recalculos = 0;
};

} // namespace

// Follows one line from the code to the tax column. The customer data must be set before the code
// is typed, because the price and the surcharge are chosen while the line is being filled.
TEST_F(LineasDocumentoTest, AnArticleConfirmedWithEnterFillsTheLineAndTheCellMovesToThePrice)
{
    // Tariff 3 selects PVP 3 of A1, 12,5 instead of the 10 of PVP 1, and regime "R" adds the 5,2
    // surcharge of tax type 1.
    ventas.TarifaCliente = 3;
    ventas.ImpuestosCliente = "R";
    teclear(ventas, "A1");
    // The third cell is the cost: a sale takes the average cost of 4, not the last purchase price
    // of 5.
    const FilaLinea esperada = {"A1", "Tornillo", "4,00", "", "", "1,00", "12,50", "0,00", "", "21", "5,2"};
    EXPECT_EQ(ventas.linea(1), esperada);
    EXPECT_EQ(ventas.columna(), ColPrecio) << "filled on the quantity, then Enter moves on";
    EXPECT_FALSE(ventas.editorVisible());
    // Filling the whole line asks for the totals once, not once per cell written.
    EXPECT_EQ(recalculos, 1);
    EXPECT_EQ(cambios, 2) << "the character that opens the editor, then the rest of the code";

    // a price typed and confirmed is written with the money decimals and the cell moves on, to the amount
    // column and from there (Enter typed on the grid) to the IVA column
    teclear(ventas, "15");
    EXPECT_EQ(ventas.celda(1, ColPrecio), "15,00");
    EXPECT_EQ(ventas.columna(), ColDescuento);
    teclear(ventas, "10");
    // Enter stops on the amount column although nothing is typed there; a second Enter, given to
    // the grid itself, is needed to reach the tax.
    EXPECT_EQ(ventas.columna(), ColImporte);
    ventas.teclaRejilla(kTeclaIntro);
    EXPECT_EQ(ventas.columna(), ColIVA);
    // from the description Enter jumps over the hidden columns to the quantity
    ventas.irA(1, ColDescripcion);
    teclear(ventas, "Tornillo largo");
    EXPECT_EQ(ventas.celda(1, ColDescripcion), "Tornillo largo");
    EXPECT_EQ(ventas.columna(), ColCantidad);
}

TEST_F(LineasDocumentoTest, PriceByTariffAndTaxesByRegime)
{
    // Tariffs 0 and 10 both end at the 10,00 of PVP 1. Regime "I" and the empty regime charge IVA
    // without surcharge, "R" charges both and "E" neither. TX has no price and its tax type 77 is
    // not in the table, so price and rates come out as zero and the line is still filled.
    const struct
    {
        int tarifa;
        const char* regimen;
        const char* referencia;
        const char* precio;
        const char* iva;
        const char* re;
    } casos[] = {
        {0, "I", "A1", "10,00", "21", "0"}, {1, "I", "A1", "10,00", "21", "0"}, {3, "R", "A1", "12,50", "21", "5,2"},
        {10, "E", "A1", "10,00", "0", "0"}, {3, "", "A1", "12,50", "21", "0"},  {1, "R", "A2", "2,00", "10", "1,4"},
        {1, "R", "TX", "0,00", "0", "0"}, // a tax type that does not exist
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.tarifa).arg(c.regimen, c.referencia).toStdString());
        // A new grid for each case keeps the tariff, regime and line of the previous one from
        // leaking into the next.
        LineasDocumento l{ReglasLineas::DocumentosVenta()};
        l.TarifaCliente = c.tarifa;
        l.ImpuestosCliente = c.regimen;
        teclear(l, c.referencia);
        EXPECT_EQ(l.celda(1, ColPrecio), c.precio);
        EXPECT_EQ(l.celda(1, ColIVA), c.iva);
        EXPECT_EQ(l.celda(1, ColRE), c.re);
        EXPECT_EQ(l.celda(1, ColCantidad), "1,00");
        EXPECT_EQ(l.celda(1, ColDescuento), "0,00");
    }
}

TEST_F(LineasDocumentoTest, APurchaseLineCostsAndIsPricedAtTheLastPurchasePriceWithoutWarning)
{
    // A stock of 1 against a minimum of 50 would bring the warning on a sale from the first unit,
    // so silence here can only come from the purchase rules.
    articulo("A1", {{"Stock", 1.0}, {"Stock Minimo", 50.0f}});
    compras.ImpuestosCliente = "R";
    teclear(compras, "A1");
    // Cost and price are both the last purchase price, 5. Neither the average cost of 4 nor the
    // selling price of 10 appears, while the surcharge follows the regime as it does on a sale.
    const FilaLinea esperada = {"A1", "Tornillo", "5,00", "", "", "1,00", "5,00", "0,00", "", "21", "5,2"};
    EXPECT_EQ(compras.linea(1), esperada);
    // Enter left the current cell on the price, so the test has to go back to the quantity before
    // typing it.
    compras.irA(1, ColCantidad);
    teclear(compras, "3");
    EXPECT_TRUE(Respuestas::mostrados().isEmpty()) << "purchases never warn about the minimum stock";
}

TEST_F(LineasDocumentoTest, TheMinimumStockWarningComesWhenTheRestFallsBelowTheMinimum)
{
    // stock 10; the line is filled with 1, then the quantity is typed
    const struct
    {
        float minimo;
        bool noAvisar;
        const char* cantidad;
        // Warnings expected while the code fills the line with its quantity of 1, counted apart
        // from those that come when the quantity is typed afterwards.
        int alLlenar;
        int conCantidad;
    } casos[] = {
        {9.5f, false, "0,4", 1, 0}, // 9 < 9,5 on filling; 9,6 is not
        {9.0f, false, "1", 0, 0},   // 9 is not below 9
        {9.0f, false, "2", 0, 1},
        {50.0f, true, "5", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cantidad);
        // The article is rewritten in the file before the grid reads it; its stock stays at 10
        // because typing a line does not store anything.
        articulo("A1", {{"Stock Minimo", c.minimo}, {"No Avisar Stock", c.noAvisar}});
        Respuestas::limpiar();
        LineasDocumento l{ReglasLineas::DocumentosVenta()};
        // One answer is queued for each warning expected, before the keystroke that brings it up.
        for (int i = 0; i < c.alLlenar; ++i)
            Respuestas::encolar(dlg::Respuesta::Aceptar);
        teclear(l, "A1");
        EXPECT_EQ(Respuestas::mostrados().size(), c.alLlenar);
        l.irA(1, ColCantidad);
        for (int i = 0; i < c.conCantidad; ++i)
            Respuestas::encolar(dlg::Respuesta::Aceptar);
        teclear(l, c.cantidad);
        // The list of messages has not been cleared since the line was filled, so it holds the
        // warnings of both steps. In the first case that is 1 + 0.
        ASSERT_EQ(Respuestas::mostrados().size(), c.alLlenar + c.conCantidad);
        for (const auto& m : Respuestas::mostrados()) {
            EXPECT_EQ(m.texto, "Stock inferior al mínimo.");
            EXPECT_EQ(m.titulo, "Artículo A1 - Tornillo");
        }
    }
}

// Takes the two answers to the offer in turn: No leaves a line ready for another code, Yes opens
// the article window and keeps the code for when the user comes back.
TEST_F(LineasDocumentoTest, AnUnknownCodeEmptiesTheLineButItsQuantityAndOffersTheArticle)
{
    VentanaFalsa articulos("frmArticulos", false);
    // Old contents in several columns show which of them an unknown code wipes: the quantity of
    // 3,00 survives, the description, price and tax do not.
    fila(ventas, 1, {{ColDescripcion, "viejo"}, {ColCantidad, "3,00"}, {ColPrecio, "9,00"}, {ColIVA, "21"}});

    Respuestas::encolar(dlg::Respuesta::No);
    teclear(ventas, "ZZ");
    EXPECT_EQ(Respuestas::textos(), QStringList{"El artículo con referencia ZZ no existe.\n¿Desea darlo de alta?"});
    EXPECT_EQ(Respuestas::mostrados().value(0).predeterminado, dlg::Predeterminado::Primero);
    const FilaLinea vacia = {"", "", "", "", "", "3,00", "", "", "", "", ""};
    EXPECT_EQ(ventas.linea(1), vacia);
    EXPECT_EQ(ventas.textoEditor(), "");
    EXPECT_EQ(ventas.columna(), ColArticulo) << "ready for another code";
    EXPECT_EQ(os::EscritorioPrueba::pitidos(), 1);
    // A line emptied by an unknown code does not ask for the totals again.
    EXPECT_EQ(recalculos, 0);

    Respuestas::encolar(dlg::Respuesta::Si);
    teclear(ventas, "ZZ");
    ASSERT_EQ(ventanas::Ventanas().size(), 1);
    // The code reaches the article window as its property "AltaRapida", so that the new article
    // can start from it.
    EXPECT_EQ(ventanas::Ventanas().front()->property("AltaRapida"), "ZZ");
    EXPECT_TRUE(ventanas::Ventanas().front()->isVisible()) << "opened without waiting";
    EXPECT_EQ(ventas.celda(1, ColArticulo), "ZZ");
    // This is the flag that leaves the reopening pending; reponerEditor(), used below, is the
    // method that acts on it and tells whether it reopened the editor.
    EXPECT_TRUE(ventas.reponer_editor);
    // back in the document: the editor is open again on the code, and Enter fills the line from the new article
    empresa->insertar("Articulos", {{"Referencia", "ZZ"}, {"Descripcion", "Nuevo"}, {"PVP 1", 3.0f}, {"Stock", 5.0}});
    // Inserting the row above plays the part of the user saving the new article. The editor comes
    // back with the code but the line is not read until Enter.
    EXPECT_TRUE(ventas.reponerEditor());
    EXPECT_TRUE(ventas.editorVisible());
    EXPECT_EQ(ventas.textoEditor(), "ZZ");
    ventas.tecla_editor(kTeclaIntro);
    EXPECT_EQ(ventas.celda(1, ColDescripcion), "Nuevo");
    // The pending reopening has been served, so asking again does nothing and answers false.
    EXPECT_FALSE(ventas.reponerEditor());
}

// A code longer than the article's field (a scanner's "]E0" before an EAN-13, a paste) is named whole, never offered
// for creation cut: the line is left as a No to the offer leaves it, no window opened. A code of the field's length is
// offered as any.
TEST_F(LineasDocumentoTest, ACodeLongerThanTheArticlesFieldIsNamedWholeAndNotOffered)
{
    VentanaFalsa articulos("frmArticulos", false);
    // The limit lies between the last two codes: 14 characters do not fit, 13 do and get the usual
    // offer. The first code is an EAN-13 with a three-character scanner prefix, 16 in total. The
    // message repeats the code in full, so the user can see what was read.
    const struct
    {
        const char* codigo;
        dlg::Respuesta respuesta;
        const char* mensaje;
    } casos[] = {
        {"]E08412345000027", dlg::Respuesta::Aceptar, "El código ]E08412345000027 no cabe en el campo Referencia."},
        {"84123450000271", dlg::Respuesta::Aceptar, "El código 84123450000271 no cabe en el campo Referencia."},
        {"8412345000099", dlg::Respuesta::No,
         "El artículo con referencia 8412345000099 no existe.\n¿Desea darlo de alta?"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.codigo);
        for (LineasDocumento* l : {&ventas, &compras}) {
            Respuestas::limpiar();
            // Both grids serve all three cases, so each is emptied first; the quantity is then put
            // back to check that it alone survives.
            l->limpiar();
            fila(*l, 1, {{ColCantidad, "3,00"}});
            Respuestas::encolar(k.respuesta);
            teclear(*l, k.codigo);
            EXPECT_EQ(Respuestas::textos(), QStringList{QString::fromUtf8(k.mensaje)});
            EXPECT_EQ(l->linea(1), (FilaLinea{"", "", "", "", "", "3,00", "", "", "", "", ""}));
            EXPECT_EQ(l->textoEditor(), "");
            EXPECT_EQ(l->columna(), ColArticulo);
            EXPECT_FALSE(l->reponer_editor);
        }
    }
    // Two codes were not offered at all and the third was answered No, so no article window may
    // exist at the end.
    EXPECT_EQ(ventanas::Ventanas().size(), 0u);
}

// A code whose reading meets another copy's lock writes nothing into the grid: the row stays as it was, the article
// cell current without an editor, the user is told once that the file is busy, and the code typed again fills the
// line.
TEST_F(LineasDocumentoTest, ACodeWhoseReadingMeetsTheLockLeavesTheGridAsItWas)
{
    // These texts are matched against the SQL that the grid runs, so they have to follow the
    // wording of its queries. A lock that matches nothing shows up as a count of 0 blocked
    // statements.
    const char* articulos = "FROM [Articulos] WHERE [Referencia] =";
    const char* proveedores = "FROM [Articulos] WHERE [Referencia Proveedor] =";
    const char* tipos = "FROM [Tipos de Impuestos] WHERE [Codigo] =";
    // No tariff or regime is set on these grids, so A2 gets PVP 1 and no surcharge, although tax
    // type 2 has one of 1,4. Its cost is 0,00 because the article has no average cost.
    const FilaLinea tuerca = {"A2", "Tuerca", "0,00", "", "", "1,00", "2,00", "0,00", "", "10", "0"};
    // The purchase version of the same line takes the last purchase price of 1,5 for both cost and
    // price.
    const FilaLinea tuercaCompra = {"A2", "Tuerca", "1,50", "", "", "1,00", "1,50", "0,00", "", "10", "0"};
    articulo("A2", {{"Referencia Proveedor", "PRV-2"}});
    const struct
    {
        const char* lectura; // the reading that meets the lock
        const char* fragmento;
        // Which matching statement meets the lock, counted from 1. For the article of a supplier
        // reference it is 2: the first reading by Referencia goes through and the second is held.
        int vez;
        bool compra;
        bool refProveedor; // "UsarRefProveedor" = "Si"
        bool sobreLinea;   // typed over a line of A1
        const char* codigo;
        // Refers to one of the two expected lines declared above, which therefore have to stay
        // alive as long as this table.
        const FilaLinea& linea; // the line once the code is typed again
    } casos[] = {
        {"the article", articulos, 1, false, false, false, "A2", tuerca},
        {"the tax type", tipos, 1, false, false, false, "A2", tuerca},
        {"the tax type of a code typed over a line", tipos, 1, false, false, true, "A2", tuerca},
        {"the supplier reference", proveedores, 1, false, true, false, "PRV-2", tuerca},
        {"the article of a supplier reference", articulos, 2, false, true, false, "PRV-2", tuerca},
        {"the article of a purchase", articulos, 1, true, false, true, "A2", tuercaCompra},
        {"the tax type of a purchase", tipos, 1, true, false, false, "A2", tuercaCompra},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lectura);
        // The setting is written in every case, empty when not wanted, so that a case with
        // supplier references does not leave it switched on for the next.
        settings::SaveSetting("OpcionesTPV", "UsarRefProveedor", c.refProveedor ? "Si" : "");
        LineasDocumento l{c.compra ? ReglasLineas::DocumentosCompra() : ReglasLineas::DocumentosVenta()};
        int recalculadas = 0;
        l.alRecalcular = [&recalculadas] { ++recalculadas; };
        // Starting from a filled line proves that a failed reading does not leave a mixture, such
        // as the code of A2 beside the description and price of A1.
        if (c.sobreLinea) {
            teclear(l, "A1");
            l.irA(1, ColArticulo);
        }
        // The line and the count are taken after A1 may have been typed, so the comparison covers
        // only what the locked reading does.
        const FilaLinea antes = l.linea(1);
        const int antesRecalculadas = recalculadas;
        Respuestas::limpiar();
        Respuestas::encolar(dlg::Respuesta::Aceptar);
        {
            // The lock lasts for this inner block. It has to be gone before the code is typed
            // again below, which is expected to succeed.
            BloqueoEnSentencia bloqueo(empresa->bd().handle(), empresa->ruta(), c.fragmento, c.vez);
            teclear(l, c.codigo);
            EXPECT_EQ(bloqueo.bloqueadas(), 1) << bloqueo.sentencias().constData();
        }
        EXPECT_EQ(l.linea(1), antes);
        EXPECT_EQ(l.filas(), 1);
        EXPECT_EQ(l.columna(), ColArticulo);
        EXPECT_FALSE(l.editorVisible());
        // The mark left by Enter must not outlive the failure, or it would still stand when the
        // user goes on with the next cell.
        EXPECT_FALSE(l.pulsado_intro);
        EXPECT_EQ(recalculadas, antesRecalculadas);
        ASSERT_EQ(Respuestas::textos().size(), 1);
        EXPECT_TRUE(Respuestas::textos()[0].startsWith(QString::fromUtf8("Se ha producido el error nº 3260.")));
        EXPECT_TRUE(Respuestas::textos()[0].contains(QString::fromUtf8("lo está usando otro usuario")));

        teclear(l, c.codigo);
        EXPECT_EQ(l.linea(1), c.linea);
        EXPECT_EQ(l.columna(), ColPrecio);
    }
}

// The user goes on after a code that met the lock: the delivery note is stored with the line typed again, priced,
// and its stock taken once.
TEST_F(LineasDocumentoTest, ADocumentIsStoredWithTheLineTypedAgainAfterTheLock)
{
    ControladorDocumento c("Albaranes de Venta", Lado::Venta);
    c.cargar();
    c.anadir();
    // Field 4 is the customer. García brings tariff 3 and regime "R", which explains the price of
    // 12,5 and the surcharge of 5,2 in the stored line.
    c.cambiarCampo(4, "1");
    c.ponerNombre(4, "García");
    c.aplicarTercero();
    LineasDocumento& l = c.lineas();
    l.irA(1, ColArticulo);
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    {
        // The article has already been read when the tax type meets the lock, so this is a failure
        // halfway through filling the line.
        BloqueoEnSentencia bloqueo(empresa->bd().handle(), empresa->ruta(),
                                   "FROM [Tipos de Impuestos] WHERE [Codigo] =");
        teclear(l, "A1");
        // If the lock had not been met, the rest would pass without testing anything, so the test
        // stops here.
        ASSERT_EQ(bloqueo.bloqueadas(), 1) << bloqueo.sentencias().constData();
    }
    teclear(l, "A1");
    ASSERT_EQ(c.guardar(), ResultadoGuardar::Guardado);
    db::Recordset rs = empresa->bd().openRecordset("SELECT * FROM [Lineas Albaranes de Venta] ORDER BY [Linea]",
                                                   db::TipoRecordset::Snapshot);
    QStringList guardadas;
    for (; !rs.eof(); rs.moveNext())
        guardadas << QStringList{Formato(rs.field("Articulo")), Formato(rs.field("Cantidad")),
                                 Formato(rs.field("Precio")), Formato(rs.field("IVA")), Formato(rs.field("RE"))}
                         .join(' ');
    // A single entry shows that the failed attempt left no extra line. One unit sold takes the
    // stock from 10 to 9, once.
    EXPECT_EQ(guardadas, QStringList{"A1 1 12,5 21 5,2"});
    EXPECT_EQ(stock("A1"), 9.0);
}

// A code left without its Enter (Tab, a click elsewhere) is read as its Enter reads it: left unread in the cell, a save
// would store it as a line's article with no description, price or rate.
TEST_F(LineasDocumentoTest, ACodeLeftWithoutEnterIsReadAsItsEnterReadsIt)
{
    // The same steps as teclear up to the Enter, which is replaced by the loss of focus.
    ventas.teclaRejilla('A');
    ventas.escribirEditor("A1");
    ventas.perderFocoEditor(); // Tab or a click elsewhere
    EXPECT_EQ(ventas.celda(1, ColArticulo), "A1");
    EXPECT_EQ(ventas.celda(1, ColDescripcion), "Tornillo");
    // The line is filled, but the current cell rests on the quantity: the Enter that would carry
    // it on to the price was not pressed.
    EXPECT_EQ(ventas.columna(), ColCantidad);
    // Esc drops what was typed
    ventas.irA(1, ColCantidad);
    ventas.teclaRejilla('7');
    ventas.tecla_editor(kTeclaEscape);
    // The 1,00 that came with the article is still there, so the 7 typed before Esc did not reach
    // the cell.
    EXPECT_EQ(ventas.celda(1, ColCantidad), "1,00");
    EXPECT_FALSE(ventas.editorVisible());
}

TEST_F(LineasDocumentoTest, TheEditorWritesEachColumnInItsFormat)
{
    // Quantity, price and discount get two decimals, and the price groups its thousands. The tax
    // rates keep the shortest form, so "21,0" becomes "21". A lone minus counts as zero, and the
    // description keeps its blanks, including the ones at either end.
    const struct
    {
        int columna;
        const char* tecleado;
        const char* celda;
    } casos[] = {
        {ColCantidad, "2", "2,00"},
        {ColCantidad, "-", "0,00"},
        {ColPrecio, "1234,5", "1.234,50"},
        {ColDescuento, "5", "5,00"},
        {ColIVA, "21", "21"},
        {ColIVA, "21,0", "21"},
        {ColRE, "5,2", "5,2"},
        {ColDescripcion, " a b ", " a b "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        ventas.irA(1, c.columna);
        // The double click opens the editor on the cell, the text replaces its contents, and
        // tomarEditor writes them back without the move that Enter would make.
        ventas.dobleClic();
        ventas.escribirEditor(c.tecleado);
        ventas.tomarEditor();
        EXPECT_EQ(ventas.celda(1, c.columna), c.celda);
    }
    // the numeric columns take a signed decimal: "." becomes ",", a second comma is refused, letters too
    ventas.irA(1, ColPrecio);
    // teclaEditor receives the key and the text already in the editor and returns the character to
    // insert, or 0 to swallow the key. With "12" typed, a point comes back as a comma; with "12,5"
    // a second comma gives 0.
    EXPECT_EQ(ventas.teclaEditor('.', "12"), ',');
    EXPECT_EQ(ventas.teclaEditor(',', "12,5"), 0);
    EXPECT_EQ(ventas.teclaEditor('x', "12"), 0);
    EXPECT_EQ(ventas.teclaEditor('-', ""), '-');
    EXPECT_EQ(ventas.teclaEditor(kTeclaIntro, ""), 0);
    ventas.irA(1, ColDescripcion);
    EXPECT_EQ(ventas.teclaEditor('x', ""), 'x');
}

TEST_F(LineasDocumentoTest, KeysOfTheGridAndOfTheEditor)
{
    // a printable key opens the editor with it; a blank opens it on the cell's own text
    fila(ventas, 1, {{ColDescripcion, "Texto"}});
    ventas.irA(1, ColDescripcion);
    ventas.teclaRejilla(' ');
    EXPECT_EQ(ventas.textoEditor(), "Texto");
    // The cursor goes after the last character, position 5 in "Texto", so typing continues the
    // existing text.
    EXPECT_EQ(ventas.cursorEditor(), 5);
    ventas.tecla_editor(kTeclaEscape);
    ventas.teclaRejilla('x');
    EXPECT_EQ(ventas.textoEditor(), "x");
    EXPECT_EQ(ventas.cursorEditor(), 1);
    // The editor limits the description to 40 characters.
    EXPECT_EQ(ventas.longitudEditor(), 40);
    ventas.tecla_editor(kTeclaEscape);

    // F12 ends the entry from the quantity, not from the price or the discount
    ventas.irA(1, ColCantidad);
    EXPECT_EQ(ventas.teclaAbajoRejilla(kTeclaF12), AccionRejilla::FocoDescuento);
    ventas.irA(1, ColPrecio);
    EXPECT_EQ(ventas.teclaAbajoRejilla(kTeclaF12), AccionRejilla::Ninguna);
    // Enter typed on the RE column of a sales document goes to the new-line button; purchases open the editor
    ventas.irA(1, ColRE);
    EXPECT_EQ(ventas.teclaRejilla(kTeclaIntro), AccionRejilla::FocoNuevaLinea);
    compras.irA(1, ColRE);
    EXPECT_EQ(compras.teclaRejilla(kTeclaIntro), AccionRejilla::FocoEditor);
    // the arrows leave the row at the ends of the grid
    ventas.nuevo_articulo();
    ventas.irA(1, ColDescripcion);
    ventas.teclaRejilla('a');
    // On the first row the arrow up has nowhere to go. The text is still written to the cell, and
    // the row stays at 1.
    ventas.tecla_editor(kTeclaArriba);
    EXPECT_EQ(ventas.fila(), 1);
    EXPECT_EQ(ventas.celda(1, ColDescripcion), "a");
    ventas.teclaRejilla('b');
    // The first arrow down writes "b" over the "a" of row 1 and moves to row 2. The second is
    // pressed on the last row, so it writes "c" and stays there.
    ventas.tecla_editor(kTeclaAbajo);
    ventas.teclaRejilla('c');
    ventas.tecla_editor(kTeclaAbajo);
    EXPECT_EQ(ventas.fila(), 2);
    EXPECT_EQ(ventas.celda(2, ColDescripcion), "c");
}

TEST_F(LineasDocumentoTest, TheHintFollowsTheColumn)
{
    // The two kinds of grid differ on the price column: sales point to the tariff search, while
    // purchases, which lack it, show no hint (0).
    const struct
    {
        int columna;
        int venta;
        int compra;
    } casos[] = {{ColArticulo, kPistaArticulo, kPistaArticulo},
                 {ColPrecio, kPistaTarifa, 0},
                 {ColCantidad, kPistaTerminar, kPistaTerminar}};
    for (const auto& c : casos) {
        ventas.irA(1, c.columna);
        // irA places the cell and cambioCelda then works out the hint, so both are called before
        // it is read.
        ventas.cambioCelda();
        compras.irA(1, c.columna);
        compras.cambioCelda();
        EXPECT_EQ(ventas.pista(), c.venta) << c.columna;
        EXPECT_EQ(compras.pista(), c.compra) << c.columna;
    }
}

TEST_F(LineasDocumentoTest, F4SearchesTheArticleAndPicksATariffPrice)
{
    VentanaFalsa buscar("frmBuscar");
    // These answers are set on the window as its properties when it runs, as if the user had
    // picked A2 and accepted.
    buscar.responder({{"Eleccion", true}, {"Resultado1", "A2"}});
    EXPECT_EQ(ventas.teclaAbajoRejilla(kTeclaF4), AccionRejilla::FocoEditor);
    ASSERT_EQ(buscar.llamadas().size(), 1);
    const QVariantMap& m = buscar.llamadas().front();
    EXPECT_EQ(m.value("tabla"), "Articulos");
    EXPECT_EQ(m.value("Campo1"), "Referencia");
    EXPECT_EQ(m.value("Campo2"), "Descripcion");
    EXPECT_EQ(m.value("CampoBusqueda"), "Descripcion");
    EXPECT_EQ(m.value("Actualiza"), false);
    EXPECT_EQ(m.value("SeleccionMultiple"), true);
    EXPECT_EQ(ventas.textoEditor(), "A2");
    // The choice is only placed in the editor; the article is read by the same Enter as a typed
    // code, so both ways share one path.
    EXPECT_EQ(ventas.celda(1, ColDescripcion), "") << "loaded only after Enter";
    ventas.tecla_editor(kTeclaIntro);
    EXPECT_EQ(ventas.celda(1, ColDescripcion), "Tuerca");
    ASSERT_EQ(ventas.columna(), ColPrecio);

    VentanaFalsa tarifas("frmTarifaDescuento");
    tarifas.responder({{"Eleccion", true}, {"Resultado2", "1,75"}});
    EXPECT_EQ(ventas.teclaAbajoRejilla(kTeclaF4), AccionRejilla::FocoEditor);
    ASSERT_EQ(tarifas.llamadas().size(), 1);
    // The tariff window is told which article the line holds, so F4 on the price depends on the
    // article having been loaded first.
    EXPECT_EQ(tarifas.llamadas().front().value("modelo"), 1);
    EXPECT_EQ(tarifas.llamadas().front().value("RefArticulo"), "A2");
    EXPECT_EQ(ventas.textoEditor(), "1,75");
    ventas.tecla_editor(kTeclaIntro);
    EXPECT_EQ(ventas.celda(1, ColPrecio), "1,75");
    // purchases have no tariff pick
    compras.irA(1, ColPrecio);
    EXPECT_EQ(compras.teclaAbajoRejilla(kTeclaF4), AccionRejilla::Ninguna);
    // The count is still 1: on a purchase, F4 did not open the window at all.
    EXPECT_EQ(tarifas.llamadas().size(), 1);
}

TEST_F(LineasDocumentoTest, InsertingAndDeletingLinesMovesTheRowsAndMarksTheChange)
{
    // Emptying the grid leaves one line, so three insertions make four rows, whose article cells
    // are then numbered from 1 to 4 to make any shift visible.
    auto cuatro = [](LineasDocumento& l) {
        l.limpiar();
        l.nuevo_articulo();
        l.nuevo_articulo();
        l.nuevo_articulo();
        for (int f = 1; f <= 4; ++f)
            l.ponerCelda(f, ColArticulo, QString::number(f));
    };
    auto articulos = [](const LineasDocumento& l) {
        QStringList s;
        for (int f = 1; f <= l.filas(); ++f)
            s << l.celda(f, ColArticulo);
        return s.join(',');
    };
    // A new line goes in below the current one and becomes current: from row 2 the blank appears
    // as row 3. After a deletion the current row is the one that moved up into its place, or the
    // new last row when row 4 of 4 was deleted.
    const struct
    {
        bool insertar;
        int fila;
        const char* queda;
        int actual;
    } casos[] = {
        {true, 2, "1,2,,3,4", 3}, {true, 4, "1,2,3,4,", 5}, {false, 2, "1,3,4", 2},
        {false, 4, "1,2,3", 3},   {false, 1, "2,3,4", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.queda);
        cuatro(ventas);
        // Building the four rows sends notices of its own, so the counters are cleared just before
        // the command under test.
        cambios = recalculos = 0;
        // The starting column is the price, to show that both commands bring the current cell back
        // to the article column.
        ventas.irA(c.fila, ColPrecio);
        c.insertar ? ventas.nuevo_articulo() : ventas.eliminar_articulo();
        EXPECT_EQ(articulos(ventas), c.queda);
        EXPECT_EQ(ventas.fila(), c.actual);
        EXPECT_EQ(ventas.columna(), ColArticulo);
        EXPECT_EQ(cambios, 1);
        EXPECT_EQ(recalculos, 1);
    }
    // the only line is emptied and stays
    ventas.limpiar();
    ventas.ponerCelda(1, ColArticulo, "A1");
    // The grid keeps at least one row, so deleting the last one left clears its cells instead.
    ventas.eliminar_articulo();
    EXPECT_EQ(ventas.filas(), 1);
    EXPECT_EQ(ventas.celda(1, ColArticulo), "");
    // an inserted line clears the Enter mark
    ventas.pulsado_intro = true;
    ventas.nuevo_articulo();
    EXPECT_FALSE(ventas.pulsado_intro);
}

namespace {

// One line of figures as raw cell texts; empty texts stand for a blank line.
struct LineaPrueba
{
    const char* cantidad;
    const char* precio;
    const char* descuento;
    const char* iva;
    const char* re;
};

// Builds a grid from the given lines and returns its totals, with pp as the prompt payment
// percentage of the header.
TotalesLineas Totales(std::initializer_list<LineaPrueba> lineas, float pp)
{
    LineasDocumento l{ReglasLineas::DocumentosCompra()};
    int f = 0;
    for (const LineaPrueba& x : lineas) {
        // A new grid already has its first row, so rows are added from the second line on.
        if (++f > 1)
            l.nuevo_articulo();
        l.ponerCelda(f, ColCantidad, x.cantidad);
        l.ponerCelda(f, ColPrecio, x.precio);
        l.ponerCelda(f, ColDescuento, x.descuento);
        l.ponerCelda(f, ColIVA, x.iva);
        l.ponerCelda(f, ColRE, x.re);
    }
    DocumentoTotales cabecera;
    cabecera.tipo = QStringLiteral("Albaranes de Compra");
    cabecera.descuentoPP = db::Variant(pp);
    return l.calcular_totales(cabecera);
}

// Labels 1 to 8.
QStringList Importes(const TotalesLineas& t)
{
    // Element 0 is left out and the end is exclusive, so the range from 1 to 9 gives the eight
    // labels.
    return {t.importes.begin() + 1, t.importes.begin() + 9};
}

// Writes each row as base|IVA|IVA amount|RE|RE amount. A row with no figures becomes "||||", and a
// rate without surcharge ends in two empty parts.
QStringList Bases(const TotalesLineas& t)
{
    QStringList s;
    for (const FilaBase& b : t.bases)
        s << QStringList{b.base, b.iva, b.importeIva, b.re, b.importeRe}.join('|');
    return s;
}

} // namespace

TEST_F(LineasDocumentoTest, TotalsByRate)
{
    // In order, the labels are the lines after their discount, that discount, the prompt payment
    // discount, the rest, the taxed base, IVA, RE and the total. For 2 x 10 less 10 % and 5 %:
    // 18,00 and 2,00, then 0,90, leaving 17,10; 21 % of it is 3,59 and the total 20,69.
    const struct
    {
        const char* caso;
        std::initializer_list<LineaPrueba> lineas;
        float pp;
        QStringList importes; // labels 1 to 8
        // Rows are grouped by the pair of IVA and RE: 21 with 5,2 and 21 alone make two rows. An
        // exempt line gets a row after the taxed one even when typed first, and its 50 counts in
        // the total of 171,00 but not in the base of 100,00.
        QStringList bases;
    } casos[] = {
        {"empty",
         {{"", "", "", "", ""}},
         0,
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
         {"||||"}},
        {"2 x 10 less 10 %",
         {{"2", "10", "10", "21", "0"}},
         0,
         {"18,00", "2,00", "0,00", "18,00", "18,00", "3,78", "0,00", "21,78"},
         {"18,00|21|3,78||"}},
        {"with 5 % prompt payment",
         {{"2", "10", "10", "21", "0"}},
         5,
         {"18,00", "2,00", "0,90", "17,10", "17,10", "3,59", "0,00", "20,69"},
         {"17,10|21|3,59||"}},
        {"100 at 21 % less 2 %",
         {{"1", "100", "0", "21", "0"}},
         2,
         {"100,00", "0,00", "2,00", "98,00", "98,00", "20,58", "0,00", "118,58"},
         {"98,00|21|20,58||"}},
        {"a 0 % line is exempt, on a row of its own",
         {{"1", "50", "0", "0", "0"}, {"1", "100", "0", "21", "0"}},
         0,
         {"150,00", "0,00", "0,00", "150,00", "100,00", "21,00", "0,00", "171,00"},
         {"100,00|21|21,00||", "50,00|0|0,00||"}},
        {"21 and 21,0 are one rate",
         {{"1", "10", "0", "21", "0"}, {"1", "20", "0", "21,0", "0"}},
         0,
         {"30,00", "0,00", "0,00", "30,00", "30,00", "6,30", "0,00", "36,30"},
         {"30,00|21|6,30||"}},
        {"rates in the order they first appear",
         {{"1", "10", "0", "10", "0"}, {"1", "20", "0", "21", "0"}},
         0,
         {"30,00", "0,00", "0,00", "30,00", "30,00", "5,20", "0,00", "35,20"},
         {"10,00|10|1,00||", "20,00|21|4,20||"}},
        {"a surcharge on every line of a rate shares its row",
         {{"1", "100", "0", "21", "5,2"}, {"2", "50", "0", "21", "5,2"}},
         0,
         {"200,00", "0,00", "0,00", "200,00", "200,00", "42,00", "10,40", "252,40"},
         {"200,00|21|42,00|5,2|10,40"}},
        {"a surcharge stands on the row of the lines that carry it",
         {{"1", "100", "0", "21", "5,2"}, {"1", "50", "0", "21", "0"}},
         0,
         {"150,00", "0,00", "0,00", "150,00", "150,00", "31,50", "5,20", "186,70"},
         {"100,00|21|21,00|5,2|5,20", "50,00|21|10,50||"}},
        {"a line with RE and no IVA has its base in Base Imponible, once",
         {{"1", "100", "0", "21", "5,2"}, {"1", "50", "0", "0", "4"}},
         0,
         {"150,00", "0,00", "0,00", "150,00", "150,00", "21,00", "7,20", "178,20"},
         {"100,00|21|21,00|5,2|5,20", "50,00|||4|2,00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TotalesLineas t = Totales(c.lineas, c.pp);
        EXPECT_EQ(Importes(t), c.importes);
        EXPECT_EQ(Bases(t), c.bases);
    }
}

TEST_F(LineasDocumentoTest, AnEleventhRateCountsInTheTaxesAndTheAmountsAreWritten)
{
    // Eleven lines of 100 with rates of 1 to 11 % give eleven different rates. Each tax adds up to
    // 66, and 1.100 + 66 + 66 makes 1.232.
    LineasDocumento l{ReglasLineas::DocumentosCompra()};
    for (int f = 1; f <= 11; ++f) {
        if (f > 1)
            l.nuevo_articulo();
        l.ponerCelda(f, ColCantidad, "1");
        l.ponerCelda(f, ColPrecio, "100");
        l.ponerCelda(f, ColIVA, QString::number(f));
        l.ponerCelda(f, ColRE, QString::number(f));
    }
    // The current cell is placed away from the last row, so that a calculation that walks through
    // the rows and forgets to return would be noticed.
    l.irA(3, ColPrecio);
    const TotalesLineas t = l.calcular_totales({});
    EXPECT_EQ(t.bases.size(), 11u);
    EXPECT_EQ(t.importes[5], "1.100,00");
    EXPECT_EQ(t.importes[6], "66,00"); // 1 + 2 + ... + 11
    EXPECT_EQ(t.importes[7], "66,00");
    EXPECT_EQ(t.importes[8], "1.232,00");
    // The calculation also writes each line's amount into the grid, down to the last row.
    EXPECT_EQ(l.celda(11, ColImporte), "100,00");
    EXPECT_EQ(l.fila(), 3) << "the current cell is put back";
    EXPECT_EQ(l.columna(), ColPrecio);
}

TEST_F(LineasDocumentoTest, TheTotalsTakeAnOpenEditorFirst)
{
    fila(ventas, 1, {{ColCantidad, "2,00"}, {ColPrecio, "10,00"}});
    ventas.irA(1, ColPrecio);
    ventas.dobleClic();
    ventas.escribirEditor("30");
    // The open editor is written to its cell before the sum: 2 x 30 gives 60,00, where the price
    // still in the cell, 10,00, would have given 20,00.
    const TotalesLineas t = ventas.calcular_totales({});
    EXPECT_EQ(ventas.celda(1, ColPrecio), "30,00");
    EXPECT_EQ(t.importes[1], "60,00");
    EXPECT_FALSE(ventas.editorVisible());
}

TEST_F(LineasDocumentoTest, TheTaxNamesComeFromTheSettings)
{
    EXPECT_EQ(ColumnasRejilla()[ColIVA].titulo, "IVA");
    EXPECT_EQ(ColumnasRejilla()[ColRE].titulo, "RE");
    settings::SaveSetting("Opciones", "TextoImpuesto1", "IGIC");
    settings::SaveSetting("Opciones", "TextoImpuesto2", "Rec.");
    // The titles are read from the settings on each call, so a change shows in the next call
    // without rebuilding anything.
    EXPECT_EQ(ColumnasRejilla()[ColIVA].titulo, "IGIC");
    EXPECT_EQ(ColumnasRejilla()[ColRE].titulo, "Rec.");
}

// What the save writes is what the totals of the document as it will be stored take: the rows of an included
// delivery note are its one reference line, every other row its cells, whatever its article cell says.
TEST_F(LineasDocumentoTest, TheLinesAsTheyWillBeStored)
{
    std::vector<FilaLinea> filas(5);
    filas[0] = {"A1", "Tornillo", "4,00", "", "", "2,00", "10,50", "5,00", "", "21", "5,2"};
    // This row opens an included delivery note: it carries the note's mark and the start flag. The
    // next two rows carry the same mark without the flag and so belong to it.
    filas[1][ColNota] = "ALBARAN12";
    filas[1][ColInicioNota] = "1";
    filas[1][ColDescripcion] = "Albarán nº 12 del 04-03-2024";
    filas[2] = {"A2", "Tuerca", "", "ALBARAN12", "", "3,00", "2,00", "0,00", "", "10", "0"};
    filas[3] = {"", "Dto. PP: 2,00% s/ 6,00", "", "ALBARAN12", "", "-1", "0,12", "", "", "", ""};
    filas[4] = {"ALBARAN15", "a code typed", "", "", "", "1,00", "3,00", "", "", "", ""};
    ventas.ponerLineas(filas);
    const std::vector<LineaTotales> l = ventas.lineasComoSeGuardaran();
    // Five rows become three: the first article, delivery note 12 with its three rows folded into
    // one, and the last row.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].albaran, std::nullopt);
    EXPECT_EQ(l[0].cantidad.toSingle(), 2.0f);
    EXPECT_EQ(l[0].precio.toSingle(), 10.5f);
    EXPECT_EQ(l[0].descuento.toSingle(), 5.0f);
    EXPECT_EQ(l[0].iva.toSingle(), 21.0f);
    EXPECT_EQ(l[0].re.toSingle(), 5.2f);
    // The number comes from the digits that follow the word in the mark, "ALBARAN12" giving 12.
    EXPECT_EQ(l[1].albaran, 12);
    // What makes a row part of a note is its note cell, not its article cell: "ALBARAN15" typed as
    // a code stays an ordinary line with its own price.
    EXPECT_EQ(l[2].albaran, std::nullopt) << "an article code, not a delivery note";
    EXPECT_EQ(l[2].precio.toSingle(), 3.0f);
}

// A line discount beyond 100 % turns the amount negative: refused in the grid of every kind of lines, sales, purchases
// and the till, with a message, the cell keeping what it held and the Enter staying on it; the command that took the
// editor (a save) does not go on. Up to 100 %, and a surcharge below 0, are taken.
TEST_F(LineasDocumentoTest, ADiscountBeyondTheWholeIsRefusedInEveryGrid)
{
    // One preset for each kind of document, so a grid whose rules skipped the check would be named
    // by the trace.
    const struct
    {
        const char* reglas;
        ReglasLineas r;
    } presets[] = {{"sales", ReglasLineas::DocumentosVenta()},
                   {"purchases", ReglasLineas::DocumentosCompra()},
                   {"sales invoices", ReglasLineas::FacturasVenta()},
                   {"purchase invoices", ReglasLineas::FacturasCompra()},
                   {"the till", ReglasLineas::Tickets()}};
    // The limit is inclusive: 100 is taken and 100,01 refused. A negative discount is accepted,
    // and the accepted cases leave the cell at 12,50 for the check that follows the loop.
    const struct
    {
        const char* tecleado;
        const char* celda; // nullptr: refused
    } descuentos[] = {{"150", nullptr},  {"999999999", nullptr}, {"100,01", nullptr},
                      {"100", "100,00"}, {"-5", "-5,00"},        {"12,5", "12,50"}};
    for (const auto& p : presets) {
        SCOPED_TRACE(p.reglas);
        LineasDocumento l(p.r);
        int recalculadas = 0;
        l.alRecalcular = [&] { ++recalculadas; };
        fila(l, 1, {{ColArticulo, "A1"}, {ColCantidad, "1,00"}, {ColPrecio, "10,00"}, {ColDescuento, "10,00"}});
        for (const auto& d : descuentos) {
            SCOPED_TRACE(d.tecleado);
            // Read again for every case, because an accepted discount changes what a later refusal
            // has to leave in place.
            const QString antes = l.celda(1, ColDescuento);
            l.irA(1, ColDescuento);
            if (!d.celda)
                Respuestas::encolar(dlg::Respuesta::Aceptar);
            teclear(l, d.tecleado);
            if (d.celda) {
                EXPECT_EQ(Respuestas::textos(), QStringList());
                EXPECT_EQ(l.celda(1, ColDescuento), d.celda);
                EXPECT_EQ(l.columna(), ColImporte);
            } else {
                EXPECT_EQ(Respuestas::textos(), QStringList{"El descuento no puede pasar del 100 %."});
                EXPECT_EQ(l.celda(1, ColDescuento), antes);
                EXPECT_EQ(l.columna(), ColDescuento) << "the Enter stays on the cell";
            }
            EXPECT_FALSE(l.editorVisible());
            Respuestas::limpiar();
        }
        // a save takes the open editor: a refused discount stops it
        l.irA(1, ColDescuento);
        l.teclaRejilla('2');
        l.escribirEditor("200");
        Respuestas::encolar(dlg::Respuesta::Aceptar);
        // confirmarEditor is what a save calls first; false tells it not to go on. The cell keeps
        // the 12,50 of the last accepted case.
        EXPECT_FALSE(l.confirmarEditor());
        EXPECT_EQ(Respuestas::textos(), QStringList{"El descuento no puede pasar del 100 %."});
        Respuestas::limpiar();
        EXPECT_EQ(l.celda(1, ColDescuento), "12,50");
        // After the refusal the editor opens again as usual, and a valid 3 is taken and formatted
        // as 3,00.
        l.teclaRejilla('3');
        EXPECT_TRUE(l.confirmarEditor());
        EXPECT_EQ(l.celda(1, ColDescuento), "3,00");
        EXPECT_GT(recalculadas, 0);
    }
}

// A figure typed into a line that is no number (a minus inside it, a label's "12-5") would be read as 0: it is refused
// with its message in every grid, the cell as it was and the Enter on it, and a save that takes it is stopped. A sign
// before the figure, an empty cell and a lone minus are taken as always.
TEST_F(LineasDocumentoTest, AFigureThatIsNoNumberIsRefusedInEveryGrid)
{
    const ReglasLineas presets[] = {ReglasLineas::DocumentosVenta(), ReglasLineas::DocumentosCompra(),
                                    ReglasLineas::FacturasVenta(), ReglasLineas::FacturasCompra(),
                                    ReglasLineas::Tickets()};
    // A minus is accepted at the front and refused further in, so "1-0" is not read as 1, 10 or 0.
    // A lone minus is the exception and becomes 0,00.
    const struct
    {
        int columna;
        const char* tecleado;
        const char* celda; // nullptr: refused
    } cifras[] = {
        {ColCantidad, "12-5", nullptr}, {ColCantidad, "3-", nullptr}, {ColPrecio, "1,5-2", nullptr},
        {ColDescuento, "1-0", nullptr}, {ColPrecio, "-2,5", "-2,50"}, {ColDescuento, "-", "0,00"},
    };
    for (const ReglasLineas& p : presets) {
        SCOPED_TRACE(p.titulo.toStdString());
        LineasDocumento l(p);
        l.preguntarPrecio = true;
        fila(l, 1, {{ColArticulo, "A1"}, {ColCantidad, "2,00"}, {ColPrecio, "10,00"}, {ColDescuento, "10,00"}});
        for (const auto& k : cifras) {
            SCOPED_TRACE(k.tecleado);
            const QString antes = l.celda(1, k.columna);
            l.irA(1, k.columna);
            if (!k.celda)
                Respuestas::encolar(dlg::Respuesta::Aceptar);
            teclear(l, k.tecleado);
            if (k.celda) {
                EXPECT_EQ(Respuestas::textos(), QStringList());
                EXPECT_EQ(l.celda(1, k.columna), k.celda);
            } else {
                // The message quotes the text exactly as typed, so the user can recognise the
                // figure that was turned down.
                EXPECT_EQ(Respuestas::textos(),
                          QStringList{QStringLiteral("«%1» no es un número: la cifra se queda como estaba.")
                                          .arg(QString::fromUtf8(k.tecleado))});
                EXPECT_EQ(l.celda(1, k.columna), antes);
                EXPECT_EQ(l.columna(), k.columna) << "the Enter stays on the cell";
            }
            EXPECT_FALSE(l.editorVisible());
            Respuestas::limpiar();
        }
        l.irA(1, ColCantidad);
        l.teclaRejilla('1');
        l.escribirEditor("12-5");
        Respuestas::encolar(dlg::Respuesta::Aceptar);
        EXPECT_FALSE(l.confirmarEditor()) << "a save stops";
        // The quantity is still the 2,00 set at the start, since the two figures typed into it in
        // the loop were refused as well.
        EXPECT_EQ(l.celda(1, ColCantidad), "2,00");
        Respuestas::limpiar();
    }
}
