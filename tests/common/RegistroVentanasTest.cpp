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
// the area would go on to the next window in the order they were created, past the last to the first, one opened
// before the window the creation came from. Its frame is then deleted, as any closed window is, with the creation's
// widget still inside it.
TEST_F(RegistroVentanasTest, AQuickCreationGivesTheAreaBackToTheWindowItWasOpenedFromAsItCloses)
{
    ventanas::Registrar("frmPrueba", [] { return new QWidget; });
    principal.show();
    auto* area = qobject_cast<QMdiArea*>(principal.centralWidget());
    QWidget* antes = ventanas::Abrir("frmPrueba");
    QWidget* llamante = ventanas::Abrir("frmPrueba");
    ASSERT_NE(antes, nullptr);
    ASSERT_EQ(area->currentSubWindow(), llamante->parentWidget());

    QWidget* alta = ventanas::Abrir("frmPrueba", {{"AltaRapida", "NUEVO-1"}});
    ASSERT_EQ(area->currentSubWindow(), alta->parentWidget());
    alta->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->currentSubWindow(), llamante->parentWidget());
}

// The window a quick creation came from, closed while the creation is open, is not made current when the creation
// closes: the area chooses, and the creation's frame goes as usual.
TEST_F(RegistroVentanasTest, AQuickCreationWhoseCallerClosedFirstLeavesTheChoiceToTheArea)
{
    ventanas::Registrar("frmPrueba", [] { return new QWidget; });
    principal.show();
    auto* area = qobject_cast<QMdiArea*>(principal.centralWidget());
    QWidget* otra = ventanas::Abrir("frmPrueba");
    QWidget* llamante = ventanas::Abrir("frmPrueba");
    ASSERT_EQ(area->currentSubWindow(), llamante->parentWidget());
    QWidget* alta = ventanas::Abrir("frmPrueba", {{"AltaRapida", "NUEVO-1"}});
    ASSERT_EQ(area->currentSubWindow(), alta->parentWidget());

    llamante->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(area->subWindowList().size(), 2);
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(alta->parentWidget()));
    alta->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->currentSubWindow(), otra->parentWidget());
}
