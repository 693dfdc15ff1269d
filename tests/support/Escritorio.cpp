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
    ventana->raise();
    ventana->activateWindow();
    // Generous: on a machine running many tests at once the window manager may take seconds to map a window.
    return QTest::qWaitForWindowActive(ventana, 60000);
}

} // namespace escritorio
