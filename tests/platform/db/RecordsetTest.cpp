/*
 * Exercises record sets of the kinds Tabla, Dynaset and Snapshot: moving, seeking through an
 * index, editing, bookmarks, type conversion and the errors raised for refused operations. Every
 * test begins with a Clientes table made by SetUp; most fill it through alta, open a set with
 * openRecordset and compare what the set shows with what was written. A write goes through addNew
 * or edit, then field assignments, then update, and a refusal is checked by its error number. Some
 * tests also look at the stored values through SQLite, to tell what is in the file from what the
 * set converts.
 */
#include "platform/db/Recordset.h"
#include "DbTestSupport.h"
#include "support/QtPrinters.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace db;
using dbtest::numeroDeError;

namespace {

class RecordsetTest : public dbtest::FicheroTest
{
protected:
    void SetUp() override
    {
        // bd is inherited from the base fixture, so the base set-up runs before a table is created
        // on it.
        FicheroTest::SetUp();
        bd->createTable(dbtest::tablaClientes());
    }

    // Codes of the Tabla record set walked forward from its current position.
    static QList<int> codigosHastaElFinal(Recordset& rs)
    {
        QList<int> r;
        // The current row is included and the set is left at EOF, so a caller has to seek or move
        // before reading a field again. A set already at EOF gives an empty list.
        while (!rs.eof()) {
            r << rs.field("Codigo").toLong();
            rs.moveNext();
        }
        return r;
    }
};

TEST_F(RecordsetTest, SeekOnEveryOperatorFindsTheRowTheEngineWould)
{
    for (int c : {10, 20, 30})
        alta(c, QStringLiteral("C%1").arg(c));
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    // A Tabla set on this table starts with an index already chosen, so the seeks below compare
    // Codigo without a call to setIndex.
    EXPECT_EQ(rs.index(), QStringLiteral("CLI_COD"));
    // The value 25 falls between two keys and 5 and 99 fall outside both ends. The "less"
    // operators take the nearest key from below ("<=" 25 gives 20, "<" 20 gives 10) and the
    // "greater" ones the nearest from above (">=" 25 gives 30).
    struct Caso
    {
        const char* op;
        int valor;
        int esperado; // 0: no match
    } casos[] = {{"=", 20, 20},  {"=", 25, 0},   {">=", 20, 20}, {">=", 25, 30}, {">", 20, 30}, {">", 30, 0},
                 {"<=", 20, 20}, {"<=", 25, 20}, {"<", 20, 10},  {"<", 10, 0},   {">=", 5, 10}, {"<=", 99, 30}};
    // All cases run on the same set, so a seek that finds nothing must leave it usable for the
    // next one: "=" 25 fails and ">=" 20 right after it still finds 20.
    for (const auto& c : casos) {
        rs.seek(QString::fromLatin1(c.op), Variant(int32_t(c.valor)));
        EXPECT_EQ(rs.noMatch(), c.esperado == 0) << c.op << ' ' << c.valor;
        // Zero can stand for "no match" because no row has that code. After a failed seek there is
        // no current record, so a read raises an error instead of showing the row found before.
        if (c.esperado)
            EXPECT_EQ(rs.field("Codigo").toLong(), c.esperado) << c.op << ' ' << c.valor;
        else
            EXPECT_EQ(numeroDeError([&] { rs.field("Codigo"); }), ErrNoRegistroActual);
    }
}

TEST_F(RecordsetTest, SeekWithAPartialKeyAndMovesFollowTheSecondIndex)
{
    // CLI_CIU orders by city and then by name, which puts the codes as 5 (Null city), 3 (Bilbao,
    // Ruiz), 1 (Bilbao, Zamora), 2 (Madrid, Abad), 4 (Madrid, Pérez). All the expectations below
    // follow from this order.
    alta(1, QStringLiteral("Zamora"), QStringLiteral("Bilbao"));
    alta(2, QStringLiteral("Abad"), QStringLiteral("Madrid"));
    alta(3, QStringLiteral("Ruiz"), QStringLiteral("Bilbao"));
    alta(4, QStringLiteral("Pérez"), QStringLiteral("Madrid"));
    alta(5, QStringLiteral("Sin ciudad"));
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.setIndex(QStringLiteral("cli_ciu")); // names are case-insensitive
    EXPECT_EQ(rs.index(), QStringLiteral("CLI_CIU"));

    // One value for a key of two fields compares the city alone, and "=" stops at the first row of
    // the group, so the walk from there covers all of Madrid: 2, then 4.
    rs.seek(QStringLiteral("="), Variant("Madrid"));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{2, 4}));
    // With a partial key ">" passes the whole group: both Bilbao rows are skipped, not just the
    // first.
    rs.seek(QStringLiteral(">"), Variant("Bilbao"));
    EXPECT_EQ(rs.field("Codigo").toLong(), 2);
    rs.seek(QStringLiteral("<"), Variant("Madrid"));
    EXPECT_EQ(rs.field("Codigo").toLong(), 1); // last of Bilbao: Zamora
    // With both fields given the row that equals the key counts for "<=", so the seek stays on
    // Madrid, Abad.
    rs.seek(QStringLiteral("<="), {Variant("Madrid"), Variant("Abad")});
    EXPECT_EQ(rs.field("Codigo").toLong(), 2);
    // The second value decides inside the group: Ruiz sorts before S and is skipped, Zamora sorts
    // after it.
    rs.seek(QStringLiteral(">="), {Variant("Bilbao"), Variant("S")});
    EXPECT_EQ(rs.field("Codigo").toLong(), 1);

    // Null sorts first, and moves cross it both ways.
    rs.moveFirst();
    EXPECT_EQ(rs.field("Codigo").toLong(), 5);
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{5, 3, 1, 2, 4}));
    rs.moveLast();
    QList<int> atras;
    while (!rs.bof()) {
        atras << rs.field("Codigo").toLong();
        rs.movePrevious();
    }
    EXPECT_EQ(atras, (QList<int>{4, 2, 1, 3, 5}));
    // Null counts as less than any text here, so the row without a city is what comes before
    // Bilbao.
    rs.seek(QStringLiteral("<"), Variant("Bilbao"));
    EXPECT_EQ(rs.field("Codigo").toLong(), 5);
    // Seek treats Null as a key that can be equal, unlike the "=" of SQL, where a comparison with
    // Null is not true.
    rs.seek(QStringLiteral("="), Variant::null());
    EXPECT_EQ(rs.field("Codigo").toLong(), 5);
}

