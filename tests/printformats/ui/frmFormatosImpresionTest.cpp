#include "records/ui/EntornoFichas.h"

#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "printformats/CatalogoCampos.h"
#include "printformats/EscrituraFormato.h"
#include "printformats/ui/RejillaFormato.h"
#include "printformats/ui/VentanasFormatos.h"
#include "printformats/ui/frmFormatosImpresion.h"
#include "support/AlTerminar.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using dlg::Respuesta;
using dlg::Respuestas;
using namespace formatos;

namespace {

class FormatosVentanaTest : public EntornoFichas
{
protected:
    void SetUp() override
    {
        EntornoFichas::SetUp();
        RegistrarVentanasFormatos();
        principal_->resize(1300, 820);
        Procesar();
    }
    frmFormatosImpresion* Abrir()
    {
        principal_->Ejecutar(QStringLiteral("mnuUtiFormatosImpresion"));
        Procesar();
        return Abierta<frmFormatosImpresion>();
    }
    void SinFormatos() const
    {
        empresa_->bd().execute(QStringLiteral("DELETE FROM [Campos Impresion Documentos]"));
        empresa_->bd().execute(QStringLiteral("DELETE FROM [Formatos Impresion Documentos]"));
    }
    // The stored elements of a format's section, "Campo|<columna>", in "Linea" order.
    QStringList Elementos(int32_t codigo, const char* ubicacion, const char* columna) const
    {
        QStringList r;
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=? AND [Ubicacion]=? "
                           "ORDER BY [Linea]"),
            db::TipoRecordset::Snapshot, {db::Variant(codigo), db::Variant(ubicacion)});
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(QStringLiteral("Campo")).texto() + QLatin1Char('|') +
                     rs.field(QString::fromUtf8(columna)).texto();
        return r;
    }
    static void Tecla(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, tecla, m);
        Procesar();
    }
    // Types each character into the control that has the focus then, as the keyboard does.
    static void Escribir(const QString& texto)
    {
        for (const QChar c : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            Procesar();
        }
    }
    static QWidget* Foco() { return QApplication::focusWidget(); }
    static QAction* Boton(frmFormatosImpresion* f, const char* clave)
    {
        return f->toolFichero->findChild<QAction*>(QString::fromUtf8(clave));
    }
    // The grid of the tab shown, focused on a cell.
    static RejillaFormato* EnCelda(frmFormatosImpresion* f, int seccion, int fila, int columna)
    {
        f->tabFichero->setCurrentIndex(seccion);
        Procesar();
        RejillaFormato* g = f->rejillaDe(seccion);
        g->setFocus(Qt::TabFocusReason);
        g->setCurrentIndex(g->model()->index(fila - 1, columna));
        Procesar();
        return g;
    }
};

