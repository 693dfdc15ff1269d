#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs inside a QApplication, so that widgets, printers and fonts are available to the
// tests that need them. Without a display (test discovery, CI) the offscreen platform is used.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "Europe/Madrid", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
