#include "pos/ui/TeclasRetenidas.h"
#include "support/CajaTeclas.h"

#include "platform/ui/Dialogos.h"
#include "support/DialogosPrueba.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

void Enviar(QWidget* destino, const QString& texto)
{
    for (const QChar ch : texto)
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(destino, new QKeyEvent(tipo, ch.toUpper().unicode(), Qt::NoModifier, ch));
}

// A key ("\r" is Return, "\t" Tab, "~" Alt+N) stamped by the window system at `sello` milliseconds.
struct Tecla
{
    QChar ch;
    quint64 sello;
};

void Enviar(QWidget* destino, const std::vector<Tecla>& teclas)
{
    for (const Tecla& t : teclas) {
        const bool alt = t.ch == u'~';
        const QChar ch = alt ? QChar(u'n') : t.ch;
        const int tecla = ch == u'\r'   ? int(Qt::Key_Return)
                          : ch == u'\t' ? int(Qt::Key_Tab)
                                        : int(ch.toUpper().unicode());
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            auto* e = new QKeyEvent(tipo, tecla, alt ? Qt::AltModifier : Qt::NoModifier, alt ? QString() : QString(ch));
            e->setTimestamp(t.sello);
            QCoreApplication::postEvent(destino, e);
        }
    }
}

// While it lives, the keys `teclas` reach the next message box shown, once it is shown.
class AlMostrar : public QObject
{
public:
    explicit AlMostrar(std::vector<Tecla> teclas) : teclas_(std::move(teclas)) { qApp->installEventFilter(this); }
    ~AlMostrar() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        auto* caja = qobject_cast<QMessageBox*>(objeto);
        if (caja && e->type() == QEvent::Show && !teclas_.empty())
            Enviar(caja, std::exchange(teclas_, {}));
        if (caja && e->type() == QEvent::Hide)
            texto = caja->text();
        return false;
    }

public:
    QString texto; // the box's, as it closed

private:
    std::vector<Tecla> teclas_;
};

} // namespace

// The keys queued while the till waited are kept in their order, and a giving back asked for while they are being
// taken off the queue (an earlier box's, the till made active again) waits: they go back to the box after it, each
// once.
TEST(TeclasRetenidasTest, KeysKeptWhileAGivingBackIsAskedForGoBackOnceInTheirOrder)
{
    CajaTeclas c;
    c.show();
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.campo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.campo);
    Enviar(c.campo, "a1");
    QMetaObject::invokeMethod(
        &c, [&] { c.teclas.devolver(); }, Qt::QueuedConnection);
    Enviar(c.campo, "b");
    c.teclas.recoger();
    EXPECT_EQ(c.campo->text(), "");
    c.teclas.devolver();
    EXPECT_EQ(c.campo->text(), "a1b");
}

