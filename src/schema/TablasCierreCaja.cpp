#include "schema/TablasCierreCaja.h"

#include "schema/ConstructoresCampos.h"

namespace esquema {

using namespace detalle;

std::vector<db::TableDef> TablasCierreCaja()
{
    // One row per ticket carried into an invoice; a ticket is carried at most once.
    db::TableDef t;
    t.nombre = QStringLiteral("Tickets en Facturas de Venta");
    t.campos = {ClaveLarga("Numero Factura"), ClaveLarga("Numero Ticket")};
    t.indices = {Indice("Numero Factura", {"Numero Factura"}), Indice("Numero Ticket", {"Numero Ticket"}, true)};
    return {t};
}

} // namespace esquema
