/*
 * Drives ControladorDocumento the way its window would, then checks both what the editor shows and
 * what the company file holds. Tests write rows with guardado or save them through nuevo, load a
 * controller with abrir, and read the result back through cabecera, lineasGuardadas, stock and
 * precio. Message boxes are answered from a queue, so an answer has to be queued before the
 * command that asks, and the texts shown are compared afterwards. Loops that reuse the same file
 * and queue delete rows, reset stock or clear the queue between rounds. The generator that
 * conversions call is a global callback, set by a test and cleared by the fixture. One test forks
 * a child that dies before its commit, to see what the file keeps.
 */
#include "documents/ControladorDocumento.h"
#include "common/AbrirEmpresa.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "documents/ConversionDocumentos.h"
#include "documents/EmpresaDocumentos.h"
#include "platform/os/Reloj.h"
#include "platform/ui/Respuestas.h"

#include <QDate>
#include <cstring>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

const QString kAlbaranesVenta = QStringLiteral("Albaranes de Venta");
const QString kAlbaranesCompra = QStringLiteral("Albaranes de Compra");

// The side comes from the ending of the kind's name: "Pedidos a Proveedores" and "Albaranes de
// Compra" are purchases, while a name with neither ending, such as "Pedidos de Clientes" or
// "Facturas ProForma", falls to sales.
Lado LadoDe(const QString& tipo)
{
    return tipo.endsWith(QLatin1String("Proveedores")) || tipo.endsWith(QLatin1String("Compra")) ? Lado::Compra
                                                                                                 : Lado::Venta;
}

using lineas_prueba::EnPantalla;
using lineas_prueba::L;

class ControladorDocumentoTest : public EmpresaDocumentos
{
protected:
    // The generators set by the tests capture locals of the test body by reference. Those are gone
    // once the body ends, so the global callback is emptied here, before another test could call
    // it.
    ~ControladorDocumentoTest() override { PonerGeneradorDocumento({}); }

    std::unique_ptr<ControladorDocumento> abrir(const QString& tipo)
    {
        auto c = std::make_unique<ControladorDocumento>(tipo, LadoDe(tipo));
        // Loading shows the document with the highest number, or leaves the editor Vacio when the
        // table has none, so rows meant to be on screen at once must be stored before this call.
        c->cargar();
        return c;
    }

    // A document written straight into the file, as another copy of the program would have left it.
    void guardado(const QString& tipo, int32_t numero, std::vector<L> lineas = {}, bool facturado = false,
                  int32_t tercero = 1) const
    {
        // Bypasses the controller, so neither stock nor purchase prices move. A test that depends
        // on them sets the article itself, as with a stored line of 2 units of A2 followed by its
        // stock put at 8.
        db::Recordset rs = empresa->bd().openRecordset("Cabecera " + tipo, db::TipoRecordset::Tabla);
        rs.addNew();
        rs.setField("Numero", numero);
        // The remainder keeps the day between 1 and 28, valid in March for a number of zero or
        // more: document 41 gets 41 % 28 + 1 = 14, that is 14 March.
        rs.setField("Fecha", db::Variant(QDate(2024, 3, numero % 28 + 1)));
        // The party's column is named differently on each side, so writing the wrong one would
        // address a field the other side's table uses.
        rs.setField(LadoDe(tipo) == Lado::Venta ? "Cliente" : "Proveedor", tercero);
        rs.setField("Forma de Pago", 1);
        rs.setField("Facturado", facturado);
        rs.update();
        // Lines are numbered from 1 in the order given, because the counter is raised before it is
        // stored.
        int32_t n = 0;
        for (const L& l : lineas)
            empresa->insertar("Lineas " + tipo, {{"Numero", numero},
                                                 {"Linea", ++n},
                                                 {"Articulo", l.articulo},
                                                 {"Cantidad", ValSimple(l.cantidad)},
                                                 {"Precio", ValSimple(l.precio)},
                                                 {"Descuento", ValSimple(l.descuento)},
                                                 {"IVA", 21.0f}});
    }

    // A cell typed through the editor, as the user does.
    static void editar(ControladorDocumento& c, int fila, int columna, const QString& texto)
    {
        // The order matters: the cell is made current, the double click opens the editor on it,
        // the text goes into the editor, and only tomarEditor passes it to the cell. Stopping
        // before that last call leaves the text pending in the editor.
        c.lineas().irA(fila, columna);
        c.lineas().dobleClic();
        c.lineas().escribirEditor(texto);
        c.lineas().tomarEditor();
    }

    // A new document of the party 1 with `lineas`, saved.
    ResultadoGuardar nuevo(ControladorDocumento& c, const std::vector<L>& lineas)
    {
        // Follows the order of a user: the new document first, then the party, whose tariff and
        // tax regime go to the line grid, and the rows last. The result is returned unchecked, so
        // the caller asserts it.
        c.anadir();
        c.cambiarCampo(4, "1");
        // The name is looked up from the code here because changing field 4 is a separate step
        // from naming it; aplicarTercero then copies the party's data into the header.
        c.ponerNombre(4, TextoCodigo(c.tipo().tablaTercero(), db::Variant(1), "Razon Social", false, true));
        c.aplicarTercero();
        EnPantalla(c, lineas);
        return c.guardar();
    }

    // The stored lines of a document: "line:article:quantity:price" each.
    QStringList lineasGuardadas(const QString& tipo, int32_t numero) const
    {
        // Ordered by line number, so that a comparison with a fixed list also checks the numbering
        // and not just the contents.
        db::Recordset rs = empresa->bd().openRecordset(
            QStringLiteral("SELECT * FROM [Lineas %1] WHERE [Numero]=? ORDER BY [Linea]").arg(tipo),
            db::TipoRecordset::Snapshot, {db::Variant(numero)});
        QStringList s;
        // An article left blank shows as nothing between two colons: a third line without article,
        // quantity 0 and price 10 reads "3::0:10".
        for (; !rs.eof(); rs.moveNext())
            s << QStringList{Formato(rs.field("Linea")), Formato(rs.field("Articulo")), Formato(rs.field("Cantidad")),
                             Formato(rs.field("Precio"))}
                     .join(':');
        return s;
    }

    db::Variant cabecera(const QString& tipo, int32_t numero, const QString& campo) const
    {
        return leer("Cabecera " + tipo, db::Variant(numero), campo);
    }
};

} // namespace

TEST_F(ControladorDocumentoTest, CreateEditAndDeleteADocumentOfEachSide)
{
    // One kind from each side, since the party's column and the way the party is looked up differ
    // between them.
    for (const QString tipo : {"Presupuestos de Venta", "Pedidos a Proveedores"}) {
        SCOPED_TRACE(tipo.toStdString());
        auto c = abrir(tipo);
        EXPECT_EQ(c->estado(), EstadoDocumento::Vacio);
        // The last row has neither article nor quantity and is still expected in the file: blank
        // rows are stored, not skipped. Rows that give no price are stored at 10.
        ASSERT_EQ(nuevo(*c, {{"A1", "1"}, {"A2", "2"}, {"", "0"}}), ResultadoGuardar::Guardado);
        EXPECT_EQ(c->estado(), EstadoDocumento::Mostrando);
        EXPECT_EQ(c->campo(0), "1");
        EXPECT_EQ(lineasGuardadas(tipo, 1), (QStringList{"1:A1:1:10", "2:A2:2:10", "3::0:10"}));
        EXPECT_EQ(cabecera(tipo, 1, LadoDe(tipo) == Lado::Venta ? "Cliente" : "Proveedor").toLong(), 1);
        EXPECT_EQ(c->lineas().filas(), 3);

        // edited: a remark and the middle line deleted, saved with the lines renumbered
        c->cambiarCampo(5, "Urgente");
        EXPECT_EQ(c->estado(), EstadoDocumento::Modificado);
        c->lineas().irA(2, ColArticulo);
        c->lineas().eliminar_articulo();
        ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(cabecera(tipo, 1, "Observaciones").texto(), "Urgente");
        EXPECT_EQ(lineasGuardadas(tipo, 1), (QStringList{"1:A1:1:10", "2::0:10"}));
        // With nothing changed since the last save, a further one reports SinCambios instead of
        // writing again.
        EXPECT_EQ(c->guardar(), ResultadoGuardar::SinCambios);

        Respuestas::encolar(Respuesta::Si);
        c->eliminar();
        // The date expected is today's because the document was created in this test. The doubled
        // space and the line break belong to the message and are compared exactly.
        EXPECT_EQ(Respuestas::textos().last(), QStringLiteral("Confirma la eliminación  del %1\n nº 1 de fecha %2")
                                                   .arg(c->tipo().singular(), Formato(db::Variant(os::Hoy()))));
        EXPECT_EQ(empresa->contar("Cabecera " + tipo), 0);
        EXPECT_TRUE(lineasGuardadas(tipo, 1).isEmpty());
        EXPECT_EQ(c->estado(), EstadoDocumento::Vacio);
        EXPECT_FALSE(c->hayRegistros());
        Respuestas::limpiar();
    }
}

