/*
 * Turns a number, date or text into display text by a format string. An empty format gives the
 * plain form; otherwise the named formats are tried first, and only then is the string classed as
 * date, number or text by its characters outside quotes. A number format is cut at ";", a section
 * is chosen by sign, and its placeholders are filled from the rounded decimal text; a date format
 * is walked one letter run at a time. Text is converted on demand, and comes back unchanged when
 * that fails.
 */
#include "platform/db/FormatoJet.h"

#include "platform/db/ValorSql.h"
#include "platform/db/Variant.h"
#include "platform/text/NumberTexts.h"
#include "platform/text/TextoDecimal.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <optional>

namespace db {

namespace {

const char* const kMeses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                              "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
const char* const kMesesCortos[] = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
// Sunday comes first to match dayOfWeek() % 7, where Qt's 7 for Sunday becomes 0. The accented
// names are UTF-8, hence fromUtf8 where they are used.
const char* const kDias[] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
const char* const kDiasCortos[] = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};

QString DosCifras(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A date passes through as its day count; a text that Variant cannot convert gives nullopt instead
// of an exception. Only texts can fail, which is why callers may fall back to v.texto.
std::optional<double> ComoNumero(const ValorFormato& v)
{
    if (v.tipo != ValorFormato::Tipo::Texto)
        return v.numero;
    try {
        return Variant(v.texto).toDouble();
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<double> ComoFecha(const ValorFormato& v)
{
    if (v.tipo != ValorFormato::Tipo::Texto)
        return v.numero;
    try {
        return Variant(v.texto).toFecha();
    } catch (...) {
        return std::nullopt;
    }
}

QString General(const ValorFormato& v)
{
    switch (v.tipo) {
    case ValorFormato::Tipo::Numero:
        // Whole numbers below 1e15 are printed through qint64, without decimals or exponent; the
        // bound also keeps the cast in range. 1234.0 gives "1234".
        if (v.numero == std::floor(v.numero) && std::fabs(v.numero) < 1e15)
            return QString::number(static_cast<qint64>(v.numero));
        return VariantDeReal(v.numero).toString(); // a Single's 7 digits, a Double's 15
    case ValorFormato::Tipo::Fecha:
        return Variant::fecha(v.numero).toString();
    case ValorFormato::Tipo::Texto:
        break;
    }
    return v.texto;
}

// Splits a format into its ";" sections, leaving quoted parts and "\x" escapes whole.
QStringList Secciones(const QString& f)
{
    // Starts with one empty section, so front() and last() are valid even for an empty format.
    // "0;;x" gives three sections, the middle one empty.
    QStringList r(QString{});
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            const int fin = int(f.indexOf(u'"', i + 1));
            const int hasta = fin < 0 ? int(f.size()) - 1 : fin;
            r.last() += f.mid(i, hasta - i + 1);
            i = hasta;
        } else if (c == u'\\' && i + 1 < f.size()) {
            r.last() += f.mid(i, 2);
            ++i;
        } else if (c == u';') {
            r.append(QString());
        } else {
            r.last() += c;
        }
    }
    return r;
}

enum class Clase
{
    Numero,
    Fecha,
    Texto
};

// The first date letter outside quotes and escapes settles it as a date, even after a 0 or #, so a
// unit such as "kms" in a number format must be quoted. The whole format is scanned, not only its
// first section.
Clase Clasificar(const QString& f)
{
    bool digitos = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i].toLower();
        if (c == u'"') {
            const int fin = int(f.indexOf(u'"', i + 1));
            i = fin < 0 ? int(f.size()) : fin;
        } else if (c == u'\\') {
            ++i;
        } else if (QStringLiteral("dmyhnsqwc").contains(c)) {
            return Clase::Fecha;
        } else if (c == u'0' || c == u'#') {
            digitos = true;
        }
    }
    if (digitos)
        return Clase::Numero;
    return Clase::Texto;
}

// ---- dates

QString FormatoFecha(double dias, const QString& f);

QString FechaGeneral(double dias)
{
    return Variant::fecha(dias).toString();
}

