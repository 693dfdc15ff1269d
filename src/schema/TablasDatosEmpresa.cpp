#include "schema/TablasDatosEmpresa.h"

#include "schema/ConstructoresCampos.h"

namespace esquema {

using namespace detalle;

std::vector<db::TableDef> TablasDatosEmpresa()
{
    // The fields from "Nombre" to "Observaciones" ("Año" excepted) are offered to print formats in this order,
    // each followed by " Empresa"; the text sizes admit the input limits of the company window.
    db::TableDef t;
    t.nombre = QStringLiteral("Datos Empresa");
    t.campos = {
        ClaveLarga("Codigo"),
        Texto("Nombre", 40),
        Texto("Razon Social", 40),
        Largo("Año"),
        Texto("Actividad", 40),
        Texto("Domicilio", 40),
        Largo("Codigo Postal"),
        Texto("Poblacion", 40),
        Texto("Provincia", 25),
        Texto("Pais", 25),
        Texto("Telefono 1", 17),
        Texto("Telefono 2", 17),
        Texto("Fax", 17),
        Texto("E-Mail", 50),
        Texto("Web", 50),
        Texto("NIF", 15),
        Texto("Afiliacion", 15),
        Texto("Registro Mercantil", 80),
        Memo("Observaciones"),
        Octeto("Decimales Euros", 2),
        Octeto("Decimales Cantidades", 2),
        Octeto("Decimales Descuento", 2),
        SiNo("Tickets Rapidos"),
        Largo("Cliente Tickets"),
        Largo("Cliente Tarjeta"),
        TextoPredeterminado("Estado", 10, QStringLiteral("Pendiente")),
    };
    t.indices = {ClavePrimaria({"Codigo"})};
    return {t};
}

} // namespace esquema
