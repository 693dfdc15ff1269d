/*
 * Checks the translation of the Jet SQL dialect into SQLite, mostly by running translated
 * statements on a small in-memory company and comparing the rows as text. A statement goes through
 * Filas, which translates it, attaches the other files it names, binds its parameters, reads the
 * rows and leaves the engine's message in ultimoError_; Valor and Comprobar are built on it.
 * RegistrarFuncionesJet has to run on a connection before its tables are created or its statements
 * run. Tests outside the fixture need no database: they check the collation function, the exact
 * translated text, or the syntax error raised.
 */
#include "platform/db/JetSql.h"
#include "DbTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/os/Reloj.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// One statement of the dialect and the rows it must give, written the way filaComoTexto writes
// them: values joined by "|", Null as NULL, reals with a decimal point.
struct Caso
{
    // UTF-8 text, turned into a QString with fromUtf8 where it is used so that accented letters
    // survive.
    const char* jet;
    QStringList filas;
};

// A connection on an in-memory database with the dialect's functions and a small company fixture, stored
// the way the database layer stores it: texts "TEXT COLLATE JURN", dates ISO texts, Yes/No 0 / -1.
class JetSqlTest : public ::testing::Test
{
protected:
    // Runs before each test, so that a test which deletes or updates rows leaves nothing behind
    // for the next one.
    void SetUp() override
    {
        // A fatal assertion here keeps the test body from running on a connection that did not
        // open.
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // Comes before the tables: SQLite refuses a column declared COLLATE JURN while the
        // connection does not know that collation.
        db::RegistrarFuncionesJet(db_);
        // The rows hold the edge cases the expected results rest on. Invoice 5 has a time of day
        // in its date and a Null total, invoice 4 has a total of 0, and client 5 is in zone 3,
        // which has no row in Zonas. The lines say 'café' and 'TÉ' where Articulos has 'CAFE' and
        // 'TE', so those joins match through the collation. Changing a row here changes expected
        // rows in several tests.
        Ejecutar(R"(
CREATE TABLE [Clientes] ([Codigo] INTEGER PRIMARY KEY, [Razon Social] TEXT COLLATE JURN,
    [Poblacion] TEXT COLLATE JURN, [Zona] INTEGER, [Observaciones] TEXT COLLATE JURN);
INSERT INTO [Clientes] VALUES (1, 'Ángel Núñez', 'Ávila', 1, NULL), (2, 'ana pérez', 'avila', 1, 'vip'),
    (3, 'Begoña Ruiz', 'Burgos', 2, NULL), (4, 'NACHO ORTIZ', 'Ñora', 2, '50%_off'),
    (5, 'Íñigo Méndez', 'Oviedo', 3, 'ref 12');
CREATE TABLE [Zonas] ([Codigo] INTEGER, [Nombre] TEXT COLLATE JURN);
INSERT INTO [Zonas] VALUES (1, 'Centro'), (2, 'Norte');
CREATE TABLE [Cabecera Facturas de Venta] ([Numero] INTEGER, [Fecha] TEXT, [Cliente] INTEGER,
    [Facturado] INTEGER DEFAULT 0, [Cierre Caja] INTEGER DEFAULT 0, [Total] REAL, [Hora] TEXT);
CREATE UNIQUE INDEX [FAC_NUM] ON [Cabecera Facturas de Venta] ([Numero]);
INSERT INTO [Cabecera Facturas de Venta] VALUES (1, '2015-02-15', 1, -1, 0, 100.5, '10:30:00'),
    (2, '2015-02-28', 2, 0, -1, 50, '18:00:00'), (3, '2015-03-01', 1, 0, 0, 20.25, NULL),
    (4, '2024-03-15', 3, -1, 0, 0, '09:05:00'), (5, '2015-02-28 10:30:00', 4, 0, 0, NULL, NULL);
CREATE TABLE [Lineas Facturas de Venta] ([Numero] INTEGER, [Linea] INTEGER, [Articulo] TEXT COLLATE JURN,
    [Cantidad] REAL, [Precio] REAL, [Descuento] REAL, [IVA] REAL, [Coste] REAL);
INSERT INTO [Lineas Facturas de Venta] VALUES (1, 1, 'CAFE', 2, 10, 0, 21, 4), (1, 2, 'café', 1, 20, 10, 21, 8),
    (2, 1, 'TÉ', 3, 5, 50, 10, 1), (3, 1, 'azúcar', 1, 2, 0, 4, 1);
CREATE TABLE [Articulos] ([Referencia] TEXT COLLATE JURN, [Descripcion] TEXT COLLATE JURN, [Familia] INTEGER,
    [Stock] REAL, [Stock Minimo] REAL, [Compuesto] INTEGER DEFAULT 0);
CREATE UNIQUE INDEX [ART_REF] ON [Articulos] ([Referencia]);
INSERT INTO [Articulos] VALUES ('CAFE', 'Café molido', 1, 5, 10, 0), ('TE', 'Té verde', 1, 20, 5, -1),
    ('AZUCAR', 'Azúcar', 2, 0, 1, 0);
CREATE TABLE [Familias] ([Codigo] INTEGER, [Descripcion] TEXT COLLATE JURN);
INSERT INTO [Familias] VALUES (1, 'Bebidas'), (2, 'Dulces');
)");
    }

    // sqlite3_close refuses to close while a prepared statement is still open, so the helpers
    // finalize theirs first. Closing drops the in-memory database.
    void TearDown() override { sqlite3_close(db_); }

    // Runs plain SQLite text with no translation, several statements at once if separated by ";".
    // The assertion inside is fatal for this helper alone: the calling test goes on after a
    // failure.
    void Ejecutar(const char* sql)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    // Translates and runs one statement, binding the parameters as texts or numbers; each row comes back as its
    // values joined by "|", Null as "NULL", reals without a trailing ".0".
    QStringList Filas(const QString& jet, const QVariantList& parametros = {})
    {
        // The position of a file in ficherosExternos is the number in its schema name: the first
        // one is jurn_ext0 in the translated text, the second jurn_ext1.
        const db::SqlTraducido t = db::TraducirJetSql(jet);
        // Attaching comes before preparing because SQLite looks up schema and table names when it
        // prepares. A quote in the path is doubled to stay inside the literal, so d'or.MDB is
        // written 'd''or.MDB'.
        for (int i = 0; i < t.ficherosExternos.size(); ++i) {
            const QByteArray attach = QStringLiteral("ATTACH DATABASE '%1' AS jurn_ext%2")
                                          .arg(QString(t.ficherosExternos[i]).replace(u'\'', QLatin1String("''")))
                                          .arg(i)
                                          .toUtf8();
            EXPECT_EQ(sqlite3_exec(db_, attach.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        QStringList filas;
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = t.sql.toUtf8();
        // A translation that SQLite cannot prepare fails the test at once, with its text, and
        // returns no rows. A test that expects a statement to fail therefore needs the failure to
        // arise while stepping.
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ultimoError_ = QString::fromUtf8(sqlite3_errmsg(db_));
            ADD_FAILURE() << "no se prepara: " << sql.constData() << " : " << sqlite3_errmsg(db_);
            return filas;
        }
        // SQLite numbers parameters from 1, so element 0 of the list goes to ?1. A null value that
        // is not a string is left unbound, and SQLite reads an unbound parameter as NULL.
        for (int i = 0; i < parametros.size(); ++i) {
            const QVariant& p = parametros[i];
            if (p.typeId() == QMetaType::QString) {
                const QByteArray u = p.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes. It needs its own copy because u is
                // gone at the end of this block, before the first step.
                sqlite3_bind_text(st, i + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            } else if (p.typeId() == QMetaType::Double) {
                sqlite3_bind_double(st, i + 1, p.toDouble());
            } else if (!p.isNull()) {
                // Integers reach this branch: the 4 of a parameter list {4} is bound as a 64-bit
                // integer, so it compares as a number and not as the text '4'.
                sqlite3_bind_int64(st, i + 1, p.toLongLong());
            }
        }
        int rc = 0;
        // Stops at the first result that is not a row, be it the end or an error. Rows read before
        // an error stay in the result, which is why callers look at ultimoError_ as well.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            filas << dbtest::filaComoTexto(st, 15);
        // The message is taken before the finalize and the DETACH below, since later calls on the
        // connection replace it. A statement that ends normally clears the text left by an earlier
        // one.
        ultimoError_ = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db_));
        // Finalized before the DETACH, because SQLite will not detach a database that a statement
        // is still using. Detaching then frees the name jurn_ext0 for the next call.
        sqlite3_finalize(st);
        for (int i = 0; i < t.ficherosExternos.size(); ++i)
            sqlite3_exec(db_, QStringLiteral("DETACH DATABASE jurn_ext%1").arg(i).toUtf8().constData(), nullptr,
                         nullptr, nullptr);
        return filas;
    }

    // Evaluates an expression with no table behind it. If the statement gives no row, as when a
    // function fails, value(0) yields an empty string instead of going out of range.
    QString Valor(const QString& expresion) { return Filas(QStringLiteral("SELECT ") + expresion).value(0); }

    // Runs each case without error and compares its rows as they come or, `enCualquierOrden`, sorted.
    template <std::size_t N> void Comprobar(const Caso (&casos)[N], bool enCualquierOrden = false)
    {
        // N is deduced from the array, so a case added to a table is run without touching a count.
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.jet);
            QStringList filas = Filas(QString::fromUtf8(c.jet));
            // Sorts the rows by their text but leaves the expected list as it is, so a case
            // checked this way must list its rows already in text order, "1-1" before "1-2".
            if (enCualquierOrden)
                filas.sort();
            EXPECT_EQ(filas, c.filas) << db::TraducirJetSql(QString::fromUtf8(c.jet)).sql.toStdString();
            // Matching rows are not enough: a statement could give the right ones and then fail on
            // the next step.
            EXPECT_EQ(ultimoError_, QString());
        }
    }

    sqlite3* db_ = nullptr;
    // SQLite's message for the last statement Filas prepared or ran, empty if it ran to its end.
    // Read it before the next Filas or Valor, which replaces it.
    QString ultimoError_;
};

} // namespace

