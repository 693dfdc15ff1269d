/*
 * Writes an amount in words by rounding it as a decimal, splitting it into whole part and cents,
 * and spelling each with palabrasNumero. That function takes the digits in groups of three from
 * the right, and palabrasGrupo spells one group from the word tables. Blanks between words come
 * partly from the table entries and partly from the joining code, so changing one alters the
 * spacing of the results.
 */
#include "common/ImporteEnLetras.h"

#include "platform/text/TextoDecimal.h"

#include <array>
#include <cmath>

namespace {

constexpr int16_t kPesetas = 1;
// A double keeps any decimal number of up to 15 significant digits recoverable.
constexpr int kCifrasDouble = 15;

// Entry 1 is empty in both hundreds tables because palabrasGrupo chooses between "CIEN" and
// "CIENTO " itself.
const std::array<const char*, 10> kCentenasEuros = {"",
                                                    "",
                                                    "DOSCIENTOS ",
                                                    "TRESCIENTOS ",
                                                    "CUATROCIENTOS ",
                                                    "QUINIENTOS ",
                                                    "SEISCIENTOS ",
                                                    "SETECIENTOS ",
                                                    "OCHOCIENTOS ",
                                                    "NOVECIENTOS "};
const std::array<const char*, 10> kCentenasPesetas = {"",
                                                      "",
                                                      "DOSCIENTAS ",
                                                      "TRESCIENTAS ",
                                                      "CUATROCIENTAS ",
                                                      "QUINIENTAS ",
                                                      "SEISCIENTAS ",
                                                      "SETECIENTAS ",
                                                      "OCHOCIENTAS ",
                                                      "NOVECIENTAS "};
const std::array<const char*, 10> kDecenas = {"",          "DIEZ",    "VEINTE",  "TREINTA", "CUARENTA",
                                              "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
// The tens as written before a unit other than zero; entry 1 is empty because the teens are built
// apart.
const std::array<const char*, 10> kDecenasY = {
    "",           "",           "VEINTI",     "TREINTA Y ", "CUARENTA Y ", "CINCUENTA Y ",
    "SESENTA Y ", "SETENTA Y ", "OCHENTA Y ", "NOVENTA Y "};
// Indexed by the unit digit, so entry 0 is ten itself.
const std::array<const char*, 6> kOnceAQuince = {"DIEZ", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE"};
const std::array<const char*, 10> kUnidades = {"",      "",     "DOS",   "TRES", "CUATRO",
                                               "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};

// A character that is not a digit gives -1, which fails the comparisons in palabrasGrupo and so
// adds no word of its own.
int cifra(QChar c)
{
    return c.isDigit() ? c.digitValue() : -1;
}

// The words of one group of three characters; `grupo` counts from 1 (the units).
QString palabrasGrupo(const QString& tres, int grupo, bool pesetas)
{
    const int c = cifra(tres.at(0));
    const int d = cifra(tres.at(1));
    const int u = cifra(tres.at(2));
    QString r;
    if (c == 1)
        r += tres == QStringLiteral("100") ? "CIEN" : "CIENTO ";
    else if (c > 1)
        r += (pesetas ? kCentenasPesetas : kCentenasEuros)[c];
    // Ten to fifteen are whole words; from sixteen on, "DIECI" is completed by the unit below: 16
    // gives "DIECI" + "SEIS".
    if (d == 1)
        r += u >= 0 && u <= 5 ? kOnceAQuince[u] : (u >= 6 ? "DIECI" : "DIEZ");
    else if (d > 1)
        r += u == 0 || u < 0 ? kDecenas[d] : kDecenasY[d];
    if (u >= 2 && u <= 5 && d != 1)
        r += kUnidades[u];
    else if (u >= 6)
        r += kUnidades[u];
    else if (u == 1 && d != 1) {
        // One is the only unit that depends on the group. In the thousands, "001" adds nothing, so
        // 1000 reads " MIL " and not "UN MIL", while 21000 does get its "UN".
        if (grupo == 1)
            r += pesetas ? " UNA" : " UN";
        else if (grupo == 3 || tres.left(2) != QStringLiteral("00"))
            r += "UN";
    }
    return r;
}

// The words of a whole number written as plain digits.
QString palabrasNumero(const QString& digitos, bool pesetas)
{
    // Twelve zeros in front let every group be cut whole, even from a single digit.
    const QString relleno = QString(12, u'0') + digitos;
    const int largo = static_cast<int>(digitos.size());
    const int grupos = largo <= 3 ? 1 : largo <= 6 ? 2 : largo <= 9 ? 3 : 4;
    QString r;
    // Goes from the units upwards, prepending the group's scale word first and then its own words.
    // For 12345, "345" is spelled, then " MIL " and "DOCE" go in front: "DOCE MIL TRESCIENTOS
    // CUARENTA Y CINCO".
    for (int i = 1; i <= grupos; ++i) {
        const QString tres = relleno.mid(relleno.size() - 3 * i, 3);
        if ((i == 2 || i == 4) && tres != QStringLiteral("000"))
            r.prepend(QStringLiteral(" MIL "));
        // Unlike " MIL ", this is written for "000" too, since the fourth group counts thousands
        // of millions: 2000000000 needs both words.
        if (i == 3)
            r.prepend(tres == QStringLiteral("001") ? QStringLiteral(" MILLON ") : QStringLiteral(" MILLONES "));
        r.prepend(palabrasGrupo(tres, i, pesetas));
    }
    return r.isEmpty() ? QStringLiteral("CERO") : r;
}

QString palabraMoneda(int16_t moneda)
{
    return moneda == kPesetas ? " PESETAS" : " EUROS";
}

} // namespace

QString ImporteEnLetras(double importe, int16_t moneda, bool sinMoneda)
{
    // Infinities and NaN have no digits to spell and are written as zero.
    if (!std::isfinite(importe))
        importe = 0;
    const bool pesetas = moneda == kPesetas;
    const auto exacto = textodecimal::DeDouble(importe, kCifrasDouble);
    if (sinMoneda) {
        // Rounded straight from the full value, not from the cents: 2.496 gives 2, whereas going
        // through 2.50 would give 3.
        const auto partes = textodecimal::Separar(textodecimal::Redondear(exacto, 0), 0);
        return palabrasNumero(partes.entero, pesetas);
    }
    const auto partes = textodecimal::Separar(textodecimal::Redondear(exacto, 2), 2);
    QString r = palabrasNumero(partes.entero, pesetas) + palabraMoneda(moneda);
    // An amount below one still names its whole part: 0.5 gives "CERO EUROS CINCUENTA CENTIMOS".
    if (partes.fraccion != QStringLiteral("00")) {
        const QString centimos = partes.fraccion.startsWith(u'0') ? partes.fraccion.mid(1) : partes.fraccion;
        r += u' ' + palabrasNumero(centimos, pesetas) + QStringLiteral(" CENTIMOS");
    }
    return r;
}
