#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// The link between the sales invoices of a cash close and the tickets they carry.
std::vector<db::TableDef> TablasCierreCaja();

} // namespace esquema
