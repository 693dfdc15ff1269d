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
