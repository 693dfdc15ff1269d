#include "input/ui/LectorTeclas.h"
#include "platform/settings/Settings.h"
#include "support/DialogosPrueba.h"
#include "support/Escritorio.h"
#include "support/TecladoX.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

// The program's one reader of the keys on a real desktop with a Spanish keyboard, where "~" (the scanner's prefix here)
// and "#" come with AltGr: a key held for the prefix is typed before whatever the clerk does next, and a code's
// characters count whatever keys the layout needs for them.
namespace {

// A window of a text box, a button and a shortcut (Ctrl+G), each of which notes what the box held when it acted.
class Ventana : public QWidget
{
public:
    Ventana()
    {
        auto* capa = new QVBoxLayout(this);
        caja = new QLineEdit(this);
        boton = new QPushButton(QStringLiteral("Aceptar"), this);
        capa->addWidget(caja);
        capa->addWidget(boton);
        auto* guardar = new QAction(this);
        guardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        addAction(guardar);
        connect(boton, &QPushButton::clicked, this, [this] { visto << caja->text(); });
        connect(guardar, &QAction::triggered, this, [this] { visto << caja->text(); });
        connect(caja, &QLineEdit::returnPressed, this, [this] { ++intros; });
    }
    QLineEdit* caja = nullptr;
    QPushButton* boton = nullptr;
    QStringList visto;
    int intros = 0;
};

// Runs `alLlegar` from the event loop right after the first key press of the window system that reaches the program
// (a modifier alone, as the AltGr of "~", is none), once the program has read it: a box the program brings up while
// that key is still held.
class TrasLaTecla : public QAbstractNativeEventFilter
{
public:
    explicit TrasLaTecla(std::function<void()> alLlegar) : alLlegar_(std::move(alLlegar))
    {
        sellos_.empezar();
        qApp->installNativeEventFilter(this);
    }
    ~TrasLaTecla() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override
    {
        const auto* e = static_cast<const xcb_generic_event_t*>(mensaje);
        if (tipo == "xcb_generic_event_t" && (e->response_type & 0x7f) == XCB_KEY_PRESS && alLlegar_)
            QTimer::singleShot(0, qApp, [this] {
                // the key counted, this filter seeing events before the one that counts them
                if (sellos_.cuantas() > 0 && alLlegar_)
                    std::exchange(alLlegar_, {})();
            });
        return false;
    }

private:
    teclado::Sellos sellos_;
    std::function<void()> alLlegar_;
};

class LectorTeclasEscritorioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        teclado::PonerDistribucion("es");
        settings::SaveSetting("OpcionesTPV", "InicioLector", "~");
        LectorTeclas::Instalar();
        ASSERT_TRUE(ConTeclado(&ventana));
        ventana.caja->setFocus();
        ASSERT_TRUE(Esperar([&] { return ventana.caja->hasFocus(); }));
        teclado::Teclear("Tornillo ", 0);
        ASSERT_TRUE(Esperar([&] { return ventana.caja->text() == "Tornillo "; })) << ventana.caja->text().toStdString();
        teclado::PausaDePersona();
    }
    static bool Esperar(const std::function<bool()>& estado) { return QTest::qWaitFor(estado, 60000); }
    // Window `w` shown and active, and the X server giving it the keyboard: Qt may take a window for active from the
    // window manager's word before the server gives it the keys, and keys sent meanwhile go to no window of ours.
    static bool ConTeclado(QWidget* w)
    {
        return escritorio::MostrarActiva(w) && Esperar([w] { return teclado::TieneTeclado(w->winId()); });
    }

    AjustesPrueba ajustes_;
    Ventana ventana;
};

} // namespace

