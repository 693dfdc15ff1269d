/*
 * Runs listings against a test company and checks the query, the rows read and the sums. A test
 * fills the tables, gets a request from Peticion, chooses columns with Elegir and sets selection
 * rows; ConstruirConsulta turns the request into SQL with parameters or into a message that
 * refuses it. EjecucionListado then reads the records and gives the cells, and Ejecutar hands back
 * a finished run. Selection rows on table fields narrow the query, while the fourth works on a
 * computed column and also decides what enters the sums and the count.
 */
#include "EmpresaListados.h"

#include "common/modVariablesPublicas.h"
#include "listings/CamposCalculados.h"
#include "support/ErroresPrueba.h"

#include <QFile>
#include <sqlite3.h>

using namespace listados;
using namespace listados_pruebas;
using db::Variant;

namespace {

class EjecucionListadoTest : public EmpresaListados
{
protected:
    // Fields that are not given keep the table's default, which is why a customer made here has
    // payment form 0 in the list. The postal code is stored as the number 8001, so the leading
    // zero of 08001 can come from the display alone.
    void Cliente(int32_t codigo, const char* nombre, const char* poblacion, float riesgo = 0,
                 const char* nif = "") const
    {
        empresa.insertar("Clientes", {{"Codigo", codigo},
                                      {"Razon Social", QString::fromUtf8(nombre)},
                                      {"Poblacion", QString::fromUtf8(poblacion)},
                                      {"Riesgo", riesgo},
                                      {"NIF", QString::fromUtf8(nif)},
                                      {"Codigo Postal", int32_t(8001)}});
    }
    // Stock is a double and the price a float, as in the fields they fill; the bounds tests depend
    // on that difference, since 1.27f and 1.27 are different numbers.
    void Articulo(const char* ref, double stock, float pvp, int32_t familia = 1) const
    {
        empresa.insertar("Articulos", {{"Referencia", QString::fromUtf8(ref)},
                                       {"Descripcion", QStringLiteral("Art %1").arg(ref)},
                                       {"Stock", stock},
                                       {"PVP 1", pvp},
                                       {"Familia", familia}});
    }
};

TEST_F(EjecucionListadoTest, TypedBoundsReachTheQueryAsParametersOfTheFieldsType)
{
    Cliente(1, "Bar O'Donnell", "O'Donnell");
    Cliente(2, "Casa Pepe", "Soria");
    PeticionListado p = Peticion("Clientes");
    Elegir(p, {"Codigo", "Razon Social"});
    // The apostrophe would end a text literal if the bound were written into the SQL; as a
    // parameter it is compared as it was typed.
    p.filas[0] = {true, "Poblacion", "O'Donnell", "O'Donnell"};
    const ConsultaListado c = ConstruirConsulta(p);
    ASSERT_TRUE(c.aviso.isEmpty()) << c.aviso.toStdString();
    EXPECT_EQ(c.sql,
              QStringLiteral("SELECT [Codigo],[Razon Social] FROM [Clientes] WHERE [Poblacion] BETWEEN ? AND ? ORDER BY "
                             "[Codigo]"));
    EXPECT_FALSE(c.sql.contains("Donnell"));
    EXPECT_EQ(Ejecutar(p).columna(1), QStringList{"Bar O'Donnell"});

    struct Caso
    {
        const char* tabla;
        const char* campo;
        const char* desde;
        const char* hasta;
        Variant uno;
        Variant otro;
    };
    // The expected parameters show how the text of a bound is read: 2.000 is two thousand, 1,5 has
    // a decimal comma, Si, sí and -1 mean -1, and No and 0 mean 0. Familia is an integer field,
    // yet its bound travels as the double 3.0.
    for (const Caso& k : {Caso{"Recibos de Clientes", "Vencimiento", "01-2-2024", "290224", Variant(QDate(2024, 2, 1)),
                               Variant()},
                          Caso{"Articulos", "Stock", "1,5", "2.000", Variant(1.5), Variant(2000.0)},
                          Caso{"Articulos", "Familia", "3", "3", Variant(3.0), Variant(3.0)},
                          Caso{"Cabecera Albaranes de Venta", "Facturado", "No", "-1", Variant(int32_t(0)),
                               Variant(int32_t(-1))},
                          Caso{"Cabecera Albaranes de Venta", "Facturado", "Si", "sí", Variant(int32_t(-1)),
                               Variant(int32_t(-1))},
                          Caso{"Cabecera Albaranes de Venta", "Facturado", "0", "no", Variant(int32_t(0)),
                               Variant(int32_t(0))}}) {
        SCOPED_TRACE(k.campo);
        PeticionListado q = Peticion(k.tabla);
        Elegir(q, {q.campos.first()});
        // Row 1 alone is active, so the idle rows before and after it must add no condition, and
        // exactly two parameters result.
        q.filas[1] = {true, k.campo, k.desde, k.hasta};
        const ConsultaListado r = ConstruirConsulta(q);
        if (QString(k.hasta) == u"290224") {
            EXPECT_FALSE(r.aviso.isEmpty()); // six digits are no date until the box is left
            continue;
        }
        ASSERT_TRUE(r.aviso.isEmpty()) << r.aviso.toStdString();
        ASSERT_EQ(r.parametros.size(), 2u);
        EXPECT_EQ(r.parametros[0], k.uno);
        EXPECT_EQ(r.parametros[1], k.otro);
        EXPECT_FALSE(r.sql.contains(QString::fromUtf8(k.desde)));
    }
}

// A price the program shows as 1,27 or 12,10 is stored as the float nearest it (1,2699999…, 12,1000003…): a bound
// typed as shown holds it, at either end, and the prices a cent beside stay out. A Double field keeps the double.
TEST_F(EjecucionListadoTest, ABoundEqualToAShownSinglePriceHoldsIt)
{
    Articulo("FON0000", 1.27, 1.26f);
    Articulo("FON0001", 0, 1.27f);
    Articulo("Zeta2", 0, 12.1f);
    Articulo("Zeta3", 12.1, 12.11f);
    PeticionListado p = Peticion("Articulos");
    Elegir(p, {"Referencia"});
    // The first case needs both ends at once: the float for 1,27 lies just below it and the float
    // for 12,10 just above, so plain doubles as bounds would lose both articles. The range 1,28 to
    // 12,09 must stay empty, which shows that the tolerance is smaller than a cent. For Stock, the
    // same numbers stored as doubles are found in FON0000 and Zeta3.
    const struct
    {
        const char* campo;
        const char* desde;
        const char* hasta;
        QStringList refs;
    } casos[] = {
        {"PVP 1", "1,27", "12,10", {"FON0001", "Zeta2"}},
        {"PVP 1", "1,27", "1,27", {"FON0001"}},
        {"PVP 1", "12,1", "12,1", {"Zeta2"}},
        {"PVP 1", "1,28", "12,09", {}},
        {"Stock", "1,27", "12,10", {"FON0000", "Zeta3"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.desde + " " + c.hasta);
        p.filas[0] = {true, c.campo, c.desde, c.hasta};
        EXPECT_EQ(Ejecutar(p).columna(0), c.refs);
    }
}

TEST_F(EjecucionListadoTest, OrdinaryInputThatCannotMakeAQueryIsRefusedWithAMessage)
{
    struct Caso
    {
        const char* tabla;
        int modelo;
        QStringList elegidos;
        int fila;
        const char* campo;
        const char* desde;
        const char* hasta;
        const char* aviso;
    };
    const QStringList codigo{"Codigo"};
    // An empty lower bound is refused for a number field, and a date that is not in the calendar,
    // such as 31-02-2024, is refused although it has the right form. Report 8202 compares the
    // balance with the risk, so it cannot run unless Riesgo is among the chosen columns.
    for (const Caso& k : {
             Caso{"Clientes", 0, {}, -1, "", "", "", "Elija en «Campos a listar:» al menos un campo de la tabla."},
             Caso{"Clientes", 0, codigo, 0, "Tarifa", "", "9", "Escriba un número en «Desde:» de la selección por Tarifa."},
             Caso{"Clientes", 0, codigo, 1, "Riesgo", "1", "mucho",
                  "Escriba un número en «Hasta:» de la selección por Riesgo."},
             Caso{"Clientes", 0, codigo, 2, "Antiguedad", "31-02-2024", "",
                  "Escriba una fecha en «Desde:» de la selección por Antiguedad."},
             Caso{"Cabecera Albaranes de Venta", 0, {"Numero"}, 0, "Facturado", "x", "No",
                  "Escriba Si, No, 0 o -1 en «Desde:» de la selección por Facturado."},
             Caso{"Clientes", 8202, {"Codigo", "Saldo Actual"}, -1, "", "", "",
                  "Para listar los que superan su riesgo, elija también el campo «Riesgo» en «Campos a listar:»."},
             Caso{"Clientes", 0, {"Codigo", "Fecha Ultima Factura"}, 3, "Fecha Ultima Factura", "ayer", "",
                  "Escriba una fecha en «Desde:» de la selección por Fecha Ultima Factura."},
         }) {
        PeticionListado p = Peticion(k.tabla, {}, k.modelo);
        // A report code brings selection rows of its own; they are cleared so that the message
        // comes from the row of the case.
        p.filas = {};
        Elegir(p, k.elegidos);
        if (k.fila >= 0)
            p.filas[size_t(k.fila)] = {true, k.campo, k.desde, k.hasta};
        EXPECT_EQ(ConstruirConsulta(p).aviso, QString::fromUtf8(k.aviso));
    }
    // names only from the table: a field or order that is not there is refused, never written into the query
    PeticionListado p = Peticion("Clientes");
    Elegir(p, {"Codigo"});
    // The bracket would close the quoted field name and let the rest run as SQL, so the order must
    // match a field of the table.
    p.orden = "Codigo] ; DROP TABLE [Clientes";
    EXPECT_FALSE(ConstruirConsulta(p).aviso.isEmpty());
    // A valid order again, so the next refusal can come from the row on Nada alone.
    p.orden = "Codigo";
    p.filas[0] = {true, "Nada", "1", "2"};
    EXPECT_FALSE(ConstruirConsulta(p).aviso.isEmpty());
}

TEST_F(EjecucionListadoTest, RowsNarrowedByTwoRowsOnOneFieldAndByTheStockFiltersOfTheReports)
{
    Articulo("A", 1, 10, 1);
    Articulo("B", 5, 10, 2);
    Articulo("C", 9, 10, 3);
    empresa.bd().execute("UPDATE [Articulos] SET [Stock Minimo]=4, [Stock Maximo]=8");
    PeticionListado p = Peticion("Articulos");
    Elegir(p, {"Referencia"});
    p.filas[0] = {true, "Stock", "0", "6"};
    p.filas[1] = {true, "Stock", "4", "10"};
    // Two rows on one field must both hold: 0 to 6 takes the stocks 1 and 5, 4 to 10 takes 5 and
    // 9, and just B with 5 is in both.
    EXPECT_EQ(Ejecutar(p).columna(0), QStringList{"B"});

    struct Caso
    {
        int modelo;
        QStringList refs;
    };
    for (const Caso& k : {Caso{8105, {"A"}}, Caso{8106, {"A"}}, Caso{8107, {"C"}}}) {
        PeticionListado r = Peticion("Articulos", {}, k.modelo);
        // With the family or supplier row switched off, the report's own stock condition is left:
        // A with 1 is under the minimum of 4, C with 9 over the maximum of 8, and B with 5 is in
        // neither list.
        r.filas[0].activa = false;
        EXPECT_EQ(Ejecutar(r).columna(0), k.refs) << k.modelo;
    }
}

TEST_F(EjecucionListadoTest, CellsShowNamesPostalCodesTimesAndTheTaxNumberOfTheInvoiceBook)
{
    Cliente(1, "García", "Soria", 0, "12345678Z");
    empresa.insertar("Familias", {{"Codigo", int32_t(1)}, {"Nombre", QStringLiteral("Bebidas")}});
    Articulo("A", 1.234, 2.5, 1);
    Articulo("B", 2, 3, 9);

    PeticionListado p = Peticion("Articulos");
    Elegir(p, {"Referencia", "Descripcion", "Familia", "Stock", "PVP 1", "Fecha Alta"});
    Listado l = Ejecutar(p);
    // Columns come in the order of the table and not in the order they were chosen: PVP 1 was
    // chosen before Fecha Alta and stands after it.
    EXPECT_EQ(l.cabeceras(), (QStringList{"Referencia", "Descripcion", "Familia", "Stock", "Fecha Alta", "PVP 1"}));
    QList<bool> derecha;
    for (const ColumnaLista& c : l.e->columnas())
        derecha << c.derecha;
    EXPECT_EQ(derecha, (QList<bool>{false, false, false, true, false, true}));
    // Family 9 has no record, so its code is shown with a notice in place of the name, and the
    // article is not lost from the list.
    EXPECT_EQ(l.columna(2), (QStringList{"1 - Bebidas", "9 -  ¡¡ NO EXISTE !! "}));
    EXPECT_EQ(l.columna(3), (QStringList{"1,23", "2,00"})); // stock in money decimals, as it is summed
    EXPECT_EQ(l.e->columnaOrden(), 0);
    p.asociados = false;
    Listado sin = Ejecutar(p);
    EXPECT_EQ(sin.columna(2), (QStringList{"1", "9"}));
    EXPECT_TRUE(sin.e->columnas()[2].derecha);

    PeticionListado c = Peticion("Clientes");
    Elegir(c, {"Codigo", "Codigo Postal", "Forma de Pago"});
    Listado lc = Ejecutar(c);
    EXPECT_EQ(lc.fila(0), (QStringList{"1", "08001", "0 -  ¡¡ NO EXISTE !! "}));
    EXPECT_FALSE(lc.e->columnas()[0].derecha); // a code reads from the left

    // A time is stored as a date and time on 30 December 1899, the zero day of Access dates, and
    // the cell must show the time part alone. The 12,10 appears as total and again as pending,
    // since the ticket is given no payment.
    Documento("Tickets de Venta", 7, QDate(2024, 2, 10), 1, {{"A", 1, 12.1f}},
              {{"Hora", Variant(QDateTime(QDate(1899, 12, 30), QTime(10, 5, 3)))},
               {"Forma de Pago", QStringLiteral("Efectivo")}});
    PeticionListado t = Peticion("Cabecera Tickets de Venta", "Tickets de Venta", 8801);
    t.filas[0] = {true, "Fecha", "10-02-2024", "10-02-2024"};
    Listado lt = Ejecutar(t);
    ASSERT_EQ(lt.e->numeroFilas(), 1);
    EXPECT_EQ(lt.fila(0), (QStringList{"7", "10-02-2024", "10:05:03", "1 - García", "Efectivo", "12,10", "12,10"}));

    Documento("Facturas de Venta", 3, QDate(2024, 2, 10), 1, {{"A", 1, 100}});
    Listado lf = Ejecutar(Peticion("Cabecera Facturas de Venta", "Facturas de Venta", 8501));
    EXPECT_EQ(lf.fila(0), (QStringList{"3", "10-02-2024", "García.NIF:12345678Z", "100,00", "21,00", "0,00", "121,00"}));
}

TEST_F(EjecucionListadoTest, TheFourthRowDropsRecordsOutOfTheListTheSumsAndTheCount)
{
    for (int32_t c : {1, 2, 3})
        Cliente(c, "C", "Soria");
    Documento("Facturas de Venta", 1, QDate(2024, 1, 5), 1, {{"A", 1, 100}});   // 121,00
    Documento("Facturas de Venta", 2, QDate(2024, 2, 5), 2, {{"A", 30, 100}});  // 3.630,00
    Documento("Facturas de Venta", 3, QDate(2024, 3, 5), 2, {{"A", 1, 10.5f}}); // 12,71

    // an amount, bounds read as whole numbers (2999,6 counts as 3000)
    PeticionListado p = Peticion("Clientes", {}, 8203);
    p.filas[3].desde = "2999,6";
    Listado l = Ejecutar(p);
    EXPECT_EQ(l.columna(0), QStringList{"2"});
    EXPECT_EQ(l.e->textoListados(), QStringLiteral("Clientes listados: 1"));
    const int importe = l.indice("Importe Total Facturas");
    // This is 3630,00 and 12,71 of customer 2; the 121,00 of the dropped customer 1 must not be in
    // the sum.
    EXPECT_EQ(l.e->suma(importe), 3642.71);

    // a quantity, on the shown whole number
    PeticionListado q = Peticion("Clientes");
    Elegir(q, {"Codigo", "Nº Total Facturas"});
    q.sumas = true;
    q.filas[3] = {true, "Nº Total Facturas", "2", "2"};
    Listado lq = Ejecutar(q);
    EXPECT_EQ(lq.columna(0), QStringList{"2"});
    EXPECT_EQ(lq.e->filasSumas(), (QList<QStringList>{{"", "---------------"}, {"", "2,00"}}));

    // a date: a record without one falls as soon as a lower bound is given
    PeticionListado f = Peticion("Clientes");
    Elegir(f, {"Codigo", "Fecha Ultima Factura"});
    f.filas[3] = {true, "Fecha Ultima Factura", "01-02-2024", "31-12-2024"};
    EXPECT_EQ(Ejecutar(f).columna(0), QStringList{"2"});
    // Without a lower bound customer 3, who has no invoice and so no date, stays in beside
    // customer 1 of 5 January.
    f.filas[3] = {true, "Fecha Ultima Factura", "", "31-01-2024"};
    EXPECT_EQ(Ejecutar(f).columna(0), (QStringList{"1", "3"}));

    // a row 3 on a column that is not listed filters nothing
    f.filas[3] = {true, "Saldo Actual", "5000", "6000"};
    EXPECT_EQ(Ejecutar(f).e->numeroFilas(), 3);
}

TEST_F(EjecucionListadoTest, TheRiskReportsListOnlyTheBalancesAboveTheRisk)
{
    Cliente(1, "Igual", "Soria", 121.1f);
    Cliente(2, "Encima", "Soria", 100);
    Cliente(3, "Debajo", "Soria", 500);
    // The net price is chosen so that 100.08264 with 21 percent rounds to 121,10, the risk itself.
    // The float 121.1f lies slightly below that amount, so comparing it unrounded would put Igual
    // in the list; a balance equal to the risk does not exceed it.
    Documento("Facturas de Venta", 1, QDate(2024, 1, 5), 1, {{"A", 1, 100.08264f}}); // 121,10
    Documento("Facturas de Venta", 2, QDate(2024, 1, 5), 2, {{"A", 1, 100}});
    Documento("Facturas de Venta", 3, QDate(2024, 1, 5), 3, {{"A", 1, 100}});
    Listado l = Ejecutar(Peticion("Clientes", {}, 8202));
    ASSERT_TRUE(l.aviso.isEmpty());
    EXPECT_EQ(l.columna(1), QStringList{"Encima"});
    EXPECT_EQ(l.e->textoListados(), QStringLiteral("Clientes listados: 1"));
}

TEST_F(EjecucionListadoTest, DocumentTotalsTicketsIncludedWithholdingAndNoCapOnColumns)
{
    Cliente(1, "C", "Soria");
    Documento("Facturas de Venta", 5, QDate(2024, 1, 5), 1, {{"A", 2, 50}}, {{"Cierre Caja", true}});
    empresa.insertar("Tickets en Facturas de Venta", {{"Numero Factura", int32_t(5)}, {"Numero Ticket", int32_t(12)}});
    empresa.insertar("Tickets en Facturas de Venta", {{"Numero Factura", int32_t(5)}, {"Numero Ticket", int32_t(14)}});
    Documento("Facturas de Venta", 6, QDate(2024, 1, 5), 1, {{"A", 1, 10}});

    PeticionListado p = Peticion("Cabecera Facturas de Venta", "Facturas de Venta", 8805);
    Listado l = Ejecutar(p);
    EXPECT_EQ(l.columna(0), QStringList{"5"}); // only the close invoices
    const int tickets = l.indice("Tickets Incluidos");
    // Tickets of one invoice are joined with a comma into a text, so 12,14 is two tickets and no
    // amount; the column reads from the left and is not summed.
    EXPECT_EQ(l.columna(tickets), QStringList{"12,14"});
    EXPECT_FALSE(l.e->columnas()[tickets].derecha);
    EXPECT_FALSE(l.e->columnasEjecucion()[size_t(tickets)].sumada);
    // a row 3 on the tickets of an invoice bounds nothing and never ends the run
    p.filas[0].activa = false;
    p.filas[3] = {true, "Tickets Incluidos", "1", "2"};
    EXPECT_EQ(Ejecutar(p).e->numeroFilas(), 2);

    // every column of the kind at once: no cap on the total or statistic columns of a run
    PeticionListado todas = Peticion("Cabecera Facturas de Venta", "Facturas de Venta");
    Elegir(todas, ColumnasDocumento("Facturas de Venta"));
    Listado lt = Ejecutar(todas);
    ASSERT_TRUE(lt.aviso.isEmpty());
    EXPECT_EQ(lt.cabeceras().size(), 1 + ColumnasDocumento("Facturas de Venta").size());
    EXPECT_EQ(lt.e->texto(0, lt.indice("Total")), QStringLiteral("121,00"));

    Documento("Facturas de Compra", 9, QDate(2024, 1, 5), 1, {{"A", 1, 100}});
    PeticionListado c = Peticion("Cabecera Facturas de Compra", "Facturas de Compra");
    Elegir(c, {"Numero", "% Retencion", "Importe Retencion", "Total"});
    Listado lc = Ejecutar(c);
    EXPECT_EQ(lc.fila(0), (QStringList{"9", "0,00", "0,00", "121,00"}));
}

TEST_F(EjecucionListadoTest, RankingsSortByTheirPaddedColumnAndSumsCloseEveryRun)
{
    for (int32_t c : {1, 2, 3})
        Cliente(c, "C", "Soria");
    Documento("Facturas de Venta", 1, QDate(2024, 1, 5), 1, {{"A", 1, 100}});
    Documento("Facturas de Venta", 2, QDate(2024, 1, 5), 2, {{"A", 10, 100}});
    Listado l = Ejecutar(Peticion("Clientes", {}, 8902));
    EXPECT_EQ(l.e->columnaOrden(), -1);
    ASSERT_EQ(l.e->columnaRanking(), l.indice("Importe Total Facturas"));
    // The ranking column is filled with zeros to twelve characters and has no thousands point, so
    // sorting it as text gives the numeric order; without the zeros 90,00 would come after 121,00.
    // Customer 3 is missing because the report's fourth row begins at 1.
    EXPECT_EQ(l.columna(l.e->columnaRanking()), (QStringList{"000000121,00", "000001210,00"}));
    EXPECT_EQ(l.e->filasSumas()[1][size_t(l.indice("Importe Total Facturas"))], QStringLiteral("1.331,00"));
    EXPECT_EQ(l.e->filasSumas()[1][size_t(l.indice("Nº Total Facturas"))], QStringLiteral("2,00"));

    // no record: the headers stay, the count is 0 and the sums are dashes and zeros
    PeticionListado p = Peticion("Articulos", {}, 8101);
    Listado vacio = Ejecutar(p);
    EXPECT_EQ(vacio.e->numeroFilas(), 0);
    EXPECT_EQ(vacio.e->textoListados(), QStringLiteral("Articulos listados: 0"));
    const QList<QStringList> sumas = vacio.e->filasSumas();
    ASSERT_EQ(sumas.size(), 2);
    // Stock, Coste Promedio and Valor Promedio are summed; the three columns before them get empty
    // cells, so the two rows keep as many cells as the list has columns.
    EXPECT_EQ(sumas[0], (QStringList{"", "", "", "---------------", "---------------", "---------------"}));
    EXPECT_EQ(sumas[1], (QStringList{"", "", "", "0,00", "0,00", "0,00"}));
    // no summed column: no row in the sums
    PeticionListado n = Peticion("Clientes");
    Elegir(n, {"Codigo", "Razon Social"});
    EXPECT_TRUE(Ejecutar(n).e->filasSumas().isEmpty());
}

TEST_F(EjecucionListadoTest, TheFirstRowsAreThereBeforeTheRestIsRead)
{
    for (int i = 0; i < 120; ++i)
        Articulo(QStringLiteral("R%1").arg(i, 3, 10, QChar('0')).toUtf8().constData(), i, 1);
    PeticionListado p = Peticion("Articulos");
    Elegir(p, {"Referencia", "Stock"});
    const ConsultaListado c = ConstruirConsulta(p);
    EjecucionListado e(p, c);
    // leer returns true while records are left. After 50 rows the total of 120 is already known,
    // and a call without a limit reads the rest and returns false.
    EXPECT_TRUE(e.leer(50));
    EXPECT_EQ(e.numeroFilas(), 50);
    EXPECT_EQ(e.texto(49, 0), QStringLiteral("R049"));
    EXPECT_EQ(e.totalRegistros(), 120);
    EXPECT_FALSE(e.leer());
    EXPECT_EQ(e.numeroFilas(), 120);
    // The stocks run from 0 to 119, and 119 times 120 divided by 2 is 7140; the rows read in the
    // first part count too.
    EXPECT_EQ(e.suma(1), 7140.0);
}

// What the list shows, sorts, prints and exports is what the run read: a stock changed, an article deleted, a
// family renamed and the file held by another copy of the program afterwards change none of its rows, which agree
// with the sums and the count.
TEST_F(EjecucionListadoTest, TheRowsAreWhatTheRunReadWhateverTheFileDoesAfterwards)
{
    empresa.insertar("Familias", {{"Codigo", int32_t(1)}, {"Nombre", QStringLiteral("Bebidas")}});
    empresa.bd().beginTrans();
    for (int i = 1; i <= 130; ++i)
        Articulo(QStringLiteral("R%1").arg(i, 3, 10, QChar('0')).toUtf8().constData(), 64.5, 1);
    empresa.bd().commitTrans();
    PeticionListado p = Peticion("Articulos");
    Elegir(p, {"Referencia", "Familia", "Stock"});
    Listado l = Ejecutar(p);
    ASSERT_EQ(l.e->numeroFilas(), 130);
    const int stock = l.indice("Stock");
    QList<QStringList> leidas;
    for (int f = 0; f < 130; ++f)
        leidas << l.fila(f);
    EXPECT_EQ(leidas[79], (QStringList{"R080", "1 - Bebidas", "64,50"}));

    empresa.bd().execute(QStringLiteral("UPDATE [Articulos] SET [Stock] = 1000 WHERE [Referencia] = 'R001'"));
    empresa.bd().execute(QStringLiteral("DELETE FROM [Articulos] WHERE [Referencia] = 'R080'"));
    empresa.bd().execute(QStringLiteral("UPDATE [Familias] SET [Nombre] = 'Otra'"));
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(empresa.bd().ruta()).constData(), &otra, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    // The changes above must come before this lock. With a rollback journal an exclusive
    // transaction keeps other connections from reading the file, so a row fetched late would fail
    // here instead of passing unnoticed.
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    for (int f = 0; f < 130; ++f)
        EXPECT_EQ(l.fila(f), leidas[f]) << "row " << f + 1;
    // 130 articles at 64,50 make 8.385,00, with R001 at its old stock and the deleted R080
    // included.
    EXPECT_EQ(l.e->filasSumas().value(1).value(stock), QStringLiteral("8.385,00"));
    EXPECT_EQ(l.e->textoListados(), QStringLiteral("Articulos listados: 130"));
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
}

// A column is as wide as the widest text of every row read, wherever that row is: the caption or a cell, in the
// list's font, plus half a centimetre. The widest may stand far beyond the rest or only a character beyond them.
TEST_F(EjecucionListadoTest, EveryRowReadWidensItsColumnNotOnlyTheFirstPage)
{
    // Both wide rows lie far down the 300, beyond a first page. The second is one character longer
    // than its neighbours, ending in 2400 where they end in three digits, so a width measured on a
    // sample of rows would miss it.
    const struct
    {
        const char* nombre;
        QString base; // each row's description, followed by its number
        int filaAncha;
        QString ancha;
    } casos[] = {
        {"far wider", QStringLiteral("Artículo "), 250, QStringLiteral("Descripción larga, la más ancha de todas")},
        {"a character wider", QStringLiteral("Tornillo inoxidable cabeza plana "), 240,
         QStringLiteral("Tornillo inoxidable cabeza plana 2400")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The second case uses the same references again, so the articles of the first must go.
        empresa.bd().execute("DELETE FROM [Articulos]");
        empresa.bd().beginTrans();
        for (int i = 1; i <= 300; ++i)
            empresa.insertar("Articulos",
                             {{"Referencia", QStringLiteral("R%1").arg(i, 3, 10, QChar('0'))},
                              {"Descripcion", i == caso.filaAncha ? caso.ancha : caso.base + QString::number(i)},
                              {"Stock", i == 290 ? 1234567.0 : 1.0}});
        empresa.bd().commitTrans();
        for (const print::Fuente& fuente : {print::Fuente{"Courier New", 9}, print::Fuente{"DejaVu Sans", 12, true}}) {
            SCOPED_TRACE(fuente.nombre.toStdString());
            PeticionListado p = Peticion("Articulos");
            Elegir(p, {"Referencia", "Descripcion", "Stock"});
            p.fuente = fuente;
            Listado l = Ejecutar(p);
            // There are 1440 twips to the inch, about 567 to the centimetre, so the text width and
            // its margin are converted together.
            const auto ancho = [&](const QString& t) { return 567 * (print::AnchoTextoCm(fuente, t) + 0.5); };
            EXPECT_NEAR(l.e->anchoTwips(l.indice("Descripcion")), ancho(caso.ancha), 0.01);
            EXPECT_NEAR(l.e->anchoTwips(l.indice("Stock")), ancho(QStringLiteral("1.234.567,00")), 0.01);
            // In this column the caption is wider than cells such as R001 and sets the width.
            EXPECT_NEAR(l.e->anchoTwips(l.indice("Referencia")), ancho(QStringLiteral("Referencia")), 0.01);
            for (int f = 0; f < l.e->numeroFilas(); ++f)
                for (int c = 0; c < 3; ++c)
                    ASSERT_LE(ancho(l.e->texto(f, c)), l.e->anchoTwips(c) + 0.01) << f << " " << c;
        }
    }
}

} // namespace
