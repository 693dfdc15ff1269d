#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// The agenda and the phone book.
std::vector<db::TableDef> TablasUtilidades();

} // namespace esquema
