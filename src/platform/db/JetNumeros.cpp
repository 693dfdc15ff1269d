// The dialect's number functions: Val, Int, Fix, Abs, Sgn and Round.
#include "platform/db/JetArgumentos.h"

#include <cmath>
#include <cstdlib>

namespace db::jet {

namespace {

bool EsBlanco(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r';
}

// Val of "&H..." and "&O...": a whole number in base 16 or 8 up to the first character that is not a digit
// of the base. Up to four hexadecimal digits' worth it is an Integer ("&HFFFF" is -1), beyond that, or with
// a closing "&", a Long ("&HFFFF&" is 65535); more than 32 bits overflow. nullopt without the prefix.
std::optional<double> ValEnBase(const QString& t)
{
    QString s;
    for (const QChar ch : t)
        if (!EsBlanco(ch))
            s += ch;
    if (s.size() < 2 || s[0] != u'&')
        return std::nullopt;
    const QChar prefijo = s[1].toUpper();
    const int base = prefijo == u'H' ? 16 : (prefijo == u'O' ? 8 : 0);
    if (base == 0)
        return std::nullopt;
    quint64 valor = 0;
    qsizetype i = 2;
    for (; i < s.size(); ++i) {
        const int cifra = s[i].unicode() < 128 ? QStringLiteral("0123456789ABCDEF").indexOf(s[i].toUpper()) : -1;
        if (cifra < 0 || cifra >= base)
            break;
        valor = valor * quint64(base) + quint64(cifra);
        if (valor > 0xFFFFFFFFu)
            Lanzar(ErrDesbordamiento);
    }
    const bool largo = i < s.size() && s[i] == u'&';
    if (!largo && valor <= 0xFFFFu)
        return double(int16_t(uint16_t(valor)));
    return double(int32_t(uint32_t(valor)));
}

// Val: the number at the start of a text, read with "." as the decimal point whatever the settings; blanks
// are skipped, reading stops at the first character that is not part of a number.
void Val(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    if (EsNumero(v[0])) {
        sqlite3_result_value(c, v[0]);
        return;
    }
    const QString t = Texto(v[0]);
    if (const auto x = ValEnBase(t)) {
        ResultadoReal(c, *x);
        return;
    }
    QString limpio;
    bool punto = false, exponente = false, cifras = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (EsBlanco(ch))
            continue;
        if (ch.isDigit() && ch.unicode() < 128) {
            limpio += ch;
            cifras = true;
        } else if ((ch == u'-' || ch == u'+') && (limpio.isEmpty() || (exponente && limpio.endsWith(u'e')))) {
            limpio += ch;
        } else if (ch == u'.' && !punto && !exponente) {
            limpio += ch;
            punto = true;
        } else if ((ch == u'e' || ch == u'E' || ch == u'd' || ch == u'D') && cifras && !exponente) {
            limpio += u'e';
            exponente = true;
        } else {
            break;
        }
    }
    while (!limpio.isEmpty() && !limpio.back().isDigit() && limpio.back() != u'.')
        limpio.chop(1);
    bool ok = false;
    const double x = limpio.toDouble(&ok);
    ResultadoReal(c, ok ? x : 0.0);
}

void ResultadoEnteroOReal(sqlite3_context* c, Valor original, double x)
{
    if (sqlite3_value_type(original) == SQLITE_INTEGER || (std::fabs(x) < 9e15 && x == std::floor(x)))
        sqlite3_result_int64(c, sqlite3_int64(x));
    else
        ResultadoReal(c, x);
}

void Int(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoEnteroOReal(c, v[0], std::floor(Numero(v[0])));
}

void Fix(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoEnteroOReal(c, v[0], std::trunc(Numero(v[0])));
}

void Abs(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    if (sqlite3_value_type(v[0]) == SQLITE_INTEGER && sqlite3_value_int64(v[0]) != INT64_MIN) {
        sqlite3_result_int64(c, std::llabs(sqlite3_value_int64(v[0])));
        return;
    }
    ResultadoReal(c, std::fabs(Numero(v[0])));
}

void Sgn(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    const double x = Numero(v[0]);
    sqlite3_result_int(c, x > 0 ? 1 : (x < 0 ? -1 : 0));
}

// Round(x[, decimals]): half to even, as the dialect rounds.
void Round(sqlite3_context* c, int n, Valor* v)
{
    NULO_SI_NULO(0);
    const sqlite3_int64 decimales = n > 1 ? Entero(Numero(v[1])) : 0;
    if (decimales < 0 || decimales > 15)
        ArgumentoNoValido("Round");
    const double escala = std::pow(10.0, double(decimales));
    const double r = std::nearbyint(Numero(v[0]) * escala) / escala;
    if (decimales == 0)
        ResultadoEnteroOReal(c, v[0], r);
    else
        ResultadoReal(c, r);
}

} // namespace

std::span<const FuncionSql> FuncionesNumeros()
{
    static const FuncionSql k[] = {
        {"jet_val", 1, 1, &Protegida<Val>}, {"jet_int", 1, 1, &Protegida<Int>}, {"jet_fix", 1, 1, &Protegida<Fix>},
        {"jet_abs", 1, 1, &Protegida<Abs>}, {"jet_sgn", 1, 1, &Protegida<Sgn>}, {"jet_round", 1, 2, &Protegida<Round>},
    };
    return k;
}

} // namespace db::jet
