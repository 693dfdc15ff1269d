#include "schema/TablasUtilidades.h"

#include "schema/ConstructoresCampos.h"

namespace esquema {

using namespace detalle;

namespace {

// Neither table has a natural key of one field (a day or a tab holds many rows), so each row carries a
// counter as its first field, which each file numbers on its own: the copy between companies and the import
// match rows on the second index, ("Fecha", "Linea") and ("Letra", "Linea").

// One row per non-empty half-hour slot of a day: "Linea" 1 is 7:00, 35 is 24:00.
db::TableDef Agenda()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Agenda");
    t.campos = {db::Contador("Codigo"), Fecha("Fecha"), Entero("Linea"), Texto("Hora", 5), Memo("Texto")};
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Fecha", {"Fecha", "Linea"})};
    return t;
}

// "Letra" is the number of the entry's tab ("0" to "11"); "Linea" its row in the tab's grid (1 to 50).
db::TableDef Telefonos()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Telefonos");
    t.campos = {
        db::Contador("Codigo"), Texto("Letra", 2),     Entero("Linea"),
        Texto("Nombre", 40),    Texto("Telefono", 17), Texto("Correo", 50),
    };
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Letra", {"Letra", "Linea"}), Indice("Nombre", {"Nombre"})};
    return t;
}

} // namespace

std::vector<db::TableDef> TablasUtilidades()
{
    return {Agenda(), Telefonos()};
}

} // namespace esquema