TEST_F(RecordsetTest, DuplicateKeysOfAnIndexAreWalkedInInsertionOrderBothWays)
{
    bd->createIndex(QStringLiteral("Clientes"), Indice("CLI_CIUDAD", {"Ciudad"}));
    // The position in the array plus one is the code: Avila has 2 and 5, Lugo has 1, 3, 4 and 7,
    // Zamora has 6. Within one city the codes therefore show the insertion order.
    const QString ciudades[] = {"Lugo", "Avila", "Lugo", "Lugo", "Avila", "Zamora", "Lugo"};
    for (int i = 0; i < 7; ++i)
        alta(i + 1, QStringLiteral("N%1").arg(i + 1), ciudades[i]);
    alta(8, QStringLiteral("N8")); // Null city, first
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.setIndex(QStringLiteral("CLI_CIUDAD"));
    rs.moveFirst();
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{8, 2, 5, 1, 3, 4, 7, 6}));
    // The first of the four equal keys is found, whatever the case of the text sought.
    rs.seek(QStringLiteral("="), Variant("lugo"));
    EXPECT_EQ(rs.field("Codigo").toLong(), 1);
    rs.moveNext();
    // The deletion happens in the middle of a run of equal keys. The set must remember its place
    // by more than the key, or the next move could return to 1 or jump past 4 and 7.
    rs.deleteRecord(); // 3
    rs.moveNext();
    EXPECT_EQ(rs.field("Codigo").toLong(), 4);
    // "<=" lands on the last of the equal keys, 7, so the walk backwards passes the whole run; 3
    // is missing because it was deleted above.
    rs.seek(QStringLiteral("<="), Variant("Lugo"));
    QList<int> atras;
    while (!rs.bof()) {
        atras << rs.field("Codigo").toLong();
        rs.movePrevious();
    }
    EXPECT_EQ(atras, (QList<int>{7, 4, 1, 5, 2, 8}));
    rs.seek(QStringLiteral(">"), Variant("Lugo"));
    EXPECT_EQ(rs.field("Codigo").toLong(), 6);
}

