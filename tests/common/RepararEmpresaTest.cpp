#include "common/RepararEmpresa.h"
#include "common/AbrirEmpresa.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QStringList Ficheros(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(RepararEmpresaTest, KeepsTheDataAndClosesTheSharedHandle)
{
    EmpresaPrueba e;
    for (int i = 1; i <= 200; ++i)
        e.insertar("Clientes", {{"Codigo", i}, {"Razon Social", QStringLiteral("Cliente %1").arg(i)}});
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
    EXPECT_EQ(QFileInfo(e.ruta("REPARA.MDB")).size(), 5);
    EXPECT_EQ(db::Database::integrityCheck(e.ruta()), QString());

    AsegurarBDEmpresa();
    EXPECT_EQ(e.contar("Clientes"), 10);
    db::Recordset rs = e.bd().openRecordset("Clientes", db::TipoRecordset::Tabla);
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

    gRutaBD.clear();
    EXPECT_THROW(RepararEmpresa(), ErrorJurn);
}
