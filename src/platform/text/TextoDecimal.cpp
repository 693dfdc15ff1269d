#include "platform/text/TextoDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace textodecimal {

namespace {

QString sinCerosIzquierda(QString s)
{
    int i = 0;
    while (i < s.size() - 1 && s.at(i) == u'0')
        ++i;
    return s.mid(i);
}

// Adds one to a run of decimal digits: "129" gives "130", "99" gives "100".
QString sumarUno(QString s)
{
    for (int i = s.size() - 1; i >= 0; --i) {
        if (s.at(i) != u'9') {
            s[i] = QChar(s.at(i).unicode() + 1);
            return s;
        }
        s[i] = u'0';
    }
    return QStringLiteral("1") + s;
}

bool esCero(const QString& s)
{
    for (QChar c : s)
        if (c != u'0')
            return false;
    return true;
}

// The shortest digits that read back as the same value (the value a Single holds when it is one, the Double
// otherwise) and its power of ten, when they are no more than `cifras` and lie less than half a unit of the last of
// `cifras` digits from the value: then they are the value rounded to `cifras` significant digits. A Double is always
// that close to its 15 digits; a Single is not always to its 7, and the distance is checked. Nothing otherwise, and
// the full conversion decides.
bool cifrasCortas(double a, int cifras, Decimal& d)
{
    if (!std::isnormal(a) || cifras > 15) // a subnormal value keeps fewer digits
        return false;
    char texto[64];
    const auto f = static_cast<float>(a);
    const bool simple = cifras <= 7 && std::isnormal(f) && static_cast<double>(f) == a;
    char* fin = simple ? std::to_chars(texto, texto + sizeof texto, f, std::chars_format::scientific).ptr
                       : std::to_chars(texto, texto + sizeof texto, a, std::chars_format::scientific).ptr;
    const std::string_view t(texto, static_cast<size_t>(fin - texto)); // "2.85e-01", "1e+05"
    const size_t e = t.find('e');
    if (e == std::string_view::npos)
        return false;
    char cifrasTexto[32];
    int n = 0;
    for (char c : t.substr(0, e))
        if (c != '.' && n < int(sizeof cifrasTexto))
            cifrasTexto[n++] = c;
    if (n > cifras)
        return false;
    int exponente = 0;
    std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), exponente);
    if (simple) {
        double corto = 0;
        std::from_chars(t.data(), t.data() + t.size(), corto);
        const double mediaUnidad = 0.5 * std::pow(10.0, exponente - (cifras - 1));
        if (!(std::fabs(a - corto) < mediaUnidad * (1 - 1e-9)))
            return false;
    }
    d.digitos = QString::fromLatin1(cifrasTexto, n);
    d.exponente = exponente - (n - 1);
    return true;
}

} // namespace

Decimal DeDouble(double valor, int cifras)
{
    Decimal d;
    d.negativo = std::signbit(valor);
    const double a = std::fabs(valor);
    if (a == 0) {
        d.negativo = false;
        return d;
    }
    if (a < std::pow(10.0, cifras) && cifrasCortas(a, cifras, d))
        return d;
    if (a < std::pow(10.0, cifras)) {
        const QString s = QString::number(a, 'e', cifras - 1); // "2.850000e-01"
        const int e = s.indexOf(u'e');
        QString mantisa = s.left(e);
        mantisa.remove(u'.');
        d.digitos = sinCerosIzquierda(mantisa);
        d.exponente = s.mid(e + 1).toInt() - (cifras - 1);
    } else {
        d.digitos = QString::number(a, 'f', 0);
        d.exponente = 0;
    }
    return d;
}

Decimal DeDiezMilesimas(qint64 unidades)
{
    Decimal d;
    d.negativo = unidades < 0;
    d.digitos = QString::number(unidades < 0 ? -static_cast<quint64>(unidades) : static_cast<quint64>(unidades));
    d.exponente = -4;
    if (unidades == 0)
        d.negativo = false;
    return d;
}

