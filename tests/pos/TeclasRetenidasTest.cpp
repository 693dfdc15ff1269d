#include "pos/ui/TeclasRetenidas.h"
#include "support/CajaTeclas.h"

#include "input/ui/LectorTeclas.h"
#include "platform/ui/Dialogos.h"
#include "support/DialogosPrueba.h"
#include "support/TeclasSelladas.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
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

// While it lives, the next box over the till shown (a message box, or a box of the till's own) is sent `teclas` to its
// control `destino` (the box itself when it names none) once it is shown, and `cierre` right after them, from the event
// loop: before the keys are decided at the scanner's pace.
class AlMostrarYCerrar : public QObject
{
public:
    AlMostrarYCerrar(std::vector<Tecla> teclas, std::function<void(QDialog*)> cierre, const char* destino = nullptr)
        : teclas_(std::move(teclas)), cierre_(std::move(cierre)), destino_(destino)
    {
        qApp->installEventFilter(this);
    }
    ~AlMostrarYCerrar() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        auto* caja = qobject_cast<QDialog*>(objeto);
        if (!caja || e->type() != QEvent::Show || !cierre_)
            return false;
        QWidget* destino = destino_ ? caja->findChild<QWidget*>(QString::fromLatin1(destino_)) : caja;
        Enviar(destino, teclas_);
        QMetaObject::invokeMethod(
            caja, [caja, f = std::exchange(cierre_, {})] { f(caja); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::vector<Tecla> teclas_;
    std::function<void(QDialog*)> cierre_;
    const char* destino_;
};

// The keys given back are acted on once no key has followed the last at a scanner's pace: what the keeper holds
// once it has decided what they are.
bool Devueltas(CajaTeclas& c)
{
    c.teclas.devolver();
    return QTest::qWaitFor([&] { return !c.teclas.pendientes(); }, 10000);
}

} // namespace

// The keys queued while the till waited are kept in their order, and a giving back asked for while they are being
// taken off the queue (an earlier box's, the till made active again) waits: they go back to the box after it, each
// once.
TEST(TeclasRetenidasTest, KeysKeptWhileAGivingBackIsAskedForGoBackOnceInTheirOrder)
{
    AjustesPrueba ajustes;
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
    ASSERT_TRUE(Devueltas(c));
    EXPECT_EQ(c.campo->text(), "a1b");
    EXPECT_EQ(c.codigos, QStringList());
}

// The keys that reach a message box over the till, told apart by the window system's stamps and the scanner the
// shop has set: a scanner's code (two characters or more, each within its pace of the one before, and its end: a
// Return, a Tab or nothing, as it is set, or a Tab no hand types, whatever is set) is kept for the till as a code and
// the box says so, and so is a digit the shop's end follows at the scanner's pace; anything else is the box's as typed,
// a clerk's digit doing nothing there, its first letter answering it and what follows the answer going to the till once
// it has closed. A code whose first keys were queued for the till when the box opened is one run with the keys that
// reached the box, named whole; the keys queued that are no part of it (a clerk's, off the pace) go back to the till as
// typed.
TEST(TeclasRetenidasTest, AtAMessageBoxOverTheTillAScanIsKeptAndAClerksKeysAnswer)
{
    const struct
    {
        const char* como;
        const char* ritmo; // "RitmoLector" ("" unset: 50 ms)
        const char* fin;   // "FinLector" ("" unset: Return)
        std::vector<Tecla> teclas;
        dlg::Respuesta respuesta;
        const char* enElCampo;          // what the till's box holds once the kept keys are given back
        const char* codigo;             // the code the box said it kept, if any
        std::vector<Tecla> enCola = {}; // queued for the till when the box opens, taken off the queue before it
    } casos[] = {
        {"a clerk's N, the Enter well after it", "", "", {{u'N', 1000}, {u'\r', 1200}}, dlg::Respuesta::No, "", ""},
        {"a clerk's N and Enter together", "", "", {{u'N', 1000}, {u'\r', 1001}}, dlg::Respuesta::No, "", ""},
        {"a lone N", "", "", {{u'N', 1000}}, dlg::Respuesta::No, "", ""},
        {"S, then N and Enter after the answer",
         "",
         "",
         {{u'S', 1000}, {u'N', 1100}, {u'\r', 1101}},
         dlg::Respuesta::Si,
         "N",
         ""},
        {"a clerk's S, N and Enter at 60 ms a key",
         "",
         "",
         {{u'S', 1000}, {u'N', 1060}, {u'\r', 1120}},
         dlg::Respuesta::Si,
         "N",
         ""},
        {"a scan of SN, then Alt+N",
         "",
         "",
         {{u'S', 1000}, {u'N', 1050}, {u'\r', 1051}, {u'~', 1500}},
         dlg::Respuesta::No,
         "SN",
         "SN"},
        {"a wireless scanner's S12 at 100 ms, set so, then Alt+N",
         "150",
         "",
         {{u'S', 1000}, {u'1', 1100}, {u'2', 1200}, {u'\r', 1300}, {u'~', 2500}},
         dlg::Respuesta::No,
         "S12",
         "S12"},
        {"the same keys with the scanner unset: a clerk's S answers",
         "",
         "",
         {{u'S', 1000}, {u'1', 1100}, {u'2', 1200}, {u'\r', 1300}},
         dlg::Respuesta::Si,
         "12",
         ""},
        {"a scan of SN ended by Tab, set so, then Alt+N",
         "",
         "Tabulador",
         {{u'S', 1000}, {u'N', 1005}, {u'\t', 1010}, {u'~', 1500}},
         dlg::Respuesta::No,
         "SN",
         "SN"},
        {"SN and a Tab at the pace set to end with Return: a clerk's S answers",
         "",
         "",
         {{u'S', 1000}, {u'N', 1005}, {u'\t', 1045}},
         dlg::Respuesta::Si,
         "N",
         ""},
        {"SN and a Tab no hand types, the scanner set to end with Return: a code, then Alt+N",
         "",
         "",
         {{u'S', 1000}, {u'N', 1005}, {u'\t', 1010}, {u'~', 1500}},
         dlg::Respuesta::No,
         "SN",
         "SN"},
        {"a scan of SN ended by nothing, then Alt+N at once",
         "",
         "Nada",
         {{u'S', 1000}, {u'N', 1005}, {u'~', 1010}},
         dlg::Respuesta::No,
         "SN",
         "SN"},
        {"a scan of SN ended by nothing, then a clerk's N",
         "",
         "Nada",
         {{u'S', 1000}, {u'N', 1005}, {u'N', 1500}},
         dlg::Respuesta::No,
         "SN",
         "SN"},
        {"a scan whose keys carry no stamp",
         "",
         "",
         {{u'8', 0}, {u'8', 0}, {u'4', 0}, {u'\r', 0}, {u'~', 0}},
         dlg::Respuesta::No,
         "884",
         "884"},
        {"a clerk's digits at a clerk's pace do nothing, then Alt+N",
         "",
         "",
         {{u'8', 1000}, {u'8', 1300}, {u'~', 2000}},
         dlg::Respuesta::No,
         "",
         ""},
        {"a clerk's G, M and 8 at 150 ms, then Return",
         "",
         "",
         {{u'G', 1000}, {u'M', 1150}, {u'8', 1300}, {u'\r', 1450}},
         dlg::Respuesta::Si,
         "",
         ""},
        {"a clerk's 8, then a code of one digit and its Return, then Alt+N",
         "",
         "",
         {{u'8', 1000}, {u'8', 1300}, {u'\r', 1301}, {u'~', 2000}},
         dlg::Respuesta::No,
         "8",
         "8"},
        {"a scanner's 5 and its Return 5 ms apart, then Alt+N",
         "",
         "",
         {{u'5', 1000}, {u'\r', 1005}, {u'~', 2000}},
         dlg::Respuesta::No,
         "5",
         "5"},
        {"1 and Return 40 ms apart, the pace unset, then Alt+N",
         "",
         "",
         {{u'1', 1000}, {u'\r', 1040}, {u'~', 2000}},
         dlg::Respuesta::No,
         "1",
         "1"},
        {"1 and Return 120 ms apart, set to 150, then Alt+N",
         "150",
         "",
         {{u'1', 1000}, {u'\r', 1120}, {u'~', 2500}},
         dlg::Respuesta::No,
         "1",
         "1"},
        {"a clerk's 1 and Return 120 ms apart, the pace unset: the Return answers",
         "",
         "",
         {{u'1', 1000}, {u'\r', 1120}},
         dlg::Respuesta::Si,
         "",
         ""},
        {"5 and Tab 5 ms apart, set to end with a Tab, then Alt+N",
         "",
         "Tabulador",
         {{u'5', 1000}, {u'\t', 1005}, {u'~', 2000}},
         dlg::Respuesta::No,
         "5",
         "5"},
        {"5 and Return 5 ms apart, set to end with a Tab: the Return answers",
         "",
         "Tabulador",
         {{u'5', 1000}, {u'\r', 1005}},
         dlg::Respuesta::Si,
         "",
         ""},
        {"a lone 5, set to end with nothing, then Alt+N",
         "",
         "Nada",
         {{u'5', 1000}, {u'~', 2000}},
         dlg::Respuesta::No,
         "",
         ""},
        {"84 queued, 123 and its Return at the box, then Alt+N",
         "",
         "",
         {{u'1', 1010}, {u'2', 1015}, {u'3', 1020}, {u'\r', 1025}, {u'~', 2000}},
         dlg::Respuesta::No,
         "84123",
         "84123",
         {{u'8', 1000}, {u'4', 1005}}},
        {"the code queued, only its Return at the box, then Alt+N",
         "",
         "",
         {{u'\r', 1015}, {u'~', 2000}},
         dlg::Respuesta::No,
         "841",
         "841",
         {{u'8', 1000}, {u'4', 1005}, {u'1', 1010}}},
        {"a code of letters queued, its end at the box",
         "",
         "",
         {{u'\r', 1010}, {u'~', 1500}},
         dlg::Respuesta::No,
         "SN",
         "SN",
         {{u'S', 1000}, {u'N', 1005}}},
        {"a code queued, its Tab at the box, set so",
         "",
         "Tabulador",
         {{u'\t', 1010}, {u'~', 1500}},
         dlg::Respuesta::No,
         "SN",
         "SN",
         {{u'S', 1000}, {u'N', 1005}}},
        {"a wireless scanner's 84 queued at 100 ms, set to 150",
         "150",
         "",
         {{u'1', 1200}, {u'\r', 1300}, {u'~', 2500}},
         dlg::Respuesta::No,
         "841",
         "841",
         {{u'8', 1000}, {u'4', 1100}}},
        {"a clerk's 84 queued, then a scan of 123 at the box",
         "",
         "",
         {{u'1', 1600}, {u'2', 1605}, {u'3', 1610}, {u'\r', 1615}, {u'~', 3000}},
         dlg::Respuesta::No,
         "84123",
         "123",
         {{u'8', 1000}, {u'4', 1300}}},
        {"a scanner's 5 queued, its Return 5 ms after at the box, then Alt+N",
         "",
         "",
         {{u'\r', 1005}, {u'~', 2000}},
         dlg::Respuesta::No,
         "5",
         "5",
         {{u'5', 1000}}},
        {"a scanner's 5 queued, its Tab 5 ms after at the box, set so, then Alt+N",
         "",
         "Tabulador",
         {{u'\t', 1005}, {u'~', 2000}},
         dlg::Respuesta::No,
         "5",
         "5",
         {{u'5', 1000}}},
        {"a clerk's 10 queued while a save waits, a Return at the box 5 ms after the 0: the clerk's, answering",
         "",
         "",
         {{u'\r', 1065}},
         dlg::Respuesta::Si,
         "10",
         "",
         {{u'1', 1000}, {u'0', 1060}}},
        {"a clerk's 5 queued, then the clerk's N at the box",
         "",
         "",
         {{u'N', 1500}},
         dlg::Respuesta::No,
         "5",
         "",
         {{u'5', 1000}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        AjustesPrueba ajustes;
        settings::SaveSetting("OpcionesTPV", "RitmoLector", k.ritmo);
        settings::SaveSetting("OpcionesTPV", "FinLector", k.fin);
        DialogosPrueba dialogos;
        CajaTeclas c;
        c.show();
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        c.campo->setFocus();
        if (!k.enCola.empty()) {
            Enviar(c.campo, k.enCola);
            c.teclas.recoger();
        }
        AlMostrar teclas(k.teclas);
        dlg::Respuestas::encolar(dlg::Respuestas::Contestacion::EnPantalla());
        const dlg::Respuesta dada = dlg::MsgBox("¿Seguro?", dlg::Icono::Pregunta, dlg::Botones::SiNo);
        EXPECT_EQ(dada, k.respuesta);
        // they go back once the till has the keys again
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        c.campo->setFocus();
        ASSERT_TRUE(Devueltas(c));
        EXPECT_EQ(c.campo->text(), k.enElCampo);
        const QString codigo = QString::fromLatin1(k.codigo);
        EXPECT_EQ(c.codigos, codigo.isEmpty() ? QStringList() : QStringList{codigo});
        EXPECT_EQ(teclas.texto.contains(QStringLiteral("Se ha leído el código ")), !codigo.isEmpty())
            << teclas.texto.toStdString();
        if (!codigo.isEmpty()) {
            EXPECT_TRUE(teclas.texto.endsWith(
                QStringLiteral("¿Seguro?\n\nSe ha leído el código %1: se añadirá al ticket después de este mensaje.")
                    .arg(codigo)))
                << teclas.texto.toStdString();
        }
    }
}

// While the till waits for a busy file every key it is sent is kept but Esc, which stops the wait; other windows have
// their keys as always. Once the wait is over the keys kept are given back in their order, a code among them as a code.
TEST(TeclasRetenidasTest, WhileTheTillWaitsItsKeysAreKeptAndEscStopsTheWait)
{
    AjustesPrueba ajustes;
    CajaTeclas c;
    QLineEdit otra;
    c.show();
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.campo->setFocus();
    c.teclas.esperar(true);
    Enviar(c.campo, std::vector<Tecla>{{u'1', 1000}, {u'0', 1200}, {u'A', 2000}, {u'2', 2005}, {u'\r', 2010}});
    QKeyEvent otraTecla(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&otra, &otraTecla);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.campo->text(), "");
    EXPECT_EQ(otra.text(), "x");
    EXPECT_EQ(c.interrupciones, 0);
    Enviar(c.campo, std::vector<Tecla>{{u'\x1b', 3000}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.interrupciones == 1; }, 10000));
    // nothing goes back while the till waits
    c.teclas.devolver();
    EXPECT_EQ(c.campo->text(), "");
    c.teclas.esperar(false);
    ASSERT_TRUE(Devueltas(c));
    EXPECT_EQ(c.campo->text(), "10A2");
    EXPECT_EQ(c.codigos, QStringList{"A2"});
}

// The window system gives the till a key while Qt holds no window active (the window manager's activation of it, once
// a box had gone, lost on a loaded machine): the till's window is taken as the active one, and the keys kept are given
// back to it, before that key, instead of waiting for an activation that never comes.
TEST(TeclasRetenidasTest, AKeyTheWindowSystemGivesTheTillMakesItActiveForTheKeysKept)
{
    AjustesPrueba ajustes;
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
    ASSERT_TRUE(Devueltas(c));
    EXPECT_EQ(c.campo->text(), "a1b");
}

// Once a box over the till has gone, the window manager may never make the till's window active again (lost on a loaded
// machine): with no window active, a code kept at the box is rung up all the same, without waiting for a key.
TEST(TeclasRetenidasTest, ACodeKeptAtABoxIsRungUpWithNoWindowActive)
{
    AjustesPrueba ajustes;
    DialogosPrueba dialogos;
    CajaTeclas c;
    c.show();
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.campo->setFocus();
    {
        AlMostrar teclas({{u'S', 1000}, {u'N', 1005}, {u'\r', 1010}, {u'~', 1500}});
        dlg::Respuestas::encolar(dlg::Respuestas::Contestacion::EnPantalla());
        EXPECT_EQ(dlg::MsgBox("¿Seguro?", dlg::Icono::Pregunta, dlg::Botones::SiNo), dlg::Respuesta::No);
    }
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    ASSERT_TRUE(Devueltas(c));
    EXPECT_EQ(c.codigos, QStringList{"SN"});
    EXPECT_EQ(c.campo->text(), "SN");
}

// A clerk's keys held at a box over the till when it goes otherwise than by a key (closed, as from its title or by
// Alt+F4; rejected, as a click on its Cancel does; hidden by the program): typed into the box as it goes, or nowhere
// once it is hidden, never into the till under it. So too a "#" the program's reader of the keys holds for the
// scanner's prefix. At a box of the till's own (its customer box) they are in its code box when it closes.
TEST(TeclasRetenidasTest, AKeyHeldAtABoxThatGoesIsTypedThereOrNowhere)
{
    const std::function<void(QDialog*)> cerrar = [](QDialog* c) { c->close(); };
    const std::function<void(QDialog*)> rechazar = [](QDialog* c) { c->reject(); };
    const std::function<void(QDialog*)> ocultar = [](QDialog* c) { c->hide(); };
    const struct
    {
        const char* como;
        bool propia; // a box of the till's own, its code box "bdCampo_1"; otherwise a message box
        std::function<void(QDialog*)> cierre;
        std::vector<Tecla> teclas;
        const char* enLaCaja; // what the own box's code box holds once it has gone
    } casos[] = {
        {"a 3 at a message box closed", false, cerrar, {{u'3', 1000}}, ""},
        {"a 3 at a message box rejected", false, rechazar, {{u'3', 1000}}, ""},
        {"a 3 and a # at a message box closed", false, cerrar, {{u'3', 1000}, {u'#', 1300}}, ""},
        {"a 3 and a # at a message box hidden", false, ocultar, {{u'3', 1000}, {u'#', 1300}}, ""},
        {"a 3 and a # at the till's own box closed", true, cerrar, {{u'3', 1000}, {u'#', 1300}}, "3#"},
        {"a 3 and a # at the till's own box rejected", true, rechazar, {{u'3', 1000}, {u'#', 1300}}, "3#"},
        {"a 3 and a # at the till's own box hidden", true, ocultar, {{u'3', 1000}, {u'#', 1300}}, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        AjustesPrueba ajustes;
        settings::SaveSetting("OpcionesTPV", "InicioLector", "#");
        DialogosPrueba dialogos;
        CajaTeclas c;
        c.show();
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        c.campo->setFocus();
        AlMostrarYCerrar teclas(k.teclas, k.cierre, k.propia ? "bdCampo_1" : nullptr);
        QString enLaCaja;
        if (k.propia) {
            QDialog caja(&c);
            caja.setProperty("cajaDelTpv", QStringLiteral("bdCampo_1"));
            auto* codigo = new QLineEdit(&caja);
            codigo->setObjectName(QStringLiteral("bdCampo_1"));
            codigo->setMaxLength(6);
            (new QVBoxLayout(&caja))->addWidget(codigo);
            codigo->setFocus();
            caja.exec();
            enLaCaja = codigo->text();
        } else {
            dlg::Respuestas::encolar(dlg::Respuestas::Contestacion::EnPantalla());
            dlg::MsgBox("¿Seguro?", dlg::Icono::Pregunta, dlg::Botones::SiNo);
        }
        EXPECT_EQ(enLaCaja, k.enLaCaja);
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        c.campo->setFocus();
        ASSERT_TRUE(Devueltas(c));
        // a key of the clerk's a while later comes after whatever the keys held became
        Enviar(c.campo, std::vector<Tecla>{{u'x', 5000}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.campo->text().endsWith("x"); }, 10000));
        EXPECT_EQ(c.campo->text(), "x");
        EXPECT_EQ(c.codigos, QStringList());
        settings::SaveSetting("OpcionesTPV", "InicioLector", "");
        LectorTeclas::Uno().leerLector();
    }
}

namespace {

// The window system's going to the till once a box over it has gone, as it came on a loaded machine: the window manager
// never took the keyboard from the till's window `ventana` while Qt took the box for the active one, so that when the
// box goes the keyboard is the till's window's and Qt holds no window active. The platform focuses `ventana` as the box
// hides, and the activation it brings is lost on the way.
class TecladoSinActivacion : public QObject
{
public:
    explicit TecladoSinActivacion(QWidget& ventana) : ventana_(ventana) { qApp->installEventFilter(this); }
    ~TecladoSinActivacion() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (qobject_cast<QMessageBox*>(objeto) && e->type() == QEvent::Hide && !pedida_) {
            pedida_ = true;
            ventana_.windowHandle()->requestActivate();
        } else if (objeto == &ventana_ && e->type() == QEvent::WindowActivate && pedida_ && !perdida_) {
            perdida_ = true;
            QApplication::setActiveWindow(nullptr);
        }
        return false;
    }

private:
    QWidget& ventana_;
    bool pedida_ = false;
    bool perdida_ = false;
};

} // namespace

