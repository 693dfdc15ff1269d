#pragma once

#include <QString>

// Failures of the operating system in the words of the program: the system's own texts are English
// ("Operation not permitted") and never reach the user.
namespace os {

// The Spanish reason of a system error number (errno), as a phrase to follow a colon: "no tiene permiso para
// hacerlo", "el fichero no existe", ... An unknown number gives "error del sistema nº <número>".
QString MotivoErrorSistema(int numero);

// Deletes a file at once (no recycle bin). False when it cannot, with the reason in `motivo`.
bool EliminarFichero(const QString& ruta, QString& motivo);

} // namespace os