Decimal Redondear(const Decimal& d, int decimales)
{
    Decimal r = d;
    if (d.exponente >= -decimales) {
        r.digitos += QString(d.exponente + decimales, u'0');
    } else {
        const int quitar = -decimales - d.exponente;
        QString digitos = d.digitos;
        if (digitos.size() < quitar + 1)
            digitos = QString(quitar + 1 - digitos.size(), u'0') + digitos;
        QString guardados = digitos.left(digitos.size() - quitar);
        if (digitos.at(digitos.size() - quitar) >= u'5')
            guardados = sumarUno(guardados);
        r.digitos = guardados;
    }
    r.digitos = sinCerosIzquierda(r.digitos);
    r.exponente = -decimales;
    if (esCero(r.digitos))
        r.negativo = false;
    return r;
}

Partes Separar(const Decimal& redondeado, int decimales)
{
    QString digitos = redondeado.digitos;
    if (digitos.size() < decimales + 1)
        digitos = QString(decimales + 1 - digitos.size(), u'0') + digitos;
    Partes p;
    p.negativo = redondeado.negativo;
    p.entero = sinCerosIzquierda(digitos.left(digitos.size() - decimales));
    p.fraccion = digitos.right(decimales);
    return p;
}

QString Texto(const Decimal& d, int minDecimales, int maxDecimales, bool agrupar, QChar miles, QChar decimal)
{
    // the digits rounded to `maxDecimales` decimals, in a buffer of their own
    std::string cifras;
    cifras.reserve(size_t(d.digitos.size()) + size_t(std::max(0, d.exponente + maxDecimales)) + 2);
    for (QChar c : d.digitos)
        cifras += char(c.unicode());
    if (d.exponente >= -maxDecimales) {
        cifras.append(size_t(d.exponente + maxDecimales), '0');
    } else {
        const size_t quitar = size_t(-maxDecimales - d.exponente);
        if (cifras.size() < quitar + 1)
            cifras.insert(0, quitar + 1 - cifras.size(), '0');
        const bool arriba = cifras[cifras.size() - quitar] >= '5';
        cifras.resize(cifras.size() - quitar);
        for (size_t i = cifras.size(); arriba; --i) {
            if (i == 0) {
                cifras.insert(0, 1, '1');
                break;
            }
            if (cifras[i - 1] != '9') {
                ++cifras[i - 1];
                break;
            }
            cifras[i - 1] = '0';
        }
    }
    const size_t decimales = size_t(maxDecimales);
    if (cifras.size() < decimales + 1)
        cifras.insert(0, decimales + 1 - cifras.size(), '0');
    size_t inicio = 0; // the whole part without its zeros on the left, at least one digit
    while (inicio + 1 < cifras.size() - decimales && cifras[inicio] == '0')
        ++inicio;
    size_t fin = cifras.size(); // the decimals without the zeros beyond the minimum
    while (fin > cifras.size() - decimales + size_t(std::max(0, minDecimales)) && cifras[fin - 1] == '0')
        --fin;
    bool cero = true;
    for (size_t i = inicio; i < cifras.size() && cero; ++i)
        cero = cifras[i] == '0';

    const size_t entero = cifras.size() - decimales - inicio;
    QString r;
    r.reserve(qsizetype(entero + entero / 3 + (fin - (cifras.size() - decimales)) + 3));
    if (d.negativo && !cero)
        r += u'-';
    for (size_t i = 0; i < entero; ++i) {
        if (agrupar && i > 0 && (entero - i) % 3 == 0)
            r += miles;
        r += QLatin1Char(cifras[inicio + i]);
    }
    if (fin > cifras.size() - decimales) {
        r += decimal;
        for (size_t i = cifras.size() - decimales; i < fin; ++i)
            r += QLatin1Char(cifras[i]);
    }
    return r;
}

QString Agrupar(const QString& entero, QChar separador)
{
    QString r;
    r.reserve(entero.size() + entero.size() / 3);
    const int n = static_cast<int>(entero.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += separador;
        r += entero.at(i);
    }
    return r;
}

} // namespace textodecimal