TEST_F(RecordsetTest, SeekOnTextIgnoresCase)
{
    alta(1, QStringLiteral("GARCIA"), QStringLiteral("MADRID"));
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.setIndex(QStringLiteral("CLI_CIU"));
    // Both parts of the key are given in another case, while the read below still returns the name
    // as it was stored.
    rs.seek(QStringLiteral("="), {Variant("madrid"), Variant("garcia")});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field("Nombre").toString(), QStringLiteral("GARCIA"));
}

TEST_F(RecordsetTest, MovesAroundADeletedRecordGoToItsNeighbours)
{
    for (int c : {1, 2, 3})
        alta(c, QStringLiteral("C%1").arg(c));
    for (auto tipo : {TipoRecordset::Tabla, TipoRecordset::Dynaset}) {
        SCOPED_TRACE(static_cast<int>(tipo));
        auto rs = bd->openRecordset(QStringLiteral("Clientes"), tipo);
        rs.moveFirst();
        rs.moveNext();
        // After a deletion the set stands in the gap the row left: there is no record to read, but
        // it is not at EOF, and a move goes to the neighbour on that side.
        rs.deleteRecord();
        EXPECT_EQ(numeroDeError([&] { rs.field("Codigo"); }), ErrNoRegistroActual);
        EXPECT_FALSE(rs.eof());
        rs.moveNext();
        EXPECT_EQ(rs.field("Codigo").toLong(), 3);
        // From 3 the previous row is now 1, as the gap is not a stop of its own.
        rs.movePrevious();
        EXPECT_EQ(rs.field("Codigo").toLong(), 1);
        rs.deleteRecord();
        // Going back from the place of the deleted first row reaches BOF. EOF stays false because
        // 3 still exists, and the next move forward finds it.
        rs.movePrevious();
        EXPECT_TRUE(rs.bof());
        EXPECT_FALSE(rs.eof());
        rs.moveNext();
        EXPECT_EQ(rs.field("Codigo").toLong(), 3);
        rs.deleteRecord();
        rs.moveNext();
        EXPECT_TRUE(rs.eof());
        EXPECT_TRUE(rs.bof()); // nothing left
        // Rows deleted through the set leave its count, for a Dynaset too. A row deleted by
        // another copy of the program is different: a Dynaset goes on counting it.
        EXPECT_EQ(rs.recordCount(), 0);
        // Put them back for the next kind.
        for (int c : {1, 2, 3})
            alta(c, QStringLiteral("C%1").arg(c));
    }
}

TEST_F(RecordsetTest, EmptySetIsAtBothEndsAndRefusesMovesAndReads)
{
    for (auto origen : {QStringLiteral("Clientes"), QStringLiteral("SELECT * FROM Clientes")}) {
        for (auto tipo : {TipoRecordset::Tabla, TipoRecordset::Dynaset, TipoRecordset::Snapshot}) {
            // A Tabla set is opened on a table name, so the SQL text, told apart by its initial S,
            // is left out for that kind.
            if (tipo == TipoRecordset::Tabla && origen.startsWith(u'S'))
                continue;
            auto rs = bd->openRecordset(origen, tipo);
            EXPECT_TRUE(rs.bof());
            EXPECT_TRUE(rs.eof());
            EXPECT_EQ(rs.recordCount(), 0);
            // Positions count from zero, so -1 can mean that there is no current record.
            EXPECT_EQ(rs.absolutePosition(), -1);
            EXPECT_EQ(numeroDeError([&] { rs.field("Codigo"); }), ErrNoRegistroActual);
            EXPECT_EQ(numeroDeError([&] { rs.moveNext(); }), ErrNoRegistroActual);
            EXPECT_EQ(numeroDeError([&] { rs.moveFirst(); }), ErrNoRegistroActual);
            // For a Snapshot the read-only check comes before the check for a current record, so
            // an empty one reports ErrSoloLectura.
            EXPECT_EQ(numeroDeError([&] { rs.edit(); }),
                      tipo == TipoRecordset::Snapshot ? ErrSoloLectura : ErrNoRegistroActual);
        }
    }
}

