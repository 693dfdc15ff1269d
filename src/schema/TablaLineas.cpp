#include "schema/TablaLineas.h"

#include "schema/ConstructoresCampos.h"

namespace esquema::detalle {

db::TableDef TablaLineas(const QString& tipoDocumento)
{
    db::TableDef t;
    t.nombre = QStringLiteral("Lineas ") + tipoDocumento;
    t.campos = {
        ClaveLarga("Numero"),
        ClaveLarga("Linea"),
        // 13 characters of a reference, and "ALBARAN" followed by up to ten digits.
        db::Texto("Articulo", 20),
        db::Texto("Descripcion", 50),
        Simple("Coste"),
        Simple("Cantidad"),
        Simple("Precio"),
        Simple("Descuento"),
        Simple("IVA"),
        Simple("RE"),
    };
    t.indices = {ClavePrimaria({"Numero", "Linea"}), db::Indice("Articulo", {"Articulo"})};
    return t;
}

} // namespace esquema::detalle
