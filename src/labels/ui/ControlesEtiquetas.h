#pragma once

#include <QString>

#include <functional>

class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

// The small pieces the label windows and the sheet options dialog are built of.
namespace etiquetas {

// A box named `nombre` whose length limit holds for typing only (the shared LimitarTecleo): what the program
// writes into it through PonerTexto (a code chosen in the search, a stored value) shows whole.
QLineEdit* Caja(QWidget* padre, const QString& nombre, int largo = 0);

// A caption named `nombre` (empty for none) for the control `companero`.
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QWidget* companero = nullptr);

// A spin button named `nombre` beside `caja`: its arrows, and the Up and Down keys in the box, call `paso` with
// +1 or −1. The arrows take no focus: the keys in the box do what they do.
QWidget* Giro(QWidget* padre, const QString& nombre, QLineEdit* caja, std::function<void(int)> paso);

// The keys every control of these windows shares, for the window's event filter: Enter on a push or tool button
// presses it, Enter elsewhere moves to the next control and Esc (with `escAtras`) to the previous one. True
// when the key was taken. An open list of a combo box keeps its keys.
bool TeclaEnterEsc(QObject* objeto, QEvent* evento, bool escAtras);

} // namespace etiquetas
