/*
 * Exercises the database layer on real files in temporary directories: what it refuses to open,
 * how it keeps table definitions through schema changes, how transactions and savepoints undo
 * work, in what form values are stored, and how it copies, checks, locks and attaches files. Most
 * tests start from a fixture that leaves `bd` open on `ruta` with an empty Clientes table. They
 * write by one path and read back by another, such as a new record set, a reopened file, the
 * stored rows or plain SQLite, so that a value merely remembered in memory does not pass. Expected
 * failures are compared by error number, where 0 means that nothing was raised.
 */
#include "DbTestSupport.h"
#include "platform/db/Conexion.h"
#include "support/QtPrinters.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace db;
using dbtest::numeroDeError;

namespace {

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates what was there, and the file is closed on return, so the bytes are on disk
// before the caller opens it by other means.
void escribir(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

long contar(Database& bd, const QString& tabla)
{
    // The name is joined to the SQL as it comes, so it must be a plain table name. The count runs
    // on the connection of `bd` and therefore includes rows of its open transaction.
    auto rs = bd.openRecordset(QStringLiteral("SELECT count(*) AS n FROM ") + tabla, TipoRecordset::Snapshot);
    return rs.field("n").toLong();
}

class DatabaseTest : public dbtest::FicheroTest
{
protected:
    void SetUp() override
    {
        FicheroTest::SetUp();
        bd->createTable(dbtest::tablaClientes());
    }
};

TEST(DatabaseOpenTest, FilesThatAreNotDatabasesAreRefusedAndLeftByteForByte)
{
    QTemporaryDir dir;
    QByteArray jet(4096, '\0');
    // The 15 characters replace 15 zeros from offset 4, so the file keeps its 4096 bytes and looks
    // like the start of an Access file.
    jet.replace(4, 15, "Standard Jet DB");
    // The explicit length 16 keeps the closing zero byte, which belongs to the SQLite signature.
    // With 4080 bytes of 0xff after it the file is one page of 4096 whose signature is right and
    // whose content is not, so a check of the signature alone would let it through.
    QByteArray danada("SQLite format 3\0", 16);
    danada += QByteArray(4080, '\xff');
    struct Caso
    {
        const char* nombre;
        QByteArray contenido;
    } casos[] = {{"TEXTO.MDB", "Esto es un fichero de texto\r\ncon dos líneas\r\n"},
                 {"ANTIGUO.MDB", jet},
                 {"VACIO.MDB", QByteArray()},
                 {"DANADO.MDB", danada}};
    for (const auto& c : casos) {
        const QString ruta = dir.filePath(QString::fromLatin1(c.nombre));
        escribir(ruta, c.contenido);
        try {
            Database::open(ruta);
            ADD_FAILURE() << c.nombre << " opened";
        } catch (const ErrorJurn& e) {
            EXPECT_EQ(e.numero(), ErrNoEsBaseDatos) << c.nombre;
            EXPECT_TRUE(e.descripcion().contains(QString::fromLatin1(c.nombre))) << e.what();
        }
        EXPECT_EQ(leer(ruta), c.contenido) << c.nombre;
        // A refusal must come before anything is written, so no journal may appear beside the
        // file.
        EXPECT_FALSE(QFile::exists(ruta + QStringLiteral("-journal")));
        // For a file that is not a database the check returns a text instead of an empty string,
        // which is its answer for a sound file.
        EXPECT_FALSE(Database::integrityCheck(ruta).isEmpty()) << c.nombre;
    }
    const QString falta = dir.filePath(QStringLiteral("NOHAY.MDB"));
    EXPECT_EQ(numeroDeError([&] { Database::open(falta); }), ErrFicheroNoEncontrado);
    EXPECT_FALSE(QFile::exists(falta));
    // TEXTO.MDB was left by the loop above; create refuses a path that exists, whatever the file
    // holds.
    EXPECT_EQ(numeroDeError([&] { Database::create(dir.filePath(QStringLiteral("TEXTO.MDB"))); }), ErrBaseDatosExiste);
}

TEST_F(DatabaseTest, TableDefinitionsKeepWhatSqliteDoesNotAndSurviveReopening)
{
    // Closing and opening again makes the definition come from the file and not from what
    // createTable left in memory.
    bd->close();
    bd = Database::open(ruta);
    EXPECT_EQ(bd->tableNames(), QStringList{QStringLiteral("Clientes")});
    EXPECT_TRUE(bd->tableExists(QStringLiteral("CLIENTES")));
    // The layer's own definition table lives in the same file but is not reported as a table of
    // the user.
    EXPECT_FALSE(bd->tableExists(QStringLiteral("jurn_campos")));
    const auto def = bd->tableDef(QStringLiteral("clientes"));
    ASSERT_TRUE(def);
    const auto esperado = dbtest::tablaClientes();
    ASSERT_EQ(def->campos.size(), esperado.campos.size());
    for (size_t i = 0; i < esperado.campos.size(); ++i) {
        const auto& a = def->campos[i];
        const auto& b = esperado.campos[i];
        EXPECT_EQ(a.nombre, b.nombre);
        EXPECT_EQ(a.tipo, b.tipo) << b.nombre.toStdString();
        EXPECT_EQ(a.requerido, b.requerido) << b.nombre.toStdString();
        EXPECT_EQ(a.permitirLongitudCero, b.permitirLongitudCero) << b.nombre.toStdString();
        // The size is compared for Text fields only; for the other types the test asks nothing of
        // it.
        if (b.tipo == TipoCampo::Text) {
            EXPECT_EQ(a.tamano, b.tamano);
        }
    }
    ASSERT_EQ(def->indices.size(), 2u);
    EXPECT_EQ(def->primerIndice()->nombre, QStringLiteral("CLI_COD"));
    EXPECT_TRUE(def->indices[0].primario && def->indices[0].unico);
    EXPECT_EQ(def->indices[1].campos, (QStringList{"Ciudad", "Nombre"}));
    EXPECT_FALSE(def->indices[1].unico);
    EXPECT_EQ(bd->tableDefs().size(), 1u);
    EXPECT_EQ(numeroDeError([&] { bd->createTable(esperado); }), ErrTablaExiste);

    // A plain SQLite file: the standard client reads it.
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nombre) VALUES (1, 'Uno')"));
    bd->close();
    // This needs the sqlite3 command on the PATH. waitForFinished also returns false if the
    // program could not start, so a machine without it fails here and not at the output.
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {ruta, QStringLiteral("SELECT Codigo, Nombre FROM Clientes")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("1|Uno"));
}

TEST_F(DatabaseTest, ColumnsGetTheAffinityTheirValuesNeed)
{
    // The values are written as integers on purpose. In SQLite 10 / 100 between integers is 0, so
    // the 0.1 expected below shows that the division was made with reals.
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Descuento, Saldo, Precio) VALUES (1, 10, 10, 10)"));
    auto rs = bd->openRecordset(
        QStringLiteral("SELECT Descuento / 100 AS d, Saldo / 100 AS s, Precio / 100 AS p, Activo FROM Clientes"),
        TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field("d"), Variant(0.1));
    EXPECT_EQ(rs.field("s"), Variant(0.1));
    EXPECT_EQ(rs.field("p"), Variant(0.1));
    EXPECT_EQ(rs.field("Activo"), Variant(false)); // Yes/No is never Null
    // Codigo is left out, and being a required field it makes the insert fail.
    EXPECT_EQ(numeroDeError([&] { bd->execute(QStringLiteral("INSERT INTO Clientes (Nombre) VALUES ('x')")); }),
              ErrCampoRequerido);
}

