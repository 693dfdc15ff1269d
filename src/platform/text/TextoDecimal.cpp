#include "platform/text/TextoDecimal.h"

#include <cmath>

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
