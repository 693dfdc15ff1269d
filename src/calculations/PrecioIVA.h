#pragma once

#include "platform/db/Variant.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

// The price of a tariff with IVA included and back, as the article window, the tariff chooser and the search
// dialog show it. Both directions are computed in single precision, the precision of the stored prices, so that
// a price typed with IVA gives back the same PVP every time it is shown.
namespace calculos {

// p + p × r / 100, for a price p without IVA and an IVA rate r in percent (21 is 21 %).
float PrecioConIVA(float precio, float tasa);
// v / (r / 100 + 1), for a price v with IVA; nothing for the rate −100 %, where no price gives v.
std::optional<float> PrecioSinIVA(float conIVA, float tasa);

// The IVA rates of the tax types, each read once from "Tipos de Impuestos" and kept: the field "IVA" as the
// program shows it, read back. A code that is empty, has no row, or a row without rate gives 0.
// Raises ErrorJurn when the company or its table cannot be read.
class TasasIVA
{
public:
    float iva(const db::Variant& tipoImpuesto);

private:
    QHash<std::pair<int32_t, QString>, float> leidas_; // by the code, a number or a text
};

// The IVA rate of one tax type, read now (TasasIVA for one code).
float TasaIVA(const db::Variant& tipoImpuesto);

} // namespace calculos
