#pragma once

#include "schema/DatosIniciales.h"

#include <vector>

namespace esquema {

// The print formats a new company has from the start, so that it prints at once: a plain A4 format for each
// document kind and for the customers' receipts, and a ticket of 40 columns (codes 1 to 11). Each is an
// ordinary row of "Formatos Impresion Documentos" with its elements in "Campos Impresion Documentos", which the
// user changes in the format designer like any other.
std::vector<FilaInicial> FormatosIniciales();

} // namespace esquema
