#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <utility>
#include <vector>

namespace esquema {

// One row that the template of a company file holds: the table, and the value of each field written.
struct FilaInicial
{
    QString tabla;
    std::vector<std::pair<QString, db::Variant>> valores;
};

// The rows of the template, in the order they are written: the tax types in force in Spain (IVA and the
// equivalence surcharge that goes with it: 21 % with 5,2 %, 10 % with 1,4 %, 4 % with 0,5 %, and exempt), then
// the ready print formats of FormatosIniciales().
const std::vector<FilaInicial>& DatosIniciales();

} // namespace esquema