// Takes one run of equal letters at a time, ignoring case: the run length n selects the form, and
// i moves on by n at the end. Quotes, escapes and AM/PM marks advance i themselves and continue.
QString FormatoFecha(double dias, const QString& f)
{
    const QDate d = Variant::fechaDesdeDias(dias);
    const QTime t = Variant::horaDesdeDias(dias);
    // Searched over the whole format beforehand, because the hour is usually written before the
    // mark that switches it to twelve hours.
    const bool doceHoras = f.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                           f.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    QString r;
    bool trasHora = false; // an "m" right after an hour is minutes
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        const QChar l = c.toLower();
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == l)
            ++n;
        if (c == u'"') {
            const int fin = int(f.indexOf(u'"', i + 1));
            const int hasta = fin < 0 ? int(f.size()) : fin;
            r += f.mid(i + 1, hasta - i - 1);
            i = hasta + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < f.size())
                r += f[i + 1];
            i += 2;
            continue;
        }
        // Tested before the letter runs, or the M of the mark would be taken for a month or
        // minutes. Its first letter decides the case of the output.
        if (f.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool mayus = c.isUpper();
            r += t.hour() < 12 ? (mayus ? QStringLiteral("AM") : QStringLiteral("am"))
                               : (mayus ? QStringLiteral("PM") : QStringLiteral("pm"));
            i += 5;
            continue;
        }
        if (f.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            const bool mayus = c.isUpper();
            r += t.hour() < 12 ? (mayus ? u'A' : u'a') : (mayus ? u'P' : u'p');
            i += 3;
            continue;
        }
        // One to four letters go from the bare number to the full name, and five give the short
        // date. Six or more recurse with the long form, whose own runs have at most four, so the
        // recursion ends there.
        if (l == u'd') {
            if (n == 1)
                r += QString::number(d.day());
            else if (n == 2)
                r += DosCifras(d.day());
            else if (n == 3)
                r += QString::fromUtf8(kDiasCortos[d.dayOfWeek() % 7]);
            else if (n == 4)
                r += QString::fromUtf8(kDias[d.dayOfWeek() % 7]);
            else if (n == 5)
                r += d.toString(QStringLiteral("dd/MM/yyyy"));
            else
                r += FormatoFecha(dias, QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy"));
            trasHora = false;
        } else if (l == u'm') {
            // After an hour, m means minutes whatever its length; separators leave trasHora set,
            // so "hh:mm" works.
            bool minutos = trasHora;
            if (!minutos && n <= 2) { // "m" before seconds is minutes too
                // Skips to the next date letter: "mm:ss" finds s, so minutes; "dd/mm/yyyy" finds
                // y, so month.
                int j = i + n;
                while (j < f.size() && !QStringLiteral("dmyhnsqw").contains(f[j].toLower()))
                    ++j;
                minutos = j < f.size() && f[j].toLower() == u's';
            }
            if (minutos)
                r += n == 1 ? QString::number(t.minute()) : DosCifras(t.minute());
            else if (n == 1)
                r += QString::number(d.month());
            else if (n == 2)
                r += DosCifras(d.month());
            else if (n == 3)
                r += QString::fromUtf8(kMesesCortos[d.month() - 1]);
            else
                r += QString::fromUtf8(kMeses[d.month() - 1]);
            trasHora = false;
        } else if (l == u'y') {
            if (n == 1)
                r += QString::number(d.dayOfYear());
            else if (n <= 3)
                r += DosCifras(d.year() % 100);
            else
                r += QString::number(d.year());
            trasHora = false;
        } else if (l == u'h') {
            int h = t.hour();
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (doceHoras)
                h = h % 12 == 0 ? 12 : h % 12;
            r += n == 1 ? QString::number(h) : DosCifras(h);
            trasHora = true;
        } else if (l == u'n') {
            r += n == 1 ? QString::number(t.minute()) : DosCifras(t.minute());
            trasHora = false;
        } else if (l == u's') {
            r += n == 1 ? QString::number(t.second()) : DosCifras(t.second());
            trasHora = false;
        } else if (l == u'q') {
            // November gives (11 - 1) / 3 + 1 = 4. Setting n to 1 consumes a single letter, so
            // "qq" writes the quarter twice.
            r += QString::number((d.month() - 1) / 3 + 1);
            n = 1;
        } else if (l == u'w') {
            if (n == 1)
                r += QString::number(d.dayOfWeek() % 7 + 1);
            else
                r += QString::number(d.weekNumber());
            // At most two letters are consumed, so "www" writes the week number and then the
            // weekday, counted from 1 for Sunday.
            n = std::min(n, 2);
        } else if (l == u'c') {
            r += FechaGeneral(dias);
            n = 1;
        } else {
            r += f.mid(i, n);
        }
        i += n;
    }
    return r;
}