// The keys that reach a message box over the till, told apart by the window system's stamps: a scanner's code (two
// characters or more, each within the scanner's pace of the one before, whatever ends it: Return, Tab or nothing) is
// kept for the till as a line and the box says so; a digit answers no box and is the till's; anything else is the
// box's as typed, its first letter answering it and what follows the answer going to the till once it has closed.
TEST(TeclasRetenidasTest, AtAMessageBoxOverTheTillAScanIsKeptAndAClerksKeysAnswer)
{
    const unsigned r = TeclasRetenidas::kRitmoEscaner;
    // a wireless scanner's pace, well within the pace taken for a scanner's
    const unsigned lento = 100;
    static_assert(TeclasRetenidas::kRitmoEscaner >= 2 * 100);
    const struct
    {
        const char* como;
        std::vector<Tecla> teclas;
        dlg::Respuesta respuesta;
        const char* enElCampo; // what the till's box holds once the kept keys are given back
        bool avisa;            // the box said it kept a code
    } casos[] = {
        {"a clerk's N, the Enter well after it", {{u'N', 1000}, {u'\r', 1000 + 4 * r}}, dlg::Respuesta::No, "", false},
        {"a clerk's N and Enter together", {{u'N', 1000}, {u'\r', 1001}}, dlg::Respuesta::No, "", false},
        {"a lone N", {{u'N', 1000}}, dlg::Respuesta::No, "", false},
        {"S, then N and Enter after the answer",
         {{u'S', 1000}, {u'N', 1000 + 2 * r}, {u'\r', 1000 + 2 * r + 1}},
         dlg::Respuesta::Si,
         "N",
         false},
        {"a scan of SN, then Alt+N",
         {{u'S', 1000}, {u'N', 1000 + r}, {u'\r', 1000 + r + 1}, {u'~', 1000 + 9 * r}},
         dlg::Respuesta::No,
         "SN",
         true},
        {"a wireless scanner's S12, then Alt+N",
         {{u'S', 1000},
          {u'1', 1000 + lento},
          {u'2', 1000 + 2 * lento},
          {u'\r', 1000 + 3 * lento},
          {u'~', 1000 + 9 * r}},
         dlg::Respuesta::No,
         "S12",
         true},
        {"a scan of SN ended by Tab, then Alt+N",
         {{u'S', 1000}, {u'N', 1005}, {u'\t', 1010}, {u'~', 1000 + 9 * r}},
         dlg::Respuesta::No,
         "SN",
         true},
        {"a scan of SN ended by nothing, then Alt+N at once",
         {{u'S', 1000}, {u'N', 1005}, {u'~', 1010}},
         dlg::Respuesta::No,
         "SN",
         true},
        {"a scan of SN ended by nothing, then a clerk's N",
         {{u'S', 1000}, {u'N', 1005}, {u'N', 1005 + 4 * r}},
         dlg::Respuesta::No,
         "SN",
         true},
        {"a scan whose keys carry no stamp",
         {{u'8', 0}, {u'8', 0}, {u'4', 0}, {u'\r', 0}, {u'~', 0}},
         dlg::Respuesta::No,
         "884",
         true},
        {"digits at a clerk's pace, then Enter, then Alt+N",
         {{u'8', 1000}, {u'8', 1000 + 3 * r}, {u'\r', 1000 + 3 * r + 1}, {u'~', 1000 + 9 * r}},
         dlg::Respuesta::No,
         "88",
         false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        DialogosPrueba dialogos;
        CajaTeclas c;
        c.show();
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        c.campo->setFocus();
        AlMostrar teclas(k.teclas);
        dlg::Respuestas::encolar(dlg::Respuestas::Contestacion::EnPantalla());
        const dlg::Respuesta dada = dlg::MsgBox("¿Seguro?", dlg::Icono::Pregunta, dlg::Botones::SiNo);
        EXPECT_EQ(dada, k.respuesta);
        // they go back once the till has the keys again
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        c.campo->setFocus();
        c.teclas.devolver();
        EXPECT_EQ(c.campo->text(), k.enElCampo);
        EXPECT_EQ(c.teclas.pendientes(), false);
        EXPECT_EQ(teclas.texto.contains(QStringLiteral("Se ha leído el código %1").arg(k.enElCampo)), k.avisa)
            << teclas.texto.toStdString();
    }
}

// The window system gives the till a key while Qt holds no window active (the window manager's activation of it, once
// a box had gone, lost on a loaded machine): the till's window is taken as the active one, and the keys kept are given
// back to it, before that key, instead of waiting for an activation that never comes.
TEST(TeclasRetenidasTest, AKeyTheWindowSystemGivesTheTillMakesItActiveForTheKeysKept)
{
    CajaTeclas c;
    c.show();
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.campo->setFocus();
    Enviar(c.campo, "a1");
    c.teclas.recoger();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    c.teclas.devolver();
    EXPECT_EQ(c.campo->text(), "");
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(c.campo, &b);
    EXPECT_EQ(QApplication::activeWindow(), &c);
    c.teclas.devolver();
    EXPECT_EQ(c.campo->text(), "a1b");
}
