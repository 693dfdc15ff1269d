/*
 * Pins the declared schema of the company file, working on the definitions alone and without a
 * database. Some tests check rules that hold for every table, such as unique names and indexes
 * that refer to existing fields; others hold lists of expected names, types, sizes and positions.
 * Positions matter as much as names here, because rows are copied by position and tables are
 * sought on their first index. The helpers look tables up by name and reduce them to lists of
 * field names, which the layout tests then compare.
 */
#include "schema/Esquema.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>

using db::TipoCampo;
using db::TipoVariant;
using esquema::DefinicionTabla;
using esquema::TablasEmpresa;

namespace {

// Gives the variant type that a default value must have for a field of this type; Text and Memo
// both hold strings. The Empty after the switch is reached only by a type not listed, and since it
// is compared only with defaults that are not empty, such a field fails the check.
TipoVariant TipoValor(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Boolean:
        return TipoVariant::Boolean;
    case TipoCampo::Byte:
        return TipoVariant::Byte;
    case TipoCampo::Integer:
        return TipoVariant::Integer;
    case TipoCampo::Long:
        return TipoVariant::Long;
    case TipoCampo::Currency:
        return TipoVariant::Currency;
    case TipoCampo::Single:
        return TipoVariant::Single;
    case TipoCampo::Double:
        return TipoVariant::Double;
    case TipoCampo::Date:
        return TipoVariant::Date;
    case TipoCampo::Text:
    case TipoCampo::Memo:
        return TipoVariant::String;
    }
    return TipoVariant::Empty;
}

// Throws instead of returning null, so tests can chain calls on the result; GoogleTest reports the
// escaped exception as a failure of that test alone. The reference points into the shared list of
// definitions, not to a copy.
const db::TableDef& Tabla(const char* nombre)
{
    const db::TableDef* t = DefinicionTabla(QString::fromUtf8(nombre));
    if (!t)
        throw std::runtime_error(std::string("no table ") + nombre);
    return *t;
}

// Keeps the order of declaration, which the layout tests compare along with the names.
QStringList NombresCampos(const db::TableDef& t)
{
    QStringList nombres;
    for (const auto& c : t.campos)
        nombres << c.nombre;
    return nombres;
}

// Zero-based position of the field, matched exactly in case, or -1 when the table does not have
// it.
int Posicion(const db::TableDef& t, const QString& campo)
{
    return NombresCampos(t).indexOf(campo);
}

// Each kind stands for two tables, "Cabecera " and "Lineas " plus the name. A kind added here is
// at once required to exist, to have the usual keys and to share the line layout, and its header
// must agree with the others.
const QStringList kTiposDocumento = {"Presupuestos de Venta", "Facturas ProForma",     "Pedidos de Clientes",
                                     "Albaranes de Venta",    "Pedidos a Proveedores", "Albaranes de Compra",
                                     "Facturas de Venta",     "Facturas de Compra",    "Tickets de Venta"};

} // namespace

TEST(EsquemaTest, EveryTableOfTheCompanyFileIsDeclaredOnce)
{
    // The 22 tables that do not come in header and line pairs. With the nine document kinds, two
    // tables each, the schema must hold 22 + 18 = 40.
    QStringList esperadas = {"Datos Empresa",
                             "Clientes",
                             "Proveedores",
                             "Dependientes",
                             "Formas de Pago",
                             "Zonas",
                             "Articulos",
                             "Articulos Compuestos",
                             "Familias",
                             "Tipos de Impuestos",
                             "Recibos de Clientes",
                             "Pagos a Proveedores",
                             "Pagos a Dependientes",
                             "Ingresos",
                             "Gastos",
                             "BIC",
                             "Formatos Impresion Documentos",
                             "Campos Impresion Documentos",
                             "Tickets en Facturas de Venta",
                             "Tickets Facturados",
                             "Agenda",
                             "Telefonos"};
    for (const auto& tipo : kTiposDocumento)
        esperadas << "Cabecera " + tipo << "Lineas " + tipo;

    QSet<QString> vistas;
    for (const auto& t : TablasEmpresa()) {
        EXPECT_FALSE(vistas.contains(t.nombre.toLower())) << "table declared twice: " << t.nombre.toStdString();
    }
    for (const auto& t : TablasEmpresa())
        vistas.insert(t.nombre.toLower());
    // Names are compared in lower case, as the look-up by name ignores case too.
    for (const auto& nombre : esperadas) {
        EXPECT_TRUE(vistas.contains(nombre.toLower())) << "missing table: " << nombre.toStdString();
    }
    // Once every expected name has been found, an equal count leaves no room for an additional
    // table or a repeated one.
    EXPECT_EQ(TablasEmpresa().size(), size_t(esperadas.size())) << "tables beyond the expected ones";
}

