// The SQLite functions that compute the dialect's operators and functions, the "JURN" collation and the
// dialect's LIKE, registered on a connection by RegistrarFuncionesJet.
#include "platform/db/ColacionJurn.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatoJet.h"
#include "platform/db/JetSql.h"
#include "platform/db/PatronJet.h"
#include "platform/db/ValorSql.h"
#include "platform/db/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include "platform/os/Reloj.h"

namespace db {

namespace {

using Valor = sqlite3_value*;

// ---- reading values

bool EsNulo(Valor v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}
bool EsNumero(Valor v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

QString TextoCrudo(Valor v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

// A stored date text ("yyyy-mm-dd", with " hh:mm:ss", or "hh:mm:ss") as the program writes the date.
std::optional<QString> TextoDeFecha(const char* p, int n)
{
    if (const auto dias = LeerFechaIso(p, n))
        return Variant::fecha(*dias).toString();
    return std::nullopt;
}

// The value as text, as the dialect turns a value into text: numbers with the program's decimal separator
// and the digits of their kind, dates as the program writes them ("01/02/2024").
QString Texto(Valor v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return VariantDeReal(sqlite3_value_double(v)).toString();
    default:
        break;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (auto fecha = TextoDeFecha(p, sqlite3_value_bytes(v)))
        return *fecha;
    return TextoCrudo(v);
}

int Cifras(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// The day count of a stored date text: "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss]" or "hh:mm[:ss]".
std::optional<double> LeerIso(const char* p, int n)
{
    double dias = 0;
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        const int a = Cifras(p, 4), m = Cifras(p + 5, 2), d = Cifras(p + 8, 2);
        const QDate f(a, m, d);
        if (a < 0 || m < 0 || d < 0 || !f.isValid())
            return std::nullopt;
        dias = Variant::diasDesdeFecha(f);
        if (n == 10)
            return dias;
        if (p[10] != ' ' && p[10] != 'T')
            return std::nullopt;
        p += 11;
        n -= 11;
    }
    if ((n == 5 || n == 8) && p[2] == ':' && (n == 5 || p[5] == ':')) {
        const int h = Cifras(p, 2), mi = Cifras(p + 3, 2), s = n == 8 ? Cifras(p + 6, 2) : 0;
        if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
            return std::nullopt;
        return dias + (h * 3600 + mi * 60 + s) / 86400.0;
    }
    return std::nullopt;
}

std::optional<double> FechaIso(Valor v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    return LeerIso(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// A value as the Variant of its kind: a stored date text is a date.
Variant ComoVariant(Valor v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Variant::null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        if (i >= INT32_MIN && i <= INT32_MAX)
            return Variant(int32_t(i));
        return Variant(double(i));
    }
    case SQLITE_FLOAT:
        return VariantDeReal(sqlite3_value_double(v));
    default:
        break;
    }
    if (const auto f = FechaIso(v))
        return Variant::fecha(*f);
    return Variant(TextoCrudo(v));
}

double Numero(Valor v)
{
    if (EsNumero(v))
        return sqlite3_value_double(v);
    return ComoVariant(v).toDouble(); // Null: error 94; a text that is no number: error 13
}

double Dias(Valor v)
{
    return ComoVariant(v).toFecha();
}

QDate Dia(Valor v)
{
    return Variant::fechaDesdeDias(Dias(v));
}

// Rounds half to even to a whole number that fits 64 bits.
sqlite3_int64 Entero(double x)
{
    const double r = std::nearbyint(x);
    if (!(r > -9.2e18 && r < 9.2e18))
        Lanzar(ErrDesbordamiento);
    return static_cast<sqlite3_int64>(r);
}

[[noreturn]] void ArgumentoNoValido(const char* funcion)
{
    throw ErrorJurn(5,
                    QStringLiteral("Argumento o llamada a procedimiento no válida en %1").arg(QLatin1String(funcion)));
}

// ---- results

void ResultadoTexto(sqlite3_context* c, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(c, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// A day count as the stored text (FechaIso): the date alone at midnight, the time alone on day 0.
void ResultadoFecha(sqlite3_context* c, double dias)
{
    ResultadoTexto(c, db::FechaIso(dias));
}

void ResultadoReal(sqlite3_context* c, double x)
{
    if (!std::isfinite(x)) {
        ErrorDeFuncion(c, "Desbordamiento", -1);
        return;
    }
    sqlite3_result_double(c, x);
}

using Cuerpo = void (*)(sqlite3_context*, int, Valor*);

// Runs a function body, turning a raised ErrorJurn into the statement's error.
template <Cuerpo F> void Protegida(sqlite3_context* c, int n, Valor* v)
{
    try {
        F(c, n, v);
    } catch (const ErrorJurn& e) {
        ErrorDeFuncion(c, e);
    } catch (const std::exception& e) {
        ErrorDeFuncion(c, e.what(), -1);
    }
}

// Most functions give Null for a Null first argument.
#define NULO_SI_NULO(i)                                                                                                \
    if (EsNulo(v[i])) {                                                                                                \
        sqlite3_result_null(c);                                                                                        \
        return;                                                                                                        \
    }

// ---- operators

void Concatenar(sqlite3_context* c, int n, Valor* v)
{
    QByteArray r;
    bool alguno = false;
    for (int i = 0; i < n; ++i) {
        if (EsNulo(v[i]))
            continue;
        alguno = true;
        if (sqlite3_value_type(v[i]) != SQLITE_TEXT) {
            r.append(Texto(v[i]).toUtf8());
            continue;
        }
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v[i]));
        const int largo = sqlite3_value_bytes(v[i]);
        if (auto fecha = TextoDeFecha(p, largo))
            r.append(fecha->toUtf8());
        else
            r.append(p, largo);
    }
    if (!alguno)
        sqlite3_result_null(c);
    else
        sqlite3_result_text(c, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

// A number from an operand of + or -: the empty text counts as 0.
double Operando(Valor v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 0)
        return 0;
    return Numero(v);
}

void SumaOResta(sqlite3_context* c, Valor* v, bool suma)
{
    if (EsNulo(v[0]) || EsNulo(v[1])) {
        sqlite3_result_null(c);
        return;
    }
    const int ta = sqlite3_value_type(v[0]), tb = sqlite3_value_type(v[1]);
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        sqlite3_int64 r = 0;
        const sqlite3_int64 a = sqlite3_value_int64(v[0]), b = sqlite3_value_int64(v[1]);
        if (!(suma ? __builtin_add_overflow(a, b, &r) : __builtin_sub_overflow(a, b, &r))) {
            sqlite3_result_int64(c, r);
            return;
        }
        ResultadoReal(c, suma ? double(a) + double(b) : double(a) - double(b));
        return;
    }
    const auto fa = FechaIso(v[0]);
    const auto fb = FechaIso(v[1]);
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
        if (!suma && fa && fb) { // date - date: the days between them
            ResultadoReal(c, *fa - *fb);
            return;
        }
        if (suma) { // text + text joins them
            Concatenar(c, 2, v);
            return;
        }
    }
    if (fa && !fb) { // date ± days is a date
        ResultadoFecha(c, suma ? *fa + Operando(v[1]) : *fa - Operando(v[1]));
        return;
    }
    if (fb && !fa && suma) {
        ResultadoFecha(c, Operando(v[0]) + *fb);
        return;
    }
    const double a = Operando(v[0]), b = Operando(v[1]);
    const double r = suma ? a + b : a - b;
    if (ta != SQLITE_FLOAT && tb != SQLITE_FLOAT && r == std::floor(r) && std::fabs(r) < 9e15)
        sqlite3_result_int64(c, sqlite3_int64(r));
    else
        ResultadoReal(c, r);
}

void Suma(sqlite3_context* c, int, Valor* v)
{
    SumaOResta(c, v, true);
}
void Resta(sqlite3_context* c, int, Valor* v)
{
    SumaOResta(c, v, false);
}

// Mod and \ work on the operands rounded to whole numbers.
void Modulo(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    NULO_SI_NULO(1);
    const sqlite3_int64 a = Entero(Numero(v[0])), b = Entero(Numero(v[1]));
    if (b == 0)
        throw ErrorJurn(11, QStringLiteral("División por cero"));
    sqlite3_result_int64(c, a % b);
}

void DivisionEntera(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    NULO_SI_NULO(1);
    const sqlite3_int64 a = Entero(Numero(v[0])), b = Entero(Numero(v[1]));
    if (b == 0)
        throw ErrorJurn(11, QStringLiteral("División por cero"));
    sqlite3_result_int64(c, a / b);
}

void Potencia(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    NULO_SI_NULO(1);
    ResultadoReal(c, std::pow(Numero(v[0]), Numero(v[1])));
}

// ---- LIKE

// Whether a value matches: a stored date as the program shows it ("01-03-2026"), as whoever searches what a list
// shows expects; a time alone and any other text as stored; a number as the dialect writes it.
bool CoincideLike(const PatronJet& patron, Valor v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return patron.Coincide(Texto(v));
    const auto* t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (const auto dias = n == 8 ? std::nullopt : LeerFechaIso(reinterpret_cast<const char*>(t), n))
        return patron.Coincide(Variant::fechaDesdeDias(*dias).toString(QStringLiteral("dd-MM-yyyy")));
    return patron.Coincide(t, std::size_t(n));
}

void Like(sqlite3_context* c, int, Valor* v)
{
    if (EsNulo(v[0]) || EsNulo(v[1])) {
        sqlite3_result_null(c);
        return;
    }
    const auto* patron = static_cast<const PatronJet*>(sqlite3_get_auxdata(c, 0));
    std::optional<PatronJet> compilado;
    if (!patron) {
        QString error;
        compilado = PatronJet::Compilar(sqlite3_value_text(v[0]), std::size_t(sqlite3_value_bytes(v[0])), &error);
        if (!compilado) {
            const QByteArray m = QStringLiteral("Patrón de LIKE no válido: %1").arg(error).toUtf8();
            ErrorDeFuncion(c, m.constData(), int(m.size()));
            return;
        }
        // A copy kept for the next rows (SQLite may drop it at once: this row uses its own).
        sqlite3_set_auxdata(c, 0, new PatronJet(*compilado), [](void* p) { delete static_cast<PatronJet*>(p); });
        patron = &*compilado;
    }
    sqlite3_result_int(c, CoincideLike(*patron, v[1]) ? 1 : 0);
}

// ---- texts

void Left(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    const sqlite3_int64 n = Entero(Numero(v[1]));
    if (n < 0)
        ArgumentoNoValido("Left");
    ResultadoTexto(c, Texto(v[0]).left(qsizetype(n)));
}

void Right(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    const sqlite3_int64 n = Entero(Numero(v[1]));
    if (n < 0)
        ArgumentoNoValido("Right");
    ResultadoTexto(c, Texto(v[0]).right(qsizetype(n)));
}

void Mid(sqlite3_context* c, int n, Valor* v)
{
    NULO_SI_NULO(0);
    const sqlite3_int64 desde = Entero(Numero(v[1]));
    const sqlite3_int64 largo = n > 2 ? Entero(Numero(v[2])) : -1;
    if (desde < 1 || (n > 2 && largo < 0))
        ArgumentoNoValido("Mid");
    ResultadoTexto(c, Texto(v[0]).mid(qsizetype(desde - 1), qsizetype(largo)));
}

void Len(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    sqlite3_result_int64(c, Texto(v[0]).size());
}

void UCase(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Texto(v[0]).toUpper());
}

void LCase(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Texto(v[0]).toLower());
}

QString Recortar(QString s, bool izquierda, bool derecha)
{
    qsizetype i = 0, j = s.size();
    while (izquierda && i < j && s[i] == u' ')
        ++i;
    while (derecha && j > i && s[j - 1] == u' ')
        --j;
    return s.mid(i, j - i);
}

void Trim(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Recortar(Texto(v[0]), true, true));
}

