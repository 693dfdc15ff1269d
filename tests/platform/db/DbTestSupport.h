#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/ErroresPrueba.h"

#include <QTemporaryDir>
#include <sqlite3.h>
#include <functional>
#include <gtest/gtest.h>

namespace dbtest {

using ::descripcionDeError;
using ::numeroDeError;

// Runs plain SQLite text on the file's connection, as another tool would write to the file (the engine's
// own execute speaks only the program's dialect, which has no DDL).
inline void sqliteDirecto(db::Database& bd, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(bd.handle(), sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(error);
        sqlite3_free(error);
        throw ErrorJurn(db::ErrMotor, texto);
    }
}

// A table of every field type with a unique key and a second index on two fields.
inline db::TableDef tablaClientes()
{
    using namespace db;
    TableDef t;
    t.nombre = QStringLiteral("Clientes");
    FieldDef codigo = Campo(QStringLiteral("Codigo"), TipoCampo::Long);
    codigo.requerido = true;
    t.campos = {codigo,
                Texto(QStringLiteral("Nombre"), 20, false, false),
                Campo(QStringLiteral("Alta"), TipoCampo::Date),
                Campo(QStringLiteral("Saldo"), TipoCampo::Currency),
                Campo(QStringLiteral("Activo"), TipoCampo::Boolean),
                Campo(QStringLiteral("Descuento"), TipoCampo::Single),
                Campo(QStringLiteral("Nivel"), TipoCampo::Byte),
                Campo(QStringLiteral("Orden"), TipoCampo::Integer),
                Campo(QStringLiteral("Precio"), TipoCampo::Double),
                Memo(QStringLiteral("Notas")),
                Texto(QStringLiteral("Ciudad"), 20)};
    t.indices = {Clave(QStringLiteral("CLI_COD"), {QStringLiteral("Codigo")}),
                 Indice(QStringLiteral("CLI_CIU"), {QStringLiteral("Ciudad"), QStringLiteral("Nombre")})};
    return t;
}

// A new company file in a temporary folder.
class FicheroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ruta = dir.filePath(QStringLiteral("EMPRESA.MDB"));
        bd = db::Database::create(ruta);
    }

    // Adds a client through a Tabla record set.
    void alta(int codigo, const QString& nombre, const QString& ciudad = QString())
    {
        auto rs = bd->openRecordset(QStringLiteral("Clientes"), db::TipoRecordset::Tabla);
        rs.addNew();
        rs("Codigo") = db::Variant(int32_t(codigo));
        rs("Nombre") = nombre;
        rs("Ciudad") = ciudad.isNull() ? db::Variant::null() : db::Variant(ciudad);
        rs.update();
    }

    QTemporaryDir dir;
    QString ruta;
    std::shared_ptr<db::Database> bd;
};

} // namespace dbtest
