// The dialect's date functions: Year, Month, Day, Hour, Minute, Second, Weekday, Now, Date, Time, DateSerial,
// TimeSerial, DateAdd and DateDiff.
#include "platform/db/JetArgumentos.h"
#include "platform/os/Reloj.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>

namespace db::jet {

namespace {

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

// The time of day in whole seconds, 0 to 86399, which Hour, Minute and Second split. Taking the
// floor keeps the fraction positive before day 0 too: -1.25 leaves 0.75, which is 18:00.
int SegundosDelDia(Valor v)
{
    const double d = Dias(v);
    // Most times have no exact binary fraction, so truncating could lose a second; hence the
    // rounding. A fraction that rounds up to 86400 wraps to 0, so Hour never gives 24.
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
    // 12:30:15 is second 45015: 45015 / 60 = 750 minutes, and 750 % 60 = 30.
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
    // Qt numbers Monday 1 to Sunday 7; this turns it into Sunday 1 to Saturday 7.
    const int domingoUno = Dia(v[0]).dayOfWeek() % 7 + 1;
    // Adding 7 keeps the remainder from going negative: a Sunday (1) with Monday as first day (2)
    // gives (1 - 2 + 7) % 7 + 1 = 7.
    sqlite3_result_int(c, (domingoUno - primero + 7) % 7 + 1);
}

void Now(sqlite3_context* c, int, Valor*)
{
    const QDateTime ahora = os::Ahora();
    // The time is written even at midnight, where ResultadoFecha leaves it out; FechaIso reads
    // both forms as the same day count.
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
    // Unlike the functions that take a date apart, a Null part is an error here and does not give
    // Null.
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
    // After the two-digit years are moved, only negative ones are still below 100. The limits on
    // months and days, some 10000 years each way, let the int conversion and the QDate arithmetic
    // below work on small numbers.
    if (a < 100 || a > 9999 || std::llabs(m) > 120000 || std::llabs(d) > 3660000)
        ArgumentoNoValido("DateSerial");
    // Starting from 1 January, the added months land on a day 1 and are never shortened; the days
    // come last. For (2024, 3, 0): 1 January plus 2 months is 1 March, minus 1 day is 29 February
    // 2024.
    const QDate f = QDate(int(a), 1, 1).addMonths(int(m - 1)).addDays(d - 1);
    // Parts that are each within their limits can still leave the years together: month 13 of 9999
    // is refused here.
    if (!f.isValid() || f.year() < 100 || f.year() > 9999)
        ArgumentoNoValido("DateSerial");
    ResultadoFecha(c, Variant::diasDesdeFecha(f));
}

void TimeSerial(sqlite3_context* c, int, Valor* v)
{
    for (int i = 0; i < 3; ++i)
        if (EsNulo(v[i]))
            Lanzar(ErrUsoNoValidoNull);
    // Parts out of range carry over, since only the sum counts: (1, 90, 0) is 3600 + 5400 = 9000
    // seconds, 02:30:00. Each product is taken as a double, so a large hour count cannot overflow
    // 64 bits.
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
    // In DateDiff this counts full spans of seven days, while SemanaNatural counts the Sundays
    // crossed.
    Semana,
    SemanaNatural,
    Hora,
    Minuto,
    Segundo
};

// Reads an interval code whatever its case and outer blanks. Months are "m" and minutes "n". A
// Null comes as an empty text, matches no code and raises error 5 with the name in `funcion`.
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
    // A Null date gives Null before the interval is read, so even an unknown interval raises
    // nothing then.
    NULO_SI_NULO(2);
    const Intervalo i = LeerIntervalo(v[0], "DateAdd");
    if (EsNulo(v[1]))
        Lanzar(ErrUsoNoValidoNull);
    const double n = double(Entero(Numero(v[1])));
    const double dias = Dias(v[2]);
    const double dia = std::floor(dias);
    // Months and years are added on a QDate, which has no time, so the time of day is set aside
    // here and added back afterwards.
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
        // `n` is a double, so this is no whole division: 6 hours add 0.25 days.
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
    // Whole seconds, so that the floors below see exact values: a 10:00 held as slightly less than
    // 36000 seconds would otherwise count as hour 9.
    const double s1 = std::round(d1 * 86400.0), s2 = std::round(d2 * 86400.0);
    sqlite3_int64 r = 0;
    switch (i) {
    case Intervalo::Anio:
        r = f2.year() - f1.year();
        break;
    case Intervalo::Trimestre:
        // Quarters numbered without a break across years: November 2023 is 2023 * 4 + 3 = 8095 and
        // February 2024 is 8096, one boundary apart.
        r = (f2.year() * 4 + (f2.month() - 1) / 3) - (f1.year() * 4 + (f1.month() - 1) / 3);
        break;
    case Intervalo::Mes:
        r = (f2.year() * 12 + f2.month()) - (f1.year() * 12 + f1.month());
        break;
    case Intervalo::Dia:
        r = sqlite3_int64(std::floor(d2) - std::floor(d1));
        break;
    case Intervalo::Semana:
        // Truncated toward zero, so the order of the dates changes only the sign: 13 days give 1
        // and -13 give -1.
        r = sqlite3_int64(std::trunc((std::floor(d2) - std::floor(d1)) / 7));
        break;
    case Intervalo::SemanaNatural: // Sundays crossed; day 1 (31-12-1899) was a Sunday
        // The quotient steps up on each Sunday: day 7 gives 0 and day 8 gives 1. The floor keeps
        // this true before day 1, as day 0 gives -1.
        r = sqlite3_int64(std::floor((std::floor(d2) - 1) / 7) - std::floor((std::floor(d1) - 1) / 7));
        break;
    case Intervalo::Hora:
        // Clock hours crossed, not hours elapsed: from 10:59 to 11:00 gives 1.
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

} // namespace

std::span<const FuncionSql> FuncionesFechas()
{
    // Static because the returned span only points at the table. The three clock functions carry
    // false, so they are registered without SQLITE_DETERMINISTIC and SQLite does not take one
    // call's result as valid for another.
    static const FuncionSql k[] = {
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
    return k;
}

} // namespace db::jet
