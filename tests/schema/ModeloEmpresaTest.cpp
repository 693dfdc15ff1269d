/*
 * Checks the company template: how it is built, when it is written, and what a refused build
 * leaves behind. The definitions in esquema serve as the expected result, and a database opened
 * from the template is compared with them table by table and row by row. The file tests work in
 * temporary folders, where the folder's listing and a file's bytes show whether anything was added
 * or overwritten.
 */
#include "schema/ModeloEmpresa.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "schema/DatosIniciales.h"
#include "schema/Esquema.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Hidden files are listed too, so that a leftover temporary file would show up in the comparisons.
// The order is by name.
QStringList Ficheros(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList NombresCampos(const db::TableDef& t)
{
    QStringList n;
    for (const auto& f : t.campos)
        n << f.nombre;
    return n;
}

} // namespace

TEST(ModeloEmpresaTest, TheTemplateHoldsEveryDefinedTableWithItsFieldsIndexesAndRows)
{
    auto bd = db::Database::open(EmpresaPrueba::Modelo());
    // The loop below looks up only defined tables, so this count is what would reveal an extra
    // one.
    EXPECT_EQ(bd->tableNames().size(), qsizetype(esquema::TablasEmpresa().size()));
    for (const auto& def : esquema::TablasEmpresa()) {
        const auto leida = bd->tableDef(def.nombre);
        ASSERT_TRUE(leida.has_value()) << def.nombre.toStdString();
        EXPECT_EQ(NombresCampos(*leida), NombresCampos(def)) << def.nombre.toStdString();
        ASSERT_EQ(leida->campos.size(), def.campos.size());
        // Fields are compared by position, which is why their order matters too. The size
        // assertion above keeps `i` within both lists.
        for (size_t i = 0; i < def.campos.size(); ++i) {
            EXPECT_EQ(leida->campos[i].tipo, def.campos[i].tipo)
                << def.nombre.toStdString() << "." << def.campos[i].nombre.toStdString();
            if (def.campos[i].tipo == db::TipoCampo::Text) {
                EXPECT_EQ(leida->campos[i].tamano, def.campos[i].tamano) << def.campos[i].nombre.toStdString();
            }
        }
        ASSERT_EQ(leida->indices.size(), def.indices.size()) << def.nombre.toStdString();
        for (size_t i = 0; i < def.indices.size(); ++i) {
            EXPECT_EQ(leida->indices[i].nombre, def.indices[i].nombre) << def.nombre.toStdString();
            EXPECT_EQ(leida->indices[i].campos, def.indices[i].campos) << def.nombre.toStdString();
        }
    }
    // The template rows, and nothing in "Datos Empresa": each company writes its own row.
    for (const auto& fila : esquema::DatosIniciales()) {
        db::Recordset rs = bd->openRecordset(fila.tabla, db::TipoRecordset::Tabla);
        std::vector<db::Variant> clave;
        // The outer loop follows the fields of the index and the inner one looks up each value, so
        // the key comes out in index order whatever the order of `fila.valores`.
        for (const QString& campo : esquema::DefinicionTabla(fila.tabla)->primerIndice()->campos)
            for (const auto& [nombre, valor] : fila.valores)
                if (nombre == campo)
                    clave.push_back(valor);
        rs.seek("=", clave);
        ASSERT_FALSE(rs.noMatch()) << fila.tabla.toStdString();
        for (const auto& [campo, valor] : fila.valores)
            EXPECT_EQ(rs.field(campo), valor) << campo.toStdString();
    }
    EXPECT_EQ(bd->openRecordset("Datos Empresa", db::TipoRecordset::Tabla).recordCount(), 0);
}

TEST(ModeloEmpresaTest, IsWrittenWhenMissingAndNeverOverwritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(esquema::AsegurarModelo(dir.path()));
    EXPECT_EQ(Ficheros(dir.path()), QStringList{"MODELO.MDB"}); // no temporary file left
    // The second call finds the file from the first and returns false: the result tells whether a
    // template was written.
    EXPECT_FALSE(esquema::AsegurarModelo(dir.path()));

    // A template of another case counts as the template; CrearModelo refuses an existing file and keeps it.
    QTemporaryDir otra;
    QFile f(otra.filePath("modelo.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();
    EXPECT_FALSE(esquema::AsegurarModelo(otra.path()));
    EXPECT_THROW(esquema::CrearModelo(otra.filePath("modelo.mdb")), ErrorJurn);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

TEST(ModeloEmpresaTest, AFailedBuildLeavesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder that does not exist: nothing can be written, and nothing is.
    EXPECT_THROW(esquema::CrearModelo(dir.filePath("falta/MODELO.MDB")), ErrorJurn);
    EXPECT_TRUE(Ficheros(dir.path()).isEmpty());

    // A definition refused half-way (the tables created before it are rolled back with the file).
    const QString ruta = dir.filePath("x.db");
    auto bd = db::Database::create(ruta);
    // The last definition is the one created beforehand, so a build that goes through the list in
    // order meets the clash after creating the others. The final check accepts this one table and
    // nothing else.
    bd->createTable(esquema::TablasEmpresa().back());
    EXPECT_THROW(esquema::CrearEstructuraEmpresa(*bd), ErrorJurn);
    EXPECT_EQ(bd->tableNames(), QStringList{esquema::TablasEmpresa().back().nombre});
}
