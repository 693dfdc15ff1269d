/*
 * Converts prices to and from IVA, and finds a tax type's rate through a cache that each TasasIVA
 * object keeps in front of the table.
 */
#include "calculations/PrecioIVA.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "platform/db/Recordset.h"

namespace calculos {

float PrecioConIVA(float precio, float tasa)
{
    return precio + precio * tasa / 100.0f;
}

std::optional<float> PrecioSinIVA(float conIVA, float tasa)
{
    // At 21 the divisor is 1.21, so 12.10 gives back 10.
    const float divisor = tasa / 100.0f + 1.0f;
    if (divisor == 0.0f)
        return std::nullopt;
    return conIVA / divisor;
}

float TasasIVA::iva(const db::Variant& tipo)
{
    if (tipo.sinValor())
        return 0.0f;
    // A number fills the first half and a text the second, so number 5 and text "5" get separate
    // entries.
    const std::pair<int32_t, QString> clave =
        tipo.esNumero() ? std::pair<int32_t, QString>{tipo.toLong(), QString()} : std::pair{0, Formato(tipo)};
    if (const auto it = leidas_.constFind(clave); it != leidas_.constEnd())
        return *it;
    db::Recordset rs = busqueda::detalle::AbrirPorClave(QStringLiteral("Tipos de Impuestos"));
    rs.seek(QStringLiteral("="), tipo);
    const float tasa = rs.noMatch() ? 0.0f : ValSimple(Formato(rs.field(QStringLiteral("IVA"))));
    // A code without a row is kept as 0 too, so this object won't notice one added later.
    leidas_.insert(clave, tasa);
    return tasa;
}

float TasaIVA(const db::Variant& tipo)
{
    // The temporary's cache ends with the call, so nothing is reused between calls.
    return TasasIVA().iva(tipo);
}

} // namespace calculos
