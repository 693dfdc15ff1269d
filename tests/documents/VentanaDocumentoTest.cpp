/*
 * Drives the sales and purchase document editors as a clerk does, with keys, clicks and pastes,
 * and checks the controls, the rows stored in the test company and the messages raised. A test
 * stores its documents first and then opens the window, which shows a stored one from the start.
 * The answers to message boxes wait in the shared Respuestas queue, so they must be queued before
 * the key that raises the box, in the order the boxes come. Some tests also replace program-wide
 * state, such as the main window pointer or the end-of-program callback, and put it back before
 * their local objects go.
 */
#include "common/BusquedaControles.h"
#include "common/modVariablesPublicas.h"
#include "documents/ControlesVentana.h"
#include "documents/EmpresaDocumentos.h"
#include "documents/ui/RejillaLineas.h"
#include "documents/ui/VentanasDocumentos.h"
#include "documents/ui/frmDocCompras.h"
#include "documents/ui/frmDocVentas.h"
#include "platform/os/Reloj.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/ui/Respuestas.h"
#include "printing/ImprimirDocumento.h"
#include "shell/ui/frmJURN.h"
#include "support/PegadoPrueba.h"
#include "support/PieImpreso.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

using namespace controles_ventana;

class VentanaDocumentoTest : public EmpresaDocumentos
{
protected:
    // The kind travels as a dynamic property and has to be set before show(): the title, the
    // tables and the button captions of the window all depend on it. The caller owns the window,
    // which goes when the pointer does.
    template <class V> std::unique_ptr<V> abrir(const QString& tipo)
    {
        auto v = std::make_unique<V>();
        v->setProperty("NombreDocumento", tipo);
        v->show();
        return v;
    }

    // Stores document 12 of the given kind with three lines at two tax rates. Their amounts are 10
    // x 0,35 = 3,50, 25 x 0,12 less 10 % = 2,70 and 1 x 6 = 6,00, 12,20 in all before the 2 %
    // prompt payment. The third line has no article code, so a line of plain text is covered too.
    void tresLineas(const QString& tipo, int32_t tercero)
    {
        // The side is read from the kind's name: one with Proveedores or Compra in it is a
        // purchase, anything else a sale. It decides the column that takes the third party and
        // whether the lines carry R.E.
        const bool venta = !tipo.contains("Proveedores") && !tipo.contains("Compra");
        empresa->insertar("Cabecera " + tipo, {{"Numero", 12},
                                               {"Fecha", db::Variant(QDate(2024, 5, 17))},
                                               {venta ? "Cliente" : "Proveedor", tercero},
                                               {"Forma de Pago", 1},
                                               {"Observaciones", "Entregar por la mañana"},
                                               {"Descuento PP", 2.0f}});
        // A sales header holds the customer's name and address itself, and the editor is expected
        // to show García from it. The purchase header gets no name here, though its editor is
        // expected to show Suministros.
        if (venta)
            empresa->bd().execute("UPDATE [Cabecera " + tipo +
                                  "] SET [Razon Social]='García', [Domicilio]='Mayor 1', "
                                  "[Codigo Postal]=8001, [Poblacion]='Barcelona', [Provincia]='Barcelona' "
                                  "WHERE [Numero]=12");
        const struct
        {
            const char* articulo;
            const char* descripcion;
            float cantidad, precio, descuento, iva, re;
        } lineas[] = {{"A1", "Tornillo", 10, 0.35f, 0, 21, 5.2f},
                      {"A2", "Tuerca", 25, 0.12f, 10, 10, 1.4f},
                      {"", "Portes", 1, 6, 0, 21, 5.2f}};
        int32_t n = 0;
        for (const auto& l : lineas)
            empresa->insertar("Lineas " + tipo, {{"Numero", 12},
                                                 {"Linea", ++n},
                                                 {"Articulo", l.articulo},
                                                 {"Descripcion", l.descripcion},
                                                 {"Cantidad", l.cantidad},
                                                 {"Precio", l.precio},
                                                 {"Descuento", l.descuento},
                                                 {"IVA", l.iva},
                                                 {"RE", venta ? l.re : 0.0f}});
    }
};

} // namespace

