#pragma once

#include <QString>

#include <cstdint>

// The thin wrappers of the system's services that the windows and the device routines call.

// Pauses the program `milisegundos` milliseconds (the pacing of a ticket printer); nothing for 0 or less.
// A failure is reported with the common error message.
void Esperar(int32_t milisegundos);

// The name, without its folder, of the first normal file (not hidden, not a folder) that matches `ruta`: a path
// whose last part may hold the wildcards "*" and "?", compared without regard to case; a path without a folder
// is sought in the current folder. The file's name as the folder holds it, or the empty text when none matches.
QString BuscarFichero(const QString& ruta);

// Opens a web address (http, https, or a text beginning with "www."), "mailto:" with an address (encoded, so
// that nothing can be added to the message) or an existing picture file with the desktop's program for it.
// `verbo` is "open" (or empty, the same); nothing is ever run: any other file, address or verb is refused with a
// Spanish message. A failure is reported with the common error message.
void AbrirConShell(const QString& archivoODireccion, const QString& verbo);
