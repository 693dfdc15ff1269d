#include "documents/ControladorDocumento.h"
#include "documents/ui/VentanaLineas.h"
#include "documents/ui/VentanasDocumentos.h"
#include "listings/EntornoVentanasListados.h"
#include "listings/ui/frmListados.h"
#include "listings/ui/frmSeleccionVentas.h"
#include "platform/ui/Respuestas.h"
#include "support/Escritorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

using namespace listados_pruebas;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// The list windows on a managed display, worked by the keyboard alone: each key goes to the control that has the
// focus at that moment, and the bound boxes are left through the platform's own focus changes.
class ListadosEscritorioTest : public EntornoVentanasListados
{
protected:
    void SetUp() override
    {
        EntornoVentanasListados::SetUp();
        principal_->resize(1280, 900);
        ASSERT_TRUE(escritorio::MostrarActiva(principal_));
        for (auto [ref, alta] : {std::pair{"A1", QDate(2024, 1, 31)}, std::pair{"B2", QDate(2024, 2, 1)},
                                 std::pair{"C3", QDate(2024, 12, 31)}, std::pair{"D4", QDate(2025, 1, 1)}})
            empresa.insertar("Articulos", {{"Referencia", QString::fromUtf8(ref)},
                                           {"Descripcion", QStringLiteral("Artículo ") + ref},
                                           {"Fecha Alta", db::Variant(alta)}});
    }
    void registrarOtras() override { RegistrarVentanasDocumentos(); }

    template <class V> V* AbrirMenu(const char* control)
    {
        principal_->Ejecutar(QString::fromUtf8(control));
        Procesar();
        QMdiSubWindow* sub = principal_->areaMdi()->activeSubWindow();
        return sub ? qobject_cast<V*>(sub->widget()) : nullptr;
    }
    static bool Esperar(const std::function<bool()>& condicion) { return QTest::qWaitFor(condicion, 60000); }
    // Lets the window system deliver what the last key caused (focus changes included) before the next one.
    static void Asentar()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(10);
        }
    }
    static QWidget* Foco() { return QApplication::focusWidget(); }
    static void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        ASSERT_NE(Foco(), nullptr);
        QTest::keyClick(Foco(), tecla, mods);
        Asentar();
    }
    static void Escribir(const QString& texto)
    {
        for (QChar c : texto) {
            ASSERT_NE(Foco(), nullptr);
            QTest::keyClick(Foco(), c.toLatin1());
            Asentar();
        }
    }
};

} // namespace

