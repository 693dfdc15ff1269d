#include "records/ui/EntornoFichas.h"
#include "support/AlTerminar.h"
#include "support/Escritorio.h"
#include "support/QtPrinters.h"

#include "platform/ui/Respuestas.h"

#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "printformats/CatalogoCampos.h"
#include "printformats/ui/RejillaFormato.h"
#include "printformats/ui/VentanasFormatos.h"
#include "printformats/ui/frmFormatosImpresion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

using dlg::Respuesta;
using dlg::Respuestas;
using namespace formatos;

namespace {

// The print-format designer on a managed display: its floating editors live on the platform's own focus changes
// (a click on another cell, Tab out of an editor), which the offscreen platform does not make.
class FormatosEscritorioTest : public EntornoFichas
{
protected:
    void SetUp() override
    {
        EntornoFichas::SetUp();
        RegistrarVentanasFormatos();
        principal_->resize(1300, 820);
        ASSERT_TRUE(escritorio::MostrarActiva(principal_));
        principal_->Ejecutar(QStringLiteral("mnuUtiFormatosImpresion"));
        Procesar();
        f = Abierta<frmFormatosImpresion>();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return f->bdCampo(1)->hasFocus(); }, 60000));
    }
    static QPoint Centro(RejillaFormato* g, int fila, int columna)
    {
        return g->visualRect(g->model()->index(fila - 1, columna)).center();
    }
    static bool Esperar(const std::function<bool()>& condicion) { return QTest::qWaitFor(condicion, 60000); }
    frmFormatosImpresion* f = nullptr;
};