TEST_F(ControladorDocumentoTest, DeliveryNotesMoveStockAndTheOtherKindsDoNot)
{
    // stock of A1, A2 and SN is 10, 10 and 3; each case saves a new document, then acts on it
    enum Despues
    {
        Nada,
        GuardarIgual,
        CambiarCantidad,
        Eliminar
    };
    // Sales take units and purchases add them. In the first row 10 - 3 = 7, and changing the line
    // to 5 gives the 3 back and takes 5, leaving 5. In the first purchase row it is 13 and then
    // 15. Lines that repeat an article add up: 3 + 3 leave 4. Deleting the note returns the stock
    // to 10, and quotes and orders leave it alone throughout.
    const struct
    {
        const char* tipo;
        std::vector<L> lineas;
        Despues despues;
        double a1, a2, sn;   // after the first save
        double a1Fin, a2Fin; // after the second step
    } casos[] = {
        {"Albaranes de Venta", {{"A1", "3"}}, CambiarCantidad, 7, 10, 3, 5, 10}, // 3, then 5
        {"Albaranes de Venta", {{"A1", "3"}, {"A1", "3"}, {"A2", "1"}}, GuardarIgual, 4, 9, 3, 4, 9},
        {"Albaranes de Venta", {{"SN", "2"}, {"ZZ", "2"}, {"", "1"}}, GuardarIgual, 10, 10, 3, 10, 10},
        {"Albaranes de Venta", {{"A1", "4"}}, Eliminar, 6, 10, 3, 10, 10},
        {"Albaranes de Compra", {{"A1", "3"}}, CambiarCantidad, 13, 10, 3, 15, 10},
        {"Albaranes de Compra", {{"A1", "3"}, {"A1", "3"}}, GuardarIgual, 16, 10, 3, 16, 10},
        {"Albaranes de Compra", {{"A1", "4"}, {"SN", "4"}}, Eliminar, 14, 10, 3, 10, 10},
        {"Presupuestos de Venta", {{"A1", "3"}}, Eliminar, 10, 10, 3, 10, 10},
        {"Pedidos de Clientes", {{"A1", "3"}}, CambiarCantidad, 10, 10, 3, 10, 10},
        {"Pedidos a Proveedores", {{"A1", "3"}}, Eliminar, 10, 10, 3, 10, 10},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(++n) + " " + c.tipo);
        // Each case counts from the same stock, so what the case before it moved is overwritten
        // first.
        for (const char* ref : {"A1", "A2", "SN"})
            articulo(ref, {{"Stock", std::string(ref) == "SN" ? 3.0 : 10.0}});
        // Emptied so that the controller opens with nothing stored and the new document does not
        // depend on the numbers of earlier cases.
        empresa->bd().execute(QStringLiteral("DELETE FROM [Cabecera %1]").arg(c.tipo));
        empresa->bd().execute(QStringLiteral("DELETE FROM [Lineas %1]").arg(c.tipo));
        auto d = abrir(c.tipo);
        ASSERT_EQ(nuevo(*d, c.lineas), ResultadoGuardar::Guardado);
        EXPECT_EQ(stock("A1"), c.a1);
        EXPECT_EQ(stock("A2"), c.a2);
        EXPECT_EQ(stock("SN"), c.sn);
        switch (c.despues) {
        case GuardarIgual:
            // Only the remark changes. Without a change the save would be SinCambios and prove
            // nothing; with it, the unchanged lines go through a real save and must not move stock
            // a second time.
            d->cambiarCampo(5, "otra vez");
            ASSERT_EQ(d->guardar(), ResultadoGuardar::Guardado);
            break;
        case CambiarCantidad:
            editar(*d, 1, ColCantidad, "5");
            ASSERT_EQ(d->guardar(), ResultadoGuardar::Guardado);
            break;
        case Eliminar:
            Respuestas::encolar(Respuesta::Si);
            d->eliminar();
            break;
        case Nada:
            break;
        }
        EXPECT_EQ(stock("A1"), c.a1Fin);
        EXPECT_EQ(stock("A2"), c.a2Fin);
        // A single expected figure serves both checks because SN keeps no stock: it stays at 3
        // before and after the second step.
        EXPECT_EQ(stock("SN"), c.sn);
        Respuestas::limpiar();
    }
}

