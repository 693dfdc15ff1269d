// Reading the arguments of the dialect's functions and giving their results.
#include "platform/db/JetArgumentos.h"

#include "platform/db/ValorSql.h"

#include <cmath>

namespace db::jet {

namespace {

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

} // namespace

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

} // namespace db::jet
