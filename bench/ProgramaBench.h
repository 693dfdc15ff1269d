#pragma once

#include "common/modVariablesPublicas.h"
#include "platform/settings/Settings.h"

#include "EmpresaBench.h"
#include "RegistroTiempos.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

// What every benchmark program does around its own runs: the companies it measures on, each made once, and its
// main.

// The companies of the program by a key of its own (0 where it has only one), and the one open as the program's.
inline std::map<int, std::unique_ptr<EmpresaDeBench>>& EmpresasDeBench()
{
    static std::map<int, std::unique_ptr<EmpresaDeBench>> empresas;
    return empresas;
}

inline EmpresaDeBench*& EmpresaActual()
{
    static EmpresaDeBench* actual = nullptr;
    return actual;
}

// The company of that key, made and filled by `llenar` on its first call (not timed), and the program's company
// from then on until another is asked for.
inline EmpresaDeBench& PrepararEmpresa(int clave, const std::function<void(db::Database&)>& llenar,
                                       int modoPlano = SQLITE_OPEN_READWRITE)
{
    std::unique_ptr<EmpresaDeBench>& e = EmpresasDeBench()[clave];
    if (!e)
        e = std::make_unique<EmpresaDeBench>(llenar, modoPlano);
    else if (EmpresaActual() != e.get())
        e->usar();
    EmpresaActual() = e.get();
    return *e;
}

// The one company of a program that measures on one.
inline EmpresaDeBench& PrepararEmpresa(const std::function<void(db::Database&)>& llenar,
                                       int modoPlano = SQLITE_OPEN_READWRITE)
{
    return PrepararEmpresa(0, llenar, modoPlano);
}

// The plain connection of the program's company.
inline sqlite3* Plano()
{
    return EmpresaActual() ? EmpresaActual()->plano : nullptr;
}

// Closes the companies before their folders go.
inline void CerrarEmpresas()
{
    gBD.reset();
    settings::UsarCarpeta(QString());
    EmpresaActual() = nullptr;
    EmpresasDeBench().clear();
}

// Every benchmark program runs on a machine without a display (make bench, a build server): the widgets, fonts and
// printers some of them need come from Qt's offscreen platform, unless the caller chose a platform himself.
inline void SinPantalla()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

// For a program whose runs need no application object.
struct SinAplicacion
{
    SinAplicacion(int&, char**) {}
};

// The main of a benchmark program: headless, under an application object of kind `App` (QCoreApplication, or
// QApplication where fonts and printers are measured), every run selected on the command line, then `razones`
// prints the program's figures from the times and the companies are closed.
template <class App>
int EjecutarBench(int argc, char** argv, const std::function<void(const RegistroTiempos&)>& razones)
{
    SinPantalla();
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegistroTiempos t;
    benchmark::RunSpecifiedBenchmarks(&t);
    razones(t);
    CerrarEmpresas();
    benchmark::Shutdown();
    return 0;
}