TEST_F(RecordsetTest, BookmarksAreTextsThatReturnToTheRecord)
{
    for (int c : {1, 2, 3, 4})
        alta(c, QStringLiteral("C%1").arg(c));
    for (auto tipo : {TipoRecordset::Tabla, TipoRecordset::Dynaset, TipoRecordset::Snapshot}) {
        auto rs = bd->openRecordset(QStringLiteral("Clientes"), tipo);
        rs.moveNext();
        rs.moveNext();
        // Two moves from the first row lead to the third, which is position 2 counting from zero;
        // 2 of 4 records gives 50 percent.
        const QString marca = rs.bookmark();
        EXPECT_EQ(rs.absolutePosition(), 2);
        EXPECT_DOUBLE_EQ(rs.percentPosition(), 50.0);
        rs.moveFirst();
        rs.setBookmark(marca);
        EXPECT_EQ(rs.field("Codigo").toLong(), 3);
        // A text that is no bookmark of the set is refused with the same error as a missing
        // record.
        EXPECT_EQ(numeroDeError([&] { rs.setBookmark(QStringLiteral("no")); }), ErrNoRegistroActual);
        rs.setAbsolutePosition(3);
        EXPECT_EQ(rs.field("Codigo").toLong(), 4);
    }
}

TEST_F(RecordsetTest, LastModifiedIsTheRecordAddedOrChangedWhileTheCurrentOneStays)
{
    alta(1, QStringLiteral("Uno"));
    alta(5, QStringLiteral("Cinco"));
    for (auto tipo : {TipoRecordset::Tabla, TipoRecordset::Dynaset}) {
        SCOPED_TRACE(static_cast<int>(tipo));
        auto rs = bd->openRecordset(QStringLiteral("Clientes"), tipo);
        // Before this set has written anything there is no last modified record, even though the
        // table has rows.
        EXPECT_EQ(numeroDeError([&] { rs.lastModified(); }), ErrNoRegistroActual);
        rs.addNew();
        // The record added in the first round stays in the table, so the second round needs
        // another code. The table ends with 1, 3, 4 and 5, the four records counted at the end.
        rs("Codigo") = Variant(int32_t(tipo == TipoRecordset::Tabla ? 3 : 4));
        rs("Nombre") = "Nuevo";
        rs.update();
        EXPECT_EQ(rs.field("Codigo").toLong(), 1); // the record current before AddNew
        // lastModified returns a bookmark, and adding a record does not move to it; the caller has
        // to go there.
        rs.setBookmark(rs.lastModified());
        EXPECT_EQ(rs.field("Nombre").toString(), QStringLiteral("Nuevo"));
        rs.moveFirst();
        rs.edit();
        rs("Nombre") = "Cambiado";
        rs.update();
        EXPECT_EQ(rs.field("Nombre").toString(), QStringLiteral("Cambiado"));
        // Moves away from the edited record first, so that returning to code 1 can only come from
        // the bookmark.
        rs.moveLast();
        rs.setBookmark(rs.lastModified());
        EXPECT_EQ(rs.field("Codigo").toLong(), 1);
    }
    EXPECT_EQ(bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla).recordCount(), 4);
}

TEST_F(RecordsetTest, TablaOrderFollowsTheIndexAndSeesNewRecords)
{
    for (int c : {30, 10, 20})
        alta(c, QStringLiteral("C%1").arg(c));
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{10, 20, 30}));
    // This row is written through the connection and not through rs, yet the open Tabla set meets
    // it in index order: 10, 15, 20, 30.
    alta(15, QStringLiteral("Otro"));
    rs.seek(QStringLiteral("="), Variant(int32_t(10)));
    rs.moveNext();
    EXPECT_EQ(rs.field("Codigo").toLong(), 15);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.absolutePosition(), 1);
}

TEST_F(RecordsetTest, TablaOnATableWithoutIndexWalksInInsertionOrder)
{
    // Created straight in SQLite, which gives a table with no index for the set to choose.
    dbtest::sqliteDirecto(*bd, QStringLiteral("CREATE TABLE Notas (Texto TEXT)"));
    for (const char* t : {"b", "a", "c"})
        bd->execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {Variant(t)});
    auto rs = bd->openRecordset(QStringLiteral("Notas"), TipoRecordset::Tabla);
    EXPECT_EQ(rs.index(), QString());
    QStringList vistos;
    // The column is called Texto and is read as "texto": field names ignore case.
    for (; !rs.eof(); rs.moveNext())
        vistos << rs.field("texto").toString();
    EXPECT_EQ(vistos, (QStringList{"b", "a", "c"}));
    // Seek needs an index to compare with, so without one it fails instead of scanning the table.
    EXPECT_EQ(numeroDeError([&] { rs.seek(QStringLiteral("="), Variant("a")); }), ErrIndiceNoExiste);
}

