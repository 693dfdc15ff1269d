// Cost of the record windows against plain SQLite doing the same work on the same connection:
//  (a) the next customer shown through the record-form controller (the move, every field formatted into its box,
//      the name of its payment method looked up) against one prepared SELECT of that row by key reading every
//      column as text;
//  (b) a "Contiene" search of the search dialog's model over 100 000 articles (the cells of the list: the price
//      with IVA from the article's tax type, the stock and the place) against the same SELECT with SQLite's own
//      LIKE, reading the same columns as text; once with a text found in 1 % of the articles, once in 41 %.
// After the table it prints "ratio <name> <ours / plain>".
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "records/ControladorFicha.h"
#include "records/Fichas.h"
#include "records/ModeloBusqueda.h"
#include "schema/Esquema.h"

#include "EmpresaBench.h"
#include "RegistroTiempos.h"
#include "VistaNula.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <map>

namespace {

constexpr int kClientes = 10000;
constexpr int kArticulos = 100000;

QTemporaryDir* carpeta = nullptr;
sqlite3* gPlano = nullptr; // a connection of its own, with SQLite's own LIKE and functions

void Preparar()
{
    if (gBD)
        return;
    carpeta = new QTemporaryDir;
    auto bd = CrearEmpresaBench(*carpeta);
    sqlite3_exec(bd->handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    bd->beginTrans();
    for (int32_t f = 1; f <= 5; ++f)
        bd->execute(
            QStringLiteral("INSERT INTO [Formas de Pago] ([Codigo], [Numero Pagos], [Nombre]) VALUES (?, 1, ?)"),
            {f, QStringLiteral("Forma %1").arg(f)});
    for (int32_t t = 1; t <= 3; ++t)
        bd->execute(QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo], [Nombre], [IVA]) VALUES (?, ?, ?)"),
                    {t, QStringLiteral("Tipo %1").arg(t), float(t * 7)});
    for (int32_t c = 1; c <= kClientes; ++c)
        bd->execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo], [Razon Social], [Domicilio], [Codigo Postal], "
                                   "[Poblacion], [Provincia], [Telefono 1], [NIF], [Forma de Pago], [Tarifa], "
                                   "[Descuento PP], [Impuestos], [Antiguedad], [IBAN], [Entidad], [Sucursal], [DC], "
                                   "[Cuenta]) VALUES (?, ?, ?, ?, 'Madrid', 'Madrid', '910000000', '12345678Z', ?, 1, "
                                   "2.5, 'I', ?, 'ES91', '2100', '0418', '45', '0200051332')"),
                    {c, QStringLiteral("Cliente número %1").arg(c), QStringLiteral("Calle %1").arg(c),
                     int32_t(28000 + c % 100), int32_t(1 + c % 5), db::Variant(QDate(2015, 2, 15))});
    for (int32_t a = 1; a <= kArticulos; ++a)
        bd->execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia], [Descripcion], [Tipo Impuesto], [Stock], "
                                   "[Ubicacion], [PVP 1]) VALUES (?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("A%1").arg(a, 6, 10, QLatin1Char('0')), QStringLiteral("Artículo número %1").arg(a),
                     int32_t(1 + a % 3), double(a % 50), QStringLiteral("P%1").arg(a % 40), float(a % 1000) / 10.0f});
    bd->commitTrans();
    gBD = bd;
    gRutaBD = bd->ruta();
    gTipoMoneda = 2;
    gPlano = AbrirSqlitePlano(bd->ruta());
}

void SiguienteClienteFicha(benchmark::State& state)
{
    Preparar();
    VistaNula vista;
    fichas::PreguntasFicha preguntas;
    fichas::ControladorFicha c(fichas::DescriptorClientes(), vista, preguntas);
    c.cargar();
    c.ir_primero();
    const QString ultimo = QString::number(kClientes);
    for (auto _ : state) {
        if (vista.texto(0) == ultimo)
            c.ir_primero();
        c.ir_siguiente();
        benchmark::DoNotOptimize(vista.texto(1));
    }
}

void SiguienteClienteSqlite(benchmark::State& state)
{
    Preparar();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(gPlano, "SELECT * FROM \"Clientes\" WHERE \"Codigo\" = ?", -1, &st, nullptr);
    int codigo = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        codigo = codigo % kClientes + 1;
        sqlite3_bind_int(st, 1, codigo);
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                bytes += static_cast<size_t>(sqlite3_column_bytes(st, i)) + (sqlite3_column_text(st, i) ? 1 : 0);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
}

const char* TextoBuscado(const benchmark::State& state)
{
    return state.range(0) == 1 ? "número 12" : "5";
}

void ContieneModelo(benchmark::State& state)
{
    Preparar();
    fichas::ModeloBusqueda modelo(QStringLiteral("Articulos"), QStringLiteral("Referencia"),
                                  QStringLiteral("Descripcion"));
    fichas::ModeloBusqueda::Consulta consulta;
    consulta.filtrar = true;
    consulta.campo = QStringLiteral("Descripcion");
    consulta.modo = fichas::ModoBusqueda::Contiene;
    consulta.texto = QString::fromUtf8(TextoBuscado(state));
    qsizetype filas = 0;
    for (auto _ : state)
        filas = modelo.filas(consulta).size();
    state.counters["filas"] = double(filas);
}

void ContieneSqlite(benchmark::State& state)
{
    Preparar();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(gPlano,
                       "SELECT \"Referencia\", \"Descripcion\", \"Ubicacion\", \"Stock\", \"PVP 1\", \"Tipo Impuesto\" "
                       "FROM \"Articulos\" WHERE \"Descripcion\" LIKE ? ORDER BY \"Referencia\"",
                       -1, &st, nullptr);
    const QByteArray patron =
        (QStringLiteral("%") + QString::fromUtf8(TextoBuscado(state)) + QStringLiteral("%")).toUtf8();
    size_t bytes = 0;
    int filas = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, patron.constData(), int(patron.size()), SQLITE_STATIC);
        filas = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++filas;
            for (int i = 0; i < 6; ++i)
                bytes += static_cast<size_t>(sqlite3_column_bytes(st, i)) + (sqlite3_column_text(st, i) ? 1 : 0);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.counters["filas"] = filas;
    benchmark::DoNotOptimize(bytes);
}

} // namespace

BENCHMARK(SiguienteClienteFicha)->Unit(benchmark::kMicrosecond);
BENCHMARK(SiguienteClienteSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(ContieneModelo)->Arg(1)->Arg(41)->Unit(benchmark::kMillisecond);
BENCHMARK(ContieneSqlite)->Arg(1)->Arg(41)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegistroTiempos t;
    benchmark::RunSpecifiedBenchmarks(&t);
    ImprimirRazon("siguiente_cliente_vs_sqlite", t.ns("SiguienteClienteFicha"), t.ns("SiguienteClienteSqlite"), 2);
    ImprimirRazon("contiene_1pc_vs_sqlite", t.ns("ContieneModelo/1"), t.ns("ContieneSqlite/1"), 2);
    ImprimirRazon("contiene_41pc_vs_sqlite", t.ns("ContieneModelo/41"), t.ns("ContieneSqlite/41"), 2);
    sqlite3_close(gPlano);
    gBD.reset();
    delete carpeta;
    return 0;
}
