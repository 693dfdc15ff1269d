#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// Header and line tables of the point-of-sale tickets.
std::vector<db::TableDef> TablasTickets();

} // namespace esquema
