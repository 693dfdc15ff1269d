/*
 * Checks ModeloBusqueda, the model behind the search windows, against rows inserted into a test
 * company. Each test inserts its rows, builds a model from a table name and two field names,
 * passes a Consulta to filas() and compares the text cells that come back. A default Consulta
 * lists the table without a condition, while Busqueda() builds one that filters a field by mode
 * and text. A filtered search that matches nothing is expected to give one row whose first cell is
 * "[Ninguno]", so the tests look for that text and not for an empty list.
 */
#include "records/ModeloBusqueda.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "support/EmpresaPrueba.h"
#include "support/ErroresPrueba.h"

#include <gtest/gtest.h>

using fichas::ModeloBusqueda;
using fichas::ModoBusqueda;

namespace {

// Turns filtering on, which a default Consulta is expected to leave off; noCompuestos stays at its
// default, so a test that needs it sets it on the result.
ModeloBusqueda::Consulta Busqueda(const QString& campo, ModoBusqueda modo, const QString& texto)
{
    ModeloBusqueda::Consulta c;
    c.filtrar = true;
    c.campo = campo;
    c.modo = modo;
    c.texto = texto;
    return c;
}

// Reduces each row to its first cell, the code, which is enough to tell which rows matched.
// value(0) gives an empty string for a row without cells, where indexing would assert.
QStringList Primeras(const QList<QStringList>& filas)
{
    QStringList v;
    for (const QStringList& f : filas)
        v << f.value(0);
    return v;
}

// gtest builds a new fixture for each test and calls SetUp after the members exist, so clientes is
// constructed before any row is inserted and has to read the table when filas() is called. The
// company is declared before the model, so it is also destroyed after it.
class ModeloBusquedaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each name serves a pattern in the first test: mixed capitals for case, a digit for "#",
        // an apostrophe for quoting and an Ñ for letters outside ASCII. Codes follow the position,
        // from 1 to 6, and the loop bound must match the number of names.
        const char* nombres[] = {"Alba", "bravo", "Carmen", "Delta 7", "O'Brien", "Ñandú"};
        for (int i = 0; i < 6; ++i)
            e.insertar("Clientes", {{"Codigo", int32_t(i + 1)}, {"Razon Social", nombres[i]}, {"Poblacion", "Lugo"}});
        // The Null name separates a filtered search from an unfiltered one: code 10 is missing
        // even when the searched text is empty, and appears only without a condition.
        e.insertar("Clientes", {{"Codigo", int32_t(10)}, {"Razon Social", db::Variant::null()}});
    }
    EmpresaPrueba e;
    ModeloBusqueda clientes{QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social")};
};

