#include "support/Escritorio.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <cstdlib>

namespace escritorio {

bool EnPantallaReal()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool HayGestorVentanas()
{
    return std::getenv("JURN_GESTOR_VENTANAS") != nullptr;
}

bool MostrarActiva(QWidget* w)
{
    QWidget* ventana = w->window();
    ventana->show();
    // Asked again every little while: a request reaches the window manager as an event, and one that it left waiting
    // (a window mapped while it was busy) is handled when the next event comes. Generous in all: on a machine running
    // many tests at once the window manager may take seconds to map a window.
    for (int vez = 0; vez < 30; ++vez) {
        ventana->raise();
        ventana->activateWindow();
        if (QTest::qWaitForWindowActive(ventana, 2000))
            return true;
    }
    return false;
}

} // namespace escritorio
