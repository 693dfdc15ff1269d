#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

class QObject;
class QWidget;

// When the window system has delivered to this program every event it generated up to now: the keys a scanner or a
// clerk sent while the program was busy, which the program reads from its connection whatever it is doing. On X, Qt
// reads the connection in a thread of its own, so that processing the events queued is not enough, nor is a round
// trip with the server: a property of our own on window `ventana` is changed, and the server's notice of the change
// comes after every event it generated before; once the notice has been processed, so has everything before it. The
// time the notice carries is the server's, on the clock of its stamps of the keys. Elsewhere (the offscreen platform)
// the events queued are all there is, and there is no such time.
namespace cola {

// Calls `luego`, from the event loop, once those events have been delivered, with the server's time then; nothing if
// `contexto` has gone by then. The program goes on meanwhile.
void TrasLaCola(QWidget* ventana, QObject* contexto, std::function<void(std::optional<quint32>)> luego);

// Whether the window system gives the keyboard to the top-level window of `ventana` now: on X, the server's input
// focus is that window or one inside it, whatever Qt has made of its focus events; elsewhere, the platform has focused
// it.
bool TieneTeclado(const QWidget* ventana);

// The same, waited for here: for the moment before a message box over the window is shown, which would drop the keys
// still on their way to the window under it. What the events delivered meanwhile do runs inside this call.
std::optional<quint32> VaciarLaCola(QWidget* ventana);

} // namespace cola
