#pragma once

#include <QString>

#include <optional>

// Weighing-scale codes read at the till. A scanned code of the scale length ("Longitud1Bascula" of
// "OpcionesTPV", with "ActivarBascula" = "Si") holds an article part ("Digito2Bascula", "Longitud2Bascula") and
// an amount ("Digito3Bascula", "Longitud3Bascula" digits of which the last "DecimalesBascula" are decimals);
// positions count from 1. The article part names a scale article when that article has "Articulo Bascula" set,
// or else when it equals one of the ten settings "Id1Bascula" to "Id10Bascula", tried in that order.
namespace tpv {

struct CodigoBascula
{
    QString articulo;  // the article part, which the line takes as its code
    float importe = 0; // the amount of the code: the line's price
};

// The scale reading of `codigo`, or nothing when the code is an ordinary one (scale codes off, another length,
// an article part that names no scale article). Worked example: lengths 13, 4 and 5, article part from 3,
// amount from 8 with 2 decimals: 2101230012504 is article 0123 at 12,50 (3 decimals: 1,25).
// A start position below 1, or more decimals than amount digits, raise ErrorJurn 5 (invalid argument) for a
// code of the scale length; a piece beyond the end of the code is empty (an empty amount is 0). A failed reading
// of the article part raises ErrorJurn.
std::optional<CodigoBascula> LeerCodigoBascula(const QString& codigo);
// Whether `codigo` may be a scale code (scale codes on, the scale length): its article is a part of it, read when it is
// rung up. Reads the settings only.
bool DeLongitudBascula(const QString& codigo);

} // namespace tpv