// ---- numbers

struct Elemento
{
    enum class Tipo
    {
        Cero,
        Almohadilla,
        Punto,
        Coma,
        Porcentaje,
        Literal
    } tipo;
    QString texto;
};

// Quotes and backslashes are resolved here, so a quoted or escaped 0, # or % becomes a literal and
// cannot act as a placeholder later.
std::vector<Elemento> ElementosNumero(const QString& f)
{
    std::vector<Elemento> r;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            const int fin = int(f.indexOf(u'"', i + 1));
            const int hasta = fin < 0 ? int(f.size()) : fin;
            r.push_back({Elemento::Tipo::Literal, f.mid(i + 1, hasta - i - 1)});
            i = hasta;
        } else if (c == u'\\') {
            if (i + 1 < f.size())
                r.push_back({Elemento::Tipo::Literal, QString(f[++i])});
        } else if (c == u'0') {
            r.push_back({Elemento::Tipo::Cero, {}});
        } else if (c == u'#') {
            r.push_back({Elemento::Tipo::Almohadilla, {}});
        } else if (c == u'.') {
            r.push_back({Elemento::Tipo::Punto, {}});
        } else if (c == u',') {
            r.push_back({Elemento::Tipo::Coma, {}});
        } else if (c == u'%') {
            r.push_back({Elemento::Tipo::Porcentaje, {}});
        } else {
            r.push_back({Elemento::Tipo::Literal, QString(c)});
        }
    }
    return r;
}

bool EsDigito(const Elemento& e)
{
    return e.tipo == Elemento::Tipo::Cero || e.tipo == Elemento::Tipo::Almohadilla;
}

