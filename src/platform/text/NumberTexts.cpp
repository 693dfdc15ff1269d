#include "platform/text/NumberTexts.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace numtext {

namespace {

bool gSeguirSistema = false;

// `digitos` is the shortest decimal text that reads back as the value, in fixed notation ("-0.285").
QString redondearYAgrupar(std::string digitos, int minDecimales, int maxDecimales, bool agrupar)
{
    minDecimales = std::max(0, minDecimales);
    maxDecimales = std::max(minDecimales, maxDecimales);
    const bool negativo = !digitos.empty() && digitos.front() == '-';
    if (negativo)
        digitos.erase(0, 1);
    const auto punto = digitos.find('.');
    std::string entera = digitos.substr(0, punto);
    std::string fraccion = punto == std::string::npos ? std::string() : digitos.substr(punto + 1);

    if (fraccion.size() > static_cast<size_t>(maxDecimales)) {
        const bool subir = fraccion[static_cast<size_t>(maxDecimales)] >= '5';
        fraccion.resize(static_cast<size_t>(maxDecimales));
        if (subir) {
            std::string todo = entera + fraccion;
            int i = static_cast<int>(todo.size()) - 1;
            for (; i >= 0 && todo[static_cast<size_t>(i)] == '9'; --i)
                todo[static_cast<size_t>(i)] = '0';
            if (i < 0)
                todo = std::string(1, '1') + todo;
            else
                ++todo[static_cast<size_t>(i)];
            entera = todo.substr(0, todo.size() - fraccion.size());
            fraccion = todo.substr(todo.size() - fraccion.size());
        }
    }
    while (fraccion.size() > static_cast<size_t>(minDecimales) && fraccion.back() == '0')
        fraccion.pop_back();
    fraccion.resize(std::max(fraccion.size(), static_cast<size_t>(minDecimales)), '0');
    const auto primera = entera.find_first_not_of('0');
    entera = primera == std::string::npos ? std::string("0") : entera.substr(primera);

    QString texto;
    const bool cero = entera == "0" && fraccion.find_first_not_of('0') == std::string::npos;
    if (negativo && !cero)
        texto += u'-';
    const QChar miles = separadorMiles();
    for (size_t i = 0; i < entera.size(); ++i) {
        if (agrupar && i > 0 && (entera.size() - i) % 3 == 0)
            texto += miles;
        texto += QChar(entera[i]);
    }
    if (!fraccion.empty())
        texto += separadorDecimal() + QString::fromLatin1(fraccion.data(), static_cast<qsizetype>(fraccion.size()));
    return texto;
}

template <typename T> QString escribir(T valor, int minDecimales, int maxDecimales, bool agrupar)
{
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-Infinito") : QStringLiteral("Infinito");
    char buffer[1100];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed);
    return redondearYAgrupar(std::string(buffer, r.ptr), minDecimales, maxDecimales, agrupar);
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
    return escribir(valor, minDecimales, maxDecimales, agrupar);
}

QString escribirNumero(float valor, int minDecimales, int maxDecimales, bool agrupar)
{
    return escribir(valor, minDecimales, maxDecimales, agrupar);
}

} // namespace numtext
