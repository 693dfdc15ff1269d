#include "EntornoShell.h"

#include "shell/Inicio.h"
#include "shell/ui/VentanasShell.h"
#include "shell/ui/frmInicio.h"
#include "shell/ui/frmMensaje.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

class InicioTest : public EntornoShell
{
protected:
    void TearDown() override
    {
        frmInicio::EstablecerIntervalo(0);
        EntornoShell::TearDown();
    }
};

TEST_F(InicioTest, StartUpSetsTheSharedStateAndFollowsTheSystemOnlyForExactlySi)
{
    const std::pair<const char*, bool> casos[] = {
        {"Si", true}, {"si", false}, {"SI", false}, {"", false}, {"No", false}};
    for (const auto& [valor, sigue] : casos) {
        settings::SaveSetting("OpcionesTPV", "NoConfiguracionRegional", valor);
        numtext::seguirConfiguracionSistema(!sigue);
        QMainWindow ventana;
        shell::InicializarAplicacion(&ventana);
        EXPECT_EQ(numtext::siguiendoConfiguracionSistema(), sigue) << valor;
        EXPECT_EQ(gFrmPrincipal, &ventana);
    }
    EXPECT_EQ(gCarpetaPrograma, QDir::currentPath());
    uint32_t bits = 0;
    std::memcpy(&bits, &gCambioPesetas, sizeof bits);
    EXPECT_EQ(bits, 0x432662D1u);
    EXPECT_EQ(gDecimalesPesetas, 0);
    EXPECT_EQ(gDecimalesEuros, 2);
    EXPECT_EQ(gDecimalesCantidades, 2);
    EXPECT_EQ(gDecimalesDescuento, 2);
    EXPECT_EQ(gDecimalesTotalDocumento, 2);
    EXPECT_EQ(gTipoMoneda, 0);
    EXPECT_TRUE(gMostrarSeleccionEmpresa);
    EXPECT_FALSE(gTicketsAbiertos);
    gFrmPrincipal = nullptr;
}

TEST_F(InicioTest, PrinterFontsFillTheListAndNoPrinterLeavesOneEmptyName)
{
    QMainWindow ventana;
    shell::InicializarAplicacion(&ventana);
    ASSERT_EQ(gFuentesImpresora.superior(), 3);
    EXPECT_EQ(gFuentesImpresora[1], "Arial");
    EXPECT_EQ(gFuentesImpresora[3], "Times New Roman");

    print::UseRecordingPrinters({});
    shell::InicializarAplicacion(&ventana);
    ASSERT_EQ(gFuentesImpresora.superior(), 1);
    EXPECT_EQ(gFuentesImpresora[1], "");
    gFrmPrincipal = nullptr;
}

TEST_F(InicioTest, SplashClosesOnACharacterKeyOrAClickButNotOnAnArrow)
{
    struct Caso
    {
        const char* nombre;
        std::function<void(QWidget*)> accion;
        bool cierra;
    };
    const Caso casos[] = {
        {"letra", [](QWidget* w) { QTest::keyClick(w, Qt::Key_A); }, true},
        {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, true},
        {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, true},
        {"clic", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }, true},
        {"flecha", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left); }, false},
        {"F5", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F5); }, false},
    };
    for (const auto& c : casos) {
        frmInicio inicio;
        EXPECT_EQ(inicio.Label8->text(), "Versión 1.0");
        EXPECT_EQ(inicio.Timer1->interval(), 5000);
        inicio.show();
        QApplication::processEvents();
        c.accion(&inicio);
        EXPECT_EQ(!inicio.isVisible(), c.cierra) << c.nombre;
        EXPECT_EQ(!inicio.Timer1->isActive(), c.cierra) << c.nombre;
    }
}

TEST_F(InicioTest, SplashClosesByItselfWhenItsTimeIsUp)
{
    frmInicio::EstablecerIntervalo(30);
    frmInicio inicio;
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(inicio.exec(), QDialog::Accepted);
    EXPECT_GE(reloj.elapsed(), 25);
}

TEST_F(InicioTest, StartShowsTheSplashThenTheMainWindowAndTheSelectorOnce)
{
    frmInicio::EstablecerIntervalo(20);
    int selectores = 0;
    ventanas::Registrar("frmSeleccionEmpresa", [&selectores] {
        ++selectores;
        auto* d = new QDialog;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setProperty("eraModal", false);
        QTimer::singleShot(0, d, [d] {
            // the selector's load clears the flag; leaving it without a choice keeps no company open
            gMostrarSeleccionEmpresa = false;
            d->setProperty("eraModal", d->isModal());
            d->reject();
        });
        return d;
    });
    Main();
    auto* principal = qobject_cast<frmJURN*>(gFrmPrincipal);
    ASSERT_NE(principal, nullptr);
    EXPECT_TRUE(principal->isVisible());
    QTest::qWait(50);
    EXPECT_EQ(selectores, 1);
    EXPECT_TRUE(gRutaBD.isEmpty());
    EXPECT_FALSE(principal->accion("mnuFichero")->isVisible());
    EXPECT_TRUE(principal->accion("mnuEmpSeleccion")->isVisible());
    EXPECT_FALSE(dlg::CursorEsperaActivo());

    principal->MDIForm_Activate();
    QTest::qWait(10);
    EXPECT_EQ(selectores, 1) << "later activations do not show the selector again";
}

TEST_F(InicioTest, WaitBoxShowsItsTextWithTheHourglassAndCloses)
{
    MostrarEspera("Reparando Base de Datos.");
    frmMensaje* m = frmMensaje::Instancia();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(m->isModal());
    EXPECT_EQ(m->Label1->text(), "Reparando Base de Datos.");
    EXPECT_EQ(m->Label2->text(), "Espere un momento por favor ...");
    EXPECT_TRUE(dlg::CursorEsperaActivo());
    OcultarEspera();
    EXPECT_EQ(frmMensaje::Instancia(), nullptr);
    EXPECT_FALSE(dlg::CursorEsperaActivo());
    QApplication::processEvents();
}

TEST_F(InicioTest, AboutBoxIsModalAndCountsNoLoadedWindowOnceClosed)
{
    RegistrarVentanasShell();
    auto w = principal();
    QTimer::singleShot(0, [] {
        QWidget* acerca = QApplication::activeModalWidget();
        ASSERT_NE(acerca, nullptr);
        EXPECT_EQ(acerca->windowTitle(), "Acerca de Kelvoran JURN");
        EXPECT_EQ(acerca->findChild<QLabel*>("lblVersion")->text(), "Versión 1.0.0");
        acerca->findChild<QPushButton*>("cmdOK")->click();
    });
    w->Ejecutar("mnuAyuAcerca");
    QApplication::processEvents();
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);
}
