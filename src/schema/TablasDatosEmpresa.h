#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// The company record of a company file: the table "Datos Empresa", one row per file.
std::vector<db::TableDef> TablasDatosEmpresa();

} // namespace esquema
