/*
 * Exercises the start of the program: the globals that InicializarAplicacion fills, the splash
 * dialog, Main bringing up the main window with the company selector, and the wait and about
 * boxes. The cases call the shell functions directly and read the result back from globals such as
 * gFrmPrincipal, from window visibility and from timers. The splash time is static, so a case that
 * needs a short one sets it before the dialog is built and the fixture resets it afterwards.
 */
#include "EntornoShell.h"

#include "shell/Inicio.h"
#include "shell/ui/VentanasShell.h"
#include "shell/ui/frmInicio.h"
#include "shell/ui/frmMensaje.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QThread>
#include <QTimer>

class InicioTest : public EntornoShell
{
protected:
    void TearDown() override
    {
        // The time outlives the dialogs, so a case that set 1 or 20 ms would shorten the splash of
        // the next one. With 0 in place a new splash reads 5000 ms, as the key test expects.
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
        // Starts from the opposite of the expected value, so that the call has to write the flag
        // in both directions: for "si" it begins true and must end false.
        numtext::seguirConfiguracionSistema(!sigue);
        QMainWindow ventana;
        shell::InicializarAplicacion(&ventana);
        EXPECT_EQ(numtext::siguiendoConfiguracionSistema(), sigue) << valor;
        EXPECT_EQ(gFrmPrincipal, &ventana);
    }
    EXPECT_EQ(gCarpetaPrograma, QDir::currentPath());
    uint32_t bits = 0;
    // The bytes are compared, not the value, which pins the constant to the last bit: read as a
    // single-precision float they are about 166.386.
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
    // The last ventana was destroyed with its turn of the loop; the global must not go on pointing
    // at it.
    gFrmPrincipal = nullptr;
}

TEST_F(InicioTest, PrinterFontsFillTheListAndNoPrinterLeavesOneEmptyName)
{
    QMainWindow ventana;
    shell::InicializarAplicacion(&ventana);
    ASSERT_EQ(gFuentesImpresora.superior(), 3);
    EXPECT_EQ(gFuentesImpresora[1], "Arial");
    EXPECT_EQ(gFuentesImpresora[3], "Times New Roman");

    // The list counts from 1 and the second call replaces it: the upper bound goes from 3 fonts
    // down to 1 empty name.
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
        // A splash that closes must also stop its timer, and one that ignores the key must keep it
        // running, so both are compared with the same flag.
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
    // Leaves 5 ms of slack below the 30 set, since a timer can fire a little early; there is no
    // upper limit because a busy machine may be late.
    EXPECT_GE(reloj.elapsed(), 25);
}

namespace {

// The selector of the first activation stands in as a dialog that leaves at once, as the user leaving it without
// a choice; `selectores` counts the showings.
void registrarSelectorQueSale(int& selectores)
{
    ventanas::Registrar("frmSeleccionEmpresa", [&selectores] {
        ++selectores;
        auto* d = new QDialog;
        d->setAttribute(Qt::WA_DeleteOnClose);
        // Waits for the event loop, so the caller has the dialog in hand before it closes; d as
        // context drops the call if the dialog dies first.
        QTimer::singleShot(0, d, [d] {
            // the selector's load clears the flag; leaving it without a choice keeps no company open
            gMostrarSeleccionEmpresa = false;
            d->reject();
        });
        return d;
    });
}

// A showing that takes longer than the splash's time and lets waiting events run meanwhile, as a loaded machine
// or a slow window system does: every event due by then runs before the showing ends.
class ShowingLento : public QObject
{
protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::ShowToParent && objeto->objectName() == "frmInicio") {
            // The 30 ms outlast the 1 ms that the test below gives the splash, so its timeout is
            // handled while the show call is still running.
            QThread::msleep(30);
            QApplication::processEvents();
        }
        return false;
    }
};

} // namespace

TEST_F(InicioTest, StartShowsTheSplashThenTheMainWindowAndTheSelectorOnce)
{
    frmInicio::EstablecerIntervalo(20);
    int selectores = 0;
    registrarSelectorQueSale(selectores);
    Main();
    auto* principal = qobject_cast<frmJURN*>(gFrmPrincipal);
    ASSERT_NE(principal, nullptr);
    EXPECT_TRUE(principal->isVisible());
    // the first activation is posted by the showing of the main window
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectores == 1 && !gMostrarSeleccionEmpresa; }));
    QApplication::processEvents();
    EXPECT_EQ(selectores, 1);
    EXPECT_TRUE(gRutaBD.isEmpty());
    EXPECT_FALSE(principal->accion("mnuFichero")->isVisible());
    EXPECT_TRUE(principal->accion("mnuEmpSeleccion")->isVisible());
    EXPECT_FALSE(dlg::CursorEsperaActivo());

    principal->MDIForm_Activate();
    QApplication::processEvents();
    EXPECT_EQ(selectores, 1) << "later activations do not show the selector again";
}

TEST_F(InicioTest, TheSplashEndsEvenWhenItsTimeRunsOutWhileItIsBeingShown)
{
    frmInicio::EstablecerIntervalo(1);
    int selectores = 0;
    registrarSelectorQueSale(selectores);
    ShowingLento lento;
    qApp->installEventFilter(&lento);
    // only a start that waits for a close that has already happened runs into this
    bool atascado = false;
    QTimer vigia;
    vigia.setSingleShot(true);
    // Shows and accepts a splash that is still alive, which ends the wait, so the case fails with
    // its message instead of hanging.
    QObject::connect(&vigia, &QTimer::timeout, [&atascado] {
        atascado = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* inicio = qobject_cast<frmInicio*>(w)) {
                inicio->show();
                inicio->accept();
            }
    });
    vigia.start(20000);
    Main();
    qApp->removeEventFilter(&lento);
    EXPECT_FALSE(atascado) << "the start waited for a splash that had already closed";
    EXPECT_NE(qobject_cast<frmJURN*>(gFrmPrincipal), nullptr);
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
    // Posted before the command runs, because the modal box holds Ejecutar until the button is
    // clicked from inside the box's own event loop.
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
