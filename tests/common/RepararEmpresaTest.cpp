/*
 * Tests the compaction of the company database: which data and definitions survive, what a failure
 * leaves on disk, and what happens while another copy of the program has the file open.
 * RepararEmpresa closes the shared gBD handle, so the tests call AsegurarBDEmpresa before they
 * read the data again. OtraCopia takes text orders and its replies show what the other copy sees.
 * Folder listings taken before and after reveal any temporary file left behind.
 */
#include "common/RepararEmpresa.h"
#include "common/AbrirEmpresa.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/EmpresaPrueba.h"
#include "support/ErroresPrueba.h"
#include "support/OtraCopia.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Hidden files are listed too, so a leftover with a dotted name is noticed, and sorting by name
// makes two listings directly comparable.
QStringList Ficheros(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray Leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(RepararEmpresaTest, KeepsTheDataAndClosesTheSharedHandle)
{
    EmpresaPrueba e;
    for (int i = 1; i <= 200; ++i)
        e.insertar("Clientes", {{"Codigo", i}, {"Razon Social", QStringLiteral("Cliente %1").arg(i)}});
    // Removing 190 of the 200 rows leaves unused space inside the file for the compaction to
    // reclaim.
    e.bd().execute("DELETE FROM [Clientes] WHERE [Codigo] > 10");
    const auto antes = QFileInfo(e.ruta()).size();
    // A REPARA.MDB left by an earlier failure neither stops the repair nor is touched by it.
    {
        QFile f(e.ruta("REPARA.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("resto");
    }
    const QStringList ficheros = Ficheros(e.carpeta());

    RepararEmpresa();
    EXPECT_FALSE(gBD->isOpen());
    EXPECT_EQ(gRutaBD, "01.MDB");
    EXPECT_EQ(Ficheros(e.carpeta()), ficheros); // no temporary file left
    EXPECT_LE(QFileInfo(e.ruta()).size(), antes);
    // "resto" is five bytes long, so this size shows the old file was neither replaced nor
    // extended.
    EXPECT_EQ(QFileInfo(e.ruta("REPARA.MDB")).size(), 5);
    EXPECT_EQ(db::Database::integrityCheck(e.ruta()), QString());

    AsegurarBDEmpresa();
    EXPECT_EQ(e.contar("Clientes"), 10);
    db::Recordset rs = e.bd().openRecordset("Clientes", db::TipoRecordset::Tabla);
    // Looking a row up by its code checks that the key still leads to the right row, which the
    // count above cannot show.
    rs.seek("=", db::Variant(int32_t(7)));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field("Razon Social").texto(), "Cliente 7");
    EXPECT_EQ(rs.field("Codigo"), db::Variant(int32_t(7)));
    rs.close();
    // The definitions survive too: the first index is still the key.
    EXPECT_EQ(e.bd().tableDef("Clientes")->primerIndice()->campos, QStringList{"Codigo"});
}

TEST(RepararEmpresaTest, AFailureLeavesTheFileAsItWas)
{
    EmpresaPrueba e;
    // The handle is closed before the file is swapped, since an open one could go on using the
    // removed file.
    gBD->close();
    // A file that is no database: the compaction fails and the file stays, byte for byte.
    QFile::remove(e.ruta());
    {
        QFile f(e.ruta());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dañado");
    }
    const QStringList ficheros = Ficheros(e.carpeta());
    EXPECT_THROW(RepararEmpresa(), ErrorJurn);
    EXPECT_EQ(Ficheros(e.carpeta()), ficheros);
    QFile f(e.ruta());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "dañado");

    // With no database name set, the repair must throw as well, not return quietly.
    gRutaBD.clear();
    EXPECT_THROW(RepararEmpresa(), ErrorJurn);
}

// Another copy of the program with the file open: the repair never loses what it committed, and it goes on
// working, its open record sets included.
TEST(RepararEmpresaTest, AnotherCopyThatIsIdleKeepsItsRowsItsListAndCanSaveAfterwards)
{
    EmpresaPrueba e;
    // A table with no index: compaction by the engine's VACUUM would number its rows anew.
    db::TableDef notas;
    notas.nombre = "Notas";
    notas.campos = {db::Texto("Texto", 20)};
    e.bd().createTable(notas);
    for (int i = 1; i <= 10; ++i)
        e.bd().execute("INSERT INTO Notas (Texto) VALUES (?)", {db::Variant(QStringLiteral("n%1").arg(i))});
    e.bd().execute("DELETE FROM Notas WHERE Texto IN ('n1', 'n3', 'n5', 'n7', 'n9')");
    for (int i = 1; i <= 200; ++i)
        e.insertar("Clientes", {{"Codigo", i}, {"Razon Social", QStringLiteral("Cliente %1").arg(i)}});
    e.bd().execute("DELETE FROM [Clientes] WHERE [Codigo] > 10");

    OtraCopia otra;
    otra.orden("abrir " + e.ruta());
    otra.orden("sql INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (500, 'De la otra')");
    // The record set is left open in the middle of its rows, on n4, so that the repair happens
    // underneath it.
    EXPECT_EQ(otra.orden("dynaset SELECT Texto FROM Notas"), "n2");
    EXPECT_EQ(otra.orden("siguiente"), "n4");

    const auto antes = QFileInfo(e.ruta()).size();
    const QStringList ficheros = Ficheros(e.carpeta());
    RepararEmpresa();
    EXPECT_LT(QFileInfo(e.ruta()).size(), antes);
    EXPECT_EQ(Ficheros(e.carpeta()), ficheros);

    // The five rows left were numbers 2, 4, 6, 8 and 10. Had the repair renumbered them 1 to 5, a
    // list made earlier from the old numbers would miss n6 here.
    EXPECT_EQ(otra.orden("siguiente"), "n6");
    EXPECT_EQ(otra.orden("siguiente"), "n8");
    otra.orden("sql INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (501, 'Después')");
    AsegurarBDEmpresa();
    // Ten rows survive the deletion, and the other copy added 500 before the repair and 501 after
    // it.
    EXPECT_EQ(e.contar("Clientes"), 12);
    EXPECT_EQ(db::Database::integrityCheck(e.ruta()), QString());
}

TEST(RepararEmpresaTest, AnotherCopyInsideATransactionMakesTheRepairWaitThenSaySoAndLosesNothing)
{
    EmpresaPrueba e;
    e.insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Uno"}});
    OtraCopia otra;
    otra.orden("abrir " + e.ruta());
    // The insert stays uncommitted until "confirmar", so the repair meets a pending write it must
    // not discard.
    otra.orden("empezar");
    otra.orden("sql INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (600, 'Pendiente')");
    const QByteArray antes = Leer(e.ruta());
    const QStringList ficheros = Ficheros(e.carpeta());

    QString descripcion;
    // The repair gives up with the locked error, whose text names the file as "01.MDB" and not by
    // its full path.
    EXPECT_EQ(numeroDeError([] { RepararEmpresa(); }, &descripcion), db::ErrBloqueado);
    EXPECT_EQ(descripcion, db::DescripcionError(db::ErrBloqueado, "01.MDB"));
    EXPECT_EQ(Leer(e.ruta()), antes);
    EXPECT_EQ(Ficheros(e.carpeta()), ficheros);

    otra.orden("confirmar");
    RepararEmpresa(); // once the other copy is done
    AsegurarBDEmpresa();
    // Both "Uno" and "Pendiente" are there: the failed attempt did not harm the open transaction,
    // and the later repair kept its row.
    EXPECT_EQ(e.contar("Clientes"), 2);
}