// Fills the placeholders of one section: a first pass counts them, the value is rounded to that
// many decimals, and a last pass writes the elements in order. With "#,##0.00", 1234.5 meets 4
// integer and 2 decimal placeholders and gives "1.234,50". conSigno is false when the section
// shows the sign itself.
QString FormatoNumero(double v, const QString& f, bool conSigno)
{
    const std::vector<Elemento> el = ElementosNumero(f);
    int punto = -1;
    for (int i = 0; i < int(el.size()); ++i)
        if (el[std::size_t(i)].tipo == Elemento::Tipo::Punto) {
            punto = i;
            break;
        }
    const int finEntera = punto < 0 ? int(el.size()) : punto;
    int nEntera = 0, nDecimal = 0, primerCero = -1, primerDigito = -1, ultimoDigito = -1;
    bool agrupar = false, porcentaje = false;
    for (int i = 0; i < int(el.size()); ++i) {
        const Elemento& e = el[std::size_t(i)];
        if (e.tipo == Elemento::Tipo::Porcentaje)
            porcentaje = true;
        if (!EsDigito(e))
            continue;
        if (i < finEntera) {
            if (primerDigito < 0)
                primerDigito = i;
            ultimoDigito = i;
            if (e.tipo == Elemento::Tipo::Cero && primerCero < 0)
                primerCero = nEntera;
            ++nEntera;
        } else {
            ++nDecimal;
        }
    }
    // A comma asks for thousands separators only when it stands between integer placeholders; it
    // writes nothing in its own place.
    for (int i = primerDigito + 1; i < ultimoDigito && primerDigito >= 0; ++i)
        if (el[std::size_t(i)].tipo == Elemento::Tipo::Coma)
            agrupar = true;
    // Scaled before rounding, so the decimals are those of the percentage: 0.1234 with "0.0%"
    // rounds 12.34 and gives "12,3%".
    if (porcentaje)
        v *= 100;
    const bool negativo = v < 0;
    // Halves away from zero on the decimal text of the value, as every number text of the program rounds.
    const auto partes =
        textodecimal::Separar(textodecimal::Redondear(textodecimal::DeDouble(std::fabs(v), 15), nDecimal), nDecimal);
    QString entera = partes.entero;
    QString decimal = partes.fraccion;
    // A zero integer part is dropped, so "#.00" writes 0.5 as ",50"; the padding below restores
    // the digits that 0 placeholders require.
    if (entera == QLatin1String("0"))
        entera.clear();
    // primerCero is the number of integer placeholders before the first 0. "#,##0" has 3 of 4, so
    // at least 4 - 3 = 1 digit; "00000" has none, so 5 digits, and 42 becomes "00042".
    const int minimo = primerCero < 0 ? 0 : nEntera - primerCero;
    while (entera.size() < minimo)
        entera.prepend(u'0');
    // Trailing "#" decimals drop their zeros.
    {
        int k = nDecimal - 1;
        QString tipos; // the decimal placeholders, in order
        for (int i = finEntera; i < int(el.size()); ++i)
            if (EsDigito(el[std::size_t(i)]))
                tipos += el[std::size_t(i)].tipo == Elemento::Tipo::Cero ? u'0' : u'#';
        // With "0.0#", 2.5 has the decimals "50"; the last 0 falls on a # and goes, leaving "2,5".
        // The scan stops at a 0 placeholder or a nonzero digit. The separator itself is still
        // written wherever the point stands.
        while (k >= 0 && tipos[k] == u'#' && decimal.size() > k && decimal[k] == u'0') {
            decimal.chop(1);
            --k;
        }
    }
    const QChar sepDecimal = numtext::separadorDecimal();
    const QChar sepMiles = numtext::separadorMiles();
    QString r;
    if (negativo && conSigno)
        r += u'-';
    const int L = int(entera.size());
    int colocada = 0; // integer placeholders seen
    int decimalIdx = 0;
    auto ponerCifra = [&](int i) {
        r += entera[i];
        const int resto = L - 1 - i;
        if (agrupar && resto > 0 && resto % 3 == 0)
            r += sepMiles;
    };
    for (int i = 0; i < int(el.size()); ++i) {
        const Elemento& e = el[std::size_t(i)];
        if (EsDigito(e) && i < finEntera) {
            // Digits are aligned to the right of the placeholders. When there are more digits, the
            // first placeholder also writes the surplus: 12345 in "0" has idx 4, so digits 0 to 3
            // go first. When there are fewer, idx is negative and the placeholder writes nothing.
            const int idx = L - nEntera + colocada;
            if (colocada == 0)
                for (int j = 0; j < idx; ++j)
                    ponerCifra(j);
            if (idx >= 0)
                ponerCifra(idx);
            ++colocada;
        } else if (EsDigito(e)) {
            if (decimalIdx < decimal.size())
                r += decimal[decimalIdx];
            ++decimalIdx;
        } else if (e.tipo == Elemento::Tipo::Punto) {
            r += sepDecimal;
        } else if (e.tipo == Elemento::Tipo::Porcentaje) {
            r += u'%';
        } else if (e.tipo == Elemento::Tipo::Literal) {
            r += e.texto;
        }
    }
    if (nEntera == 0 && !entera.isEmpty()) // no integer placeholder: the digits go before the point
        r.insert(negativo && conSigno ? 1 : 0, entera);
    return r;
}