TEST_F(RecordsetTest, RefusedWritesRaiseTheirErrorNameTheFieldAndKeepTheEditOpen)
{
    alta(1, QStringLiteral("Existe"));
    // The numbers lie beyond what each type holds: 256 and -1 for a byte, 32768 for a 16-bit
    // integer, 1.0e10 for a 32-bit one and 1.0e39 for a float, whose limit is about 3.4e38.
    struct Caso
    {
        const char* campo;
        Variant valor;
        int error;
    } casos[] = {
        {"Nombre", Variant("un nombre de más de veinte letras"), ErrCampoDemasiadoPequeno},
        {"Nombre", Variant(""), ErrLongitudCero},
        {"Codigo", Variant::null(), ErrCampoRequerido},
        {"Codigo", Variant(1.0e10), ErrValorNumericoFueraRango},
        {"Codigo", Variant(int32_t(1)), ErrClaveDuplicada},
        {"Nivel", Variant(int32_t(256)), ErrValorNumericoFueraRango},
        {"Nivel", Variant(int32_t(-1)), ErrValorNumericoFueraRango},
        {"Orden", Variant(int32_t(32768)), ErrValorNumericoFueraRango},
        {"Descuento", Variant(1.0e39), ErrValorNumericoFueraRango},
        {"Alta", Variant("no es una fecha"), ErrTipoCampo},
        {"Saldo", Variant("doce"), ErrTipoCampo},
    };
    for (const auto& c : casos) {
        for (bool nuevo : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.campo)).arg(nuevo).toStdString());
            auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Dynaset);
            if (nuevo) {
                rs.addNew();
                // The new record gets a free code and a valid name first, so the one value
                // replaced below is the only reason for a refusal.
                rs("Codigo") = Variant(int32_t(2));
                rs("Nombre") = "Nuevo";
            } else {
                if (c.error == ErrClaveDuplicada) {
                    continue; // the only record already holds the key
                }
                rs.edit();
            }
            // Stands outside the try on purpose: assigning a bad value must not throw, as the
            // refusal is expected from update.
            rs(QString::fromLatin1(c.campo)) = c.valor;
            try {
                rs.update();
                ADD_FAILURE() << "accepted";
            } catch (const ErrorJurn& e) {
                EXPECT_EQ(e.numero(), c.error);
                // A duplicate key is reported with the name of the index, since a key may span
                // several fields; the other errors name the field.
                EXPECT_EQ(e.descripcion(),
                          DescripcionError(c.error, c.error == ErrClaveDuplicada ? QStringLiteral("CLI_COD")
                                                                                 : QString::fromLatin1(c.campo)));
            }
            // A refused update keeps the edit open, so the caller can correct the value and call
            // update again, or drop everything with cancelUpdate.
            EXPECT_NE(rs.editMode(), ModoEdicion::Ninguno);
            rs.cancelUpdate();
        }
    }
    auto rs = bd->openRecordset(QStringLiteral("SELECT * FROM Clientes"), TipoRecordset::Snapshot);
    // None of the refused writes left a trace: there is still one record, with its first name.
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Nombre").toString(), QStringLiteral("Existe"));
}

TEST_F(RecordsetTest, RequiredFieldLeftUnsetIsRefusedOnAddNew)
{
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.addNew();
    rs("Nombre") = "Sin código";
    EXPECT_EQ(numeroDeError([&] { rs.update(); }), ErrCampoRequerido);
    // The edit survived the refusal above, so setting the missing field and updating again is
    // enough, with no second addNew.
    rs("Codigo") = "7"; // a text converts to the field's type
    rs.update();
    rs.moveFirst();
    EXPECT_EQ(rs.field("Codigo"), Variant(int32_t(7)));
}

