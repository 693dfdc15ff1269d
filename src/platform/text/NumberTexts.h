#pragma once

#include <QChar>
#include <QString>

// The separators of number texts. The program writes and reads "1.234,50" whatever the machine's locale,
// without touching the user's system settings; with the option "NoConfiguracionRegional" = "Si" it follows
// the system locale instead. Everything that writes or parses a number text asks here.
namespace numtext {

QChar separadorDecimal();
QChar separadorMiles();

// true: follow the system locale; false (the default): "," and ".".
void seguirConfiguracionSistema(bool seguir);
bool siguiendoConfiguracionSistema();

// A number written with the separators above: at least `minDecimales` and at most `maxDecimales` decimals (zeros
// beyond the minimum dropped), rounded half away from zero on the decimal value the number shows, so that a
// single 0.285 gives "0,29" and a double 1.005 gives "1,01"; the whole part grouped by threes when `agrupar`.
// A value that rounds to zero is written without "-". Not a number and infinities are written "NaN", "Infinito"
// and "-Infinito".
QString escribirNumero(double valor, int minDecimales, int maxDecimales, bool agrupar);
QString escribirNumero(float valor, int minDecimales, int maxDecimales, bool agrupar);

} // namespace numtext
