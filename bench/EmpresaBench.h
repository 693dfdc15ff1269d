#pragma once

#include "platform/db/ColacionJurn.h"
#include "platform/db/Database.h"
#include "schema/Esquema.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <memory>

// A company file with every table and no rows, in a folder of the benchmark, to be filled in one transaction.
inline std::shared_ptr<db::Database> CrearEmpresaBench(const QTemporaryDir& carpeta)
{
    auto bd = db::Database::create(carpeta.filePath(QStringLiteral("bench.jurn")));
    for (const db::TableDef& t : esquema::TablasEmpresa())
        bd->createTable(t);
    return bd;
}

// A connection of plain SQLite to the file (read-only unless `modo` says otherwise), with SQLite's own LIKE and
// functions: the file's text columns are declared with the program's collation, which plain SQLite needs to read
// them.
inline sqlite3* AbrirSqlitePlano(const QString& ruta, int modo = SQLITE_OPEN_READONLY)
{
    sqlite3* plano = nullptr;
    sqlite3_open_v2(ruta.toUtf8().constData(), &plano, modo, nullptr);
    sqlite3_create_collation(plano, "JURN", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 return db::colacion::CompararUtf8(static_cast<const unsigned char*>(a), size_t(na),
                                                                   static_cast<const unsigned char*>(b), size_t(nb));
                             });
    return plano;
}
