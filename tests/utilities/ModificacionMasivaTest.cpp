/*
 * Runs ModificarRegistros against a small company and compares what it returns, the before and
 * after cells of each record, with what a new query then reads from the table. A test takes a
 * request from peticion(), changes the fields it needs and runs it over the articles seeded by the
 * fixture. The cases cover the arithmetic and its rounding, the choice of records, the price
 * modes, the refused values and the rollback of a failed run. Several tests run a series over the
 * same rows, so the resets and the order of statements inside them matter.
 */
#include "utilities/ModificacionMasiva.h"

#include "common/FormatoValores.h"
#include "documents/StockArticulos.h"
#include "support/ErroresPrueba.h"
#include "utilities/EmpresaUtilidades.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>

using db::Variant;
using prueba::Filas;
using namespace utilidades;

namespace {

// GoogleTest constructs a new object of this class, e included, for each test and calls SetUp
// before its body.
class ModificacionMasivaTest : public ::testing::Test
{
protected:
    // A1 has cents, A2 is a thousand, which the list shows with its separator, and A3 has no
    // price, so runs over all the records also meet a Null. Tests index the result by this
    // reference order: filas[1] is A2.
    void SetUp() override
    {
        articulo("A1", "Tornillo grande", Variant(19.99f));
        articulo("A2", "Gran tuerca", Variant(1000.0f));
        articulo("A3", "Arandela", Variant::null());
    }

    // The other columns are left to the table. One test relies on that: an article whose PVP 2 was
    // never written reads 0 there, not Null.
    void articulo(const char* ref, const char* descripcion, const Variant& pvp)
    {
        e.insertar("Articulos", {{"Referencia", ref}, {"Descripcion", descripcion}, {"PVP 1", pvp}});
    }

    // The mode, the selection and the rounding flag keep the defaults of PeticionModificar. As the
    // cases show, those take every record and round to cents, so a test sets them only when it
    // needs something else.
    PeticionModificar peticion(OperacionModificar op, const QString& valor)
    {
        PeticionModificar p;
        p.tabla = "Articulos";
        p.campo = "PVP 1";
        p.operacion = op;
        p.valor = valor;
        return p;
    }

    // Reads the stored values as "reference|price" in reference order, without thousands
    // separators: 1100 here is 1.100,00 in the list of a rounded run.
    QStringList precios() { return Filas(e.bd(), "SELECT [Referencia], [PVP 1] FROM [Articulos] ORDER BY 1"); }
    // Gives the price as a Single, so a test can compare the exact stored number and not just the
    // figures its text shows.
    float PVP1(const char* referencia)
    {
        return prueba::Valor(e.bd(), "SELECT [PVP 1] FROM [Articulos] WHERE [Referencia] = ?", {Variant(referencia)})
            .toSingle();
    }

    // Joins the first four cells of each row: reference, description, value before and value
    // after. A Null price gives an empty cell, as in "A3|Arandela||".
    static QStringList Celdas(const ResultadoModificar& r)
    {
        QStringList l;
        for (const auto& f : r.filas)
            l << QStringList{f[0], f[1], f[2], f[3]}.join(u'|');
        return l;
    }

    EmpresaPrueba e;
};

} // namespace