TEST(EsquemaTest, LooksTablesUpWithoutRegardToCase)
{
    ASSERT_NE(DefinicionTabla("clientes"), nullptr);
    EXPECT_EQ(DefinicionTabla("clientes")->nombre, QStringLiteral("Clientes"));
    // Compares pointers: both spellings must lead to the same definition, not to two equal ones.
    EXPECT_EQ(DefinicionTabla("CABECERA FACTURAS DE VENTA"), DefinicionTabla("Cabecera Facturas de Venta"));
    // An unknown name and an empty one give nullptr rather than an exception, so callers have to
    // test the result.
    EXPECT_EQ(DefinicionTabla("Cobros de Notas de Venta"), nullptr);
    EXPECT_EQ(DefinicionTabla(""), nullptr);
    // The same list on every call: callers may keep pointers into it.
    EXPECT_EQ(&TablasEmpresa(), &TablasEmpresa());
}

TEST(EsquemaTest, EveryDefinitionIsConsistent)
{
    for (const auto& t : TablasEmpresa()) {
        SCOPED_TRACE(t.nombre.toStdString());
        ASSERT_FALSE(t.campos.empty());
        // Fatal for the whole test: the tables after a faulty one are not examined in that run.
        ASSERT_FALSE(t.indices.empty()) << "a table without an index cannot be opened on its first index";

        QSet<QString> campos;
        for (const auto& c : t.campos) {
            SCOPED_TRACE(c.nombre.toStdString());
            EXPECT_FALSE(c.nombre.trimmed().isEmpty());
            // Lower case again, because two fields that differ only in case would be the same
            // field to the engine.
            EXPECT_FALSE(campos.contains(c.nombre.toLower())) << "field declared twice";
            campos.insert(c.nombre.toLower());
            if (c.tipo == TipoCampo::Text) {
                // A Text field of the Jet engine holds from 1 to 255 characters; anything longer
                // has to be declared as Memo.
                EXPECT_GT(c.tamano, 0);
                EXPECT_LE(c.tamano, 255);
            }
            // An empty variant means that no default is declared. It is not the same as a default
            // of empty text, which does have a type and is checked.
            if (!c.valorPredeterminado.isEmpty()) {
                EXPECT_EQ(c.valorPredeterminado.tipo(), TipoValor(c.tipo)) << "default of another type";
            }
            // Stands outside the check for a declared default, so a Boolean field with no default
            // at all fails here too.
            if (c.tipo == TipoCampo::Boolean) {
                EXPECT_EQ(c.valorPredeterminado, db::Variant(false)) << "Yes/No fields default to No";
            }
            // A default longer than its own field could not be stored in a new row.
            if (c.tipo == TipoCampo::Text && c.valorPredeterminado.esTexto()) {
                EXPECT_LE(c.valorPredeterminado.texto().size(), c.tamano);
            }
            // The engine's counter fields are long integers, so no other type can number itself.
            if (c.autoIncremento) {
                EXPECT_EQ(c.tipo, TipoCampo::Long);
            }
        }

        QSet<QString> indices;
        for (size_t i = 0; i < t.indices.size(); ++i) {
            const auto& ix = t.indices[i];
            SCOPED_TRACE(ix.nombre.toStdString());
            EXPECT_FALSE(ix.nombre.isEmpty());
            // Index names need to be unique only within their table, hence a new set for each one.
            EXPECT_FALSE(indices.contains(ix.nombre.toLower())) << "index name used twice";
            indices.insert(ix.nombre.toLower());
            EXPECT_FALSE(ix.campos.isEmpty());
            // A missing field is reported without stopping, so one run shows the problems of all
            // the indexes.
            for (const auto& nombre : ix.campos) {
                EXPECT_NE(t.campo(nombre), nullptr) << "index on a missing field " << nombre.toStdString();
            }
            // A primary key is optional, but if there is one it must be at position 0, which also
            // rules out a second one. Its fields must be required, since a key cannot hold Null.
            if (ix.primario) {
                EXPECT_EQ(i, 0u) << "only the first index can be the primary key";
                EXPECT_TRUE(ix.unico);
                for (const auto& nombre : ix.campos)
                    if (t.campo(nombre)) {
                        EXPECT_TRUE(t.campo(nombre)->requerido)
                            << "key field " << nombre.toStdString() << " may be Null";
                    }
            }
        }
    }
}