// Calls the comparison function directly, with no connection, to pin down the order that the SQL
// tests below see through COLLATE JURN.
TEST(ColacionJurnTest, OrdersSpanishLettersIgnoringCaseAndAccents)
{
    // Neighbours may compare as equal, as "a" and "á" do, so this list only proves that nothing
    // goes backwards. The pairs below demand the exact sign.
    const QStringList enOrden = {"a", "á", "B", "n", "Ñ", "ñandú", "o", "Ó", "Z"};
    for (int i = 0; i + 1 < enOrden.size(); ++i)
        EXPECT_LE(db::CompararTextoJurn(enOrden[i], enOrden[i + 1]), 0)
            << enOrden[i].toStdString() << " / " << enOrden[i + 1].toStdString();
    // Accents and case do not count, but ñ is a letter of its own between n and o. "nz" goes
    // before "ña" because n and ñ already differ, whatever follows. "Núñez" against "Nunez" passes
    // over ú and u as equal and then finds ñ after n, hence 1. Digits compare as text, so "10"
    // goes before "9", and a space counts, so "a b" goes before "ab".
    struct Par
    {
        const char* a;
        const char* b;
        // Expected sign of comparing a with b: -1 if a goes first, 0 if they are the same text for
        // the collation, 1 if b goes first.
        int signo;
    } pares[] = {{"José", "JOSE", 0},   {"Ángel", "angel", 0}, {"PINGÜINO", "pinguino", 0},
                 {"Ç", "c", 0},         {"nz", "ña", -1},      {"ñz", "oa", -1},
                 {"Núñez", "Nunez", 1}, {"abc", "ab", 1},      {"", "a", -1},
                 {"a b", "ab", -1},     {"10", "9", -1},       {"niño", "NIÑO", 0}};
    for (const Par& p : pares) {
        const int r = db::CompararTextoJurn(QString::fromUtf8(p.a), QString::fromUtf8(p.b));
        // Reduces the result to its sign, since the function may return any magnitude: -32 gives 0
        // - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), p.signo) << p.a << " / " << p.b;
        EXPECT_EQ((-r > 0) - (-r < 0), -p.signo) << p.a << " / " << p.b;
    }
}

// Takes the collation through SQLite itself: ORDER BY, DISTINCT, GROUP BY and a unique index each
// use the one declared on the column.
TEST_F(JetSqlTest, CollationSortsGroupsAndComparesTextsWithoutCase)
{
    // Seven spellings of five letters, inserted out of order: a and á count as one letter, and so
    // do ñ and Ñ.
    Ejecutar("CREATE TABLE [Letras] ([L] TEXT COLLATE JURN);"
             "INSERT INTO [Letras] VALUES ('o'), ('ñ'), ('n'), ('B'), ('á'), ('a'), ('Ñ');");
    const QStringList orden = Filas(QStringLiteral("SELECT [L] FROM [Letras] ORDER BY [L]"));
    ASSERT_EQ(orden.size(), 7);
    const QStringList grupos = {"a", "b", "n", "ñ", "o"};
    QStringList plegadas;
    // Equal spellings may come in either order, so the exact rows cannot be compared. Each row is
    // folded to lower case without the accent of á, and a repeat of the previous one is dropped:
    // a, á, B, n, ñ, Ñ, o becomes a, b, n, ñ, o. If ñ were mixed in with n, extra entries would
    // appear and the lists would differ.
    for (const QString& l : orden) {
        QString p = l.toLower();
        if (p == QStringLiteral("á"))
            p = QStringLiteral("a");
        if (plegadas.isEmpty() || plegadas.last() != p)
            plegadas << p;
    }
    EXPECT_EQ(plegadas, grupos);
    // DISTINCT keeps one row for each group of equal spellings: seven rows less the second a and
    // the second ñ.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT [L] FROM [Letras])")), QStringList{"5"});
    EXPECT_EQ(Filas(QStringLiteral("SELECT [L], Count(*) AS N FROM [Letras] GROUP BY [L] HAVING Count(*) > 1 "
                                   "ORDER BY [L]"))
                  .size(),
              2); // a/á/a and ñ/Ñ
    // A unique index on a JURN column refuses a second spelling of the same text.
    Ejecutar("CREATE TABLE [Unica] ([R] TEXT COLLATE JURN); CREATE UNIQUE INDEX [U_R] ON [Unica] ([R]);"
             "INSERT INTO [Unica] VALUES ('Camión');");
    // Goes straight to sqlite3_exec because Ejecutar asserts success and this insert has to be
    // refused.
    EXPECT_NE(sqlite3_exec(db_, "INSERT INTO [Unica] VALUES ('CAMION')", nullptr, nullptr, nullptr), SQLITE_OK);
}

