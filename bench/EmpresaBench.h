#pragma once

#include "platform/db/Database.h"
#include "schema/Esquema.h"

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
