/*
 * Checks how a listing is set up before it runs: from a table, a document kind, a report code, a
 * day and a card customer, ConfigurarListado gives the captions, the offered fields, the columns
 * chosen beforehand, the selection rows, the order and whether sums are made. The expected results
 * for the catalogue's reports stand in one table, which a single test walks through. The other
 * tests take the pieces apart: computed bounds, plain listings, fields left out, computed columns,
 * and what a selection row accepts. They share a fixture that holds a test company, whose tables
 * some tests extend.
 */
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "listings/CamposCalculados.h"
#include "listings/CatalogoInformes.h"
#include "listings/ConfiguracionListado.h"
#include "listings/SeleccionListado.h"
#include "platform/db/Database.h"
#include "support/EmpresaPrueba.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace listados;

namespace {

// The expected bounds below depend on this day: a date in February of a leap year makes the
// monthly reports end on 29-2-2024 and the daily ones start and end on 10-02-2024.
const QDate kHoy(2024, 2, 10);

// preseleccion holds positions in campos, in the order the columns are listed. value() gives an
// empty string for a position out of range, so a bad index shows up as a wrong name in the
// comparison instead of stopping the program.
QStringList Elegidos(const ConfiguracionListado& c)
{
    QStringList r;
    for (int i : c.preseleccion)
        r << c.campos.value(i);
    return r;
}

// Puts a row into the form row:field,length,from,to, so that the rows of a report compare as one
// list; 8105 gives 0:Familia,2,0,99. The two bounds go into one arg call, which replaces both
// markers at once, so text in the first bound cannot be taken for the marker of the second.
QStringList Filas(const ConfiguracionListado& c)
{
    QStringList r;
    for (const FilaInicial& f : c.filas)
        r << QStringLiteral("%1:%2,%3,%4,%5").arg(f.fila).arg(f.campo).arg(f.longitud).arg(f.desde, f.hasta);
    return r;
}

// What one report must set up. The literals are UTF-8 and become QString through fromUtf8 when
// compared, since several titles and columns carry accents. An empty tabla2 means that no document
// kind is passed.
struct CasoInforme
{
    int codigo;
    const char* tabla;
    const char* tabla2;
    const char* titulo;
    std::vector<const char*> columnas; // in the order of the list
    std::vector<const char*> filas;
    const char* orden; // "" disabled
    bool sumas;
};

// Written out in full and not derived from the catalogue, so that a change there shows as a
// difference here. A report added to the catalogue needs a row here, because the test compares the
// two sizes first.
std::vector<CasoInforme> Casos()
{
    const char* cli = "Clientes";
    const char* pro = "Proveedores";
    const char* art = "Articulos";
    const char* tic = "Cabecera Tickets de Venta";
    const char* fv = "Cabecera Facturas de Venta";
    const char* fc = "Cabecera Facturas de Compra";
    const std::vector<const char*> saldo{"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Saldo Actual"};
    const std::vector<const char*> grandes{"Codigo",       "Razon Social", "Poblacion", "Telefono 1",
                                           "Saldo Actual", "Importe Total Facturas"};
    const std::vector<const char*> pendientes{"Numero", "Fecha", "Cliente", "Facturado", "Total"};
    const std::vector<const char*> desglose{"Numero",  "Fecha",   "Cliente", "Base 4%", "Base 10%",
                                            "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%",
                                            "RE 1%",   "RE 4%",   "Total"};
    std::vector<const char*> desgloseCompra = desglose;
    desgloseCompra[2] = "Proveedor";
    const std::vector<const char*> beneficio{"Numero", "Fecha", "Cliente", "Suma Neto", "Coste", "Beneficio"};
    const std::vector<const char*> tickets{"Numero", "Fecha", "Hora", "Cliente", "Forma de Pago", "Total",
                                           "Pendiente Cobro"};
    // Bounds that depend on the call are those for kHoy and card customer 1. Report 8207 begins at
    // customer 2, the one after the card customer; 8702 covers 01-2-2024 to 29-2-2024, with the
    // month unpadded, while 8801 writes the day as 10-02-2024. Yes/no rows are written in two
    // ways, No for Facturado and -1 for Cierre Caja. The four rankings 8901 to 8904 have an empty
    // order, which stands for a disabled one.
    return {
        {8101, art, "", "Inventario valorado por coste promedio",
         {"Referencia", "Descripcion", "Ubicacion", "Stock", "Coste Promedio", "Valor Promedio"}, {}, "Referencia", true},
        {8102, art, "", "Inventario valorado por último precio coste",
         {"Referencia", "Descripcion", "Stock", "Ultimo Precio Compra", "Valor Ultimo"}, {}, "Referencia", true},
        {8103, art, "", "Ubicación de Artículos",
         {"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP 2", "Ultimo Precio Compra"}, {},
         "Ubicacion", false},
        {8104, art, "", "Tarifas de Precios",
         {"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP 2", "PVP 3", "PVP 4", "PVP 5", "PVP 6"}, {},
         "Referencia", false},
        {8105, art, "", "Artículos bajo mínimo por Familia",
         {"Referencia", "Descripcion", "Familia", "Stock", "Stock Minimo", "Ultimo Precio Compra"},
         {"0:Familia,2,0,99"}, "Referencia", false},
        {8106, art, "", "Artículos bajo mínimo por Proveedor",
         {"Referencia", "Descripcion", "Proveedor 1", "Stock", "Stock Minimo", "Ultimo Precio Compra"},
         {"0:Proveedor 1,6,0,999999"}, "Referencia", false},
        // the table's order, not the entry's: "Stock Maximo" stands after the prices
        {8107, art, "", "Artículos sobre máximo por Familia",
         {"Referencia", "Descripcion", "Familia", "Stock", "PVP 1", "PVP 2", "PVP 3", "Stock Maximo"},
         {"0:Familia,2,0,99"}, "Referencia", false},
        {8108, art, "", "Beneficio de Artículos por Familia", {"Referencia", "Descripcion", "Familia", "Beneficio Actual"},
         {"0:Familia,2,0,99"}, "Referencia", true},
        {8111, art, "", "Precios TPV", {"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP1 con IVA"}, {},
         "Referencia", false},
        {8201, cli, "", "Clientes Deudores", saldo, {"3:Saldo Actual,9,1,999999999"}, "Codigo", true},
        {8202, cli, "", "Clientes que superan su Riesgo Máximo",
         {"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Riesgo", "Saldo Actual"}, {}, "Codigo", false},
        {8203, cli, "", "Grandes Clientes", grandes, {"3:Importe Total Facturas,9,3005,999999999"}, "Codigo", false},
        {8204, cli, "", "Tarifas de Clientes", {"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Tarifa"},
         {"0:Tarifa,1,1,9"}, "Tarifa", false},
        {8205, cli, "", "Clientes por Forma de Pago",
         {"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Forma de Pago"}, {"0:Forma de Pago,2,0,99"},
         "Forma de Pago", false},
        {8206, cli, "", "Clientes por Zona", {"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Zona"},
         {"0:Zona,2,0,99"}, "Zona", false},
        {8207, tic, "Tickets de Venta", "Tickets de Clientes",
         {"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"}, {"0:Cliente,6,2,999999"},
         "Numero", true},
        {8208, tic, "Tickets de Venta", "Tickets con desglose de IVA",
         {"Numero", "Fecha", "Cliente", "Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "Total"}, {},
         "Numero", true},
        {8301, pro, "", "Proveedores Acreedores", saldo, {"3:Saldo Actual,9,1,999999999"}, "Codigo", true},
        {8302, pro, "", "Proveedores que hemos superado su Riesgo",
         {"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Riesgo", "Saldo Actual"}, {}, "Codigo", false},
        {8303, pro, "", "Grandes Proveedores", grandes, {"3:Importe Total Facturas,9,3005,999999999"}, "Codigo", false},
        {8304, pro, "", "Proveedores por Forma de Pago",
         {"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Forma de Pago"}, {"0:Forma de Pago,2,0,99"},
         "Forma de Pago", false},
        {8402, "Dependientes", "", "Situación de Dependientes",
         {"Codigo", "Nombre", "Saldo Actual", "Importe Total Tickets", "Importe Total Pagos"}, {}, "Codigo", true},
        {8501, fv, "Facturas de Venta", "Libro de Facturas Emitidas",
         {"Numero", "Fecha", "Cliente", "Base Imponible", "Importe IVA", "Importe RE", "Total"}, {}, "Numero", true},
        {8502, "Cabecera Presupuestos de Venta", "Presupuestos de Venta", "Presupuestos de Venta Pendientes", pendientes,
         {"0:Facturado,2,No,No"}, "Numero", true},
        {8503, "Cabecera Facturas ProForma", "Facturas ProForma", "Facturas ProForma Pendientes", pendientes,
         {"0:Facturado,2,No,No"}, "Numero", true},
        {8504, "Cabecera Pedidos de Clientes", "Pedidos de Clientes", "Pedidos de Clientes Pendientes", pendientes,
         {"0:Facturado,2,No,No"}, "Numero", true},
        {8505, "Cabecera Albaranes de Venta", "Albaranes de Venta", "Albaranes de Venta Pendientes", pendientes,
         {"0:Facturado,2,No,No"}, "Numero", true},
        {8506, fv, "Facturas de Venta", "Facturas Pendientes de Cobro",
         {"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"},
         {"3:Pendiente Cobro,9,1,999999999"}, "Numero", true},
        {8507, "Cabecera Albaranes de Venta", "Albaranes de Venta", "Beneficio obtenido en Albaranes", beneficio, {},
         "Numero", true},
        {8508, fv, "Facturas de Venta", "Beneficio obtenido en Facturas", beneficio, {}, "Numero", true},
        {8509, "Cabecera Pedidos de Clientes", "Pedidos de Clientes", "Beneficio obtenido en Pedidos", beneficio, {},
         "Numero", true},
        {8510, fv, "Facturas de Venta", "Facturas Emitidas con desglose de IVA y RE", desglose, {}, "Numero", true},
        {8601, fc, "Facturas de Compra", "Libro de Facturas Recibidas",
         {"Numero", "Fecha", "Proveedor", "Base Imponible", "Importe IVA", "Total"}, {}, "Numero", true},
        {8602, "Cabecera Pedidos a Proveedores", "Pedidos a Proveedores", "Pedidos a Proveedores Pendientes",
         {"Numero", "Fecha", "Proveedor", "Facturado", "Total"}, {"0:Facturado,2,No,No"}, "Numero", true},
        {8603, "Cabecera Albaranes de Compra", "Albaranes de Compra", "Albaranes de Compra Pendientes",
         {"Numero", "Fecha", "Proveedor", "Facturado", "Total"}, {"0:Facturado,2,No,No"}, "Numero", true},
        {8604, fc, "Facturas de Compra", "Facturas de Compra Pendientes de Pago",
         {"Numero", "Fecha", "Proveedor", "Total", "Total Pagado", "Pendiente Pago"},
         {"3:Pendiente Pago,9,1,999999999"}, "Numero", true},
        {8605, fc, "Facturas de Compra", "Facturas Recibidas con desglose de IVA y RE", desgloseCompra, {}, "Numero",
         true},
        {8702, "Recibos de Clientes", "", "Recibos de Clientes Mensual",
         {"Numero Recibo", "Cliente", "Importe", "Vencimiento", "Estado", "Factura"},
         {"0:Vencimiento,10,01-2-2024,29-2-2024"}, "Vencimiento", true},
        {8703, "Recibos de Clientes", "", "Recibos de Clientes Pendientes",
         {"Numero Recibo", "Cliente", "Importe", "Vencimiento", "Estado", "Factura"},
         {"0:Estado,15,Pendiente,Pendiente"}, "Vencimiento", true},
        {8704, "Pagos a Proveedores", "", "Pagos a Proveedores Mensual",
         {"Numero Pago", "Proveedor", "Importe", "Vencimiento", "Estado", "Factura"},
         {"0:Vencimiento,10,01-2-2024,29-2-2024"}, "Vencimiento", true},
        {8705, "Pagos a Proveedores", "", "Pagos a Proveedores Pendientes",
         {"Numero Pago", "Proveedor", "Importe", "Vencimiento", "Estado", "Factura"},
         {"0:Estado,15,Pendiente,Pendiente"}, "Vencimiento", true},
        {8801, tic, "Tickets de Venta", "Tickets en Efectivo", tickets,
         {"0:Fecha,10,10-02-2024,10-02-2024", "1:Forma de Pago,10,Efectivo,Efectivo"}, "Numero", true},
        {8802, tic, "Tickets de Venta", "Tickets por Dependiente",
         {"Numero", "Fecha", "Hora", "Cliente", "Dependiente", "Total"},
         {"0:Fecha,10,10-02-2024,10-02-2024", "1:Dependiente,6,0,999999"}, "Numero", true},
        {8804, tic, "Tickets de Venta", "Tickets de Tarjeta", tickets,
         {"0:Fecha,10,10-02-2024,10-02-2024", "1:Forma de Pago,10,Tarjeta,Tarjeta"}, "Numero", true},
        {8805, fv, "Facturas de Venta", "Histórico de Cierres de Caja",
         {"Numero", "Fecha", "Cliente", "Total", "Tickets Incluidos"}, {"0:Cierre Caja,2,-1,-1"}, "Numero", true},
        {8901, art, "", "Artículos más Vendidos",
         {"Referencia", "Descripcion", "Stock", "Stock Vendido", "Importe Total Ventas"},
         {"3:Stock Vendido,9,1,999999999"}, "", true},
        {8902, cli, "", "Clientes que más compran",
         {"Codigo", "Razon Social", "Nº Total Facturas", "Importe Total Facturas"},
         {"3:Importe Total Facturas,9,1,999999999"}, "", true},
        {8903, pro, "", "Proveedores a los que más se compra",
         {"Codigo", "Razon Social", "Nº Total Facturas", "Importe Total Facturas"},
         {"3:Importe Total Facturas,9,1,999999999"}, "", true},
        {8904, art, "", "Artículos más Comprados",
         {"Referencia", "Descripcion", "Stock", "Stock Comprado", "Importe Total Compras"},
         {"3:Stock Comprado,9,1,999999999"}, "", true},
    };
}

QStringList Textos(const std::vector<const char*>& v)
{
    QStringList r;
    for (const char* t : v)
        r << QString::fromUtf8(t);
    return r;
}

class ConfiguracionListadoTest : public ::testing::Test
{
protected:
    EmpresaPrueba empresa;
};

TEST_F(ConfiguracionListadoTest, EveryReportOfTheCatalogueSetsUpItsCaptionColumnsRowsOrderAndSums)
{
    const auto casos = Casos();
    // With the sizes equal and BuscarInforme finding each code below, no report of the catalogue
    // goes unchecked, as long as no code stands twice in the table.
    ASSERT_EQ(casos.size(), CatalogoInformes().size());
    for (const CasoInforme& c : casos) {
        SCOPED_TRACE(c.codigo);
        const ConfiguracionListado r =
            ConfigurarListado(QString::fromUtf8(c.tabla), QString::fromUtf8(c.tabla2), c.codigo, kHoy, 1);
        EXPECT_EQ(r.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(Elegidos(r), Textos(c.columnas));
        EXPECT_EQ(Filas(r), Textos(c.filas));
        EXPECT_EQ(r.ordenHabilitado, *c.orden != 0);
        // A disabled order still holds a name, the first field offered, so code that reads orden
        // does not meet an empty string in a ranking.
        EXPECT_EQ(r.orden, *c.orden ? QString::fromUtf8(c.orden) : r.campos.first());
        EXPECT_EQ(r.sumas, c.sumas);
        // the tables each menu opener gives are those of the catalogue
        const Informe* e = BuscarInforme(c.codigo);
        ASSERT_NE(e, nullptr);
        if (!e->tabla.isEmpty()) {
            EXPECT_EQ(e->tabla, QString::fromUtf8(c.tabla));
            EXPECT_EQ(e->tabla2, QString::fromUtf8(c.tabla2));
        }
    }
}

TEST_F(ConfiguracionListadoTest, ComputedBoundsFollowTheDayTheMonthAndTheCardCustomer)
{
    const Informe& mensual = *BuscarInforme(8702);
    // Works out the bounds of the first row of report 8702 for a given day; the card customer is 0
    // because the month comes from the date.
    const auto limites = [&](int anio, int mes, int dia) {
        return LimitesDe(mensual.filas.front(), QDate(anio, mes, dia), 0);
    };
    EXPECT_EQ(limites(2024, 2, 10), std::pair(QStringLiteral("01-2-2024"), QStringLiteral("29-2-2024")));
    // 2100 is divisible by 100 but not by 400, so it is no leap year and February ends on the
    // 28th; a rule of every fourth year would give 29.
    EXPECT_EQ(limites(2100, 2, 1), std::pair(QStringLiteral("01-2-2100"), QStringLiteral("28-2-2100")));
    // The 31st as the given day and December below try the two places where going to the next
    // month and one day back can go wrong.
    EXPECT_EQ(limites(2026, 3, 31), std::pair(QStringLiteral("01-3-2026"), QStringLiteral("31-3-2026")));
    EXPECT_EQ(limites(2026, 12, 15), std::pair(QStringLiteral("01-12-2026"), QStringLiteral("31-12-2026")));
    const FilaInforme& clientes = BuscarInforme(8207)->filas.front();
    // The lower bound is the card customer plus one, 1 giving 2 and 41 giving 42, so that
    // customer's own tickets fall outside the range.
    EXPECT_EQ(LimitesDe(clientes, kHoy, 1), std::pair(QStringLiteral("2"), QStringLiteral("999999")));
    EXPECT_EQ(LimitesDe(clientes, kHoy, 41), std::pair(QStringLiteral("42"), QStringLiteral("999999")));
}

TEST_F(ConfiguracionListadoTest, APlainListingOrAnUnknownCodeOffersTheFieldsThenTheComputedColumns)
{
    // Code 0 asks for a plain listing. The other three have no row in Casos and must end the same
    // way, with nothing chosen, no selection row and no sums, instead of failing.
    for (int codigo : {0, 8109, 8401, 8803}) {
        const auto c = ConfigurarListado("Articulos", "", codigo, kHoy, 0);
        EXPECT_EQ(c.titulo, QStringLiteral("Listado de Articulos"));
        EXPECT_EQ(c.etiSeleccion, QStringLiteral("Selección de Articulos:"));
        EXPECT_EQ(c.etiListados, QStringLiteral("Articulos listados: "));
        EXPECT_TRUE(c.preseleccion.isEmpty());
        EXPECT_TRUE(c.filas.empty());
        EXPECT_EQ(c.orden, QStringLiteral("Referencia"));
        EXPECT_TRUE(c.ordenHabilitado);
        EXPECT_FALSE(c.sumas);
    }
    const auto art = ConfigurarListado("Articulos", "", 0, kHoy, 0);
    // camposTabla is the boundary inside campos: positions below it are the table's own fields,
    // those from it on are computed columns. With n table fields, campos[n] is the first computed
    // column, and camposCalculados repeats that tail.
    EXPECT_EQ(art.camposTabla, int(empresa.bd().tableDef("Articulos")->campos.size()));
    EXPECT_EQ(art.campos.mid(art.camposTabla), CamposCalculadosTabla("Articulos"));
    EXPECT_EQ(art.camposCalculados, CamposCalculadosTabla("Articulos"));
    EXPECT_EQ(art.campos.first(), QStringLiteral("Referencia"));
}

TEST_F(ConfiguracionListadoTest, FreightExpensesAndLineAreOfferedAsFieldsOnlyForCustomersAndSuppliers)
{
    // a table of another program with such fields: the customers offer them, the others leave them out
    empresa.bd().createField("Clientes", db::Campo("Portes", db::TipoCampo::Single));
    // The fields are created before the listing is set up, since ConfigurarListado offers what the
    // table holds at the time of the call.
    empresa.bd().createField("Articulos", db::Campo("Linea", db::TipoCampo::Long));
    const auto facturas = ConfigurarListado("Cabecera Facturas de Venta", "Facturas de Venta", 0, kHoy, 0);
    // The check looks at the table's part alone, because Portes also comes back as a computed
    // column of the invoice, and a search in the whole of campos would find that one.
    const QStringList propios = facturas.campos.mid(0, facturas.camposTabla);
    EXPECT_FALSE(propios.contains("Portes"));
    EXPECT_FALSE(propios.contains("Gastos"));
    EXPECT_EQ(facturas.titulo, QStringLiteral("Listado de Facturas de Venta"));
    EXPECT_EQ(facturas.campos.mid(facturas.camposTabla), ColumnasDocumento("Facturas de Venta"));
    EXPECT_TRUE(facturas.camposCalculados.contains("Portes"));
    EXPECT_TRUE(ConfigurarListado("Clientes", "", 0, kHoy, 0).campos.contains("Portes"));
    EXPECT_FALSE(ConfigurarListado("Articulos", "", 0, kHoy, 0).campos.contains("Linea"));
    empresa.bd().createField("Proveedores", db::Campo("Gastos", db::TipoCampo::Single));
    EXPECT_TRUE(ConfigurarListado("Proveedores", "", 0, kHoy, 0).campos.contains("Gastos"));
}

TEST_F(ConfiguracionListadoTest, ComputedColumnsByTableAndKind)
{
    struct Caso
    {
        const char* tabla;
        const char* tabla2;
        int calculados;
    };
    // Plain tables such as Formas de Pago compute nothing. A column added to or taken from a kind
    // changes its number here: sales invoices have 24, purchase invoices 23 and tickets 16. Gastos
    // is a table in this list and also the name of a total column in the next one.
    for (const Caso& c : {Caso{"Formas de Pago", "", 0}, Caso{"Tipos de Impuestos", "", 0}, Caso{"Ingresos", "", 0},
                          Caso{"Gastos", "", 0}, Caso{"Recibos de Clientes", "", 0}, Caso{"Familias", "", 7},
                          Caso{"Clientes", "", 12}, Caso{"Proveedores", "", 9}, Caso{"Dependientes", "", 9},
                          Caso{"Articulos", "", 12}, Caso{"Cabecera Facturas de Venta", "Facturas de Venta", 24},
                          Caso{"Cabecera Facturas de Compra", "Facturas de Compra", 23},
                          Caso{"Cabecera Tickets de Venta", "Tickets de Venta", 16},
                          Caso{"Cabecera Albaranes de Compra", "Albaranes de Compra", 10},
                          Caso{"Cabecera Presupuestos de Venta", "Presupuestos de Venta", 12}}) {
        SCOPED_TRACE(c.tabla);
        EXPECT_EQ(ConfigurarListado(c.tabla, c.tabla2, 0, kHoy, 0).camposCalculados.size(), c.calculados);
    }
    EXPECT_TRUE(CamposCalculadosTabla("Familias").contains("Saldo Actual"));

    struct Tipo
    {
        const char* nombre;
        QString tipo;
        bool total;
    };
    // The type and the total mark are independent of each other: Base 21% has both, Saldo Actual
    // is an amount but no total, and Total is a total without a type of its own. The empty type
    // also stands for names that are not computed, such as Referencia. Names match by exact case,
    // so saldo actual finds nothing.
    for (const Tipo& t : {Tipo{"Saldo Actual", kImporte, false}, Tipo{"% Retencion", kImporte, true},
                          Tipo{"Base 21%", kImporte, true}, Tipo{"Stock Vendido", kCantidad, false},
                          Tipo{"Nº Total Pagos", kCantidad, false}, Tipo{"Fecha Primer Ticket", kFecha, false},
                          Tipo{"Tickets Incluidos", QString(), false}, Tipo{"Total", QString(), true},
                          Tipo{"Gastos", QString(), true}, Tipo{"Referencia", QString(), false},
                          Tipo{"saldo actual", QString(), false}}) {
        EXPECT_EQ(TipoCampoCalculado(t.nombre), t.tipo) << t.nombre;
        EXPECT_EQ(EsColumnaTotal(t.nombre), t.total) << t.nombre;
    }
}

TEST_F(ConfiguracionListadoTest, ATableTheFileDoesNotHoldOrAProfitReportOnAKindOfOneWordFails)
{
    // numeroDeError runs the call and gives back the number of the error it raised. A missing
    // table must raise exactly 3078.
    EXPECT_EQ(numeroDeError([] { ConfigurarListado("Nada", "", 0, kHoy, 0); }), 3078);
    // Report 8507 works on a kind of several words, Albaranes de Venta; with the single word
    // Clientes it must raise some error, whose number is left open.
    EXPECT_NE(numeroDeError([] { ConfigurarListado("Clientes", "Clientes", 8507, kHoy, 0); }), 0);
}

TEST_F(ConfiguracionListadoTest, SelectionRowRulesByFieldTypeAndByKind)
{
    const db::TableDef art = *empresa.bd().tableDef("Articulos");
    const db::TableDef cli = *empresa.bd().tableDef("Clientes");
    const db::TableDef fv = *empresa.bd().tableDef("Cabecera Facturas de Venta");
    const db::TableDef rec = *empresa.bd().tableDef("Recibos de Clientes");
    struct Caso
    {
        const db::TableDef* tabla;
        // Rows 0 to 2 are tried with fields of the table and row 3 with computed columns, whose
        // rules follow from the name because the table has no definition for them.
        int fila;
        const char* campo;
        ClaseFila clase;
        int longitud;
        FiltroTecla filtro;
        Normalizacion normalizar;
    };
    using C = ClaseFila;
    using F = FiltroTecla;
    using N = Normalizacion;
    // Numbers take 9 characters, dates 10 and yes/no fields 2. The length of a text depends on its
    // field, 40 for Descripcion and 10 for Estado, though the rows of reports 8703 and 8705 give
    // Estado 15 of their own. Familia, an integer, filters its keys but is not reformatted.
    // Tickets Incluidos is normalised as a decimal yet has no key filter.
    for (const Caso& c : {Caso{&art, 0, "Stock", C::Decimal, 9, F::Decimal, N::Decimal},
                          Caso{&art, 1, "Familia", C::Entero, 9, F::Entero, N::Ninguna},
                          Caso{&fv, 2, "Fecha", C::Fecha, 10, F::Ninguno, N::Fecha},
                          Caso{&fv, 0, "Cierre Caja", C::SiNo, 2, F::Ninguno, N::Ninguna},
                          Caso{&art, 0, "Descripcion", C::Otro, 40, F::Ninguno, N::Ninguna},
                          Caso{&art, 0, "Observaciones", C::Otro, 0, F::Ninguno, N::Ninguna},
                          Caso{&rec, 1, "Estado", C::Otro, 10, F::Ninguno, N::Ninguna},
                          Caso{&cli, 3, "Saldo Actual", C::Decimal, 9, F::Decimal, N::Decimal},
                          Caso{&cli, 3, "Nº Total Facturas", C::Decimal, 9, F::Decimal, N::Decimal},
                          Caso{&cli, 3, "Fecha Ultima Factura", C::Fecha, 10, F::Ninguno, N::Fecha},
                          Caso{&fv, 3, "Tickets Incluidos", C::Decimal, 9, F::Ninguno, N::Decimal}}) {
        SCOPED_TRACE(c.campo);
        const ReglasFila r = ReglasDeFila(*c.tabla, c.fila, c.campo);
        EXPECT_EQ(r.clase, c.clase);
        EXPECT_EQ(r.longitud, c.longitud);
        EXPECT_EQ(r.filtro, c.filtro);
        EXPECT_EQ(r.normalizar, c.normalizar);
    }
    db::FieldDef moneda = db::Campo("Saldo", db::TipoCampo::Currency);
    // ReglasDeFila needs just the definition, so no such table has to exist. A Currency field
    // takes 8 characters, one less than the numbers above.
    db::TableDef otra;
    otra.campos = {moneda};
    EXPECT_EQ(ReglasDeFila(otra, 0, "Saldo").longitud, 8);
    // A whole number gets its thousands point, a number with decimals does not: 1234 becomes 1.234
    // but 1234,5 stays as it is. Trailing zeros go, so 12,50 becomes 12,5, unless the money format
    // asks for two decimals, which turns 12,1 into 12,10.
    EXPECT_EQ(NormalizarDecimal("1234"), QStringLiteral("1.234"));
    EXPECT_EQ(NormalizarDecimal("1234,5"), QStringLiteral("1234,5"));
    EXPECT_EQ(NormalizarDecimal("12,50"), QStringLiteral("12,5"));
    // Text that is no number becomes 0, but an empty box stays empty in either format, so a bound
    // left blank is not turned into a limit of zero.
    EXPECT_EQ(NormalizarDecimal("x"), QStringLiteral("0"));
    EXPECT_EQ(NormalizarDecimal(""), QString());
    EXPECT_EQ(NormalizarDecimal("12,1", FormatoEuros), QStringLiteral("12,10"));
    EXPECT_EQ(NormalizarDecimal("", FormatoEuros), QString());
    // a bound of a field the listing sums is written with the money format, of any other in the general form
    EXPECT_EQ(ReglasDeFila(art, 0, "PVP 1").formato, std::optional<int>(gTipoMoneda));
    EXPECT_EQ(ReglasDeFila(art, 0, "Beneficio PVP 1").formato, std::nullopt);
    EXPECT_EQ(ReglasDeFila(cli, 3, "Saldo Actual").formato, std::nullopt);
}

} // namespace
