#pragma once

#include "common/modVariablesPublicas.h"
#include "platform/db/ColacionJurn.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "schema/Esquema.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

// The files a benchmark measures on, made before the timings. Every connection to them writes with
// synchronous = OFF, so that the figures are the work and not the disk's flush.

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
    sqlite3_exec(plano, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    return plano;
}

// A file of the database layer, with no table yet, in a temporary folder of its own that goes with it.
struct FicheroBench
{
    explicit FicheroBench(const QString& nombre = QStringLiteral("bench.jurn"))
        : bd(db::Database::create(carpeta.filePath(nombre)))
    {
        sqlite3_exec(bd->handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    }

    QTemporaryDir carpeta;
    std::shared_ptr<db::Database> bd;
};

// A company of a benchmark: a file with every table of a company, its folder also the settings' folder, filled by
// `llenar` in one transaction while it is the program's company, and a plain SQLite connection to it (opened with
// `modoPlano`) for the same work done without the program.
struct EmpresaDeBench : FicheroBench
{
    explicit EmpresaDeBench(const std::function<void(db::Database&)>& llenar, int modoPlano = SQLITE_OPEN_READWRITE)
    {
        for (const db::TableDef& t : esquema::TablasEmpresa())
            bd->createTable(t);
        usar();
        bd->beginTrans();
        llenar(*bd);
        bd->commitTrans();
        plano = AbrirSqlitePlano(bd->ruta(), modoPlano);
    }
    ~EmpresaDeBench() { sqlite3_close(plano); }
    EmpresaDeBench(const EmpresaDeBench&) = delete;
    EmpresaDeBench& operator=(const EmpresaDeBench&) = delete;

    // Opens it as the program opens a company: gBD, gRutaBD, two decimals of currency and the settings of its
    // folder.
    void usar() const
    {
        settings::UsarCarpeta(carpeta.path());
        gBD = bd;
        gRutaBD = bd->ruta();
        gTipoMoneda = 2;
    }

    sqlite3* plano = nullptr;
};