// Takes one window through empty, adding, shown and modified in that order, each step starting
// from the state the one before left. The table must hold no delivery note at the start: that
// gives the empty state, and the number 1 for the first note added.
TEST_F(VentanaDocumentoTest, TheFourStatesOfTheEditor)
{
    auto v = abrir<frmDocVentas>("Albaranes de Venta");
    EXPECT_EQ(v->windowTitle(), "Albaranes de Venta");
    EXPECT_EQ(control<QPushButton>(v.get(), "btnConvertir")->text(), "Facturar");
    // empty: nothing to edit, only add, help and exit
    EXPECT_EQ(botonesActivos(v.get()), (QStringList{"añadir", "ayuda", "salir"}));
    EXPECT_FALSE(bdCampo(v.get(), 1)->isEnabled());
    EXPECT_FALSE(control(v.get(), "gridArticulos")->isEnabled());
    EXPECT_FALSE(control(v.get(), "btnArtNuevo")->isEnabled());

    // adding: everything open, the number too, and save and cancel
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "1");
    EXPECT_EQ(bdCampo(v.get(), 1)->text(), os::Hoy().toString("dd-MM-yyyy"));
    EXPECT_TRUE(bdCampo(v.get(), 0)->isEnabled());
    EXPECT_TRUE(boton(v.get(), "guardar")->isEnabled());
    EXPECT_TRUE(boton(v.get(), "cancelar")->isEnabled());
    EXPECT_TRUE(control(v.get(), "gridArticulos")->isEnabled());

    // saved, it is shown: the number locked, save and cancel off
    QTest::keyClicks(bdCampo(v.get(), 4), "1");
    boton(v.get(), "guardar")->trigger();
    EXPECT_EQ(empresa->contar("Cabecera Albaranes de Venta"), 1);
    EXPECT_FALSE(bdCampo(v.get(), 0)->isEnabled());
    EXPECT_FALSE(boton(v.get(), "guardar")->isEnabled());
    EXPECT_TRUE(boton(v.get(), "eliminar")->isEnabled());

    // changed: the first key typed opens save and cancel
    QTest::keyClicks(control<QPlainTextEdit>(v.get(), "bdCampo_5"), "Fragil");
    EXPECT_TRUE(boton(v.get(), "guardar")->isEnabled());
    EXPECT_FALSE(bdCampo(v.get(), 0)->isEnabled());
    EXPECT_EQ(v->controlador()->estado(), EstadoDocumento::Modificado);
    // so does the invoiced box
    QTest::keyClick(v.get(), Qt::Key_C, Qt::ControlModifier);
    // The cancel must switch save off before the box is clicked. Without this check the last one
    // could pass because of the remark typed earlier, and say nothing about the box.
    EXPECT_FALSE(boton(v.get(), "guardar")->isEnabled());
    control<QCheckBox>(v.get(), "chkFacturado")->click();
    EXPECT_TRUE(boton(v.get(), "guardar")->isEnabled());
}

TEST_F(VentanaDocumentoTest, TheCloseBoxAsksAsExitDoes)
{
    empresa->insertar("Cabecera Pedidos a Proveedores",
                      {{"Numero", 1}, {"Fecha", db::Variant(QDate(2024, 1, 2))}, {"Proveedor", 1}});
    auto v = abrir<frmDocCompras>("Pedidos a Proveedores");
    ASSERT_EQ(bdCampo(v.get(), 0)->text(), "1");
    const QString pregunta = v->controlador()->tipo().textoModificado;
    // Emptying the date does two jobs: it turns the document into a modified one, so that closing
    // asks, and it leaves a required field blank, so that the save after a Yes is refused.
    bdCampo(v.get(), 1)->selectAll();
    QTest::keyClick(bdCampo(v.get(), 1), Qt::Key_Backspace);
    ASSERT_EQ(v->controlador()->estado(), EstadoDocumento::Modificado);

    // Yes, but the save is refused (no date): the window stays with what was typed
    Respuestas::encolar(Respuesta::Si);
    // Two boxes come up in this one close: the question takes the Yes, then the message about the
    // missing date takes this answer. The texts compared below must therefore hold both, in that
    // order.
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(v->close());
    EXPECT_EQ(Respuestas::textos(), (QStringList{pregunta, "Fecha:. Campo a rellenar obligatorio."}));
    EXPECT_TRUE(v->isVisible());
    // Cancel: it stays too
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_FALSE(v->close());
    EXPECT_EQ(v->controlador()->estado(), EstadoDocumento::Modificado);
    // No: the changes are dropped and it closes
    Respuestas::encolar(Respuesta::No);
    EXPECT_TRUE(v->close());
    // The date was erased on screen and then dropped with No, so the stored row must still have
    // it. A close that saved on its way out would leave the field empty.
    EXPECT_FALSE(leer("Cabecera Pedidos a Proveedores", db::Variant(1), "Fecha").sinValor());
}

