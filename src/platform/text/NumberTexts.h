#pragma once

#include <QChar>

// The separators of number texts. The program writes and reads "1.234,50" whatever the machine's locale,
// without touching the user's system settings; with the option "NoConfiguracionRegional" = "Si" it follows
// the system locale instead. Everything that writes or parses a number text asks here.
namespace numtext {

QChar separadorDecimal();
QChar separadorMiles();

// true: follow the system locale; false (the default): "," and ".".
void seguirConfiguracionSistema(bool seguir);
bool siguiendoConfiguracionSistema();

} // namespace numtext
