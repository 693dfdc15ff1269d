#include "platform/db/Variant.h"

#include "platform/db/DbError.h"
#include "platform/text/NumberTexts.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace db {

namespace {

const QDate kDiaCero(1899, 12, 30);

// Whole-number conversion: half to even, as the engine has always rounded.
int64_t redondeoPar(double v)
{
    // NaN compares false with everything, so the range test below would let it through to the
    // cast.
    if (std::isnan(v))
        Lanzar(ErrDesbordamiento);
    const double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    // The limit lies just under 2^63 (about 9.223e18), so whatever passes fits in int64_t.
    if (r > 9.2e18 || r < -9.2e18)
        Lanzar(ErrDesbordamiento);
    return static_cast<int64_t>(r);
}

int64_t enRango(int64_t v, int64_t minimo, int64_t maximo)
{
    if (v < minimo || v > maximo)
        Lanzar(ErrDesbordamiento);
    return v;
}

// The common shape of a number text, "-123,45": an optional minus, at most 15 digits, and after the decimal
// separator one or more of them. Such a number and its power of ten are exact doubles, so that one division
// rounds it as reading the digits does. nullopt for any other text.
std::optional<double> leerNumeroSencillo(const QChar* p, qsizetype n, QChar dec)
{
    qsizetype i = 0;
    const bool negativo = n > 0 && p[0] == u'-';
    if (negativo)
        ++i;
    uint64_t mantisa = 0;
    int cifras = 0, decimales = 0;
    bool enDecimales = false;
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Leading zeros count too. Fifteen digits stay below 2^53, the bound up to which a
            // double holds each whole number exactly.
            if (++cifras > 15)
                return std::nullopt;
            mantisa = mantisa * 10 + (c - u'0');
            decimales += enDecimales ? 1 : 0;
        } else if (p[i] == dec && !enDecimales && cifras > 0) {
            enDecimales = true;
        } else {
            return std::nullopt;
        }
    }
    // With a comma as decimal separator, "5," ends here and is left to leerNumero, which reads it
    // as 5. An empty text or a lone "-" has no digits and is refused there as well.
    if (cifras == 0 || (enDecimales && decimales == 0))
        return std::nullopt;
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // "123,45" arrives as mantisa 12345 with decimales 2, and 12345 / 100 gives 123.45 in a single
    // rounding. At most 15 digits were accepted, so the index stays inside the table.
    const double v = static_cast<double>(mantisa) / kPotencias[decimales];
    return negativo ? -v : v;
}

// Reads a number text: optional sign, digits with thousands separators (ignored), the decimal separator,
// an optional exponent. Blanks around it are allowed. Every write of a typed number goes through here: the
// digits are gathered as plain ASCII and read without a locale.
std::optional<double> leerNumero(const QString& texto)
{
    qsizetype desde = 0, hasta = texto.size();
    while (desde < hasta && texto.at(desde).isSpace())
        ++desde;
    while (hasta > desde && texto.at(hasta - 1).isSpace())
        --hasta;
    const QChar dec = numtext::separadorDecimal();
    // nullopt from the quick reading is not a refusal yet: signs "+", thousands separators,
    // exponents and forms such as ",5" are handled by the loop below.
    if (const auto v = leerNumeroSencillo(texto.constData() + desde, hasta - desde, dec))
        return v;
    const QChar miles = numtext::separadorMiles();
    std::string limpio;
    limpio.reserve(std::size_t(hasta - desde));
    bool digitos = false;
    bool decimal = false;
    bool exponente = false;
    for (qsizetype i = desde; i < hasta; ++i) {
        const QChar c = texto.at(i);
        if (c >= u'0' && c <= u'9') {
            limpio += char(c.unicode());
            digitos = true;
        } else if ((c == u'-' || c == u'+') &&
                   (i == desde || (exponente && (texto.at(i - 1) == u'e' || texto.at(i - 1) == u'E')))) {
            if (c == u'-' || i != desde) // from_chars takes no leading "+"
                limpio += char(c.unicode());
        } else if (c == dec && !decimal && !exponente) {
            limpio += '.';
            decimal = true;
        } else if (c == miles && !decimal && !exponente) {
            // Separators are dropped wherever they stand before the exponent, without checking
            // groups of three: with "." for thousands and "," for decimals, "1.234,5" becomes
            // "1234.5".
            continue;
        } else if ((c == u'e' || c == u'E') && digitos && !exponente) {
            limpio += 'e';
            exponente = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digitos)
        return std::nullopt;
    double v = 0;
    const char* fin = limpio.data() + limpio.size();
    const auto [resto, error] = std::from_chars(limpio.data(), fin, v);
    if (error != std::errc() || resto != fin)
        return std::nullopt;
    return v;
}

// The window runs from 1930 to 2029: 29 gives 2029 and 30 gives 1930.
int anioDeDosCifras(int a)
{
    return a < 30 ? 2000 + a : 1900 + a;
}

// The parts of a date text between its separators ("-", "/" or "."), empty ones kept.
QStringList partesFecha(const QString& t)
{
    QStringList partes;
    qsizetype desde = 0;
    // The loop goes one step past the last character so that the final part is added too.
    // "1--2024" yields an empty middle part, which leerFecha then rejects when toInt fails.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i] == u'-' || t[i] == u'/' || t[i] == u'.') {
            partes << t.mid(desde, i - desde);
            desde = i + 1;
        }
    }
    return partes;
}

