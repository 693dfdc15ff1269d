#pragma once

#include "platform/db/TableDef.h"

namespace esquema::detalle {

// The line table "Lineas " + kind, one layout for every document kind: "Numero" (the document, first field),
// "Linea", "Articulo", "Descripcion", "Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"; key "Numero"
// plus "Linea". "Articulo" also holds the reference "ALBARAN" + a delivery-note number in invoices.
db::TableDef TablaLineas(const QString& tipoDocumento);

} // namespace esquema::detalle
