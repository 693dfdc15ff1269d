/*
 * Checks that Lectura walks the rows of a SELECT forward, one at a time, and agrees with the
 * database's own recordsets. The tests add rows with alta, build a Lectura from SQL text and
 * optional bound values, then call siguiente before reading fields with campo. Column counts,
 * names and types can be read before that first call, but values cannot. The tests also cover
 * several readers or statements open on the same bd, and statements refused on construction.
 */
#include "platform/db/Lectura.h"
#include "DbTestSupport.h"
#include "support/OtraCopia.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace db;
using dbtest::numeroDeError;

namespace {

class LecturaTest : public dbtest::FicheroTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, since the next line already uses bd.
        FicheroTest::SetUp();
        bd->createTable(dbtest::tablaClientes());
    }
};

TEST_F(LecturaTest, ReadsRowByRowWithTheFieldTypesAndBoundParameters)
{
    // The apostrophe in each name would end a quoted SQL literal early, so finding C'20 shows that
    // the value is bound and not pasted into the text.
    for (int c : {10, 20, 30})
        alta(c, QStringLiteral("C'%1").arg(c), QStringLiteral("Soria"));
    bd->execute(QStringLiteral("UPDATE [Clientes] SET [Descuento]=12.5, [Alta]=#02/15/2015# WHERE [Codigo]=20"));

    Lectura l(*bd,
              QStringLiteral("SELECT [Codigo], [Nombre], [Descuento], [Alta], [Codigo]*2 AS Doble FROM [Clientes] "
                             "WHERE [Nombre] >= ? ORDER BY [Codigo]"),
              {Variant(QStringLiteral("C'20"))});
    ASSERT_EQ(l.numeroCampos(), 5);
    EXPECT_EQ(l.nombreCampo(1), QStringLiteral("Nombre"));
    EXPECT_EQ(l.tipoCampo(2), TipoCampo::Single);
    // Doble is calculated, so it has no declared column type to report.
    EXPECT_EQ(l.tipoCampo(4), std::nullopt);
    EXPECT_EQ(numeroDeError([&] { l.campo(0); }), ErrNoRegistroActual);

    ASSERT_TRUE(l.siguiente());
    EXPECT_EQ(l.campo(0), Variant(int32_t(20)));
    EXPECT_EQ(l.campo(2).tipo(), TipoVariant::Single);
    EXPECT_EQ(l.campo(3).toDate(), QDate(2015, 2, 15));
    CeldasSql celdas;
    // guardar returns the index of the row's first cell in celdas, so i + 1 is Nombre, the second
    // column.
    const size_t i = l.guardar(celdas);
    EXPECT_EQ(celdas.variant(i + 1, TipoCampo::Text), Variant(QStringLiteral("C'20")));
    ASSERT_TRUE(l.siguiente());
    EXPECT_EQ(l.campo(4).toLong(), 60);
    EXPECT_FALSE(l.siguiente());
    // Asking again after the end must still give false and not start the rows over.
    EXPECT_FALSE(l.siguiente());
}

// A reading of a text read before reads the table as it stands: two open at once each read their own rows, and a
// field another copy added since shows in the next one.
TEST_F(LecturaTest, ReadingATextAgainSeesTheTableAsItStandsNow)
{
    for (int c : {1, 2})
        alta(c, QStringLiteral("N%1").arg(c));
    const QString sql = QStringLiteral("SELECT * FROM [Clientes] WHERE [Codigo] >= ? ORDER BY [Codigo]");
    int campos = 0;
    {
        Lectura a(*bd, sql, {Variant(int32_t(1))});
        Lectura b(*bd, sql, {Variant(int32_t(2))});
        // The calls are interleaved on purpose: a must give 1 then 2 while b, with the same text
        // but another bound value, gives only 2.
        ASSERT_TRUE(a.siguiente());
        ASSERT_TRUE(b.siguiente());
        EXPECT_EQ(a.campo(0), Variant(int32_t(1)));
        EXPECT_EQ(b.campo(0), Variant(int32_t(2)));
        ASSERT_TRUE(a.siguiente());
        EXPECT_EQ(a.campo(0), Variant(int32_t(2)));
        EXPECT_FALSE(b.siguiente());
        campos = a.numeroCampos();
    }
    // Both readers have been destroyed by now, so neither is open when the table is altered.
    OtraCopia otra;
    otra.orden(QStringLiteral("abrir ") + ruta);
    otra.orden(QStringLiteral("sqlite ALTER TABLE Clientes ADD COLUMN Zona TEXT(10)"));
    otra.orden(QStringLiteral("sqlite UPDATE Clientes SET Zona = 'Norte'"));
    Lectura l(*bd, sql, {Variant(int32_t(2))});
    ASSERT_TRUE(l.siguiente());
    ASSERT_EQ(l.numeroCampos(), campos + 1);
    // The added column comes last in SELECT *, so its zero-based index equals the old field count.
    EXPECT_EQ(l.nombreCampo(campos), QStringLiteral("Zona"));
    EXPECT_EQ(l.campo(campos), Variant(QStringLiteral("Norte")));
    EXPECT_EQ(l.campo(0), Variant(int32_t(2)));
}