// Reads dd-mm-yyyy, dd/mm/yyyy or yyyy-mm-dd, optionally followed by a time, or a time alone.
std::optional<double> leerFecha(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QString parteHora;
    const int blanco = t.indexOf(u' ');
    // The first blank parts date from time. Without one, a colon marks a time alone, which leaves
    // t empty and the day at 0.
    if (blanco > 0) {
        parteHora = t.mid(blanco + 1).trimmed();
        t = t.left(blanco);
    } else if (t.contains(u':')) {
        parteHora = t;
        t.clear();
    }
    double dias = 0;
    if (!t.isEmpty()) {
        const QStringList p = partesFecha(t);
        if (p.size() != 3)
            return std::nullopt;
        bool ok1 = false, ok2 = false, ok3 = false;
        int a = 0, m = 0, d = 0;
        // Only a first part of four characters selects year-first order; otherwise the day leads
        // and a year of one or two characters is completed by anioDeDosCifras.
        if (p[0].size() == 4) {
            a = p[0].toInt(&ok1);
            m = p[1].toInt(&ok2);
            d = p[2].toInt(&ok3);
        } else {
            d = p[0].toInt(&ok1);
            m = p[1].toInt(&ok2);
            a = p[2].toInt(&ok3);
            if (ok3 && p[2].size() <= 2)
                a = anioDeDosCifras(a);
        }
        if (!ok1 || !ok2 || !ok3)
            return std::nullopt;
        const QDate f(a, m, d);
        if (!f.isValid())
            return std::nullopt;
        dias = Variant::diasDesdeFecha(f);
    }
    if (!parteHora.isEmpty()) {
        const QStringList h = parteHora.split(u':');
        if (h.size() < 2 || h.size() > 3)
            return std::nullopt;
        // Seconds are optional, so ok3 starts true and changes only when a third part is read.
        bool ok1 = false, ok2 = false, ok3 = true;
        const int hh = h[0].toInt(&ok1);
        const int mm = h[1].toInt(&ok2);
        const int ss = h.size() == 3 ? h[2].toInt(&ok3) : 0;
        if (!ok1 || !ok2 || !ok3 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
            return std::nullopt;
        // The time is added even to negative day counts: 06:00 on day -1 is -1 + 0.25 = -0.75,
        // which floor takes back to day -1.
        dias += (hh * 3600 + mm * 60 + ss) / 86400.0;
    }
    return dias;
}

// Large or tiny values come out of the 'g' format with an exponent, written in capitals: 1e20
// gives "1E+20". The point is replaced last, by the program's separator.
QString numeroComoTexto(double v, int cifras)
{
    QString s = QString::number(v, 'g', cifras);
    if (s.contains(u'e')) {
        s = s.toUpper();
    }
    s.replace(u'.', numtext::separadorDecimal());
    return s;
}

} // namespace