// Sets hecho to false for a name it does not know, so that the caller can tell this from an empty
// result. Names match in any case, and most go through the same formatters as custom formats.
QString Nombrado(const ValorFormato& v, const QString& nombre, bool& hecho)
{
    hecho = true;
    const QString n = nombre.toLower();
    auto numero = [&](const QString& f) {
        const auto x = ComoNumero(v);
        return x ? FormatoNumero(*x, f, true) : v.texto;
    };
    auto fecha = [&](const QString& f) {
        const auto x = ComoFecha(v);
        return x ? FormatoFecha(*x, f) : v.texto;
    };
    auto booleano = [&](const char* si, const char* no) {
        const auto x = ComoNumero(v);
        return x ? QString::fromUtf8(*x != 0 ? si : no) : v.texto;
    };
    if (n == QLatin1String("general number")) {
        const auto x = ComoNumero(v);
        if (!x)
            return v.texto;
        // Rebuilt as a plain number, so that a date shows its day count.
        ValorFormato g;
        g.tipo = ValorFormato::Tipo::Numero;
        g.numero = *x;
        return General(g);
    }
    if (n == QLatin1String("currency"))
        return numero(QStringLiteral("#,##0.00 €"));
    if (n == QLatin1String("fixed"))
        return numero(QStringLiteral("0.00"));
    if (n == QLatin1String("standard"))
        return numero(QStringLiteral("#,##0.00"));
    if (n == QLatin1String("percent"))
        return numero(QStringLiteral("0.00%"));
    if (n == QLatin1String("short date"))
        return fecha(QStringLiteral("dd/mm/yyyy"));
    if (n == QLatin1String("medium date"))
        return fecha(QStringLiteral("dd-mmm-yy"));
    if (n == QLatin1String("long date"))
        return fecha(QStringLiteral("dddddd"));
    if (n == QLatin1String("short time"))
        return fecha(QStringLiteral("hh:nn"));
    if (n == QLatin1String("medium time"))
        return fecha(QStringLiteral("hh:nn AM/PM"));
    if (n == QLatin1String("long time"))
        return fecha(QStringLiteral("hh:nn:ss"));
    if (n == QLatin1String("general date")) {
        const auto x = ComoFecha(v);
        return x ? FechaGeneral(*x) : v.texto;
    }
    if (n == QLatin1String("yes/no"))
        return booleano("Sí", "No");
    if (n == QLatin1String("true/false"))
        return booleano("Verdadero", "Falso");
    if (n == QLatin1String("on/off"))
        return booleano("Activado", "Desactivado");
    hecho = false;
    return QString();
}

} // namespace

QString FormatoJet(const ValorFormato& valor, const QString& formato)
{
    if (formato.isEmpty())
        return General(valor);
    // Named formats must be tried before Clasificar: "Currency" and "Fixed" contain date letters
    // and would be read as date patterns.
    bool hecho = false;
    const QString nombrado = Nombrado(valor, formato, hecho);
    if (hecho)
        return nombrado;
    const QStringList secciones = Secciones(formato);
    switch (Clasificar(formato)) {
    case Clase::Fecha: {
        const auto x = ComoFecha(valor);
        return x ? FormatoFecha(*x, secciones.front()) : valor.texto;
    }
    case Clase::Numero: {
        const auto x = ComoNumero(valor);
        if (!x)
            return valor.texto;
        // The negative section gets the absolute value and no automatic minus: -5 with
        // "0.00;(0.00)" gives "(5,00)". When that section is empty or absent, the first one is
        // used, with a minus.
        if (*x < 0 && secciones.size() > 1 && !secciones[1].isEmpty())
            return FormatoNumero(-*x, secciones[1], false);
        // Compared before rounding, so 0.001 uses the first section even if it then shows as zero.
        if (*x == 0 && secciones.size() > 2 && !secciones[2].isEmpty())
            return FormatoNumero(0, secciones[2], false);
        return FormatoNumero(*x, secciones.front(), true);
    }
    case Clase::Texto:
        break;
    }
    const QString t = valor.tipo == ValorFormato::Tipo::Texto ? valor.texto : General(valor);
    if (formato.contains(u'>'))
        return t.toUpper();
    if (formato.contains(u'<'))
        return t.toLower();
    return t;
}

} // namespace db
