#include "common/FiltroTeclas.h"
#include "common/TextoControl.h"
#include "support/DialogosPrueba.h"
#include "support/PegadoPrueba.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

class FiltroTeclasTest : public ::testing::Test
{
protected:
    AjustesPrueba ajustes;

    void regional(bool no)
    {
        if (no)
            settings::SaveSetting("OpcionesTPV", "NoConfiguracionRegional", "Si");
        else
            settings::DeleteSetting("OpcionesTPV", "NoConfiguracionRegional");
    }
};

// A window with three fields, shown and active, so that focus and keys behave as on the screen.
struct TresCampos
{
    QWidget ventana;
    QLineEdit* campo[3];
    TresCampos()
    {
        auto* capa = new QVBoxLayout(&ventana);
        for (int i = 0; i < 3; ++i) {
            campo[i] = new QLineEdit(&ventana);
            campo[i]->setObjectName(QString("bdCampo_%1").arg(i));
            capa->addWidget(campo[i]);
        }
        ventana.show();
        ventana.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
        campo[0]->setFocus();
        QApplication::processEvents();
    }
    // The key clicks and then the events they posted.
    void teclas(QWidget* w, const QString& texto)
    {
        QTest::keyClicks(w, texto);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(FiltroTeclasTest, DecimalKeysWithAndWithoutTheRegionalSetting)
{
    struct Caso
    {
        int tecla;
        bool negativos;
        const char* texto; // already in the field
        int conRegional;   // setting unset or not "Si"
        int sinRegional;   // "NoConfiguracionRegional" = "Si"
    } casos[] = {
        {'5', false, "", '5', '5'},    {'0', false, "12,3", '0', '0'}, {8, false, "1,5", 8, 8},
        {13, false, "", 13, 13},       {27, false, "", 27, 27},        {'.', false, "", ',', '.'},
        {'.', false, "1,5", 0, '.'},   {'.', false, "1.5", ',', '.'},  {',', false, "1,5", 0, 0},
        {',', false, "1.5", ',', ','}, {'-', false, "", 0, 0},         {'-', true, "-1", '-', '-'},
        {'-', true, "1,5", '-', '-'},  {'/', false, "", 0, 0},         {' ', false, "", 0, 0},
        {'+', false, "", 0, 0},        {'!', false, "", 0, 0},         {'a', true, "", 0, 0},
        {':', false, "", 0, 0},        {0xF1, false, "", 0, 0},        {0x20AC, false, "", 0, 0},
    };
    for (bool no : {false, true}) {
        regional(no);
        for (const auto& c : casos)
            EXPECT_EQ(FiltrarTeclaDecimal(int16_t(c.tecla), c.negativos, c.texto), no ? c.sinRegional : c.conRegional)
                << "tecla " << c.tecla << " texto " << c.texto << (no ? " sin" : " con") << " configuración regional";
    }
    settings::SaveSetting("OpcionesTPV", "NoConfiguracionRegional", "si"); // only "Si" exactly
    EXPECT_EQ(FiltrarTeclaDecimal('.', false, ""), ',');
}

TEST_F(FiltroTeclasTest, WholeNumberKeys)
{
    for (int tecla = 0; tecla < 300; ++tecla) {
        const bool pasa = tecla < 32 || (tecla >= '0' && tecla <= '9');
        EXPECT_EQ(FiltrarTeclaEntero(int16_t(tecla)), pasa ? tecla : 0) << tecla;
    }
}

// What a box of decimal numbers may hold, however its text arrives: one amount as the program reads it, or what
// typing one holds before its first digit; never a text the program would read as 0 in place of what it says.
TEST_F(FiltroTeclasTest, ANumberBoxHoldsOneAmountOrWhatTypingOneGives)
{
    const auto texto = [](const char* t) { return QString::fromUtf8(t); };
    for (const char* importe :
         {"1.234,50", "-3", "+3", "007", "12,", ",5", "-,5", " 12,50 ", "1.234", "1234,5", "0,00", "-0,00"}) {
        EXPECT_TRUE(EsImporte(texto(importe))) << importe;
        EXPECT_TRUE(TextoNumerico(texto(importe))) << importe;
    }
    // typing an amount passes through these before its first digit
    for (const char* tecleado : {"", "-", ",", "-,"}) {
        EXPECT_FALSE(EsImporte(texto(tecleado))) << tecleado;
        EXPECT_TRUE(TextoNumerico(texto(tecleado))) << tecleado;
    }
    for (const char* no : {"12-5", "1,2,3", "5-", "1-2", "--5", "1,5.3", "1e5", "1E5", "1O,5O euros", "12,50 €", "abc",
                           "1,5 kg", "x12", ",,", "-,-", " ", "1 2"}) {
        EXPECT_FALSE(EsImporte(texto(no))) << no;
        EXPECT_FALSE(TextoNumerico(texto(no))) << no;
    }
}

// A money box takes an amount pasted, dropped or typed key by key, and refuses whole a text that is no amount:
// the box keeps what it held. A typed key is judged as the key filter lets it through ("." as ",").
TEST_F(FiltroTeclasTest, AMoneyBoxTakesWhatReadsAsOneAmountHoweverItArrives)
{
    TresCampos v;
    QLineEdit* caja = v.campo[0];
    InstalarFiltroDecimal(caja, true);
    AdmitirSoloNumeros(caja);
    // over the whole text
    auto pegar = [&](const QString& texto) {
        QApplication::clipboard()->setText(texto);
        caja->selectAll();
        QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    };
    // into an empty box
    auto soltar = [&](const QString& texto) {
        caja->clear();
        QMimeData datos;
        datos.setText(texto);
        const QPoint punto = caja->rect().center();
        QDragEnterEvent entrar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &entrar);
        QDropEvent soltado(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &soltado);
    };
    struct Pegado
    {
        const char* texto;
        bool tomado;
    } pegados[] = {
        {"12-5", false}, {"1,2,3", false},   {"5-", false}, {"1O,5O euros", false}, {"1e5", false},
        {"--5", false},  {"-", false},       {",", false},  {"-,", false},          {"12,50", true},
        {"-3", true},    {"1.234,50", true}, {",5", true},  {"-,5", true},
    };
    for (const auto& p : pegados) {
        SCOPED_TRACE(p.texto);
        const QString texto = QString::fromUtf8(p.texto);
        caja->setText("5");
        pegar(texto);
        EXPECT_EQ(caja->text(), p.tomado ? texto : QString("5")) << "pasted";
        soltar(texto);
        EXPECT_EQ(caja->text(), p.tomado ? texto : QString()) << "dropped";
    }

    struct Tecleo
    {
        const char* teclas;
        const char* queda;
    } tecleos[] = {
        {"-7,5", "-7,5"}, {",5", ",5"},      {"-,5", "-,5"}, {"1.5", "1,5"}, {"12-5", "125"},
        {"5-", "5"},      {"1,2,3", "1,23"}, {"--5", "-5"},  {"-", "-"},
    };
    for (const auto& t : tecleos) {
        caja->clear();
        v.teclas(caja, QString::fromUtf8(t.teclas));
        EXPECT_EQ(caja->text(), QString::fromUtf8(t.queda)) << t.teclas;
    }
    // the box's menu offers its paste only for a text it would take
    for (const auto& [pegado, ofrecido] : {std::pair{"-", false}, std::pair{"12,5", true}}) {
        SCOPED_TRACE(pegado);
        QApplication::clipboard()->setText(QString::fromUtf8(pegado));
        caja->setText("5");
        QContextMenuEvent pedido(QContextMenuEvent::Keyboard, QPoint(2, 2), caja->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(caja, &pedido);
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const auto acciones = menu->actions();
        const auto accionPegar = std::find_if(acciones.begin(), acciones.end(), [](QAction* a) {
            return a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"));
        });
        ASSERT_NE(accionPegar, acciones.end());
        EXPECT_EQ((*accionPegar)->isEnabled(), ofrecido);
        menu->close();
        QApplication::processEvents();
        EXPECT_TRUE(menu.isNull());
    }

    // a sign typed in front of an amount
    caja->setText("12,5");
    QTest::keyClick(caja, Qt::Key_Home);
    v.teclas(caja, "-");
    EXPECT_EQ(caja->text(), "-12,5");
    // deleting a digit leaves what typing would
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClick(caja, Qt::Key_Delete);
    EXPECT_EQ(caja->text(), "-5");
}

// A box that takes only what fits judges a paste or a drop by its limit as it stands when the text comes: the limit
// of typing, or the wider one of a longer text the program wrote, which shows whole. What would not fit is refused
// whole and named; what fits goes in; the program's own text is never judged.
TEST_F(FiltroTeclasTest, ABoxThatTakesOnlyWhatFitsJudgesByItsLimitAsItStands)
{
    TresCampos v;
    QLineEdit* caja = v.campo[0];
    LimitarTecleo(caja, 4);
    QStringList rechazados;
    AdmitirSoloLoQueCabe(caja, [&](const QString& pegado) { rechazados << pegado; });
    const struct
    {
        const char* antes; // written by the program
        int desde;         // the selection pasted over; a drop goes in at the end
        int largo;
        const char* pegado;
        const char* queda; // nullptr: refused
    } casos[] = {
        {"", 0, 0, "ABCDE", nullptr},     {"", 0, 0, "ABCD", "ABCD"},       {"AB", 2, 0, "CD", "ABCD"},
        {"AB", 2, 0, "CDE", nullptr},     {"ABCD", 1, 2, "XY", "AXYD"},     {"ABCD", 1, 2, "XYZ", nullptr},
        {"ABCDEF", 2, 2, "XY", "ABXYEF"}, {"ABCDEF", 2, 2, "XYZ", nullptr}, {"ABCDEF", 6, 0, "G", nullptr},
    };
    for (const auto& c : casos) {
        for (ViaPegado via : kViasPegado) {
            SCOPED_TRACE(testing::Message() << c.antes << " + " << c.pegado << " " << NombreVia(via));
            const QString antes = QString::fromLatin1(c.antes);
            if (via == ViaPegado::Soltar && (c.largo != 0 || c.desde != antes.size()))
                continue;
            PonerTexto(caja, antes);
            ASSERT_EQ(caja->text(), antes);
            caja->setSelection(c.desde, c.largo);
            rechazados.clear();
            PegarPor(caja, QString::fromLatin1(c.pegado), via);
            EXPECT_EQ(caja->text(), c.queda ? QString::fromLatin1(c.queda) : antes);
            EXPECT_EQ(rechazados, c.queda ? QStringList() : QStringList{QString::fromLatin1(c.pegado)});
        }
    }
    // typed, the box keeps to its limit of typing
    PonerTexto(caja, QString());
    rechazados.clear();
    v.teclas(caja, "ABCDEF");
    EXPECT_EQ(caja->text(), "ABCD");
    EXPECT_TRUE(rechazados.isEmpty());
}

TEST_F(FiltroTeclasTest, TypingIntoFilteredFields)
{
    TresCampos v;
    InstalarFiltroDecimal(v.campo[0], false);
    InstalarFiltroDecimal(v.campo[1], true);
    InstalarFiltroEntero(v.campo[2]);

    v.teclas(v.campo[0], "1.5,.-a /7");
    EXPECT_EQ(v.campo[0]->text(), QString("1,57"));
    QTest::keyClick(v.campo[0], Qt::Key_Backspace);
    QTest::keyClick(v.campo[0], Qt::Key_Backspace);
    EXPECT_EQ(v.campo[0]->text(), QString("1,"));

    v.campo[1]->setFocus();
    v.teclas(v.campo[1], "-2-.5");
    EXPECT_EQ(v.campo[1]->text(), QString("-2-,5"));

    v.campo[2]->setFocus();
    v.teclas(v.campo[2], "12a-3.4,5 ");
    EXPECT_EQ(v.campo[2]->text(), QString("12345"));
    QTest::keyClick(v.campo[2], Qt::Key_Left); // keys that type nothing are not filtered
    QTest::keyClick(v.campo[2], Qt::Key_Delete);
    EXPECT_EQ(v.campo[2]->text(), QString("1234"));

    regional(true);
    v.campo[0]->clear();
    v.campo[0]->setFocus();
    v.teclas(v.campo[0], "1.5.2,3,");
    EXPECT_EQ(v.campo[0]->text(), QString("1.5.2,3"));
}

TEST_F(FiltroTeclasTest, TheFocusedFieldIsCheckedWhenNoTextIsGiven)
{
    TresCampos v;
    v.campo[0]->setText("3,5");
    v.campo[1]->setText("35");
    v.campo[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(FiltrarTeclaDecimal(',', false), 0);
    v.campo[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(FiltrarTeclaDecimal(',', false), ',');
}

TEST_F(FiltroTeclasTest, EnterMovesToTheNextFieldAndEscToThePrevious)
{
    TresCampos v;
    for (QLineEdit* c : v.campo)
        InstalarTeclaNavegacion(c);
    int enter = 0;
    QObject::connect(v.campo[0], &QLineEdit::returnPressed, [&] { ++enter; });

    QTest::keyClick(v.campo[0], Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(v.campo[1]->hasFocus());
    QTest::keyClick(v.campo[1], Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::processEvents();
    EXPECT_TRUE(v.campo[2]->hasFocus());
    QTest::keyClick(v.campo[2], Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(v.campo[1]->hasFocus());
    QTest::keyClick(v.campo[1], Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(v.campo[0]->hasFocus());
    EXPECT_EQ(enter, 0); // the key itself goes no further

    QTest::keyClicks(v.campo[0], "ab");
    QApplication::processEvents();
    EXPECT_TRUE(v.campo[0]->hasFocus());
    EXPECT_EQ(v.campo[0]->text(), QString("ab"));

    // The routine on its own: the Tab arrives through the event loop, not during the call.
    TeclaNavegacion(13);
    EXPECT_TRUE(v.campo[0]->hasFocus());
    QApplication::processEvents();
    EXPECT_TRUE(v.campo[1]->hasFocus());
    TeclaNavegacion('a');
    QApplication::processEvents();
    EXPECT_TRUE(v.campo[1]->hasFocus());
}

TEST_F(FiltroTeclasTest, SeleccionarTextoSelectsTheWholeTextOfTheFocusedField)
{
    TresCampos v;
    v.campo[1]->setText("1.234,50");
    v.campo[1]->setFocus();
    v.campo[1]->setCursorPosition(3);
    QApplication::processEvents();
    SeleccionarTexto();
    EXPECT_EQ(v.campo[1]->selectedText(), QString("1.234,50"));
    EXPECT_EQ(v.campo[1]->selectionStart(), 0);

    // Installed: getting the focus by Tab selects the field's text.
    v.campo[2]->setText("Clientes");
    v.campo[2]->deselect();
    InstalarSeleccionarTexto(v.campo[2]);
    QTest::keyClick(v.campo[1], Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(v.campo[2]->hasFocus());
    EXPECT_EQ(v.campo[2]->selectedText(), QString("Clientes"));

    // A control without a text selection is left alone.
    QTreeWidget lista(&v.ventana);
    lista.show();
    lista.setFocus();
    QApplication::processEvents();
    SeleccionarTexto();
    SeleccionarTexto(nullptr);
}

// Enter on a focused push or tool button presses it; a box, a check box, an option button or a disabled button is
// left to the window's moving on.
TEST(IntroEnBotonTest, PressesOnlyAnEnabledPushOrToolButton)
{
    QWidget ventana;
    int pulsados = 0;
    auto* pulsar = new QPushButton(&ventana);
    auto* herramienta = new QToolButton(&ventana);
    auto* apagado = new QPushButton(&ventana);
    apagado->setEnabled(false);
    auto* casilla = new QCheckBox(&ventana);
    auto* opcion = new QRadioButton(&ventana);
    auto* campo = new QLineEdit(&ventana);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{pulsar, herramienta, apagado, casilla, opcion})
        QObject::connect(b, &QAbstractButton::clicked, [&] { ++pulsados; });
    EXPECT_TRUE(IntroEnBoton(pulsar));
    EXPECT_TRUE(IntroEnBoton(herramienta));
    EXPECT_EQ(pulsados, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{apagado, casilla, opcion, campo, nullptr})
        EXPECT_FALSE(IntroEnBoton(w));
    EXPECT_EQ(pulsados, 2);
    EXPECT_FALSE(casilla->isChecked());
}
