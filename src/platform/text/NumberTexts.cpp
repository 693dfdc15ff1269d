/*
 * Writes numbers as text with a comma and a point as separators, or with the system's when the
 * process-wide flag is set. Both escribirNumero overloads go through escribir, differing in the
 * digits they keep, and the separators are looked up on each call, so a flag change affects the
 * next number written.
 */
#include "platform/text/NumberTexts.h"

#include "platform/text/TextoDecimal.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace numtext {

namespace {

bool gSeguirSistema = false;

// Rounds on the decimal text of the value at its kind's precision (the digits the user sees), through the one
// rounding routine the shared formatter uses too.
QString escribir(double valor, int cifras, int minDecimales, int maxDecimales, bool agrupar)
{
    // NaN and the infinities have no decimal digits to round, so they leave before the conversion.
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-Infinito") : QStringLiteral("Infinito");
    minDecimales = std::max(0, minDecimales);
    // A maximum below the minimum is raised to it: 2 and 0 become 2 and 2.
    maxDecimales = std::max(minDecimales, maxDecimales);
    return textodecimal::Texto(textodecimal::DeDouble(valor, cifras), minDecimales, maxDecimales, agrupar,
                               separadorMiles(), separadorDecimal());
}

} // namespace

QChar separadorDecimal()
{
    if (gSeguirSistema) {
        const QString s = QLocale::system().decimalPoint();
        return s.isEmpty() ? QChar(u',') : s.at(0);
    }
    return QChar(u',');
}

QChar separadorMiles()
{
    if (gSeguirSistema) {
        const QString s = QLocale::system().groupSeparator();
        return s.isEmpty() ? QChar(u'.') : s.at(0);
    }
    return QChar(u'.');
}

void seguirConfiguracionSistema(bool seguir)
{
    gSeguirSistema = seguir;
}

bool siguiendoConfiguracionSistema()
{
    return gSeguirSistema;
}

QString escribirNumero(double valor, int minDecimales, int maxDecimales, bool agrupar)
{
    return escribir(valor, 15, minDecimales, maxDecimales, agrupar);
}

QString escribirNumero(float valor, int minDecimales, int maxDecimales, bool agrupar)
{
    // Widening 0.1f gives about 0.10000000149; keeping seven digits hides that tail.
    return escribir(static_cast<double>(valor), 7, minDecimales, maxDecimales, agrupar);
}

} // namespace numtext
