#include "input/ui/LectorTeclas.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Aplicacion.h"
#include "support/DialogosPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The program's one reader of the keys, ahead of every window, with a scanner that sends "~" before its codes: the keys
// come as the window system gives them, each stamped, to a box with the focus.
namespace {

struct Tecla
{
    QChar ch; // "\r" Return
    quint64 sello;
};

// The keys of `texto` stamped `ritmo` ms apart from `desde`, each pressed and released.
std::vector<Tecla> Teclas(const QString& texto, unsigned ritmo, quint64 desde = 1000)
{
    std::vector<Tecla> r;
    for (qsizetype i = 0; i < texto.size(); ++i)
        r.push_back({texto[i], desde + quint64(i) * ritmo});
    return r;
}

// The key event of character `ch` ("\r" Return) stamped `sello`, an autorepeat or not.
QKeyEvent* Evento(QEvent::Type tipo, QChar ch, quint64 sello, bool repetida = false)
{
    const int tecla = ch == u'\r' ? int(Qt::Key_Return) : int(ch.toUpper().unicode());
    const Qt::KeyboardModifiers mods = ch == u'~' ? Qt::ShiftModifier : Qt::NoModifier;
    auto* e = new QKeyEvent(tipo, tecla, mods, QString(ch), repetida);
    e->setTimestamp(sello);
    return e;
}

void Enviar(QWidget* destino, const std::vector<Tecla>& teclas)
{
    for (const Tecla& t : teclas)
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(destino, Evento(tipo, t.ch, t.sello));
}

// The same, delivered now, before this program's loop runs again: a run held is still held when the call returns.
void EnviarYa(QWidget* destino, const std::vector<Tecla>& teclas)
{
    for (const Tecla& t : teclas)
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            const std::unique_ptr<QKeyEvent> e(Evento(tipo, t.ch, t.sello));
            QCoreApplication::sendEvent(destino, e.get());
        }
}

// Counts the key events that reach an object.
class Cuenta : public QObject
{
public:
    explicit Cuenta(QObject* o) { o->installEventFilter(this); }
    int pulsadas = 0;
    int soltadas = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        pulsadas += e->type() == QEvent::KeyPress;
        soltadas += e->type() == QEvent::KeyRelease;
        return false;
    }
};

class LectorTeclasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(dlg::Aplicacion::Una(), nullptr);
        ventana_ = std::make_unique<QWidget>();
        auto* capa = new QVBoxLayout(ventana_.get());
        caja = new QLineEdit(ventana_.get());
        capa->addWidget(caja);
        ventana_->show();
        QApplication::setActiveWindow(ventana_.get());
        caja->setFocus();
        ASSERT_TRUE(leidas([&] { return caja->hasFocus(); }));
        ponerInicio("~");
    }
    void TearDown() override
    {
        ponerInicio("");
        ventana_.reset();
    }
    static void ponerInicio(const char* inicio)
    {
        settings::SaveSetting("OpcionesTPV", "InicioLector", inicio);
        LectorTeclas::Uno().leerLector();
    }
    // The keys delivered, the runs that may still be codes decided, the focus where it was put: given all the time a
    // loaded machine may need.
    static bool leidas(const std::function<bool()>& estado) { return QTest::qWaitFor(estado, 60000); }

    AjustesPrueba ajustes_;
    std::unique_ptr<QWidget> ventana_;
    QLineEdit* caja = nullptr;
};

} // namespace

