#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/ErroresPrueba.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

// The values of a statement's current row joined by "|": Null as "NULL", reals with `cifras` significant
// digits, the rest as SQLite gives their text.
inline QString filaComoTexto(sqlite3_stmt* st, int cifras)
{
    QStringList valores;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL:
            valores << QStringLiteral("NULL");
            break;
        case SQLITE_FLOAT:
            valores << QString::number(sqlite3_column_double(st, c), 'g', cifras);
            break;
        default:
            valores << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        }
    }
    return valores.join(u'|');
}

// The rows of plain SQLite text on the file's connection as the file holds them (reals with 17 digits): what
// another tool would read.
inline QStringList filasGuardadas(db::Database& bd, const QString& sql)
{
    QStringList filas;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(bd.handle(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw ErrorJurn(db::ErrMotor, QString::fromUtf8(sqlite3_errmsg(bd.handle())));
    while (sqlite3_step(st) == SQLITE_ROW)
        filas << filaComoTexto(st, 17);
    sqlite3_finalize(st);
    return filas;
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
