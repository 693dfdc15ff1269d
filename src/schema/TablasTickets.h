#pragma once

#include "platform/db/TableDef.h"

#include <vector>

namespace esquema {

// Header and line tables of the point-of-sale tickets, and the record of the tickets invoiced on their own.
std::vector<db::TableDef> TablasTickets();

// "Tickets Facturados": "Numero Ticket" (the key), "Numero Factura", "Numero Abono". Files made before it lack
// it; the opening of a company adds it (AnadirTablaTicketsFacturados).
db::TableDef TablaTicketsFacturados();

} // namespace esquema
