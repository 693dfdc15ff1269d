#pragma once

#include <QIcon>

// The program's own icon (recursos/jurn.svg), the one of every window of the application: the main window, the
// windows inside it, the dialogs. Set once at start-up, so that no window shows the toolkit's logo.
QIcon IconoPrograma();
void PonerIconoPrograma();
