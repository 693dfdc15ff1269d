#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

class RegistroVentanasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ventanas::OlvidarRegistros();
        principal.setCentralWidget(new QMdiArea);
        gFrmPrincipal = &principal;
    }
    void TearDown() override
    {
        gFrmPrincipal = nullptr;
        ventanas::OlvidarRegistros();
    }
    QMainWindow principal;
};

// The windows of a quick creation, opened in this order in the area of the main window, which is shown: one before,
// the one the creation comes from (the current one as the creation opens) and the creation itself.
class AltaRapidaTest : public RegistroVentanasTest
{
protected:
    void SetUp() override
    {
        RegistroVentanasTest::SetUp();
        ventanas::Registrar("frmPrueba", [] { return new QWidget; });
        principal.show();
        area = qobject_cast<QMdiArea*>(principal.centralWidget());
        antes = ventanas::Abrir("frmPrueba");
        llamante = ventanas::Abrir("frmPrueba");
        ASSERT_EQ(area->currentSubWindow(), llamante->parentWidget());
        alta = ventanas::Abrir("frmPrueba", {{"AltaRapida", "NUEVO-1"}});
        ASSERT_EQ(area->currentSubWindow(), alta->parentWidget());
    }
    // Closes a window of the area as its close box does and deletes it, as the event loop would next.
    static void cerrar(QWidget* ventana)
    {
        ventana->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QMdiArea* area = nullptr;
    QWidget* antes = nullptr;
    QWidget* llamante = nullptr;
    QWidget* alta = nullptr;
};

} // namespace

TEST_F(RegistroVentanasTest, OpensARegisteredWindowInTheMdiAreaWithItsMembersSet)
{
    QStringList avisados;
    ventanas::AlRegistrar([&](const QString& c) { avisados << c; });
    EXPECT_FALSE(ventanas::Registrada("frmPrueba"));
    EXPECT_EQ(ventanas::Abrir("frmPrueba"), nullptr);

    ventanas::Registrar("frmPrueba", [] { return new QWidget; });
    EXPECT_EQ(avisados, QStringList{"frmPrueba"});
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);

    QWidget* w = ventanas::Abrir("frmPrueba", {{"NombreDocumento", "Facturas de Venta"}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "frmPrueba");
    EXPECT_EQ(w->property("NombreDocumento").toString(), "Facturas de Venta");
    auto* area = qobject_cast<QMdiArea*>(principal.centralWidget());
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(ventanas::VentanasCargadas(), 2);

    // Hidden windows count while they are alive; closed ones no longer do.
    QWidget* oculta = ventanas::Crear("frmPrueba");
    EXPECT_EQ(ventanas::VentanasCargadas(), 3);
    delete oculta;
    area->subWindowList().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);
}

// A quick creation opened over the current window of the area makes that one current again as it closes: on its own
// the area would go on to the next window in the order they were created, past the last to the first, the one opened
// before. Its frame is then deleted, as any closed window is, with the creation's widget still inside it.
TEST_F(AltaRapidaTest, GivesTheAreaBackToTheWindowItWasOpenedFromAsItCloses)
{
    cerrar(alta);
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->currentSubWindow(), llamante->parentWidget());
}

// The window a quick creation came from, closed while the creation is open, is not made current when the creation
// closes: the area chooses, and the creation's frame goes as usual.
TEST_F(AltaRapidaTest, WhoseCallerClosedFirstLeavesTheChoiceToTheArea)
{
    cerrar(llamante);
    ASSERT_EQ(area->subWindowList().size(), 2);
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(alta->parentWidget()));
    cerrar(alta);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->currentSubWindow(), antes->parentWidget());
}