TEST_F(RecordsetTest, FieldTypesRoundTripAsTheirJetTypes)
{
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.addNew();
    // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value has
    // no direct int literal.
    rs("Codigo") = Variant(int32_t(-2147483647 - 1));
    rs("Nombre") = "Ñandú";
    rs("Alta") = Variant(QDateTime(QDate(2015, 2, 15), QTime(9, 5, 7)));
    // Text is read with a point for thousands and a comma for decimals, giving 1234.5678; the four
    // decimals are as many as Currency keeps.
    rs("Saldo") = "1.234,5678";
    rs("Activo") = Variant(true);
    rs("Descuento") = "12,5";
    rs("Nivel") = Variant(int32_t(255));
    rs("Orden") = Variant(2.5); // half to even
    rs("Precio") = Variant(0.1);
    rs("Notas") = QString(300, u'x');
    rs.update();
    rs.moveFirst();
    EXPECT_EQ(rs.field("Codigo"), Variant(int32_t(INT32_MIN)));
    EXPECT_EQ(rs.field("Nombre"), Variant(QStringLiteral("Ñandú")));
    EXPECT_EQ(rs.field("Alta").tipo(), TipoVariant::Date);
    EXPECT_EQ(rs.field("Alta").toDateTime(), QDateTime(QDate(2015, 2, 15), QTime(9, 5, 7)));
    EXPECT_EQ(rs.field("Saldo"), Variant::currency(1234.5678));
    EXPECT_EQ(rs.field("Activo"), Variant(true));
    EXPECT_EQ(rs.field("Descuento"), Variant(12.5f));
    EXPECT_EQ(rs.field("Nivel"), Variant(uint8_t(255)));
    EXPECT_EQ(rs.field("Orden"), Variant(int16_t(2)));
    EXPECT_EQ(rs.field("Precio"), Variant(0.1));
    EXPECT_EQ(rs.field("Notas").toString().size(), 300);
    // Ciudad was not assigned, so it is stored as Null and not as an empty text.
    EXPECT_EQ(rs.field("Ciudad"), Variant::null());
    EXPECT_EQ(rs.fieldType(4), TipoCampo::Boolean);
    EXPECT_EQ(rs.fieldName(2), QStringLiteral("Alta"));

    // What the file holds: ISO dates, -1 for True, REAL for Single.
    sqlite3_stmt* st = nullptr;
    // Reads through the SQLite handle, past the conversions of the record set, which would turn
    // the stored -1 back into True and the text back into a date.
    ASSERT_EQ(sqlite3_prepare_v2(bd->handle(), "SELECT Alta, Activo, typeof(Descuento), typeof(Codigo) FROM Clientes",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "2015-02-15 09:05:07");
    EXPECT_EQ(sqlite3_column_int(st, 1), -1);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "real");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), "integer");
    // Comes last because the texts returned by sqlite3_column_text belong to the statement and
    // stop being valid once it is finalized.
    sqlite3_finalize(st);
}

TEST_F(RecordsetTest, DatesAreStoredAsIsoTextWithTimeOnlyWhenThereIsOne)
{
    struct Caso
    {
        // A date is a count of days from 30/12/1899. The value 0.5 has no day part and is kept as
        // a time, 12:00:00, while 0 has no time either and is kept as the day itself, 1899-12-30.
        Variant valor;
        const char* guardado;
        const char* texto; // joined to text in SQL: as the program writes the date
    } casos[] = {{Variant(QDate(2015, 2, 15)), "2015-02-15", "15/02/2015"},
                 {Variant("15/02/2015 23:59:59"), "2015-02-15 23:59:59", "15/02/2015 23:59:59"},
                 {Variant::fecha(0.5), "12:00:00", "12:00:00"},
                 {Variant::fecha(0), "1899-12-30", "30/12/1899"}};
    int codigo = 0;
    for (const auto& c : casos) {
        auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
        rs.addNew();
        rs("Codigo") = Variant(int32_t(++codigo));
        rs("Alta") = c.valor;
        rs.update();
        auto leido = bd->openRecordset(QStringLiteral("SELECT Alta, Alta & '' AS Texto FROM Clientes WHERE Codigo = ?"),
                                       TipoRecordset::Snapshot, {Variant(int32_t(codigo))});
        EXPECT_EQ(leido.field("Texto").toString(), QString::fromLatin1(c.texto));
        EXPECT_EQ(
            dbtest::filasGuardadas(*bd, QStringLiteral("SELECT Alta FROM Clientes WHERE Codigo = %1").arg(codigo)),
            QStringList{QString::fromLatin1(c.guardado)});
        // Compares the numeric dates, so the trip to text and back must lose neither the day nor
        // the time.
        EXPECT_DOUBLE_EQ(leido.field("Alta").toFecha(), c.valor.toFecha());
    }
    // Inclusive BETWEEN on days works as text.
    auto rs = bd->openRecordset(QStringLiteral("SELECT count(*) AS n FROM Clientes WHERE Alta BETWEEN ? AND ?"),
                                TipoRecordset::Snapshot, {Variant(QDate(2015, 2, 15)), Variant(QDate(2015, 2, 15))});
    // Only the first row counts. "2015-02-15 23:59:59" is longer than the limit "2015-02-15" and
    // sorts after it, so a row with a time on the last day falls outside the range.
    EXPECT_EQ(rs.field("n").toLong(), 1);
}

