#pragma once

#include <QApplication>
#include <QPointer>
#include <QSet>

namespace dlg {

// The user's own input other than keys: a click, a wheel, a touch, a pen, a context menu asked for.
bool EsEntradaDeLaPersona(QEvent::Type tipo);

// The program's application object. A window's event filter on the application sees the keys of every window, in
// the order the filters were installed, the last one first: a window opened later would read a key before one that
// must read every key first (the scanner's reader). The application lets one such reader, the first filter, see each
// key event (press, release, shortcut override) once, before every other filter and the widget it is for: at the
// first widget it is delivered to, not again when it is delivered on (a window that hands a key to its control). It
// also sees, before anything acts on it, what may overtake the keys it holds: a click, a wheel, the focus about to
// move, a window shown or losing the keyboard; and a window closing, a control hidden, disabled or made read-only
// (it takes none of them).
class Aplicacion : public QApplication
{
public:
    Aplicacion(int& argc, char** argv);

    // The application of the program, when it is one (nullptr under a plain QApplication).
    static Aplicacion* Una();
    // `filtro`'s eventFilter sees the keys first from now on (nullptr: none), and gives true for a key it has taken;
    // and the other input, whatever it gives.
    void ponerPrimerFiltro(QObject* filtro) { primero_ = filtro; }
    // Sends `evento` to `destino` as one the first filter has already seen: a key given back by whoever kept it.
    static bool EnviarVisto(QObject* destino, QEvent* evento);

    bool notify(QObject* destino, QEvent* evento) override;

private:
    QPointer<QObject> primero_;
    QSet<const QEvent*> vistos_; // the keys the first filter has seen, while they are delivered
};

} // namespace dlg
