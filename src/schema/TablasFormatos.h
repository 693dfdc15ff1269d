#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// The print formats and their printed elements.
std::vector<db::TableDef> TablasFormatos();

} // namespace esquema