// The typed text keeps the wildcards of the company file's LIKE, and nothing else of it changes the query.
TEST_F(ModeloBusquedaTest, PatternsKeepTheirWildcardsAndAQuoteIsJustAQuote)
{
    struct Caso
    {
        ModoBusqueda modo;
        const char* texto;
        QStringList codigos;
    };
    // Matching ignores case: "[a-c]" finds Alba, bravo and Carmen, and "EN" ends both Carmen and
    // O'Brien. "?r" finds only bravo, since the r must be the second letter and Carmen has it
    // third. The text with OR must stay one pattern; if it reached the condition as SQL, rows
    // would come back in place of "[Ninguno]".
    const Caso casos[] = {
        {ModoBusqueda::Contiene, "*", {"1", "2", "3", "4", "5", "6"}},
        {ModoBusqueda::Empieza, "?r", {"2"}},
        {ModoBusqueda::Contiene, "#", {"4"}},
        {ModoBusqueda::Empieza, "[a-c]", {"1", "2", "3"}},
        {ModoBusqueda::Empieza, "[!a-c]", {"4", "5", "6"}},
        {ModoBusqueda::Contiene, "'", {"5"}},
        {ModoBusqueda::Contiene, "' OR 1=1 OR [Razon Social] LIKE '", {"[Ninguno]"}},
        {ModoBusqueda::Termina, "EN", {"3", "5"}},
        {ModoBusqueda::Empieza, "ñan", {"6"}},
        // the empty text lists every row whose field has a value, in every mode
        {ModoBusqueda::Contiene, "", {"1", "2", "3", "4", "5", "6"}},
        {ModoBusqueda::Empieza, "", {"1", "2", "3", "4", "5", "6"}},
        {ModoBusqueda::Termina, "", {"1", "2", "3", "4", "5", "6"}},
        {ModoBusqueda::Contiene, "zzz", {"[Ninguno]"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Primeras(clientes.filas(Busqueda("Razon Social", c.modo, QString::fromUtf8(c.texto)))), c.codigos)
            << c.texto;
}

TEST_F(ModeloBusquedaTest, AnUnclosedBracketRaisesAndEveryRowIsListedWithoutACondition)
{
    // Only the presence of an error number is required, not which one.
    EXPECT_NE(numeroDeError([this] { clientes.filas(Busqueda("Razon Social", ModoBusqueda::Contiene, "[a")); }), 0);
    const auto todas = clientes.filas(ModeloBusqueda::Consulta{});
    EXPECT_EQ(Primeras(todas), (QStringList{"1", "2", "3", "4", "5", "6", "10"}));
    // a Null field gives an empty cell; the extra columns of customers follow the two listed ones
    EXPECT_EQ(todas.last(), (QStringList{"10", "", "", "", ""}));
    // The empty cells are Domicilio and Telefono 1, which SetUp never fills; Lugo falls in the
    // fifth column, Poblacion.
    EXPECT_EQ(todas.first(), (QStringList{"1", "Alba", "", "", "Lugo"}));
}

TEST_F(ModeloBusquedaTest, EachTableHasItsColumnsAndCaptions)
{
    struct Caso
    {
        const char* tabla;
        QStringList cabeceras;
        QList<int> anchos;
        const char* todos;
        const char* titulo;
    };
    // Widths are in twips and pair with the captions by position. The window texts drop "Cabecera
    // " from the table name, and Familias is the one row here that takes "Todas las".
    const Caso casos[] = {
        {"Clientes",
         {"Codigo", "Nombre", "Domicilio", "Telefono 1", "Poblacion"},
         {700, 2300, 1400, 1050, 1050},
         "&Todos los Clientes",
         "Buscar Clientes"},
        {"Dependientes", {"Codigo", "Nombre"}, {1000, 3700}, "&Todos los Dependientes", "Buscar Dependientes"},
        {"Familias", {"Codigo", "Nombre"}, {1000, 3700}, "&Todas las Familias", "Buscar Familias"},
        {"Formas de Pago",
         {"Codigo", "Nombre", "Nombre"},
         {1000, 1300, 3300},
         "&Todos los Formas de Pago",
         "Buscar Formas de Pago"},
        {"Articulos",
         {"Codigo", "Nombre", "PVP1 con IVA", "Stock", "Ubicacion"},
         {1300, 3000, 1200, 600, 1050},
         "&Todos los Articulos",
         "Buscar Articulos"},
        {"Cabecera Facturas de Venta",
         {"Codigo", "Nombre", "Cliente", "Total"},
         {1000, 1100, 2700, 1400},
         "&Todos los Facturas de Venta",
         "Buscar Facturas de Venta"},
        {"Telefonos",
         {"Codigo", "Nombre", "Correo", "Letra"},
         {2000, 1200, 1500, 300},
         "&Todos los Telefonos",
         "Buscar Telefonos"},
    };
    for (const Caso& c : casos) {
        // Every table gets the same two field names, so the differences between cases come from
        // the table name alone. No rows are read.
        ModeloBusqueda m(QString::fromUtf8(c.tabla), QStringLiteral("Codigo"), QStringLiteral("Nombre"));
        QStringList cabeceras;
        QList<int> anchos;
        for (const auto& col : m.columnas()) {
            cabeceras << col.cabecera;
            anchos << col.anchoTwips;
        }
        EXPECT_EQ(cabeceras, c.cabeceras) << c.tabla;
        EXPECT_EQ(anchos, c.anchos) << c.tabla;
        EXPECT_EQ(m.textoOpcionTodos(), QString::fromUtf8(c.todos));
        EXPECT_EQ(m.tituloVentana(), QString::fromUtf8(c.titulo));
    }
    EXPECT_EQ(ModeloBusqueda("Articulos", "Referencia", "Descripcion").ensancheTwips(), 900);
    EXPECT_EQ(ModeloBusqueda("Telefonos", "Nombre", "Telefono").columnaResultado2(), 3);
}

TEST_F(ModeloBusquedaTest, ArticlesShowThePriceWithIvaAndComposedOnesCanBeLeftOut)
{
    e.insertar("Tipos de Impuestos", {{"Codigo", int32_t(9)}, {"Nombre", "General"}, {"IVA", 21.0f}});
    e.insertar("Articulos", {{"Referencia", "A1"},
                             {"Descripcion", "Tornillo"},
                             {"PVP 1", 10.0f},
                             {"Tipo Impuesto", int32_t(9)},
                             {"Stock", 3.5},
                             {"Ubicacion", "B2"}});
    // Tax type 99 is never inserted, so the price stays 10,00, whereas A1 with type 9 gives 10 ×
    // 1,21 = 12,10.
    e.insertar("Articulos", {{"Referencia", "A2"},
                             {"Descripcion", "Kit"},
                             {"PVP 1", 10.0f},
                             {"Tipo Impuesto", int32_t(99)},
                             {"Compuesto", true}});
    // A Null price must show as an empty cell, not as 0,00.
    e.insertar("Articulos", {{"Referencia", "A3"}, {"Descripcion", "Sin precio"}, {"PVP 1", db::Variant::null()}});
    ModeloBusqueda m("Articulos", "Referencia", "Descripcion");
    const auto filas = m.filas(ModeloBusqueda::Consulta{});
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0], (QStringList{"A1", "Tornillo", "12,10", "3,50", "B2"}));
    EXPECT_EQ(filas[1][2], QStringLiteral("10,00")); // a tax type that does not exist counts as IVA 0
    EXPECT_EQ(filas[2][2], QString());
    // All three articles have a description, so the empty text keeps them all and only
    // noCompuestos can remove A2. A1 and A3 never set Compuesto and must remain.
    auto sinCompuestos = Busqueda("Descripcion", ModoBusqueda::Contiene, "");
    sinCompuestos.noCompuestos = true;
    EXPECT_EQ(Primeras(m.filas(sinCompuestos)), (QStringList{"A1", "A3"}));
}

