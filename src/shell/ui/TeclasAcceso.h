#pragma once

#include <QKeySequence>

class QWidget;

// The access keys of a window inside the main window ("&Configuración" of a tab, "&Estado..." of a label, a
// button's "&Rapidos"): they win over the main menu's, which share the one window and would otherwise take
// Alt+C or Alt+E for themselves. Only what the user can reach counts: visible and enabled controls, the tabs
// shown.
namespace shell {

// True when `ventana` holds a control with the access key `tecla` (Alt and a letter).
bool TieneTeclaAcceso(QWidget* ventana, const QKeySequence& tecla);

// Does what the access key does in `ventana`: a tab is chosen (and its bar says it was clicked), a label's field
// gets the focus, a button is pressed (a check box toggled), a frame gives the focus to its first field. False
// when no control has it.
bool PulsarTeclaAcceso(QWidget* ventana, const QKeySequence& tecla);

} // namespace shell
