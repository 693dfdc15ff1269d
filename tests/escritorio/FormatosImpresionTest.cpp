#include "records/ui/EntornoFichas.h"
#include "support/AlTerminar.h"
#include "support/Escritorio.h"
#include "support/QtPrinters.h"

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

} // namespace
