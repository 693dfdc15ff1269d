// Cost of a plain listing of 100 000 articles: five fields (reference, description, stock, first price and last
// purchase price, the last three summed) read to the end with their sums, the count of records for the progress
// bar and the sums line made; against plain SQLite stepping through the same query and reading the same columns.
// And the first page of it: the listing set up, its query opened and its first 50 rows read with their cell texts
// made, against plain SQLite reading 1 000 rows of the same query. After the table it prints
// "ratio listado_100000_vs_sqlite" and "ratio primera_pagina_vs_1000_filas".
#include "common/modVariablesPublicas.h"
#include "listings/ConfiguracionListado.h"
#include "listings/ConsultaListado.h"
#include "listings/EjecucionListado.h"
#include "platform/db/Database.h"

#include "ProgramaBench.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kArticulos = 100000;
constexpr int kPrimeraPagina = 50;
constexpr int kFilasSqlite = 1000;

const char* const kSqlPlano = "SELECT \"Referencia\", \"Descripcion\", \"Stock\", \"PVP 1\", \"Ultimo Precio Compra\" "
                              "FROM \"Articulos\" ORDER BY \"Referencia\"";

// The company of 100 000 articles, made on the first call.
void Preparar()
{
    PrepararEmpresa(
        [](db::Database& bd) {
            for (int32_t i = 1; i <= kArticulos; ++i)
                bd.execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia], [Descripcion], [Stock], [PVP 1], "
                                          "[Ultimo Precio Compra], [Familia]) VALUES (?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("R%1").arg(i, 6, 10, QChar(u'0')),
                            QStringLiteral("Artículo número %1").arg(i), double(i % 500) / 4,
                            float(int64_t(i) * 7919 % 100000) / 100.0f, float(int64_t(i) * 104729 % 50000) / 100.0f,
                            int32_t(i % 20)});
        },
        SQLITE_OPEN_READONLY);
}

// The listing asked for, on the company.
listados::PeticionListado Peticion()
{
    Preparar();
    const QString tabla = QStringLiteral("Articulos");
    const auto c = listados::ConfigurarListado(tabla, QString(), 0, QDate(2026, 12, 15), 0);
    listados::PeticionListado p = listados::PeticionInicial(c, tabla, QString(), 0);
    for (const char* campo : {"Referencia", "Descripcion", "Stock", "PVP 1", "Ultimo Precio Compra"})
        p.elegidos << int(c.campos.indexOf(QString::fromUtf8(campo)));
    std::sort(p.elegidos.begin(), p.elegidos.end());
    p.sumas = true;
    return p;
}

void ListadoJurn(benchmark::State& state)
{
    const listados::PeticionListado p = Peticion();
    for (auto _ : state) {
        const listados::ConsultaListado c = listados::ConstruirConsulta(p);
        listados::EjecucionListado e(p, c);
        e.leer(kPrimeraPagina);
        benchmark::DoNotOptimize(e.totalRegistros());
        e.leer();
        benchmark::DoNotOptimize(e.filasSumas());
        if (e.numeroFilas() != kArticulos)
            state.SkipWithError("rows missing");
    }
}

// Steps through `filas` rows of the query (all with a negative number), reading every column as a program shows
// it and summing the three amounts.
double LeerPlano(int filas)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Plano(), kSqlPlano, -1, &st, nullptr);
    double suma = 0;
    size_t bytes = 0;
    for (int n = 0; (filas < 0 || n < filas) && sqlite3_step(st) == SQLITE_ROW; ++n) {
        bytes += size_t(sqlite3_column_bytes(st, 0)) + size_t(sqlite3_column_bytes(st, 1));
        benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
        suma += sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4);
    }
    sqlite3_finalize(st);
    return suma + double(bytes);
}

void ListadoSqlite(benchmark::State& state)
{
    Preparar();
    for (auto _ : state)
        benchmark::DoNotOptimize(LeerPlano(-1));
}

void PrimeraPaginaJurn(benchmark::State& state)
{
    const listados::PeticionListado p = Peticion();
    for (auto _ : state) {
        const listados::ConsultaListado c = listados::ConstruirConsulta(p);
        listados::EjecucionListado e(p, c);
        e.leer(kPrimeraPagina);
        for (int f = 0; f < kPrimeraPagina; ++f)
            for (int col = 0; col < 5; ++col)
                benchmark::DoNotOptimize(e.texto(f, col));
    }
}

void MilFilasSqlite(benchmark::State& state)
{
    Preparar();
    for (auto _ : state)
        benchmark::DoNotOptimize(LeerPlano(kFilasSqlite));
}

} // namespace

BENCHMARK(ListadoJurn)->Unit(benchmark::kMillisecond);
BENCHMARK(ListadoSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraPaginaJurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(MilFilasSqlite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return EjecutarBench<QApplication>(argc, argv, [](const RegistroTiempos& t) {
        ImprimirRazon("listado_100000_vs_sqlite", t.ns("ListadoJurn"), t.ns("ListadoSqlite"), 2);
        ImprimirRazon("primera_pagina_vs_1000_filas", t.ns("PrimeraPaginaJurn"), t.ns("MilFilasSqlite"), 2);
    });
}
