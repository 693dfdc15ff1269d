// Cost of the article rules against plain SQLite doing the same reads on a connection of its own, on a company
// of 10 000 and one of 100 000 articles (the argument), in the same run:
//  (a) the next reference (SiguienteReferencia: the greatest reference, the proposal sought, padded to five digits)
//      against the same keyed reads in SQL: the last reference by the key's order and the look-up of the proposal;
//  (b) the price with IVA of an article with its rate looked up (the article read by its key, the rate of its tax
//      type read, the price computed and written as money) against the two keyed SELECTs and the same sum.
// After the table it prints "ratio <name> <ours / plain>" and, for each, how the ratio at 100 000 compares with
// the ratio at 10 000 ("ratio <name>_100000_vs_10000").
#include "articles/SiguienteReferencia.h"
#include "calculations/PrecioIVA.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"

#include "ProgramaBench.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

QString Referencia(int n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// The company of `articulos` articles, made once, opened as the program opens one (gBD).
EmpresaDeBench& Usar(int articulos)
{
    return PrepararEmpresa(
        articulos,
        [articulos](db::Database& bd) {
            for (int32_t t = 1; t <= 4; ++t)
                bd.execute(
                    QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo], [Nombre], [IVA]) VALUES (?, ?, ?)"),
                    {t, QStringLiteral("Tipo %1").arg(t), float(t * 7)});
            for (int32_t a = 1; a <= articulos; ++a)
                bd.execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia], [Descripcion], [Tipo Impuesto], "
                                          "[PVP 1]) VALUES (?, ?, ?, ?)"),
                           {Referencia(a), QStringLiteral("Artículo número %1").arg(a), int32_t(1 + a % 5),
                            float(a % 1000) / 10.0f});
        },
        SQLITE_OPEN_READONLY);
}

void SiguienteReferenciaJurn(benchmark::State& state)
{
    Usar(int(state.range(0)));
    QString r;
    for (auto _ : state)
        r = articulos::SiguienteReferencia();
    benchmark::DoNotOptimize(r);
}

bool Existe(sqlite3_stmt* st, const QByteArray& referencia)
{
    sqlite3_bind_text(st, 1, referencia.constData(), int(referencia.size()), SQLITE_STATIC);
    const bool hay = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return hay;
}

void SiguienteReferenciaSqlite(benchmark::State& state)
{
    EmpresaDeBench& e = Usar(int(state.range(0)));
    sqlite3_stmt* ultimo = nullptr;
    sqlite3_stmt* existe = nullptr;
    sqlite3_prepare_v2(e.plano, "SELECT \"Referencia\" FROM \"Articulos\" ORDER BY \"Referencia\" DESC LIMIT 1", -1,
                       &ultimo, nullptr);
    sqlite3_prepare_v2(e.plano, "SELECT 1 FROM \"Articulos\" WHERE \"Referencia\" = ?", -1, &existe, nullptr);
    QByteArray r;
    for (auto _ : state) {
        sqlite3_step(ultimo);
        const long long n = sqlite3_column_int64(ultimo, 0) + 1;
        sqlite3_reset(ultimo);
        r = QByteArray::number(n);
        if (Existe(existe, r))
            r.clear();
        else if (r.size() < 5 && Existe(existe, r.rightJustified(5, '0')))
            r.clear();
    }
    sqlite3_finalize(ultimo);
    sqlite3_finalize(existe);
    benchmark::DoNotOptimize(r);
}

// The articles priced in turn, spread over the whole table.
int Siguiente(int& n, int articulos)
{
    n = (n + 7919) % articulos;
    return n + 1;
}

void PrecioConIVAJurn(benchmark::State& state)
{
    const int articulos = int(state.range(0));
    Usar(articulos);
    int n = 0;
    QString precio;
    for (auto _ : state) {
        db::Recordset rs = busqueda::detalle::AbrirPorClave(QStringLiteral("Articulos"));
        rs.seek(QStringLiteral("="), db::Variant(Referencia(Siguiente(n, articulos))));
        const float tasa = calculos::TasaIVA(rs.field(QStringLiteral("Tipo Impuesto")));
        precio = Formato(db::Variant(calculos::PrecioConIVA(rs.field(QStringLiteral("PVP 1")).toSingle(), tasa)),
                         gTipoMoneda);
    }
    benchmark::DoNotOptimize(precio);
}

void PrecioConIVASqlite(benchmark::State& state)
{
    const int articulos = int(state.range(0));
    EmpresaDeBench& e = Usar(articulos);
    sqlite3_stmt* articulo = nullptr;
    sqlite3_stmt* tipo = nullptr;
    sqlite3_prepare_v2(e.plano, "SELECT \"PVP 1\", \"Tipo Impuesto\" FROM \"Articulos\" WHERE \"Referencia\" = ?", -1,
                       &articulo, nullptr);
    sqlite3_prepare_v2(e.plano, "SELECT \"IVA\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = ?", -1, &tipo, nullptr);
    int n = 0;
    QString precio;
    for (auto _ : state) {
        const QByteArray ref = Referencia(Siguiente(n, articulos)).toUtf8();
        sqlite3_bind_text(articulo, 1, ref.constData(), int(ref.size()), SQLITE_STATIC);
        sqlite3_step(articulo);
        const float p = float(sqlite3_column_double(articulo, 0));
        sqlite3_bind_int(tipo, 1, sqlite3_column_int(articulo, 1));
        sqlite3_reset(articulo);
        const float tasa = sqlite3_step(tipo) == SQLITE_ROW ? float(sqlite3_column_double(tipo, 0)) : 0.0f;
        sqlite3_reset(tipo);
        precio = QString::number(double(p + p * tasa / 100.0f), 'f', 2);
    }
    sqlite3_finalize(articulo);
    sqlite3_finalize(tipo);
    benchmark::DoNotOptimize(precio);
}

} // namespace

BENCHMARK(SiguienteReferenciaJurn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SiguienteReferenciaSqlite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrecioConIVAJurn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrecioConIVASqlite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return EjecutarBench<QCoreApplication>(argc, argv, [](const RegistroTiempos& t) {
        for (const char* prueba : {"SiguienteReferencia", "PrecioConIVA"}) {
            double razon[2] = {0, 0};
            int k = 0;
            for (const char* n : {"10000", "100000"}) {
                const std::string base = std::string(prueba) + "Jurn/" + n;
                const std::string plano = std::string(prueba) + "Sqlite/" + n;
                const std::string nombre = std::string(prueba) + "_" + n + "_vs_sqlite";
                ImprimirRazon(nombre.c_str(), t.ns(base), t.ns(plano), 2);
                razon[k++] = t.ns(plano) > 0 ? t.ns(base) / t.ns(plano) : 0;
            }
            const std::string crecimiento = std::string(prueba) + "_100000_vs_10000";
            ImprimirRazon(crecimiento.c_str(), razon[1], razon[0], 2);
        }
    });
}