// The record windows, the look-ups and the next-number rule seek a code on the table's first index.
TEST(EsquemaTest, TablesSoughtByKeyHaveTheirKeyAsFirstIndex)
{
    // The expected first index of each table, with its fields in order. Most tables have one
    // numeric or text code; the print elements need three fields because several elements can
    // share a format and a location.
    std::map<QString, QStringList> claves = {
        {"Datos Empresa", {"Codigo"}},
        {"Clientes", {"Codigo"}},
        {"Proveedores", {"Codigo"}},
        {"Dependientes", {"Codigo"}},
        {"Formas de Pago", {"Codigo"}},
        {"Zonas", {"Codigo"}},
        {"Articulos", {"Referencia"}},
        {"Familias", {"Codigo"}},
        {"Tipos de Impuestos", {"Codigo"}},
        {"Recibos de Clientes", {"Numero Recibo"}},
        {"Pagos a Proveedores", {"Numero Pago"}},
        {"Pagos a Dependientes", {"Numero Pago"}},
        {"Ingresos", {"Numero Ingreso"}},
        {"Gastos", {"Numero Gasto"}},
        {"BIC", {"NRBE"}},
        {"Formatos Impresion Documentos", {"Codigo"}},
        {"Campos Impresion Documentos", {"Codigo", "Ubicacion", "Linea"}},
        {"Telefonos", {"Codigo"}},
        {"Agenda", {"Codigo"}},
    };
    // A header is found by its number alone. Its lines repeat that number, so they need the line
    // number as well to be unique.
    for (const auto& tipo : kTiposDocumento) {
        claves["Cabecera " + tipo] = {"Numero"};
        claves["Lineas " + tipo] = {"Numero", "Linea"};
    }
    for (const auto& [tabla, campos] : claves) {
        SCOPED_TRACE(tabla.toStdString());
        const db::TableDef* t = DefinicionTabla(tabla);
        ASSERT_NE(t, nullptr);
        // Fatal, because the first index is dereferenced in the checks that follow.
        ASSERT_NE(t->primerIndice(), nullptr);
        // The order of the fields counts: on {Numero, Linea} all the lines of one document lie
        // together, which the reverse order would not give.
        EXPECT_EQ(t->primerIndice()->campos, campos);
        EXPECT_TRUE(t->primerIndice()->unico);
        // The key is also the table's first field(s): the copy by position and the line queries rely on it.
        for (int i = 0; i < campos.size(); ++i) {
            EXPECT_EQ(t->campos[size_t(i)].nombre, campos[i]);
        }
    }
}

// Creating a company and importing master data match rows by the first column, which must be the whole
// first index, and then copy every field by position.
TEST(EsquemaTest, CopiedTablesAreKeyedByTheirFirstColumnAlone)
{
    // Tables with a compound key, such as the line tables, cannot be in this list: matching by the
    // first column alone would confuse their rows.
    for (const char* nombre :
         {"Articulos", "Clientes", "Proveedores", "Familias", "Formas de Pago", "Tipos de Impuestos", "Dependientes",
          "Formatos Impresion Documentos", "Telefonos", "Agenda"}) {
        SCOPED_TRACE(nombre);
        const auto& t = Tabla(nombre);
        ASSERT_NE(t.primerIndice(), nullptr);
        // Equality with a list of one name checks two things at once: that the index has a single
        // field and that it is the table's first one.
        EXPECT_EQ(t.primerIndice()->campos, QStringList{t.campos.front().nombre});
        EXPECT_TRUE(t.primerIndice()->unico);
    }
}

