#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// The master files: customers, suppliers, sales staff, payment methods and zones; articles, their components,
// families and tax types.
std::vector<db::TableDef> TablasFicheros();

} // namespace esquema
