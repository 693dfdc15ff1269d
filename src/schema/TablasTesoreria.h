#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// The treasury: customer receipts, payments to suppliers and to sales staff, income, expenses and the bank
// identifier codes.
std::vector<db::TableDef> TablasTesoreria();

} // namespace esquema
