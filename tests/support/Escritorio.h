#pragma once

class QWidget;

// Helpers of the tests that run on a real X display (tests/escritorio, through con-escritorio).
namespace escritorio {

// True when the test runs on an X display (the xcb platform), false on the offscreen one.
bool EnPantallaReal();

// True when a window manager manages the display (con-escritorio starts openbox where it is installed).
bool HayGestorVentanas();

// Shows the top-level window of `w`, raises and activates it, and waits until the window system reports it active
// (the window manager has mapped it and given it the keyboard), asking again while it waits. False when that never
// happens in a minute: under heavy load the wait is long, it does not race a short clock.
bool MostrarActiva(QWidget* w);

} // namespace escritorio