// A plain listing by the keyboard: a column chosen in the list, a row ticked and its field chosen, its dates typed
// in six digits and left by Tab and by F5, the run from the bound box, and Enter on a focused toolbar button.
TEST_F(ListadosEscritorioTest, AListingIsChosenBoundedRunAndPrintedWithTheKeyboardAlone)
{
    frmListados* v = AbrirMenu<frmListados>("mnuLisArticulos");
    ASSERT_NE(v, nullptr);
    auto* campos = Control<QListWidget>(v, "listaCampos");
    ASSERT_TRUE(Esperar([&] { return Foco() == campos; }));
    Pulsar(Qt::Key_Space);
    ASSERT_EQ(campos->selectedItems().size(), 1);
    EXPECT_EQ(campos->selectedItems()[0]->text(), "Referencia");

    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(Foco(), Control<QCheckBox>(v, "chkSeleccion_0"));
    Pulsar(Qt::Key_Space);
    auto* desde = Control<QLineEdit>(v, "txtDesde_0");
    auto* hasta = Control<QLineEdit>(v, "txtHasta_0");
    ASSERT_TRUE(Esperar([&] { return Foco() == desde; }));
    Pulsar(Qt::Key_Tab, Qt::ShiftModifier);
    auto* com = Control<QComboBox>(v, "comSeleccion_0");
    ASSERT_EQ(Foco(), com);
    const int fecha = com->findText("Fecha Alta");
    ASSERT_GT(fecha, 0);
    while (com->currentIndex() < fecha)
        Pulsar(Qt::Key_Down);
    EXPECT_EQ(desde->maxLength(), 10);

    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(Foco(), desde);
    Escribir("010224");
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(Foco(), hasta);
    EXPECT_EQ(desde->text(), "01-02-2024");
    Escribir("311224");
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(hasta->text(), "31-12-2024");
    EXPECT_EQ(Columna(v, 0), (QStringList{"B2", "C3"}));
    EXPECT_EQ(Foco(), Lista(v));
    EXPECT_TRUE(Respuestas::textos().isEmpty());

    // a wrong date said once, the focus kept in its box, and no run
    hasta->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Esperar([&] { return Foco() == hasta; }));
    Respuestas::encolar(Respuesta::Aceptar);
    Pulsar(Qt::Key_A, Qt::ControlModifier);
    Escribir("310224");
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha incorrecta."});
    EXPECT_EQ(Foco(), hasta);
    EXPECT_EQ(Columna(v, 0), (QStringList{"B2", "C3"}));
    Pulsar(Qt::Key_A, Qt::ControlModifier);
    Escribir("311224");

    // Enter on the focused printer button prints the list
    QToolBar* barra = Control<QToolBar>(v, "toolListados");
    QWidget* impresora = barra->widgetForAction(barra->findChild<QAction*>("impresora"));
    impresora->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Esperar([&] { return Foco() == impresora; }));
    Asentar();
    EXPECT_EQ(hasta->text(), "31-12-2024");
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    EXPECT_TRUE(grabacion->textos().contains("Fecha Alta Desde:01-02-2024 Hasta:31-12-2024"));
    EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha incorrecta."});
}

// The history by the keyboard: the date row ticked, a wrong date kept until mended, the run, and Enter on a
// document row opens its document.
TEST_F(ListadosEscritorioTest, TheHistoryIsBoundedRunAndItsDocumentOpenedWithTheKeyboardAlone)
{
    empresa.insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", QStringLiteral("García")}});
    Documento("Albaranes de Venta", 3, QDate(2015, 2, 1), 1, {{"A1", 2, 10}});
    Documento("Albaranes de Venta", 4, QDate(2015, 3, 1), 1, {{"A1", 1, 10}});
    frmSeleccionVentas* v = AbrirMenu<frmSeleccionVentas>("mnuInfVentasSeleccion");
    ASSERT_NE(v, nullptr);
    auto* chk = Control<QCheckBox>(v, "chkSeleccion_2");
    chk->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Esperar([&] { return Foco() == chk; }));
    Pulsar(Qt::Key_Space);
    auto* desde = Control<QLineEdit>(v, "txtDesde_2");
    ASSERT_TRUE(Esperar([&] { return Foco() == desde; }));
    Respuestas::encolar(Respuesta::Aceptar);
    Escribir("310215");
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha incorrecta."});
    ASSERT_EQ(Foco(), desde);
    Pulsar(Qt::Key_A, Qt::ControlModifier);
    Escribir("010315");
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(desde->text(), "01-03-2015");
    EXPECT_EQ(Foco(), Control<QLineEdit>(v, "txtHasta_2"));
    Escribir("310315");

    Pulsar(Qt::Key_F5);
    EXPECT_EQ(Columna(v, 1), (QStringList{"4", ""}));
    ASSERT_EQ(Foco(), Lista(v));
    const int antes = int(principal_->areaMdi()->subWindowList().size());
    // the cursor is on the first row, which the run did not select
    ASSERT_EQ(Lista(v)->currentIndex().row(), 0);
    Pulsar(Qt::Key_Return);
    ASSERT_TRUE(Esperar([&] { return principal_->areaMdi()->subWindowList().size() == antes + 1; }));
    QWidget* doc = principal_->areaMdi()->activeSubWindow()->widget();
    EXPECT_STREQ(doc->metaObject()->className(), "frmDocVentas");
    EXPECT_EQ(static_cast<VentanaLineas*>(doc)->controlador()->campo(0), "4");
    EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha incorrecta."});
}
