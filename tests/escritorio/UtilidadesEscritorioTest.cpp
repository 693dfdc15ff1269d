#include "utilities/EntornoUtilidades.h"

#include "support/Escritorio.h"
#include "support/OtraCopia.h"
#include "utilities/ui/frmTelefonos.h"
#include "utilities/ui/frmUtiAgenda.h"

#include <QCalendarWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// The utilities windows inside the main window on a real display, where the window manager gives the keyboard and
// a window that opens puts the focus where its first activation leaves it; each step waits for its outcome.
class UtilidadesEscritorioTest : public EntornoUtilidades
{
protected:
    void SetUp() override
    {
        EntornoUtilidades::SetUp();
        ASSERT_TRUE(escritorio::MostrarActiva(principal_));
    }

    static bool FocoEn(QWidget* w)
    {
        return QTest::qWaitFor(
            [w] {
                QWidget* foco = QApplication::focusWidget();
                return foco && (foco == w || w->isAncestorOf(foco));
            },
            60000);
    }

    // The clerk's keys, one by one into the control that has the focus, each key's events processed.
    static void Teclas(const QString& teclas)
    {
        for (const QChar c : teclas) {
            QWidget* foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            if (c == u'\r')
                QTest::keyClick(foco, Qt::Key_Return);
            else
                QTest::keyClicks(foco, QString(c));
            Procesar();
        }
    }

    static void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, tecla, m);
        Procesar();
    }

    // Waits until tab `pestana` of the phone book is shown with the keyboard in its grid.
    static bool EnPestana(frmTelefonos* t, int pestana)
    {
        return t->tabFichero->currentIndex() == pestana && FocoEn(t->gridTelefonos[size_t(pestana)]);
    }
};

} // namespace

// The agenda opens with the keyboard in its calendar, so that the arrows choose the day at once.
TEST_F(UtilidadesEscritorioTest, TheAgendaOpensWithTheFocusInItsCalendar)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    // opened by the menu's keys, as a clerk opens it
    QTest::keyClick(principal_, Qt::Key_U, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 60000));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Abierta<frmUtiAgenda>() != nullptr; }, 60000));
    auto* a = Abierta<frmUtiAgenda>();
    ASSERT_TRUE(FocoEn(a->mvAgenda)) << qPrintable(
        QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(nada)"));
    const QDate hoy = a->mvAgenda->selectedDate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a->mvAgenda->selectedDate() == hoy.addDays(1); }, 60000));
}

// Two copies of the phone book on one file, as the issue tried them: this one by the clerk's keys, the other a program
// of its own that saves through the same rules. A's row 1 is stored as Alt+C leaves the tab A-B; B, which read the tab
// empty, stores its row 2 and A's row stays; Alt+A shows the tab read again; a row both changed keeps B's, and A is
// told what of A's was not written.
TEST_F(UtilidadesEscritorioTest, ThePhoneBookOfTwoCopiesKeepsBoth)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    auto* t = Menu<frmTelefonos>("mnuUtiTelefonos");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(EnPestana(t, 0));
    OtraCopia b;
    b.orden("abrir " + empresa_->ruta());
    EXPECT_EQ(b.orden("mostrar Telefonos 0"), "");

    Teclas("Alvarez de A\r911111111\r");
    Pulsar(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(EnPestana(t, 1));
    b.orden("celda 2 0 Benitez de B");
    b.orden("celda 2 1 922222222");
    EXPECT_EQ(b.orden("guardar"), "");
    EXPECT_EQ(b.orden("mostrar Telefonos 0"), "1=Alvarez de A|911111111|;2=Benitez de B|922222222|");
    Pulsar(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(EnPestana(t, 0));
    EXPECT_EQ(t->gridTelefonos[0]->item(1, 0)->text(), "Benitez de B");

    b.orden("celda 1 1 911111112");
    EXPECT_EQ(b.orden("guardar"), "");
    Teclas("Alvarez Gil\r");
    Respuestas::encolar(Respuesta::Aceptar);
    Pulsar(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(EnPestana(t, 1));
    EXPECT_EQ(Respuestas::textos(), QStringList{"Otro usuario u otra ventana ha cambiado la entrada de la fila 1 de la "
                                                "pestaña A-B desde que se mostró: no se ha guardado «Alvarez Gil, "
                                                "911111111»."});
    EXPECT_EQ(b.orden("mostrar Telefonos 0"), "1=Alvarez de A|911111112|;2=Benitez de B|922222222|");
}