// Outside a window that takes codes, a scan with the prefix is typed as the scanner sends it without the prefix, its
// end included, whatever the pace it came at within the scanner's; a clerk's keys are typed as they came, in their
// order, a "~" of the clerk's included.
TEST_F(LectorTeclasTest, APrefixedScanIsTypedWithoutItsPrefixAndAClerksKeysAsTyped)
{
    const struct
    {
        const char* como;
        std::vector<Tecla> teclas;
        const char* esperado;
        int intros;
    } casos[] = {
        {"a scan at 30 ms", Teclas("~25\r", 30), "25", 1},
        {"a scan at 50 ms", Teclas("~8412345000027\r", 50), "8412345000027", 1},
        {"two scans", Teclas("~25\r~7\r", 10), "257", 2},
        {"a clerk's ~ and 12", Teclas("~12", 200), "~12", 0},
        {"a clerk's 1, then ~ and 2 quickly", {{'1', 1000}, {'~', 1300}, {'2', 1600}}, "1~2", 0},
        {"the scan broken off before its end", Teclas("~25", 30), "~25", 0},
        {"a lone ~", Teclas("~", 0), "~", 0},
        {"keys with no stamp go on at once", Teclas("~25\r", 0, 0), "~25", 1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        caja->clear();
        QSignalSpy intro(caja, &QLineEdit::returnPressed);
        Enviar(caja, k.teclas);
        EXPECT_TRUE(leidas([&] { return caja->text() == k.esperado; })) << caja->text().toStdString();
        EXPECT_EQ(intro.count(), k.intros);
    }
}

// A window that takes the codes read (the till) is given each one whose keys were for it, and the box has none of its
// keys, releases included; a code whose keys were for another widget goes on as typed there.
TEST_F(LectorTeclasTest, ACodeGoesToTheWindowThatTakesIt)
{
    QObject dueno;
    QStringList codigos;
    std::vector<size_t> teclas;
    LectorTeclas::Uno().recibir(&dueno,
                                [&](QWidget* destino, const QString& codigo, const std::vector<tpv::Pulsacion>& t) {
                                    if (destino != caja)
                                        return false;
                                    codigos << codigo;
                                    teclas.push_back(t.size());
                                    return true;
                                });
    Cuenta cuenta(caja);
    Enviar(caja, Teclas("~A1\r~250\r", 30));
    ASSERT_TRUE(leidas([&] { return codigos.size() == 2; }));
    EXPECT_EQ(codigos, QStringList({"A1", "250"}));
    EXPECT_EQ(teclas, std::vector<size_t>({3, 4})); // without the prefix, with the end
    EXPECT_EQ(caja->text(), "");
    EXPECT_EQ(cuenta.pulsadas, 0);
    EXPECT_EQ(cuenta.soltadas, 0);

    auto* otra = new QLineEdit(ventana_.get());
    otra->show();
    otra->setFocus();
    ASSERT_TRUE(leidas([&] { return otra->hasFocus(); }));
    Enviar(otra, Teclas("~25\r", 30));
    EXPECT_TRUE(leidas([&] { return otra->text() == "25"; })) << otra->text().toStdString();
    EXPECT_EQ(codigos.size(), 2);
}

// A key given back by a window that kept it is not read again; with no prefix set every key goes on as it came.
TEST_F(LectorTeclasTest, KeysGivenBackAndKeysWithNoPrefixSetGoOnAsTheyCame)
{
    QKeyEvent tilde(QEvent::KeyPress, Qt::Key_AsciiTilde, Qt::ShiftModifier, QStringLiteral("~"));
    tilde.setTimestamp(1000);
    dlg::Aplicacion::EnviarVisto(caja, &tilde);
    EXPECT_EQ(caja->text(), "~");

    caja->clear();
    ponerInicio("");
    Enviar(caja, Teclas("~25", 30));
    EXPECT_TRUE(leidas([&] { return caja->text() == "~25"; })) << caja->text().toStdString();
}

// A "~" held for a control that the program takes from the keys before it is decided (its window closed, hidden,
// disabled or destroyed, the control hidden, disabled, made read-only or destroyed) is typed there as the change comes,
// or nowhere when the control is gone; never into the window or control that has the focus next. A control made
// read-only stays so.
TEST_F(LectorTeclasTest, AKeyHeldForAControlThatGoesIsTypedThereFirstOrNowhere)
{
    enum class Donde
    {
        Alli,      // typed into the control as the change comes
        AlliONada, // the window destroyed: typed there as it goes, or nowhere
        Nada       // the control destroyed
    };
    const struct
    {
        const char* como;
        std::function<void(QWidget* otra, QLineEdit* suya)> cambio;
        Donde donde;
    } casos[] = {
        {"the window closed", [](QWidget* otra, QLineEdit*) { otra->close(); }, Donde::Alli},
        {"the window closed, which deletes it",
         [](QWidget* otra, QLineEdit*) {
             otra->setAttribute(Qt::WA_DeleteOnClose);
             otra->close();
         },
         Donde::Alli},
        {"the window hidden", [](QWidget* otra, QLineEdit*) { otra->hide(); }, Donde::Alli},
        {"the window disabled", [](QWidget* otra, QLineEdit*) { otra->setEnabled(false); }, Donde::Alli},
        {"the window destroyed", [](QWidget* otra, QLineEdit*) { delete otra; }, Donde::AlliONada},
        {"the box hidden", [](QWidget*, QLineEdit* suya) { suya->hide(); }, Donde::Alli},
        {"the box disabled", [](QWidget*, QLineEdit* suya) { suya->setEnabled(false); }, Donde::Alli},
        {"the box made read-only", [](QWidget*, QLineEdit* suya) { suya->setReadOnly(true); }, Donde::Alli},
        {"the box destroyed", [](QWidget*, QLineEdit* suya) { delete suya; }, Donde::Nada},
    };
    quint64 sello = 1000;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        caja->clear();
        QPointer<QWidget> otra = new QWidget;
        auto* capa = new QVBoxLayout(otra);
        QPointer<QLineEdit> suya = new QLineEdit(otra);
        capa->addWidget(suya);
        capa->addWidget(new QLineEdit(otra)); // where the focus may go within the window
        QString escrito;
        QObject::connect(suya, &QLineEdit::textChanged, [&](const QString& t) { escrito = t; });
        otra->show();
        QApplication::setActiveWindow(otra);
        suya->setFocus();
        ASSERT_TRUE(leidas([&] { return suya->hasFocus(); }));

        EnviarYa(suya, Teclas("~", 0, sello));
        ASSERT_EQ(suya->text(), ""); // held for a scan that may follow
        const bool soloLectura = suya->isReadOnly();
        k.cambio(otra, suya);
        if (k.donde != Donde::AlliONada) {
            EXPECT_EQ(escrito.toStdString(), k.donde == Donde::Alli ? "~" : "");
        }
        if (suya && suya->isReadOnly() != soloLectura) {
            // typed while it took keys, and read-only again after it
            QTest::keyClicks(suya, "z");
            EXPECT_EQ(suya->text().toStdString(), "~");
        }

        // the clerk goes back to the first window and types there a while later: the "~" has been decided by then
        QApplication::setActiveWindow(ventana_.get());
        caja->setFocus();
        ASSERT_TRUE(leidas([&] { return caja->hasFocus(); }));
        sello += 1000;
        Enviar(caja, Teclas("x", 0, sello));
        EXPECT_TRUE(leidas([&] { return caja->text().endsWith("x"); }));
        EXPECT_EQ(caja->text().toStdString(), "x");
        if (k.donde == Donde::Alli) {
            EXPECT_EQ(escrito.toStdString(), "~");
        }
        delete otra;
        sello += 1000;
    }
}