// A list left with the mouse goes into the row it was opened on; a text editor left with Tab goes into its cell and
// the focus leaves the grid; a save with an editor open stores what it holds.
TEST_F(FormatosEscritorioTest, TheEditorsAreTakenIntoTheirCellsWhateverWayTheFocusLeavesThem)
{
    RejillaFormato* g = f->rejillaDe(SecCabecera);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(g, 2, ColCursiva));
    ASSERT_TRUE(Esperar([g] { return g->hasFocus(); }));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(g, 2, ColCursiva));
    QComboBox* sino = f->lista(Editor::SiNo);
    ASSERT_TRUE(Esperar([sino] { return sino->isVisible() && sino->hasFocus(); }));
    QTest::keyClick(sino, Qt::Key_S);
    EXPECT_EQ(sino->currentText(), QStringLiteral("Si"));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(g, 4, ColHorizontal));
    ASSERT_TRUE(Esperar([g, sino] { return g->hasFocus() && !sino->isVisible(); }));
    EXPECT_EQ(f->modelo().seccion(SecCabecera).celda(2, ColCursiva), QStringLiteral("Si"));
    EXPECT_EQ(f->modelo().seccion(SecCabecera).celda(4, ColHorizontal), QStringLiteral("2,8"));
    EXPECT_EQ(g->currentIndex().row(), 3);

    QTest::keyClicks(g, QStringLiteral("4"));
    ASSERT_TRUE(Esperar([this] { return f->txtEdit()->hasFocus(); }));
    QTest::keyClicks(f->txtEdit(), QStringLiteral(",25"));
    QTest::keyClick(f->txtEdit(), Qt::Key_Tab);
    ASSERT_TRUE(Esperar([this] { return QApplication::focusWidget() != f->txtEdit() && !f->txtEdit()->isVisible(); }));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btnCabNuevo"));
    EXPECT_EQ(f->modelo().seccion(SecCabecera).celda(4, ColHorizontal), QStringLiteral("4,25"));

    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(g, 4, ColVertical));
    ASSERT_TRUE(Esperar([this] { return f->txtEdit()->hasFocus(); }));
    f->txtEdit()->selectAll();
    QTest::keyClicks(f->txtEdit(), QStringLiteral("9"));
    QTest::keyClick(f->txtEdit(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([this] { return !f->controlador().Modificado(); }));
    db::Recordset rs = empresa_->bd().openRecordset(
        QStringLiteral("SELECT [Horizontal], [Vertical] FROM [Campos Impresion Documentos] WHERE [Codigo]=1 AND "
                       "[Ubicacion]='Cabecera' AND [Linea]=4"),
        db::TipoRecordset::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_FLOAT_EQ(rs.field(0).toSingle(), 4.25f);
    EXPECT_FLOAT_EQ(rs.field(1).toSingle(), 9.0f);
}

// On a real display a blank typed into the closed font list goes on with the search, it opens no popup under the
// typing, and the list shows its entry whole over the narrow column.
TEST_F(FormatosEscritorioTest, AFontNameWithABlankIsTypedIntoTheClosedListAndShowsWhole)
{
    gFuentesImpresora.vaciar();
    for (const char* nombre : {"Arial", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Sans Serif"})
        gFuentesImpresora.agregar(QString::fromLatin1(nombre));
    f->modelo().inicializar_formulario();
    const prueba::AlTerminar intervalo(
        [anterior = QApplication::keyboardInputInterval()] { QApplication::setKeyboardInputInterval(anterior); });
    QApplication::setKeyboardInputInterval(3600 * 1000);
    RejillaFormato* g = f->rejillaDe(SecCabecera);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(g, 1, ColFuente));
    ASSERT_TRUE(Esperar([g] { return g->hasFocus(); }));
    QTest::keyClick(g, Qt::Key_Return);
    QComboBox* fuente = f->lista(Editor::Fuente);
    ASSERT_TRUE(Esperar([fuente] { return fuente->isVisible() && fuente->hasFocus(); }));
    EXPECT_GE(fuente->width(), fuente->sizeHint().width());
    QTest::keyClicks(fuente, QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(fuente->view()->isVisible());
    EXPECT_EQ(fuente->currentText(), QStringLiteral("DejaVu Sans"));
    QTest::keyClick(fuente, Qt::Key_Return);
    ASSERT_TRUE(Esperar([fuente] { return !fuente->isVisible(); }));
    EXPECT_EQ(f->modelo().seccion(SecCabecera).celda(1, ColFuente), QStringLiteral("DejaVu Sans"));
}

// Enter moves on from every cell of a row: it opens the cell's editor and, from the editor, goes on to the next cell;
// the text of a row that prints a field, which opens no editor, is left by Enter at once. The row is as it was.
TEST_F(FormatosEscritorioTest, EnterMovesOnFromEveryCellOfARow)
{
    RejillaFormato* g = f->rejillaDe(SecCabecera);
    const SeccionFormato& s = f->modelo().seccion(SecCabecera);
    ASSERT_NE(s.celda(1, ColCampo), QStringLiteral("Texto Fijo"));
    const FilaElemento antes = s.todas().front();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(g, 1, ColCampo));
    ASSERT_TRUE(Esperar([g] { return g->hasFocus() && g->currentIndex().column() == ColCampo; }));
    for (int columna = ColCampo; columna < kColumnas - 1; ++columna) {
        SCOPED_TRACE(columna);
        for (int i = 0; i < 2 && s.columna() == columna; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (columna == ColTexto)
                break;
            ASSERT_TRUE(Esperar([&] { return i == 1 ? g->hasFocus() : QApplication::focusWidget() != g; }));
        }
        ASSERT_TRUE(Esperar([&] { return g->hasFocus() && g->currentIndex().column() == columna + 1; }));
        EXPECT_EQ(s.fila(), 1);
    }
    EXPECT_EQ(s.todas().front(), antes);
}

// A list whose box shows no entry (a format of a kind the list does not offer) opens on its first entry,
// highlighted: each key moves from an entry the user sees, and Esc leaves the kind as it was.
TEST_F(FormatosEscritorioTest, TheKindListOpensOnAnEntryWhenTheFormatsKindIsNotOffered)
{
    empresa_->bd().execute(
        QStringLiteral("UPDATE [Formatos Impresion Documentos] SET [Fichero]='Facturas ProForma' WHERE [Codigo]=1"));
    f->controlador().actualizar();
    QComboBox* tipo = f->selector(QStringLiteral("comFichero"));
    ASSERT_EQ(tipo->currentIndex(), -1);
    f->bdCampo(1)->setFocus();
    ASSERT_TRUE(Esperar([this] { return f->bdCampo(1)->hasFocus(); }));
    QTest::keyClick(f->bdCampo(1), Qt::Key_Return);
    ASSERT_TRUE(Esperar([tipo] { return tipo->hasFocus(); }));
    QTest::keyClick(tipo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* lista = tipo->view();
    ASSERT_TRUE(Esperar([lista] { return lista->isVisible() && lista->hasFocus(); }));
    auto resaltada = [lista] {
        const QModelIndexList elegidas = lista->selectionModel()->selectedIndexes();
        return elegidas.size() == 1 && elegidas.front() == lista->currentIndex() ? elegidas.front().row() : -1;
    };
    EXPECT_EQ(resaltada(), 0);
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(resaltada(), 1);
    QTest::keyClick(lista, Qt::Key_Escape);
    ASSERT_TRUE(Esperar([lista, tipo] { return !lista->isVisible() && tipo->hasFocus(); }));
    EXPECT_EQ(tipo->currentIndex(), -1);
    EXPECT_FALSE(f->controlador().Modificado());
    EXPECT_EQ(f->modelo().tipo(), QStringLiteral("Facturas ProForma"));
}

// Every command the designer shows by a key is reached by it, wherever the focus is: on a grid, in its open text
// editor and in an open list.
TEST_F(FormatosEscritorioTest, EveryCommandIsReachedByItsKeyFromTheGridsAndTheirEditors)
{
    BuscarDevuelve(QStringLiteral("2"), QString());
    db::Recordset rs = empresa_->bd().openRecordset(
        QStringLiteral("SELECT min([Codigo]), max([Codigo]) FROM [Formatos Impresion Documentos]"),
        db::TipoRecordset::Snapshot);
    const QString primero = rs.field(0).texto();
    const QString ultimo = rs.field(1).texto();
    rs.close();
    fichas::ControladorFicha& c = f->controlador();
    RejillaFormato* g = f->rejillaDe(SecCabecera);
    const struct
    {
        const char* nombre;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        bool pregunta; // asks to save a changed format first
        std::function<bool()> hecho;
    } ordenes[] = {
        {"Ctrl+B", Qt::Key_B, Qt::ControlModifier, true,
         [&] { return BuscarFalso::abiertos() == 1 && f->texto(0) == "2"; }},
        {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, true, [&] { return !f->ordenCodigoPulsado(); }},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, true, [&] { return f->texto(0) != primero; }},
        {"Ctrl+Shift+Right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, true,
         [&] { return f->texto(0) == ultimo; }},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, true, [&] { return f->texto(0) != ultimo; }},
        {"Ctrl+Shift+Left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, true,
         [&] { return f->texto(0) == primero; }},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, true, [&] { return c.Anadiendo(); }},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, false,
         [&] { return Respuestas::textos().filter(QStringLiteral("Confirma la eliminación")).size() == 1; }},
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, false, [&] { return f->modelo().seccion(SecCabecera).filas() > 1; }},
        {"F1", Qt::Key_F1, Qt::NoModifier, false,
         [&] { return Respuestas::textos() == QStringList{"La ayuda del programa no está instalada."}; }},
        {"Ctrl+G", Qt::Key_G, Qt::ControlModifier, false, [&] { return !c.Modificado(); }},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, false, [&] { return !c.Modificado(); }},
    };
    // in the text editor a figure is typed: the format is changed
    const struct
    {
        const char* nombre;
        int columna;
        QWidget* editor;
    } lugares[] = {{"the grid", ColHorizontal, nullptr},
                   {"the text editor", ColHorizontal, f->txtEdit()},
                   {"a list", ColFuente, f->lista(Editor::Fuente)}};
    for (const auto& l : lugares) {
        for (const auto& o : ordenes) {
            SCOPED_TRACE(std::string(l.nombre) + ", " + o.nombre);
            // from the first format in code order, unchanged, on a row of the header that names a field
            if (c.Anadiendo() || c.Modificado())
                c.cancelar_edicion();
            f->pulsarOrden(true);
            c.orden_codigo();
            c.ir_primero();
            if (o.tecla == Qt::Key_Left)
                c.ir_ultimo();
            f->mostrarPestana(SecCabecera);
            f->modelo().seccion(SecCabecera).ponerFilas({f->modelo().seccion(SecCabecera).todas().front()});
            f->modelo().redibujar();
            BuscarFalso::abiertos() = 0;
            Respuestas::limpiar();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(g, 1, l.columna));
            ASSERT_TRUE(Esperar([&] { return g->hasFocus() && g->currentIndex().column() == l.columna; }));
            if (l.editor) {
                QTest::keyClick(g, Qt::Key_Return);
                ASSERT_TRUE(Esperar([&] { return l.editor->hasFocus(); }));
            }
            if (l.editor == f->txtEdit())
                QTest::keyClick(l.editor, Qt::Key_7);
            else if (o.tecla == Qt::Key_G || o.tecla == Qt::Key_C)
                f->modelo().marcar();
            if (o.pregunta && c.Modificado())
                Respuestas::encolar(Respuesta::No);
            if (o.tecla == Qt::Key_M)
                Respuestas::encolar(Respuesta::No);
            if (o.tecla == Qt::Key_F1)
                Respuestas::encolar(Respuesta::Aceptar);
            QTest::keyClick(QApplication::focusWidget(), o.tecla, o.mod);
            EXPECT_TRUE(Esperar(o.hecho));
        }
    }
    // Ctrl+S last: it closes the window
    c.cancelar_edicion();
    QPointer<frmFormatosImpresion> ventana(f);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Esperar([&] { return !ventana || !ventana->isVisible(); }));
}

} // namespace