TEST_F(ModificacionMasivaTest, EachOperationWritesItsValueAndListsBeforeAndAfter)
{
    const struct
    {
        OperacionModificar op;
        // Typed with a decimal comma and a point for thousands: "1.000" is a thousand, so taking
        // it from 19,99 gives -980,01, and "0,5" is a half.
        const char* valor;
        bool redondear;
        // celdas is what the run lists and guardados what the table holds afterwards. With
        // rounding the listed result has two decimals, 1.100,00; without it the figure stands as
        // it comes, 1000,5.
        QStringList celdas;
        QStringList guardados;
    } casos[] = {
        {OperacionModificar::AumentaPorcentaje,
         "10",
         true,
         {"A1|Tornillo grande|19,99|21,99", "A2|Gran tuerca|1.000|1.100,00", "A3|Arandela||"},
         {"A1|21,99", "A2|1100", "A3|<Null>"}},
        {OperacionModificar::DisminuyePorcentaje,
         "100",
         true,
         {"A1|Tornillo grande|19,99|0,00", "A2|Gran tuerca|1.000|0,00", "A3|Arandela||"},
         {"A1|0", "A2|0", "A3|<Null>"}},
        {OperacionModificar::AumentaFijo,
         "0,5",
         false,
         {"A1|Tornillo grande|19,99|20,49", "A2|Gran tuerca|1.000|1000,5", "A3|Arandela||"},
         {"A1|20,49", "A2|1000,5", "A3|<Null>"}},
        {OperacionModificar::DisminuyeFijo,
         "1.000",
         true,
         {"A1|Tornillo grande|19,99|-980,01", "A2|Gran tuerca|1.000|0,00", "A3|Arandela||"},
         {"A1|-980,01", "A2|0", "A3|<Null>"}},
        // a fixed value is written as typed, rounding or not, over a Null too
        {OperacionModificar::EstableceFijo,
         "5",
         true,
         {"A1|Tornillo grande|19,99|5", "A2|Gran tuerca|1.000|5", "A3|Arandela||5"},
         {"A1|5", "A2|5", "A3|5"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        // The rows are put back before each case because the previous run changed them: without
        // this the second case would start from 21,99 and not from 19,99.
        e.bd().execute("UPDATE [Articulos] SET [PVP 1] = ? WHERE [Referencia] = 'A1'", {Variant(19.99f)});
        e.bd().execute("UPDATE [Articulos] SET [PVP 1] = ? WHERE [Referencia] = 'A2'", {Variant(1000.0f)});
        // The Null is restored too, so that a case can follow EstableceFijo, the one operation
        // here that fills an empty price.
        e.bd().execute("UPDATE [Articulos] SET [PVP 1] = Null WHERE [Referencia] = 'A3'");
        PeticionModificar p = peticion(c.op, c.valor);
        p.redondear = c.redondear;
        std::vector<int> avance;
        const ResultadoModificar r = ModificarRegistros(e.bd(), p, [&](int v) { avance.push_back(v); });
        EXPECT_EQ(Celdas(r), c.celdas);
        // The record with the Null price counts as well, even when the operation leaves it Null.
        EXPECT_EQ(r.registros, 3);
        // One call per record with the whole percentage done, decimals dropped: 1 of 3 is 33, 2 of
        // 3 is 66, and the last is 100.
        EXPECT_EQ(avance, (std::vector<int>{33, 66, 100}));
        EXPECT_EQ(precios(), c.guardados);
    }
}

TEST_F(ModificacionMasivaTest, TheFunctionOfAFieldAndTheEuroModeDivideAndRound)
{
    // Funcion writes to campo the result of campoFuncion, operador and valor: PVP 2 becomes PVP 1
    // * 2, so 19,99 gives 39,98. A Null source gives a Null result.
    PeticionModificar p = peticion(OperacionModificar::Funcion, "2");
    p.campo = "PVP 2";
    p.campoFuncion = "PVP 1";
    p.operador = "*";
    p.redondear = false;
    ModificarRegistros(e.bd(), p);
    EXPECT_EQ(Filas(e.bd(), "SELECT [PVP 2] FROM [Articulos] ORDER BY [Referencia]"),
              (QStringList{"39,98", "2000", "<Null>"}));

    // The first run wrote PVP 2 only, so PVP 1 still holds the seeded prices: 19,99 / 166,386 is
    // 0,1201 and is stored as 0,12, and 1000 / 166,386 is 6,0101 and is stored as 6,01.
    p = peticion(OperacionModificar::Funcion, "166,386");
    p.modelo = ModeloEuros;
    p.campoFuncion = "PVP 1";
    p.operador = "/";
    p.redondear = false; // locked off: the mode rounds all the same
    const ResultadoModificar r = ModificarRegistros(e.bd(), p);
    EXPECT_EQ(r.filas[1][3], "6,01");
    EXPECT_EQ(precios(), (QStringList{"A1|0,12", "A2|6,01", "A3|<Null>"}));
}

TEST_F(ModificacionMasivaTest, OperandsAreCheckedBeforeAnyWrite)
{
    // One snapshot serves all the cases, since none of them may write anything.
    const QStringList antes = precios();
    const struct
    {
        OperacionModificar op;
        const char* valor;
        const char* operador;
        // An empty text or one that is not a number gives 13. A divisor of zero gives 11, however
        // the zero is typed.
        int error;
    } casos[] = {
        {OperacionModificar::AumentaPorcentaje, "", "+", 13}, {OperacionModificar::AumentaFijo, "abc", "+", 13},
        {OperacionModificar::EstableceFijo, "", "+", 13},     {OperacionModificar::Funcion, "0", "/", 11},
        {OperacionModificar::Funcion, "0,0", "/", 11},        {OperacionModificar::Funcion, "", "*", 13},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        PeticionModificar p = peticion(c.op, c.valor);
        // The source field and the operator matter to the Funcion cases; the other operations work
        // from campo and valor alone.
        p.campoFuncion = "PVP 1";
        p.operador = c.operador;
        QString texto;
        EXPECT_EQ(numeroDeError([&] { ModificarRegistros(e.bd(), p); }, &texto), c.error);
        EXPECT_FALSE(texto.isEmpty());
        EXPECT_EQ(precios(), antes);
    }
    // a field the mode does not offer
    PeticionModificar p = peticion(OperacionModificar::EstableceFijo, "1");
    p.campo = "Referencia";
    EXPECT_EQ(numeroDeError([&] { ModificarRegistros(e.bd(), p); }), db::ErrCampoNoExiste);
    // The general mode does offer Stock. ModeloTarifas offers just PVP 1 to PVP 9, so here it is
    // the mode that makes the field unknown.
    p.campo = "Stock";
    p.modelo = ModeloTarifas;
    EXPECT_EQ(numeroDeError([&] { ModificarRegistros(e.bd(), p); }), db::ErrCampoNoExiste);
}

TEST_F(ModificacionMasivaTest, RangesAndSearchesChooseTheRecords)
{
    articulo("ABC", "Otra arandela", Variant(15.0f));
    articulo("B1", "Broca", Variant(12.0f));
    // Uses a real run to learn which records a selection takes: the request adds 0, so the prices
    // keep their figures and one call can follow another, while the listed rows give the
    // references.
    const auto elegidos = [&](const PeticionModificar& p) {
        QStringList refs;
        for (const auto& f : ModificarRegistros(e.bd(), p).filas)
            refs << f[0];
        return refs;
    };
    PeticionModificar p = peticion(OperacionModificar::AumentaFijo, "0");
    p.seleccion = SeleccionModificar::Rangos;
    // text bounds compare as texts: A..B takes ABC but not B1
    p.rangos = {{"Referencia", "A", "B"}};
    EXPECT_EQ(elegidos(p), (QStringList{"A1", "A2", "A3", "ABC"}));
    // two rows must both hold; a number bound is read as the window tidied it
    p.rangos.push_back({"PVP 1", "10", "1.000"});
    // The upper bound is included and reads as a thousand, so A2 stays. A3 drops out because a
    // Null price is in no range, and B1, though its 12 fits, fails the reference range.
    EXPECT_EQ(elegidos(p), (QStringList{"A1", "A2", "ABC"}));
    p.rangos[1] = {"PVP 1", "10", "19,5"};
    // Only 15 lies between 10 and 19,5: A1 costs 19,99 and A2 1000.
    EXPECT_EQ(elegidos(p), (QStringList{"ABC"}));
    // no ticked row: every record
    p.rangos.clear();
    EXPECT_EQ(elegidos(p).size(), 5);
    // an empty number bound is refused before anything is read
    p.rangos = {{"PVP 1", "", "5"}};
    EXPECT_EQ(numeroDeError([&] { elegidos(p); }), 13);
    p.rangos = {{"Fecha Alta", "01-01-2026", "no es fecha"}};
    // One bad bound is enough: the first date is valid and the second is not a date.
    EXPECT_EQ(numeroDeError([&] { elegidos(p); }), 13);

    // p.rangos still holds the bad date range. The searches below succeed all the same, so the
    // ranges are not read when the selection is Busqueda.
    p.seleccion = SeleccionModificar::Busqueda;
    p.campoBusqueda = "Descripcion";
    // Letter case is ignored: "gran" finds "Gran tuerca", and "ARANDELA" finds both "Arandela" and
    // "Otra arandela". "Tornillo grande" is not taken by the first search because the text must
    // stand at the start. An empty text takes every record.
    const struct
    {
        ComparacionBusqueda como;
        const char* texto;
        QStringList refs;
    } busquedas[] = {
        {ComparacionBusqueda::EmpiezaPor, "gran", {"A2"}},
        {ComparacionBusqueda::Contiene, "ARANDELA", {"A3", "ABC"}},
        {ComparacionBusqueda::TerminaPor, "grande", {"A1"}},
        {ComparacionBusqueda::Contiene, "", {"A1", "A2", "A3", "ABC", "B1"}},
        // the text's quote changes nothing of the query
        {ComparacionBusqueda::Contiene, "' OR '1'='1", {}},
    };
    for (const auto& b : busquedas) {
        p.comparacion = b.como;
        p.textoBusqueda = b.texto;
        EXPECT_EQ(elegidos(p), b.refs) << b.texto;
    }
}

// After a +10 % change the list shows 1,27 and 12,10, which the prices hold as the floats nearest them: a range
// typed with those figures takes both, and one a cent inside takes neither.
TEST_F(ModificacionMasivaTest, ARangeEndingAtAPriceTheChangeShowsTakesIt)
{
    e.bd().execute("UPDATE [Articulos] SET [PVP 1] = ? WHERE [Referencia] = 'A1'", {Variant(1.15f)});
    e.bd().execute("UPDATE [Articulos] SET [PVP 1] = ? WHERE [Referencia] = 'A2'", {Variant(11.0f)});
    // Rounded to cents by default: 1,15 plus 10 % is 1,265 and becomes 1,27, and 11 plus 10 % is
    // 12,10. A3 is listed too, with its Null, hence three rows.
    const ResultadoModificar subida = ModificarRegistros(e.bd(), peticion(OperacionModificar::AumentaPorcentaje, "10"));
    ASSERT_EQ(subida.filas.size(), 3u);
    EXPECT_EQ(subida.filas[0][3], "1,27");
    EXPECT_EQ(subida.filas[1][3], "12,10");

    const struct
    {
        const char* desde;
        const char* hasta;
        QStringList refs;
    } casos[] = {{"1,27", "12,10", {"A1", "A2"}}, {"12,1", "12,1", {"A2"}}, {"1,28", "12,09", {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " " + c.hasta);
        // Adding 0 leaves the raised prices as they are, so the three ranges are tried on the same
        // figures.
        PeticionModificar p = peticion(OperacionModificar::AumentaFijo, "0");
        p.seleccion = SeleccionModificar::Rangos;
        p.rangos = {{"PVP 1", c.desde, c.hasta}};
        QStringList refs;
        for (const auto& f : ModificarRegistros(e.bd(), p).filas)
            refs << f[0];
        EXPECT_EQ(refs, c.refs);
    }
}

TEST_F(ModificacionMasivaTest, ADateSearchMatchesTheDateAsShown)
{
    // The two dates share day and month and differ in the year. Dates are shown as day-month-year,
    // so a search at the end for 2026 takes A2 alone, and one at the start for 01-03 takes both.
    e.bd().execute("UPDATE [Articulos] SET [Fecha Alta] = ? WHERE [Referencia] = 'A2'", {Variant(QDate(2026, 3, 1))});
    e.bd().execute("UPDATE [Articulos] SET [Fecha Alta] = ? WHERE [Referencia] = 'A3'", {Variant(QDate(2025, 3, 1))});
    PeticionModificar p = peticion(OperacionModificar::AumentaFijo, "0");
    p.seleccion = SeleccionModificar::Busqueda;
    p.campoBusqueda = "Fecha Alta";
    p.comparacion = ComparacionBusqueda::TerminaPor;
    p.textoBusqueda = "2026";
    const ResultadoModificar r = ModificarRegistros(e.bd(), p);
    // Stops the test if the list is empty, because the next line reads its first row.
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0][0], "A2");
    p.comparacion = ComparacionBusqueda::EmpiezaPor;
    p.textoBusqueda = "01-03";
    EXPECT_EQ(ModificarRegistros(e.bd(), p).filas.size(), 2u);
}

TEST_F(ModificacionMasivaTest, ThePriceModesSetCompositesFromTheirComponentsAndPricesFromTheMargin)
{
    e.insertar("Articulos", {{"Referencia", "C1"}, {"Compuesto", true}, {"PVP 1", 1.0f}});
    e.insertar("Articulos", {{"Referencia", "C2"}, {"Compuesto", true}, {"PVP 1", 1.0f}});
    // C1 adds up to 2 x 1,5 + 1 x 3 = 6,00. C2 has no components and its price becomes 0.
    e.insertar("Articulos Compuestos", {{"Articulo", "C1"}, {"Cantidad", 2.0f}, {"Precio", 1.5f}});
    e.insertar("Articulos Compuestos", {{"Articulo", "C1"}, {"Cantidad", 1.0f}, {"Precio", 3.0f}});
    // A1 has a component row but is not marked Compuesto, so the run must pass it by: its price
    // stays 19,99.
    e.insertar("Articulos Compuestos", {{"Articulo", "A1"}, {"Cantidad", 9.0f}, {"Precio", 9.0f}});
    // An empty value is refused with 13 for a plain EstableceFijo. With ajustar set the mode works
    // out the price itself, so none is needed.
    PeticionModificar p = peticion(OperacionModificar::EstableceFijo, "");
    p.modelo = ModeloCompuestos;
    p.ajustar = true;
    const ResultadoModificar r = ModificarRegistros(e.bd(), p);
    EXPECT_EQ(Celdas(r), (QStringList{"C1||1|6,00", "C2||1|0,00"}));
    EXPECT_EQ(precios(), (QStringList{"A1|19,99", "A2|1000", "A3|<Null>", "C1|6", "C2|0"}));

    // The margin is added to the purchase price: 10 plus 25 % is 12,5. The next statement empties
    // the margin of A2, whose price then comes out Null.
    e.bd().execute("UPDATE [Articulos] SET [Ultimo Precio Compra] = 10, [Beneficio PVP 2] = 25 WHERE [Referencia] "
                   "IN ('A1', 'A2')");
    e.bd().execute("UPDATE [Articulos] SET [Beneficio PVP 2] = Null WHERE [Referencia] = 'A2'");
    p = peticion(OperacionModificar::EstableceFijo, "");
    p.modelo = ModeloBeneficio;
    p.campo = "PVP 2";
    p.ajustar = true;
    p.seleccion = SeleccionModificar::Rangos;
    // A3 is kept out of the run, so its PVP 2 still reads 0 below, which tells an untouched row
    // from the Null written to A2.
    p.rangos = {{"Referencia", "A1", "A2"}};
    ModificarRegistros(e.bd(), p);
    EXPECT_EQ(Filas(e.bd(), "SELECT [Referencia], [PVP 2] FROM [Articulos] WHERE [Referencia] < 'B' ORDER BY 1"),
              (QStringList{"A1|12,5", "A2|<Null>", "A3|0"}));
}

TEST_F(ModificacionMasivaTest, AWriteRefusedPartWayRollsTheRunBack)
{
    articulo("B1", "Broca", Variant(12.0f));
    // Makes SQLite itself refuse the write of A3, with records on both sides of it in reference
    // order. RAISE(ABORT) undoes the failing statement alone and leaves the transaction open, so
    // rows already written in the run go back only if the run rolls back.
    ASSERT_EQ(sqlite3_exec(e.bd().handle(),
                           "CREATE TRIGGER Tercero BEFORE UPDATE OF \"PVP 1\" ON \"Articulos\" WHEN "
                           "NEW.\"Referencia\" = 'A3' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QStringList antes = precios();
    EXPECT_NE(numeroDeError([&] { ModificarRegistros(e.bd(), peticion(OperacionModificar::EstableceFijo, "7")); }), 0);
    EXPECT_EQ(precios(), antes);
    // A transaction left open would not show in the prices, so the level is checked apart.
    EXPECT_EQ(e.bd().transactionLevel(), 0);
}

TEST_F(ModificacionMasivaTest, EachModeOffersItsFieldsAndTheListShowsItsColumns)
{
    // The code and the name of a client cannot be changed in bulk, yet CamposTabla still lists the
    // code, first of all.
    const QStringList cliente = CamposModificables(e.bd(), "Clientes", ModeloCampos);
    EXPECT_FALSE(cliente.contains("Codigo"));
    EXPECT_TRUE(cliente.contains("Tarifa"));
    EXPECT_TRUE(cliente.contains("Riesgo"));
    EXPECT_FALSE(cliente.contains("Razon Social"));
    EXPECT_EQ(CamposTabla(e.bd(), "Clientes").first(), "Codigo");

    QStringList pvp;
    for (int i = 1; i <= 9; ++i)
        pvp << QStringLiteral("PVP %1").arg(i);
    // The four price modes offer exactly the nine prices, in order; the general mode below adds
    // fields such as Stock and the margins, but not Compuesto.
    for (int32_t m : {ModeloTarifas, ModeloCompuestos, ModeloEuros, ModeloBeneficio})
        EXPECT_EQ(CamposModificables(e.bd(), "Articulos", m), pvp) << m;
    const QStringList todos = CamposModificables(e.bd(), "Articulos", ModeloCampos);
    EXPECT_TRUE(todos.contains("Stock"));
    EXPECT_TRUE(todos.contains("Beneficio PVP 1"));
    EXPECT_FALSE(todos.contains("Compuesto"));
    EXPECT_EQ(numeroDeError([&] { CamposModificables(e.bd(), "No hay", 0); }), db::ErrTablaNoExiste);

    // The list has the key, the name, and the chosen field before and after. The key column is the
    // one checked for left alignment.
    const auto c = ColumnasModificar(e.bd(), "Clientes", "Riesgo");
    EXPECT_EQ(c[0].cabecera, "Codigo");
    EXPECT_TRUE(c[0].izquierda);
    EXPECT_EQ(c[1].cabecera, "Razon Social");
    EXPECT_EQ(c[2].cabecera, "Riesgo (Antes)");
    EXPECT_EQ(c[3].cabecera, "(Despues)");
    EXPECT_EQ(TituloModificar("Clientes", 0), "Modificación de Clientes");
    EXPECT_EQ(TituloModificar("Articulos", ModeloBeneficio), "Ajustar Precios de Artículos según Beneficio");

    // an empty selection lists nothing and writes nothing
    PeticionModificar p = peticion(OperacionModificar::EstableceFijo, "1");
    p.seleccion = SeleccionModificar::Busqueda;
    p.campoBusqueda = "Referencia";
    p.textoBusqueda = "ZZ";
    const ResultadoModificar r = ModificarRegistros(e.bd(), p);
    EXPECT_EQ(r.registros, 0);
    EXPECT_TRUE(r.filas.empty());
    // The columns are filled in even when no record is found.
    EXPECT_EQ(r.columnas[2].cabecera, "PVP 1 (Antes)");
}

TEST_F(ModificacionMasivaTest, ARaisedStockIsStoredAsANumberThatAddsUpAndSells)
{
    e.bd().execute("UPDATE [Articulos] SET [Stock] = 1000 WHERE [Referencia] = 'A1'");
    e.bd().execute("UPDATE [Articulos] SET [Stock] = 50 WHERE [Referencia] = 'A2'");
    e.bd().execute("UPDATE [Articulos] SET [Stock] = 5 WHERE [Referencia] = 'A3'");
    PeticionModificar p = peticion(OperacionModificar::AumentaPorcentaje, "10");
    p.campo = "Stock";
    const ResultadoModificar r = ModificarRegistros(e.bd(), p);
    EXPECT_EQ(Celdas(r),
              (QStringList{"A1|Tornillo grande|1.000|1.100,00", "A2|Gran tuerca|50|55,00", "A3|Arandela|5|5,50"}));
    // SQLite ranks any text above any number, so a stock stored as "55,00" would pass this filter
    // too. Only A1 may, with 1100.
    EXPECT_EQ(Filas(e.bd(), "SELECT Sum([Stock]), Count(*) FROM [Articulos] WHERE [Stock] > 1000"),
              QStringList{"1100|1"});
    EXPECT_EQ(Filas(e.bd(), "SELECT Sum([Stock]) FROM [Articulos]"), QStringList{"1160,5"});
    // Moves one unit of A1 out of stock, which must take the raised figure from 1100 to 1099.
    documentos::MovimientoStock(-1, false).tomar({"A1", 1});
    EXPECT_EQ(Filas(e.bd(), "SELECT [Stock] FROM [Articulos] WHERE [Referencia] = 'A1'"), QStringList{"1099"});
}

TEST_F(ModificacionMasivaTest, AResultTheFieldCannotHoldStopsTheRunAndChangesNothing)
{
    // 30000 plus 10 % is 33000, above the 32767 a 16-bit integer holds. The second client's 11
    // would fit, but it keeps its 10 because this error stops the whole run, unlike a price beyond
    // the limit, which is refused for its record alone.
    e.insertar("Clientes", {{"Codigo", 1}, {"Dia Pago 1", int16_t(30000)}});
    e.insertar("Clientes", {{"Codigo", 2}, {"Dia Pago 1", int16_t(10)}});
    PeticionModificar p = peticion(OperacionModificar::AumentaPorcentaje, "10");
    p.tabla = "Clientes";
    p.campo = "Dia Pago 1";
    QString texto;
    EXPECT_EQ(numeroDeError([&] { ModificarRegistros(e.bd(), p); }, &texto), db::ErrValorNumericoFueraRango);
    EXPECT_TRUE(texto.contains("Dia Pago 1")) << texto.toStdString();
    EXPECT_EQ(Filas(e.bd(), "SELECT [Codigo], [Dia Pago 1] FROM [Clientes] ORDER BY 1"),
              (QStringList{"1|30000", "2|10"}));
    EXPECT_EQ(e.bd().transactionLevel(), 0);
}

// A bulk change keeps every price within the limit the price boxes keep, 10.000.000,00, rounded once as a price box
// rounds the figure typed: an article it would take beyond it is listed as refused, with the figure it would have
// had, and left as it was, and the others are changed, in one transaction. A fixed price beyond the limit refuses
// the run before anything is written; a field no amount box shows is not held to it.
TEST_F(ModificacionMasivaTest, APriceBeyondTheLimitIsRefusedByNameAndTheRestChanged)
{
    const struct
    {
        const char* referencia;
        float pvp;
        const char* despues; // its cell, the figure it would have had when refused
        bool rechazado;
        float guardado;
    } casos[] = {
        {"B1", 950000000000.0f, "1.045.000.028.160,00", true, 950000000000.0f},
        {"B2", 9090909.0f, "10.000.000,00", false, 1e7f}, // 9.999.999,90 to the euro
        {"B3", 9090910.0f, "10.000.001,00", true, 9090910.0f},
        {"B4", -9090909.0f, "-10.000.000,00", false, -1e7f},
        {"B5", 123456.78f, "135.802,50", false, 135802.5f},      // from the 123.456,8 it shows, to ten cents
        {"B6", 16777216.0f, "18.454.937,60", true, 16777216.0f}, // an older file's, every figure of it shown
    };
    for (const auto& c : casos)
        articulo(c.referencia, c.referencia, Variant(c.pvp));
    PeticionModificar p = peticion(OperacionModificar::AumentaPorcentaje, "10");
    // The search keeps the run to the six B articles, so the counts below leave out the seeded
    // ones.
    p.seleccion = SeleccionModificar::Busqueda;
    p.campoBusqueda = "Referencia";
    p.textoBusqueda = "B";
    p.comparacion = ComparacionBusqueda::EmpiezaPor;
    const ResultadoModificar r = ModificarRegistros(e.bd(), p);
    QStringList cambiados, rechazados;
    for (const auto& c : casos) {
        // Builds the expected rows in the order of the cases, each in the list it belongs to; the
        // description repeats the reference because the articles were inserted that way.
        const QString antes = Formato(Variant(c.pvp));
        (c.rechazado ? rechazados : cambiados) << QStringList{c.referencia, c.referencia, antes, c.despues}.join(u'|');
        EXPECT_EQ(PVP1(c.referencia), c.guardado) << c.referencia;
    }
    EXPECT_EQ(Celdas(r), cambiados);
    // Celdas reads only filas, so the refused rows are put in an empty result to be joined in the
    // same way.
    ResultadoModificar soloRechazados;
    soloRechazados.filas = r.rechazados;
    EXPECT_EQ(Celdas(soloRechazados), rechazados);
    // Refused records count as well: three changed and three refused.
    EXPECT_EQ(r.registros, 6);
    EXPECT_EQ(e.bd().transactionLevel(), 0);
    EXPECT_EQ(AvisoRechazados(r, "PVP 1"),
              "«PVP 1» no se ha modificado en 3 registros: un importe no puede pasar de 10.000.000,00.\n"
              "B1 B1: 1.045.000.028.160,00\nB3 B3: 10.000.001,00\nB6 B6: 18.454.937,60");
    EXPECT_EQ(AvisoRechazados(ResultadoModificar{}, "PVP 1"), "");

    // a fixed price is the figure typed, rounded once, up to the limit
    const QStringList antes = precios();
    // Rounded to the euro this is 10.000.001, over the limit, and the run fails with 6. The
    // 9999999,5 tried next becomes 10.000.000, exactly the limit, and is accepted.
    p = peticion(OperacionModificar::EstableceFijo, "10000000,5");
    EXPECT_EQ(numeroDeError([&] { ModificarRegistros(e.bd(), p); }), 6);
    EXPECT_EQ(precios(), antes);
    p.valor = "9999999,5";
    p.seleccion = SeleccionModificar::Rangos;
    p.rangos = {{"Referencia", "A1", "A3"}};
    EXPECT_TRUE(ModificarRegistros(e.bd(), p).rechazados.empty());
    for (const char* referencia : {"A1", "A2", "A3"})
        EXPECT_EQ(PVP1(referencia), 1e7f) << referencia;

    // the stock is a quantity, not a price
    p = peticion(OperacionModificar::AumentaPorcentaje, "10");
    p.campo = "Stock";
    e.bd().execute("UPDATE [Articulos] SET [Stock] = 20000000 WHERE [Referencia] = 'A1'");
    EXPECT_TRUE(ModificarRegistros(e.bd(), p).rechazados.empty());
    EXPECT_EQ(Filas(e.bd(), "SELECT [Stock] FROM [Articulos] WHERE [Referencia] = 'A1'"), QStringList{"22000000"});
}

TEST_F(ModificacionMasivaTest, RoundingTakesTheDecimalValueTheOldPriceShows)
{
    // +10 % of these prices ends in a half cent: the binary value of a Single lies just below it
    const struct
    {
        float pvp;
        const char* despues;
    } casos[] = {{1.15f, "1,27"}, {199.95f, "219,95"}, {2.45f, "2,70"}, {0.05f, "0,06"}, {-1.15f, "-1,27"}};
    // 1,15 plus 10 % is 1,265, which rounds to 1,27. Worked from the Single, about 1,14999998, it
    // would fall under the half and give 1,26. A negative half goes away from zero, to -1,27.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.despues);
        e.bd().execute("UPDATE [Articulos] SET [PVP 1] = ? WHERE [Referencia] = 'A1'", {Variant(c.pvp)});
        PeticionModificar p = peticion(OperacionModificar::AumentaPorcentaje, "10");
        p.seleccion = SeleccionModificar::Rangos;
        p.rangos = {{"Referencia", "A1", "A1"}};
        EXPECT_EQ(ModificarRegistros(e.bd(), p).filas.at(0)[3], c.despues);
        // The stored price is read back and must show the same figure as the list.
        EXPECT_EQ(
            Formato(prueba::Valor(e.bd(), "SELECT [PVP 1] FROM [Articulos] WHERE [Referencia] = 'A1'"), FormatoEuros),
            c.despues);
    }
}

// The change starts from the figure the list shows of a price ("(Antes)": seven figures, a half of the seventh away
// from zero, as every box shows it), and works on the decimals of the figures it is given: what is left of a price
// less all of itself, or less a figure as long as its own, is the decimal those figures give, never a residue of
// binary arithmetic.
TEST_F(ModificacionMasivaTest, TheChangeStartsFromTheShownPriceAndKeepsToTheDecimalsOfItsFigures)
{
    const struct
    {
        float pvp;
        OperacionModificar op;
        const char* valor;
        bool redondear;
        const char* antes;
        const char* despues;
        // The exact Single expected. 7.796.286,5 shows as 7796287, and less 6869,83 that is
        // 7.789.417,17, kept to seven figures as 7789417.
        float guardado;
    } casos[] = {
        {6361.572f, OperacionModificar::DisminuyePorcentaje, "100", false, "6361,572", "0", 0.0f},
        {6361.572f, OperacionModificar::DisminuyePorcentaje, "100", true, "6361,572", "0,00", 0.0f},
        {0.05560411f, OperacionModificar::DisminuyePorcentaje, "100", false, "0,05560411", "0", 0.0f},
        {0.05560411f, OperacionModificar::DisminuyePorcentaje, "100", true, "0,05560411", "0,00", 0.0f},
        {-0.05560411f, OperacionModificar::DisminuyePorcentaje, "100", false, "-0,05560411", "0", 0.0f},
        // the Single holds 7.796.286,5 and 656.191,25: halves of their seventh figure
        {7796286.5f, OperacionModificar::DisminuyeFijo, "6869,83", false, "7796287", "7.789.417", 7789417.0f},
        {7796286.5f, OperacionModificar::DisminuyeFijo, "6869,83", true, "7796287", "7.789.417,00", 7789417.0f},
        {656191.25f, OperacionModificar::AumentaFijo, "0,5", true, "656191,3", "656.191,80", 656191.8f},
        {656191.25f, OperacionModificar::AumentaFijo, "0,5", false, "656191,3", "656191,8", 656191.8f},
        {-656191.25f, OperacionModificar::DisminuyeFijo, "0,5", true, "-656191,3", "-656.191,80", -656191.8f},
        {656191.25f, OperacionModificar::AumentaPorcentaje, "10", false, "656191,3", "721810,4", 721810.4f},
        // a figure nearly as long as the price's: 1.234.567 less 1.234.566,9999 is 0,0001, not 0,0001000001
        {1234567.0f, OperacionModificar::DisminuyeFijo, "1234566,9999", false, "1.234.567", "0,0001", 0.0001f},
        {1234567.0f, OperacionModificar::Funcion, "1234566,9999", false, "1.234.567", "0,0001", 0.0001f},
        {1234567.0f, OperacionModificar::DisminuyeFijo, "1234566,9999", true, "1.234.567", "0,00", 0.0f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " " + c.valor + (c.redondear ? " rounded" : ""));
        e.bd().execute("UPDATE [Articulos] SET [PVP 1] = ? WHERE [Referencia] = 'A1'", {Variant(c.pvp)});
        PeticionModificar p = peticion(c.op, c.valor);
        p.redondear = c.redondear;
        // Needed by the Funcion case, which subtracts like DisminuyeFijo and must give the same
        // result.
        p.campoFuncion = "PVP 1";
        p.operador = "-";
        p.seleccion = SeleccionModificar::Rangos;
        p.rangos = {{"Referencia", "A1", "A1"}};
        const ResultadoModificar r = ModificarRegistros(e.bd(), p);
        ASSERT_EQ(r.filas.size(), 1u);
        EXPECT_EQ(r.filas[0][2], c.antes);
        EXPECT_EQ(r.filas[0][3], c.despues);
        const float guardado = PVP1("A1");
        EXPECT_EQ(guardado, c.guardado);
        // A negative zero equals 0, so the comparison above would let it pass; only its sign bit
        // tells it apart. The case that takes 100 % from -0,05560411 is where it could appear.
        EXPECT_FALSE(guardado == 0 && std::signbit(guardado));
        // Shows the stored value with the format the list used, two decimals when rounding and
        // none fixed otherwise, so the list and the table cannot disagree.
        EXPECT_EQ(Formato(Variant(guardado), c.redondear ? std::optional<int>(FormatoEuros) : std::nullopt), c.despues);
    }
}
