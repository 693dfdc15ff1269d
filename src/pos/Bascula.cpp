/*
 * Splits a scanned scale code into its article part and amount, following the positions kept in
 * the settings. LeerCodigoBascula filters by length first, then reads the amount, and only then
 * looks the article up.
 */
#include "pos/Bascula.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "platform/Error.h"
#include "platform/settings/Settings.h"

namespace tpv {

namespace {

QString Opcion(const QString& clave)
{
    return settings::GetSetting(QStringLiteral("OpcionesTPV"), clave);
}

int Numero(const char* clave)
{
    return ValEntero(Opcion(QString::fromLatin1(clave)));
}

// The piece of `codigo` from position `desde` (from 1) of `longitud` characters.
QString Trozo(const QString& codigo, int desde, int longitud)
{
    // A negative position would make mid return a shortened piece from the start instead of
    // failing.
    if (desde < 1)
        throw ErrorJurn(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    // mid takes a length of -1 as the rest of the text, hence the clamp to 0.
    return codigo.mid(desde - 1, std::max(longitud, 0));
}

bool EsArticuloBascula(const QString& articulo)
{
    // a failed reading raises: a scale code must not be taken for an ordinary one because the file was busy
    if (CampoSiNo(QStringLiteral("Articulos"), db::Variant(articulo), QStringLiteral("Articulo Bascula"))
            .value_or(false))
        return true;
    // Compared as text, so leading zeros count: "0123" does not match a setting of "123".
    for (int n = 1; n <= 10; ++n)
        if (Opcion(QStringLiteral("Id%1Bascula").arg(n)) == articulo)
            return true;
    return false;
}

} // namespace

bool DeLongitudBascula(const QString& codigo)
{
    return Opcion(QStringLiteral("ActivarBascula")) == QLatin1String("Si") &&
           codigo.size() == Numero("Longitud1Bascula");
}

std::optional<CodigoBascula> LeerCodigoBascula(const QString& codigo)
{
    // Ordinary codes leave here, so wrong position settings raise only for codes of the scale
    // length.
    if (!DeLongitudBascula(codigo))
        return std::nullopt;
    const int digitos = Numero("Longitud3Bascula");
    const int decimales = Numero("DecimalesBascula");
    if (decimales > digitos)
        throw ErrorJurn(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    const QString importe = Trozo(codigo, Numero("Digito3Bascula"), digitos);
    // With 5 digits and 2 decimals, "01250" splits into "012" and "50": 12 + 50 / 100 = 12.5.
    float valor = ValSimple(importe.left(std::max(digitos - decimales, 0)));
    if (decimales > 0) {
        float divisor = 1;
        for (int i = 0; i < decimales; ++i)
            divisor *= 10;
        valor += ValSimple(importe.right(decimales)) / divisor;
    }
    const QString articulo = Trozo(codigo, Numero("Digito2Bascula"), Numero("Longitud2Bascula"));
    if (!EsArticuloBascula(articulo))
        return std::nullopt;
    return CodigoBascula{articulo, valor};
}

} // namespace tpv
