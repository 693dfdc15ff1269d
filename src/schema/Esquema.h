#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <vector>

namespace esquema {

// Every table of a company file, as the template holds it: fields in order with their types, sizes, defaults
// and flags, and indexes in order (the first is the key). The order of the tables is stable: company record,
// master files, treasury, commercial documents, invoices, print formats, tickets, cash close, utilities.
const std::vector<db::TableDef>& TablasEmpresa();

// The definition of one table of a company file, the name compared without regard to case; nullptr when the
// company file has no such table.
const db::TableDef* DefinicionTabla(const QString& nombre);

} // namespace esquema
