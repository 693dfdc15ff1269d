#pragma once

#include "common/modVariablesPublicas.h"
#include "platform/settings/Settings.h"

#include "EmpresaBench.h"
#include "RegistroTiempos.h"
#include "SinPantalla.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

// What every benchmark program does around its own runs: the company it measures on, made once, and its main.

// The company of the program: a file of every table in a folder of its own, which is also the settings' folder,
// and a plain SQLite connection to it. Both connections write with synchronous = OFF, so that the figures are the
// work and not the disk's flush.
struct EmpresaDeBench
{
    QTemporaryDir carpeta;
    sqlite3* plano = nullptr;
};

inline std::unique_ptr<EmpresaDeBench>& EmpresaActual()
{
    static std::unique_ptr<EmpresaDeBench> e;
    return e;
}

// Made on the first call and the same afterwards: the file filled by `llenar` in one transaction (not timed),
// then opened as the program's company (gBD, gRutaBD, two decimals of currency).
inline EmpresaDeBench& PrepararEmpresa(const std::function<void(db::Database&)>& llenar)
{
    if (EmpresaActual())
        return *EmpresaActual();
    EmpresaActual() = std::make_unique<EmpresaDeBench>();
    EmpresaDeBench& e = *EmpresaActual();
    settings::UsarCarpeta(e.carpeta.path());
    auto bd = CrearEmpresaBench(e.carpeta);
    sqlite3_exec(bd->handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    bd->beginTrans();
    llenar(*bd);
    bd->commitTrans();
    gBD = bd;
    gRutaBD = bd->ruta();
    gTipoMoneda = 2;
    e.plano = AbrirSqlitePlano(bd->ruta(), SQLITE_OPEN_READWRITE);
    sqlite3_exec(e.plano, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    return e;
}

// The plain connection of the company made by PrepararEmpresa.
inline sqlite3* Plano()
{
    return EmpresaActual() ? EmpresaActual()->plano : nullptr;
}

// Closes the company before its folder goes.
inline void CerrarEmpresa()
{
    if (!EmpresaActual())
        return;
    sqlite3_close(EmpresaActual()->plano);
    gBD.reset();
    settings::UsarCarpeta(QString());
    EmpresaActual().reset();
}

// For a program whose runs need no application object.
struct SinAplicacion
{
    SinAplicacion(int&, char**) {}
};

// The main of a benchmark program: headless, under an application object of kind `App` (QCoreApplication, or
// QApplication where fonts and printers are measured), every run selected on the command line, then `razones`
// prints the program's figures from the times and the company is closed.
template <class App>
int EjecutarBench(int argc, char** argv, const std::function<void(const RegistroTiempos&)>& razones)
{
    SinPantalla();
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegistroTiempos t;
    benchmark::RunSpecifiedBenchmarks(&t);
    razones(t);
    CerrarEmpresa();
    benchmark::Shutdown();
    return 0;
}
