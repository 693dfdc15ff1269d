#pragma once

#include <QString>

class QMainWindow;

// Start-up and the end of the program, on the main window's side that needs no window of its own.
namespace shell {

// The program's version, shown by the splash ("Versión 1.0") and the about box ("Versión 1.0.0").
inline constexpr int kVersionMayor = 1;
inline constexpr int kVersionMenor = 0;
inline constexpr int kVersionRevision = 0;

// The start-up set-up, run once by the load of the main window: the main window and the program folder (the
// current folder now), the peseta rate 166.386, the decimals 0, 2, 2, 2 and 2, the selector still to be shown,
// no till opened yet, and the font names of the default printer (one empty name with no printer). Numbers are
// written with the program's "," and "." unless "NoConfiguracionRegional" of "OpcionesTPV" is exactly "Si",
// which makes them follow the system locale; the user's system settings are never changed.
void InicializarAplicacion(QMainWindow* principal);

// Hide and show, on the main window, the fourteen controls that need an open company (ControlesEmpresa()).
void OcultarMenusEmpresa();
void MostrarMenusEmpresa();

// What is cleared when the user leaves the program: the remembered passwords "UltimaPwd0" to "UltimaPwd4" of
// section "Opciones".
void FinalizarAplicacion();

// Writes a panel of the main window's status bar "PanelMensaje": 1 the status hint (label "PanelMensaje_1"),
// 2 the program folder ("PanelMensaje_2").
// Without a main window it does nothing.
void PanelEstado(int panel, const QString& texto);
QString TextoPanelEstado(int panel);

} // namespace shell
