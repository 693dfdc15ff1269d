/*
 * Carries values between Variant, the four storage classes of ValorSql (null, integer, real, text)
 * and SQLite statements. On the way in, ValorParaCampo applies the rules of a field, or
 * ValorParametro goes by the variant's own type, and Enlazar binds the result. On the way out,
 * LeerCampo rebuilds the declared type and falls back to the storage class when the stored value
 * does not fit it, while LeerExpresion has just the storage class to go by. Dates are written as
 * ISO text and Yes/No fields as 0 or -1, so the writing and reading halves must change together.
 */
#include "platform/db/ValorSql.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace db {

ValorSql ValorSql::deEntero(int64_t v)
{
    ValorSql r;
    r.clase = Clase::Entero;
    r.entero = v;
    return r;
}

ValorSql ValorSql::deReal(double v)
{
    ValorSql r;
    r.clase = Clase::Real;
    r.real = v;
    return r;
}

ValorSql ValorSql::deTexto(const QString& v)
{
    ValorSql r;
    r.clase = Clase::Texto;
    r.texto = v.toUtf8();
    return r;
}

// Values of different classes are unequal even when the numbers agree: integer 1 is not real 1.0.
// Two nulls are equal here, unlike in SQL, and text is compared byte by byte, so case counts.
bool ValorSql::operator==(const ValorSql& o) const
{
    if (clase != o.clase)
        return false;
    switch (clase) {
    case Clase::Nulo:
        return true;
    case Clase::Entero:
        return entero == o.entero;
    case Clase::Real:
        return real == o.real;
    case Clase::Texto:
        return texto == o.texto;
    }
    return false;
}

