#include "platform/ui/Dialogos.h"
#include "pos/ui/TeclasRetenidas.h"
#include "support/CajaTeclas.h"
#include "support/DialogosPrueba.h"
#include "support/Escritorio.h"
#include "support/TecladoX.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// A scan the X server has taken in while the till was busy is kept whole by the keeper's taking in, every time: Qt
// reads the X connection in a thread of its own, so that a round trip with the server (QGuiApplication::sync) leaves
// now and then a few keys still on their way, which would reach the message box shown next. Many scans in a row, so
// that a key left behind once in a while shows.
TEST(TeclasRetenidasEscritorio, EveryKeyTheServerTookInIsKeptWhenTheTillTakesItsQueueIn)
{
    CajaTeclas c;
    ASSERT_TRUE(escritorio::MostrarActiva(&c));
    c.campo->setFocus();
    for (int vez = 0; vez < 100; ++vez) {
        c.campo->clear();
        teclado::Escanear("8841234500002");
        c.teclas.recoger();
        c.teclas.devolver();
        ASSERT_EQ(c.campo->text(), "8841234500002") << "scan " << vez;
    }
}

namespace {

// While it lives, the next message box shown runs `alActivar` once it is made active, and is given up after a minute
// (a box no key reached, that the test would otherwise wait for without end).
class AlActivarCaja : public QObject
{
public:
    explicit AlActivarCaja(std::function<void()> alActivar) : alActivar_(std::move(alActivar))
    {
        qApp->installEventFilter(this);
    }
    ~AlActivarCaja() override { qApp->removeEventFilter(this); }

    QString texto; // the box's, as it closed

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        auto* caja = qobject_cast<QMessageBox*>(objeto);
        if (caja && e->type() == QEvent::WindowActivate && alActivar_) {
            QTimer::singleShot(60000, caja, &QMessageBox::reject);
            std::exchange(alActivar_, {})();
        }
        if (caja && e->type() == QEvent::Hide)
            texto = caja->text();
        return false;
    }

private:
    std::function<void()> alActivar_;
};

} // namespace

// A box over the till has been shown, and the window manager gives the keyboard back to the till's window (as it does
// for some moments before it gives it to the box): a scan and the clerk's Alt+N sent then, which Qt drops for a window
// a box blocks, reach the box once each, read as typed (capitals, signs, Alt): the code is kept for the till and
// named, the clerk's key answers.
TEST(TeclasRetenidasEscritorio, KeysSentToTheTillWhileABoxOverItHasNotTheKeyboardReachTheBox)
{
    AjustesPrueba ajustes;
    DialogosPrueba dialogos;
    CajaTeclas c;
    ASSERT_TRUE(escritorio::MostrarActiva(&c));
    c.campo->setFocus();
    AlActivarCaja caja([&] {
        teclado::DarTeclado(c.winId());
        teclado::Escanear("Ab-12.x", 5);
        teclado::PausaDePersona();
        teclado::Pulsar(Qt::Key_N, Qt::AltModifier);
    });
    dlg::Respuestas::encolar(dlg::Respuestas::Contestacion::EnPantalla());
    EXPECT_EQ(dlg::MsgBox("¿Seguro?", dlg::Icono::Pregunta, dlg::Botones::SiNo), dlg::Respuesta::No);
    EXPECT_EQ(caja.texto, "¿Seguro?\n\nSe ha leído el código Ab-12.x: se añadirá al ticket después de este mensaje.");
    ASSERT_TRUE(escritorio::MostrarActiva(&c));
    c.campo->setFocus();
    c.teclas.devolver();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.teclas.pendientes(); }, 60000));
    EXPECT_EQ(c.codigos, QStringList{"Ab-12.x"});
    EXPECT_EQ(c.campo->text(), "Ab-12.x");
}