TEST_F(DatabaseTest, CreateFieldOnATableWithRows)
{
    // This row exists before the fields are added, so each createField has to settle what an old
    // row gets.
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo) VALUES (1)"));
    FieldDef opcional = Campo(QStringLiteral("Comision"), TipoCampo::Single, Variant(5.0f));
    // Tarifa is required and so cannot be Null in the old row, which takes the default 3; Comision
    // is optional and stays Null there in spite of its default 5.
    FieldDef requerido = Campo(QStringLiteral("Tarifa"), TipoCampo::Integer, Variant(int16_t(3)), true);
    FieldDef siNo = Campo(QStringLiteral("Moroso"), TipoCampo::Boolean);
    FieldDef texto = Texto(QStringLiteral("Zona"), 4, false, false);
    // The order matters to the checks below: Zona goes last and is expected at the back of the
    // definition.
    for (const auto& f : {opcional, requerido, siNo, texto})
        bd->createField(QStringLiteral("Clientes"), f);
    EXPECT_EQ(numeroDeError([&] { bd->createField(QStringLiteral("Clientes"), siNo); }), ErrCampoYaExiste);
    EXPECT_EQ(numeroDeError([&] { bd->createField(QStringLiteral("NoHay"), siNo); }), ErrTablaNoExiste);

    const auto def = bd->tableDef(QStringLiteral("Clientes"));
    ASSERT_EQ(def->campos.size(), dbtest::tablaClientes().campos.size() + 4);
    EXPECT_EQ(def->campos.back().nombre, QStringLiteral("Zona"));
    EXPECT_FALSE(def->campos.back().permitirLongitudCero);
    EXPECT_EQ(def->campo(QStringLiteral("Tarifa"))->valorPredeterminado, Variant(int16_t(3)));

    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    EXPECT_EQ(rs.field("Comision"), Variant::null()); // the row that was there
    EXPECT_EQ(rs.field("Tarifa"), Variant(int16_t(3)));
    EXPECT_EQ(rs.field("Moroso"), Variant(false));
    rs.addNew();
    EXPECT_EQ(rs.field("Comision"), Variant(5.0f)); // a new one takes the default
    rs.setField("Codigo", Variant(int32_t(2)));
    // Zona holds 4 characters and no empty text: "" is refused, "Norte" is refused with 5 and
    // "Sur" is accepted with 3. Each refused update leaves the record pending, so the next value
    // is set without another addNew.
    rs.setField("Zona", Variant(""));
    EXPECT_EQ(numeroDeError([&] { rs.update(); }), ErrLongitudCero);
    rs.setField("Zona", Variant("Norte"));
    EXPECT_EQ(numeroDeError([&] { rs.update(); }), ErrCampoDemasiadoPequeno);
    rs.setField("Zona", Variant("Sur"));
    rs.update();
    // Seeking the saved row reads it back from the table, where the defaults must have been stored
    // and not just shown while the record was new.
    rs.seek(QStringLiteral("="), Variant(int32_t(2)));
    EXPECT_EQ(rs.field("Comision"), Variant(5.0f));
    EXPECT_EQ(rs.field("Tarifa"), Variant(int16_t(3)));
}