TEST_F(ControladorDocumentoTest, DeliveryNotesReceivedKeepTheLastAndAveragePurchasePrices)
{
    // The net price is 8 less 25 %, that is 6. With 10 units at 5 and 10 more at 6 the average is
    // 110 / 20 = 5.5. From -10 the stock ends at 0, which cannot divide, so the net price is
    // taken. An average of 0 counts as none, so the result is 6 and not 60 / 20 = 3. The last row
    // gives (30.59 + 18.39) / 10 = 4.898.
    const struct
    {
        const char* caso;
        double stock;
        float medio;
        L linea;
        float ultimo, medioNuevo;
    } casos[] = {
        {"(10 x 5 + 6 x 10) / 20", 10, 5, {"A1", "10", "8", "25"}, 6, 5.5f},
        {"the stock reaches 0 from below: the net price", -10, 5, {"A1", "10", "8", "25"}, 6, 6},
        {"no average yet", 10, 0, {"A1", "10", "8", "25"}, 6, 6},
        {"an odd average", 7, 4.37f, {"A1", "3", "6,13", "0"}, 6.13f, (7 * 4.37f + 3 * 6.13f) / 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The last price starts at 1, a value no case expects, so finding the right one proves
        // that the save wrote it.
        articulo("A1", {{"Stock", c.stock}, {"Precio Medio Compra", c.medio}, {"Ultimo Precio Compra", 1.0f}});
        empresa->bd().execute("DELETE FROM [Cabecera Albaranes de Compra]");
        empresa->bd().execute("DELETE FROM [Lineas Albaranes de Compra]");
        auto d = abrir(kAlbaranesCompra);
        ASSERT_EQ(nuevo(*d, {c.linea}), ResultadoGuardar::Guardado);
        EXPECT_FLOAT_EQ(precio("A1", "Ultimo Precio Compra"), c.ultimo);
        EXPECT_FLOAT_EQ(precio("A1", "Precio Medio Compra"), c.medioNuevo);
        // Kept as read from the file to be compared exactly after the second save, not within a
        // tolerance: saving the same row again must not make the average drift.
        const float medio = precio("A1", "Precio Medio Compra");

        // saved again with the same row: the line is taken out of the average before it is weighed in again
        d->cambiarCampo(5, "revisado");
        // Set back to 1 to show that the second save writes the last price again even though the
        // row has not changed.
        articulo("A1", {{"Ultimo Precio Compra", 1.0f}});
        ASSERT_EQ(d->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(precio("A1", "Precio Medio Compra"), medio);
        EXPECT_FLOAT_EQ(precio("A1", "Ultimo Precio Compra"), c.ultimo) << "the last price follows the rows";
        // The quantity counts once after two saves: from 10 units with a line of 10 the stock is
        // 20, not 30.
        EXPECT_EQ(stock("A1"), c.stock + ValDoble(c.linea.cantidad));
    }
}

TEST_F(ControladorDocumentoTest, AnArticleThatKeepsNoStockStillTakesTheLastPurchasePrice)
{
    auto d = abrir(kAlbaranesCompra);
    // The net price is 9 less 10 % = 8.1. It reaches the last price, while the average stays at 0
    // and the stock at 3, because there are no units to weigh it over.
    ASSERT_EQ(nuevo(*d, {{"SN", "2", "9", "10"}}), ResultadoGuardar::Guardado);
    EXPECT_FLOAT_EQ(precio("SN", "Ultimo Precio Compra"), 8.1f);
    EXPECT_EQ(precio("SN", "Precio Medio Compra"), 0);
    EXPECT_EQ(stock("SN"), 3);
}

TEST_F(ControladorDocumentoTest, NumberingOfNewDocuments)
{
    auto d = abrir(kAlbaranesVenta);
    d->anadir();
    EXPECT_EQ(d->campo(0), "1") << "an empty table starts at 1";
    EXPECT_EQ(d->campo(1), Formato(db::Variant(os::Hoy())));
    EXPECT_FALSE(d->marca());
    EXPECT_EQ(d->destino(), "Facturas de Venta");
    // With no stored document to go back to, cancelling leaves the editor empty.
    d->cancelar();
    EXPECT_EQ(d->estado(), EstadoDocumento::Vacio);

    // The next number is the highest plus one: 7 and 41 give 42, and the gap between them is not
    // filled.
    guardado(kAlbaranesVenta, 7);
    guardado(kAlbaranesVenta, 41);
    d->anadir();
    EXPECT_EQ(d->campo(0), "42");
    // a number typed that another document took meanwhile
    d->cambiarCampo(0, "7");
    d->cambiarCampo(4, "2");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(d->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos(), QStringList{"Este número ya existe."});
    // The refusal also puts a free number in the box and the focus on it, which is why the save a
    // few lines below succeeds without anything typed in between.
    EXPECT_EQ(d->campo(0), "42");
    EXPECT_EQ(d->campoFoco(), 0);
    EXPECT_EQ(empresa->contar("Cabecera Albaranes de Venta"), 2);
    EXPECT_EQ(d->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(d->campo(0), "42");

    // a stored number typed while adding brings that document up once the save question lets the new one go; a free
    // one changes nothing
    d->anadir();
    d->cambiarCampo(0, "99");
    // False means that no stored document has number 99, so the new document stays in progress
    // with what it had.
    EXPECT_FALSE(d->validarNumero());
    EXPECT_EQ(d->estado(), EstadoDocumento::Anadiendo);
    d->cambiarCampo(0, "7");
    Respuestas::limpiar();
    // Answers the question about the unsaved new document. No gives it up, and only then can
    // document 7 take its place on screen.
    Respuestas::encolar(Respuesta::No);
    EXPECT_TRUE(d->validarNumero());
    EXPECT_EQ(Respuestas::textos(), QStringList{d->tipo().textoModificado});
    EXPECT_EQ(d->estado(), EstadoDocumento::Mostrando);
    EXPECT_EQ(d->campo(0), "7");

    // a mandatory field left empty names its caption
    d->anadir();
    d->cambiarCampo(1, "");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(d->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos().last(), "Fecha:. Campo a rellenar obligatorio.");
    EXPECT_EQ(d->campoFoco(), 1);
}

TEST_F(ControladorDocumentoTest, AnInvoicedDeliveryNoteIsLockedWhileItsBoxIsTicked)
{
    int conversiones = 0;
    // Counts calls and writes nothing, so a refused conversion shows as a count that did not move.
    PonerGeneradorDocumento([&](const QString&, int32_t, const QString&, int32_t) { ++conversiones; });
    for (const QString& tipo : {kAlbaranesVenta, kAlbaranesCompra}) {
        SCOPED_TRACE(tipo.toStdString());
        guardado(tipo, 1, {{"A1", "2"}}, true);
        // The note was stored without touching stock, so the figure is read here and compared as
        // it stands after the refused commands.
        const double antes = stock("A1");
        auto d = abrir(tipo);
        ASSERT_TRUE(d->marca());
        const auto& t = d->tipo();

        d->cambiarCampo(5, "cambio");
        // One answer is queued just before each of the three commands, as each refusal shows its
        // own message; the texts are then compared in that same order.
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(d->guardar(), ResultadoGuardar::Rechazado);
        Respuestas::encolar(Respuesta::Aceptar);
        d->eliminar();
        Respuestas::encolar(Respuesta::Aceptar);
        d->convertir();
        EXPECT_EQ(Respuestas::textos(), (QStringList{t.textoNoModificar(), t.textoNoEliminar(), t.textoNoConvertir()}));
        EXPECT_EQ(conversiones, 0);
        EXPECT_EQ(empresa->contar("Cabecera " + tipo), 1);
        EXPECT_EQ(stock("A1"), antes);

        // the mark is read from the file at the moment: an invoice deleted meanwhile frees the note
        empresa->bd().execute(QStringLiteral("UPDATE [Cabecera %1] SET [Facturado]=False").arg(tipo));
        // The editor still showed the box ticked, yet the conversion goes ahead because the stored
        // mark decides. The generator leaves Facturado at False, and the controller takes that
        // mark back from the file, so it now holds the note as pending.
        d->convertir();
        EXPECT_EQ(conversiones, 1);
        empresa->bd().execute(QStringLiteral("UPDATE [Cabecera %1] SET [Facturado]=True").arg(tipo));
        // invoiced again since the editor read the note as pending: its save would free it, and is refused; read
        // again, the note shows its box ticked
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(d->guardar(), ResultadoGuardar::Rechazado);
        EXPECT_TRUE(Respuestas::textos().back().startsWith("Otro usuario u otra ventana ha cambiado"));
        EXPECT_TRUE(cabecera(tipo, 1, "Facturado").toBool());
        // Cancelling reads the note again from the file, which brings the mark back on screen and
        // lets the steps below start from a matching state.
        d->cancelar();
        ASSERT_TRUE(d->marca());

        // unticking the box without saving does not let the stored invoiced note be invoiced again
        d->cambiarMarca(false);
        Respuestas::encolar(Respuesta::Aceptar);
        d->convertir();
        EXPECT_EQ(Respuestas::textos().back(), t.textoNoConvertir());
        EXPECT_EQ(conversiones, 1);
        // the save stores the unticked note as pending
        EXPECT_EQ(d->guardar(), ResultadoGuardar::Guardado);
        EXPECT_FALSE(cabecera(tipo, 1, "Facturado").toBool());
        Respuestas::limpiar();
        // The next kind expects a count of 0 after its refusals, so the count of this round must
        // not carry over.
        conversiones = 0;
    }
}

TEST_F(ControladorDocumentoTest, ConvertingHandsTheStoredDocumentOverAndTakesBackItsMarks)
{
    struct Llamada
    {
        QString origen;
        int32_t numero;
        QString destino;
        int32_t numeroDestino;
    };
    QList<Llamada> llamadas;
    // Plays the part of a conversion: it records the call and then marks the stored note as
    // invoiced, with a reference to the target. The controller can learn of those marks only by
    // reading the file again.
    PonerGeneradorDocumento([&](const QString& o, int32_t n, const QString& d, int32_t nd) {
        llamadas.append({o, n, d, nd});
        empresa->bd().execute(
            "UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=True, [Documento]=? WHERE [Numero]=?",
            {db::Variant(QStringLiteral("En %1 nº 9").arg(d)), db::Variant(n)});
    });
    guardado(kAlbaranesVenta, 3, {{"A1", "1"}});
    auto d = abrir(kAlbaranesVenta);
    d->cambiarCampo(5, "sin guardar");
    d->convertir();
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_EQ(llamadas[0].origen, kAlbaranesVenta);
    EXPECT_EQ(llamadas[0].numero, 3);
    EXPECT_EQ(llamadas[0].destino, "Facturas de Venta");
    EXPECT_EQ(llamadas[0].numeroDestino, 0);
    EXPECT_TRUE(d->marca());
    // Field 23 shows the Documento column. It and the tick are refreshed from the file after the
    // conversion, while the remark typed before it is neither saved nor lost.
    EXPECT_EQ(d->campo(23), "En Facturas de Venta nº 9");
    EXPECT_EQ(d->campo(5), "sin guardar") << "other changes on screen stay";

    Respuestas::encolar(Respuesta::Aceptar);
    d->convertir();
    EXPECT_EQ(Respuestas::textos(), QStringList{"Imposible facturar un albarán ya facturado."});
    EXPECT_EQ(llamadas.size(), 1);

    // unticked, the note is saved pending again and keeps the reference the conversion wrote
    d->cambiarMarca(false);
    // The header is saved after the generator changed the row behind the editor, so writing a
    // stale Documento here would wipe the reference.
    ASSERT_EQ(d->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(cabecera(kAlbaranesVenta, 3, "Documento").texto(), "En Facturas de Venta nº 9");
    EXPECT_EQ(cabecera(kAlbaranesVenta, 3, "Observaciones").texto(), "sin guardar");

    // a quote keeps its marks through a later save
    PonerGeneradorDocumento([&](const QString& o, int32_t n, const QString& dd, int32_t) {
        empresa->bd().execute(QStringLiteral("UPDATE [Cabecera %1] SET [Documento]=? WHERE [Numero]=?").arg(o),
                              {db::Variant(QStringLiteral("En %1 nº 1").arg(dd)), db::Variant(n)});
    });
    guardado("Presupuestos de Venta", 1);
    auto q = abrir("Presupuestos de Venta");
    // Chooses the target before converting; the generator receives it and builds the reference "En
    // Albaranes de Venta nº 1" from it.
    q->elegirDestino("Albaranes de Venta");
    q->convertir();
    q->cambiarCampo(5, "después");
    ASSERT_EQ(q->guardar(), ResultadoGuardar::Guardado);
    // The quote was saved after the conversion with a changed remark, so this fails if the save
    // writes the Documento read at load time over the new one.
    EXPECT_EQ(cabecera("Presupuestos de Venta", 1, "Documento").texto(), "En Albaranes de Venta nº 1");
}

TEST_F(ControladorDocumentoTest, NothingIsConvertedPrintedOrDeletedWithoutAStoredDocument)
{
    int conversiones = 0;
    PonerGeneradorDocumento([&](const QString&, int32_t, const QString&, int32_t) { ++conversiones; });
    // Stands in for the print dialog under its window name and records each call, so a print that
    // is refused leaves its list empty.
    VentanaFalsa impresion("frmImprimirDocumentos");
    auto d = abrir("Presupuestos de Venta");
    // the empty editor
    d->convertir();
    d->imprimir("1 - Presupuesto");
    d->eliminar();
    // With an empty editor the three commands return without a word, so no answer is queued for
    // them; the new document below does get messages.
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    // a new document not saved yet
    d->anadir();
    Respuestas::encolar(Respuesta::Aceptar);
    d->convertir();
    Respuestas::encolar(Respuesta::Aceptar);
    d->imprimir("1 - Presupuesto");
    d->eliminar();
    // Three commands but two messages: deleting a document that was never saved asks and says
    // nothing.
    EXPECT_EQ(Respuestas::textos(),
              (QStringList{"No existe ningún Presupuesto de Venta activo. Debe de guardar el Presupuesto de Venta que "
                           "se está añadiendo.",
                           "No existe ningun Presupuesto de Venta activa.\nDebe de guardar la Presupuesto de Venta que "
                           "se está creando."}));
    // a kind without targets converts nothing
    guardado("Facturas ProForma", 1);
    auto p = abrir("Facturas ProForma");
    p->convertir();
    // Covers the whole test: neither the empty editor, nor the unsaved quote, nor the pro forma
    // reached the generator.
    EXPECT_EQ(conversiones, 0);
    EXPECT_TRUE(impresion.llamadas().isEmpty());
}

TEST_F(ControladorDocumentoTest, PrintingHandsTheFormatAndTheNumberToThePrintDialog)
{
    empresa->bd().execute("DELETE FROM [Formatos Impresion Documentos]"); // the template's ready formats
    empresa->insertar("Formatos Impresion Documentos",
                      {{"Codigo", 3}, {"Descripcion", "Albarán"}, {"Fichero", kAlbaranesVenta}});
    empresa->insertar("Formatos Impresion Documentos",
                      {{"Codigo", 1}, {"Descripcion", "Sencillo"}, {"Fichero", kAlbaranesVenta}});
    empresa->insertar("Formatos Impresion Documentos",
                      {{"Codigo", 2}, {"Descripcion", "Otro"}, {"Fichero", "Facturas de Venta"}});
    VentanaFalsa impresion("frmImprimirDocumentos");
    guardado(kAlbaranesVenta, 5);
    auto d = abrir(kAlbaranesVenta);
    // The formats were inserted as 3, 1 and 2. The list comes out in code order, and code 2 is
    // missing because its Fichero names another kind of document.
    EXPECT_EQ(d->formatosImpresion(), (QStringList{"1 - Sencillo", "3 - Albarán"}));
    // An empty format opens no dialog, which is why a single call is expected after two print
    // commands.
    d->imprimir("");
    d->imprimir("3 - Albarán");
    ASSERT_EQ(impresion.llamadas().size(), 1);
    const QVariantMap& m = impresion.llamadas().front();
    EXPECT_EQ(m.value("tabla"), "Cabecera Albaranes de Venta");
    // The code is taken from the front of the chosen text "3 - Albarán" and handed over as a
    // number, while the document's number travels as text.
    EXPECT_EQ(m.value("CodigoFormato"), 3);
    EXPECT_EQ(m.value("CodigoRegistro"), "5");
    EXPECT_EQ(m.value("etiFormato2"), "3 - Albarán");
}

TEST_F(ControladorDocumentoTest, TheSaveQuestionGoesOnOnlyWhenTheChangesAreSavedOrDropped)
{
    guardado("Presupuestos de Venta", 1);
    guardado("Presupuestos de Venta", 2);
    auto d = abrir("Presupuestos de Venta");
    ASSERT_EQ(d->campo(0), "2");
    const QString pregunta = d->tipo().textoModificado;

    // Yes, and the save is refused: the command stops with the changes kept
    d->cambiarCampo(1, "");
    // Two answers are needed, in this order: Yes to the save question, then Aceptar to the message
    // that refuses the save for the empty date.
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    d->anterior();
    EXPECT_EQ(Respuestas::textos(), (QStringList{pregunta, "Fecha:. Campo a rellenar obligatorio."}));
    EXPECT_EQ(d->campo(0), "2");
    EXPECT_EQ(d->estado(), EstadoDocumento::Modificado);
    // Cancel: the same
    Respuestas::encolar(Respuesta::Cancelar);
    d->primero();
    EXPECT_EQ(d->campo(0), "2");
    EXPECT_EQ(d->campo(1), "");
    EXPECT_EQ(d->estado(), EstadoDocumento::Modificado);
    Respuestas::encolar(Respuesta::Cancelar);
    // False tells the window to stay open, since the unsaved changes have been neither stored nor
    // given up.
    EXPECT_FALSE(d->salir());
    // No: the changes are dropped and the command goes on
    Respuestas::encolar(Respuesta::No);
    d->anterior();
    EXPECT_EQ(d->campo(0), "1");
    EXPECT_EQ(d->estado(), EstadoDocumento::Mostrando);
    // The date was emptied on screen only: after No, the file must still hold the one stored for
    // document 2.
    EXPECT_FALSE(cabecera("Presupuestos de Venta", 2, "Fecha").sinValor());
    // Yes with a good save: saved, then the command goes on
    d->cambiarCampo(5, "guardado");
    Respuestas::encolar(Respuesta::Si);
    // Document 1 is saved first and only then does the move to 2 happen, so the remark must be
    // found under number 1.
    d->siguiente();
    EXPECT_EQ(d->campo(0), "2");
    EXPECT_EQ(cabecera("Presupuestos de Venta", 1, "Observaciones").texto(), "guardado");

    // a new document answered No is given up, even when the search that asked is given up too
    d->anadir();
    Respuestas::encolar(Respuesta::No);
    VentanaFalsa buscar("frmBuscar");
    // The search window comes back with nothing chosen. The question was asked before it opened,
    // so the new document is already dropped and a stored one takes the screen.
    buscar.responder({{"Eleccion", false}});
    d->buscar();
    EXPECT_EQ(d->estado(), EstadoDocumento::Mostrando);
    EXPECT_TRUE(d->salir()) << "nothing left to ask about";
}

TEST_F(ControladorDocumentoTest, BrowsingCancellingAndDeletingFollowTheNumbers)
{
    for (int32_t n : {10, 20, 30})
        guardado("Pedidos a Proveedores", n);
    auto d = abrir("Pedidos a Proveedores");
    EXPECT_EQ(d->campo(0), "30") << "the last document is shown at load";
    // The steps are chained, starting at 30. Going back from the first or forward from the last
    // stays put, and the last step leaves 20 on screen, the document that the cancel check below
    // must return to.
    const struct
    {
        void (ControladorDocumento::*orden)();
        const char* numero;
    } pasos[] = {{&ControladorDocumento::primero, "10"},   {&ControladorDocumento::anterior, "10"},
                 {&ControladorDocumento::siguiente, "20"}, {&ControladorDocumento::ultimo, "30"},
                 {&ControladorDocumento::siguiente, "30"}, {&ControladorDocumento::anterior, "20"}};
    for (const auto& p : pasos) {
        (d.get()->*p.orden)();
        EXPECT_EQ(d->campo(0), p.numero);
    }
    // cancelling a new document comes back to the one shown before
    d->anadir();
    d->cancelar();
    EXPECT_EQ(d->campo(0), "20");
    // cancelling changes shows the stored document again
    d->cambiarCampo(5, "borrador");
    d->cancelar();
    EXPECT_EQ(d->campo(5), "");
    EXPECT_EQ(d->estado(), EstadoDocumento::Mostrando);

    // What appears after a deletion: the previous document if there is one, so removing 20 shows
    // 10; otherwise the next, so removing 10 shows 30; and an empty editor once the last is gone.
    const struct
    {
        const char* borrar;
        const char* muestra;
    } borrados[] = {{"20", "10"}, {"10", "30"}, {"30", ""}};
    for (const auto& b : borrados) {
        d->mostrarNumero(b.borrar);
        Respuestas::encolar(Respuesta::Si);
        d->eliminar();
        EXPECT_EQ(d->campo(0), b.muestra);
    }
    EXPECT_EQ(d->estado(), EstadoDocumento::Vacio);
    d->primero();
    EXPECT_EQ(d->estado(), EstadoDocumento::Vacio);
    Respuestas::encolar(Respuesta::Aceptar);
    d->mostrarNumero("15");
    EXPECT_EQ(Respuestas::textos().last(), "No se encontró el Pedido a Proveedores con número 15");
}

TEST_F(ControladorDocumentoTest, ShowingFillsTheRowsInLineOrderAndTakesTheDocumentsParty)
{
    guardado(kAlbaranesVenta, 1, {}, false, 1);
    guardado(kAlbaranesVenta, 2, {}, false, 2);
    guardado(kAlbaranesVenta, 3, {}, false, 99);
    // Inserted as 9, 2, 5 with articles C, A, B, so rows that come out as A, B, C can only have
    // been ordered by line number.
    for (const auto& [linea, articulo] : {std::pair{9, "C"}, std::pair{2, "A"}, std::pair{5, "B"}})
        empresa->insertar("Lineas Albaranes de Venta",
                          {{"Numero", 1}, {"Linea", linea}, {"Articulo", articulo}, {"Cantidad", 1.0f}});
    auto d = abrir(kAlbaranesVenta);
    const struct
    {
        const char* numero;
        int tarifa;
        const char* regimen;
        const char* nombre;
    } casos[] = {{"1", 3, "R", "García"}, {"2", 1, "I", "Pérez"}, {"3", 1, "I", " ¡¡ NO EXISTE !! "}};
    for (const auto& c : casos) {
        d->mostrarNumero(c.numero);
        EXPECT_EQ(d->lineas().TarifaCliente, c.tarifa) << c.numero;
        EXPECT_EQ(d->lineas().ImpuestosCliente, c.regimen) << c.numero;
        EXPECT_EQ(d->nombre(4), c.nombre) << c.numero;
        EXPECT_EQ(d->nombre(8), "Contado");
    }
    d->mostrarNumero("1");
    ASSERT_EQ(d->lineas().filas(), 3);
    EXPECT_EQ(d->lineas().celda(1, ColArticulo), "A");
    EXPECT_EQ(d->lineas().celda(2, ColArticulo), "B");
    EXPECT_EQ(d->lineas().celda(3, ColArticulo), "C");
    EXPECT_TRUE(d->hayTotales());
    // a document without lines shows one empty line and no totals
    d->mostrarNumero("2");
    EXPECT_EQ(d->lineas().filas(), 1);
    EXPECT_FALSE(d->hayTotales());
    // Field 21 is the discount amount; without lines it is blank rather than "0,00".
    EXPECT_EQ(d->campo(21), "");
}

TEST_F(ControladorDocumentoTest, ALineInsertedOnAStoredDocumentIsAChangeAndTheHiddenFieldsStay)
{
    guardado(kAlbaranesVenta, 4, {{"A2", "2", "5"}});
    articulo("A2", {{"Stock", 8.0}}); // what the note took when it was saved
    // Set directly in the file with values no step of this test types, so a save that rewrote the
    // whole header from the screen would lose them.
    empresa->bd().execute("UPDATE [Cabecera Albaranes de Venta] SET [Gastos]=7.5, [Portes]=3 WHERE [Numero]=4");
    auto d = abrir(kAlbaranesVenta);
    ASSERT_EQ(d->totales().importes[1], "10,00");
    // Inserting the row is enough to mark the document as modified, before any cell is filled.
    d->lineas().nuevo_articulo();
    EXPECT_EQ(d->estado(), EstadoDocumento::Modificado);
    d->lineas().ponerCelda(2, ColCantidad, "1");
    d->lineas().ponerCelda(2, ColPrecio, "4");
    d->lineas().irA(1, ColArticulo);
    d->lineas().eliminar_articulo();
    // Only the new row is left, 1 x 4 = 4,00, where the stored line gave 2 x 5 = 10,00.
    EXPECT_EQ(d->totales().importes[1], "4,00") << "recomputed at once";
    ASSERT_EQ(d->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(lineasGuardadas(kAlbaranesVenta, 4), QStringList{"1::1:4"});
    EXPECT_FLOAT_EQ(cabecera(kAlbaranesVenta, 4, "Gastos").toSingle(), 7.5f);
    EXPECT_FLOAT_EQ(cabecera(kAlbaranesVenta, 4, "Portes").toSingle(), 3.0f);
    // The stock was 8 and the removed line returns its 2 units. The row that remains has no
    // article, so it takes nothing.
    EXPECT_EQ(stock("A2"), 10) << "the line deleted gave its units back";
}

TEST_F(ControladorDocumentoTest, ThePartyFillsTheHeaderAndThePricingOfNewLines)
{
    auto v = abrir(kAlbaranesVenta);
    v->anadir();
    v->cambiarCampo(4, "1");
    v->ponerNombre(4, "García");
    v->aplicarTercero();
    EXPECT_EQ(v->campo(11), "García");
    EXPECT_EQ(v->campo(13), "08001");
    EXPECT_EQ(v->campo(17), "931112233");
    EXPECT_EQ(v->campo(8), "1");
    EXPECT_EQ(v->nombre(8), "Contado");
    // A party's discount is written with two decimals; without a known party the box gets a bare
    // "0", as checked further down. Both are compared as text, so the two forms must not be mixed
    // up.
    EXPECT_EQ(v->campo(20), "2,00");
    EXPECT_EQ(v->lineas().TarifaCliente, 3);
    EXPECT_EQ(v->lineas().ImpuestosCliente, "R");
    // a customer without postal code, payment method, tariff or regime: the boxes stay empty
    v->cambiarCampo(4, "2");
    v->ponerNombre(4, "Pérez");
    // The values of the previous customer must be cleared, not kept: postal code and payment
    // method become empty, and tariff and regime fall back to 1 and I.
    v->aplicarTercero();
    EXPECT_EQ(v->campo(13), "");
    EXPECT_EQ(v->campo(8), "");
    EXPECT_EQ(v->nombre(8), "");
    EXPECT_EQ(v->lineas().TarifaCliente, 1);
    EXPECT_EQ(v->lineas().ImpuestosCliente, "I");
    // an unknown customer resets the header
    v->cambiarCampo(4, "77");
    // The name put here is the marker for a code that was not found; the header is then reset
    // instead of keeping the last customer's data.
    v->ponerNombre(4, kNoExiste);
    v->aplicarTercero();
    EXPECT_EQ(v->campo(11), "");
    EXPECT_EQ(v->campo(20), "0");
    EXPECT_EQ(v->campo(8), "");

    auto c = abrir(kAlbaranesCompra);
    c->anadir();
    c->cambiarCampo(4, "1");
    c->ponerNombre(4, "Suministros");
    c->aplicarTercero();
    EXPECT_EQ(c->campo(20), "3,00");
    EXPECT_EQ(c->campo(8), "1");
    EXPECT_EQ(c->lineas().ImpuestosCliente, "E");
    // An emptied party box resets the discount and the regime just as an unknown code does on the
    // sales side.
    c->cambiarCampo(4, "");
    c->ponerNombre(4, "");
    c->aplicarTercero();
    EXPECT_EQ(c->campo(20), "0");
    EXPECT_EQ(c->lineas().ImpuestosCliente, "I");
}

TEST_F(ControladorDocumentoTest, ThePromptPaymentAmountBecomesThePercentageOfSuma)
{
    auto d = abrir(kAlbaranesVenta);
    d->anadir();
    // no lines: Suma is 0 and the percentage stays
    d->cambiarCampo(20, "3");
    d->validarDescuento();
    EXPECT_EQ(d->campo(20), "3,00");
    // Field 20 is the percentage and field 21 the amount. An amount cannot be turned into a
    // percentage of 0, so it goes back to "0,00" and the 3 % stays.
    d->cambiarCampo(21, "5");
    d->validarImporteDescuento();
    EXPECT_EQ(d->campo(20), "3,00");
    EXPECT_EQ(d->campo(21), "0,00");
    // 200 of lines: 5 is 2,5 %
    EnPantalla(*d, {{"", "2", "100"}});
    d->calcular_totales();
    // Recomputing derives the amount from the percentage: 3 % of 200 is 6. Typing the amount works
    // the other way round, 5 / 200 = 2,50 %.
    EXPECT_EQ(d->campo(21), "6,00");
    d->cambiarCampo(21, "5");
    d->validarImporteDescuento();
    EXPECT_EQ(d->campo(20), "2,50");
    EXPECT_EQ(d->campo(21), "5,00");
    EXPECT_EQ(d->totales().importes[8], "235,95"); // 195 + 21 %
}

// A prompt-payment discount beyond 100 %, typed as the percentage or as an amount beyond Suma, is refused with a
// message, the box given back what it held; a line's beyond 100 % stops the save that takes it from the cell editor.
// Nothing of either is stored, and the figures stay those of the discount kept.
TEST_F(ControladorDocumentoTest, ADiscountBeyondTheWholeIsRefusedAndTheBoxKeepsItsValue)
{
    const QString rechazo = "El descuento no puede pasar del 100 %.";
    auto d = abrir(kAlbaranesVenta);
    // The line is worth 2 x 100 = 200, so an amount of 250 typed below is 125 % and is refused,
    // while -20 is accepted as -10 %.
    ASSERT_EQ(nuevo(*d, {{"A1", "2", "100"}}), ResultadoGuardar::Guardado);
    ASSERT_EQ(d->campo(20), "2,00") << "García's";
    const QString total = d->totales().importes[8];
    // The order of the rows matters. The refused ones come first and are compared with the total
    // taken at 2 %, which the accepted ones change. Exactly 100 % is allowed, and the last row
    // returns to 2 % so that this is what gets saved.
    const struct
    {
        int campo;
        const char* tecleado;
        const char* queda; // field 20 afterwards; nullptr: refused
    } casos[] = {{20, "150", nullptr},  {20, "100,01", nullptr}, {21, "250", nullptr},
                 {21, "-20", "-10,00"}, {20, "100", "100,00"},   {20, "2", "2,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        const QString antes = d->campo(c.campo);
        d->cambiarCampo(c.campo, c.tecleado);
        if (!c.queda)
            Respuestas::encolar(Respuesta::Aceptar);
        // Leaving the box is what triggers the check; until then the typed value simply sits in
        // the field.
        d->campoDejado(c.campo);
        EXPECT_EQ(d->campoRechazado(c.campo), !c.queda);
        if (c.queda) {
            EXPECT_EQ(Respuestas::textos(), QStringList());
            EXPECT_EQ(d->campo(20), c.queda);
        } else {
            EXPECT_EQ(Respuestas::textos(), QStringList{rechazo});
            EXPECT_EQ(d->campo(c.campo), antes);
            EXPECT_EQ(d->totales().importes[8], total);
        }
        Respuestas::limpiar();
    }
    ASSERT_EQ(d->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(cabecera(kAlbaranesVenta, 1, "Descuento PP").toSingle(), 2.0f);

    // the line's, typed and saved at once
    editar(*d, 1, ColDescuento, "10");
    // The same steps as editar but without the last one: the text stays in the open cell editor,
    // so it is the save itself that has to take it and refuse it.
    d->lineas().irA(1, ColDescuento);
    d->lineas().dobleClic();
    d->lineas().escribirEditor("999999999");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(d->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos(), QStringList{rechazo});
    EXPECT_EQ(d->lineas().celda(1, ColDescuento), "10,00");
    // 180 less 2 % is 176.4, and with 21 % tax 213.444, shown as 213,44. The refused discount has
    // left the figure as it was.
    EXPECT_EQ(d->totales().importes[8], "213,44"); // 180 less 2 %, + 21 %
    // The 10 % is on screen only: the refused save stored nothing, so the file still has the
    // line's discount from the first save, and the next save brings it up to date.
    EXPECT_EQ(leer("Lineas Albaranes de Venta", db::Variant(1), "Descuento").toSingle(), 0.0f);
    EXPECT_EQ(d->guardar(), ResultadoGuardar::Guardado) << "the discount the cell kept";
    EXPECT_EQ(leer("Lineas Albaranes de Venta", db::Variant(1), "Descuento").toSingle(), 10.0f);
}

TEST_F(ControladorDocumentoTest, ALineTheFileRefusesRollsTheWholeSaveBack)
{
    // a company file whose line descriptions hold 8 characters
    EmpresaPrueba::CrearFicheroAntiguo(empresa->ruta("02.MDB"), [](std::vector<db::TableDef>& tablas) {
        for (auto& t : tablas)
            if (t.nombre == "Lineas Albaranes de Venta")
                for (auto& c : t.campos)
                    if (c.nombre == "Descripcion")
                        c.tamano = 8;
    });
    // Opening this file replaces the fixture's company, so the article and the customer the test
    // needs are inserted again. "Tornillo" has exactly the 8 characters the shortened column
    // holds.
    AbrirEmpresa("02.MDB");
    empresa->insertar("Articulos", {{"Referencia", "A1"}, {"Descripcion", "Tornillo"}, {"Stock", 10.0}});
    empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "García"}});
    guardado(kAlbaranesVenta, 1, {{"A1", "1"}, {"A1", "2"}, {"A1", "3"}});
    articulo("A1", {{"Stock", 10.0}});
    auto d = abrir(kAlbaranesVenta);
    d->cambiarCampo(5, "cambiado");
    editar(*d, 1, ColCantidad, "4");
    // The text that does not fit is on the last row, so a save that writes the rows in order has
    // to undo the first two as well as the header and the stock.
    d->lineas().ponerCelda(3, ColDescripcion, "Demasiado larga");

    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(d->guardar(), ResultadoGuardar::Fallido);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos().front().startsWith("Se ha producido el error nº 3163."))
        << Respuestas::textos().front().toStdString();
    EXPECT_EQ(cabecera(kAlbaranesVenta, 1, "Observaciones").texto(), "");
    EXPECT_EQ(lineasGuardadas(kAlbaranesVenta, 1), (QStringList{"1:A1:1:10", "2:A1:2:10", "3:A1:3:10"}));
    EXPECT_EQ(stock("A1"), 10);
    // the window keeps what the user typed
    EXPECT_EQ(d->estado(), EstadoDocumento::Modificado);
    EXPECT_EQ(d->campo(5), "cambiado");
    EXPECT_EQ(d->lineas().celda(1, ColCantidad), "4,00");
    // mended, it saves
    d->lineas().ponerCelda(3, ColDescripcion, "Corta");
    EXPECT_EQ(d->guardar(), ResultadoGuardar::Guardado);
    // The 6 units of the stored lines (1 + 2 + 3) are given back and the 9 on screen (4 + 2 + 3)
    // are taken, leaving 7. The failed attempt must not have counted.
    EXPECT_EQ(stock("A1"), 10 + 6 - 9);
}

TEST_F(ControladorDocumentoTest, ADocumentThatCannotBeReadWholeIsNotLeftOnScreen)
{
    // Without this column the header can be read but the lines cannot, so the failure comes
    // halfway through showing the document.
    EmpresaPrueba::CrearFicheroAntiguo(empresa->ruta("02.MDB"), [](std::vector<db::TableDef>& tablas) {
        EmpresaPrueba::QuitarCampo(tablas, "Lineas Albaranes de Venta", "Descuento");
    });
    AbrirEmpresa("02.MDB");
    empresa->insertar("Cabecera Albaranes de Venta", {{"Numero", 1}, {"Cliente", 1}});
    empresa->insertar("Lineas Albaranes de Venta", {{"Numero", 1}, {"Linea", 1}, {"Articulo", "A1"}});
    // Queued before the controller is opened, because the error message appears while it loads.
    Respuestas::encolar(Respuesta::Aceptar);
    auto d = abrir(kAlbaranesVenta);
    EXPECT_TRUE(Respuestas::textos().front().startsWith("Se ha producido el error nº 3265."));
    EXPECT_EQ(d->estado(), EstadoDocumento::Vacio);
    EXPECT_EQ(d->lineas().celda(1, ColArticulo), "");
    d->cambiarCampo(5, "encima");
    // Typing over the emptied editor is not a change. Were it one, the save could replace the
    // stored lines with the blank ones on screen.
    EXPECT_EQ(d->guardar(), ResultadoGuardar::SinCambios);
    EXPECT_EQ(empresa->contar("Lineas Albaranes de Venta"), 1);
}

namespace {

// What the child process waits for before it dies: the last write of the command into `tabla`.
struct Muerte
{
    const char* tabla;
    // The operation code SQLite passes to its update hook, here SQLITE_INSERT or SQLITE_DELETE.
    int operacion;
    // Matching writes still to come; the hook lowers it and kills the process when it reaches
    // zero.
    int veces;
};
// Global because the hook is passed as a plain C function pointer, which a lambda with captures
// cannot become.
Muerte gMuerte;

// In a child process: the company opened afresh, document `numero` (or a new one when 0) saved with the rows
// given, or deleted when `borrar`; the process is killed at the last write of the command, so that everything
// is written and nothing is committed.
[[noreturn]] void GuardarYMorir(const QString& fichero, const QString& tipo, int32_t numero,
                                const std::vector<L>& filas, bool borrar)
{
    // The child works on a connection of its own: the one inherited through the fork is closed and
    // the file is opened again in this process.
    gBD->close();
    AbrirEmpresa(fichero);
    ControladorDocumento d(tipo, Lado::Venta);
    d.cargar();
    // The names must stay alive while the command runs, since gMuerte keeps only raw pointers into
    // these two arrays.
    const QByteArray lineas = ("Lineas " + tipo).toUtf8();
    const QByteArray cabecera = ("Cabecera " + tipo).toUtf8();
    // A deletion is cut at the removal of the header row, and a save at the insertion of its last
    // line: with three rows, at the third insert. The count must match the rows on screen or the
    // kill comes early or never.
    gMuerte = borrar ? Muerte{cabecera.constData(), SQLITE_DELETE, 1}
                     : Muerte{lineas.constData(), SQLITE_INSERT, int(filas.size())};
    // SQLite calls the hook as each row is changed, inside the statement and so before the commit.
    // SIGKILL cannot be caught, so no destructor runs and no rollback is made by the dying
    // process.
    sqlite3_update_hook(
        gBD->handle(),
        [](void*, int operacion, const char*, const char* tabla, sqlite3_int64) {
            // The order of the conditions matters: the counter goes down only after the operation
            // and the table have matched, so writes to other tables do not use it up.
            if (operacion == gMuerte.operacion && std::strcmp(tabla, gMuerte.tabla) == 0 && --gMuerte.veces == 0)
                raise(SIGKILL);
        },
        nullptr);
    if (borrar) {
        d.mostrarNumero(QString::number(numero));
        Respuestas::encolar(Respuesta::Si);
        d.eliminar();
    } else {
        if (numero == 0) {
            d.anadir();
            d.cambiarCampo(4, "1");
        } else {
            d.mostrarNumero(QString::number(numero));
            d.cambiarCampo(5, "a medias");
        }
        EnPantalla(d, filas);
        d.guardar();
    }
    // Ends the child without unwinding or exit handlers, so it cannot go on running the tests of
    // its parent.
    _exit(3); // the last write was never reached
}

} // namespace

TEST_F(ControladorDocumentoTest, AProgramKilledBeforeTheCommitLeavesTheDocumentAndTheStockAsTheyWere)
{
    guardado(kAlbaranesVenta, 1, {{"A1", "2"}, {"A2", "1"}});
    articulo("A1", {{"Stock", 8.0}});
    const struct
    {
        const char* caso;
        int32_t numero;
        bool borrar;
    } casos[] = {{"saving it again", 1, false}, {"saving a new one", 0, false}, {"deleting it", 1, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        // The function does not return, so only the parent goes past this point.
        if (hijo == 0)
            GuardarYMorir(empresa->fichero(), kAlbaranesVenta, c.numero, {{"A1", "5"}, {"A2", "4"}, {"A1", "1"}},
                          c.borrar);
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        // Guards against an empty pass: a child that exits with status 3 never reached the write,
        // and the unchanged file would then prove nothing.
        ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "status " << estado;

        // Reopened so that the checks read the file through a connection made after the child's
        // death, which is when SQLite discards what was left uncommitted.
        gBD->close();
        AbrirEmpresa(empresa->fichero());
        // One header in all three cases: the new document is absent and the deleted one is still
        // there.
        EXPECT_EQ(empresa->contar("Cabecera Albaranes de Venta"), 1);
        EXPECT_EQ(cabecera(kAlbaranesVenta, 1, "Observaciones").texto(), "");
        EXPECT_EQ(lineasGuardadas(kAlbaranesVenta, 1), (QStringList{"1:A1:2:10", "2:A2:1:10"}));
        EXPECT_EQ(stock("A1"), 8);
        EXPECT_EQ(stock("A2"), 10);
    }
}

TEST_F(ControladorDocumentoTest, LeavingThePartyUnchangedCopiesNothing)
{
    for (const QString& tipo : {kAlbaranesVenta, kAlbaranesCompra}) {
        SCOPED_TRACE(tipo.toStdString());
        const bool venta = tipo == kAlbaranesVenta;
        // the document's own address, discount and payment method, not its party's
        guardado(tipo, 1, {{"A1", "2"}});
        // A discount of 7 and payment method 9 differ from those of party 1 (2 or 3 %, and method
        // 1), so an unwanted copy of the party's data would show.
        empresa->bd().execute(QStringLiteral("UPDATE [Cabecera %1] SET [Descuento PP]=7, [Forma de Pago]=9").arg(tipo));
        if (venta)
            empresa->bd().execute("UPDATE [Cabecera Albaranes de Venta] SET [Domicilio]='Otra calle 5'");
        auto d = abrir(tipo);
        const QString nombre = d->nombre(4);
        d->ponerNombre(4, nombre);
        // The window reports that the party box was left even when nothing was typed. The code is
        // the same as before, so nothing is copied and the document is not marked as changed.
        d->campoDejado(4);
        EXPECT_EQ(d->estado(), EstadoDocumento::Mostrando);
        EXPECT_EQ(d->campo(20), "7,00");
        EXPECT_EQ(d->campo(8), "9");
        if (venta) {
            EXPECT_EQ(d->campo(12), "Otra calle 5");
        }
        // another party is copied, and a return to the first copies it again
        d->cambiarCampo(4, venta ? "2" : "");
        d->ponerNombre(4, venta ? "Pérez" : "");
        d->campoDejado(4);
        EXPECT_EQ(d->campo(20), venta ? "0,00" : "0");
        d->cambiarCampo(4, "1");
        d->ponerNombre(4, nombre);
        d->campoDejado(4);
        // Returning to the original code counts as a change of party, so the document's own 7 % is
        // now replaced by the party's discount.
        EXPECT_EQ(d->campo(20), venta ? "2,00" : "3,00");
        EXPECT_EQ(d->campo(8), "1");
        EXPECT_EQ(d->estado(), EstadoDocumento::Modificado);
    }
}

TEST_F(ControladorDocumentoTest, NoToTheSaveQuestionShowsTheDocumentAgainAsStored)
{
    guardado("Presupuestos de Venta", 1);
    auto d = abrir("Presupuestos de Venta");
    VentanaFalsa buscar("frmBuscar");
    buscar.responder({{"Eleccion", false}});
    VentanaFalsa imprimir("frmImprimirDocumentos");
    // a search given up and a print: the edits answered No are gone from the screen, not kept for a later save
    int dia = 0;
    // Both commands ask about unsaved changes before opening their window, whether or not the user
    // then goes through with it.
    for (const auto& orden : {std::function<void()>([&] { d->buscar(); }),
                              std::function<void()>([&] { d->imprimir("1 - Presupuesto"); })}) {
        d->cambiarCampo(5, "borrador");
        Respuestas::encolar(Respuesta::No);
        orden();
        EXPECT_EQ(d->campo(5), "");
        EXPECT_EQ(d->estado(), EstadoDocumento::Mostrando);
        // Gives 11-04-2024 in the first round and 12-04-2024 in the second, so each round has a
        // real change to save. The dropped remark must not be stored along with it.
        d->cambiarCampo(1, QStringLiteral("1%1-04-2024").arg(++dia));
        ASSERT_EQ(d->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(cabecera("Presupuestos de Venta", 1, "Observaciones").texto(), "");
    }
    // a new document answered No is dropped: the stored one is shown again
    d->anadir();
    Respuestas::encolar(Respuesta::No);
    d->buscar();
    EXPECT_EQ(d->estado(), EstadoDocumento::Mostrando);
    EXPECT_EQ(d->campo(0), "1");
}

TEST_F(ControladorDocumentoTest, ANumberBoxTakesANumberOnly)
{
    auto d = abrir(kAlbaranesVenta);
    // A letter O after a digit, a decimal and a plain letter, each in a box that holds a code or a
    // number.
    for (const auto& [indice, texto] : {std::pair{0, "1O"}, std::pair{4, "1,5"}, std::pair{8, "x"}}) {
        d->anadir();
        // A valid customer goes in first so that only the box under test can stop the save; for
        // field 4 the next line overwrites it.
        d->cambiarCampo(4, "1");
        d->cambiarCampo(indice, texto);
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(d->guardar(), ResultadoGuardar::Rechazado) << indice;
        // Reading the last text with value() gives an empty string when no message was shown, so
        // the comparison fails instead of indexing an empty list.
        EXPECT_EQ(Respuestas::textos().value(Respuestas::textos().size() - 1),
                  d->tipo().etiqueta(indice) + ". Campo que solo admite números enteros.");
        EXPECT_EQ(d->campoFoco(), indice);
        EXPECT_EQ(empresa->contar("Cabecera Albaranes de Venta"), 0);
        d->cancelar();
    }
}

TEST_F(ControladorDocumentoTest, ADeliveryNoteAnInvoiceHoldsIsNeitherDeletedNorMadePending)
{
    for (const QString& tipo : {kAlbaranesVenta, kAlbaranesCompra}) {
        SCOPED_TRACE(tipo.toStdString());
        const QString factura = tipo == kAlbaranesVenta ? "Facturas de Venta" : "Facturas de Compra";
        guardado(tipo, 1, {{"A1", "2"}}, true);
        empresa->insertar("Cabecera " + factura, {{"Numero", 3}});
        // What ties the note to the invoice is a line whose article is ALBARAN followed by the
        // note's number, together with the invoice's header. While both exist, unticking the box
        // is not enough to free the note.
        empresa->insertar("Lineas " + factura, {{"Numero", 3}, {"Linea", 1}, {"Articulo", "ALBARAN1"}});
        const double antes = stock("A1");
        auto d = abrir(tipo);
        const auto& t = d->tipo();
        // the box unticked on screen
        d->cambiarMarca(false);
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(d->guardar(), ResultadoGuardar::Rechazado);
        Respuestas::encolar(Respuesta::Aceptar);
        d->eliminar();
        EXPECT_EQ(Respuestas::textos(), (QStringList{t.textoNoModificar(), t.textoNoEliminar()}));
        EXPECT_TRUE(cabecera(tipo, 1, "Facturado").toBool());
        EXPECT_EQ(stock("A1"), antes);
        // a reference line left behind by an invoice that is gone holds nothing
        empresa->bd().execute("DELETE FROM [Cabecera " + factura + "]");
        // Only the header was deleted and the reference line is still stored. The box has stayed
        // unticked on screen since the refusal, so the same save now goes through.
        EXPECT_EQ(d->guardar(), ResultadoGuardar::Guardado);
        EXPECT_FALSE(cabecera(tipo, 1, "Facturado").toBool());
        Respuestas::encolar(Respuesta::Si);
        d->eliminar();
        EXPECT_EQ(empresa->contar("Cabecera " + tipo), 0);
        Respuestas::limpiar();
    }
}

TEST_F(ControladorDocumentoTest, TheAveragePurchasePriceStaysSoundOnAResave)
{
    // After the purchase A1 has an average of 5, and with 9 sold, 1 unit left. Taking the line out
    // gives -9 units, so weighing 10 at 4 would yield (-45 + 40) / 1 = -5; the net price 4 is used
    // instead. When the row no longer names A1, its average stays at 5.
    const struct
    {
        const char* caso;
        L cambio;    // the row saved again after 9 of the 10 units received at 5 were sold
        float medio; // "Precio Medio Compra" then
    } casos[] = {
        {"unchanged", {"A1", "10", "5"}, 5},
        {"its price changed: weighed over a stock below zero, the average is the net price", {"A1", "10", "4"}, 4},
        {"its article changed: nothing weighs the average of the first any more", {"A2", "10", "4"}, 5},
        {"removed", {"", "1", "0"}, 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        empresa->bd().execute("DELETE FROM [Cabecera Albaranes de Compra]");
        empresa->bd().execute("DELETE FROM [Lineas Albaranes de Compra]");
        // Starts each case from no stock and no average, so the purchase that follows sets the
        // average to 5 whatever the case before it left.
        articulo("A1", {{"Stock", 0.0}, {"Precio Medio Compra", 0.0f}});
        auto d = abrir(kAlbaranesCompra);
        ASSERT_EQ(nuevo(*d, {{"A1", "10", "5"}}), ResultadoGuardar::Guardado);
        EXPECT_FLOAT_EQ(precio("A1", "Precio Medio Compra"), 5);
        articulo("A1", {{"Stock", 1.0}}); // 9 sold
        EnPantalla(*d, {c.cambio});
        ASSERT_EQ(d->guardar(), ResultadoGuardar::Guardado);
        EXPECT_FLOAT_EQ(precio("A1", "Precio Medio Compra"), c.medio);
        EXPECT_GE(precio("A1", "Precio Medio Compra"), 0);
    }
}

// A single character typed into a cell of a stored document is a change of it: saved, not dropped.
TEST_F(ControladorDocumentoTest, OneCharacterTypedInACellIsAChange)
{
    guardado(kAlbaranesVenta, 1, {{"A1", "2"}});
    auto d = abrir(kAlbaranesVenta);
    d->lineas().irA(1, ColCantidad);
    // Typing on the grid itself, without a double click, opens the editor with that character as
    // its text. The Enter that follows passes it to the cell, where it replaces the quantity 2.
    d->lineas().teclaRejilla('5');
    d->lineas().tecla_editor(kTeclaIntro);
    EXPECT_EQ(d->estado(), EstadoDocumento::Modificado);
    ASSERT_EQ(d->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(lineasGuardadas(kAlbaranesVenta, 1), QStringList{"1:A1:5:10"});
}