// What a text or figure box shows.
QString TextoDe(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (const auto* s = qobject_cast<const QSpinBox*>(w))
        return s->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return qobject_cast<const QPlainTextEdit*>(w)->toPlainText();
}

// A clerk's "~" (and a "3" at the scanner's pace) held at a box into which the program then writes its own text (a
// record's stored values shown), making the box read-only, disabled or neither: the keys were typed at text that is no
// longer there, and are typed nowhere, never into the program's text. A key typed after the program wrote is typed
// into what it wrote. Where the program changed nothing of the text, the keys are typed as the clerk typed them, at the
// cursor as it stands then, wherever the program put it meanwhile.
TEST_F(LectorTeclasTest, AKeyHeldAtABoxWhoseTextTheProgramReplacedIsTypedNowhere)
{
    const auto linea = [](QWidget* v) { return new QLineEdit(QStringLiteral("Factura"), v); };
    const auto cifra = [](QWidget* v) {
        auto* s = new QSpinBox(v);
        s->setRange(0, 999);
        s->setValue(5);
        return s;
    };
    const auto lista = [](QWidget* v) {
        auto* c = new QComboBox(v);
        c->setEditable(true);
        c->setEditText(QStringLiteral("Factura"));
        return c;
    };
    const auto plano = [](QWidget* v) { return new QPlainTextEdit(QStringLiteral("Factura"), v); };
    const auto rico = [](QWidget* v) { return new QTextEdit(QStringLiteral("Factura"), v); };
    const auto soloLectura = [](QWidget* w) { w->setProperty("readOnly", true); };
    const auto deshabilitar = [](QWidget* w) { w->setEnabled(false); };
    const auto nada = [](QWidget*) {};
    const auto escribir = [](QWidget* w) {
        if (auto* l = qobject_cast<QLineEdit*>(w))
            l->setText(QStringLiteral("Factura 17"));
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(17);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setEditText(QStringLiteral("Factura 17"));
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->setPlainText(QStringLiteral("Factura 17"));
        else
            qobject_cast<QPlainTextEdit*>(w)->setPlainText(QStringLiteral("Factura 17"));
    };
    const auto alPrincipio = [](QWidget* w) { qobject_cast<QLineEdit*>(w)->setCursorPosition(0); };
    // the program's own text written back over it, its cursor then after "Fac"
    const auto reescribir = [](QWidget* w) {
        auto* l = qobject_cast<QLineEdit*>(w);
        l->setText(l->text());
        l->setCursorPosition(3);
    };
    const auto planoAlPrincipio = [](QWidget* w) { qobject_cast<QPlainTextEdit*>(w)->moveCursor(QTextCursor::Start); };
    const auto ricoReescrito = [](QWidget* w) {
        auto* t = qobject_cast<QTextEdit*>(w);
        t->setPlainText(t->toPlainText());
        t->moveCursor(QTextCursor::Start);
    };
    const auto y = [](auto a, auto b) {
        return [=](QWidget* w) {
            a(w);
            b(w);
        };
    };
    const struct
    {
        const char* como;
        std::function<QWidget*(QWidget*)> crear;
        const char* antes; // the keys held before the program's change; then those after it, at the pace
        std::function<void(QWidget*)> cambio;
        const char* despues;
        const char* esperado;
    } casos[] = {
        {"a line box written and made read-only", linea, "~", y(escribir, soloLectura), "", "Factura 17"},
        {"a line box written, its cursor at the start, and disabled", linea, "~",
         y(y(escribir, alPrincipio), deshabilitar), "", "Factura 17"},
        {"a line box written and left as it is", linea, "~3", escribir, "", "Factura 17"},
        {"a spin box given its value and made read-only", cifra, "~3", y(escribir, soloLectura), "", "17"},
        {"an editable list written", lista, "~", escribir, "", "Factura 17"},
        {"a plain text box written and made read-only", plano, "~", y(escribir, soloLectura), "", "Factura 17"},
        {"a text box written and disabled", rico, "~", y(escribir, deshabilitar), "", "Factura 17"},
        {"a key typed after the program wrote", linea, "~", escribir, "3", "Factura 173"},
        // the text as the clerk left it
        {"a line box made read-only", linea, "~3", soloLectura, "", "Factura~3"},
        {"a line box left as it is", linea, "~3", nada, "", "Factura~3"},
        {"a spin box made read-only", cifra, "~3", soloLectura, "", "53"},
        {"an editable list left as it is", lista, "~", nada, "", "Factura~"},
        {"a plain text box made read-only", plano, "~3", soloLectura, "", "Factura~3"},
        {"a text box disabled", rico, "~", deshabilitar, "", "Factura~"},
        // the text as the clerk left it, the cursor alone moved by the program: typed where the cursor then stands
        {"a line box whose cursor the program put at the start", linea, "~3", alPrincipio, "", "~3Factura"},
        {"a line box given its text again, the cursor elsewhere", linea, "~", reescribir, "", "Fac~tura"},
        {"a line box whose cursor moved, made read-only", linea, "~", y(alPrincipio, soloLectura), "", "~Factura"},
        {"a plain text box whose cursor the program put at the start", plano, "~3", planoAlPrincipio, "", "~3Factura"},
        {"a text box given its text again, the cursor at the start", rico, "~", ricoReescrito, "", "~Factura"},
    };
    quint64 sello = 1000;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        caja->clear();
        QWidget* control = k.crear(ventana_.get());
        ventana_->layout()->addWidget(control);
        control->show();
        control->setFocus();
        ASSERT_TRUE(leidas([&] { return control->hasFocus(); }));
        if (auto* l = qobject_cast<QLineEdit*>(control) ? qobject_cast<QLineEdit*>(control)
                                                        : control->findChild<QLineEdit*>())
            l->end(false);
        if (auto* t = qobject_cast<QPlainTextEdit*>(control))
            t->moveCursor(QTextCursor::End);
        if (auto* t = qobject_cast<QTextEdit*>(control))
            t->moveCursor(QTextCursor::End);

        EnviarYa(control, Teclas(k.antes, 10, sello));
        k.cambio(control);
        EnviarYa(control, Teclas(k.despues, 10, sello + 10 * qstrlen(k.antes)));

        // the clerk then types into the other box a while later: the keys held have been decided by then
        caja->setFocus();
        ASSERT_TRUE(leidas([&] { return caja->hasFocus(); }));
        Enviar(caja, Teclas("x", 0, sello + 1000));
        EXPECT_TRUE(leidas([&] { return caja->text() == "x"; })) << caja->text().toStdString();
        EXPECT_EQ(TextoDe(control).toStdString(), k.esperado);
        delete control;
        sello += 10000;
    }
}

