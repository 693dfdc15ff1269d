// Cost of the bulk change of the utilities: "Aumenta un Porcentaje:" 10, rounded to the money decimals, on the
// price "PVP 1" of 100 000 articles through the run (the records selected, each new value computed, written in one
// transaction and its four list texts built; no window), against plain SQLite running one UPDATE of that field in
// one transaction on a connection of its own in the same run. The prices are put back before each iteration, which
// is not timed. After the table it prints "ratio modificar_100000_vs_update <ours / plain>", and the same against
// plain SQLite writing the values one row at a time ("ratio modificar_100000_vs_update_por_fila").
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "utilities/ModificacionMasiva.h"

#include "EmpresaBench.h"
#include "RegistroTiempos.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kArticulos = 100000;

QTemporaryDir* carpeta = nullptr;
sqlite3* gPlano = nullptr;

void Preparar()
{
    if (gBD)
        return;
    carpeta = new QTemporaryDir;
    settings::UsarCarpeta(carpeta->path());
    auto bd = CrearEmpresaBench(*carpeta);
    bd->beginTrans();
    for (int i = 1; i <= kArticulos; ++i)
        bd->execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia], [Descripcion], [PVP 1], [PVP 2], [Stock]) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Artículo número %1").arg(i),
                     float(i % 1000) + 0.99f, float(i % 50), double(i % 7)});
    bd->commitTrans();
    gBD = bd;
    gRutaBD = bd->ruta();
    gTipoMoneda = 2;
    gPlano = AbrirSqlitePlano(bd->ruta(), SQLITE_OPEN_READWRITE);
}

void Reponer()
{
    gBD->execute(QStringLiteral("UPDATE [Articulos] SET [PVP 1] = [PVP 2] + 0.99"));
}

void ModificarJurn(benchmark::State& state)
{
    Preparar();
    utilidades::PeticionModificar p;
    p.tabla = QStringLiteral("Articulos");
    p.campo = QStringLiteral("PVP 1");
    p.operacion = utilidades::OperacionModificar::AumentaPorcentaje;
    p.valor = QStringLiteral("10");
    p.redondear = true;
    long filas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reponer();
        state.ResumeTiming();
        const auto r = utilidades::ModificarRegistros(*gBD, p, [](int) {});
        filas = long(r.filas.size());
        benchmark::DoNotOptimize(r.filas.back()[3]);
    }
    state.counters["registros"] = double(filas);
}

void ModificarSqlite(benchmark::State& state)
{
    Preparar();
    for (auto _ : state) {
        state.PauseTiming();
        Reponer();
        state.ResumeTiming();
        sqlite3_exec(gPlano, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(gPlano, "UPDATE \"Articulos\" SET \"PVP 1\" = round(\"PVP 1\" * 1.1, 2)", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(gPlano, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// Plain SQLite writing the same 100 000 values one statement per row (prepared once, by rowid): the floor of a run
// that computes each value outside the engine.
void UpdatePorFila(benchmark::State& state)
{
    Preparar();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(gPlano, "UPDATE \"Articulos\" SET \"PVP 1\" = ? WHERE rowid = ?", -1, &st, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        Reponer();
        state.ResumeTiming();
        sqlite3_exec(gPlano, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kArticulos; ++i) {
            sqlite3_bind_double(st, 1, i * 1.1);
            sqlite3_bind_int(st, 2, i);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(gPlano, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
}

} // namespace

BENCHMARK(ModificarJurn)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ModificarSqlite)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdatePorFila)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // headless on its own: no display is needed
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegistroTiempos t;
    benchmark::RunSpecifiedBenchmarks(&t);
    ImprimirRazon("modificar_100000_vs_update", t.ns("ModificarJurn/iterations:5"),
                  t.ns("ModificarSqlite/iterations:5"), 2);
    ImprimirRazon("modificar_100000_vs_update_por_fila", t.ns("ModificarJurn/iterations:5"),
                  t.ns("UpdatePorFila/iterations:5"), 2);
    sqlite3_close(gPlano);
    gBD.reset();
    settings::UsarCarpeta(QString());
    delete carpeta;
    return 0;
}