TEST_F(DatabaseTest, SetDefaultValueAppliesToLaterInsertsAndKeepsRowsAndIndexes)
{
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nombre) VALUES (1, 'Uno')"));
    // The field is named in another case than in the table, and must be found all the same.
    bd->setDefaultValue(QStringLiteral("Clientes"), QStringLiteral("ciudad"), Variant("Lugo"));
    // The text is converted to the type of the field with a decimal comma, so "2,5" becomes the
    // currency value 2.5 that row 2 reads below.
    bd->setDefaultValue(QStringLiteral("Clientes"), QStringLiteral("Saldo"), Variant("2,5"));
    EXPECT_EQ(numeroDeError([&] {
                  // 300 does not fit the type of Nivel. The default is checked when it is set, so
                  // the error does not wait for an insert that uses it.
                  bd->setDefaultValue(QStringLiteral("Clientes"), QStringLiteral("Nivel"), Variant(int32_t(300)));
              }),
              ErrValorNumericoFueraRango);
    EXPECT_EQ(
        numeroDeError([&] { bd->setDefaultValue(QStringLiteral("Clientes"), QStringLiteral("NoHay"), Variant(1.0)); }),
        ErrCampoNoExiste);
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo) VALUES (2)"));
    auto rs = bd->openRecordset(QStringLiteral("SELECT Codigo, Nombre, Ciudad, Saldo FROM Clientes ORDER BY Codigo"),
                                TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field("Nombre"), Variant("Uno"));
    // Row 1 was inserted before the default existed and keeps its Null; row 2 came after and takes
    // "Lugo".
    EXPECT_EQ(rs.field("Ciudad"), Variant::null());
    rs.moveNext();
    EXPECT_EQ(rs.field("Ciudad"), Variant("Lugo"));
    EXPECT_EQ(rs.field("Saldo"), Variant::currency(2.5));
    EXPECT_EQ(bd->tableDef(QStringLiteral("Clientes"))->campo(QStringLiteral("Ciudad"))->valorPredeterminado,
              Variant("Lugo"));
    // The count looks at the definition and the repeated Codigo below at the real index in the
    // file; a table rebuilt without its indexes would pass the first check at most.
    EXPECT_EQ(bd->tableDef(QStringLiteral("Clientes"))->indices.size(), 2u);
    EXPECT_EQ(numeroDeError([&] { bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo) VALUES (1)")); }),
              ErrClaveDuplicada);
    EXPECT_EQ(Database::integrityCheck(ruta), QString());
}

TEST_F(DatabaseTest, CreateIndexFoldsCaseOfUniqueTextAndRefusesDuplicates)
{
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nombre) VALUES (1, 'Uno')"));
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nombre) VALUES (2, 'UNO')"));
    // 'Uno' and 'UNO' are the same key for a unique text index, so the two rows collide.
    EXPECT_EQ(numeroDeError([&] { bd->createIndex(QStringLiteral("Clientes"), Indice("CLI_NOM", {"Nombre"}, true)); }),
              ErrClaveDuplicada);
    bd->execute(QStringLiteral("DELETE FROM Clientes WHERE Codigo = 2"));
    // The same name is accepted now, which shows that the refused attempt left no index behind.
    // The field given as "nombre" is recorded as "Nombre", the spelling of the table.
    bd->createIndex(QStringLiteral("Clientes"), Indice("CLI_NOM", {"nombre"}, true));
    EXPECT_EQ(numeroDeError([&] { bd->createIndex(QStringLiteral("Clientes"), Indice("cli_nom", {"Ciudad"})); }),
              ErrIndiceExiste);
    EXPECT_EQ(numeroDeError([&] { bd->createIndex(QStringLiteral("Clientes"), Indice("X", {"NoHay"})); }),
              ErrCampoNoExiste);
    const auto def = bd->tableDef(QStringLiteral("Clientes"));
    // The two indexes of the table plus CLI_NOM make three; the refused ones added nothing.
    ASSERT_EQ(def->indices.size(), 3u);
    EXPECT_EQ(def->indices[2].nombre, QStringLiteral("CLI_NOM"));
    EXPECT_EQ(def->indices[2].campos, QStringList{QStringLiteral("Nombre")});

    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.addNew();
    rs.setField("Codigo", Variant(int32_t(3)));
    rs.setField("Nombre", Variant("uno"));
    // The message names the index that was broken, here CLI_NOM and not the primary one, since
    // Codigo 3 is new.
    EXPECT_EQ(dbtest::descripcionDeError([&] { rs.update(); }), DescripcionError(ErrClaveDuplicada, "CLI_NOM"));
    // The refused record is still pending and is given up before the record set is used to seek.
    rs.cancelUpdate();
    rs.setIndex(QStringLiteral("CLI_NOM"));
    rs.seek(QStringLiteral("="), Variant("UNO"));
    EXPECT_FALSE(rs.noMatch());
}

TEST_F(DatabaseTest, TablesMadeBySqlAreDescribedFromTheirDeclarations)
{
    // This goes past createTable, so no definition is recorded for the table and its types have to
    // be worked out from the declared ones: VARCHAR(12), for instance, becomes Text of size 12.
    dbtest::sqliteDirecto(
        *bd, QStringLiteral("CREATE TABLE Viejos (Id INTEGER, Nombre VARCHAR(12), Importe CURRENCY, Fecha DATETIME, "
                            "Baja BIT)"));
    dbtest::sqliteDirecto(*bd, QStringLiteral("CREATE UNIQUE INDEX ViejosId ON Viejos (Id)"));
    const auto def = bd->tableDef(QStringLiteral("Viejos"));
    ASSERT_TRUE(def);
    ASSERT_EQ(def->campos.size(), 5u);
    EXPECT_EQ(def->campos[1].tipo, TipoCampo::Text);
    EXPECT_EQ(def->campos[1].tamano, 12);
    EXPECT_EQ(def->campos[2].tipo, TipoCampo::Currency);
    EXPECT_EQ(def->campos[3].tipo, TipoCampo::Date);
    EXPECT_EQ(def->campos[4].tipo, TipoCampo::Boolean);
    ASSERT_EQ(def->indices.size(), 1u);
    EXPECT_TRUE(def->indices[0].unico);
    // A schema change must also work on a table that was not created through the layer, and the
    // new field goes after the five declared ones.
    bd->createField(QStringLiteral("Viejos"), Texto(QStringLiteral("Nuevo"), 5));
    EXPECT_EQ(bd->tableDef(QStringLiteral("Viejos"))->campos.back().nombre, QStringLiteral("Nuevo"));
    bd->deleteTable(QStringLiteral("Viejos"));
    EXPECT_FALSE(bd->tableExists(QStringLiteral("Viejos")));
}

