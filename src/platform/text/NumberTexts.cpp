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
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-Infinito") : QStringLiteral("Infinito");
    minDecimales = std::max(0, minDecimales);
    maxDecimales = std::max(minDecimales, maxDecimales);
    const auto redondeado = textodecimal::Redondear(textodecimal::DeDouble(valor, cifras), maxDecimales);
    auto partes = textodecimal::Separar(redondeado, maxDecimales);
    while (partes.fraccion.size() > minDecimales && partes.fraccion.endsWith(u'0'))
        partes.fraccion.chop(1);
    const bool cero = partes.entero == QLatin1String("0") &&
                      std::all_of(partes.fraccion.cbegin(), partes.fraccion.cend(), [](QChar c) { return c == u'0'; });
    QString texto;
    if (partes.negativo && !cero)
        texto += u'-';
    texto += agrupar ? textodecimal::Agrupar(partes.entero, separadorMiles()) : partes.entero;
    if (!partes.fraccion.isEmpty())
        texto += separadorDecimal() + partes.fraccion;
    return texto;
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
    return escribir(static_cast<double>(valor), 7, minDecimales, maxDecimales, agrupar);
}

} // namespace numtext