// Totals can be followed from the fixture. Avg([Cliente]) is (1+2+1+3+4)/5 = 2.2, and
// Count([Total]) is 4 where Count(*) is 5 because invoice 5 has a Null total. Sum over invoice 99,
// which has no lines, is Null and not 0.
TEST_F(JetSqlTest, QueriesReturnTheirRows)
{
    // In the nested join for family 1, the lines CAFE, café and TÉ find their articles and azúcar
    // belongs to family 2. The quantities add up to 2+1+3 = 6 and the amounts to 20 + 18 + 7.5 =
    // 45.5. The next case keeps the TÉ line and takes out its 10% tax: 7.5 / 1.1 =
    // 6.81818181818182, shown with the 15 digits Filas asks for.
    const Caso casos[] = {
        // fields, aliases, =, ORDER BY, case folding in =
        {"SELECT * FROM [Clientes] WHERE [Razon Social]='ANA PEREZ'", {"2|ana pérez|avila|1|vip"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Poblacion]=\"AVILA\" ORDER BY [Codigo]", {"1", "2"}},
        {"SELECT C.[Codigo] FROM [Clientes] AS C WHERE C.[Razon Social] < 'b' ORDER BY C.[Razon Social] DESC",
         {"1", "2"}},
        {"SELECT [Codigo] FROM [Clientes] ORDER BY [Poblacion], [Codigo]", {"1", "2", "3", "4", "5"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Razon Social] BETWEEN 'b' AND 'Ñ' ORDER BY [Codigo]", {"3", "4", "5"}},
        {"SELECT DISTINCT M.[Articulo] FROM [Lineas Facturas de Venta] AS M ORDER BY M.[Articulo]",
         {"azúcar", "CAFE", "TÉ"}},
        {"SELECT DISTINCTROW [Poblacion] FROM [Clientes] WHERE [Codigo]<3", {"Ávila", "avila"}},
        {"SELECT UCase([Articulo]) AS A, Count(*) AS N FROM [Lineas Facturas de Venta] GROUP BY UCase([Articulo]) "
         "ORDER BY 1",
         {"AZÚCAR|1", "CAFE|2", "TÉ|1"}}, // CAFE and CAFÉ are one group
        {"SELECT Left([Articulo], 3) AS A, Count(*) AS N FROM [Lineas Facturas de Venta] GROUP BY Left([Articulo], 3)"
         " ORDER BY Left([Articulo], 3)",
         {"azú|1", "CAF|2", "TÉ|1"}},
        // dates: literals, = and an inclusive BETWEEN on ISO texts (a time of day lies after its date)
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Fecha]=#02/15/2015#", {"1"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Fecha] BETWEEN #02/01/2015# AND #02/28/2015# "
         "ORDER BY [Numero]",
         {"1", "2"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Fecha] BETWEEN #2/1/15# AND "
         "#02/28/2015 23:59:59# ORDER BY [Numero]",
         {"1", "2", "5"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Fecha] >= #03/01/2015# ORDER BY [Fecha] DESC",
         {"4", "3"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Hora] > #10:00:00# AND [Hora] < #6:30 PM#"
         " ORDER BY [Numero]",
         {"1", "2"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE Year([Fecha])=2015 AND Month([Fecha])=2 "
         "AND Day([Fecha])=28",
         {"2", "5"}},
        // Booleans and Nulls
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Facturado]=No ORDER BY [Numero]", {"2", "3", "5"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Facturado]=True AND [Cierre Caja]=False "
         "ORDER BY [Numero]",
         {"1", "4"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Fecha]=#02/28/2015# AND [Cierre Caja]=-1", {"2"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE Not [Facturado] AND [Total] Is Not Null", {"2", "3"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Observaciones] Is Null ORDER BY [Codigo]", {"1", "3"}},
        {"SELECT [Referencia] FROM [Articulos] WHERE [Compuesto]=Yes", {"TE"}},
        // TOP, aggregates, the document queries of the program
        {"SELECT TOP 1 M.[Numero], M.[Fecha], M.[Cliente] FROM [Cabecera Facturas de Venta] AS M "
         "WHERE M.[Cliente]=1 ORDER BY [Fecha] DESC",
         {"3|2015-03-01|1"}},
        {"SELECT TOP 2 [Numero] FROM [Cabecera Facturas de Venta] ORDER BY [Fecha] ASC", {"1", "2"}},
        {"SELECT SUM(M.[Cantidad]*M.[Coste]) AS SumaCoste FROM [Lineas Facturas de Venta] AS M WHERE M.[Numero]=1",
         {"16"}},
        {"SELECT COUNT(M.[Linea]) AS NumeroLinea FROM [Lineas Facturas de Venta] AS M WHERE M.[Numero]=1", {"2"}},
        {"SELECT SUM(M.[Cantidad]) AS SumaCantidad FROM [Lineas Facturas de Venta] AS M WHERE M.[Numero]=99", {"NULL"}},
        {"SELECT Max([Total]), Min([Total]), Avg([Cliente]), Count([Total]), Count(*) FROM "
         "[Cabecera Facturas de Venta]",
         {"100.5|0|2.2|4|5"}},
        {"SELECT First([Articulo]), Last([Articulo]) FROM [Lineas Facturas de Venta] WHERE [Numero]=1", {"CAFE|café"}},
        {"SELECT M.[Articulo], (M.[Cantidad]*M.[Coste]) AS SumaCoste FROM [Lineas Facturas de Venta] AS M "
         "WHERE M.[Numero]=1 ORDER BY M.[Linea]",
         {"CAFE|8", "café|8"}},
        // nested parenthesised joins with aliases, as the stock and zone queries write them
        {"SELECT SUM(M.[Cantidad]) AS SumaStock, SUM(M.[Cantidad]*M.[Precio]*(1-(M.[Descuento]/100))) AS "
         "SumaImporte FROM (([Lineas Facturas de Venta] AS M LEFT JOIN [Cabecera Facturas de Venta] AS C "
         "ON M.[Numero] = C.[Numero]) LEFT JOIN [Articulos] AS A ON M.[Articulo] = A.[Referencia]) "
         "LEFT JOIN [Familias] as F ON A.[Familia] = F.[Codigo] WHERE F.[Codigo]=1",
         {"6|45.5"}},
        {"SELECT SUM((M.[Cantidad]*M.[Precio]*(1-(M.[Descuento]/100))) / (1+(M.[IVA]/100))) AS SumaImporte "
         "FROM ([Lineas Facturas de Venta] AS M LEFT JOIN [Cabecera Facturas de Venta] AS C "
         "ON M.[Numero] = C.[Numero]) LEFT JOIN [Articulos] AS A ON M.[Articulo] = A.[Referencia] "
         "WHERE A.[Referencia]='te'",
         {"6.81818181818182"}},
        {"SELECT M.[Numero], M.[Fecha], M.[Cliente] FROM ([Cabecera Facturas de Venta] AS M LEFT JOIN [Clientes] AS C "
         "ON M.[Cliente] = C.[Codigo]) LEFT JOIN [Zonas] as Z ON C.[Zona] = Z.[Codigo] WHERE Z.[Codigo]=1 "
         "ORDER BY [Fecha] ASC",
         {"1|2015-02-15|1", "2|2015-02-28|2", "3|2015-03-01|1"}},
        {"SELECT C.[Codigo], Z.[Nombre] FROM [Clientes] AS C LEFT OUTER JOIN [Zonas] AS Z ON C.[Zona] = Z.[Codigo] "
         "WHERE C.[Codigo] > 3 ORDER BY C.[Codigo]",
         {"4|Norte", "5|NULL"}},
        {"SELECT C.[Codigo] FROM [Clientes] C INNER JOIN [Zonas] Z ON C.[Zona] = Z.[Codigo] WHERE Z.[Nombre]='norte'"
         " ORDER BY 1",
         {"3", "4"}},
        {"SELECT DISTINCT M.[Articulo] FROM [Lineas Facturas de Venta] AS M LEFT JOIN [Cabecera Facturas de Venta] AS "
         "C ON M.[Numero] = C.[Numero] WHERE C.[Facturado]=No ORDER BY M.[Articulo]",
         {"azúcar", "TÉ"}},
        // comparisons between fields, subqueries, IN, Exists, UNION
        {"SELECT [Referencia] FROM [Articulos] WHERE [Stock]<[Stock Minimo] ORDER BY [Referencia]", {"AZUCAR", "CAFE"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Codigo] IN (SELECT [Cliente] FROM [Cabecera Facturas de Venta] "
         "WHERE [Facturado]=-1) ORDER BY [Codigo]",
         {"1", "3"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Poblacion] Not In ('AVILA', 'burgos') ORDER BY [Codigo]", {"4", "5"}},
        {"SELECT [Codigo] FROM [Clientes] AS C WHERE Not Exists (SELECT * FROM [Cabecera Facturas de Venta] AS F "
         "WHERE F.[Cliente] = C.[Codigo]) ORDER BY [Codigo]",
         {"5"}},
        {"SELECT (SELECT Max([Numero]) FROM [Cabecera Facturas de Venta]) AS Ultima", {"5"}},
        {"SELECT [Nombre] FROM [Zonas] WHERE [Codigo]=1 UNION SELECT [Descripcion] FROM [Familias] WHERE "
         "[Codigo]=2 ORDER BY 1",
         {"Centro", "Dulces"}},
        // arithmetic: / divides as reals, \ and Mod on whole numbers, & with Null, precedence of &
        {"SELECT [Codigo]/2, [Codigo]\\2, [Codigo] Mod 2, -2^2, 2^-1 FROM [Clientes] WHERE [Codigo]=5",
         {"2.5|2|1|-4|0.5"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Codigo] Mod 2 = 0 ORDER BY [Codigo]", {"2", "4"}},
        {"SELECT [Razon Social] & ' (' & [Observaciones] & ')' FROM [Clientes] WHERE [Codigo] IN (1, 2) "
         "ORDER BY [Codigo]",
         {"Ángel Núñez ()", "ana pérez (vip)"}},
        {"SELECT [Observaciones] & [Observaciones] FROM [Clientes] WHERE [Codigo]=1", {"NULL"}},
        {"SELECT 'N' & 1 + 2 & 'x', \"a\"\"b\" & 'c''d', 1.5 & ''", {"N3x|a\"bc'd|1,5"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE 'ZONA ' & [Zona] = 'zona 2' ORDER BY [Codigo]", {"3", "4"}},
        {"SELECT 'ab' + 'cd', '2' + 3, 7 - '2', 1 + Null", {"abcd|5|5|NULL"}},
        {"SELECT 1 --2, 5 - -1", {"3|6"}}, // arithmetic, never a comment
        // date arithmetic
        {"SELECT [Fecha] + 30, [Fecha] - 15, #03/01/2015# - [Fecha] FROM [Cabecera Facturas de Venta] "
         "WHERE [Numero]=1",
         {"2015-03-17|2015-01-31|14"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Fecha] + 1 = #03/01/2015#", {"2"}},
        {"SELECT [Hora] + 0.5 FROM [Cabecera Facturas de Venta] WHERE [Numero]=1", {"22:30:00"}},
    };
    // Compares the rows in the order they arrive. A case with several rows and no ORDER BY, such
    // as the one with Not [Facturado], thus also rests on the order in which SQLite reads the
    // table.
    Comprobar(casos);
}

// SQLite gives 1 for a true comparison and the dialect gives -1, the number a Yes/No field stores.
// A condition used as a value must be converted, or a stored -1 would not equal a true comparison.
TEST_F(JetSqlTest, ConditionsUsedAsValuesAreMinusOneForTrue)
{
    // Sum([Total] > 20) is -3: totals 100.5, 50 and 20.25 count -1 each, 0 counts 0 and the Null
    // total is left out. With [Facturado] = ([Total] > 50), invoice 1 matches as -1 = -1, invoices
    // 2 and 3 as 0 = 0, invoice 4 fails as -1 against 0, and invoice 5 compares with Null and
    // drops out.
    const Caso casos[] = {
        {"SELECT 1 > 0, 1 < 0, Not (1 > 0), (1 > 0) And (2 > 1), (1 < 0) Or (2 > 1), 'ab' Like 'a*', "
         "2 Between 1 And 3, 2 In (1, 2), Null Is Null, Exists (SELECT * FROM [Zonas]), 2 Not In (1, 2)",
         {"-1|0|0|-1|-1|-1|-1|-1|-1|-1|0"}},
        // in arithmetic, text, sums and functions the True of a comparison counts -1; Null stays Null
        {"SELECT -(1 > 0), (1 > 0) + 0, (1 > 0) & '', IIf((1 > 0) = -1, 'si', 'no'), Nz(Null > 1, 7)",
         {"1|-1|-1|si|7"}},
        {"SELECT Sum([Total] > 20), Sum(Not [Facturado]), Count(*) FROM [Cabecera Facturas de Venta]", {"-3|-3|5"}},
        {"SELECT [Numero], [Total] > 50 AS Grande FROM [Cabecera Facturas de Venta] ORDER BY [Numero]",
         {"1|-1", "2|0", "3|0", "4|0", "5|NULL"}},
        // so that a Yes/No field compares with a condition, and a condition with True
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE ([Total] > 0) = True ORDER BY [Numero]",
         {"1", "2", "3"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Facturado] = ([Total] > 50) ORDER BY [Numero]",
         {"1", "2", "3"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE ([Total] > 50) <> [Cierre Caja] ORDER BY [Numero]",
         {"1", "2"}},
        // as conditions they are what they were
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Facturado] AND Not ([Total] > 50) "
         "ORDER BY [Numero]",
         {"4"}},
        {"SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE IIf([Total] > 50, True, [Cierre Caja]) "
         "ORDER BY [Numero]",
         {"1", "2"}},
    };
    Comprobar(casos);
}

// TOP n gives the first n rows and the others with the same ORDER BY values as the last of them.
// By [Cliente], TOP 1 ends on client 1 and brings both its invoices. TOP 2 ends on the second of
// those and adds nothing, and TOP 3 goes on to client 2. By descending Count(*), client 1 has 2
// and the rest have 1, so TOP 2 ends on a 1 and returns the four groups.
TEST_F(JetSqlTest, TopKeepsTheRowsTiedWithTheLastOne)
{
    // Rows tied on the ORDER BY values come in no set order: each case lists them sorted.
    const Caso casos[] = {
        // [Cliente] is 1 on invoices 1 and 3, 2 on 2, 3 on 4 and 4 on 5
        {"SELECT TOP 1 [Numero] FROM [Cabecera Facturas de Venta] ORDER BY [Cliente]", {"1", "3"}},
        {"SELECT TOP 2 [Numero] FROM [Cabecera Facturas de Venta] ORDER BY [Cliente]", {"1", "3"}},
        {"SELECT TOP 3 [Numero] FROM [Cabecera Facturas de Venta] ORDER BY [Cliente]", {"1", "2", "3"}},
        {"SELECT TOP 1 M.[Numero] FROM [Cabecera Facturas de Venta] AS M ORDER BY M.[Facturado], M.[Cliente] DESC",
         {"4"}},
        {"SELECT TOP 1 [Numero] FROM [Cabecera Facturas de Venta] ORDER BY [Facturado]", {"1", "4"}},
        {"SELECT TOP 0 [Numero] FROM [Cabecera Facturas de Venta] ORDER BY [Cliente]", {}},
        // Null sorts first and ties with Null; texts tie as they sort, without regard to case or accents
        {"SELECT TOP 1 [Codigo] FROM [Clientes] ORDER BY [Observaciones]", {"1", "3"}},
        {"SELECT TOP 2 [Numero] & '-' & [Linea] FROM [Lineas Facturas de Venta] ORDER BY [Articulo]",
         {"1-1", "1-2", "3-1"}},
        // by an alias, a position or an expression of the list; with a WHERE and its parameters
        {"SELECT TOP 1 [Numero], [Cliente] * 10 AS C FROM [Cabecera Facturas de Venta] ORDER BY C", {"1|10", "3|10"}},
        {"SELECT TOP 1 [Numero], [Cliente] FROM [Cabecera Facturas de Venta] ORDER BY 2 DESC", {"5|4"}},
        {"SELECT TOP 1 [Numero] FROM [Cabecera Facturas de Venta] WHERE [Numero] > 1 ORDER BY [Cliente] Mod 2",
         {"2", "5"}},
        // grouped rows tie on their groups
        {"SELECT TOP 2 [Cliente], Count(*) AS N FROM [Cabecera Facturas de Venta] GROUP BY [Cliente] "
         "ORDER BY Count(*) DESC",
         {"1|2", "2|1", "3|1", "4|1"}},
        // inside a sub-query and a union
        {"SELECT [Codigo] FROM [Clientes] WHERE [Codigo] IN (SELECT TOP 1 [Cliente] FROM "
         "[Cabecera Facturas de Venta] ORDER BY [Facturado])",
         {"1", "3"}},
        {"SELECT TOP 1 [Codigo] FROM [Zonas] ORDER BY [Codigo] UNION ALL SELECT TOP 1 [Numero] FROM "
         "[Cabecera Facturas de Venta] ORDER BY [Facturado] DESC",
         {"1", "2", "3", "5"}},
        // without ORDER BY, or with DISTINCT, the first n rows
        {"SELECT Count(*) FROM (SELECT TOP 2 [Numero] FROM [Cabecera Facturas de Venta])", {"2"}},
        {"SELECT DISTINCT TOP 1 [Cliente] FROM [Cabecera Facturas de Venta] ORDER BY [Cliente]", {"1"}},
    };
    // Sorting hides the order of the rows, so a query that returned the right set in the wrong
    // order would pass here. The next statement checks the order.
    Comprobar(casos, true);
    // The rows still come in the ORDER BY order, and a parameter written twice binds once.
    EXPECT_EQ(Filas(QStringLiteral("SELECT TOP 2 [Numero] FROM [Cabecera Facturas de Venta] WHERE [Cliente] <> ? "
                                   "ORDER BY [Cliente] DESC, [Numero]"),
                    {4}),
              (QStringList{"4", "2"}));
    // The translation repeats the WHERE in a sub-query, and both copies have to read the same
    // bound value. With a number of its own, the second copy would be unbound, compare with Null
    // and leave no rows. Client 1 has invoice 1 with -1 and invoice 3 with 0, so the first in
    // order is invoice 1, with no tie.
    EXPECT_EQ(Filas(QStringLiteral("SELECT TOP 1 [Numero] FROM [Cabecera Facturas de Venta] WHERE [Cliente] = ? "
                                   "ORDER BY [Facturado]"),
                    {1}),
              QStringList{"1"});
}

// Patterns of the dialect use * for a run of characters, ? for one character, # for a digit and [
// ] for a list or range, with ! to negate it. Letters match as the collation compares them.
TEST_F(JetSqlTest, LikeFollowsTheDialectsPatterns)
{
    // One pattern, tried on [Razon Social], and the codes of the clients it must find.
    struct CasoLike
    {
        const char* patron;
        // Codes in ascending order, since both queries below sort by [Codigo].
        QStringList codigos;
    } casos[] = {
        {"a*", {"1", "2"}},             // Ángel, ana: case and accent folded
        {"*ORTIZ", {"4"}},              //
        {"*ñ*", {"1", "3", "5"}},       // ñ is not n
        {"*n*z", {"1", "2", "4", "5"}}, // Ángel Núñez, ana pérez, NACHO ORTIZ, Íñigo Méndez
        {"?na*", {"2"}},                // one character
        {"[a-b]*", {"1", "2", "3"}},    // range with the accented Á
        {"[!a-b]*", {"4", "5"}},        // negated range
        {"[NÑ]*", {"4"}},               // list
        {"[m-o]ACHO*", {"4"}},          //
        {"%", {}},                      // SQLite's % is a plain character
        {"a_a*", {}},                   // and so is _
        {"*", {"1", "2", "3", "4", "5"}},
    };
    // Each pattern runs twice because it can arrive in two ways: written in the statement, where
    // the translation can read it, or bound as a parameter, where its text is known only when the
    // statement runs. Both must find the same clients.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.patron);
        // The pattern is pasted between single quotes as it stands, so a pattern with a quote of
        // its own would need doubling before it could join this table.
        const QString literal = QStringLiteral("SELECT [Codigo] FROM [Clientes] WHERE [Razon Social] LIKE '%1' "
                                               "ORDER BY [Codigo]")
                                    .arg(QString::fromUtf8(c.patron));
        EXPECT_EQ(Filas(literal), c.codigos);
        // The same pattern bound as a parameter keeps the same meaning.
        EXPECT_EQ(Filas(QStringLiteral("SELECT [Codigo] FROM [Clientes] WHERE [Razon Social] Like ? ORDER BY [Codigo]"),
                        {QString::fromUtf8(c.patron)}),
                  c.codigos);
    }
    // NOT LIKE 'v*' leaves out clients 1 and 3: their remarks are Null, and Null is neither like
    // nor unlike a pattern. Inside brackets *, # and a final hyphen are plain characters, so
    // '[a-]' accepts a or a hyphen but not b. For 'aaab' LIKE '*aab' the first attempt fails at
    // the third a; the one starting a character later succeeds. 'banan' LIKE '*ana' is 0 because
    // an n is left over.
    const Caso otros[] = {
        {"SELECT [Codigo] FROM [Clientes] WHERE [Observaciones] LIKE '50%_*'", {"4"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Observaciones] LIKE '*#' ORDER BY [Codigo]", {"5"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Observaciones] LIKE 'ref ##'", {"5"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Observaciones] NOT LIKE 'v*' ORDER BY [Codigo]", {"4", "5"}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Observaciones] LIKE '[*]*'", {}},
        {"SELECT [Codigo] FROM [Clientes] WHERE [Razon Social] LIKE 'ana' & '*'", {"2"}},
        {"SELECT '*x' LIKE '[*]x', '#1' LIKE '[#]#', 'a-' LIKE 'a[-]', 'b' LIKE '[a-]', 12 LIKE '1?'",
         {"-1|-1|-1|0|-1"}},
        // A match that fails part-way starts again one character later, multi-byte letters included.
        {"SELECT 'aaab' LIKE '*aab', 'banana' LIKE '*ana', 'banan' LIKE '*ana', 'xÁÁñu' LIKE '*áñu*', "
         "'abcabd' LIKE 'a*abd', 'abcab' LIKE '*abd*', 'ñañaña' LIKE '*aña', 'aab' LIKE '*a?b'",
         {"-1|-1|0|-1|-1|0|-1|-1"}},
    };
    for (const Caso& c : otros) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(Filas(QString::fromUtf8(c.jet)), c.filas);
    }
    // A malformed pattern bound as a value fails the statement instead of matching anything.
    Filas(QStringLiteral("SELECT [Codigo] FROM [Clientes] WHERE [Razon Social] LIKE ?"), {QStringLiteral("[a-")});
    // The translation cannot see a bound value, so the bad pattern shows up while stepping and
    // Filas leaves the message here. The same pattern written in the statement raises
    // ErrSintaxisSql during translation, as a later test checks.
    EXPECT_TRUE(ultimoError_.contains(QStringLiteral("LIKE"))) << ultimoError_.toStdString();
}

// Two ways of rounding live side by side. CLng, CInt and Round take a half to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4, while Format takes it away from zero: 1.005 gives 1,01 and
// -2.675 gives -2,68. The double nearest to 1.005 lies a little below it, so rounding the binary
// value as it is would give 1,00.
TEST_F(JetSqlTest, FunctionsComputeAsTheDialectDoes)
{
    // Out-of-range parts carry over. DateSerial(2015, 13, 0) is month 13, January 2016, and day 0,
    // the day before its first: 2015-12-31. TimeSerial(10, 90, 0) gives 11:30:00. DateAdd works
    // the other way and cuts the day to the length of the month, so a month after January 31 is
    // February 28. DateDiff counts the boundaries crossed, so December 31 to January 1 is one
    // year.
    const struct
    {
        // Date literals are month first, #02/01/2024# being February 1, while dates inside strings
        // are read day first, as in '15/02/2015'. Val stops at a comma, so Val('1,5') adds 1 to
        // the sum and not 1.5.
        const char* expresion;
        // A real that stays a number is printed by filaComoTexto with a point, as in 1234.5. One
        // that the dialect turned into text, with & or Format, has a decimal comma. Values joined
        // with & run together: "-10" from IsNull is -1 followed by 0, and "248" is 2, 4 and 8.
        const char* valor;
    } casos[] = {
        {"IIf(1 > 2, 'si', 'no')", "no"},
        {"IIf(Null, 1, 2)", "2"},
        {"Nz(Null, 5) + Nz(3, 5)", "8"},
        {"Nz(Null) & 'x'", "x"},
        {"IsNull(Null) & IsNull(1)", "-10"},
        {"Year(#02/15/2015#) & '-' & Month('2015-02-15 10:30:00') & '-' & Day('15/02/2015')", "2015-2-15"},
        {"Hour('10:30:15') & ':' & Minute('2015-02-15 10:30:15') & ':' & Second('10:30:15')", "10:30:15"},
        {"Weekday(#03/15/2024#)", "6"},
        {"Weekday(#03/15/2024#, 2)", "5"},
        {"Format(#02/15/2015#, 'yyyy')", "2015"},
        {"Format(#02/05/2015#, 'mm')", "02"},
        {"Format('2015-02-05', 'dd/mm/yyyy')", "05/02/2015"},
        {"Format('2015-02-05 08:07:09', 'd-m-yy hh:nn:ss')", "5-2-15 08:07:09"},
        {"Format('2015-02-05 20:07:00', 'h:mm AM/PM')", "8:07 PM"},
        {"Format(#02/05/2015#, 'dddd d \"de\" mmmm')", "jueves 5 de febrero"},
        {"Format(#02/05/2015#, 'ddd mmm')", "jue feb"},
        {"Format(1234.5, '0.00')", "1234,50"},
        {"Format(1.005, '0.00')", "1,01"},
        {"Format(-2.675, '#,##0.00')", "-2,68"},
        {"Format(1234.5, '#,##0.00')", "1.234,50"},
        {"Format(1234567.891, 'Standard')", "1.234.567,89"},
        {"Format(0.256, '0.0%')", "25,6%"},
        {"Format(-3.5, '0.0;(0.0)')", "(3,5)"},
        {"Format(0, '0.0;-0.0;\"cero\"')", "cero"},
        {"Format(-3.456, '0.00')", "-3,46"},
        {"Format(7, '000')", "007"},
        {"Format(0.5, '#.##')", ",5"},
        {"Format(2.5, 'Fixed')", "2,50"},
        {"Format(-1, 'Yes/No')", "Sí"},
        {"Format('12,5', '0.00')", "12,50"},
        {"Format(1.5)", "1,5"},
        {"Format('2015-02-15')", "15/02/2015"},
        {"Format('abc', '>')", "ABC"},
        {"Left('Núñez', 2) & '|' & Right('Núñez', 3) & '|' & Mid('Núñez', 2, 3) & '|' & Mid('Núñez', 4)",
         "Nú|ñez|úñe|ez"},
        {"Left$('abc', 10) & Len('Núñez') & Len(123)", "abc53"},
        {"UCase('ñandú') & LCase('ÁRBOL')", "ÑANDÚárbol"},
        {"'[' & Trim('  a b  ') & '][' & LTrim('  a ') & '][' & RTrim(' a  ') & ']'", "[a b][a ][ a]"},
        {"InStr('Camión', 'ION') & InStr(3, 'abcabc', 'b') & InStr('abc', 'z')", "450"},
        {"Replace('a-b-c', '-', '/')", "a/b/c"},
        {"Val(' 12.5abc') + Val('1,5') + Val('x')", "13.5"},
        // "&H" and "&O": an Integer up to four hex digits' worth, a Long beyond or with a closing "&"
        {"Val('&HFF') & ' ' & Val('&hff') & ' ' & Val(' &H 1F') & ' ' & Val('&O17') & ' ' & Val('&o18')",
         "255 255 31 15 1"},
        {"Val('&HFFFF') & ' ' & Val('&H8000') & ' ' & Val('&HFFFF&') & ' ' & Val('&H10000') & ' ' & "
         "Val('&HFFFFFFFF') & ' ' & Val('&O177777')",
         "-1 -32768 65535 65536 -1 -1"},
        {"Val('&H') & Val('&HZ') & Val('&X1') & Val('&12')", "0000"},
        // numbers and dates turned into text: a Single with its 7 digits, a Double with 15, a date as the
        // program writes it; the stored date itself stays ISO
        {"CSng(0.1) & '|' & CStr(CSng(0.1)) & '|' & Format(CSng(0.1)) & '|' & CSng(2.5) * 4", "0,1|0,1|0,1|10"},
        {"0.1 & '|' & CStr(1/3) & '|' & Format(1/3) & '|' & CSng(1/3)",
         "0,1|0,333333333333333|0,333333333333333|0,3333333"},
        {"1234567.5 & '|' & CSng(100/3) & '|' & CSng(-0.3) & '|' & 1E+20 & '|' & 0.5",
         "1234567,5|33,33333|-0,3|1E+20|0,5"},
        {"#02/01/2024# & '|' & CStr(#02/01/2024 10:05:00#) & '|' & #10:05:00# & '|' & (#02/01/2024# + 1)",
         "01/02/2024|01/02/2024 10:05:00|10:05:00|02/02/2024"},
        {"Left(#02/01/2024#, 5) & '|' & Len(#02/01/2024 10:05:00#) & '|' & UCase(DateSerial(2024, 2, 1))",
         "01/02|19|01/02/2024"},
        {"CDbl('1.234,5')", "1234.5"},
        {"CLng(2.5) & CLng(3.5) & CInt('7,5')", "248"},
        {"CSng(0.1) = 0.1", "0"},
        {"CCur(1.23456)", "1.2346"},
        {"CStr(2.5) & CStr(#02/15/2015#)", "2,515/02/2015"},
        {"CDate('15/02/2015')", "2015-02-15"},
        {"CBool(5) & CBool('Falso')", "-10"},
        {"Int(-2.5) & Fix(-2.5) & Int(2.7)", "-3-22"},
        {"Abs(-3) & Abs(-2.5) & Sgn(-7) & Sgn(0)", "32,5-10"},
        {"Round(2.5) & Round(3.5) & ' ' & Round(1.2345, 2)", "24 1,23"},
        {"DateSerial(2015, 2, 15)", "2015-02-15"},
        {"DateSerial(2015, 13, 0)", "2015-12-31"},
        {"DateSerial(15, 3, 0)", "2015-02-28"},
        {"TimeSerial(10, 90, 0)", "11:30:00"},
        {"DateAdd('m', 1, #01/31/2015#)", "2015-02-28"},
        {"DateAdd('d', -1, '2015-03-01 10:00:00')", "2015-02-28 10:00:00"},
        {"DateAdd('yyyy', 1, #02/29/2016#)", "2017-02-28"},
        {"DateDiff('d', #02/15/2015#, #03/01/2015#) & ' ' & DateDiff('m', #01/31/2015#, #02/01/2015#)", "14 1"},
        {"DateDiff('yyyy', #12/31/2014#, #01/01/2015#)", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.expresion);
        EXPECT_EQ(Valor(QString::fromUtf8(c.expresion)), QString::fromUtf8(c.valor))
            << db::TraducirJetSql(QStringLiteral("SELECT ") + QString::fromUtf8(c.expresion)).sql.toStdString();
        // Tells a function that failed from one whose result is wrong: Valor gives an empty string
        // in the first case, and the message here says why.
        EXPECT_EQ(ultimoError_, QString());
    }
    // The current date and time come as stored texts.
    EXPECT_EQ(Valor(QStringLiteral("Date()")), os::Hoy().toString(QStringLiteral("yyyy-MM-dd")));
    // Takes the first ten characters, the date, because the time of day moves on between one call
    // and another.
    EXPECT_EQ(Valor(QStringLiteral("Now()")).left(10), os::Hoy().toString(QStringLiteral("yyyy-MM-dd")));
    // Eight characters are a time written as hh:mm:ss, with a leading zero before ten o'clock.
    EXPECT_EQ(Valor(QStringLiteral("Len(Time())")), QStringLiteral("8"));
    EXPECT_EQ(Valor(QStringLiteral("Format(Date(), 'yyyy')")), QString::number(os::Hoy().year()));
}

// Each expression is well formed, so the translation accepts it and the failure belongs to the
// value.
TEST_F(JetSqlTest, FunctionsRefuseWhatTheDialectRefuses)
{
    // 40000 is beyond the 32767 of a 16-bit Integer, Mid counts positions from 1, &H100000000
    // needs 33 bits, and 'x' names no interval for DateAdd.
    for (const char* expresion : {"CLng(Null)", "CDbl('abc')", "CInt(40000)", "Left('abc', -1)", "Mid('abc', 0)",
                                  "5 Mod 0", "DateAdd('x', 1, #01/01/2015#)", "'abc' - 1", "Val('&H100000000')"}) {
        SCOPED_TRACE(expresion);
        // The rows are ignored. If the failure came while preparing, Filas would itself record a
        // test failure, so these must translate and prepare correctly and fail only when the
        // function runs.
        Filas(QStringLiteral("SELECT ") + QString::fromUtf8(expresion));
        EXPECT_FALSE(ultimoError_.isEmpty());
    }
}

// The steps share one database and build on each other, so moving or removing one changes what the
// later ones find.
TEST_F(JetSqlTest, WritesRunThroughTheTranslation)
{
    // DELETE * FROM
    Filas(QStringLiteral("DELETE * FROM [Lineas Facturas de Venta] WHERE [Numero]=1"));
    // The fixture starts with four lines, and the two of invoice 1 are gone.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Count(*) FROM [Lineas Facturas de Venta]")), QStringList{"2"});
    // The other form of the dialect, with the table named before the star. The closing ";" has to
    // be accepted too.
    Filas(QStringLiteral("DELETE [Lineas Facturas de Venta].* FROM [Lineas Facturas de Venta] WHERE [Numero]=2;"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT [Numero] FROM [Lineas Facturas de Venta]")), QStringList{"3"});
    // UPDATE with IIf, Nz and a qualified field
    Filas(QStringLiteral("UPDATE [Cabecera Facturas de Venta] AS C SET C.[Total] = IIf(C.[Facturado]=True, "
                         "Nz(C.[Total], 0) * 2, Nz(C.[Total], -1)), [Cierre Caja] = Not [Facturado] "
                         "WHERE C.[Numero] In (1, 3, 5)"));
    EXPECT_EQ(ultimoError_, QString());
    // Invoice 1 is invoiced, so its total doubles from 100.5 to 201 and its closing flag becomes
    // 0. Invoice 3 keeps 20.25, and invoice 5 gets -1 in place of its Null total. The flag is
    // compared with 0 so that the check depends on its truth and not on the number stored for it.
    EXPECT_EQ(Filas(QStringLiteral("SELECT [Numero], [Total], [Cierre Caja] <> 0 FROM [Cabecera Facturas de Venta] "
                                   "WHERE [Numero] IN (1, 3, 5) ORDER BY [Numero]")),
              (QStringList{"1|201|0", "3|20.25|-1", "5|-1|-1"}));
    // The parameter 'cafe' finds the article 'CAFE' through the column's collation, and the stock
    // goes from 5 to 4.
    Filas(QStringLiteral("UPDATE [Articulos] SET [Stock] = [Stock] - 1, [Descripcion] = [Descripcion] & ' *' "
                         "WHERE [Referencia] = ?"),
          {QStringLiteral("cafe")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT [Stock], [Descripcion] FROM [Articulos] WHERE [Referencia]='CAFE'")),
              QStringList{"4|Café molido *"});
    // INSERT INTO ... VALUES with parameters and a date literal, INSERT INTO ... SELECT
    Filas(QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero], [Fecha], [Cliente], [Facturado]) "
                         "VALUES (?, #12/31/2015#, ?, False)"),
          {6, 2});
    // Shows the stored forms: the month-first literal becomes ISO text and False becomes 0.
    EXPECT_EQ(Filas(QStringLiteral("SELECT [Fecha], [Cliente], [Facturado] FROM [Cabecera Facturas de Venta] "
                                   "WHERE [Numero]=6")),
              QStringList{"2015-12-31|2|0"});
    Filas(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero], [Linea], [Articulo], [Cantidad]) "
                         "SELECT 6, 1, [Referencia], [Stock] FROM [Articulos] WHERE [Compuesto]=No AND [Stock] > 0"));
    // One article passes the filter: TE is composite and AZUCAR has no stock. The quantity 4 is
    // the stock left by the update above.
    EXPECT_EQ(Filas(QStringLiteral("SELECT [Articulo], [Cantidad] FROM [Lineas Facturas de Venta] WHERE [Numero]=6")),
              QStringList{"CAFE|4"});
}