// An invalid date becomes day 0, the count that stands for a missing date.
Variant::Variant(QDate v) : tipo_(TipoVariant::Date), real_(v.isValid() ? diasDesdeFecha(v) : 0) {}

Variant::Variant(const QDateTime& v) : tipo_(TipoVariant::Date)
{
    if (v.isValid()) {
        const QTime h = v.time();
        // Milliseconds are left out, matching the whole seconds that horaDesdeDias gives back. An
        // invalid value skips this and stays at day 0.
        real_ = diasDesdeFecha(v.date()) + (h.hour() * 3600 + h.minute() * 60 + h.second()) / 86400.0;
    }
}

Variant Variant::null()
{
    Variant v;
    v.tipo_ = TipoVariant::Null;
    return v;
}

Variant Variant::currency(double v)
{
    Variant r;
    r.tipo_ = TipoVariant::Currency;
    // The amount is kept in ten-thousandths: 1.23456 becomes 12345.6 and is stored as 12346.
    r.entero_ = static_cast<int64_t>(std::round(v * 10000.0));
    return r;
}

Variant Variant::fecha(double dias)
{
    Variant r;
    r.tipo_ = TipoVariant::Date;
    r.real_ = dias;
    return r;
}

bool Variant::esNumero() const
{
    switch (tipo_) {
    case TipoVariant::Integer:
    case TipoVariant::Long:
    case TipoVariant::Single:
    case TipoVariant::Double:
    case TipoVariant::Currency:
    case TipoVariant::Byte:
        return true;
    default:
        return false;
    }
}

double Variant::toDouble() const
{
    switch (tipo_) {
    case TipoVariant::Empty:
        return 0;
    case TipoVariant::Null:
        // This case counts on Lanzar not returning; otherwise Null would fall into the integer
        // kinds below.
        Lanzar(ErrUsoNoValidoNull);
    case TipoVariant::Integer:
    case TipoVariant::Long:
    case TipoVariant::Byte:
    case TipoVariant::Boolean:
        return static_cast<double>(entero_);
    case TipoVariant::Currency:
        return static_cast<double>(entero_) / 10000.0;
    case TipoVariant::Single:
        return static_cast<double>(static_cast<float>(real_));
    case TipoVariant::Double:
    case TipoVariant::Date:
        return real_;
    case TipoVariant::String: {
        if (auto n = leerNumero(texto_))
            return *n;
        Lanzar(ErrTiposNoCoinciden);
    }
    }
    return 0;
}

float Variant::toSingle() const
{
    const double v = toDouble();
    // The range is tested before narrowing, because casting a double outside float's range is
    // undefined.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        Lanzar(ErrDesbordamiento);
    return static_cast<float>(v);
}

double Variant::toCurrency() const
{
    if (tipo_ == TipoVariant::Currency)
        return static_cast<double>(entero_) / 10000.0;
    return std::round(toDouble() * 10000.0) / 10000.0;
}

int32_t Variant::toLong() const
{
    if (tipo_ == TipoVariant::Long || tipo_ == TipoVariant::Integer || tipo_ == TipoVariant::Byte ||
        tipo_ == TipoVariant::Boolean)
        return static_cast<int32_t>(entero_);
    return static_cast<int32_t>(enRango(redondeoPar(toDouble()), INT32_MIN, INT32_MAX));
}

int16_t Variant::toInteger() const
{
    return static_cast<int16_t>(enRango(toLong(), INT16_MIN, INT16_MAX));
}

uint8_t Variant::toByte() const
{
    // A true Boolean is stored as -1, so reading it as a Byte raises the overflow error.
    return static_cast<uint8_t>(enRango(toLong(), 0, 255));
}

bool Variant::toBool() const
{
    switch (tipo_) {
    case TipoVariant::Empty:
        return false;
    case TipoVariant::Null:
        Lanzar(ErrUsoNoValidoNull);
    case TipoVariant::String: {
        const QString t = texto_.trimmed();
        if (t.compare(QStringLiteral("Verdadero"), Qt::CaseInsensitive) == 0 ||
            t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QStringLiteral("Falso"), Qt::CaseInsensitive) == 0 ||
            t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
        // Texts other than the four words count as numbers: "0" is false and "-1" is true.
        if (auto n = leerNumero(t))
            return *n != 0;
        Lanzar(ErrTiposNoCoinciden);
    }
    default:
        return toDouble() != 0;
    }
}