TEST_F(FormatosVentanaTest, RegisteringEnablesTheMenuAndTheWindowOpensOnTheFirstFormat)
{
    auto* menu = principal_->findChild<QAction*>(QStringLiteral("mnuUtiFormatosImpresion"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled());
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Formatos de Impresión de Documentos"));
    EXPECT_EQ(f->texto(0), QStringLiteral("1"));
    EXPECT_EQ(f->selector(QStringLiteral("comFichero"))->currentText(), QStringLiteral("Presupuestos de Venta"));
    EXPECT_GT(f->rejillaDe(SecCabecera)->model()->rowCount(), 10);
    EXPECT_EQ(f->rejillaDe(SecCabecera)->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Horizontal"));
    EXPECT_EQ(f->lista(Editor::Color)->count(), 0); // filled when it first opens
    EXPECT_TRUE(f->bdCampo(1)->hasFocus());
}

// Empty, browsing, changed and new: what is enabled in each.
TEST_F(FormatosVentanaTest, TheFourStatesEnableWhatEachAllows)
{
    SinFormatos();
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->bdCampo(1)->isEnabled());
    EXPECT_FALSE(f->selector(QStringLiteral("comFichero"))->isEnabled());
    EXPECT_FALSE(Boton(f, "guardar")->isEnabled());
    EXPECT_FALSE(Boton(f, "duplicar")->isEnabled());
    for (const char* b : {"añadir", "ayuda", "salir"})
        EXPECT_TRUE(Boton(f, b)->isEnabled()) << b;
    EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("btnCabNuevo"))->isEnabled());
    EXPECT_EQ(f->rejillaDe(SecPie)->model()->rowCount(), 1);

    Tecla(f, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(f->controlador().Anadiendo());
    EXPECT_EQ(f->texto(0), QStringLiteral("1"));
    EXPECT_TRUE(f->bdCampo(0)->isEnabled());
    EXPECT_TRUE(f->bdCampo(0)->hasFocus());
    EXPECT_TRUE(Boton(f, "guardar")->isEnabled());
    Tecla(Foco(), Qt::Key_Tab);
    Escribir(QStringLiteral("Mi ticket"));
    Tecla(Foco(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(f->controlador().Anadiendo());
    EXPECT_FALSE(f->bdCampo(0)->isEnabled());
    EXPECT_FALSE(Boton(f, "guardar")->isEnabled());
    EXPECT_EQ(empresa_->contar(kTablaFormatos), 1);

    f->bdCampo(1)->setFocus();
    static_cast<QLineEdit*>(f->bdCampo(1))->end(false);
    Escribir(QStringLiteral(" 80"));
    EXPECT_TRUE(f->controlador().Modificado());
    EXPECT_TRUE(Boton(f, "guardar")->isEnabled());
    EXPECT_FALSE(f->bdCampo(0)->isEnabled());
    // Ctrl+C in a text box cancels the change rather than copying
    QApplication::clipboard()->setText(QStringLiteral("nada"));
    f->bdCampo(1)->setFocus();
    static_cast<QLineEdit*>(f->bdCampo(1))->selectAll();
    Tecla(f->bdCampo(1), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(f->controlador().Modificado());
    EXPECT_EQ(f->texto(1), QStringLiteral("Mi ticket"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("nada"));
}

// The grids by keyboard: a key opens the editor of the cell, Enter takes it and moves right, Tab and Shift+Tab
// leave the grid, and a save takes what an open editor holds.
TEST_F(FormatosVentanaTest, TheGridsAreEditedByKeyboardAndASaveTakesTheOpenEditor)
{
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    RejillaFormato* g = EnCelda(f, SecCabecera, 1, ColHorizontal);
    Escribir(QStringLiteral("7.5"));
    ASSERT_TRUE(f->txtEdit()->isVisible());
    EXPECT_TRUE(f->txtEdit()->hasFocus());
    EXPECT_EQ(f->txtEdit()->text(), QStringLiteral("7,5"));
    Tecla(f->txtEdit(), Qt::Key_Return);
    EXPECT_FALSE(f->txtEdit()->isVisible());
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(f->modelo().seccion(SecCabecera).celda(1, ColHorizontal), QStringLiteral("7,5"));
    EXPECT_EQ(g->currentIndex().column(), ColVertical);
    EXPECT_TRUE(f->controlador().Modificado());

    Escribir(QStringLiteral("3"));
    Tecla(f->txtEdit(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(f->controlador().Modificado());
    EXPECT_EQ(Elementos(1, "Cabecera", "Horizontal").first(), QStringLiteral("Nombre Empresa|7,5"));
    EXPECT_EQ(Elementos(1, "Cabecera", "Vertical").first(), QStringLiteral("Nombre Empresa|3"));

    // a list: Enter opens it on the cell's entry, a letter chooses, Enter takes it and stays on the last column
    g = EnCelda(f, SecCabecera, 2, ColColor);
    Tecla(g, Qt::Key_Return);
    QComboBox* color = f->lista(Editor::Color);
    ASSERT_TRUE(color->isVisible());
    EXPECT_TRUE(color->hasFocus());
    EXPECT_EQ(color->currentText(), QStringLiteral("Negro"));
    Tecla(color, Qt::Key_R);
    EXPECT_EQ(color->currentText(), QStringLiteral("Rojo"));
    Tecla(color, Qt::Key_Return);
    EXPECT_FALSE(color->isVisible());
    EXPECT_EQ(f->modelo().seccion(SecCabecera).celda(2, ColColor), QStringLiteral("Rojo"));
    EXPECT_EQ(g->currentIndex().column(), ColColor);

    // Tab leaves the grid, from the grid and from an open editor; Shift+Tab goes back out of it
    Tecla(g, Qt::Key_Tab);
    EXPECT_EQ(Foco(), f->findChild<QPushButton*>(QStringLiteral("btnCabNuevo")));
    Tecla(Foco(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Foco(), g);
    Escribir(QStringLiteral(" "));
    ASSERT_TRUE(color->hasFocus());
    Tecla(color, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Foco(), f->bdCampo(8));
    EXPECT_FALSE(color->isVisible());
    // the close box asks as the exit does: Cancel keeps the window and the change
    QPointer<frmFormatosImpresion> guardia(f);
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(sub, nullptr);
    Respuestas::encolar(Respuesta::Cancelar);
    sub->close();
    Procesar();
    ASSERT_TRUE(guardia);
    EXPECT_TRUE(f->controlador().Modificado());
    Respuestas::encolar(Respuesta::Si);
    sub->close();
    Procesar();
    EXPECT_FALSE(guardia);
    EXPECT_EQ(Elementos(1, "Cabecera", "Color").at(1), QStringLiteral("Domicilio Empresa|Rojo"));
}

// The font and alignment lists as a clerk types into them: a blank in a closed list goes on with the search
// instead of opening it, an entry shows whole however narrow its column, and a stored font this machine lacks
// keeps its name when its list is opened and closed with Enter.
TEST_F(FormatosVentanaTest, TheListsTakeABlankInTheirSearchShowTheirEntriesWholeAndKeepAFontTheMachineLacks)
{
    gFuentesImpresora.vaciar();
    for (const char* f : {"Arial", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Sans Serif"})
        gFuentesImpresora.agregar(QString::fromLatin1(f));
    const prueba::AlTerminar intervalo(
        [anterior = QApplication::keyboardInputInterval()] { QApplication::setKeyboardInputInterval(anterior); });
    QApplication::setKeyboardInputInterval(3600 * 1000); // the search takes the whole name as one
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    RejillaFormato* g = EnCelda(f, SecCabecera, 1, ColFuente);
    Tecla(g, Qt::Key_Return);
    QComboBox* fuente = f->lista(Editor::Fuente);
    ASSERT_TRUE(fuente->hasFocus());
    QTest::keyClicks(fuente, QStringLiteral("DejaVu Sans"));
    Procesar();
    EXPECT_FALSE(fuente->view()->isVisible());
    EXPECT_EQ(fuente->currentText(), QStringLiteral("DejaVu Sans"));
    Tecla(fuente, Qt::Key_Return);
    EXPECT_EQ(f->modelo().seccion(SecCabecera).celda(1, ColFuente), QStringLiteral("DejaVu Sans"));

    g = EnCelda(f, SecCabecera, 1, ColAlineacion);
    Tecla(g, Qt::Key_Return);
    QComboBox* alineacion = f->lista(Editor::Alineacion);
    ASSERT_TRUE(alineacion->isVisible());
    EXPECT_GE(alineacion->width(), alineacion->sizeHint().width());
    Tecla(alineacion, Qt::Key_Escape);

    f->modelo().seccion(SecCabecera).ponerCelda(2, ColFuente, QStringLiteral("Letra Antigua"));
    g = EnCelda(f, SecCabecera, 2, ColFuente);
    Tecla(g, Qt::Key_Return);
    ASSERT_TRUE(fuente->isVisible());
    EXPECT_EQ(fuente->currentIndex(), -1);
    EXPECT_EQ(fuente->placeholderText(), QStringLiteral("Letra Antigua"));
    Tecla(fuente, Qt::Key_Return);
    EXPECT_EQ(f->modelo().seccion(SecCabecera).celda(2, ColFuente), QStringLiteral("Letra Antigua"));
}

// A load that fails names its place in the common error message, and the window closes.
TEST_F(FormatosVentanaTest, AFailedLoadNamesItsPlace)
{
    empresa_->bd().deleteTable(QStringLiteral("Formatos Impresion Documentos"));
    Respuestas::encolar(Respuesta::Aceptar);
    principal_->Ejecutar(QStringLiteral("mnuUtiFormatosImpresion"));
    Procesar();
    ASSERT_FALSE(Respuestas::textos().isEmpty());
    EXPECT_TRUE(Respuestas::textos().front().startsWith(QStringLiteral("Se ha producido el error nº ")));
    EXPECT_TRUE(Respuestas::textos().front().endsWith(QStringLiteral(". en  Cargar formulario ")))
        << Respuestas::textos().front().toStdString();
    EXPECT_EQ(Abierta<frmFormatosImpresion>(), nullptr);
}

// Ctrl+N inserts on the tab shown when its new-line button is on, without marking the format; the buttons mark.
TEST_F(FormatosVentanaTest, CtrlNInsertsOnlyWithItsButtonOnAndWithoutMarkingTheFormat)
{
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    RejillaFormato* g = EnCelda(f, SecDetalle, 2, ColHorizontal);
    const int filas = g->model()->rowCount();
    Tecla(g, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(g->model()->rowCount(), filas + 1);
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_EQ(g->currentIndex().column(), 0);
    EXPECT_FALSE(f->controlador().Modificado());
    auto* eliminar = f->findChild<QPushButton*>(QStringLiteral("btnDetEliminar"));
    eliminar->setFocus();
    Tecla(eliminar, Qt::Key_Return); // Enter presses a focused button
    EXPECT_EQ(g->model()->rowCount(), filas);
    EXPECT_TRUE(f->controlador().Modificado());
    EXPECT_EQ(Foco(), g);

    Respuestas::encolar(Respuesta::No);
    Tecla(g, Qt::Key_Right, Qt::ControlModifier);
    SinFormatos();
    Respuestas::limpiar();
    f->controlador().actualizar();
    Procesar();
    ASSERT_FALSE(f->controlador().HayRegistros());
    const int vacias = f->rejillaDe(SecDetalle)->model()->rowCount();
    Tecla(f, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(f->rejillaDe(SecDetalle)->model()->rowCount(), vacias);
}

// A ticket format captions the positions by column and line and disables the page sizes; clearing the box
// gives them back and marks the format changed.
TEST_F(FormatosVentanaTest, TheTicketBoxSwitchesThePresentationOfTheFormat)
{
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    Tecla(f->bdCampo(1), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(f->casilla(QStringLiteral("chkTicket"))->isChecked());
    QAbstractItemModel* cab = f->rejillaDe(SecPie)->model();
    EXPECT_EQ(cab->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Columna"));
    EXPECT_EQ(cab->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Linea"));
    EXPECT_FALSE(f->bdCampo(4)->isEnabled());
    EXPECT_FALSE(f->findChild<QLabel*>(QStringLiteral("etiCampo_4"))->isEnabled());
    EXPECT_TRUE(f->bdCampo(7)->isEnabled());
    EXPECT_TRUE(f->bdCampo(9)->isEnabled());
    // the length box's spinner stands beside it, its two arrows together
    f->tabFichero->setCurrentIndex(SecDetalle);
    Procesar();
    const QList<QToolButton*> flechas = f->findChild<QWidget*>(QStringLiteral("updownCampo_9"))->findChildren<QToolButton*>();
    ASSERT_EQ(flechas.size(), 2);
    const QRect caja(f->bdCampo(9)->mapTo(f, QPoint()), f->bdCampo(9)->size());
    for (QToolButton* b : flechas) {
        const QRect r(b->mapTo(f, QPoint()), b->size());
        EXPECT_LE(r.left() - caja.right(), 2 * r.width()) << r.left() << " " << caja.right();
    }
    f->tabFichero->setCurrentIndex(SecCabecera);
    Procesar();

    QTest::mouseClick(f->casilla(QStringLiteral("chkTicket")), Qt::LeftButton);
    Procesar();
    EXPECT_EQ(cab->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Horizontal"));
    EXPECT_TRUE(f->bdCampo(4)->isEnabled());
    EXPECT_TRUE(f->controlador().Modificado());
    Respuestas::encolar(Respuesta::No);
    Tecla(f->bdCampo(1), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    f->tabFichero->setCurrentIndex(SecDetalle);
    Procesar();
    EXPECT_FALSE(f->bdCampo(9)->isEnabled());
}

// Every control by keyboard: Tab reaches every button of the window in turn, and no two captions share an
// access key.
TEST_F(FormatosVentanaTest, TabReachesEveryButtonAndNoTwoCaptionsShareAnAccessKey)
{
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    QStringList alcanzados;
    f->bdCampo(1)->setFocus();
    Procesar();
    for (int i = 0; i < 40 && !alcanzados.contains(Foco()->objectName()); ++i) {
        alcanzados << Foco()->objectName();
        Tecla(Foco(), Qt::Key_Tab);
    }
    for (const char* b :
         {"btnAbrir_6", "btnEditar_6", "btnCabNuevo", "btnCabEliminar", "btnDetNuevo", "btnDetEliminar", "btnPieNuevo",
          "btnPieEliminar", "gridCabecera", "gridDetalle", "gridPie", "chkTicket", "chkTamaño", "comFichero"})
        EXPECT_TRUE(alcanzados.contains(QString::fromUtf8(b))) << b << " " << alcanzados.join(',').toStdString();
    // the invoice box and the ticket length are in turn where the kind shown uses them
    EXPECT_FALSE(alcanzados.contains(QStringLiteral("chkDetalle")));
    Tecla(Foco(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    f->casilla(QStringLiteral("chkTamaño"))->setFocus();
    Procesar();
    Tecla(Foco(), Qt::Key_Tab);
    EXPECT_EQ(Foco()->objectName(), QStringLiteral("gridDetalle"));
    for (int i = 0; i < 3; ++i)
        Tecla(Foco(), Qt::Key_Tab);
    EXPECT_EQ(Foco()->objectName(), QStringLiteral("bdCampo_9"));
    EXPECT_TRUE(std::any_of(alcanzados.begin(), alcanzados.end(),
                            [&](const QString& n) { return n.isEmpty() || n == u"duplicar"; }));

    QStringList teclas;
    auto anotar = [&teclas](const QString& texto) {
        const qsizetype i = texto.indexOf(QLatin1Char('&'));
        if (i >= 0 && i + 1 < texto.size())
            teclas << texto.mid(i + 1, 1).toLower();
    };
    for (QLabel* l : f->findChildren<QLabel*>())
        anotar(l->text());
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
        anotar(b->text());
    for (int t = 0; t < f->tabFichero->count(); ++t)
        anotar(f->tabFichero->tabText(t));
    teclas.sort();
    EXPECT_EQ(teclas.size(), QSet<QString>(teclas.begin(), teclas.end()).size()) << teclas.join(',').toStdString();

    // the toolbar's own command has its hint
    QWidget* duplicar = f->toolFichero->widgetForAction(Boton(f, "duplicar"));
    QMouseEvent mov(QEvent::MouseMove, QPointF(duplicar->width() / 2.0, duplicar->height() / 2.0),
                    duplicar->mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(duplicar, &mov);
    EXPECT_EQ(Pista(), QStringLiteral("Guarda los datos del formato actual con otro código."));
    EXPECT_EQ(Boton(f, "duplicar")->toolTip(), QStringLiteral("Duplicar"));
}

// The picture's path is chosen in the file dialog (the focus moving on past the box) and opened with the desktop.
TEST_F(FormatosVentanaTest, ThePictureIsChosenInTheFileDialogAndOpenedWithTheDesktop)
{
    const QString logo = QDir(empresa_->carpeta()).filePath(QStringLiteral("logo.png"));
    QImage(8, 8, QImage::Format_RGB32).save(logo);
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    auto* abrir = f->findChild<QToolButton*>(QStringLiteral("btnAbrir_6"));
    Respuestas::encolar(Respuesta::Cancelar);
    abrir->click();
    Procesar();
    EXPECT_EQ(f->texto(6), QString());
    EXPECT_EQ(Respuestas::mostrados().last().titulo, QStringLiteral("Abrir imagen"));
    Respuestas::encolar(logo);
    abrir->click();
    Procesar();
    EXPECT_EQ(f->texto(6), logo);
    EXPECT_EQ(Foco(), abrir); // the next control after the box
    EXPECT_TRUE(f->controlador().Modificado());
    f->findChild<QToolButton*>(QStringLiteral("btnEditar_6"))->click();
    Procesar();
    ASSERT_EQ(os::EscritorioPrueba::abiertos().size(), 1);
    EXPECT_EQ(os::EscritorioPrueba::abiertos().first().toLocalFile(), logo);
}

} // namespace
