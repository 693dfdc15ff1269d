#pragma once

#include "schema/DatosIniciales.h"

#include <vector>

namespace esquema {

// The rows of the tax table (rate by rate: base, IVA, RE) that the template's A4 footers print and the format
// designer offers ("Base Imponible 1" to "Importe RE 8"): room for the rates of two IVA periods, each with its RE.
inline constexpr int kFilasImpuestosPie = 8;

// The print formats a new company has from the start, so that it prints at once: a plain A4 format for each
// document kind and for the customers' receipts, and a ticket of 40 columns (codes 1 to 11). Each is an
// ordinary row of "Formatos Impresion Documentos" with its elements in "Campos Impresion Documentos", which the
// user changes in the format designer like any other.
std::vector<FilaInicial> FormatosIniciales();

} // namespace esquema