// A clerk's "~", which may begin a scan, is held; a click on the button or the window's shortcut 100 ms later (well
// within the pace a prefixed run is read at) finds it typed in the box, and the button is given none of it.
TEST_F(LectorTeclasEscritorioTest, AClickOrAShortcutAfterAClerksPrefixFindsItTyped)
{
    const QPoint centro = ventana.boton->mapToGlobal(ventana.boton->rect().center());
    teclado::Teclear("~");
    teclado::Clic(centro.x(), centro.y()); // at once: the program has not yet decided the "~"
    ASSERT_TRUE(Esperar([&] { return ventana.visto.size() == 1; }));
    EXPECT_EQ(ventana.visto, QStringList{"Tornillo ~"});
    EXPECT_EQ(ventana.caja->text(), "Tornillo ~");

    ventana.caja->setFocus();
    ASSERT_TRUE(Esperar([&] { return ventana.caja->hasFocus(); }));
    teclado::PausaDePersona();
    teclado::Teclear("~");
    teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return ventana.visto.size() == 2; }));
    EXPECT_EQ(ventana.visto.back(), "Tornillo ~~");
}

// A box the program brings up while the clerk's "~" is held does not get it: it is typed where the clerk typed it.
TEST_F(LectorTeclasEscritorioTest, ABoxThatComesUpAfterAClerksPrefixDoesNotGetIt)
{
    QString alMostrar;
    TrasLaTecla alLlegar([&] {
        QMessageBox caja(QMessageBox::Information, QStringLiteral("Aviso"), QStringLiteral("Aviso"), QMessageBox::Ok,
                         &ventana);
        caja.setObjectName(QStringLiteral("caja"));
        // the "~" told a clerk's while the box is up, the clerk answers the box
        QTimer::singleShot(0, &caja, [&] {
            ASSERT_TRUE(Esperar([&] { return QApplication::activeWindow() == &caja; }));
            Esperar([&] { return ventana.caja->text() == "Tornillo ~"; });
            alMostrar = ventana.caja->text();
            teclado::Pulsar(Qt::Key_Return);
        });
        caja.exec();
    });
    teclado::Teclear("~");
    ASSERT_TRUE(Esperar([&] { return !alMostrar.isEmpty(); }));
    EXPECT_EQ(alMostrar, "Tornillo ~");
    ASSERT_TRUE(Esperar([&] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(ventana.caja->text(), "Tornillo ~");
}

// A scanner set to a Spanish keyboard types the "#" of its code with AltGr, as it types the prefix: the code is read
// whole and typed without the prefix; the clerk's own "#" is typed as it came.
TEST_F(LectorTeclasEscritorioTest, ACodesCharactersAreReadWhateverKeysTheLayoutNeedsForThem)
{
    ventana.caja->clear();
    teclado::Escanear("~AB#1", 30);
    ASSERT_TRUE(Esperar([&] { return ventana.intros == 1; })) << ventana.caja->text().toStdString();
    EXPECT_EQ(ventana.caja->text(), "AB#1");

    teclado::PausaDePersona();
    teclado::Teclear("@#~", 200);
    EXPECT_TRUE(Esperar([&] { return ventana.caja->text() == "AB#1@#~"; })) << ventana.caja->text().toStdString();
}

// A clerk's "~" typed in a second window that the program closes (or the window manager, asked from its title) or
// destroys right after the key came, while the "~" is held for a scan that may follow: it is typed into the second
// window's box before the window goes, or nowhere when it is destroyed, never into the main window's box.
TEST_F(LectorTeclasEscritorioTest, AKeyHeldForAWindowThatClosesIsTypedThereOrNowhere)
{
    const struct
    {
        const char* como;
        std::function<void(QWidget*)> cierre;
        bool destruida;
    } casos[] = {
        {"closed", [](QWidget* otra) { otra->close(); }, false},
        {"closed, which deletes it",
         [](QWidget* otra) {
             otra->setAttribute(Qt::WA_DeleteOnClose);
             otra->close();
         },
         false},
        {"closed from its title", [](QWidget* otra) { teclado::PedirCierre(otra->winId()); }, false},
        {"destroyed", [](QWidget* otra) { delete otra; }, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        QPointer<QWidget> otra = new QWidget;
        otra->setWindowTitle(QStringLiteral("Otra"));
        auto* capa = new QVBoxLayout(otra);
        auto* suya = new QLineEdit(otra);
        capa->addWidget(suya);
        QString escrito;
        QObject::connect(suya, &QLineEdit::textChanged, [&](const QString& t) { escrito = t; });
        ASSERT_TRUE(ConTeclado(otra));
        suya->setFocus();
        ASSERT_TRUE(Esperar([&] { return suya->hasFocus(); }));
        teclado::PausaDePersona();

        bool cerrada = false;
        TrasLaTecla alLlegar([&] {
            k.cierre(otra);
            cerrada = true;
        });
        teclado::Teclear("~");
        ASSERT_TRUE(Esperar([&] { return cerrada && (!otra || !otra->isVisible()); }));

        ASSERT_TRUE(ConTeclado(&ventana));
        ventana.caja->setFocus();
        ASSERT_TRUE(Esperar([&] { return ventana.caja->hasFocus(); }));
        teclado::PausaDePersona();
        teclado::Teclear("x");
        EXPECT_TRUE(Esperar([&] { return ventana.caja->text().endsWith("x"); }));
        EXPECT_EQ(ventana.caja->text().toStdString(), "Tornillo x");
        if (!k.destruida) {
            EXPECT_EQ(escrito.toStdString(), "~");
        }
        delete otra;
        ventana.caja->setText(QStringLiteral("Tornillo "));
    }
}

// A clerk's "~" typed in the box that the program disables or hides right after the key came, and reads then (as a
// save would): the box holds the "~" by then.
TEST_F(LectorTeclasEscritorioTest, AKeyHeldForABoxDisabledOrHiddenIsTypedThereFirst)
{
    const struct
    {
        const char* como;
        std::function<void(QLineEdit*, bool)> cambio;
    } casos[] = {
        {"disabled", [](QLineEdit* caja, bool antes) { caja->setEnabled(!antes); }},
        {"hidden", [](QLineEdit* caja, bool antes) { caja->setVisible(!antes); }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        QString leido;
        TrasLaTecla alLlegar([&] {
            k.cambio(ventana.caja, true);
            leido = ventana.caja->text();
        });
        teclado::Teclear("~");
        ASSERT_TRUE(Esperar([&] { return !leido.isEmpty(); }));
        EXPECT_EQ(leido.toStdString(), "Tornillo ~");

        k.cambio(ventana.caja, false);
        ventana.caja->setFocus();
        ASSERT_TRUE(Esperar([&] { return ventana.caja->hasFocus(); }));
        teclado::PausaDePersona();
        teclado::Teclear("x");
        EXPECT_TRUE(Esperar([&] { return ventana.caja->text().endsWith("x"); }));
        EXPECT_EQ(ventana.caja->text().toStdString(), "Tornillo ~x");
        ventana.caja->setText(QStringLiteral("Tornillo "));
        teclado::PausaDePersona();
    }
}

// A clerk's "~" typed in the box, held for a scan that may follow, while the program moves only the box's cursor: puts
// it at the start, or writes the same text back with the cursor after "Torn". The text is what the clerk typed at: the
// "~" is typed where the cursor then stands, and the clerk's next key after it.
TEST_F(LectorTeclasEscritorioTest, AKeyHeldWhileTheProgramMovesOnlyTheCursorIsTypedAtTheCursor)
{
    const struct
    {
        const char* como;
        std::function<void(QLineEdit*)> cambio;
        const char* esperado;
    } casos[] = {
        {"the cursor put at the start", [](QLineEdit* caja) { caja->setCursorPosition(0); }, "~xTornillo "},
        {"the same text written back, the cursor elsewhere",
         [](QLineEdit* caja) {
             caja->setText(caja->text());
             caja->setCursorPosition(4);
         },
         "Torn~xillo "},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        bool movido = false;
        TrasLaTecla alLlegar([&] {
            k.cambio(ventana.caja);
            movido = true;
        });
        teclado::Teclear("~");
        ASSERT_TRUE(Esperar([&] { return movido; }));
        teclado::PausaDePersona();
        teclado::Teclear("x");
        EXPECT_TRUE(Esperar([&] { return ventana.caja->text().contains(u'x'); }));
        EXPECT_EQ(ventana.caja->text().toStdString(), k.esperado);
        ventana.caja->setText(QStringLiteral("Tornillo "));
        teclado::PausaDePersona();
    }
}