TEST_F(RecordsetTest, ExpressionColumnsComeBackByStorageClass)
{
    alta(1, QStringLiteral("Uno"));
    auto rs = bd->openRecordset(QStringLiteral("SELECT Codigo, Nivel, 1 + 1 AS a, 5000000000 AS b, 1.5 AS c, 'x' AS d, "
                                               "NULL AS e, Alta FROM Clientes"),
                                TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field("a"), Variant(int32_t(2)));
    // 5000000000 does not fit in 32 bits, so this integer comes back as a Double, while 1 + 1
    // comes back as a Long.
    EXPECT_EQ(rs.field("b"), Variant(5000000000.0));
    EXPECT_EQ(rs.field("c"), Variant(1.5));
    EXPECT_EQ(rs.field("d"), Variant("x"));
    EXPECT_EQ(rs.field("e"), Variant::null());
    EXPECT_EQ(rs.field("Nivel"), Variant::null());
    EXPECT_EQ(rs.fieldType(0), TipoCampo::Long);
    EXPECT_EQ(rs.fieldType(2), TipoCampo::Long);
    EXPECT_TRUE(rs.fieldExists(QStringLiteral("CODIGO")));
    EXPECT_FALSE(rs.fieldExists(QStringLiteral("Falta")));
    EXPECT_EQ(numeroDeError([&] { rs.field("Falta"); }), ErrCampoNoExiste);
}

TEST_F(RecordsetTest, SnapshotsAndJoinsAreReadOnly)
{
    alta(1, QStringLiteral("Uno"));
    dbtest::sqliteDirecto(*bd, QStringLiteral("CREATE TABLE Pedidos (Cliente INTEGER, Importe REAL)"));
    bd->execute(QStringLiteral("INSERT INTO Pedidos VALUES (1, 10)"));
    // A row of a join, a group or a DISTINCT does not stand for one row of one table, so these
    // sets are read-only even when opened as a Dynaset.
    struct Caso
    {
        const char* sql;
        TipoRecordset tipo;
    } casos[] = {{"SELECT * FROM Clientes", TipoRecordset::Snapshot},
                 {"SELECT c.Nombre, p.Importe FROM Clientes c INNER JOIN Pedidos p ON p.Cliente = c.Codigo",
                  TipoRecordset::Dynaset},
                 {"SELECT Ciudad, count(*) AS n FROM Clientes GROUP BY Ciudad", TipoRecordset::Dynaset},
                 {"SELECT DISTINCT Nombre FROM Clientes", TipoRecordset::Dynaset}};
    for (const auto& c : casos) {
        auto rs = bd->openRecordset(QString::fromLatin1(c.sql), c.tipo);
        // Every one of these sets has a row, so the error comes from the set being read-only and
        // not from a missing record.
        EXPECT_EQ(numeroDeError([&] { rs.edit(); }), ErrSoloLectura) << c.sql;
        EXPECT_EQ(numeroDeError([&] { rs.addNew(); }), ErrSoloLectura) << c.sql;
        EXPECT_EQ(numeroDeError([&] { rs.deleteRecord(); }), ErrSoloLectura) << c.sql;
    }
}

