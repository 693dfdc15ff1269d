#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// Header and line tables of the six kinds of the commercial-document editors: quotes, pro-forma invoices,
// customer orders, sales delivery notes, orders to suppliers and purchase delivery notes.
std::vector<db::TableDef> TablasDocumentos();

} // namespace esquema
