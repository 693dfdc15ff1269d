#include "common/ProvinciaNIF.h"

#include "common/TextoControl.h"
#include "platform/Error.h"
#include "platform/db/Variant.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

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

// The number test of the postal code: blanks around it, a sign and the separators are accepted.
bool esNumero(const QString& texto)
{
    try {
        db::Variant(texto).toDouble();
        return true;
    } catch (const ErrorJurn&) {
        return false;
    }
}

// The whole number a NIF text spells, rounded half away from zero, also with the sign written after it
// ("12345678-"); nothing when it is no number or lies outside the 32-bit range.
std::optional<qint64> numeroNIF(QString texto)
{
    texto = texto.trimmed();
    bool negativo = false;
    if (texto.endsWith(u'-')) {
        texto.chop(1);
        negativo = true;
    }
    if (texto.isEmpty())
        return std::nullopt;
    double v = 0;
    try {
        v = db::Variant(texto).toDouble();
    } catch (const ErrorJurn&) {
        return std::nullopt;
    }
    v = std::round(negativo ? -v : v);
    if (!std::isfinite(v) || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<qint64>(v);
}

} // namespace

QString ProvinciaDeCodigoPostal(const QString& codigoPostal)
{
    if (codigoPostal.isEmpty() || !esNumero(codigoPostal))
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
    const qint64 resto = ((numero % 23) + 23) % 23;
    return kLetrasNIF.at(static_cast<qsizetype>(resto));
}

QString NIFCompletado(const QString& nif)
{
    if (nif.isEmpty() || !nif.at(0).isDigit())
        return nif;
    const bool terminaEnCifra = nif.back().isDigit();
    const auto numero = numeroNIF(terminaEnCifra ? nif : nif.left(nif.size() - 1));
    if (!numero)
        return nif;
    const qint64 n = terminaEnCifra ? *numero : std::llabs(*numero);
    return QStringLiteral("%1").arg(n, 8, 10, QChar(u'0')) + LetraNIF(n);
}

void CompletarNIF(QWidget* ctlNIF)
{
    const QString texto = TextoDe(ctlNIF);
    const QString completado = NIFCompletado(texto);
    if (completado != texto)
        PonerTexto(ctlNIF, completado);
}
