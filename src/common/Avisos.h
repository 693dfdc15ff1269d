#pragma once

#include <QString>
#include <functional>

// The one way the shared routines show a message box. The dialogs layer installs the function that really
// shows it (and lets tests queue answers); until one is installed a message is only written to the log, so
// that the routines can run without a window system. Tests install a recorder to read what was shown.

// The application title: caption of the program's own message boxes.
inline const QString kTituloAplicacion = QStringLiteral("Kelvoran JURN");

enum class IconoAviso
{
    Informacion,
    Exclamacion,
    Critico
};

using FuncionAviso = std::function<void(const QString& texto, IconoAviso icono, const QString& titulo)>;

// Installs the function that shows messages; an empty function goes back to the log only.
void EstablecerFuncionAviso(FuncionAviso funcion);

// Shows a message with an OK button.
void MostrarAviso(const QString& texto, IconoAviso icono, const QString& titulo);
