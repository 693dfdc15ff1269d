#pragma once

#include <cstdlib>

// Every benchmark program runs on a machine without a display (make bench, a build server): the widgets, fonts and
// printers some of them need come from Qt's offscreen platform, unless the caller chose a platform himself. Called
// first in main, before any Qt application object.
inline void SinPantalla()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}