double Variant::toFecha() const
{
    switch (tipo_) {
    case TipoVariant::Empty:
        return 0;
    case TipoVariant::Null:
        Lanzar(ErrUsoNoValidoNull);
    case TipoVariant::Date:
        return real_;
    case TipoVariant::String: {
        if (auto f = leerFecha(texto_))
            return *f;
        Lanzar(ErrTiposNoCoinciden);
    }
    default:
        // Numbers and Booleans are taken as day counts: 1.5 is noon on 31-12-1899.
        return toDouble();
    }
}

QDate Variant::toDate() const
{
    return fechaDesdeDias(toFecha());
}

QDateTime Variant::toDateTime() const
{
    const double f = toFecha();
    return QDateTime(fechaDesdeDias(f), horaDesdeDias(f));
}

QString Variant::toString() const
{
    switch (tipo_) {
    case TipoVariant::Empty:
        return QString();
    case TipoVariant::Null:
        Lanzar(ErrUsoNoValidoNull);
    case TipoVariant::Integer:
    case TipoVariant::Long:
    case TipoVariant::Byte:
        return QString::number(entero_);
    case TipoVariant::Boolean:
        return entero_ ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case TipoVariant::Single:
        return numeroComoTexto(static_cast<float>(real_), 7);
    case TipoVariant::Double:
        return numeroComoTexto(real_, 15);
    case TipoVariant::Currency: {
        QString s = QString::number(static_cast<double>(entero_) / 10000.0, 'f', 4);
        // Zeros go before the point, which stops the loop from eating into the whole part:
        // "100.0000" becomes "100." and then "100".
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
        return s.replace(u'.', numtext::separadorDecimal());
    }
    case TipoVariant::String:
        return texto_;
    case TipoVariant::Date: {
        const QTime hora = horaDesdeDias(real_);
        // The test uses the time already rounded to seconds, so a fraction under half a second
        // prints no time. Day 0 without a time still prints as "30/12/1899".
        const bool conHora = hora != QTime(0, 0);
        if (std::floor(real_) == 0 && conHora)
            return hora.toString(QStringLiteral("HH:mm:ss"));
        QString s = fechaDesdeDias(real_).toString(QStringLiteral("dd/MM/yyyy"));
        if (conHora)
            s += u' ' + hora.toString(QStringLiteral("HH:mm:ss"));
        return s;
    }
    }
    return QString();
}

QString Variant::texto() const
{
    // The check comes first because toString raises an error for Null.
    return sinValor() ? QString() : toString();
}

bool Variant::operator==(const Variant& otro) const
{
    // Kinds are not converted for comparison: an Integer 1 and a Long 1 are different.
    if (tipo_ != otro.tipo_)
        return false;
    switch (tipo_) {
    case TipoVariant::Empty:
    case TipoVariant::Null:
        return true;
    case TipoVariant::String:
        return texto_ == otro.texto_;
    case TipoVariant::Single:
        return static_cast<float>(real_) == static_cast<float>(otro.real_);
    case TipoVariant::Double:
    case TipoVariant::Date:
        return real_ == otro.real_;
    default:
        return entero_ == otro.entero_;
    }
}

double Variant::diasDesdeFecha(const QDate& d)
{
    return static_cast<double>(kDiaCero.daysTo(d));
}

QDate Variant::fechaDesdeDias(double dias)
{
    // floor, not truncation, keeps days before the origin right: -0.75 belongs to day -1,
    // 29-12-1899, and horaDesdeDias reads its time as 06:00.
    return kDiaCero.addDays(static_cast<qint64>(std::floor(dias)));
}

QTime Variant::horaDesdeDias(double dias)
{
    // Rounding recovers the second that the binary fraction holds only approximately. A result of
    // 86400 wraps to 00:00:00 in addSecs, while the day stays the one floor gave.
    const int segundos = static_cast<int>(std::lround((dias - std::floor(dias)) * 86400.0));
    return QTime(0, 0).addSecs(segundos);
}

} // namespace db
