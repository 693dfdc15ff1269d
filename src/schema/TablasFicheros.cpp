#include "schema/TablasFicheros.h"

#include "schema/ConstructoresCampos.h"

namespace esquema {

using namespace detalle;

namespace {

// The postal address block shared by customers and suppliers, from "Domicilio" to "NIF".
void AnadirDireccion(std::vector<db::FieldDef>& c)
{
    c.push_back(Texto("Domicilio", 40));
    c.push_back(Largo("Codigo Postal"));
    c.push_back(Texto("Poblacion", 40));
    c.push_back(Texto("Provincia", 25));
    c.push_back(Texto("Pais", 25));
    c.push_back(Texto("Telefono 1", 17));
    c.push_back(Texto("Telefono 2", 17));
    c.push_back(Texto("Fax", 17));
    c.push_back(Texto("E-Mail", 50));
    c.push_back(Texto("Web", 50));
    c.push_back(Texto("NIF", 15));
}


// "Codigo" and "Razon Social" come first: the search dialog lists the first two fields. "IBAN" is the last
// field, where the bank-account upgrade of older files appends it, so that an upgraded file and a new one copy
// into each other field by field.
db::TableDef Clientes()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Clientes");
    auto& c = t.campos;
    c = {ClaveLarga("Codigo"), Texto("Razon Social", 40), Texto("Titular", 40)};
    AnadirDireccion(c);
    c.push_back(Texto("Persona Contacto", 40));
    c.push_back(Texto("Telefono Contacto", 17));
    c.push_back(Texto("Archivo Imagen", 100));
    c.push_back(Memo("Observaciones"));
    c.push_back(Entero("Tarifa", 1));
    c.push_back(Simple("Descuento PP"));
    c.push_back(TextoPredeterminado("Impuestos", 1, QStringLiteral("I")));
    c.push_back(Largo("Forma de Pago"));
    AnadirBanco(c);
    c.push_back(Fecha("Antiguedad"));
    c.push_back(Largo("Zona"));
    c.push_back(Entero("Dia Pago 1"));
    c.push_back(Entero("Dia Pago 2"));
    c.push_back(Simple("Riesgo"));
    c.push_back(Texto("BIC", 11));
    c.push_back(Fecha("FechaFirma"));
    c.push_back(CampoIBAN());
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Razon Social", {"Razon Social"}),
                 Indice("CLI_COD", {"Codigo"}, true)};
    return t;
}

db::TableDef Proveedores()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Proveedores");
    auto& c = t.campos;
    c = {ClaveLarga("Codigo"), Texto("Razon Social", 40), Texto("Tipo Proveedor", 40), Texto("Titular", 40)};
    AnadirDireccion(c);
    c.push_back(Texto("Codigo Cliente", 12));
    c.push_back(Texto("Persona Contacto", 40));
    c.push_back(Texto("Telefono Contacto", 17));
    c.push_back(Texto("Archivo Imagen", 100));
    c.push_back(Memo("Observaciones"));
    c.push_back(Simple("Descuento PP"));
    c.push_back(TextoPredeterminado("Impuestos", 1, QStringLiteral("I")));
    c.push_back(Largo("Forma de Pago"));
    AnadirBanco(c);
    c.push_back(Fecha("Antiguedad"));
    c.push_back(Simple("Riesgo"));
    c.push_back(CampoIBAN());
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Razon Social", {"Razon Social"})};
    return t;
}

// "Codigo" and "Nombre" first: the search dialog and the name order take the field and index by position.
db::TableDef Dependientes()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Dependientes");
    t.campos = {
        ClaveLarga("Codigo"),    Texto("Nombre", 40),          Texto("Domicilio", 40),
        Largo("Codigo Postal"),  Texto("Poblacion", 40),       Texto("Provincia", 25),
        Texto("Pais", 25),       Texto("Telefono 1", 17),      Texto("Telefono 2", 17),
        Texto("Fax", 17),        Texto("E-Mail", 50),          Texto("NIF", 15),
        Fecha("Antiguedad"),     Texto("Archivo Imagen", 100), Simple("Precio Hora"),
        Texto("Afiliacion", 15), Texto("Registro", 25),        Memo("Observaciones"),
    };
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Nombre", {"Nombre"})};
    return t;
}