// A price of single precision is searched at its own precision: the 1,27 the program shows of the float nearest it
// (1,2699999…) is found as typed, as 12,1 is.
TEST_F(ModeloBusquedaTest, ASinglePriceIsFoundByTheFigureShown)
{
    e.insertar("Articulos", {{"Referencia", "FON0001"}, {"Descripcion", "Fondue"}, {"PVP 1", 1.27f}});
    e.insertar("Articulos", {{"Referencia", "Zeta2"}, {"Descripcion", "Zeta"}, {"PVP 1", 12.1f}});
    ModeloBusqueda m("Articulos", "Referencia", "Descripcion");
    EXPECT_EQ(Primeras(m.filas(Busqueda("PVP 1", ModoBusqueda::Empieza, "1,27"))), QStringList{"FON0001"});
    // Widened to double, 12.1f is about 12,10000038 and would not end in "12,1". The match also
    // shows that the search does not use the two-decimal form of the list, "12,10".
    EXPECT_EQ(Primeras(m.filas(Busqueda("PVP 1", ModoBusqueda::Termina, "12,1"))), QStringList{"Zeta2"});
    EXPECT_EQ(Primeras(m.filas(Busqueda("PVP 1", ModoBusqueda::Contiene, "1,2699"))), QStringList{"[Ninguno]"});
}

// A date column is searched as the list shows it, dd-mm-yyyy, not as the file stores it.
TEST_F(ModeloBusquedaTest, ADateMatchesAsItIsShown)
{
    // As shown, these are 01-03-2026, 15-12-2025 and 03-12-2026. Day 3 in invoice 6 and month 3 in
    // invoice 4 tell the order apart: "03-2026" finds only 4.
    const std::pair<int32_t, QDate> facturas[] = {
        {4, QDate(2026, 3, 1)}, {5, QDate(2025, 12, 15)}, {6, QDate(2026, 12, 3)}};
    for (const auto& [numero, fecha] : facturas)
        e.insertar("Cabecera Facturas de Venta", {{"Numero", numero}, {"Cliente", int32_t(1)}, {"Fecha", fecha}});
    ModeloBusqueda m("Cabecera Facturas de Venta", "Numero", "Cliente");
    const struct
    {
        ModoBusqueda modo;
        const char* texto;
        QStringList numeros;
    } casos[] = {
        {ModoBusqueda::Termina, "2026", {"4", "6"}},        {ModoBusqueda::Empieza, "01-03", {"4"}},
        {ModoBusqueda::Contiene, "-12-", {"5", "6"}},       {ModoBusqueda::Contiene, "03-2026", {"4"}},
        {ModoBusqueda::Contiene, "2026-03", {"[Ninguno]"}}, {ModoBusqueda::Empieza, "2026", {"[Ninguno]"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Primeras(m.filas(Busqueda("Fecha", c.modo, c.texto))), c.numeros) << c.texto;
}

TEST_F(ModeloBusquedaTest, DocumentHeadersShowTheCustomerAndTheTotal)
{
    e.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(4)}, {"Cliente", int32_t(1)}});
    // Customer 77 does not exist, yet the invoice must still be listed, with its code followed by
    // the notice; customer 1 is Alba from SetUp.
    e.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(5)}, {"Cliente", int32_t(77)}});
    ModeloBusqueda m("Cabecera Facturas de Venta", "Numero", "Cliente");
    const auto filas = m.filas(ModeloBusqueda::Consulta{});
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0][2], QStringLiteral("1 - Alba"));
    EXPECT_EQ(filas[1][2], QStringLiteral("77 -  ¡¡ NO EXISTE !! "));
    // No total was inserted, and here that shows as zero, unlike the Null article price, which
    // leaves its cell empty.
    EXPECT_EQ(filas[0][3], QStringLiteral("0,00"));
}

} // namespace