// A table followed by IN and a file lives in another database. The translation does not open the
// file: it lists it and qualifies the table with a schema name, and the caller has to attach the
// file under that name.
TEST_F(JetSqlTest, TableInAnotherFileIsNamedForTheCaller)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fichero = dir.filePath(QStringLiteral("01.MDB"));
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(fichero.toUtf8().constData(), &otra), SQLITE_OK);
    // Collations belong to a connection and not to the file, so this second connection needs its
    // own registration before it can create a JURN column.
    db::RegistrarFuncionesJet(otra);
    ASSERT_EQ(sqlite3_exec(otra,
                           "CREATE TABLE [Datos Empresa] ([Codigo] INTEGER, [Nombre] TEXT COLLATE JURN, [Año] INTEGER);"
                           "INSERT INTO [Datos Empresa] VALUES (1, 'Kelvoran SL', 2015);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(otra);

    // The path follows IN without quotes, so the translator has to read its slashes and dots as
    // part of a file name and not as operators.
    const db::SqlTraducido t = db::TraducirJetSql(
        QStringLiteral("SELECT TOP 1 M.[Codigo], M.[Nombre], M.[Año] FROM [Datos Empresa] AS M IN %1").arg(fichero));
    EXPECT_EQ(t.ficherosExternos, QStringList{fichero});
    EXPECT_TRUE(t.sql.contains(QStringLiteral("jurn_ext0.[Datos Empresa]"))) << t.sql.toStdString();
    // The same statement through Filas, which does the attaching, so the schema name in the text
    // and the one attached must agree for the row to appear.
    EXPECT_EQ(Filas(QStringLiteral("SELECT TOP 1 M.[Codigo], M.[Nombre], M.[Año] FROM [Datos Empresa] AS M IN %1")
                        .arg(fichero)),
              QStringList{"1|Kelvoran SL|2015"});
    // A quoted file, also with blanks, and the same file named twice is attached once.
    const db::SqlTraducido dos = db::TraducirJetSql(
        QStringLiteral("SELECT A.[x] FROM [T] AS A IN 'C:\\Mis datos\\01.MDB' INNER JOIN [U] IN \"C:\\Mis "
                       "datos\\01.MDB\" AS B ON A.[x] = B.[x], [V] IN 02.MDB"));
    // The files are listed once each, in order of first appearance, and the kind of quote makes no
    // difference. They need not exist, because this statement is translated and not run.
    EXPECT_EQ(dos.ficherosExternos, (QStringList{"C:\\Mis datos\\01.MDB", "02.MDB"}));
    // An alias written after the file still belongs to the table, and the second mention of the
    // file reuses number 0.
    EXPECT_TRUE(dos.sql.contains(QStringLiteral("jurn_ext0.[U] AS [B]"))) << dos.sql.toStdString();
    EXPECT_TRUE(dos.sql.contains(QStringLiteral("jurn_ext1.[V]"))) << dos.sql.toStdString();
}

// Compares the translated text to the letter, blanks and parentheses included, so a change in how
// the translator writes its output shows here even if the rows stay the same.
TEST(JetSqlTraduccionTest, RewritesTheDialectsOwnForms)
{
    // TOP without ORDER BY becomes a plain LIMIT. With ORDER BY, a row stays if its value is among
    // those of the first five, which lets ties in. Null is never found by IN, so ifnull puts an
    // empty blob in its place, which equals no text, not even ''. COLLATE JURN is written out
    // because a function's result does not carry the collation of its column.
    const struct
    {
        const char* jet;
        // Text in double quotes changes to single quotes because SQLite takes double quotes for a
        // name. Parameters are numbered, which lets a repeated condition refer to the same ?1.
        const char* sqlite;
    } casos[] = {
        {"DELETE * FROM [Agenda] WHERE [Fecha]=#03/15/2024#", "DELETE FROM [Agenda] WHERE ([Fecha] = '2024-03-15')"},
        {"SELECT TOP 5 * FROM [T]", "SELECT * FROM [T] LIMIT 5"},
        {"SELECT TOP 5 * FROM [T] WHERE [b]=? ORDER BY [a]",
         "SELECT * FROM [T] WHERE (([b] = ?1) AND (ifnull([a], x'') COLLATE JURN IN (SELECT ifnull([a], x'') "
         "FROM [T] WHERE ([b] = ?1) ORDER BY [a] LIMIT 5))) ORDER BY [a]"},
        {"SELECT DISTINCTROW [a] FROM T", "SELECT [a] FROM [T]"},
        {"SELECT * FROM [T] WHERE [a]=? AND [b]=?", "SELECT * FROM [T] WHERE (([a] = ?1) AND ([b] = ?2))"},
        {"SELECT * FROM [T] WHERE [n]=\"O'Brien\"", "SELECT * FROM [T] WHERE ([n] = 'O''Brien')"},
        {"SELECT * FROM [Telefonos] WHERE [Letra]='3';", "SELECT * FROM [Telefonos] WHERE ([Letra] = '3')"},
        {"SELECT T![a] FROM T", "SELECT [T].[a] FROM [T]"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(db::TraducirJetSql(QString::fromUtf8(c.jet)).sql, QString::fromUtf8(c.sqlite)) << c.jet;
}

TEST(JetSqlTraduccionTest, UnreadableStatementsRaiseSyntaxErrors)
{
    // The cases cover quotes, brackets and parentheses left open, a date that does not exist
    // (February 30), a reversed range in a pattern, unknown functions or a wrong number of
    // arguments, a join without its condition, a second statement after ";", and forms of the
    // dialect that are not accepted, such as TOP with PERCENT, SELECT INTO, Xor and TRANSFORM.
    const char* malas[] = {
        "",
        "SELEC * FROM [T]",
        "SELECT * FROM [T",
        "SELECT * FROM [T] WHERE [a]='abc",
        "SELECT * FROM [T] WHERE [a]=\"abc",
        "SELECT * FROM [T] WHERE [f]=#02/30/2015#",
        "SELECT * FROM [T] WHERE [f]=#02/15/2015",
        "SELECT * FROM [T] WHERE [f]=#hoy#",
        "SELECT * FROM [T] WHERE ([a]=1",
        "SELECT * FROM [T] WHERE [a]=1)",
        "SELECT * FROM [T] WHERE [a] LIKE '[a-'",
        "SELECT * FROM [T] WHERE [a] LIKE '[z-a]'",
        "SELECT * FROM [T] WHERE [a] Is 5",
        "SELECT * FROM [T] WHERE [a] BETWEEN 1",
        "SELECT Foo([a]) FROM [T]",
        "SELECT Left([a]) FROM [T]",
        "SELECT Mid([a], 1, 2, 3) FROM [T]",
        "SELECT TOP x * FROM [T]",
        "SELECT TOP 10 PERCENT * FROM [T]",
        "SELECT * INTO [Copia] FROM [T]",
        "SELECT * FROM [T] IN",
        "SELECT * FROM ([A] LEFT JOIN [B] ON [A].[x]=[B].[x]",
        "SELECT * FROM [A] LEFT JOIN [B]",
        "SELECT * FROM [T]; DELETE FROM [T]",
        "SELECT * FROM [T] WHERE [a]=1 /* x */",
        "SELECT * FROM [T] WHERE [a] Xor [b]",
        "SELECT * FROM [T] WHERE [a]=1 @",
        "SELECT [a] FROM [T] WHERE 12abc = 1",
        "DELETE FROM [A] INNER JOIN [B] ON [A].[x]=[B].[x]",
        "UPDATE [T] [a]=1",
        "INSERT INTO [T] ([a]) VALUE (1)",
        "DROP TABLE [T]",
        "TRANSFORM Sum([a]) SELECT [b] FROM [T] PIVOT [c]",
        "SELECT * FROM [T] WHERE SELECT = 1",
    };
    for (const char* jet : malas) {
        SCOPED_TRACE(jet);
        EXPECT_EQ(numeroDeError([&] { db::TraducirJetSql(QString::fromUtf8(jet)); }), db::ErrSintaxisSql);
    }
    // The loop above checks the number alone. Here the description must mention the quote
    // ("comilla"), so that the reader of the message knows what is left open.
    try {
        db::TraducirJetSql(QStringLiteral("SELECT * FROM [T] WHERE [a]='abc"));
        // Reached only if the translation did not throw, in which case the checks in the handler
        // would be skipped in silence.
        FAIL();
    } catch (const ErrorJurn& e) {
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("comilla"))) << e.descripcion().toStdString();
    }
}

// Guards speed and not results: a translation that wrapped the column in a function, or compared
// it under another collation, would give the same rows but make SQLite read the whole table.
TEST_F(JetSqlTest, FieldComparisonsKeepUsingTheirIndexes)
{
    // Returns SQLite's plan for the translated statement as text, one step on each line. Nothing
    // is run or bound: a plan can be asked for with the parameters still empty.
    auto plan = [&](const char* jet) {
        const QByteArray sql = ("EXPLAIN QUERY PLAN " + db::TraducirJetSql(QString::fromUtf8(jet)).sql).toUtf8();
        QString texto;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sql.constData();
        // The check on st skips the loop after a failed prepare, which leaves it null. Column 3 of
        // EXPLAIN QUERY PLAN is the description of the step, and it names the index used.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            texto += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + u'\n';
        sqlite3_finalize(st);
        return texto;
    };
    // The negative number must reach SQLite as a constant beside the bare column for the index to
    // serve.
    EXPECT_TRUE(plan("SELECT * FROM [Cabecera Facturas de Venta] WHERE [Numero]=-5").contains("FAC_NUM"));
    // ART_REF takes the JURN collation from its column, so it serves a comparison made under that
    // same collation.
    EXPECT_TRUE(plan("SELECT * FROM [Articulos] WHERE [Referencia]='cafe'").contains("ART_REF"));
    EXPECT_TRUE(plan("SELECT * FROM [Articulos] WHERE [Referencia]=?").contains("ART_REF"));
    // A condition used as a value in another part of the WHERE is rewritten, and that must not
    // disturb the plain comparison on [Numero].
    EXPECT_TRUE(plan("SELECT * FROM [Cabecera Facturas de Venta] WHERE [Numero]=5 AND ([Total] > 0) = True")
                    .contains("FAC_NUM"));
}