TEST_F(VentanaDocumentoTest, TheDocumentSoughtIsShownOnceAtTheFirstActivation)
{
    for (int32_t n : {1, 2, 3})
        empresa->insertar("Cabecera Presupuestos de Venta", {{"Numero", n}, {"Cliente", 1}});
    auto v = std::make_unique<frmDocVentas>();
    v->setProperty("NombreDocumento", "Presupuestos de Venta");
    // Like the kind, the number sought is a property set before the window is shown. The window
    // acts on it when it is activated, so the test sends that event itself.
    v->setProperty("CodigoBusqueda", "2");
    v->show();
    QEvent activa(QEvent::WindowActivate);
    QCoreApplication::sendEvent(v.get(), &activa);
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "2");
    QTest::keyClick(v.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "3");
    // The window stands on 3 by now, moved there with Ctrl+Right. A seek repeated at this second
    // activation would take it back to 2, as would happen to a clerk who comes back from another
    // window.
    QCoreApplication::sendEvent(v.get(), &activa);
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "3") << "a later activation does not seek it again";
}

TEST_F(VentanaDocumentoTest, TypingALineInTheGrid)
{
    auto v = abrir<frmDocVentas>("Presupuestos de Venta");
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    // The first key goes to the grid, which opens the cell editor with that character in it; the
    // rest must go to the editor itself. The other tests that type into a cell split the text the
    // same way.
    QTest::keyClicks(rejilla, "A");
    QLineEdit* editor = rejilla->editor();
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "1");
    QTest::keyClick(editor, Qt::Key_Return);
    auto& l = v->controlador()->lineas();
    EXPECT_EQ(l.celda(1, ColDescripcion), "Tornillo");
    // Once the article is found the cursor passes over the quantity and stops at the price. The
    // quantity must already be 1 for the amounts further down to come out, since none is typed.
    EXPECT_EQ(l.columna(), ColPrecio);
    EXPECT_FALSE(editor->isVisible());
    QTest::keyClicks(rejilla, "2");
    // The point is typed and a comma appears, so the decimal key of the numeric pad works in a
    // price cell.
    QTest::keyClicks(editor, ".5");
    EXPECT_EQ(editor->text(), "2,5");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(l.celda(1, ColPrecio), "2,50");
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_1")->text(), "2,50");
    // The article brings its tax rate into the line: 2,50 at 21 % is 0,525 more, 3,025, which
    // shows rounded as 3,03.
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_8")->text(), "3,03");
    // F5 inserts a line, marked and counted at once
    QTest::keyClick(rejilla, Qt::Key_F5);
    EXPECT_EQ(l.filas(), 2);
    EXPECT_EQ(l.fila(), 2);
}

// A code longer than the article cell's field, typed key by key as a scanner types it or pasted into the cell's editor
// by every way a clerk pastes, is taken whole into the editor, and its Enter names it whole: never cut to the field's
// length and offered for creation, nothing put into the line.
TEST_F(VentanaDocumentoTest, ACodeLongerThanTheArticleCellIsNamedWholeNeverCut)
{
    const QString codigo = QStringLiteral("]E08412345000027");
    const QStringList mensaje{QStringLiteral("El código ]E08412345000027 no cabe en el campo Referencia.")};
    // An empty via stands for typing key by key. The ways to paste are taken from the shared list,
    // so one added there is tried here with no change to this test.
    std::vector<std::pair<std::string, std::optional<ViaPegado>>> vias{{"typed", std::nullopt}};
    for (ViaPegado via : kViasPegado)
        vias.emplace_back(NombreVia(via), via);
    for (const auto& [como, via] : vias) {
        SCOPED_TRACE(como);
        auto v = abrir<frmDocVentas>("Albaranes de Venta");
        QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
        auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
        // The first character is typed in all the cases, pasted ones included, because a key is
        // what opens the cell editor. The paste then adds the other 15 of the 16 characters to it.
        QTest::keyClicks(rejilla, codigo.left(1));
        QLineEdit* editor = rejilla->editor();
        ASSERT_TRUE(editor->isVisible());
        if (via)
            PegarPor(editor, codigo.mid(1), *via);
        else
            QTest::keyClicks(editor, codigo.mid(1));
        // Checked before Enter, so that a field which cuts the text as it comes in is told apart
        // from an Enter that cuts it when reading the code.
        EXPECT_EQ(editor->text(), codigo);
        Respuestas::limpiar();
        Respuestas::encolar(Respuesta::Aceptar);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(Respuestas::textos(), mensaje);
        const auto& l = v->controlador()->lineas();
        // A refused code leaves the line as it was and the cursor in the article column, ready for
        // another try.
        EXPECT_EQ(l.celda(1, ColArticulo), "");
        EXPECT_EQ(l.columna(), ColArticulo);
        EXPECT_FALSE(l.reponer_editor);
    }
}