namespace {

// Seconds of the day from a day count, and the whole day, carrying a rounded 24:00:00 into the next day.
void partirFecha(double dias, int64_t& dia, int& segundos)
{
    // Rounding down keeps the time counted forward from the start of the day for negative counts
    // too: -1.25 is day -2 plus 0.75, 18:00:00, and LeerFechaIso adds the two back to -1.25.
    double d = std::floor(dias);
    long s = std::lround((dias - d) * 86400.0);
    // 1.999999 leaves 86399.91 seconds, which rounds to 86400; it becomes day 2 at 00:00:00, since
    // leerHora accepts no hour 24.
    if (s >= 86400) {
        d += 1;
        s = 0;
    }
    dia = static_cast<int64_t>(d);
    segundos = static_cast<int>(s);
}

// "yyyy-mm-dd": written digit by digit for the years 0 to 9999, for a date is bound this way once for each row a
// statement compares or writes, and QDate::toString goes through the locale's machinery each time.
QString diaTexto(const QDate& f)
{
    int a = 0, m = 0, d = 0;
    f.getDate(&a, &m, &d);
    if (a < 0 || a > 9999)
        return f.toString(QStringLiteral("yyyy-MM-dd"));
    // Keeps the last digit of its argument, so the divisions need no remainder: for 2024, a / 100
    // is 20 and gives '0'.
    const auto cifra = [](int n) { return QChar(char16_t(u'0' + n % 10)); };
    const QChar t[10] = {cifra(a / 1000), cifra(a / 100), cifra(a / 10), cifra(a),      u'-',
                         cifra(m / 10),   cifra(m),       u'-',          cifra(d / 10), cifra(d)};
    return QString(t, 10);
}

// Takes seconds of one day, 0 to 86399: 3725 gives "01:02:05".
QString horaTexto(int s)
{
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Accepts ASCII digits alone, with no sign or blank. It clears ok on failure and does not set it
// on success, so one flag, started as true, can cover several calls.
int digitos(const char* p, int n, bool& ok)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

std::optional<int> leerHora(const char* p, int n)
{
    // The length is tested first, so that the separators are read inside the text.
    if (n != 8 || p[2] != ':' || p[5] != ':')
        return std::nullopt;
    bool ok = true;
    const int h = digitos(p, 2, ok), m = digitos(p + 3, 2, ok), s = digitos(p + 6, 2, ok);
    if (!ok || h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return h * 3600 + m * 60 + s;
}

// Converts through the Variant rules, naming the field in the errors they raise.
template <typename F> auto conCampo(const FieldDef& campo, F&& f) -> decltype(f())
{
    // An overflow becomes an out-of-range error and any other ErrorJurn a type error, both with
    // the field's name. Other exceptions pass through. The handler returns no value, so it relies
    // on Lanzar throwing.
    try {
        return f();
    } catch (const ErrorJurn& e) {
        if (e.numero() == ErrDesbordamiento)
            Lanzar(ErrValorNumericoFueraRango, campo.nombre);
        Lanzar(ErrTipoCampo, campo.nombre);
    }
}

// Both limits are inclusive. A date counts as its number of days, and the limits passed in this
// file fit in 32 bits, which a double holds exactly.
int64_t enteroEnRango(const FieldDef& campo, const Variant& v, int64_t minimo, int64_t maximo)
{
    double d = 0;
    if (v.tipo() == TipoVariant::Long || v.tipo() == TipoVariant::Integer || v.tipo() == TipoVariant::Byte ||
        v.tipo() == TipoVariant::Boolean)
        d = v.toLong();
    else
        d = conCampo(campo, [&] { return v.esFecha() ? v.toFecha() : v.toDouble(); });
    // NaN compares false with both limits and would get past the range check to the integer cast,
    // which is undefined for it.
    if (std::isnan(d))
        Lanzar(ErrTipoCampo, campo.nombre);
    // Rounding comes before the range check: for a Byte, 255.4 becomes 255 and is stored, while
    // 255.5 becomes 256 and is refused. By the half-to-even rule 2.5 gives 2 and 3.5 gives 4.
    d = std::nearbyint(d); // half to even
    if (d < static_cast<double>(minimo) || d > static_cast<double>(maximo))
        Lanzar(ErrValorNumericoFueraRango, campo.nombre);
    return static_cast<int64_t>(d);
}

double realDe(const FieldDef& campo, const Variant& v)
{
    return conCampo(campo, [&] { return v.esFecha() ? v.toFecha() : v.toDouble(); });
}

} // namespace

QString FechaIso(double dias)
{
    int64_t dia = 0;
    int s = 0;
    partirFecha(dias, dia, s);
    // Day zero with a time is written as the time alone: 0.25 gives "06:00:00", which LeerFechaIso
    // reads back as 0.25. Exactly zero has no seconds and is written as a date.
    if (dia == 0 && s > 0)
        return horaTexto(s);
    QString t = diaTexto(Variant::fechaDesdeDias(static_cast<double>(dia)));
    if (s > 0)
        t += u' ' + horaTexto(s);
    return t;
}

// The length picks the form: 8 for a time, 10 for a date, 19 for both. Anything else gives
// nullopt, not an error, so callers can keep the text as it is. The text needs no terminator.
std::optional<double> LeerFechaIso(const char* p, int n)
{
    if (n == 8) {
        if (auto h = leerHora(p, n))
            return *h / 86400.0;
        return std::nullopt;
    }
    if ((n != 10 && n != 19) || p[4] != '-' || p[7] != '-')
        return std::nullopt;
    bool ok = true;
    const int a = digitos(p, 4, ok), m = digitos(p + 5, 2, ok), d = digitos(p + 8, 2, ok);
    if (!ok)
        return std::nullopt;
    const QDate f(a, m, d);
    // The digits may be good and the day still not exist, as in 2023-02-30.
    if (!f.isValid())
        return std::nullopt;
    double dias = Variant::diasDesdeFecha(f);
    if (n == 19) {
        // A single space is the one separator accepted, the same that FechaIso writes; a 'T' is
        // refused.
        if (p[10] != ' ')
            return std::nullopt;
        auto h = leerHora(p + 11, 8);
        if (!h)
            return std::nullopt;
        dias += *h / 86400.0;
    }
    return dias;
}

// There is no field here, so no range, length or required check is made. Dates become the same
// text that ValorParaCampo stores, so a parameter can be compared with a Date column.
ValorSql ValorParametro(const Variant& v)
{
    switch (v.tipo()) {
    case TipoVariant::Empty:
    case TipoVariant::Null:
        return ValorSql::nulo();
    case TipoVariant::Integer:
    case TipoVariant::Long:
    case TipoVariant::Byte:
    case TipoVariant::Boolean:
        return ValorSql::deEntero(v.toLong());
    case TipoVariant::Single:
    case TipoVariant::Double:
    case TipoVariant::Currency:
        return ValorSql::deReal(v.toDouble());
    case TipoVariant::Date:
        return ValorSql::deTexto(FechaIso(v.toFecha()));
    case TipoVariant::String:
        return ValorSql::deTexto(v.toString());
    }
    return ValorSql::nulo();
}

ValorSql ValorParaCampo(const FieldDef& campo, const Variant& v)
{
    // Yes/No is settled before the check for missing values: without a value it is stored as 0,
    // not NULL, and requerido is not consulted. True is stored as -1, though the reading side
    // takes any nonzero number as true.
    if (campo.tipo == TipoCampo::Boolean) {
        if (v.sinValor())
            return ValorSql::deEntero(0);
        return ValorSql::deEntero(conCampo(campo, [&] { return v.toBool(); }) ? -1 : 0);
    }
    if (v.sinValor()) {
        // The field's valorPredeterminado is not looked at here, so a required field without a
        // value raises the error even if it has a default. A caller that wants the default must
        // put it in first.
        if (campo.requerido)
            Lanzar(ErrCampoRequerido, campo.nombre);
        return ValorSql::nulo();
    }
    switch (campo.tipo) {
    case TipoCampo::Boolean:
        break;
    case TipoCampo::Byte:
        return ValorSql::deEntero(enteroEnRango(campo, v, 0, 255));
    case TipoCampo::Integer:
        return ValorSql::deEntero(enteroEnRango(campo, v, INT16_MIN, INT16_MAX));
    case TipoCampo::Long:
        return ValorSql::deEntero(enteroEnRango(campo, v, INT32_MIN, INT32_MAX));
    case TipoCampo::Single: {
        const double d = realDe(campo, v);
        // Checked before narrowing, because casting a finite double beyond the float range is
        // undefined: 1e39 is refused here.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            Lanzar(ErrValorNumericoFueraRango, campo.nombre);
        // Narrowing and widening again leaves the precision of a Single: 0.1 is stored as
        // 0.10000000149011612.
        return ValorSql::deReal(static_cast<double>(static_cast<float>(d)));
    }
    case TipoCampo::Double:
        return ValorSql::deReal(realDe(campo, v));
    case TipoCampo::Currency: {
        const double d = v.tipo() == TipoVariant::Currency ? v.toCurrency() : realDe(campo, v);
        // The limit is the largest 64-bit integer counted in ten-thousandths. Infinity and NaN are
        // refused as well.
        if (!std::isfinite(d) || std::fabs(d) > 922337203685477.5807)
            Lanzar(ErrValorNumericoFueraRango, campo.nombre);
        // Keeps four decimals, with halves away from zero: 1.23456 becomes 12345.6, then 12346,
        // then 1.2346.
        return ValorSql::deReal(std::round(d * 10000.0) / 10000.0);
    }
    case TipoCampo::Date: {
        const double d = conCampo(campo, [&] { return v.toFecha(); });
        // NaN would pass both comparisons, hence the isfinite test. The first and last days
        // themselves are accepted.
        if (!std::isfinite(d) || d < kPrimerDiaCampo || d > kUltimoDiaCampo)
            Lanzar(ErrValorNumericoFueraRango, campo.nombre);
        return ValorSql::deTexto(FechaIso(d));
    }
    case TipoCampo::Text:
    case TipoCampo::Memo: {
        const QString t = conCampo(campo, [&] { return v.toString(); });
        if (t.isEmpty() && !campo.permitirLongitudCero)
            Lanzar(ErrLongitudCero, campo.nombre);
        // Text that is too long is refused, not cut. QString::size counts UTF-16 units, so a
        // character outside the basic plane, such as an emoji, takes at least two of the places in
        // tamano.
        if (campo.tipo == TipoCampo::Text && campo.tamano > 0 && t.size() > campo.tamano)
            Lanzar(ErrCampoDemasiadoPequeno, campo.nombre);
        return ValorSql::deTexto(t);
    }
    }
    return ValorSql::nulo();
}

namespace {

// Borrows the text without copying it, so the view must not outlive the ValorSql or a change to
// it. VariantDeVista makes its own QString, which is why its result may outlive both.
VistaSql Vista(const ValorSql& v)
{
    VistaSql r;
    r.clase = v.clase;
    r.entero = v.entero;
    r.real = v.real;
    r.texto = v.texto.isNull() ? nullptr : v.texto.constData();
    r.longitud = static_cast<int>(v.texto.size());
    return r;
}

} // namespace

Variant VariantDeClase(const ValorSql& v)
{
    return VariantDeVista(Vista(v), std::nullopt);
}

Variant VariantDeCampo(const ValorSql& v, TipoCampo tipo)
{
    return VariantDeVista(Vista(v), tipo);
}

Variant VariantDeReal(double v)
{
    // A float widened to a double needs more digits to be told apart as a double than as a float (0.1 is
    // "0.1" as a float and "0.10000000149011612" as a double); a number that was a double all along, or one
    // a float holds exactly (0.5, 12), needs as many either way.
    const float f = static_cast<float>(v);
    // A number that a float cannot hold exactly did not come from one, so it stays a double.
    if (!std::isfinite(v) || static_cast<double>(f) != v)
        return Variant(v);
    char comoFloat[32], comoDouble[32];
    // Gives the shortest digits that read back as the same value, in scientific form so that no
    // padding zeros blur the comparison. Just the lengths are used, so the buffers need no
    // terminator.
    const auto finFloat = std::to_chars(comoFloat, comoFloat + sizeof comoFloat, f, std::chars_format::scientific);
    const auto finDouble = std::to_chars(comoDouble, comoDouble + sizeof comoDouble, v, std::chars_format::scientific);
    // For 0.10000000149011612 the float form "1e-01" has 5 characters against 22 for the double,
    // so it is a float. For 0.5 both are "5e-01", and a tie stays a double.
    return finFloat.ptr - comoFloat < finDouble.ptr - comoDouble ? Variant(f) : Variant(v);
}

namespace {

Variant PorClase(const VistaSql& v)
{
    switch (v.clase) {
    case ValorSql::Clase::Nulo:
        return Variant::null();
    case ValorSql::Clase::Entero:
        // Integers beyond 32 bits become doubles: 3000000000 comes back as 3000000000.0. Above
        // 2^53 a double can lose the last digits.
        if (v.entero >= INT32_MIN && v.entero <= INT32_MAX)
            return Variant(static_cast<int32_t>(v.entero));
        return Variant(static_cast<double>(v.entero));
    case ValorSql::Clase::Real:
        return Variant(v.real);
    case ValorSql::Clase::Texto:
        return Variant(QString::fromUtf8(v.texto, v.longitud));
    }
    return Variant::null();
}

} // namespace

// Reads a stored value as the declared type. SQLite may hold another class than the field expects,
// so a value that does not fit leaves the switch and comes back by its storage class, with no
// error: 300 in a Byte field is returned as a 32-bit integer, and text in a Long field as a
// string.
Variant VariantDeVista(const VistaSql& v, std::optional<TipoCampo> tipoCampo)
{
    if (!tipoCampo)
        return PorClase(v);
    const TipoCampo tipo = *tipoCampo;
    if (v.clase == ValorSql::Clase::Nulo)
        return Variant::null();
    const bool numero = v.clase == ValorSql::Clase::Entero || v.clase == ValorSql::Clase::Real;
    // For text this is just whatever real holds; the cases below use d after testing numero.
    const double d = v.clase == ValorSql::Clase::Entero ? static_cast<double>(v.entero) : v.real;
    switch (tipo) {
    case TipoCampo::Boolean:
        if (numero)
            return Variant(d != 0);
        break;
    case TipoCampo::Byte:
        if (numero && d >= 0 && d <= 255)
            return Variant(static_cast<uint8_t>(d));
        break;
    case TipoCampo::Integer:
        if (numero && d >= INT16_MIN && d <= INT16_MAX)
            return Variant(static_cast<int16_t>(d));
        break;
    case TipoCampo::Long:
        // Looks at the class, not just the value: a real 3.0 in a Long field falls through and
        // comes back as a double.
        if (v.clase == ValorSql::Clase::Entero && v.entero >= INT32_MIN && v.entero <= INT32_MAX)
            return Variant(static_cast<int32_t>(v.entero));
        break;
    case TipoCampo::Single:
        if (numero)
            return Variant(static_cast<float>(d));
        break;
    case TipoCampo::Double:
        if (numero)
            return Variant(d);
        break;
    case TipoCampo::Currency:
        if (numero)
            return Variant::currency(d);
        break;
    case TipoCampo::Date:
        if (v.clase == ValorSql::Clase::Texto) {
            if (auto f = LeerFechaIso(v.texto, v.longitud))
                return Variant::fecha(*f);
        } else if (numero) {
            // A number in a Date field is taken as a day count.
            return Variant::fecha(d);
        }
        break;
    case TipoCampo::Text:
    case TipoCampo::Memo:
        if (v.clase == ValorSql::Clase::Texto)
            return Variant(QString::fromUtf8(v.texto, v.longitud));
        break;
    }
    return PorClase(v);
}

void Enlazar(sqlite3_stmt* st, int indice, const ValorSql& v, bool copiar)
{
    switch (v.clase) {
    case ValorSql::Clase::Nulo:
        sqlite3_bind_null(st, indice);
        break;
    case ValorSql::Clase::Entero:
        sqlite3_bind_int64(st, indice, v.entero);
        break;
    case ValorSql::Clase::Real:
        sqlite3_bind_double(st, indice, v.real);
        break;
    case ValorSql::Clase::Texto:
        // With copiar, SQLite makes its own copy during the call. Without it, SQLite keeps the
        // pointer, so v must stay alive and unchanged until the parameter is bound again or the
        // statement is finalized.
        sqlite3_bind_text(st, indice, v.texto.constData(), static_cast<int>(v.texto.size()),
                          copiar ? SQLITE_TRANSIENT : SQLITE_STATIC);
        break;
    }
}

// A column is read through its value: each sqlite3_column_* call looks the column up again, and a connection is
// only ever used from one thread, which is what reading a column's value directly asks.
ValorSql LeerCrudo(sqlite3_stmt* st, int columna)
{
    sqlite3_value* v = sqlite3_column_value(st, columna);
    // The type is asked before sqlite3_value_text, since that call may convert the value and leave
    // its type undefined.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return ValorSql::deEntero(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return ValorSql::deReal(sqlite3_value_double(v));
    case SQLITE_NULL:
        return ValorSql::nulo();
    // Takes blobs as well as text. The text call must come before the byte count, so that the
    // count is that of the UTF-8 form, and QByteArray copies the bytes, which SQLite may discard
    // at the next step.
    default: {
        ValorSql r;
        r.clase = ValorSql::Clase::Texto;
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        r.texto = QByteArray(p, sqlite3_value_bytes(v));
        return r;
    }
    }
}

// Handles the types in the switch straight from the SQLite value, without building a ValorSql in
// between. These shortcuts must give what VariantDeVista gives for the same value, so a change to
// one belongs in the other too.
Variant LeerCampo(sqlite3_stmt* st, int columna, TipoCampo tipo)
{
    sqlite3_value* v = sqlite3_column_value(st, columna);
    const int clase = sqlite3_value_type(v);
    if (clase == SQLITE_NULL)
        return Variant::null();
    switch (tipo) {
    case TipoCampo::Text:
    case TipoCampo::Memo:
        if (clase == SQLITE_TEXT) {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return Variant(QString::fromUtf8(p, sqlite3_value_bytes(v)));
        }
        break;
    case TipoCampo::Date:
        if (clase == SQLITE_TEXT) {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            // Text that is no valid date goes on to the general path below, which returns it as a
            // string.
            if (auto f = LeerFechaIso(p, sqlite3_value_bytes(v)))
                return Variant::fecha(*f);
        }
        break;
    case TipoCampo::Long:
        if (clase == SQLITE_INTEGER) {
            const int64_t n = sqlite3_value_int64(v);
            if (n >= INT32_MIN && n <= INT32_MAX)
                return Variant(static_cast<int32_t>(n));
        }
        break;
    case TipoCampo::Single:
        if (clase == SQLITE_FLOAT || clase == SQLITE_INTEGER)
            return Variant(static_cast<float>(sqlite3_value_double(v)));
        break;
    case TipoCampo::Double:
        if (clase == SQLITE_FLOAT || clase == SQLITE_INTEGER)
            return Variant(sqlite3_value_double(v));
        break;
    default:
        break;
    }
    // The remaining types and the values that do not fit arrive here. The temporary ValorSql lives
    // until the call ends, long enough for the view taken of it.
    return VariantDeCampo(LeerCrudo(st, columna), tipo);
}

// An expression is read without a declared type, so a date comes back as its ISO string and a
// Yes/No value as a number.
Variant LeerExpresion(sqlite3_stmt* st, int columna)
{
    return VariantDeClase(LeerCrudo(st, columna));
}

QString LiteralSql(const ValorSql& v)
{
    switch (v.clase) {
    case ValorSql::Clase::Nulo:
        return QStringLiteral("NULL");
    case ValorSql::Clase::Entero:
        return QString::number(v.entero);
    case ValorSql::Clase::Real: {
        // Seventeen significant digits are enough to read back the same double: 0.1 is written
        // 0.10000000000000001.
        QString s = QString::number(v.real, 'g', 17);
        // Without a point or exponent SQL would read an integer, so 12 becomes "12.0". The tests
        // for 'n' and 'i' keep the suffix off "nan" and "inf".
        if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
            s += QStringLiteral(".0");
        return s;
    }
    case ValorSql::Clase::Texto: {
        QString t = QString::fromUtf8(v.texto);
        // A quote inside an SQL string is written twice: d'or becomes 'd''or'.
        t.replace(u'\'', QStringLiteral("''"));
        return u'\'' + t + u'\'';
    }
    }
    return QStringLiteral("NULL");
}

} // namespace db
