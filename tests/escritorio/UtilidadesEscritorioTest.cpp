#include "utilities/EntornoUtilidades.h"

#include "support/Escritorio.h"
#include "utilities/ui/frmUtiAgenda.h"

#include <QCalendarWidget>
#include <QTest>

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