TEST_F(DatabaseTest, RolledBackTransactionLeavesNothingAndSavepointsNest)
{
    // With no transaction open, both commit and rollback raise an error instead of being ignored.
    EXPECT_EQ(numeroDeError([&] { bd->commitTrans(); }), ErrTransaccion);
    EXPECT_EQ(numeroDeError([&] { bd->rollback(); }), ErrTransaccion);

    bd->beginTrans();
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo) VALUES (1)"));
    {
        // The connection reads what its open transaction wrote.
        auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
        EXPECT_EQ(rs.recordCount(), 1);
    }
    // A second beginTrans opens a savepoint inside the first transaction, which takes the level
    // from 1 to 2.
    bd->beginTrans();
    EXPECT_EQ(bd->transactionLevel(), 2);
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo) VALUES (2)"));
    bd->rollback(); // the savepoint only
    bd->beginTrans();
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo) VALUES (3)"));
    bd->commitTrans();
    // Row 2 went with its savepoint, while rows 1 and 3 remain: 2 rows, seen by the connection
    // though nothing is committed yet.
    EXPECT_EQ(contar(*bd, "Clientes"), 2);
    // Undoing the outer transaction also takes row 3, although its own level had been committed: a
    // commit at level 2 only hands the work to level 1.
    bd->rollback();
    EXPECT_EQ(bd->transactionLevel(), 0);
    EXPECT_EQ(contar(*bd, "Clientes"), 0);

    {
        // Leaving the block without commit undoes the work in the destructor, so an exception or
        // an early return has the same effect.
        Transaccion t(*bd);
        bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo) VALUES (4)"));
    } // not committed
    EXPECT_EQ(contar(*bd, "Clientes"), 0);
    {
        Transaccion t(*bd);
        bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo) VALUES (5)"));
        t.commit();
    }
    bd->close();
    bd = Database::open(ruta);
    // Only row 5 was committed at the outermost level, so it alone is found after reopening.
    EXPECT_EQ(contar(*bd, "Clientes"), 1);
}

// A rolled-back transaction takes back what it did to the tables, at any level, and what was learnt of the
// tables inside it; one that only wrote rows keeps what the layer knows of them.
// A table another tool made has no definition of ours yet: a refused change of its schema takes back the
// definition tables it began by creating, and the next change makes them again.
TEST(DatabaseAjenaTest, ARefusedSchemaChangeLeavesTheNextOneWorking)
{
    // A file another tool made has no definitions of ours: a refused change of its schema takes back the
    // definition tables it began by creating, and the next change makes them again.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("AJENA.MDB"));
    sqlite3* plano = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &plano), SQLITE_OK);
    // Both rows have 1 in column a, which is what makes the unique index below impossible.
    ASSERT_EQ(sqlite3_exec(plano, "CREATE TABLE T (a INTEGER, b INTEGER); INSERT INTO T VALUES (1, 1), (1, 2)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(plano);
    auto bd = Database::open(ruta);
    try {
        bd->createIndex(QStringLiteral("T"), Indice(QStringLiteral("A"), {QStringLiteral("a")}, true));
        ADD_FAILURE() << "a unique index over repeated values";
    } catch (const ErrorJurn&) {
    }
    // The table definitions must be created anew here. If the layer still believed that those of
    // the refused change existed, this would fail.
    bd->createField(QStringLiteral("T"), Campo(QStringLiteral("c"), TipoCampo::Long));
    EXPECT_TRUE(bd->tableDef(QStringLiteral("T"))->campo(QStringLiteral("c")));
    bd->deleteTable(QStringLiteral("T"));
    EXPECT_FALSE(bd->tableExists(QStringLiteral("T")));
}

TEST_F(DatabaseTest, ARollbackTakesBackTheFieldsItsTransactionAdded)
{
    // Opens a new table record set at each call, so the names are what the layer holds about the
    // table at that moment.
    auto campos = [&] {
        QStringList nombres;
        auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
        for (int i = 0; i < rs.fieldCount(); ++i)
            nombres << rs.fieldName(i);
        return nombres;
    };
    const QStringList antes = campos();
    // In the first pass the rollback ends the whole transaction; in the second it undoes a
    // savepoint and leaves the outer level open. What was learnt of the table must be forgotten in
    // both.
    for (const bool anidada : {false, true}) {
        bd->beginTrans();
        if (anidada)
            bd->beginTrans();
        bd->createField(QStringLiteral("Clientes"), Texto(QStringLiteral("Zona"), 10));
        // Zona must be seen inside the transaction first: this makes the layer learn the field,
        // which the rollback then has to take back.
        EXPECT_TRUE(campos().contains(QStringLiteral("Zona")));
        bd->rollback();
        EXPECT_FALSE(bd->tableDef(QStringLiteral("Clientes"))->campo(QStringLiteral("Zona"))) << anidada;
        EXPECT_EQ(campos(), antes) << anidada;
        // The third view goes through SQL. The definition, the table record set and SELECT * must
        // agree that the field is gone.
        auto rs = bd->openRecordset(QStringLiteral("SELECT * FROM Clientes"), TipoRecordset::Dynaset);
        EXPECT_FALSE(rs.fieldExists(QStringLiteral("Zona"))) << anidada;
        // Closes the outer level left open by the nested pass, so the rows-only part below starts
        // with no transaction.
        if (anidada)
            bd->commitTrans();
    }
    bd->beginTrans();
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nombre) VALUES (1, 'Uno')"));
    bd->rollback();
    EXPECT_EQ(campos(), antes);
    // After a rollback that touched only rows, the table must still be usable for writing and
    // seeking as before.
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nombre) VALUES (2, 'Dos')"));
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.seek(QStringLiteral("="), Variant(int32_t(2)));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("Nombre")).texto(), QStringLiteral("Dos"));
}