TEST_F(RecordsetTest, DynasetOnOneTableWritesThroughItsColumnsAndRefusesExpressions)
{
    alta(1, QStringLiteral("Uno"), QStringLiteral("Lugo"));
    alta(2, QStringLiteral("Dos"), QStringLiteral("Lugo"));
    // N is another name for Nombre, so a write to it must reach that column, while Doble is
    // computed and has no column to write to. The descending order makes code 2 the first record.
    auto rs = bd->openRecordset(QStringLiteral("SELECT Codigo, Nombre AS N, Codigo * 2 AS Doble FROM [Clientes] AS c "
                                               "WHERE Ciudad = ? ORDER BY Codigo DESC"),
                                TipoRecordset::Dynaset, {Variant("Lugo")});
    EXPECT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.field("Codigo").toLong(), 2);
    rs.edit();
    rs("N") = "Segundo";
    // Unlike a bad value, which waits for update, a computed column is refused on assignment. The
    // edit stays open, and the update below still saves N.
    EXPECT_EQ(numeroDeError([&] { rs("Doble") = Variant(int32_t(1)); }), ErrSoloLectura);
    rs.update();
    EXPECT_EQ(rs.field("N").toString(), QStringLiteral("Segundo"));
    auto t = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    t.seek(QStringLiteral("="), Variant(int32_t(2)));
    EXPECT_EQ(t.field("Nombre").toString(), QStringLiteral("Segundo"));
    // Ciudad is not among the columns of the set, and an update through it leaves that field as it
    // was.
    EXPECT_EQ(t.field("Ciudad").toString(), QStringLiteral("Lugo"));
}

TEST_F(RecordsetTest, OutsideAnEditSettingAFieldOrUpdatingIsRefused)
{
    alta(1, QStringLiteral("Uno"));
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    EXPECT_EQ(numeroDeError([&] { rs("Nombre") = "x"; }), ErrSinEdicion);
    EXPECT_EQ(numeroDeError([&] { rs.update(); }), ErrSinEdicion);
    EXPECT_EQ(numeroDeError([&] { rs.cancelUpdate(); }), ErrSinEdicion);
    rs.edit();
    rs("Nombre") = "Otro";
    rs.moveFirst(); // a move drops the edit
    EXPECT_EQ(rs.editMode(), ModoEdicion::Ninguno);
    EXPECT_EQ(rs.field("Nombre").toString(), QStringLiteral("Uno"));
}

TEST_F(RecordsetTest, RequeryReadsWhatOthersWrote)
{
    alta(1, QStringLiteral("Uno"));
    auto rs = bd->openRecordset(QStringLiteral("SELECT * FROM Clientes"), TipoRecordset::Snapshot);
    EXPECT_EQ(rs.recordCount(), 1);
    alta(2, QStringLiteral("Dos"));
    // A Snapshot keeps the rows it read when opened; the new one appears after requery, which also
    // returns to the first record.
    EXPECT_EQ(rs.recordCount(), 1);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field("Codigo").toLong(), 1);
}

TEST_F(RecordsetTest, ADynasetSurvivesWritesAndARollbackOnTheConnection)
{
    for (int c = 1; c <= 50; ++c)
        alta(c, QStringLiteral("C%1").arg(c));
    auto rs = bd->openRecordset(QStringLiteral("SELECT * FROM Clientes ORDER BY Codigo"), TipoRecordset::Dynaset);
    EXPECT_EQ(rs.field("Codigo").toLong(), 1);
    bd->beginTrans();
    bd->execute(QStringLiteral("UPDATE Clientes SET Nombre = 'x'"));
    rs.moveNext();
    EXPECT_EQ(rs.field("Nombre").toString(), QStringLiteral("x")); // what the open transaction wrote
    bd->rollback();
    QStringList nombres, esperados;
    // Walks the same open set after the rollback. The second row was shown as "x" during the
    // transaction and has to show C2 again, so values read earlier must not be kept.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        nombres << rs.field("Nombre").toString();
    for (int c = 1; c <= 50; ++c)
        esperados << QStringLiteral("C%1").arg(c); // as the rollback left them
    EXPECT_EQ(nombres, esperados);
}

TEST_F(RecordsetTest, OpeningUnknownSourcesIsRefused)
{
    EXPECT_EQ(numeroDeError([&] { bd->openRecordset(QStringLiteral("NoHay"), TipoRecordset::Tabla); }),
              ErrTablaNoExiste);
    // This name gets the same answer as a table that does not exist.
    EXPECT_EQ(numeroDeError([&] { bd->openRecordset(QStringLiteral("jurn_campos"), TipoRecordset::Dynaset); }),
              ErrTablaNoExiste);
    EXPECT_EQ(numeroDeError([&] { bd->openRecordset(QStringLiteral("SELECT * FROM NoHay")); }), ErrTablaNoExiste);
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    EXPECT_EQ(numeroDeError([&] { rs.setIndex(QStringLiteral("NoHay")); }), ErrIndiceNoExiste);
}

} // namespace
