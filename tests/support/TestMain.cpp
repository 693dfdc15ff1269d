#include "platform/ui/Aplicacion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// Every test program runs inside the program's application (a QApplication), so that widgets, printers and fonts are
// available to the tests that need them. Without a display (test discovery, CI) the offscreen platform is used.
//
// The time zone and the locale are the program's own here, whoever starts the tests and from wherever: the
// tests expect Madrid's date and a fixed locale. They are set before anything reads the clock, and no test
// takes a date before main runs (no static "today"), so that tests and windows read one clock at any hour.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "Europe/Madrid", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    tzset();
    dlg::Aplicacion app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