TEST_F(DatabaseTest, ProcessKilledInTheMiddleOfATransactionLeavesTheFileSoundWithoutIt)
{
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nombre) VALUES (1, 'Antes')"));
    // Closed before the fork because a SQLite connection must not be carried into a child process.
    bd->close();
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The child writes far more than the page cache holds, so that pages reach the file, then dies.
        auto otra = Database::open(ruta);
        // With room for just 10 pages, SQLite has to write changed pages to the file before any
        // commit, so the kill leaves the file itself half changed and recovery depends on the
        // journal.
        sqlite3_exec(otra->handle(), "PRAGMA cache_size = 10", nullptr, nullptr, nullptr);
        otra->beginTrans();
        auto rs = otra->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
        for (int i = 2; i < 5000; ++i) {
            rs.addNew();
            rs.setField("Codigo", Variant(int32_t(i)));
            rs.setField("Nombre", Variant(QStringLiteral("Fila %1").arg(i)));
            rs.setField("Notas", Variant(QString(200, u'n')));
            rs.update();
        }
        // Changes a row that was already committed: recovery has to restore old content, not
        // merely drop the new rows.
        otra->execute(QStringLiteral("UPDATE Clientes SET Nombre = 'Cambiado' WHERE Codigo = 1"));
        // SIGKILL cannot be caught, so no destructor runs and nothing is rolled back in an orderly
        // way. The _exit keeps the child from ever going on into the parent's checks.
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado));
    ASSERT_EQ(WTERMSIG(estado), SIGKILL);
    EXPECT_TRUE(QFile::exists(ruta + QStringLiteral("-journal"))); // it died with the transaction open
    // SQLite plays a leftover journal back when the file is next read, which is what must make it
    // sound again.
    EXPECT_EQ(Database::integrityCheck(ruta), QString());
    bd = Database::open(ruta);
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    // The 4998 rows of the child, codes 2 to 4999, are gone, and row 1 has its old name.
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Nombre"), Variant("Antes"));
}

