#pragma once

#include <QString>

// A number as the decimal digits the user sees, and its rounding half away from zero on those digits.
// A binary value such as the Single 0.285 (stored as 0.28499999...) is first written with the significant
// digits of its kind, so that it rounds as the user reads it: 0,285 to two decimals gives 0,29.
namespace textodecimal {

// The value is `digitos` (decimal digits, no sign) times ten to `exponente`.
struct Decimal
{
    bool negativo = false;
    QString digitos = QStringLiteral("0");
    int exponente = 0;
};

// The decimal text of a finite value with `cifras` significant digits (7 for a Single, 15 for a Double).
// The whole part is never cut: a value with more whole digits than `cifras` keeps all of them.
Decimal DeDouble(double valor, int cifras);
// An amount in units of 1/10000 (the Currency kind), exact.
Decimal DeDiezMilesimas(qint64 unidades);

// Rounded to `decimales` decimals, halves away from zero; the result has `exponente` == -decimales.
Decimal Redondear(const Decimal& d, int decimales);

// The parts of a rounded value: the whole digits (at least "0") and the `decimales` decimal digits.
struct Partes
{
    bool negativo = false;
    QString entero;
    QString fraccion;
};
Partes Separar(const Decimal& redondeado, int decimales);

// Whole digits grouped by threes with the given separator: "1234567" gives "1.234.567".
QString Agrupar(const QString& entero, QChar separador);

// The text of a value rounded to `maxDecimales` decimals (Redondear), with the decimals beyond `minDecimales` that
// are zeros dropped, the whole part grouped by threes with `miles` when `agrupar`, and `decimal` before the
// decimals; "-" in front of a value that does not round to zero. The same as Redondear, Separar and Agrupar
// joined, in one pass.
QString Texto(const Decimal& d, int minDecimales, int maxDecimales, bool agrupar, QChar miles, QChar decimal);

} // namespace textodecimal
