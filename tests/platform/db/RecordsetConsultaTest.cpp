// Record sets on SQL texts share the connection's prepared statements: these tests check that a reused
// statement never mixes two open sets, and that it follows the table after a change of its definition.
#include "platform/db/Recordset.h"
#include "DbTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

class RecordsetConsultaTest : public dbtest::FicheroTest
{
protected:
    void SetUp() override
    {
        FicheroTest::SetUp();
        bd->createTable(dbtest::tablaClientes());
        for (int c = 1; c <= 5; ++c)
            alta(c, QStringLiteral("C%1").arg(c));
    }

    Recordset abrir(const QString& sql, std::vector<Variant> parametros = {})
    {
        return bd->openRecordset(sql, TipoRecordset::Snapshot, parametros);
    }

    static QStringList nombres(Recordset& rs)
    {
        QStringList r;
        for (int i = 0; i < rs.fieldCount(); ++i)
            r << rs.fieldName(i);
        return r;
    }
};

const QString kTodos = QStringLiteral("SELECT * FROM Clientes WHERE Codigo >= ? ORDER BY Codigo");

TEST_F(RecordsetConsultaTest, TwoOpenSetsOnTheSameTextWalkApart)
{
    for (int vuelta = 0; vuelta < 2; ++vuelta) { // the second round runs on the statements kept by the first
        auto a = abrir(kTodos, {Variant(int32_t(1))});
        auto b = abrir(kTodos, {Variant(int32_t(3))});
        EXPECT_EQ(a.field("Codigo").toLong(), 1);
        EXPECT_EQ(b.field("Codigo").toLong(), 3);
        a.moveNext();
        b.moveNext();
        b.moveNext();
        EXPECT_EQ(a.field("Nombre").toString(), QStringLiteral("C2"));
        EXPECT_EQ(b.field("Nombre").toString(), QStringLiteral("C5"));
        b.moveNext();
        EXPECT_TRUE(b.eof());
        auto c = abrir(kTodos, {Variant(int32_t(2))}); // while b's statement is back in the cache and a's is out
        EXPECT_EQ(c.recordCount(), 4);
        EXPECT_EQ(a.recordCount(), 5);
        a.moveLast();
        EXPECT_EQ(a.field("Codigo").toLong(), 5);
    }
}

TEST_F(RecordsetConsultaTest, ValuesReadLateAreTheOnesTheRowHadWhenRead)
{
    auto rs = abrir(kTodos, {Variant(int32_t(1))});
    rs.moveNext();
    // The set read its rows when it was opened: a write afterwards does not change what it shows.
    bd->execute(QStringLiteral("UPDATE Clientes SET Nombre = 'x', Saldo = 7"));
    QStringList vistos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        vistos << rs.field("Nombre").toString() + u'/' + rs.field("Saldo").texto();
    EXPECT_EQ(vistos, QStringList({"C1/", "C2/", "C3/", "C4/", "C5/"}));
    auto nuevo = abrir(kTodos, {Variant(int32_t(5))});
    EXPECT_EQ(nuevo.field("Nombre").toString(), QStringLiteral("x"));
    EXPECT_EQ(nuevo.field("Saldo").tipo(), TipoVariant::Currency);
}

TEST_F(RecordsetConsultaTest, AKeptStatementFollowsChangesOfTheTable)
{
    {
        auto rs = abrir(kTodos, {Variant(int32_t(1))});
        EXPECT_FALSE(nombres(rs).contains(QStringLiteral("Zona")));
    }
    bd->createField(QStringLiteral("Clientes"), Campo(QStringLiteral("Zona"), TipoCampo::Integer));
    {
        auto rs = abrir(kTodos, {Variant(int32_t(1))});
        EXPECT_TRUE(nombres(rs).contains(QStringLiteral("Zona")));
        EXPECT_EQ(rs.fieldType(rs.fieldCount() - 1), TipoCampo::Integer);
    }

    // The same name made again with other fields: the set describes the new table.
    bd->deleteTable(QStringLiteral("Clientes"));
    TableDef t;
    t.nombre = QStringLiteral("Clientes");
    t.campos = {Campo(QStringLiteral("Codigo"), TipoCampo::Double), Texto(QStringLiteral("Otro"), 5)};
    bd->createTable(t);
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Otro) VALUES (2, 'z')"));
    {
        auto rs = abrir(kTodos, {Variant(int32_t(1))});
        EXPECT_EQ(nombres(rs), QStringList({"Codigo", "Otro"}));
        EXPECT_EQ(rs.field("Codigo").tipo(), TipoVariant::Double);
    }

    // Changed behind the engine's back, on its own connection.
    dbtest::sqliteDirecto(*bd, QStringLiteral("ALTER TABLE Clientes ADD COLUMN Extra INTEGER"));
    {
        auto rs = abrir(kTodos, {Variant(int32_t(1))});
        EXPECT_EQ(nombres(rs), QStringList({"Codigo", "Otro", "Extra"}));
        EXPECT_TRUE(rs.field("Extra").isNull());
    }
}

} // namespace