// A code typed into the article cell and left without its Enter, by Tab, by the arrow down or by Ctrl+G itself, is read
// as its Enter reads it: an article's fills its line; one no article has is named and offered for creation (No), and
// neither that Ctrl+G nor the next stores it as a line's article. Sales and purchases alike.
TEST_F(VentanaDocumentoTest, ACodeLeftWithoutItsEnterIsReadAsItsEnterReadsIt)
{
    const QString pregunta = QStringLiteral("El artículo con referencia ]A01 no existe.\n¿Desea darlo de alta?");
    const struct
    {
        const char* tipo;
        const char* codigo;
        Qt::Key tecla; // Ctrl+G with Key_G
        // The questions expected, which also set how many No answers are queued: one for the
        // unknown code, none for A1.
        QStringList preguntas;
        QStringList guardadas;
    } casos[] = {
        {"Albaranes de Venta", "]A01", Qt::Key_Tab, {pregunta}, {}},
        {"Albaranes de Venta", "]A01", Qt::Key_Down, {pregunta}, {}},
        {"Albaranes de Venta", "]A01", Qt::Key_G, {pregunta}, {}},
        {"Albaranes de Venta", "A1", Qt::Key_Tab, {}, {"A1 Tornillo"}},
        {"Albaranes de Venta", "A1", Qt::Key_G, {}, {"A1 Tornillo"}},
        {"Albaranes de Compra", "]A01", Qt::Key_Tab, {pregunta}, {}},
        {"Albaranes de Compra", "]A01", Qt::Key_G, {pregunta}, {}},
        {"Albaranes de Compra", "A1", Qt::Key_Tab, {}, {"A1 Tornillo"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.codigo + " " + std::to_string(k.tecla));
        const QString tipo = QString::fromUtf8(k.tipo);
        // The lines saved by the case before must go, because the check at the end reads the whole
        // table and not just the note of this case.
        empresa->bd().execute("DELETE FROM [Lineas " + tipo + "]");
        std::unique_ptr<QWidget> v;
        if (tipo.contains("Compra"))
            v = abrir<frmDocCompras>(tipo);
        else
            v = abrir<frmDocVentas>(tipo);
        // The keys below go to whatever has the focus, and Qt gives a focus widget only within the
        // active window.
        QApplication::setActiveWindow(v.get());
        QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
        QTest::keyClicks(bdCampo(v.get(), 4), "1");
        auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
        rejilla->setFocus();
        const QString codigo = QString::fromUtf8(k.codigo);
        QTest::keyClicks(rejilla, codigo.left(1));
        QTest::keyClicks(rejilla->editor(), codigo.mid(1));
        Respuestas::limpiar();
        for (qsizetype i = 0; i < k.preguntas.size(); ++i)
            Respuestas::encolar(Respuesta::No); // not created
        if (k.tecla == Qt::Key_G) {
            // Ctrl+G is sent while the cell editor still has the focus, so the save itself has to
            // take in the code that was typed. This is the path where an unread code could reach
            // the table.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        } else {
            QTest::keyClick(QApplication::focusWidget(), k.tecla);
            // Tab or the arrow has already had the code read, and its question answered. This
            // Ctrl+G must then save without asking again, which the comparison of the messages
            // would show as a second text.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        }
        EXPECT_EQ(Respuestas::textos(), k.preguntas);
        QStringList guardadas;
        db::Recordset rs = empresa->bd().openRecordset("SELECT [Articulo], [Descripcion] FROM [Lineas " + tipo + "]",
                                                       db::TipoRecordset::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            guardadas << rs.field(0).texto() + u' ' + rs.field(1).texto();
        EXPECT_EQ(guardadas, k.guardadas);
        // the Ctrl+G that named the code stopped there: the document is still to save
        if (k.tecla == Qt::Key_G && !k.preguntas.isEmpty())
            Respuestas::encolar(Respuesta::No);
        // Closed within the loop while its answer is queued; the queue is then emptied so that no
        // text or answer reaches the next case.
        v->close();
        Respuestas::limpiar();
    }
}

// A remark typed over a delivery note received whose units were partly sold since, and Ctrl+G: its line, unchanged,
// leaves the average purchase price as it is (weighed in again over what is left, it rose to 9,59).
TEST_F(VentanaDocumentoTest, ARemarkSavedOverADeliveryNoteReceivedLeavesTheAveragePrice)
{
    articulo("A1", {{"Stock", 10.0}, {"Precio Medio Compra", 1.0f}});
    auto v = ventanaActiva<frmDocCompras>("Albaranes de Compra");
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    teclear(bdCampo(v.get(), 4), "1");
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    rejilla->setFocus();
    // a cell typed: its first key opens the editor, Enter confirms it
    auto celda = [&](int columna, const QString& texto) {
        // The cell is chosen by hand each time, so the helper does not depend on where the cursor
        // went after the last Enter. It works on row 0, the single line of this note.
        rejilla->setCurrentIndex(rejilla->model()->index(0, columna));
        QTest::keyClicks(rejilla, texto.left(1));
        QTest::keyClicks(rejilla->editor(), texto.mid(1));
        QTest::keyClick(rejilla->editor(), Qt::Key_Return);
    };
    celda(ColArticulo, "A1");
    celda(ColCantidad, "10");
    celda(ColPrecio, "10");
    QTest::keyClick(rejilla, Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(stock("A1"), 20);
    ASSERT_FLOAT_EQ(precio("A1", "Precio Medio Compra"), 5.5f) << "(10 x 1 + 10 x 10) / 20";

    // Of the 20 units, 9 go and 11 stay, fewer than the two lots of 10 that made the average.
    // Taking the 10 received out leaves 1 at 5,50, and weighing them in again gives (1 x 5,50 + 10
    // x 10) / 11 = 9,59, the wrong figure that an untouched line must not produce.
    articulo("A1", {{"Stock", 11.0}}); // 9 sold
    auto* observaciones = control<QPlainTextEdit>(v.get(), "bdCampo_5");
    observaciones->setFocus();
    QTest::keyClicks(observaciones, "revisado");
    QTest::keyClick(observaciones, Qt::Key_G, Qt::ControlModifier);
    // Shows that the save did take place. Without it the unchanged stock and average below would
    // also hold if Ctrl+G had done nothing.
    EXPECT_EQ(leer("Cabecera Albaranes de Compra", db::Variant(1), "Observaciones").texto(), "revisado");
    EXPECT_EQ(stock("A1"), 11);
    EXPECT_FLOAT_EQ(precio("A1", "Precio Medio Compra"), 5.5f);
    EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join('|').toStdString();
}

TEST_F(VentanaDocumentoTest, EachEditorWithAThreeLineDocument)
{
    const struct
    {
        const char* tipo;
        bool venta;
        const char* total;
    } casos[] = {{"Albaranes de Venta", true, "14,70"}, {"Albaranes de Compra", false, "14,18"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        tresLineas(c.tipo, 1);
        std::unique_ptr<QWidget> v;
        if (c.venta)
            v = abrir<frmDocVentas>(c.tipo);
        else
            v = abrir<frmDocCompras>(c.tipo);
        v->resize(900, 620);
        auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
        EXPECT_EQ(rejilla->model()->rowCount(), 3);
        EXPECT_EQ(rejilla->model()->index(1, ColImporte).data().toString(), "2,70");
        EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_4")->text(), c.venta ? "García" : "Suministros");
        // With 2 % off, the bases are 9,31 at 21 % and 2,65 at 10 %, together 11,96. The I.V.A. is
        // 1,96 + 0,26 = 2,22, which gives the 14,18 of the purchase; the R.E. of the sale, 0,48 +
        // 0,04 = 0,52, takes it to 14,70.
        EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_8")->text(), c.total);
        const QString ruta = QStringLiteral("/tmp/documentos-%1.png").arg(c.venta ? "venta" : "compra");
        // The picture is written only when the environment variable is set, so an ordinary run
        // leaves no files behind.
        if (qEnvironmentVariableIsSet("JURN_CAPTURAS"))
            v->grab().save(ruta);
    }
}

// Beside the TOTAL the editor shows every figure the page adds up to it: the bases, the exempt amount, the taxes,
// the expenses and the freight, each the printed one, so that they add up on screen as they do on paper.
TEST_F(VentanaDocumentoTest, TheFiguresBesideTheTotalAddUpToItAsOnPaper)
{
    // The recording printers must be in place before anything is printed; the page is then read
    // back from what they recorded.
    auto grabacion = print::UseRecordingPrinters();
    const struct
    {
        const char* tipo;
        bool venta;
        int32_t formato; // the ready A4 format of the kind
        const char* exento;
    } casos[] = {{"Albaranes de Venta", true, 4, "9,80"}, {"Albaranes de Compra", false, 8, "9,80"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        tresLineas(c.tipo, 1);
        // A fourth line at 0 % tax, 2 x 5,00 = 10,00, gives the exempt amount something to show.
        // Less the 2 % it is 9,80, kept apart from the base of the taxed lines.
        empresa->insertar("Lineas " + QString::fromUtf8(c.tipo), {{"Numero", 12},
                                                                  {"Linea", 4},
                                                                  {"Descripcion", "Libro"},
                                                                  {"Cantidad", 2.0f},
                                                                  {"Precio", 5.0f},
                                                                  {"IVA", 0.0f},
                                                                  {"RE", 0.0f}});
        empresa->bd().execute("UPDATE [Cabecera " + QString::fromUtf8(c.tipo) +
                              "] SET [Gastos]=3.5, [Portes]=4.25 WHERE [Numero]=12");
        std::unique_ptr<QWidget> v;
        if (c.venta)
            v = abrir<frmDocVentas>(c.tipo);
        else
            v = abrir<frmDocCompras>(c.tipo);
        auto cifra = [&](int i) { return control<QLabel>(v.get(), QStringLiteral("etiImportes_%1").arg(i))->text(); };
        const QStringList etiquetas = {"Base imponible", "Exento", "Total I.V.A.", "Total R.E.", "Gastos", "Portes"};
        QStringList enPantalla;
        long long suma = 0;
        // The order of these label numbers is that of the captions in etiquetas, exempt amount
        // second and freight last. The two lists are compared by position further down, so a
        // change in one needs the same change in the other.
        for (int i : {5, 14, 6, 7, 15, 16}) {
            enPantalla << cifra(i);
            // Added up in whole cents, so that the comparison with the total is exact and no
            // binary fraction of a float gets in. For the sale it is 11,96 + 9,80 + 2,22 + 0,52 +
            // 3,50 + 4,25 = 32,25.
            suma += std::llround(ValDoble(cifra(i)) * 100);
        }
        EXPECT_EQ(enPantalla[1], c.exento) << "10,00 less the 2 % prompt payment";
        EXPECT_EQ(enPantalla[4], "3,50");
        EXPECT_EQ(enPantalla[5], "4,25");
        EXPECT_EQ(suma, std::llround(ValDoble(cifra(8)) * 100)) << enPantalla.join(' ').toStdString();
        for (const char* nombre : {"LabelExento", "LabelGastos", "LabelPortes"})
            EXPECT_TRUE(control<QLabel>(v.get(), nombre)->isVisible()) << nombre;

        // Drops what the case before printed, or its total and footer would be read as belonging
        // to this page.
        grabacion->limpiar();
        ASSERT_TRUE(ImprimirDocumento(c.formato, 12));
        EXPECT_TRUE(grabacion->textos().contains(cifra(8))) << cifra(8).toStdString();
        const pruebas::PieLeido pie = pruebas::LeerPie(grabacion->de(print::Operacion::Tipo::Texto));
        QStringList impresas;
        // A caption missing from the footer becomes a question mark, which matches neither a
        // figure nor the empty text used for a zero, so the comparison fails and shows which one
        // is missing.
        for (const QString& e : etiquetas)
            impresas << (pie.totales.count(e) ? pie.totales.at(e) : QStringLiteral("?"));
        for (QString& t : enPantalla)
            if (ValDoble(t) == 0)
                t.clear(); // a page prints nothing for 0
        EXPECT_EQ(impresas, enPantalla);
    }
}

TEST_F(VentanaDocumentoTest, TheMenuOpensTheEditorsAndTheirKeysStayTheirs)
{
    print::UseRecordingPrinters();
    int fines = 0;
    // The callback that ends the program is replaced by a counter, so a Ctrl+S that got through to
    // the main window would show up as 1 instead of ending the run.
    frmJURN::EstablecerFin([&] { ++fines; });
    gMostrarSeleccionEmpresa = false;
    auto principal = std::make_unique<frmJURN>();
    RegistrarVentanasDocumentos();
    principal->show();
    const struct
    {
        const char* menu;
        const char* clase;
        const char* tipo;
        int ayuda;
    } casos[] = {{"mnuVenPresupuestos", "frmDocVentas", "Presupuestos de Venta", 4001},
                 {"mnuVenAlbaranes", "frmDocVentas", "Albaranes de Venta", 4004},
                 {"mnuComPedidos", "frmDocCompras", "Pedidos a Proveedores", 5001},
                 {"mnuComAlbaranes", "frmDocCompras", "Albaranes de Compra", 5002}};
    auto* area = principal->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.menu);
        ASSERT_TRUE(principal->accion(c.menu)->isEnabled());
        principal->Ejecutar(c.menu);
        // One window, no more: the editor of the entry before must be gone by now, and this one
        // opened a single time.
        ASSERT_EQ(area->subWindowList().size(), 1);
        QWidget* v = area->subWindowList().front()->widget();
        EXPECT_EQ(v->objectName(), c.clase);
        EXPECT_EQ(v->windowTitle(), c.tipo);
        EXPECT_EQ(v->property("ContextoAyuda").toInt(), c.ayuda);
        // Ctrl+S in the editor leaves the editor, not the program
        QTest::keyClick(v, Qt::Key_S, Qt::ControlModifier);
        // Qt puts off a deletion asked for with deleteLater() until the event loop runs, and none
        // runs here. Sending those events by hand lets the closed window leave the area before it
        // is counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area->subWindowList().isEmpty());
        EXPECT_EQ(fines, 0);
        EXPECT_TRUE(principal->isVisible());
    }
    // another window opens a stored document by name, as the conversion does
    tresLineas("Albaranes de Compra", 1);
    empresa->insertar("Cabecera Albaranes de Compra", {{"Numero", 20}, {"Proveedor", 1}});
    AbrirFichaRelacionada("frmDocCompras", "12", "Albaranes de Compra");
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(bdCampo(area->subWindowList().front()->widget(), 0)->text(), "12");
    // The counter is a local captured by reference, so the callback must be taken away before the
    // function returns and the reference is left pointing nowhere.
    frmJURN::EstablecerFin({});
}

// The hints of the status bar: the grid's while its cell editor is open, where F4 searches; none over a separator
// of the toolbar.
TEST_F(VentanaDocumentoTest, TheHintsFollowTheEditorAndClearOverASeparator)
{
    QMainWindow principal;
    auto* barra = new QStatusBar;
    // The hint panel is found by object name, so the stand-alone window built here has to use the
    // same names as the real one.
    barra->setObjectName("PanelMensaje");
    auto* panel = new QLabel;
    panel->setObjectName("PanelMensaje_1");
    barra->addWidget(panel);
    principal.setStatusBar(barra);
    // The editors reach the status bar through this global. It points to a local window, so it is
    // set back to null at the end of the test.
    gFrmPrincipal = &principal;
    auto v = abrir<frmDocVentas>("Albaranes de Venta");
    QApplication::setActiveWindow(v.get());
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    rejilla->setFocus();
    QTest::keyClicks(rejilla, "A");
    ASSERT_TRUE(rejilla->editor()->hasFocus());
    EXPECT_TRUE(control<QTimer>(v.get(), "timerBuscar_9")->isActive()) << "  F4 Buscar Artículo ";

    auto* herramientas = control<QToolBar>(v.get(), "toolFichero");
    // The hint names the kind in the singular, which shows that it is made from the document's
    // words. It also leaves a text in the panel, without which the check over the separator would
    // pass on a panel that was empty all along.
    boton(v.get(), "guardar")->hover();
    EXPECT_EQ(panel->text(), "Guarda los datos del Albaran de Venta actual en disco.");
    QWidget* separador = nullptr;
    for (QAction* a : herramientas->actions())
        if (a->isSeparator() && herramientas->widgetForAction(a))
            separador = herramientas->widgetForAction(a);
    ASSERT_NE(separador, nullptr);
    QEnterEvent dentro(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(separador, &dentro);
    EXPECT_EQ(panel->text(), "");
    gFrmPrincipal = nullptr;
}

// The date shows whole in every editor, beside the supplier's own number of a purchase too.
TEST_F(VentanaDocumentoTest, TheDateShowsWhole)
{
    for (const char* tipo :
         {"Albaranes de Venta", "Presupuestos de Venta", "Albaranes de Compra", "Pedidos a Proveedores"}) {
        SCOPED_TRACE(tipo);
        std::unique_ptr<QWidget> v;
        if (QString::fromUtf8(tipo).endsWith("Venta"))
            v = abrir<frmDocVentas>(tipo);
        else
            v = abrir<frmDocCompras>(tipo);
        QLineEdit* fecha = bdCampo(v.get(), 1);
        fecha->setText(QStringLiteral("28-08-2024"));
        fecha->setCursorPosition(0);
        // The text is measured in the font the box really uses, with 8 pixels more for its frame
        // and margins, so the check holds whatever font the machine has.
        EXPECT_GE(fecha->width(), fecha->fontMetrics().horizontalAdvance(fecha->text()) + 8) << fecha->width();
    }
}

// A prompt-payment percentage that would take a note beyond the limit of 10.000.000,00 is refused in its box as a
// price is refused in its cell: the note at 50 % of lines of 4.000.000, 4.000.000 and 1.000.000 at 21 %, set to 0 %,
// would come to 10.890.000,00. The limit's message, the box gets its 50 back and the totals theirs, the focus stays in
// the box; Ctrl+G then saves the note as it was.
TEST_F(VentanaDocumentoTest, APromptPaymentBeyondTheLimitGivesItsBoxAndTheTotalsBack)
{
    empresa->insertar("Cabecera Albaranes de Venta", {{"Numero", 12},
                                                      {"Fecha", db::Variant(QDate(2024, 5, 17))},
                                                      {"Cliente", 1},
                                                      {"Forma de Pago", 1},
                                                      {"Descuento PP", 50.0f}});
    int32_t n = 0;
    for (const float precio : {4000000.0f, 4000000.0f, 1000000.0f})
        empresa->insertar("Lineas Albaranes de Venta", {{"Numero", 12},
                                                        {"Linea", ++n},
                                                        {"Descripcion", "Obra"},
                                                        {"Cantidad", 1.0f},
                                                        {"Precio", precio},
                                                        {"IVA", 21.0f},
                                                        {"RE", 0.0f}});
    // the stored figures of the note
    auto guardadas = [&] {
        QStringList s;
        // Header and lines are read into one flat list of texts, so one comparison shows that no
        // figure changed in either table. The lines are ordered by number to keep two readings
        // comparable.
        for (const char* sql :
             {"SELECT [Numero], [Descuento PP], [Gastos], [Portes] FROM [Cabecera Albaranes de Venta]",
              "SELECT [Numero], [Linea], [Cantidad], [Precio], [Descuento], [IVA], [RE] FROM "
              "[Lineas Albaranes de Venta] ORDER BY [Linea]"})
            for (db::Recordset rs = empresa->bd().openRecordset(sql, db::TipoRecordset::Snapshot); !rs.eof();
                 rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    s << Formato(rs.field(i));
        return s;
    };
    const QStringList guardado = guardadas();
    auto v = ventanaActiva<frmDocVentas>("Albaranes de Venta", "12");
    ASSERT_EQ(bdCampo(v.get(), 0)->text(), "12");
    auto cifras = [&] {
        QStringList s;
        // The sum of the lines, the base, the tax and the total. At 50 % the lines make
        // 9.000.000,00, the base is half of that, its 21 % is 945.000,00 and the total
        // 5.445.000,00, well under the limit.
        for (int i : {1, 5, 6, 8})
            s << control<QLabel>(v.get(), QStringLiteral("etiImportes_%1").arg(i))->text();
        return s << bdCampo(v.get(), 21)->text(); // the prompt-payment amount
    };
    const QStringList antes = {"9.000.000,00", "4.500.000,00", "945.000,00", "5.445.000,00", "4.500.000,00"};
    ASSERT_EQ(cifras(), antes);

    QLineEdit* pp = bdCampo(v.get(), 20);
    ASSERT_EQ(pp->text(), "50,00");
    // left by Tab, and by the save that takes what was typed
    for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_G}) {
        SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Ctrl+G");
        Respuestas::limpiar();
        pp->setFocus();
        // The 0 has to replace the 50,00; typed without selecting, it would only be added to it.
        pp->selectAll();
        QTest::keyClicks(pp, "0");
        Respuestas::encolar(Respuesta::Aceptar);
        QTest::keyClick(pp, tecla, tecla == Qt::Key_G ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(Respuestas::textos(),
                  QStringList{"El importe es demasiado grande para un documento: no puede pasar de 10.000.000,00."});
        EXPECT_EQ(pp->text(), "50,00");
        EXPECT_EQ(cifras(), antes);
        EXPECT_TRUE(pp->hasFocus());
        // Matters above all for Ctrl+G, where the refusal must stop the save as well: neither the
        // 0 nor anything else may reach the tables.
        EXPECT_EQ(guardadas(), guardado);
    }

    Respuestas::limpiar();
    // No answer is queued now, as no box is expected: with the 50 back the note is within the
    // limit. The save button going off shows that this Ctrl+G went through where the one before
    // was stopped.
    QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join(" / ").toStdString();
    EXPECT_FALSE(boton(v.get(), "guardar")->isEnabled()) << "saved";
    EXPECT_EQ(guardadas(), guardado);
    EXPECT_EQ(leer("Cabecera Albaranes de Venta", db::Variant(12), "Descuento PP").toSingle(), 50.0f);
    EXPECT_EQ(cifras(), antes);
}