TEST(EsquemaTest, SearchAndNameOrderFindTheirFieldsAndIndexesByPosition)
{
    // One row per table: the names its first fields must have, in order, and the fields of its
    // index at position 1.
    struct Caso
    {
        const char* tabla;
        QStringList primeros;
        QStringList segundoIndice;
    } casos[] = {
        {"Clientes", {"Codigo", "Razon Social"}, {"Razon Social"}},
        {"Proveedores", {"Codigo", "Razon Social"}, {"Razon Social"}},
        {"Dependientes", {"Codigo", "Nombre"}, {"Nombre"}},
        {"Familias", {"Codigo", "Nombre"}, {"Nombre"}},
        {"Tipos de Impuestos", {"Codigo", "Nombre"}, {"Nombre"}},
        {"Articulos", {"Referencia", "Descripcion"}, {"Descripcion"}},
        {"Formas de Pago", {"Codigo", "Numero Pagos", "Nombre"}, {"Nombre"}},
        {"BIC", {"NRBE", "Nombre"}, {"Nombre"}},
        {"Formatos Impresion Documentos", {"Codigo", "Descripcion"}, {"Descripcion"}},
        {"Recibos de Clientes", {"Numero Recibo", "Cliente"}, {"Vencimiento"}},
        {"Pagos a Proveedores", {"Numero Pago", "Proveedor"}, {"Vencimiento"}},
        {"Pagos a Dependientes", {"Numero Pago", "Dependiente"}, {"Vencimiento"}},
        {"Ingresos", {"Numero Ingreso", "Fecha"}, {"Fecha"}},
        {"Gastos", {"Numero Gasto", "Fecha"}, {"Fecha"}},
        {"Cabecera Tickets de Venta", {"Numero", "Fecha"}, {"Fecha"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        const auto& t = Tabla(c.tabla);
        // Only the beginning of the table is compared, so later fields are free to change. "Formas
        // de Pago" lists three names because Numero Pagos stands between the code and the name.
        EXPECT_EQ(NombresCampos(t).mid(0, c.primeros.size()), c.primeros);
        // Fatal, because position 1 is read on the next line.
        ASSERT_GE(t.indices.size(), 2u);
        // Code that orders by name or date takes this index by position, so a new index must not
        // be inserted before it.
        EXPECT_EQ(t.indices[1].campos, c.segundoIndice);
    }
}

TEST(EsquemaTest, NamedIndexesCoverTheirFields)
{
    // These indexes are looked up by name, so here the name is fixed and the position is not.
    struct Caso
    {
        const char* tabla;
        const char* indice;
        QStringList campos;
        bool unico;
    } casos[] = {
        {"Clientes", "CLI_COD", {"Codigo"}, true},
        {"Recibos de Clientes", "RDC_NUM", {"Numero Recibo"}, true},
        // Several articles may share a supplier reference; a seek finds the first of them.
        {"Articulos", "ART_ZRPRO", {"Referencia Proveedor"}, false},
        // Many element rows belong to one format.
        {"Campos Impresion Documentos", "CID_COD", {"Codigo"}, false},
        {"Tickets en Facturas de Venta", "Numero Ticket", {"Numero Ticket"}, true},
        {"Tickets en Facturas de Venta", "Numero Factura", {"Numero Factura"}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " / " + c.indice);
        const db::IndexDef* ix = Tabla(c.tabla).indice(QString::fromUtf8(c.indice));
        // Fatal for the rest of the list: the index is dereferenced below.
        ASSERT_NE(ix, nullptr);
        EXPECT_EQ(ix->campos, c.campos);
        EXPECT_EQ(ix->unico, c.unico);
        // Even a unique index on the code field, such as CLI_COD, must not be marked as the
        // primary key.
        EXPECT_FALSE(ix->primario);
    }
    EXPECT_NE(Tabla("clientes").indice("cli_cod"), nullptr) << "index names are sought without regard to case";
}

TEST(EsquemaTest, FieldTypesAndSizes)
{
    // A sample of fields, not the whole schema: a field that is not listed here can change type
    // without failing this test.
    struct Caso
    {
        const char* tabla;
        const char* campo;
        TipoCampo tipo;
        int tamano; // Text only
    } casos[] = {
        {"Datos Empresa", "Codigo", TipoCampo::Long, 0},
        {"Datos Empresa", "Año", TipoCampo::Long, 0},
        {"Datos Empresa", "Codigo Postal", TipoCampo::Long, 0},
        {"Datos Empresa", "Registro Mercantil", TipoCampo::Text, 80},
        {"Datos Empresa", "Observaciones", TipoCampo::Memo, 0},
        {"Datos Empresa", "Decimales Euros", TipoCampo::Byte, 0},
        {"Datos Empresa", "Decimales Descuento", TipoCampo::Byte, 0},
        {"Datos Empresa", "Tickets Rapidos", TipoCampo::Boolean, 0},
        {"Datos Empresa", "Cliente Tarjeta", TipoCampo::Long, 0},
        {"Datos Empresa", "E-Mail", TipoCampo::Text, 50},
        {"Clientes", "Codigo", TipoCampo::Long, 0},
        // Read as text by the labels and the till, written as a whole number by the customer window.
        {"Clientes", "Codigo Postal", TipoCampo::Long, 0},
        {"Clientes", "Tarifa", TipoCampo::Integer, 0},
        {"Clientes", "Descuento PP", TipoCampo::Single, 0},
        {"Clientes", "Impuestos", TipoCampo::Text, 1},
        {"Clientes", "Antiguedad", TipoCampo::Date, 0},
        {"Clientes", "Zona", TipoCampo::Long, 0},
        {"Clientes", "Dia Pago 1", TipoCampo::Integer, 0},
        {"Clientes", "Dia Pago 2", TipoCampo::Integer, 0},
        {"Clientes", "Riesgo", TipoCampo::Single, 0},
        {"Clientes", "BIC", TipoCampo::Text, 11},
        {"Clientes", "FechaFirma", TipoCampo::Date, 0},
        {"Clientes", "Entidad", TipoCampo::Text, 4},
        {"Clientes", "Sucursal", TipoCampo::Text, 4},
        {"Clientes", "DC", TipoCampo::Text, 2},
        {"Clientes", "Cuenta", TipoCampo::Text, 10},
        {"Clientes", "Archivo Imagen", TipoCampo::Text, 100},
        {"Proveedores", "Codigo Cliente", TipoCampo::Text, 12},
        {"Proveedores", "Tipo Proveedor", TipoCampo::Text, 40},
        {"Proveedores", "Riesgo", TipoCampo::Single, 0},
        {"Dependientes", "Precio Hora", TipoCampo::Single, 0},
        {"Dependientes", "Registro", TipoCampo::Text, 25},
        {"Formas de Pago", "Numero Pagos", TipoCampo::Integer, 0},
        {"Formas de Pago", "Dias Pago 12", TipoCampo::Integer, 0},
        {"Formas de Pago", "Porcentaje Pago 1", TipoCampo::Single, 0},
        {"Articulos", "Referencia", TipoCampo::Text, 13},
        {"Articulos", "Descripcion Corta", TipoCampo::Text, 25},
        {"Articulos", "Tipo Impuesto", TipoCampo::Long, 0},
        {"Articulos", "Stock", TipoCampo::Double, 0},
        {"Articulos", "Stock Minimo", TipoCampo::Single, 0},
        {"Articulos", "Stock Maximo", TipoCampo::Single, 0},
        // Stored as typed, not as a number.
        {"Articulos", "Peso", TipoCampo::Text, 25},
        {"Articulos", "Unidades Caja", TipoCampo::Long, 0},
        {"Articulos", "PVP 9", TipoCampo::Single, 0},
        {"Articulos", "Compuesto", TipoCampo::Boolean, 0},
        {"Articulos", "Articulo Bascula", TipoCampo::Boolean, 0},
        {"Articulos", "Beneficio PVP 1", TipoCampo::Single, 0},
        {"Articulos", "Beneficio PVP 9", TipoCampo::Single, 0},
        {"Articulos Compuestos", "Articulo", TipoCampo::Text, 13},
        {"Articulos Compuestos", "Cantidad", TipoCampo::Single, 0},
        {"Tipos de Impuestos", "IVA", TipoCampo::Single, 0},
        {"Tipos de Impuestos", "Recargo", TipoCampo::Single, 0},
        {"Recibos de Clientes", "Importe", TipoCampo::Single, 0},
        {"Recibos de Clientes", "Orden", TipoCampo::Integer, 0},
        {"Recibos de Clientes", "Factura", TipoCampo::Long, 0},
        {"Recibos de Clientes", "Vencimiento", TipoCampo::Date, 0},
        {"Recibos de Clientes", "Codigo Postal Banco", TipoCampo::Long, 0},
        {"Pagos a Dependientes", "Dependiente", TipoCampo::Long, 0},
        {"Ingresos", "Causante", TipoCampo::Text, 40},
        {"BIC", "Bic", TipoCampo::Text, 11},
        {"BIC", "NRBE", TipoCampo::Text, 4},
        {"Cabecera Albaranes de Venta", "Facturado", TipoCampo::Boolean, 0},
        {"Cabecera Albaranes de Venta", "Codigo Postal", TipoCampo::Long, 0},
        {"Cabecera Albaranes de Compra", "Su Albaran", TipoCampo::Text, 25},
        {"Cabecera Pedidos a Proveedores", "Su Pedido", TipoCampo::Text, 25},
        {"Cabecera Facturas de Venta", "Cierre Caja", TipoCampo::Boolean, 0},
        {"Cabecera Facturas de Venta", "Retencion", TipoCampo::Single, 0},
        {"Cabecera Facturas de Venta", "Gastos", TipoCampo::Single, 0},
        {"Cabecera Facturas de Compra", "Su Factura", TipoCampo::Text, 25},
        {"Cabecera Facturas de Compra", "Portes", TipoCampo::Single, 0},
        {"Cabecera Tickets de Venta", "Forma de Pago", TipoCampo::Text, 10},
        {"Cabecera Tickets de Venta", "Hora", TipoCampo::Date, 0},
        {"Cabecera Tickets de Venta", "Entrega", TipoCampo::Single, 0},
        {"Cabecera Tickets de Venta", "Cuenta", TipoCampo::Boolean, 0},
        {"Cabecera Tickets de Venta", "Aplazado", TipoCampo::Boolean, 0},
        {"Lineas Tickets de Venta", "RE", TipoCampo::Single, 0},
        {"Lineas Albaranes de Venta", "Linea", TipoCampo::Long, 0},
        {"Lineas Facturas de Venta", "Articulo", TipoCampo::Text, 20},
        {"Tickets en Facturas de Venta", "Numero Ticket", TipoCampo::Long, 0},
        {"Formatos Impresion Documentos", "Longitud Descripcion", TipoCampo::Long, 0},
        {"Formatos Impresion Documentos", "Alto Cabecera", TipoCampo::Single, 0},
        {"Formatos Impresion Documentos", "Pagina Predeterminada", TipoCampo::Boolean, 0},
        {"Campos Impresion Documentos", "Campo", TipoCampo::Text, 64},
        {"Campos Impresion Documentos", "Fuente", TipoCampo::Text, 64},
        {"Campos Impresion Documentos", "Texto", TipoCampo::Text, 40},
        {"Campos Impresion Documentos", "Tamaño", TipoCampo::Byte, 0},
        {"Campos Impresion Documentos", "Linea", TipoCampo::Long, 0},
        {"Agenda", "Linea", TipoCampo::Integer, 0},
        {"Agenda", "Hora", TipoCampo::Text, 5},
        {"Agenda", "Texto", TipoCampo::Memo, 0},
        {"Telefonos", "Linea", TipoCampo::Integer, 0},
        {"Telefonos", "Letra", TipoCampo::Text, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " / " + c.campo);
        // The names go through UTF-8 because some, such as "Año" and "Tamaño", are not plain
        // ASCII; this file has to stay in that encoding for them to be found.
        const db::FieldDef* f = Tabla(c.tabla).campo(QString::fromUtf8(c.campo));
        ASSERT_NE(f, nullptr);
        // Compares the names of the types, so a failure prints readable text and not two
        // enumerator numbers.
        EXPECT_EQ(db::NombreTipo(f->tipo), db::NombreTipo(c.tipo));
        // The size counts only for Text. The zeros given for the other types fill the column and
        // are not compared with anything.
        if (c.tipo == TipoCampo::Text) {
            EXPECT_EQ(f->tamano, c.tamano);
        }
    }
}

// The fields that the bank-account upgrade and the withholding upgrade add to older files: the same field in
// the template, at the end of the table where an upgraded file has it, so both copy into each other by position.
TEST(EsquemaTest, UpgradedFieldsAreLastWithTheUpgradesDefinition)
{
    for (const char* nombre : {"Clientes", "Proveedores", "Recibos de Clientes", "Pagos a Proveedores"}) {
        SCOPED_TRACE(nombre);
        const auto& t = Tabla(nombre);
        // Takes the last field whatever its name, so a field appended after IBAN in one of these
        // tables fails on the name check.
        const db::FieldDef& iban = t.campos.back();
        EXPECT_EQ(iban.nombre, QStringLiteral("IBAN"));
        EXPECT_EQ(iban.tipo, TipoCampo::Text);
        EXPECT_EQ(iban.tamano, 4);
        // Follows from the default below: it is an empty string, which the engine refuses in a
        // field that does not admit zero length.
        EXPECT_TRUE(iban.permitirLongitudCero);
        EXPECT_EQ(iban.valorPredeterminado, db::Variant(QString()));
    }
    // The same rule for the invoice header: new fields go before Retencion, never after it.
    const db::FieldDef& retencion = Tabla("Cabecera Facturas de Venta").campos.back();
    EXPECT_EQ(retencion.nombre, QStringLiteral("Retencion"));
    EXPECT_EQ(retencion.tipo, TipoCampo::Single);
    EXPECT_EQ(retencion.valorPredeterminado, db::Variant(0.0f));
}

// Each company field, with " Empresa" after it, is a printable name that an element row stores whole.
TEST(EsquemaTest, CompanyFieldsOfferedToPrintFormatsFitAnElement)
{
    const auto& empresa = Tabla("Datos Empresa");
    // The printable names in the order in which the company table declares them. The comparison
    // below covers that order too, so moving a field within the range fails.
    const QStringList impresos = {
        "Nombre",    "Razon Social", "Actividad",  "Domicilio",          "Codigo Postal", "Poblacion",
        "Provincia", "Pais",         "Telefono 1", "Telefono 2",         "Fax",           "E-Mail",
        "Web",       "NIF",          "Afiliacion", "Registro Mercantil", "Observaciones"};
    QStringList enOrden = NombresCampos(empresa);
    // Takes the range from Nombre to Observaciones, both included, hence the + 1: with Nombre at
    // position 1 and Observaciones at 18, it takes 18 names.
    enOrden =
        enOrden.mid(Posicion(empresa, "Nombre"), Posicion(empresa, "Observaciones") - Posicion(empresa, "Nombre") + 1);
    // Año is not offered for printing, so it is dropped wherever it stands in the range.
    enOrden.removeAll(QStringLiteral("Año"));
    EXPECT_EQ(enOrden, impresos);

    // The width is read from the definition, so the check follows any change of that field.
    const int tamanoCampo = Tabla("Campos Impresion Documentos").campo("Campo")->tamano;
    for (const auto& nombre : impresos) {
        // The longest is "Registro Mercantil Empresa": 18 characters plus the 8 of " Empresa" make
        // 26.
        EXPECT_LE((nombre + " Empresa").size(), tamanoCampo) << nombre.toStdString();
    }
}

// Text columns admit what the windows let the user type.
TEST(EsquemaTest, TextSizesAdmitTheInputLimitsOfTheWindows)
{
    // The limit is a lower bound: a field may be wider than the window allows, but not narrower.
    // Some limits come from texts that are put together, such as a receipt description: "Cobro
    // Factura nº " has 17 characters, the number 10, " del " 5 and a date like 31/12/2024 another
    // 10, which makes 42.
    struct Caso
    {
        const char* tabla;
        const char* campo;
        int limite;
    } casos[] = {
        {"Datos Empresa", "Nombre", 40},
        {"Datos Empresa", "Provincia", 25},
        {"Datos Empresa", "Telefono 1", 17},
        {"Datos Empresa", "Afiliacion", 15},
        {"Clientes", "Razon Social", 40},
        {"Clientes", "Telefono Contacto", 17},
        {"Clientes", "Web", 50},
        {"Proveedores", "Pais Banco", 25},
        {"Dependientes", "NIF", 15},
        {"Dependientes", "Archivo Imagen", 100},
        {"Formas de Pago", "Nombre", 40},
        {"Familias", "Nombre", 40},
        {"Tipos de Impuestos", "Nombre", 40},
        {"Articulos", "Descripcion", 40},
        {"Articulos", "Ubicacion", 40},
        {"Articulos", "Medida", 25},
        {"Articulos", "Referencia Proveedor", 13},
        {"Recibos de Clientes", "Lugar Libramiento", 40},
        {"Recibos de Clientes", "Clausulas", 40},
        // "Cobro Factura nº " + a ten-digit number + " del " + a date.
        {"Recibos de Clientes", "Descripcion", 42},
        {"Pagos a Dependientes", "Descripcion", 40},
        {"Gastos", "Descripcion", 40},
        {"BIC", "Nombre", 40},
        {"Cabecera Albaranes de Venta", "Documento", 40},
        // "En Presupuestos de Venta nº " + a ten-digit number.
        {"Cabecera Presupuestos de Venta", "Documento", 38},
        {"Cabecera Facturas de Venta", "Razon Social", 40},
        {"Cabecera Facturas de Venta", "Telefono", 17},
        {"Lineas Presupuestos de Venta", "Descripcion", 40},
        // "ALBARAN" + a ten-digit delivery-note number.
        {"Lineas Facturas de Venta", "Articulo", 17},
        {"Lineas Facturas de Compra", "Articulo", 17},
        {"Formatos Impresion Documentos", "Descripcion", 40},
        {"Formatos Impresion Documentos", "Fichero", 20},
        {"Campos Impresion Documentos", "Alineacion", 9},
        // The longest colour names: "Aguamarina claro", "Blanco brillante".
        {"Campos Impresion Documentos", "Color", 16},
        {"Telefonos", "Nombre", 40},
        {"Telefonos", "Telefono", 10},
        {"Telefonos", "Correo", 40},
        {"Agenda", "Hora", 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " / " + c.campo);
        const db::FieldDef* f = Tabla(c.tabla).campo(QString::fromUtf8(c.campo));
        ASSERT_NE(f, nullptr);
        // A Memo field meets any limit. A field of another type, such as a number, fails in the
        // else branch, since its limit in characters would mean nothing.
        if (f->tipo == TipoCampo::Text) {
            EXPECT_GE(f->tamano, c.limite);
        } else
            EXPECT_EQ(f->tipo, TipoCampo::Memo);
    }
    // Free notes of several lines have no limit.
    for (const char* tabla :
         {"Clientes", "Proveedores", "Dependientes", "Articulos", "Familias", "Tipos de Impuestos",
          "Recibos de Clientes", "Ingresos", "Cabecera Albaranes de Venta", "Cabecera Facturas de Venta"})
        EXPECT_EQ(Tabla(tabla).campo("Observaciones")->tipo, TipoCampo::Memo) << tabla;
}

// The conversion of documents copies lines field by field between kinds, and the totals read every kind the
// same way: every line table has the same layout.
TEST(EsquemaTest, AllLineTablesShareOneLayout)
{
    // Any of the nine tables could serve as the model; this one is also in the list and is simply
    // compared with itself.
    const auto& modelo = Tabla("Lineas Albaranes de Venta");
    // The names are written out only here. The loop then extends them, with their types and sizes,
    // to the other kinds, so a field added to the lines must be added to every kind and to this
    // list.
    EXPECT_EQ(NombresCampos(modelo), (QStringList{"Numero", "Linea", "Articulo", "Descripcion", "Coste", "Cantidad",
                                                  "Precio", "Descuento", "IVA", "RE"}));
    for (const auto& tipo : kTiposDocumento) {
        const auto& t = Tabla(("Lineas " + tipo).toUtf8().constData());
        SCOPED_TRACE(t.nombre.toStdString());
        // Fatal, because the loop reads both tables with the same index and a shorter one would be
        // read past its end.
        ASSERT_EQ(t.campos.size(), modelo.campos.size());
        for (size_t i = 0; i < t.campos.size(); ++i) {
            EXPECT_EQ(t.campos[i].nombre, modelo.campos[i].nombre);
            EXPECT_EQ(t.campos[i].tipo, modelo.campos[i].tipo);
            // Sizes must agree as well: a text that fits in one kind has to fit in the kind it is
            // copied to.
            EXPECT_EQ(t.campos[i].tamano, modelo.campos[i].tamano);
        }
    }
}

// The conversion copies header fields by name from one kind to another: a field present in two headers has
// one type and size. Tickets keep their payment kind as text and are not converted.
TEST(EsquemaTest, HeaderFieldsOfTheSameNameAgreeAcrossDocumentKinds)
{
    // Holds, for each field name, the definition in the first header that has it. The pointers go
    // into the shared list, which outlives the test.
    std::map<QString, const db::FieldDef*> vistos;
    for (const auto& tipo : kTiposDocumento) {
        if (tipo == QStringLiteral("Tickets de Venta"))
            continue;
        const auto& t = Tabla(("Cabecera " + tipo).toUtf8().constData());
        for (const auto& c : t.campos) {
            // emplace inserts only if the name is new; otherwise it returns the entry already
            // there. So the first header sets the type and size, and each later one is compared
            // with it.
            auto [it, nuevo] = vistos.emplace(c.nombre, &c);
            if (nuevo)
                continue;
            SCOPED_TRACE(t.nombre.toStdString() + " / " + c.nombre.toStdString());
            EXPECT_EQ(c.tipo, it->second->tipo);
            EXPECT_EQ(c.tamano, it->second->tamano);
        }
    }
    // The invoiced mark exists in the six kinds of the document editors and not in invoices.
    for (const char* tabla :
         {"Cabecera Presupuestos de Venta", "Cabecera Facturas ProForma", "Cabecera Pedidos de Clientes",
          "Cabecera Albaranes de Venta", "Cabecera Pedidos a Proveedores", "Cabecera Albaranes de Compra"}) {
        // These tables need both fields, the mark and the reference text.
        EXPECT_NE(Tabla(tabla).campo("Facturado"), nullptr) << tabla;
        EXPECT_NE(Tabla(tabla).campo("Documento"), nullptr) << tabla;
    }
    // The look-up must give nullptr for a field that is absent; the comparisons below rely on the
    // same result.
    EXPECT_EQ(Tabla("Cabecera Facturas de Venta").campo("Facturado"), nullptr);
    EXPECT_EQ(Tabla("Cabecera Facturas de Compra").campo("Documento"), nullptr);
    // Purchase headers carry no delivery address.
    EXPECT_EQ(Tabla("Cabecera Albaranes de Compra").campo("Razon Social"), nullptr);
    EXPECT_EQ(Tabla("Cabecera Facturas de Compra").campo("Telefono"), nullptr);
}

// Receipts and payments share one layout: only the number and party fields differ, and staff payments lack
// the invoice link.
TEST(EsquemaTest, ReceiptAndPaymentTablesShareOneLayout)
{
    // The names after the first two, that is, without the number and the party, which differ from
    // table to table.
    auto resto = [](const char* tabla) {
        QStringList nombres = NombresCampos(Tabla(tabla));
        return nombres.mid(2);
    };
    EXPECT_EQ(NombresCampos(Tabla("Recibos de Clientes")).mid(0, 2), (QStringList{"Numero Recibo", "Cliente"}));
    EXPECT_EQ(NombresCampos(Tabla("Pagos a Proveedores")).mid(0, 2), (QStringList{"Numero Pago", "Proveedor"}));
    EXPECT_EQ(NombresCampos(Tabla("Pagos a Dependientes")).mid(0, 2), (QStringList{"Numero Pago", "Dependiente"}));
    // Compares lists, so the remaining fields must also be in the same order, not just have the
    // same names.
    EXPECT_EQ(resto("Recibos de Clientes"), resto("Pagos a Proveedores"));
    // Staff payments are expected to equal the receipts once Factura and Orden are taken out; the
    // other fields keep their relative order.
    QStringList sinFactura = resto("Recibos de Clientes");
    sinFactura.removeAll(QStringLiteral("Factura"));
    sinFactura.removeAll(QStringLiteral("Orden"));
    EXPECT_EQ(resto("Pagos a Dependientes"), sinFactura);
    // Vencimiento is also the field of this table's second index, and it may not be left Null.
    EXPECT_TRUE(Tabla("Recibos de Clientes").campo("Vencimiento")->requerido);
}

TEST(EsquemaTest, PaymentMethodsHoldTwelveInstalmentsInPairs)
{
    const auto& t = Tabla("Formas de Pago");
    // Three leading fields (Codigo, Numero Pagos and Nombre) plus 12 pairs make 27. Fatal, because
    // the loop reads up to position 2 * 12 + 2 = 26.
    ASSERT_EQ(t.campos.size(), 27u);
    // Instalment i has its days at position 2i + 1 and its percentage at 2i + 2: the first at 3
    // and 4, the twelfth at 25 and 26. A field inserted before or between the pairs would shift
    // them all.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(t.campos[size_t(2 * i + 1)].nombre, QStringLiteral("Dias Pago %1").arg(i));
        EXPECT_EQ(t.campos[size_t(2 * i + 2)].nombre, QStringLiteral("Porcentaje Pago %1").arg(i));
    }
    // The bulk price change offers the fields whose names begin with "PVP"; each has its margin field.
    const auto& articulos = Tabla("Articulos");
    // Counted so that the loop cannot pass without having found a price field.
    int precios = 0;
    // The margin fields are called "Beneficio PVP n", so they do not begin with "PVP" and are not
    // taken for prices themselves.
    for (const auto& c : articulos.campos)
        if (c.nombre.startsWith(QStringLiteral("PVP"))) {
            ++precios;
            // The margin name is the price name with "Beneficio " before it: "PVP 1" needs
            // "Beneficio PVP 1".
            EXPECT_NE(articulos.campo("Beneficio " + c.nombre), nullptr) << c.nombre.toStdString();
        }
    // Any other field whose name began with "PVP" would be offered as a price, and would raise
    // this count.
    EXPECT_EQ(precios, 9);
}
