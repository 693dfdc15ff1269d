#include "treasury/normaBanco.h"

#include <algorithm>

namespace normaBanco {

namespace {

QString SinBlancosExteriores(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio) == u' ')
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

// The value of the digits a text starts with; 0 when it starts with none.
int64_t ValorInicial(const QString& texto)
{
    int64_t valor = 0;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            break;
        valor = valor * 10 + (c.unicode() - u'0');
    }
    return valor;
}

} // namespace

QString LimpiarTexto(const QString& texto, int16_t caso, const QString& quitar, const QString& pares)
{
    QString t = texto;
    for (QChar c : quitar)
        t.remove(c);
    for (qsizetype i = 0; i < pares.size(); i += 2) {
        if (i + 1 < pares.size())
            t.replace(pares.at(i), pares.at(i + 1));
        else
            t.remove(pares.at(i));
    }
    if (caso == 0)
        t = t.toUpper();
    else if (caso == 1)
        t = t.toLower();
    return SinBlancosExteriores(t);
}

QString IdentificadorAcreedor(const QString& nif, const QString& sufijo, const QString& pais, bool conGuiones)
{
    if (nif.isEmpty())
        return QString();
    QString limpio = LimpiarTexto(nif, 0, kQuitarNIF, QString());
    if (limpio.size() < 9)
        limpio.prepend(u'0');
    const QString paisMayusculas = pais.toUpper();
    const QString comprobacion = limpio + paisMayusculas + QStringLiteral("00");
    QString digitos;
    for (QChar c : comprobacion) {
        if (c >= u'A' && c <= u'Z')
            digitos += QString::number(c.unicode() - 55);
        else
            digitos += c;
    }
    // The remainder in the pieces a 32-bit number could always hold.
    int64_t resto = ValorInicial(digitos.mid(0, 9)) % 97;
    for (const auto& [desde, largo] : {std::pair{9, 7}, std::pair{16, 7}, std::pair{23, 6}})
        resto = ValorInicial(QString::number(resto) + digitos.mid(desde, largo)) % 97;
    const int64_t control = 98 - resto;
    const QString cifras = QString::number(control).rightJustified(2, u'0');
    if (conGuiones)
        return paisMayusculas + cifras + u'-' + sufijo + u'-' + limpio;
    return paisMayusculas + cifras + sufijo + limpio;
}

namespace {

bool LetraOCifra(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// The remainder modulo 97 of the digit text of `texto`, letters counted 10 to 35: a digit at a time, so that no
// length is cut short.
int Resto97(QStringView texto)
{
    int resto = 0;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        const int valor = u <= u'9' ? u - u'0' : (u <= u'Z' ? u - u'A' : u - u'a') + 10;
        resto = (resto * (valor < 10 ? 10 : 100) + valor) % 97;
    }
    return resto;
}

} // namespace

bool IdentificadorAcreedorValido(const QString& identificador)
{
    const qsizetype largo = identificador.size();
    if (largo < 8 || largo > 35)
        return false;
    for (qsizetype i = 0; i < largo; ++i) {
        const QChar c = identificador.at(i);
        const bool cifra = c >= u'0' && c <= u'9';
        if (!LetraOCifra(c) || (i < 2 && cifra) || (i >= 2 && i < 4 && !cifra))
            return false;
    }
    const QStringView nacional = QStringView(identificador).mid(7);
    if (std::all_of(nacional.begin(), nacional.end(), [](QChar c) { return c == u'0'; }))
        return false;
    const QString comprobacion = nacional.toString() + identificador.left(4);
    return Resto97(comprobacion) == 1;
}

QString Rellenar(const QString& texto, int16_t longitud, const QString& caracter)
{
    QString r = texto;
    for (qsizetype i = texto.size(); i < longitud; ++i)
        r += caracter;
    return r;
}

void AnadirPiezaCuenta(QString& destino, QStringView pieza, qsizetype largo)
{
    qsizetype anadidos = 0;
    for (const QChar c : pieza) {
        if (largo >= 0 && anadidos == largo)
            break;
        // only what an IBAN is made of: a digit of another script or a letter with an accent is no account's,
        // and a bank refuses the file that carries it
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            destino += QChar(u - (u'a' - u'A'));
        else if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
            destino += c;
        else
            continue;
        ++anadidos;
    }
}

} // namespace normaBanco