void LTrim(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Recortar(Texto(v[0]), true, false));
}

void RTrim(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Recortar(Texto(v[0]), false, true));
}

// InStr([start,] text, sought): the 1-based place of `sought`, compared as the collation compares letters.
void InStr(sqlite3_context* c, int n, Valor* v)
{
    const int base = n == 3 ? 1 : 0;
    sqlite3_int64 desde = 1;
    if (n == 3) {
        if (EsNulo(v[0]))
            Lanzar(ErrUsoNoValidoNull);
        desde = Entero(Numero(v[0]));
        if (desde < 1)
            ArgumentoNoValido("InStr");
    }
    if (EsNulo(v[base]) || EsNulo(v[base + 1])) {
        sqlite3_result_null(c);
        return;
    }
    const QString texto = Texto(v[base]);
    const QString buscado = Texto(v[base + 1]);
    if (desde > texto.size()) {
        sqlite3_result_int(c, 0);
        return;
    }
    if (buscado.isEmpty()) {
        sqlite3_result_int64(c, desde);
        return;
    }
    for (qsizetype i = qsizetype(desde - 1); i + buscado.size() <= texto.size(); ++i) {
        qsizetype k = 0;
        while (k < buscado.size() && colacion::Peso(texto[i + k].unicode()) == colacion::Peso(buscado[k].unicode()))
            ++k;
        if (k == buscado.size()) {
            sqlite3_result_int64(c, i + 1);
            return;
        }
    }
    sqlite3_result_int(c, 0);
}

