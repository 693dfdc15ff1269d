/*
 * Derives a province from a postal code and completes a NIF with its control letter. The text
 * functions do the work and signal unusable input by an empty or unchanged text; the two that take
 * controls read the text, call them and write only when there is something to change.
 * NIFCompletado strips the typed letter, has numeroNIF read the rest strictly, and builds the
 * result from the number.
 */
#include "common/ProvinciaNIF.h"

#include "common/FormatoValores.h"
#include "common/TextoControl.h"
#include "platform/Error.h"
#include "platform/db/Variant.h"

#include <cstdint>
#include <optional>

namespace {

// The position is the meaning: entry n - 1 belongs to prefix n, so the order must not change.
// "28001" gives 28 and reads entry 27, Madrid.
const char* const kProvincias[] = {"Alava",       "Albacete",
                                   "Alicante",    "Almeria",
                                   "Avila",       "Badajoz",
                                   "Baleares",    "Barcelona",
                                   "Burgos",      "Cáceres",
                                   "Cadiz",       "Castellón",
                                   "Ciudad Real", "Córdoba",
                                   "A Coruña",    "Cuenca",
                                   "Girona",      "Granada",
                                   "Guadalajara", "Guipuzcoa",
                                   "Huelva",      "Huesca",
                                   "Jaen",        "León",
                                   "Lleida",      "La Rioja",
                                   "Lugo",        "Madrid",
                                   "Málaga",      "Murcia",
                                   "Navarra",     "Ourense",
                                   "Asturias",    "Palencia",
                                   "Las Palmas",  "Pontevedra",
                                   "Salamanca",   "Santa Cruz de Tenerife",
                                   "Cantabria",   "Segovia",
                                   "Sevilla",     "Soria",
                                   "Tarragona",   "Teruel",
                                   "Toledo",      "Valencia",
                                   "Valladolid",  "Vizcaya",
                                   "Zamora",      "Zaragoza"};
static_assert(sizeof(kProvincias) / sizeof(kProvincias[0]) == 50);

const QString kLetrasNIF = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");

bool EsCifra(QChar c)
{
    // Plain ASCII digits only, unlike QChar::isDigit, because numeroNIF subtracts '0' from the
    // character.
    return c >= u'0' && c <= u'9';
}

// The number of a NIF's text without its letter: digits only, grouped by thousands with dots or not
// ("1.234.567"), with one hyphen or blank after them, before the letter ("12345678-"). Nothing for any other text
// (a decimal comma, an exponent "5998777E1", a letter among the digits, a sign) or a number beyond 32 bits.
std::optional<qint64> numeroNIF(QStringView texto)
{
    // Takes off a single separator; a second one, as in "12345678--", meets the digit test below
    // and rejects the text.
    if (texto.endsWith(u'-') || texto.endsWith(u' '))
        texto.chop(1);
    qint64 n = 0;
    int cifras = 0; // digits since the last dot
    bool agrupado = false;
    for (const QChar c : texto) {
        // In "1.234.567" the counter is 1 at the first dot, then 3 at the second and at the end;
        // "1234.567" fails with 4 at its dot.
        if (c == u'.') {
            // a thousands dot stands after one to three digits, then after every three
            if (cifras == 0 || cifras > 3 || (agrupado && cifras != 3))
                return std::nullopt;
            agrupado = true;
            cifras = 0;
            continue;
        }
        if (!EsCifra(c))
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
        ++cifras;
        // Tested after each digit, so n stops growing long before a qint64 could overflow, however
        // long the text.
        if (n > INT32_MAX)
            return std::nullopt;
    }
    // Rejects a text without digits and an incomplete last group, such as "1." or "1.23".
    if (cifras == 0 || (agrupado && cifras != 3))
        return std::nullopt;
    return n;
}

} // namespace

QString ProvinciaDeCodigoPostal(const QString& codigoPostal)
{
    if (codigoPostal.isEmpty() || !EsNumero(codigoPostal))
        return QString();
    const QString prefijo = codigoPostal.left(2);
    if (prefijo.size() != 2 || !prefijo.at(0).isDigit() || !prefijo.at(1).isDigit())
        return QString();
    const int n = prefijo.toInt();
    if (n < 1 || n > 50)
        return QString();
    return QString::fromUtf8(kProvincias[n - 1]);
}

void ProvinciaCodigoPostal(QWidget* ctlCodigoPostal, QWidget* ctlProvincia)
{
    const QString provincia = ProvinciaDeCodigoPostal(TextoDe(ctlCodigoPostal));
    if (!provincia.isEmpty())
        PonerTexto(ctlProvincia, provincia);
}

QChar LetraNIF(qint64 numero)
{
    // The remainder of a negative number is negative in C++; adding 23 brings it into 0 to 22, the
    // valid positions of the letters. 12345678 leaves 14, which is Z.
    const qint64 resto = ((numero % 23) + 23) % 23;
    return kLetrasNIF.at(static_cast<qsizetype>(resto));
}

QString NIFCompletado(const QString& nif)
{
    if (nif.isEmpty() || !EsCifra(nif.front()))
        return nif;
    QStringView numero(nif);
    // Any last character that is not a digit is dropped here, so "12.345.678-z" reaches numeroNIF
    // as "12.345.678-".
    if (!EsCifra(nif.back()))
        numero.chop(1); // the letter typed, replaced
    const auto n = numeroNIF(numero);
    if (!n)
        return nif;
    // Eight is a minimum width: shorter numbers gain zeros on the left, and a longer one keeps all
    // its digits.
    return QStringLiteral("%1").arg(*n, 8, 10, QChar(u'0')) + LetraNIF(*n);
}

void CompletarNIF(QWidget* ctlNIF)
{
    const QString texto = TextoDe(ctlNIF);
    const QString completado = NIFCompletado(texto);
    // Completing a finished NIF gives the same text, so a control that already holds one is not
    // written again.
    if (completado != texto)
        PonerTexto(ctlNIF, completado);
}