TEST_F(LecturaTest, OtherStatementsRunWhileItReadsAndWritesAreRefused)
{
    for (int c : {1, 2, 3})
        alta(c, QStringLiteral("N%1").arg(c));
    Lectura l(*bd, QStringLiteral("SELECT [Codigo] FROM [Clientes] ORDER BY [Codigo]"));
    int filas = 0;
    while (l.siguiente()) {
        // This runs a second query on bd between two steps of l, which must keep its place and
        // still deliver all three rows.
        auto rs = bd->openRecordset(QStringLiteral("SELECT [Nombre] FROM [Clientes] WHERE [Codigo]=?"),
                                    TipoRecordset::Snapshot, {l.campo(0)});
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("N%1").arg(l.campo(0).toLong()));
        ++filas;
    }
    EXPECT_EQ(filas, 3);
    // The constructor itself must throw, as siguiente is never called; the count of 3 below
    // confirms that nothing was deleted.
    EXPECT_EQ(numeroDeError([&] { Lectura(*bd, QStringLiteral("DELETE * FROM [Clientes]")); }), ErrOperacionNoAdmitida);
    EXPECT_EQ(numeroDeError([&] { Lectura(*bd, QStringLiteral("SELECT [Nada] FROM [Clientes]")); }) != 0, true);
    EXPECT_EQ(bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Snapshot).recordCount(), 3);
}

TEST_F(LecturaTest, GivesWhatASnapshotOfTheSameSqlGives)
{
    alta(1, QStringLiteral("Uno"), QStringLiteral("Lugo"));
    alta(2, QStringLiteral("Ñandú"));
    bd->execute(
        QStringLiteral("UPDATE Clientes SET Alta = #02/15/2015#, Activo = True, Descuento = 12.5 WHERE Codigo = 2"));
    const QString sql = QStringLiteral("SELECT Codigo, Nombre, Ciudad, Alta, Activo, Descuento, Codigo * 2 AS Doble "
                                       "FROM Clientes WHERE Nombre LIKE ? ORDER BY Codigo DESC");
    const std::vector<Variant> patron{Variant("*n*")};
    QList<QList<Variant>> leidas;
    Lectura l(*bd, sql, patron);
    while (l.siguiente()) {
        QList<Variant> fila;
        for (int i = 0; i < l.numeroCampos(); ++i)
            fila << l.campo(i);
        // Valid indexes end at numeroCampos() - 1, so with seven columns index 7 must fail.
        EXPECT_EQ(numeroDeError([&] { l.campo(l.numeroCampos()); }), ErrCampoNoExiste);
        leidas << fila;
    }
    auto rs = bd->openRecordset(sql, TipoRecordset::Snapshot, patron);
    QList<QList<Variant>> esperadas;
    for (; !rs.eof(); rs.moveNext()) {
        QList<Variant> fila;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fila << rs.field(i);
        esperadas << fila;
    }
    // Two empty lists would also compare equal, so the size is pinned first; both names match *n*.
    ASSERT_EQ(esperadas.size(), 2);
    EXPECT_EQ(leidas, esperadas);
    // Descending order puts Codigo 2 first, the row whose Alta and Activo the UPDATE set.
    EXPECT_EQ(leidas[0][3].tipo(), TipoVariant::Date);
    EXPECT_EQ(leidas[0][4].tipo(), TipoVariant::Boolean);
}

} // namespace
