#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace db {

// The kinds of value a field, a parameter or a computed result can hold.
enum class TipoVariant { Empty, Null, Integer, Long, Single, Double, Currency, Date, String, Boolean, Byte };

// A value of the kinds the stored files know. Integer is 16 bits, Long 32 bits, Single a binary32 float
// (several totals rely on float results), Currency a fixed-point amount with four decimals, Date the day
// count with the time as fraction (day 0 = 30-12-1899, which also stands for the missing date).
//
// Conversions follow the rules the program relies on:
// - to a whole number: rounds half to even; out of the kind's range raises error 6 "Desbordamiento";
// - a text converts to a number when it reads as one with the program's decimal separator (the thousands
//   separator is ignored) and to a date when it reads as dd-mm-yyyy, dd/mm/yyyy or yyyy-mm-dd, with an
//   optional time; otherwise error 13 "No coinciden los tipos";
// - Null converts to nothing but a text: any number, date or Boolean read of Null raises error 94
//   "Uso no válido de Null"; Empty reads as 0, the empty text, false and day 0.
class Variant
{
public:
    Variant() = default; // Empty
    Variant(int16_t v) : tipo_(TipoVariant::Integer), entero_(v) {}
    Variant(int32_t v) : tipo_(TipoVariant::Long), entero_(v) {}
    Variant(float v) : tipo_(TipoVariant::Single), real_(v) {}
    Variant(double v) : tipo_(TipoVariant::Double), real_(v) {}
    Variant(bool v) : tipo_(TipoVariant::Boolean), entero_(v ? -1 : 0) {}
    Variant(uint8_t v) : tipo_(TipoVariant::Byte), entero_(v) {}
    Variant(const QString& v) : tipo_(TipoVariant::String), texto_(v) {}
    Variant(const char* v) : tipo_(TipoVariant::String), texto_(QString::fromUtf8(v)) {}
    Variant(QDate v);
    Variant(const QDateTime& v);

    static Variant null();
    // An amount with four decimals; the value is rounded half away from zero to 1/10000.
    static Variant currency(double v);
    // A date from its day count (the time of day as the fraction).
    static Variant fecha(double dias);

    TipoVariant tipo() const { return tipo_; }
    bool isNull() const { return tipo_ == TipoVariant::Null; }
    bool isEmpty() const { return tipo_ == TipoVariant::Empty; }
    // Null or Empty.
    bool sinValor() const { return isNull() || isEmpty(); }
    bool esNumero() const;
    bool esTexto() const { return tipo_ == TipoVariant::String; }
    bool esFecha() const { return tipo_ == TipoVariant::Date; }

    double toDouble() const;
    float toSingle() const;
    double toCurrency() const; // rounded to 1/10000
    int32_t toLong() const;
    int16_t toInteger() const;
    uint8_t toByte() const;
    bool toBool() const;
    double toFecha() const; // day count
    QDate toDate() const;
    QDateTime toDateTime() const;
    // The value as text: numbers with the program's decimal separator and no grouping (a Single with up to
    // 7 significant digits, a Double up to 15), dates "dd/mm/yyyy" with " hh:mm:ss" when they carry a time,
    // Booleans "Verdadero" / "Falso". Null raises error 94.
    QString toString() const;
    // The value as text, Null and Empty giving the empty text.
    QString texto() const;

    // Same kind and value; Null equals Null.
    bool operator==(const Variant& otro) const;

    // Day count of a date and back; day 0 = 30-12-1899.
    static double diasDesdeFecha(const QDate& d);
    static QDate fechaDesdeDias(double dias);
    // The time of day of a day count, to the second (a time that rounds up to midnight is 00:00:00 of that day).
    // With fechaDesdeDias, what toDateTime holds, without the machine's time zone being looked up.
    static QTime horaDesdeDias(double dias);

private:
    TipoVariant tipo_ = TipoVariant::Empty;
    int64_t entero_ = 0; // Integer, Long, Boolean, Byte, Currency (in 1/10000)
    double real_ = 0;    // Single, Double, Date
    QString texto_;
};

} // namespace db