// A clerk holding down the "~" key, with a scanner that sends nothing after its codes: the key's autorepeats come
// quicker than the scanner's pace, and each is typed, as the first press is.
TEST_F(LectorTeclasTest, EveryAutorepeatOfAKeyIsTyped)
{
    settings::SaveSetting("OpcionesTPV", "FinLector", "Nada");
    LectorTeclas::Uno().leerLector();
    const int repeticiones = 6;
    QCoreApplication::postEvent(caja, Evento(QEvent::KeyPress, u'~', 1000));
    for (int i = 0; i < repeticiones; ++i) {
        const quint64 sello = 1500 + quint64(i) * 40;
        QCoreApplication::postEvent(caja, Evento(QEvent::KeyRelease, u'~', sello, true));
        QCoreApplication::postEvent(caja, Evento(QEvent::KeyPress, u'~', sello, true));
    }
    QCoreApplication::postEvent(caja, Evento(QEvent::KeyRelease, u'~', 1800));
    Enviar(caja, Teclas("x", 0, 3000));
    ASSERT_TRUE(leidas([&] { return caja->text().endsWith("x"); })) << caja->text().toStdString();
    EXPECT_EQ(caja->text().toStdString(), std::string(repeticiones + 1, '~') + "x");
}

// A scanner that sends another start than the prefix set ("]E0" before an EAN where "]A0" is set, at 5 ms a key and at
// a wireless scanner's 50 with the pace unset): its run begins like the prefix and is not it, and is read whole as a
// code with no prefix, its first characters part of it: given to the window that takes codes, typed whole, as it came,
// where none does. Broken off before its end it is a clerk's, given on key by key as it came. It is never split into a
// clerk's run begun by the prefix ("]E", which the till types whole into a figure, refusing it) and the rest.
TEST_F(LectorTeclasTest, ARunThatBeginsLikeThePrefixButIsNotItIsReadWholeWithNoPrefix)
{
    ponerInicio("]A0");
    QObject dueno;
    bool tomar = false;
    QStringList codigos;
    QStringList tecleos;
    LectorTeclas::Uno().recibir(
        &dueno,
        [&](QWidget* destino, const QString& codigo, const std::vector<tpv::Pulsacion>&) {
            if (destino != caja || !tomar)
                return false;
            codigos << codigo;
            return true;
        },
        [&](QWidget* destino, const QString& texto) {
            if (destino != caja)
                return false;
            tecleos << texto;
            caja->insert(QStringLiteral("[%1]").arg(texto));
            return true;
        });
    const struct
    {
        const char* como;
        bool tomar; // the window takes codes
        std::vector<Tecla> teclas;
        const char* esperado;
        QStringList tomados;
    } casos[] = {
        {"]E0 and an EAN at 5 ms", false, Teclas("]E02100420003211\r", 5), "]E02100420003211", {}},
        {"]A and another character", false, Teclas("]AX25\r", 5), "]AX25", {}},
        {"]E0 and an EAN at 5 ms, taken", true, Teclas("]E02100420003211\r", 5), "", {"]E02100420003211"}},
        {"]E0 and an EAN at 50 ms, taken", true, Teclas("]E08412345000027\r", 50), "", {"]E08412345000027"}},
        {"]A and another character, taken", true, Teclas("]AX25\r", 5), "", {"]AX25"}},
        {"]E0 broken off before its end", true, Teclas("]E025", 5), "]E025", {}},
    };
    quint64 desde = 1000;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        caja->clear();
        codigos.clear();
        tecleos.clear();
        tomar = k.tomar;
        std::vector<Tecla> teclas = k.teclas;
        for (Tecla& t : teclas)
            t.sello += desde;
        desde += 100000;
        Enviar(caja, teclas);
        EXPECT_TRUE(leidas([&] { return caja->text() == k.esperado && codigos.size() == k.tomados.size(); }))
            << caja->text().toStdString();
        EXPECT_EQ(codigos, k.tomados);
        EXPECT_EQ(tecleos, QStringList());
    }
}
