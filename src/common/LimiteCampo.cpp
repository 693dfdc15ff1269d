/*
 * Narrows a bound to float for a Single field; NaN, failing the comparison, stays double.
 */
#include "common/LimiteCampo.h"

#include <cmath>
#include <limits>

db::Variant LimiteDeCampo(double valor, db::TipoCampo tipo)
{
    if (tipo != db::TipoCampo::Single || !(std::fabs(valor) <= std::numeric_limits<float>::max()))
        return db::Variant(valor);
    return db::Variant(static_cast<float>(valor));
}
