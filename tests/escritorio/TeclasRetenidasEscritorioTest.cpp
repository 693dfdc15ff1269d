#include "pos/ui/TeclasRetenidas.h"
#include "support/CajaTeclas.h"
#include "support/Escritorio.h"
#include "support/TecladoX.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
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
