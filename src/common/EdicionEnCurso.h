#pragma once

#include <functional>

class QWidget;

// A save takes what was typed. Every command that saves or asks the save question (the save key and button,
// Yes to the question, the close box, moving to another record) first commits the edit in progress of its window:
// the step that runs when the focused control is left (its check and what follows from it: a date rewritten, the
// party's data, the totals, the schedule), run where the focus is, without moving it. A refused value saves
// nothing and keeps the focus in its control.
//
// A window registers that step on each control that has one (a box, a grid with its cell editor) and asks
// ConfirmarEdicion before such a command. Its focus-out handler asks SalidaPendiente, so that a value committed
// and not changed since is not checked (asked about) a second time when the focus does leave.
namespace edicion {

// The leave step of `control`: true when it took the value, false when it refused it (it said why and gave the
// focus back). Replaces an earlier one; it goes with the control.
void RegistrarSalida(QWidget* control, std::function<bool()> salida);

// Runs the leave step of the control of `ventana` that has the focus, or of the nearest of its parents inside
// `ventana` that has one (the grid of a cell editor). True when the value was taken or there is nothing to commit;
// false when it was refused, and the command must not go on.
bool ConfirmarEdicion(QWidget* ventana);

// For the focus-out handler of `control`: false when its value was committed by ConfirmarEdicion and its text
// has not changed since (the step ran already), true when the step is due. Clears the mark either way.
bool SalidaPendiente(QWidget* control);

} // namespace edicion
