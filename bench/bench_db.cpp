// Cost of the database layer against plain SQLite on the same file:
//  (a) seek one row by a text key and read five fields, on 10 000 and 1 000 000 rows;
//  (b) AddNew/Update of 50 rows in one transaction against 50 prepared INSERTs;
//  (c) opening a Tabla record set on the 1 000 000-row table;
//  (d) a Dynaset walked from its first to its last row over 100 000 rows, four fields read on each, against
//      the same reads in plain SQLite: the set's query once, then each row fetched by its key, since a
//      Dynaset shows what a row holds when it moves there and keeps no read open between calls; for
//      reference, also against one plain scan that holds its read open all along;
//  (e) a revisit of a row of that Dynaset (a bookmark set, four fields read) against one plain fetch by key.
// Both sides run on one connection with synchronous = OFF, so that the figures show the layer's own cost
// rather than the disk's. After the table it prints "ratio <name> <ours / plain>" and "ms <name> <value>".
#include "platform/db/Database.h"

#include "ProgramaBench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>

using namespace db;

namespace {

constexpr int kPequena = 10000;
constexpr int kGrande = 1000000;
constexpr int kRecorrido = 100000;

struct Fichero : FicheroBench
{
    Fichero() : FicheroBench(QStringLiteral("BENCH.MDB")) {}
    std::vector<QString> claves10k, claves1M;
    int siguienteLinea = 0;
};

Fichero* gFichero = nullptr;

QString referencia(int i)
{
    return QStringLiteral("REF-%1").arg(i, 8, 10, QLatin1Char('0'));
}

TableDef tablaArticulos(const QString& nombre)
{
    TableDef t;
    t.nombre = nombre;
    t.campos = {Texto("Referencia", 20, true),      Texto("Descripcion", 50),       Campo("Precio", TipoCampo::Single),
                Campo("Stock", TipoCampo::Long),    Campo("Alta", TipoCampo::Date), Texto("Familia", 10),
                Campo("Activo", TipoCampo::Boolean)};
    t.indices = {Clave("ART_REF", {"Referencia"})};
    return t;
}

// Fills a table with one transaction and one prepared INSERT.
void llenar(Database& bd, const QString& tabla, int filas)
{
    bd.createTable(tablaArticulos(tabla));
    sqlite3* con = bd.handle();
    sqlite3_exec(con, "BEGIN", nullptr, nullptr, nullptr);
    const QByteArray sql = QStringLiteral("INSERT INTO [%1] VALUES (?,?,?,?,?,?,?)").arg(tabla).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(con, sql.constData(), -1, &st, nullptr);
    std::mt19937 azar(7);
    for (int i = 0; i < filas; ++i) {
        const QByteArray ref = referencia(i).toUtf8();
        const QByteArray desc = QStringLiteral("Artículo número %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, ref.constData(), static_cast<int>(ref.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, desc.constData(), static_cast<int>(desc.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, static_cast<float>((azar() % 100000) / 100.0));
        sqlite3_bind_int(st, 4, static_cast<int>(azar() % 1000));
        sqlite3_bind_text(st, 5, "2015-02-15", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, "FAM", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 7, -1);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(con, "COMMIT", nullptr, nullptr, nullptr);
}

std::vector<QString> clavesAlAzar(int filas)
{
    std::mt19937 azar(42);
    std::vector<QString> r;
    for (int i = 0; i < 4096; ++i)
        r.push_back(referencia(static_cast<int>(azar() % filas)));
    return r;
}

Fichero& fichero()
{
    if (!gFichero) {
        gFichero = new Fichero;
        llenar(*gFichero->bd, QStringLiteral("Art10k"), kPequena);
        llenar(*gFichero->bd, QStringLiteral("Art1M"), kGrande);
        llenar(*gFichero->bd, QStringLiteral("Art100k"), kRecorrido);
        gFichero->bd->createTable(tablaArticulos(QStringLiteral("Lineas")));
        gFichero->claves10k = clavesAlAzar(kPequena);
        gFichero->claves1M = clavesAlAzar(kGrande);
    }
    return *gFichero;
}

// (a) ours: seek on the key of a Tabla record set, five fields read.
void seekNuestro(benchmark::State& state, const char* tabla, bool grande)
{
    Fichero& f = fichero();
    const auto& claves = grande ? f.claves1M : f.claves10k;
    auto rs = f.bd->openRecordset(QString::fromLatin1(tabla), TipoRecordset::Tabla);
    size_t i = 0;
    for (auto _ : state) {
        rs.seek(QStringLiteral("="), Variant(claves[i++ % claves.size()]));
        if (rs.noMatch())
            state.SkipWithError("no match");
        QString d = rs.field(QStringLiteral("Descripcion")).toString();
        float p = rs.field(QStringLiteral("Precio")).toSingle();
        int32_t s = rs.field(QStringLiteral("Stock")).toLong();
        double a = rs.field(QStringLiteral("Alta")).toFecha();
        QString fa = rs.field(QStringLiteral("Familia")).toString();
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(fa);
    }
}

// (a) plain: a prepared SELECT by the key, five columns read into the same Qt types.
void seekSqlite(benchmark::State& state, const char* tabla, bool grande)
{
    Fichero& f = fichero();
    const auto& claves = grande ? f.claves1M : f.claves10k;
    const QByteArray sql =
        QStringLiteral("SELECT Descripcion, Precio, Stock, Alta, Familia FROM [%1] WHERE Referencia = ?1")
            .arg(QLatin1String(tabla))
            .toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.bd->handle(), sql.constData(), -1, &st, nullptr);
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray clave = claves[i++ % claves.size()].toUtf8();
        sqlite3_bind_text(st, 1, clave.constData(), static_cast<int>(clave.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("no row");
        QString d = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        float p = static_cast<float>(sqlite3_column_double(st, 1));
        int32_t s = sqlite3_column_int(st, 2);
        QString a = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        QString fa = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(fa);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void BM_SeekNuestro10k(benchmark::State& s)
{
    seekNuestro(s, "Art10k", false);
}
void BM_SeekSqlite10k(benchmark::State& s)
{
    seekSqlite(s, "Art10k", false);
}
void BM_SeekNuestro1M(benchmark::State& s)
{
    seekNuestro(s, "Art1M", true);
}
void BM_SeekSqlite1M(benchmark::State& s)
{
    seekSqlite(s, "Art1M", true);
}

// (b) ours: 50 records through AddNew/Update in one transaction.
void BM_AltasNuestras50(benchmark::State& state)
{
    Fichero& f = fichero();
    auto rs = f.bd->openRecordset(QStringLiteral("Lineas"), TipoRecordset::Tabla);
    for (auto _ : state) {
        Transaccion t(*f.bd);
        for (int i = 0; i < 50; ++i) {
            const int n = f.siguienteLinea++;
            rs.addNew();
            rs.setField(QStringLiteral("Referencia"), Variant(referencia(n)));
            rs.setField(QStringLiteral("Descripcion"), Variant(QStringLiteral("Línea")));
            rs.setField(QStringLiteral("Precio"), Variant(1.5f));
            rs.setField(QStringLiteral("Stock"), Variant(int32_t(n)));
            rs.setField(QStringLiteral("Alta"), Variant(QDate(2015, 2, 15)));
            rs.setField(QStringLiteral("Familia"), Variant(QStringLiteral("FAM")));
            rs.setField(QStringLiteral("Activo"), Variant(true));
            rs.update();
        }
        t.commit();
    }
}

// (b) plain: 50 prepared INSERTs in one transaction.
void BM_AltasSqlite50(benchmark::State& state)
{
    Fichero& f = fichero();
    sqlite3* con = f.bd->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(con, "INSERT INTO Lineas VALUES (?,?,?,?,?,?,?)", -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_exec(con, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < 50; ++i) {
            const int n = f.siguienteLinea++;
            const QByteArray ref = referencia(n).toUtf8();
            const QByteArray desc = QStringLiteral("Línea").toUtf8();
            sqlite3_bind_text(st, 1, ref.constData(), static_cast<int>(ref.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, desc.constData(), static_cast<int>(desc.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, 1.5);
            sqlite3_bind_int(st, 4, n);
            sqlite3_bind_text(st, 5, "2015-02-15", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, "FAM", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 7, -1);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert");
            sqlite3_reset(st);
        }
        sqlite3_exec(con, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
}

// (c) opening a Tabla record set on the big table.
void BM_AbrirTabla1M(benchmark::State& state)
{
    Fichero& f = fichero();
    for (auto _ : state) {
        auto rs = f.bd->openRecordset(QStringLiteral("Art1M"), TipoRecordset::Tabla);
        benchmark::DoNotOptimize(rs);
    }
}

const QString kSqlRecorrido =
    QStringLiteral("SELECT Referencia, Descripcion, Precio, Stock FROM Art100k ORDER BY Referencia");

// The four fields of a row into the same Qt types on both sides.
struct Cuatro
{
    QString referencia, descripcion;
    float precio = 0;
    int32_t stock = 0;
};

void leerCuatro(const Recordset& rs, Cuatro& c)
{
    c.referencia = rs.field(QStringLiteral("Referencia")).toString();
    c.descripcion = rs.field(QStringLiteral("Descripcion")).toString();
    c.precio = rs.field(QStringLiteral("Precio")).toSingle();
    c.stock = rs.field(QStringLiteral("Stock")).toLong();
    benchmark::DoNotOptimize(c);
}

void leerCuatro(sqlite3_stmt* st, Cuatro& c)
{
    c.referencia = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    c.descripcion = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    c.precio = static_cast<float>(sqlite3_column_double(st, 2));
    c.stock = sqlite3_column_int(st, 3);
    benchmark::DoNotOptimize(c);
}

sqlite3_stmt* preparada(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(fichero().bd->handle(), sql, -1, &st, nullptr);
    return st;
}

const char* const kSqlPorClave = "SELECT Referencia, Descripcion, Precio, Stock FROM Art100k WHERE rowid = ?1";

// (d) ours: open, walk to the end, four fields of each row.
void BM_DynasetRecorridoNuestro(benchmark::State& state)
{
    Fichero& f = fichero();
    Cuatro c;
    for (auto _ : state) {
        auto rs = f.bd->openRecordset(kSqlRecorrido, TipoRecordset::Dynaset);
        long n = 0;
        for (; !rs.eof(); rs.moveNext(), ++n)
            leerCuatro(rs, c);
        if (n != kRecorrido)
            state.SkipWithError("rows");
    }
}

// (d) plain, the same reads: the query once for the keys, then each row by its key.
void BM_DynasetRecorridoSqlite(benchmark::State& state)
{
    sqlite3_stmt* claves = preparada("SELECT rowid FROM Art100k ORDER BY Referencia");
    sqlite3_stmt* fila = preparada(kSqlPorClave);
    Cuatro c;
    std::vector<int64_t> rowids;
    for (auto _ : state) {
        rowids.clear();
        while (sqlite3_step(claves) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(claves, 0));
        sqlite3_reset(claves);
        for (int64_t r : rowids) {
            sqlite3_bind_int64(fila, 1, r);
            if (sqlite3_step(fila) != SQLITE_ROW)
                state.SkipWithError("no row");
            leerCuatro(fila, c);
            sqlite3_reset(fila);
        }
    }
    sqlite3_finalize(fila);
    sqlite3_finalize(claves);
}

// (d) for reference: one scan holding its read open from the first row to the last.
void BM_DynasetRecorridoUnaLectura(benchmark::State& state)
{
    sqlite3_stmt* st = preparada(kSqlRecorrido.toUtf8().constData());
    Cuatro c;
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW)
            leerCuatro(st, c);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

std::vector<QString> marcasAlAzar(Recordset& rs)
{
    std::vector<QString> marcas;
    for (; !rs.eof(); rs.moveNext())
        marcas.push_back(rs.bookmark());
    std::mt19937 azar(11);
    std::shuffle(marcas.begin(), marcas.end(), azar);
    marcas.resize(4096);
    return marcas;
}

// (e) ours: back to a row already visited, four fields read.
void BM_DynasetRevisitaNuestra(benchmark::State& state)
{
    Fichero& f = fichero();
    auto rs = f.bd->openRecordset(kSqlRecorrido, TipoRecordset::Dynaset);
    const std::vector<QString> marcas = marcasAlAzar(rs);
    Cuatro c;
    size_t i = 0;
    for (auto _ : state) {
        rs.setBookmark(marcas[i++ % marcas.size()]);
        leerCuatro(rs, c);
    }
}

// (e) plain: one row fetched by its key.
void BM_DynasetRevisitaSqlite(benchmark::State& state)
{
    std::vector<int64_t> rowids;
    std::mt19937 azar(11);
    for (int i = 0; i < 4096; ++i)
        rowids.push_back(1 + static_cast<int64_t>(azar() % kRecorrido));
    sqlite3_stmt* st = preparada(kSqlPorClave);
    Cuatro c;
    size_t i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(st, 1, rowids[i++ % rowids.size()]);
        if (sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("no row");
        leerCuatro(st, c);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

BENCHMARK(BM_SeekNuestro10k);
BENCHMARK(BM_SeekSqlite10k);
BENCHMARK(BM_SeekNuestro1M);
BENCHMARK(BM_SeekSqlite1M);
BENCHMARK(BM_AltasNuestras50);
BENCHMARK(BM_AltasSqlite50);
BENCHMARK(BM_AbrirTabla1M);
BENCHMARK(BM_DynasetRecorridoNuestro)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DynasetRecorridoSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DynasetRecorridoUnaLectura)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DynasetRevisitaNuestra);
BENCHMARK(BM_DynasetRevisitaSqlite);

// The figures of the program from the times of its runs; the file goes with them.
void Razones(const RegistroTiempos& r)
{
    auto t = [&](const char* n) { return r.ns(n); };
    const auto ratio = [](const char* nombre, double a, double b) { ImprimirRazon(nombre, a, b); };
    ratio("seek_10k", t("BM_SeekNuestro10k"), t("BM_SeekSqlite10k"));
    ratio("seek_1M", t("BM_SeekNuestro1M"), t("BM_SeekSqlite1M"));
    ratio("seek_1M_vs_10k", t("BM_SeekNuestro1M"), t("BM_SeekNuestro10k"));
    // The same growth of plain SQLite, for reference: a deeper B-tree and a working set past the CPU caches.
    ratio("seek_sqlite_1M_vs_10k", t("BM_SeekSqlite1M"), t("BM_SeekSqlite10k"));
    ratio("addnew_update_50", t("BM_AltasNuestras50"), t("BM_AltasSqlite50"));
    ratio("dynaset_walk_100k", t("BM_DynasetRecorridoNuestro"), t("BM_DynasetRecorridoSqlite"));
    ratio("dynaset_walk_100k_vs_one_scan", t("BM_DynasetRecorridoNuestro"), t("BM_DynasetRecorridoUnaLectura"));
    ratio("dynaset_revisit", t("BM_DynasetRevisitaNuestra"), t("BM_DynasetRevisitaSqlite"));
    if (t("BM_AbrirTabla1M") > 0)
        std::printf("ms open_tabla_1M %.4f\n", t("BM_AbrirTabla1M") / 1e6);
    delete gFichero;
}

} // namespace

int main(int argc, char** argv)
{
    return EjecutarBench<QCoreApplication>(argc, argv, Razones);
}
