#include "EntornoShell.h"

#include "shell/ui/IconoPrograma.h"

#include <QImage>

namespace {

class IconoProgramaTest : public EntornoShell
{
};

} // namespace

// The program's windows wear its own icon, set once for the application: the main window and a window inside it
// alike, never the toolkit's logo.
TEST_F(IconoProgramaTest, EveryWindowWearsTheProgramsIcon)
{
    PonerIconoPrograma();
    const QImage dibujo = QApplication::windowIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(dibujo.isNull());
    EXPECT_EQ(dibujo.size(), QSize(32, 32));
    EXPECT_EQ(dibujo.pixelColor(4, 28).blue() > 150 && dibujo.pixelColor(4, 28).red() < 100, true)
        << "the blue ground of the program's icon";
    auto w = principal();
    auto* area = w->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    QMdiSubWindow* hija = area->addSubWindow(new QWidget);
    hija->show();
    EXPECT_EQ(hija->windowIcon().pixmap(32, 32).toImage(), dibujo);
    EXPECT_EQ(w->windowIcon().pixmap(32, 32).toImage(), dibujo);
    QApplication::setWindowIcon(QIcon());
}