TEST_F(DatabaseTest, ExecuteBindsParametersAsTheFileStoresValues)
{
    const int n = bd->execute(
        QStringLiteral("INSERT INTO Clientes (Codigo, Nombre, Alta, Activo, Saldo) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {Variant(int32_t(1)), Variant("O'Brien"), Variant(QDate(2015, 2, 15)), Variant(true), Variant::currency(12.5)});
    // execute returns the number of rows it changed, 1 here.
    EXPECT_EQ(n, 1);
    // The literals are the stored forms: a date without time as ISO text with no time part, and
    // True as -1. The doubled quote made by Database::quote must match the name that was bound as
    // it is.
    auto rs = bd->openRecordset(QStringLiteral("SELECT count(*) AS n FROM Clientes WHERE Alta = '2015-02-15' AND "
                                               "Activo = -1 AND Nombre = ") +
                                    Database::quote(QStringLiteral("O'Brien")),
                                TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field("n").toLong(), 1);
    EXPECT_EQ(
        bd->execute(QStringLiteral("UPDATE Clientes SET Nombre = ? WHERE Activo = ?"), {Variant("x"), Variant(true)}),
        1);
    EXPECT_EQ(numeroDeError([&] { bd->execute(QStringLiteral("SELEC 1")); }), ErrSintaxisSql);
    // More than one statement in a call is refused as a whole: the count below still finds the
    // row, so the DELETE did not run either.
    EXPECT_EQ(numeroDeError([&] { bd->execute(QStringLiteral("DELETE FROM Clientes; DROP TABLE Clientes")); }),
              ErrSintaxisSql);
    EXPECT_EQ(contar(*bd, "Clientes"), 1);
    EXPECT_EQ(numeroDeError([&] { bd->execute(QStringLiteral("DELETE FROM NoHay")); }), ErrTablaNoExiste);
}

// Each way of writing a Yes/No, a Single and a date leaves the same stored value, which then reads, compares,
// sums and turns into text the same: True as -1, 0.1 as the float 0.1, the date as ISO text.
TEST_F(DatabaseTest, ValuesAreTheSameWhateverPathWroteThem)
{
    const QDateTime alta(QDate(2024, 2, 1), QTime(10, 5));
    // Each function writes one row with the code it is given, and the checks below expect the same
    // values in every row, so a new path must write True, 0.1 and `alta` as well.
    const std::function<void(int32_t)> caminos[] = {
        [&](int32_t codigo) { // a table record set
            auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
            rs.addNew();
            rs("Codigo") = Variant(codigo);
            rs("Activo") = Variant(int32_t(1));
            rs("Descuento") = Variant(0.1);
            rs("Alta") = Variant(alta);
            rs.update();
        },
        [&](int32_t codigo) { // a dynaset on SQL
            // No row has code 0, so the dynaset is empty and serves only to add.
            auto rs = bd->openRecordset(QStringLiteral("SELECT * FROM Clientes WHERE Codigo = 0"));
            rs.addNew();
            rs("Codigo") = Variant(codigo);
            rs("Activo") = Variant(true);
            // Text is converted as a user writes it: a decimal comma here, and below a date with
            // the day first, so 01/02/2024 is 1 February. The date literals in SQL put the month
            // first, #02/01/2024#, for the same day.
            rs("Descuento") = Variant("0,1");
            rs("Alta") = Variant(QStringLiteral("01/02/2024 10:05"));
            rs.update();
        },
        [&](int32_t codigo) { // literals, Yes/No as 1
            bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Activo, Descuento, Alta) "
                                       "VALUES (%1, 1, 0.1, #02/01/2024 10:05:00#)")
                            .arg(codigo));
        },
        [&](int32_t codigo) { // bound values, Yes/No as 2
            bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Activo, Descuento, Alta) VALUES (?, ?, ?, ?)"),
                        {Variant(codigo), Variant(int32_t(2)), Variant(0.1), Variant(alta)});
        },
        [&](int32_t codigo) { // every field in order, the Yes/No a comparison
            // With no list of fields, the eleven values must follow the order of the table. The
            // comparison 3 > 2 gives 1 in SQLite and has to be stored as -1, and 1 / 10 has to
            // give 0.1 and not the 0 of an integer division.
            bd->execute(QStringLiteral("INSERT INTO Clientes VALUES (?, 'x', DateAdd('n', 5, #02/01/2024 10:00#), "
                                       "Null, 3 > 2, 1 / 10, Null, Null, Null, Null, Null)"),
                        {Variant(codigo)});
        },
        [&](int32_t codigo) { // INSERT ... SELECT of another row's values
            // Copies the date of the row with the lowest code, so it needs the earlier paths to
            // have run: row 1 supplies Alta, and its Codigo > 0 gives True.
            bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Activo, Descuento, Alta) "
                                       "SELECT TOP 1 ?, Codigo > 0, 0.1, Alta FROM Clientes ORDER BY Codigo"),
                        {Variant(codigo)});
        },
        [&](int32_t codigo) { // UPDATE with Not, an expression and a bound value
            // Starts from False and 0 so that Not gives True and 0 + 0.1 gives 0.1. The bound
            // values fill the two marks in order, the date in SET and the code in WHERE.
            bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Activo, Descuento) VALUES (?, False, 0)"),
                        {Variant(codigo)});
            bd->execute(QStringLiteral("UPDATE Clientes AS C SET C.Activo = Not C.Activo, Descuento = Descuento + "
                                       "0.1, Alta = ? WHERE Codigo = ?"),
                        {Variant(alta), Variant(codigo)});
        },
    };
    int32_t codigo = 0;
    // The loop variable hides the function `escribir` of this file. Codes start at 1, and the
    // paths run in the order listed, on which the copying one depends.
    for (const auto& escribir : caminos)
        escribir(++codigo);
    const int n = codigo;

    // What the file holds.
    const QStringList guardadas =
        dbtest::filasGuardadas(*bd, QStringLiteral("SELECT Activo, Descuento, Alta FROM Clientes ORDER BY Codigo"));
    // 0.1 as a float, widened to double, is not the double 0.1; 17 digits tell the two apart, so
    // this line fails if a path stored the double.
    EXPECT_EQ(guardadas,
              QStringList(n, QStringLiteral("-1|%1|2024-02-01 10:05:00").arg(QString::number(double(0.1f), 'g', 17))));
    // What a record set reads and what SQL compares, sums and writes as text.
    for (auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla); !rs.eof(); rs.moveNext()) {
        SCOPED_TRACE(rs.field("Codigo").toLong());
        EXPECT_EQ(rs.field("Activo"), Variant(true));
        EXPECT_EQ(rs.field("Descuento"), Variant(0.1f));
        EXPECT_EQ(rs.field("Alta").toDateTime(), alta);
    }
    // Each condition compares the stored value with another way of writing it, and a row that
    // misses one of them lowers N. Codigo > 0, for example, must equal the stored -1 although
    // SQLite gives 1 for a comparison.
    auto cuenta = bd->openRecordset(
        QStringLiteral("SELECT Count(*) AS N, Sum(Activo) AS S, Sum(Descuento) AS D FROM Clientes "
                       "WHERE Activo = True AND Activo = (Codigo > 0) AND Descuento = CSng(0.1) AND Descuento = ? "
                       "AND Alta = #02/01/2024 10:05:00#"),
        TipoRecordset::Snapshot, {Variant(0.1f)});
    EXPECT_EQ(cuenta.field("N").toLong(), n);
    // True is stored as -1, so the sum of the field is minus the number of rows.
    EXPECT_EQ(cuenta.field("S").toLong(), -n);
    EXPECT_DOUBLE_EQ(cuenta.field("D").toDouble(), n * double(0.1f));
    auto textos = bd->openRecordset(QStringLiteral("SELECT DISTINCT Activo & '|' & Descuento & '|' & CStr(Descuento) "
                                                   "& '|' & Format(Descuento) & '|' & Alta & '|' & CStr(Alta) AS T "
                                                   "FROM Clientes"),
                                    TipoRecordset::Snapshot);
    // Numbers turn into text with a decimal comma and dates with the day first. DISTINCT leaves
    // one record only if the text of each row is identical, which the count below confirms.
    EXPECT_EQ(textos.field("T").toString(), QStringLiteral("-1|0,1|0,1|0,1|01/02/2024 10:05:00|01/02/2024 10:05:00"));
    EXPECT_EQ(textos.recordCount(), 1);
}

