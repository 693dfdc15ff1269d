#include "schema/TablasFormatos.h"

#include "schema/ConstructoresCampos.h"

namespace esquema {

using namespace detalle;

namespace {

// Sizes and positions in centimetres (character columns and lines on a ticket format).
db::TableDef Formatos()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Formatos Impresion Documentos");
    t.campos = {
        ClaveLarga("Codigo"),
        Texto("Descripcion", 40),
        Texto("Fichero", 40),
        Simple("Ancho"),
        Simple("Alto"),
        Simple("Alto Cabecera"),
        Simple("Alto Pie"),
        Texto("Archivo Imagen", 100),
        Simple("Horizontal Imagen"),
        Simple("Vertical Imagen"),
        SiNo("Pagina Predeterminada"),
        SiNo("Ticket"),
        SiNo("Detalle"),
        Largo("Longitud Descripcion", 16),
    };
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Descripcion", {"Descripcion"})};
    return t;
}

// "Codigo", "Ubicacion" and "Linea" are the first three fields and the key: the copy between companies seeks
// an element by them. "Campo" and "Fuente" take the longest printable names ("Registro Mercantil Empresa")
// and font names whole.
db::TableDef Campos()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Campos Impresion Documentos");
    t.campos = {
        ClaveLarga("Codigo"), ClaveTexto("Ubicacion", 10), ClaveLarga("Linea"),   Texto("Campo", 64),
        Texto("Texto", 40),   Simple("Horizontal"),        Simple("Vertical"),    Texto("Alineacion", 10),
        Texto("Fuente", 64),  Octeto("Tamaño", 10),        SiNo("Negrita"),       SiNo("Cursiva"),
        SiNo("Subrayado"),    Simple("FinHorizontal"),     Simple("FinVertical"), Texto("Color", 20),
    };
    // CID_COD groups the elements of a format; many rows share one "Codigo".
    t.indices = {ClavePrimaria({"Codigo", "Ubicacion", "Linea"}), Indice("CID_COD", {"Codigo"})};
    return t;
}

} // namespace

std::vector<db::TableDef> TablasFormatos()
{
    return {Formatos(), Campos()};
}

} // namespace esquema
