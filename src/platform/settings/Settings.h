#pragma once

#include <QString>

// The per-user settings store of the program: string values by section and key under the application title
// "Kelvoran JURN". Flags are "Si" or "No"; an unset key reads as the empty text and every reader applies its
// own default.
namespace settings {

// The application title, "Kelvoran JURN": the name of the store and the default title of every message box.
QString TituloAplicacion();

// Sections and keys are any text (blanks, "ñ", "/" and "\\" included) and, as the store always was, compared
// without regard to case: a value saved under "OpcionesTPV"/"TicketPuerto" reads back under "opcionestpv"/
// "ticketpuerto". An empty section or key raises ErrorJurn 5 on saving; reading it gives the default.

// The value of a key, or `predeterminado` when it is not set.
QString GetSetting(const QString& seccion, const QString& clave, const QString& predeterminado = QString());
// Saves and writes the store to disk at once; a store that cannot be written raises ErrorJurn 9101.
void SaveSetting(const QString& seccion, const QString& clave, const QString& valor);
// Deleting a key that is not set does nothing.
void DeleteSetting(const QString& seccion, const QString& clave);

// Takes in the store's file as it is now: what another copy of the program or the user changed in it since this
// program last read it (a key added, changed or removed) is what the next GetSetting reads. The store reads its file
// once and then only on a write of its own; a reader whose settings are edited by hand while the program runs (the
// till's scanner) calls this when it loads.
void ReleerAlmacen();

// Keeps the store in a file of the given folder instead of the user's configuration folder; the tests use a
// temporary folder. An empty text goes back to the user's store.
void UsarCarpeta(const QString& carpeta);

} // namespace settings