TEST_F(DatabaseTest, YesNoAndSingleFieldsStoreWhatSqlWritesAsTheirType)
{
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Activo) VALUES (1, True)"));
    // The cases run in order on one row, and two of them depend on what came before: Null leaves
    // 0, the first Not turns it into -1 and the second back into 0. A case put between them
    // changes what they expect.
    const struct
    {
        const char* valor;
        std::vector<Variant> parametros;
        const char* guardado;
    } casos[] = {
        {"1", {}, "-1"},
        {"-2", {}, "-1"},
        {"0", {}, "0"},
        {"Null", {}, "0"},
        {"Not Activo", {}, "-1"}, // from False
        {"Not Activo", {}, "0"},
        {"Codigo = 2", {}, "0"},
        {"'Verdadero'", {}, "-1"},
        {"?", {Variant(int32_t(0))}, "0"},
        {"?", {Variant(2.5)}, "-1"},
        {"IIf(Codigo = 1, 7, 0)", {}, "-1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        bd->execute(QStringLiteral("UPDATE Clientes SET Activo = %1 WHERE Codigo = 1").arg(QLatin1String(c.valor)),
                    c.parametros);
        EXPECT_EQ(dbtest::filasGuardadas(*bd, QStringLiteral("SELECT Activo FROM Clientes")),
                  QStringList{QString::fromLatin1(c.guardado)});
    }
    // A Single: rounded to a float whatever the kind of the value, Null kept, out of its range refused.
    const struct
    {
        // Order counts here too: 16777217 is the first whole number a float cannot hold and is
        // rounded to 16777216, and the next case multiplies that stored value by 3.
        const char* valor;
        std::vector<Variant> parametros;
        double guardado;
    } simples[] = {
        {"0.1", {}, double(0.1f)},
        {"?", {Variant(1.0 / 3)}, double(1.0f / 3)},
        {"?", {Variant("2,7")}, double(2.7f)},
        {"16777217", {}, 16777216.0},
        {"Descuento * 3", {}, double(16777216.0f * 3)},
    };
    for (const auto& c : simples) {
        SCOPED_TRACE(c.valor);
        bd->execute(QStringLiteral("UPDATE Clientes SET Descuento = %1").arg(QLatin1String(c.valor)), c.parametros);
        EXPECT_EQ(bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla).field("Descuento").toDouble(),
                  c.guardado);
        // SQLite itself compares the stored number with the expected one. Its 17 digits give back
        // the same double exactly, so "1" means equal to the last bit.
        EXPECT_EQ(
            dbtest::filasGuardadas(
                *bd, QStringLiteral("SELECT Descuento = %1 FROM Clientes").arg(QString::number(c.guardado, 'g', 17))),
            QStringList{"1"});
    }
    // Leaves a known Null, so that the two refused updates below can be seen to have changed
    // nothing.
    bd->execute(QStringLiteral("UPDATE Clientes SET Descuento = Null"));
    EXPECT_EQ(dbtest::filasGuardadas(*bd, QStringLiteral("SELECT Descuento FROM Clientes")), QStringList{"NULL"});
    QString error;
    // The largest float is about 3.4E+38, so 1E+39 is out of range and must be refused, with the
    // field named in the message, instead of being stored as infinity.
    EXPECT_NE(numeroDeError([&] { bd->execute(QStringLiteral("UPDATE Clientes SET Descuento = 1E+39")); }, &error), 0);
    EXPECT_TRUE(error.contains(QStringLiteral("Descuento"))) << error.toStdString();
    EXPECT_NE(numeroDeError([&] { bd->execute(QStringLiteral("UPDATE Clientes SET Descuento = 'mucho'")); }), 0);
    EXPECT_EQ(dbtest::filasGuardadas(*bd, QStringLiteral("SELECT Descuento FROM Clientes")), QStringList{"NULL"});

    // Also in a table of another file.
    const QString otra = dir.filePath(QStringLiteral("OTRA.MDB"));
    Database::create(otra)->createTable(dbtest::tablaClientes());
    // The conversions must follow the fields of the table in the other file: 2 is stored there as
    // -1, and 0.1 as the float.
    bd->execute(QStringLiteral("INSERT INTO Clientes IN %1 (Codigo, Activo, Descuento) VALUES (1, 2, 0.1)")
                    .arg(Database::quote(otra)));
    auto enOtra = Database::open(otra);
    EXPECT_EQ(dbtest::filasGuardadas(*enOtra, QStringLiteral("SELECT Activo, Descuento FROM Clientes")),
              QStringList{QStringLiteral("-1|%1").arg(QString::number(double(0.1f), 'g', 17))});
}

