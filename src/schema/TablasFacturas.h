#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// Header and line tables of the sales and purchase invoices.
std::vector<db::TableDef> TablasFacturas();

} // namespace esquema