void Replace(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    QString s = Texto(v[0]);
    const QString buscado = Texto(v[1]);
    if (!buscado.isEmpty())
        s.replace(buscado, Texto(v[2]));
    ResultadoTexto(c, s);
}

// ---- numbers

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

void ResultadoValorSql(sqlite3_context* c, const ValorSql& r)
{
    switch (r.clase) {
    case ValorSql::Clase::Nulo:
        sqlite3_result_null(c);
        break;
    case ValorSql::Clase::Entero:
        sqlite3_result_int64(c, r.entero);
        break;
    case ValorSql::Clase::Real:
        sqlite3_result_double(c, r.real);
        break;
    case ValorSql::Clase::Texto:
        sqlite3_result_text(c, r.texto.constData(), int(r.texto.size()), SQLITE_TRANSIENT);
        break;
    }
}

// Whether a field of the kind stores the value as it comes: Null (but in a Yes/No field), a whole number in the
// kind's range, a finite Double, an ISO date.
bool GuardaComoLlega(TipoCampo tipo, Valor v)
{
    const sqlite3_int64 i = sqlite3_value_int64(v);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return tipo != TipoCampo::Boolean;
    case SQLITE_FLOAT:
        return tipo == TipoCampo::Double && std::isfinite(sqlite3_value_double(v));
    case SQLITE_INTEGER:
        return (tipo == TipoCampo::Long && i >= INT32_MIN && i <= INT32_MAX) ||
               (tipo == TipoCampo::Integer && i >= INT16_MIN && i <= INT16_MAX) ||
               (tipo == TipoCampo::Byte && i >= 0 && i <= 255) || (tipo == TipoCampo::Boolean && (i == 0 || i == -1));
    default:
        return tipo == TipoCampo::Date &&
               LeerFechaIso(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

// What an INSERT or UPDATE writes to a field that holds no text (the second argument is its kind, the third its
// name), stored as a record set stores it (ValorParaCampo, which raises the field's error).
void ValorDeCampo(sqlite3_context* c, int, Valor* v)
{
    const auto tipo = TipoCampo(sqlite3_value_int(v[1]));
    if (GuardaComoLlega(tipo, v[0])) {
        sqlite3_result_value(c, v[0]);
        return;
    }
    FieldDef campo;
    campo.nombre = TextoCrudo(v[2]);
    campo.tipo = tipo;
    ResultadoValorSql(c, ValorParaCampo(campo, ComoVariant(v[0])));
}

void CDbl(sqlite3_context* c, int, Valor* v)
{
    ResultadoReal(c, ComoVariant(v[0]).toDouble());
}
void CSng(sqlite3_context* c, int, Valor* v)
{
    ResultadoReal(c, double(ComoVariant(v[0]).toSingle()));
}
void CLng(sqlite3_context* c, int, Valor* v)
{
    sqlite3_result_int64(c, ComoVariant(v[0]).toLong());
}
void CInt(sqlite3_context* c, int, Valor* v)
{
    sqlite3_result_int64(c, ComoVariant(v[0]).toInteger());
}
void CCur(sqlite3_context* c, int, Valor* v)
{
    ResultadoReal(c, ComoVariant(v[0]).toCurrency());
}
void CBool(sqlite3_context* c, int, Valor* v)
{
    sqlite3_result_int(c, ComoVariant(v[0]).toBool() ? -1 : 0);
}
void CDate(sqlite3_context* c, int, Valor* v)
{
    ResultadoFecha(c, ComoVariant(v[0]).toFecha());
}

// CStr: a stored date comes as "dd/mm/yyyy", a number with the program's decimal separator.
void CStr(sqlite3_context* c, int, Valor* v)
{
    ResultadoTexto(c, ComoVariant(v[0]).toString());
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

void Formato(sqlite3_context* c, int n, Valor* v)
{
    NULO_SI_NULO(0);
    ValorFormato valor;
    if (EsNumero(v[0])) {
        valor.tipo = ValorFormato::Tipo::Numero;
        valor.numero = sqlite3_value_double(v[0]);
    } else if (const auto f = FechaIso(v[0])) {
        valor.tipo = ValorFormato::Tipo::Fecha;
        valor.numero = *f;
    } else {
        valor.texto = TextoCrudo(v[0]);
    }
    ResultadoTexto(c, FormatoJet(valor, n > 1 && !EsNulo(v[1]) ? Texto(v[1]) : QString()));
}

// ---- dates

void Year(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    sqlite3_result_int(c, Dia(v[0]).year());
}

void Month(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    sqlite3_result_int(c, Dia(v[0]).month());
}

void Day(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    sqlite3_result_int(c, Dia(v[0]).day());
}

int SegundosDelDia(Valor v)
{
    const double d = Dias(v);
    return int(std::lround((d - std::floor(d)) * 86400.0)) % 86400;
}

void Hour(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    sqlite3_result_int(c, SegundosDelDia(v[0]) / 3600);
}

void Minute(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    sqlite3_result_int(c, SegundosDelDia(v[0]) / 60 % 60);
}

void Second(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    sqlite3_result_int(c, SegundosDelDia(v[0]) % 60);
}

// Weekday(date[, first day]): 1 for Sunday unless another first day (1 Sunday .. 7 Saturday) is given.
void Weekday(sqlite3_context* c, int n, Valor* v)
{
    NULO_SI_NULO(0);
    const int primero = n > 1 ? int(Entero(Numero(v[1]))) : 1;
    if (primero < 1 || primero > 7)
        ArgumentoNoValido("Weekday");
    const int domingoUno = Dia(v[0]).dayOfWeek() % 7 + 1;
    sqlite3_result_int(c, (domingoUno - primero + 7) % 7 + 1);
}

void Now(sqlite3_context* c, int, Valor*)
{
    const QDateTime ahora = os::Ahora();
    ResultadoTexto(c, ahora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void Date(sqlite3_context* c, int, Valor*)
{
    ResultadoTexto(c, os::Hoy().toString(QStringLiteral("yyyy-MM-dd")));
}

void Time(sqlite3_context* c, int, Valor*)
{
    ResultadoTexto(c, os::Ahora().time().toString(QStringLiteral("HH:mm:ss")));
}

// DateSerial(year, month, day): months and days out of range carry over (month 13 is January of the next year,
// day 0 the last day of the month before); years 0-29 are 2000-2029, 30-99 are 1930-1999.
void DateSerial(sqlite3_context* c, int, Valor* v)
{
    for (int i = 0; i < 3; ++i)
        if (EsNulo(v[i]))
            Lanzar(ErrUsoNoValidoNull);
    sqlite3_int64 a = Entero(Numero(v[0]));
    const sqlite3_int64 m = Entero(Numero(v[1]));
    const sqlite3_int64 d = Entero(Numero(v[2]));
    if (a >= 0 && a < 30)
        a += 2000;
    else if (a >= 30 && a < 100)
        a += 1900;
    if (a < 100 || a > 9999 || std::llabs(m) > 120000 || std::llabs(d) > 3660000)
        ArgumentoNoValido("DateSerial");
    const QDate f = QDate(int(a), 1, 1).addMonths(int(m - 1)).addDays(d - 1);
    if (!f.isValid() || f.year() < 100 || f.year() > 9999)
        ArgumentoNoValido("DateSerial");
    ResultadoFecha(c, Variant::diasDesdeFecha(f));
}

void TimeSerial(sqlite3_context* c, int, Valor* v)
{
    for (int i = 0; i < 3; ++i)
        if (EsNulo(v[i]))
            Lanzar(ErrUsoNoValidoNull);
    const double segundos =
        double(Entero(Numero(v[0]))) * 3600 + double(Entero(Numero(v[1]))) * 60 + double(Entero(Numero(v[2])));
    ResultadoFecha(c, segundos / 86400.0);
}

enum class Intervalo
{
    Anio,
    Trimestre,
    Mes,
    Dia,
    Semana,
    SemanaNatural,
    Hora,
    Minuto,
    Segundo
};

Intervalo LeerIntervalo(Valor v, const char* funcion)
{
    const QString t = Texto(v).trimmed().toLower();
    if (t == QLatin1String("yyyy"))
        return Intervalo::Anio;
    if (t == QLatin1String("q"))
        return Intervalo::Trimestre;
    if (t == QLatin1String("m"))
        return Intervalo::Mes;
    if (t == QLatin1String("d") || t == QLatin1String("y"))
        return Intervalo::Dia;
    if (t == QLatin1String("w"))
        return Intervalo::Semana;
    if (t == QLatin1String("ww"))
        return Intervalo::SemanaNatural;
    if (t == QLatin1String("h"))
        return Intervalo::Hora;
    if (t == QLatin1String("n"))
        return Intervalo::Minuto;
    if (t == QLatin1String("s"))
        return Intervalo::Segundo;
    ArgumentoNoValido(funcion);
}

// DateAdd(interval, number, date); adding months keeps the day, or the last day of a shorter month.
void DateAdd(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(2);
    const Intervalo i = LeerIntervalo(v[0], "DateAdd");
    if (EsNulo(v[1]))
        Lanzar(ErrUsoNoValidoNull);
    const double n = double(Entero(Numero(v[1])));
    const double dias = Dias(v[2]);
    const double dia = std::floor(dias);
    const double hora = dias - dia;
    const QDate f = Variant::fechaDesdeDias(dia);
    switch (i) {
    case Intervalo::Anio:
        return ResultadoFecha(c, Variant::diasDesdeFecha(f.addYears(int(n))) + hora);
    case Intervalo::Trimestre:
        return ResultadoFecha(c, Variant::diasDesdeFecha(f.addMonths(int(n * 3))) + hora);
    case Intervalo::Mes:
        return ResultadoFecha(c, Variant::diasDesdeFecha(f.addMonths(int(n))) + hora);
    case Intervalo::Dia:
        return ResultadoFecha(c, dias + n);
    case Intervalo::Semana:
    case Intervalo::SemanaNatural:
        return ResultadoFecha(c, dias + 7 * n);
    case Intervalo::Hora:
        return ResultadoFecha(c, dias + n / 24);
    case Intervalo::Minuto:
        return ResultadoFecha(c, dias + n / 1440);
    case Intervalo::Segundo:
        return ResultadoFecha(c, dias + n / 86400);
    }
}

// DateDiff(interval, date1, date2): how many interval boundaries lie from date1 to date2.
void DateDiff(sqlite3_context* c, int, Valor* v)
{
    if (EsNulo(v[1]) || EsNulo(v[2])) {
        sqlite3_result_null(c);
        return;
    }
    const Intervalo i = LeerIntervalo(v[0], "DateDiff");
    const double d1 = Dias(v[1]), d2 = Dias(v[2]);
    const QDate f1 = Variant::fechaDesdeDias(d1), f2 = Variant::fechaDesdeDias(d2);
    const double s1 = std::round(d1 * 86400.0), s2 = std::round(d2 * 86400.0);
    sqlite3_int64 r = 0;
    switch (i) {
    case Intervalo::Anio:
        r = f2.year() - f1.year();
        break;
    case Intervalo::Trimestre:
        r = (f2.year() * 4 + (f2.month() - 1) / 3) - (f1.year() * 4 + (f1.month() - 1) / 3);
        break;
    case Intervalo::Mes:
        r = (f2.year() * 12 + f2.month()) - (f1.year() * 12 + f1.month());
        break;
    case Intervalo::Dia:
        r = sqlite3_int64(std::floor(d2) - std::floor(d1));
        break;
    case Intervalo::Semana:
        r = sqlite3_int64(std::trunc((std::floor(d2) - std::floor(d1)) / 7));
        break;
    case Intervalo::SemanaNatural: // Sundays crossed; day 1 (31-12-1899) was a Sunday
        r = sqlite3_int64(std::floor((std::floor(d2) - 1) / 7) - std::floor((std::floor(d1) - 1) / 7));
        break;
    case Intervalo::Hora:
        r = sqlite3_int64(std::floor(s2 / 3600) - std::floor(s1 / 3600));
        break;
    case Intervalo::Minuto:
        r = sqlite3_int64(std::floor(s2 / 60) - std::floor(s1 / 60));
        break;
    case Intervalo::Segundo:
        r = sqlite3_int64(s2 - s1);
        break;
    }
    sqlite3_result_int64(c, r);
}

// ---- First and Last

void PrimeroPaso(sqlite3_context* c, int, Valor* v)
{
    auto** guardado = static_cast<sqlite3_value**>(sqlite3_aggregate_context(c, sizeof(sqlite3_value*) + 1));
    if (!guardado)
        return;
    auto* marca = reinterpret_cast<char*>(guardado + 1);
    if (*marca == 0) {
        *guardado = sqlite3_value_dup(v[0]);
        *marca = 1;
    }
}

void UltimoPaso(sqlite3_context* c, int, Valor* v)
{
    auto** guardado = static_cast<sqlite3_value**>(sqlite3_aggregate_context(c, sizeof(sqlite3_value*) + 1));
    if (!guardado)
        return;
    sqlite3_value_free(*guardado);
    *guardado = sqlite3_value_dup(v[0]);
}

void PrimeroOUltimoFin(sqlite3_context* c)
{
    auto** guardado = static_cast<sqlite3_value**>(sqlite3_aggregate_context(c, 0));
    if (!guardado || !*guardado) {
        sqlite3_result_null(c);
        return;
    }
    sqlite3_result_value(c, *guardado);
    sqlite3_value_free(*guardado);
    *guardado = nullptr;
}

int Colacion(void*, int na, const void* a, int nb, const void* b)
{
    return colacion::CompararUtf8(static_cast<const unsigned char*>(a), std::size_t(na),
                                  static_cast<const unsigned char*>(b), std::size_t(nb));
}

struct Registro
{
    const char* nombre;
    int minimo;
    int maximo;
    Cuerpo f;
    bool determinista = true;
};

const Registro kRegistros[] = {
    {"jet_concat", -1, -1, &Protegida<Concatenar>},
    {"jet_campo", 3, 3, &Protegida<ValorDeCampo>},
    {"jet_suma", 2, 2, &Protegida<Suma>},
    {"jet_resta", 2, 2, &Protegida<Resta>},
    {"jet_mod", 2, 2, &Protegida<Modulo>},
    {"jet_divent", 2, 2, &Protegida<DivisionEntera>},
    {"jet_pow", 2, 2, &Protegida<Potencia>},
    {"like", 2, 2, &Protegida<Like>},
    {"jet_left", 2, 2, &Protegida<Left>},
    {"jet_right", 2, 2, &Protegida<Right>},
    {"jet_mid", 2, 3, &Protegida<Mid>},
    {"jet_len", 1, 1, &Protegida<Len>},
    {"jet_ucase", 1, 1, &Protegida<UCase>},
    {"jet_lcase", 1, 1, &Protegida<LCase>},
    {"jet_trim", 1, 1, &Protegida<Trim>},
    {"jet_ltrim", 1, 1, &Protegida<LTrim>},
    {"jet_rtrim", 1, 1, &Protegida<RTrim>},
    {"jet_instr", 2, 3, &Protegida<InStr>},
    {"jet_replace", 3, 3, &Protegida<Replace>},
    {"jet_val", 1, 1, &Protegida<Val>},
    {"jet_cdbl", 1, 1, &Protegida<CDbl>},
    {"jet_csng", 1, 1, &Protegida<CSng>},
    {"jet_clng", 1, 1, &Protegida<CLng>},
    {"jet_cint", 1, 1, &Protegida<CInt>},
    {"jet_ccur", 1, 1, &Protegida<CCur>},
    {"jet_cstr", 1, 1, &Protegida<CStr>},
    {"jet_cdate", 1, 1, &Protegida<CDate>},
    {"jet_cbool", 1, 1, &Protegida<CBool>},
    {"jet_int", 1, 1, &Protegida<Int>},
    {"jet_fix", 1, 1, &Protegida<Fix>},
    {"jet_abs", 1, 1, &Protegida<Abs>},
    {"jet_sgn", 1, 1, &Protegida<Sgn>},
    {"jet_round", 1, 2, &Protegida<Round>},
    {"jet_format", 1, 2, &Protegida<Formato>},
    {"jet_year", 1, 1, &Protegida<Year>},
    {"jet_month", 1, 1, &Protegida<Month>},
    {"jet_day", 1, 1, &Protegida<Day>},
    {"jet_hour", 1, 1, &Protegida<Hour>},
    {"jet_minute", 1, 1, &Protegida<Minute>},
    {"jet_second", 1, 1, &Protegida<Second>},
    {"jet_weekday", 1, 2, &Protegida<Weekday>},
    {"jet_now", 0, 0, &Protegida<Now>, false},
    {"jet_date", 0, 0, &Protegida<Date>, false},
    {"jet_time", 0, 0, &Protegida<Time>, false},
    {"jet_dateserial", 3, 3, &Protegida<DateSerial>},
    {"jet_timeserial", 3, 3, &Protegida<TimeSerial>},
    {"jet_dateadd", 3, 3, &Protegida<DateAdd>},
    {"jet_datediff", 3, 3, &Protegida<DateDiff>},
};

} // namespace

void RegistrarFuncionesJet(sqlite3* conexion)
{
    auto comprobar = [&](int rc, const char* que) {
        if (rc != SQLITE_OK)
            Lanzar(ErrMotor, QStringLiteral("no se pudo registrar %1").arg(QLatin1String(que)));
    };
    comprobar(sqlite3_create_collation_v2(conexion, "JURN", SQLITE_UTF8, nullptr, &Colacion, nullptr), "JURN");
    for (const Registro& r : kRegistros) {
        const int flags = SQLITE_UTF8 | (r.determinista ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
        const int desde = r.minimo, hasta = r.maximo;
        for (int n = desde; n <= hasta; ++n)
            comprobar(sqlite3_create_function_v2(conexion, r.nombre, n, flags, nullptr, r.f, nullptr, nullptr, nullptr),
                      r.nombre);
    }
    for (const char* nombre : {"jet_first", "jet_last"}) {
        const bool primero = nombre[4] == 'f';
        comprobar(sqlite3_create_function_v2(conexion, nombre, 1, SQLITE_UTF8, nullptr, nullptr,
                                             primero ? &Protegida<PrimeroPaso> : &Protegida<UltimoPaso>,
                                             &PrimeroOUltimoFin, nullptr),
                  nombre);
    }
}

} // namespace db
