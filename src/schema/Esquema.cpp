/*
 * Gathers the table definitions of every group into one list and finds single tables in it by
 * name. The list is built on first use and kept until the program ends, so later calls share it.
 */
#include "schema/Esquema.h"

#include "schema/TablasCierreCaja.h"
#include "schema/TablasDatosEmpresa.h"
#include "schema/TablasDocumentos.h"
#include "schema/TablasFacturas.h"
#include "schema/TablasFicheros.h"
#include "schema/TablasFormatos.h"
#include "schema/TablasTesoreria.h"
#include "schema/TablasTickets.h"
#include "schema/TablasUtilidades.h"

namespace esquema {

namespace {

std::vector<db::TableDef> ReunirTablas()
{
    std::vector<db::TableDef> todas;
    // The order of this list is the order of the tables in the result.
    for (auto grupo : {TablasDatosEmpresa, TablasFicheros, TablasTesoreria, TablasDocumentos, TablasFacturas,
                       TablasFormatos, TablasTickets, TablasCierreCaja, TablasUtilidades}) {
        auto tablas = grupo();
        todas.insert(todas.end(), tablas.begin(), tablas.end());
    }
    return todas;
}

} // namespace

const std::vector<db::TableDef>& TablasEmpresa()
{
    static const std::vector<db::TableDef> tablas = ReunirTablas();
    return tablas;
}

// The pointer leads into the shared static list: it stays valid while the program runs, and the
// caller must not delete it.
const db::TableDef* DefinicionTabla(const QString& nombre)
{
    for (const auto& t : TablasEmpresa())
        if (t.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace esquema