// The Enter a clerk types together with a box's answer is the till's once the box has gone, and reaches it with no key
// after it, even where Qt holds no window active then while the window system gives the till's window the keyboard (a
// window manager on a loaded machine): no activation is to come, and the till's window is made the active one.
TEST(TeclasRetenidasTest, AnEnterTypedWithABoxsAnswerReachesTheTillWithNoActivationToCome)
{
    const struct
    {
        const char* como;
        std::vector<Tecla> teclas;
    } casos[] = {
        {"N and Enter together", {{u'N', 1000}, {u'\r', 1001}}},
        {"Alt+N and Enter together", {{u'~', 1000}, {u'\r', 1001}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        AjustesPrueba ajustes;
        DialogosPrueba dialogos;
        CajaTeclas c;
        int intros = 0;
        QObject::connect(c.campo, &QLineEdit::returnPressed, [&] { ++intros; });
        c.show();
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        c.campo->setFocus();
        TecladoSinActivacion perdida(c);
        AlMostrar teclas(k.teclas);
        dlg::Respuestas::encolar(dlg::Respuestas::Contestacion::EnPantalla());
        EXPECT_EQ(dlg::MsgBox("¿Seguro?", dlg::Icono::Pregunta, dlg::Botones::SiNo), dlg::Respuesta::No);
        // the till's window made the active one, as the till then gives its keys back
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 10000));
        EXPECT_EQ(QApplication::activeWindow(), &c);
        ASSERT_TRUE(Devueltas(c));
        EXPECT_EQ(intros, 1);
    }
}
