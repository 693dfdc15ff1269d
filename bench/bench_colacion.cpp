// Cost of sorting with the "JURN" collation against SQLite's own BINARY and NOCASE, on the same rows: the
// figures to read are the ratios between the three.
#include "platform/db/JetSql.h"

#include "ProgramaBench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Hands back an open in-memory database that the caller must close. RegistrarFuncionesJet runs on
// this very connection because SQLite keeps collations per connection.
sqlite3* Base()
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    db::RegistrarFuncionesJet(db);
    sqlite3_exec(db, "CREATE TABLE t (r TEXT)", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?)", -1, &st, nullptr);
    const char* nombres[] = {"Cafe molido", "TORNILLO M8", "Arandela", "Muñeca", "ÁRBOL", "camión", "Zapato"};
    for (int i = 0; i < 20000; ++i) {
        // 7919 shares no factor with 20000, so the suffixes are 0 to 19999 in scattered order
        // without repeats; i = 3 gives "Muñeca 3757".
        const std::string s = std::string(nombres[i % 7]) + " " + std::to_string((i * 7919) % 20000);
        // SQLITE_TRANSIENT makes SQLite copy the text, since s dies at the end of each pass.
        sqlite3_bind_text(st, 1, s.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return db;
}

// The table is filled before the timed loop; without an index on r, every pass sorts all the rows
// again.
void Ordenar(benchmark::State& state, const char* colacion)
{
    sqlite3* db = Base();
    const std::string sql = std::string("SELECT r FROM t ORDER BY r COLLATE ") + colacion;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        // Rows are stepped through but not read, which keeps text conversion out of the figure.
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

} // namespace

// The second argument completes the run's name, "Ordenar/binary", by which main looks up its time.
BENCHMARK_CAPTURE(Ordenar, binary, "BINARY");
BENCHMARK_CAPTURE(Ordenar, nocase, "NOCASE");
BENCHMARK_CAPTURE(Ordenar, jurn, "JURN");

int main(int argc, char** argv)
{
    return EjecutarBench<SinAplicacion>(argc, argv, [](const RegistroTiempos& registro) {
        const double jurn = registro.ns("Ordenar/jurn");
        ImprimirRazon("jurn_vs_nocase", jurn, registro.ns("Ordenar/nocase"), 2);
        ImprimirRazon("jurn_vs_binary", jurn, registro.ns("Ordenar/binary"), 2);
    });
}