TEST(DatabaseQuoteTest, QuoteDoublesQuotesAndIdentifiersRefuseWhatCouldLeaveTheBrackets)
{
    EXPECT_EQ(Database::quote(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // A null QString becomes an empty SQL text, not the word Null.
    EXPECT_EQ(Database::quote(QString()), QStringLiteral("''"));
    EXPECT_EQ(Database::quoteIdentifier(QStringLiteral("Nº Cliente")), QStringLiteral("[Nº Cliente]"));
    // Names are refused, not escaped: a closing bracket would end the quoted name early, and
    // control characters, a lone bracket, a blank and an empty name are turned down with the same
    // error.
    for (const QString& malo : {QStringLiteral("a]; DROP TABLE x; --"), QStringLiteral("a\nb"), QStringLiteral(""),
                                QStringLiteral("a\tb"), QStringLiteral("["), QStringLiteral(" ")})
        EXPECT_EQ(numeroDeError([&] { Database::quoteIdentifier(malo); }), ErrNombreNoValido) << malo.toStdString();
}

TEST_F(DatabaseTest, SnapshotWritesASoundCopyAndRefusesAnExistingDestination)
{
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nombre) VALUES (1, 'Uno')"));
    bd->close();
    const QString existente = dir.filePath(QStringLiteral("OTRA.MDB"));
    // The content is not a database, yet it is still refused as an existing file and must keep its
    // bytes.
    escribir(existente, "no tocar");
    EXPECT_EQ(numeroDeError([&] { Database::snapshot(ruta, existente); }), ErrBaseDatosExiste);
    EXPECT_EQ(leer(existente), QByteArray("no tocar"));

    const QString copia = dir.filePath(QStringLiteral("COPIA.MDB"));
    Database::snapshot(ruta, copia);
    EXPECT_EQ(Database::integrityCheck(copia), QString());
    auto otra = Database::open(copia);
    EXPECT_EQ(contar(*otra, "Clientes"), 1);
    EXPECT_EQ(otra->tableDef(QStringLiteral("Clientes"))->indices.size(), 2u);
    // The three files are the source, OTRA.MDB and COPIA.MDB. Hidden files are counted so that a
    // leftover with a leading dot would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3); // no temporary left
    EXPECT_EQ(numeroDeError([&] { Database::snapshot(dir.filePath("NOHAY.MDB"), dir.filePath("X.MDB")); }),
              ErrFicheroNoEncontrado);
}

TEST_F(DatabaseTest, IntegrityCheckReportsADamagedFile)
{
    // Enough rows for several pages, then the headers of the pages after the schema overwritten.
    for (int i = 1; i <= 500; ++i)
        bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Notas) VALUES (?, ?)"),
                    {Variant(int32_t(i)), Variant(QString(100, u'x'))});
    // Closed before its bytes are changed from outside, so that no connection is working on the
    // file meanwhile.
    bd->close();
    EXPECT_EQ(Database::integrityCheck(ruta), QString());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 4096 * 8);
    // Pages are counted from 0 here, so the loop starts at offset 8192 and leaves the first two
    // pages alone: the file still opens as a database and the damage has to be found by the check.
    // Eight bytes of 0xff spoil the header at the start of each page.
    for (qint64 pagina = 2; pagina < f.size() / 4096; ++pagina) {
        f.seek(pagina * 4096);
        f.write(QByteArray(8, '\xff'));
    }
    f.close();
    EXPECT_FALSE(Database::integrityCheck(ruta).isEmpty());
}

TEST_F(DatabaseTest, AFileBusyInAnotherCopyRaisesBloqueadoAfterWaiting)
{
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &otra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without having to write anything.
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(numeroDeError([&] { bd->beginTrans(); }), ErrBloqueado);
    // The layer has to keep trying for at least 4 seconds before it reports the lock, so this test
    // is slow by nature.
    EXPECT_GE(reloj.elapsed(), 4000);
    // A beginTrans that fails must not raise the level, or the next one would open a savepoint in
    // a transaction that does not exist.
    EXPECT_EQ(bd->transactionLevel(), 0);
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    bd->beginTrans();
    bd->commitTrans();
}

TEST_F(DatabaseTest, AttachedFilesAreNeverCreated)
{
    bd->close();
    sqlite3* con = nullptr;
    // SQLITE_OPEN_URI lets ATTACH on this connection take file names written as URIs. A plain
    // ATTACH of a missing file would create it, which is what this test rules out.
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(ruta).constData(), &con, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr),
        SQLITE_OK);
    Conexion c(con, ruta);
    const QString falta = dir.filePath(QStringLiteral("FALTA.MDB"));
    EXPECT_EQ(numeroDeError([&] { c.adjuntar({falta}); }), ErrFicheroNoEncontrado);
    EXPECT_FALSE(QFile::exists(falta));
    const QString texto = dir.filePath(QStringLiteral("TEXTO.MDB"));
    escribir(texto, "texto");
    // A file that exists but is not a database is told apart from a missing one by its error.
    EXPECT_EQ(numeroDeError([&] { c.adjuntar({texto}); }), ErrNoEsBaseDatos);

    // The space in the name checks that the path survives being put into the ATTACH.
    const QString otra = dir.filePath(QStringLiteral("OTRA EMPRESA.MDB"));
    dbtest::sqliteDirecto(*Database::create(otra), QStringLiteral("CREATE TABLE Tarifas (Id INTEGER)"));
    {
        // The file is attached for the life of this object, under the name jurn_ext0; after the
        // block the same query must fail because the table can no longer be found.
        Adjuntos a(c, {otra});
        EXPECT_EQ(c.entero(QStringLiteral("SELECT count(*) FROM jurn_ext0.Tarifas")), 0);
    }
    EXPECT_EQ(numeroDeError([&] { c.entero(QStringLiteral("SELECT count(*) FROM jurn_ext0.Tarifas")); }),
              ErrTablaNoExiste);
}

} // namespace
