#pragma once

#include <QString>

// The look-up of the table "BIC" of the open company (bank code "NRBE", bank name "Nombre", identifier "Bic").
namespace bic {

// The "Bic" of the first row whose "NRBE" equals `codigoEntidad` as text, exactly as stored; for a code with no
// row, "XXXXXXXXXXX" (eleven X) when `rellenarConX` and the empty text otherwise. Reads through the shared
// handle of the open company (opened from gRutaBD when it is closed); the code is a bound value. Handles no
// error: no company, a missing table or field raise ErrorJurn to the caller.
QString ObtenerBIC(const QString& codigoEntidad, bool rellenarConX);

} // namespace bic