// "Codigo", "Numero Pagos" and "Nombre" first (the search passes fields 0, 1 and 2), then the twelve
// instalments, each its days and its percentage.
db::TableDef FormasDePago()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Formas de Pago");
    t.campos = {ClaveLarga("Codigo"), Entero("Numero Pagos"), Texto("Nombre", 40)};
    for (int i = 1; i <= 12; ++i) {
        t.campos.push_back(Entero(QStringLiteral("Dias Pago %1").arg(i)));
        t.campos.push_back(Simple(QStringLiteral("Porcentaje Pago %1").arg(i)));
    }
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Nombre", {"Nombre"})};
    return t;
}

// Sales zones: no window writes them, a company file holds what its template brought.
db::TableDef Zonas()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Zonas");
    t.campos = {ClaveLarga("Codigo"), Texto("Nombre", 40)};
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Nombre", {"Nombre"})};
    return t;
}

// "Referencia" and "Descripcion" first, index 0 the key on "Referencia", index 1 on "Descripcion".
db::TableDef Articulos()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Articulos");
    auto& c = t.campos;
    c = {
        ClaveTexto("Referencia", 13),
        Texto("Descripcion", 40),
        Largo("Familia"),
        Largo("Tipo Impuesto", 1),
        Largo("Proveedor 1"),
        Largo("Proveedor 2"),
        Largo("Proveedor 3"),
        Texto("Descripcion Corta", 25),
        SiNo("No Actualizar Stock"),
        Texto("Ubicacion", 40),
        Doble("Stock"),
        Simple("Stock Minimo"),
        Texto("Referencia Proveedor", 13),
        SiNo("No Avisar Stock"),
        Texto("Medida", 25),
        Texto("Peso", 25),
        Fecha("Fecha Alta"),
        Largo("Unidades Caja"),
        SiNo("Preguntar Precio"),
        SiNo("Modificar Descripcion"),
    };
    for (int i = 1; i <= 9; ++i)
        c.push_back(Simple(QStringLiteral("PVP %1").arg(i)));
    c.push_back(Simple("Precio Medio Compra"));
    c.push_back(Simple("Ultimo Precio Compra"));
    c.push_back(Memo("Observaciones"));
    c.push_back(Texto("Archivo Imagen", 100));
    c.push_back(Simple("Stock Maximo"));
    c.push_back(SiNo("Compuesto"));
    c.push_back(SiNo("Articulo Bascula"));
    // The margin over the last purchase price of each sale price, read by the bulk price change.
    for (int i = 1; i <= 9; ++i)
        c.push_back(Simple(QStringLiteral("Beneficio PVP %1").arg(i)));
    t.indices = {ClavePrimaria({"Referencia"}), Indice("Descripcion", {"Descripcion"}),
                 Indice("ART_ZRPRO", {"Referencia Proveedor"})};
    return t;
}

// Components of composite articles: "Articulo" is the composite article's "Referencia"; the price of the
// article is the sum of "Cantidad" x "Precio" of its rows. No window writes the table.
db::TableDef ArticulosCompuestos()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Articulos Compuestos");
    t.campos = {Texto("Articulo", 13), Simple("Cantidad"), Simple("Precio")};
    t.indices = {Indice("Articulo", {"Articulo"})};
    return t;
}

db::TableDef Familias()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Familias");
    t.campos = {ClaveLarga("Codigo"), Texto("Nombre", 40), Memo("Observaciones")};
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Nombre", {"Nombre"})};
    return t;
}

// "IVA" and "Recargo" are percentages: 21 means 21 %.
db::TableDef TiposDeImpuestos()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Tipos de Impuestos");
    t.campos = {ClaveLarga("Codigo"), Texto("Nombre", 40), Simple("IVA"), Simple("Recargo"), Memo("Observaciones")};
    t.indices = {ClavePrimaria({"Codigo"}), Indice("Nombre", {"Nombre"})};
    return t;
}

} // namespace

std::vector<db::TableDef> TablasFicheros()
{
    return {Clientes(),  Proveedores(),         Dependientes(), FormasDePago(),    Zonas(),
            Articulos(), ArticulosCompuestos(), Familias(),     TiposDeImpuestos()};
}

} // namespace esquema
