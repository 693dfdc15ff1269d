#pragma once

#include "documents/TipoDocumento.h"

#include <QString>
#include <cstdint>
#include <optional>

// Which invoice holds a delivery note. An invoice holds a note through one of its lines, the reference line
// ("ALBARAN" + the note's number); that line is what the invoice prints and totals, so while it is there the note
// may be neither deleted, nor made pending, nor invoiced again. A reference line whose invoice header is gone (left
// behind by an older program) holds nothing.
namespace documentos {

// The number of the stored invoice of side `lado` (sales invoices for sales delivery notes, purchase invoices for
// delivery notes received) whose lines refer to note `nota`; nothing when none does. Raises ErrorJurn on a
// database failure.
std::optional<int32_t> FacturaQueIncluye(Lado lado, int32_t nota);

} // namespace documentos
