// Cost of the cash close: 100 and 1 000 pending tickets, half in cash and half by card, carried into their two
// invoices (header, line, paid receipt), one link row and one mark per ticket, every listed ticket read again
// first, all in one transaction; against plain SQLite making the same writes (two headers, two lines, two
// receipts, the links and the marks) in one transaction on a connection of its own. The movements are listed
// before each run and the file put back after it, neither of them timed. After the table it prints "ratio <name>
// <value>": the time per ticket at 1 000 over the time per ticket at 100 (a ticket must not cost more in a
// larger close) and the close of 1 000 against plain SQLite.
#include "cashclose/CierreCaja.h"
#include "cashclose/MovimientosCaja.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"

#include "EmpresaBench.h"
#include "RegistroTiempos.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTickets = 1000;
const QDate kDia(2026, 12, 15);

QTemporaryDir* carpeta = nullptr;
sqlite3* gPlano = nullptr;

// Tickets 1 to 1 000, odd ones in cash and even ones by card, each of two lines.
void Preparar()
{
    if (gBD)
        return;
    carpeta = new QTemporaryDir;
    settings::UsarCarpeta(carpeta->path());
    auto bd = CrearEmpresaBench(*carpeta);
    sqlite3_exec(bd->handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    bd->beginTrans();
    bd->execute(QStringLiteral("INSERT INTO [Datos Empresa] ([Codigo], [Nombre], [Poblacion], [Cliente Tickets], "
                               "[Cliente Tarjeta]) VALUES (1, 'Empresa', 'Barcelona', 1, 2)"));
    bd->execute(
        QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo], [Nombre], [IVA]) VALUES (1, 'General', 21)"));
    for (int32_t c : {1, 2})
        bd->execute(
            QStringLiteral("INSERT INTO [Clientes] ([Codigo], [Razon Social], [Forma de Pago]) VALUES (?, ?, 1)"),
            {c, QStringLiteral("Cliente %1").arg(c)});
    for (int32_t t = 1; t <= kTickets; ++t) {
        bd->execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero], [Fecha], [Cliente], [Forma de "
                                   "Pago], [Entrega], [Facturado], [Documento]) VALUES (?, ?, 1, ?, 1000, 0, '')"),
                    {t, db::Variant(kDia), t % 2 ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta")});
        for (int16_t l = 1; l <= 2; ++l)
            bd->execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero], [Linea], [Articulo], "
                                       "[Cantidad], [Precio], [Descuento], [IVA], [Coste]) VALUES (?, ?, 'A1', 1, "
                                       "12.1, 0, 21, 5)"),
                        {t, l});
    }
    bd->commitTrans();
    gBD = bd;
    gRutaBD = bd->ruta();
    gTipoMoneda = 2;
    gClienteTickets = 1;
    gClienteTarjeta = 2;
    gPlano = AbrirSqlitePlano(bd->ruta(), SQLITE_OPEN_READWRITE);
    sqlite3_exec(gPlano, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
}

// The file as before a close, with tickets 1 to n pending and the rest invoiced elsewhere.
void Reponer(int n)
{
    gBD->beginTrans();
    for (const char* tabla : {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes",
                              "Tickets en Facturas de Venta"})
        gBD->execute(QStringLiteral("DELETE * FROM [%1]").arg(QString::fromLatin1(tabla)));
    gBD->execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=([Numero]>?), [Documento]=''"),
                 {int32_t(n)});
    gBD->commitTrans();
}

void Cierre(benchmark::State& state)
{
    Preparar();
    const int n = int(state.range(0));
    dlg::Respuestas::ModoPrueba dialogos([](const QString& fallo) { std::fprintf(stderr, "%s\n", qPrintable(fallo)); });
    // a close before the timed ones, as a program that has run a while has its statements prepared
    Reponer(n);
    cierre::RealizarCierre(QStringLiteral("15-12-2026"), cierre::CargarMovimientos(kDia));
    for (auto _ : state) {
        Reponer(n);
        const cierre::Movimientos carga = cierre::CargarMovimientos(kDia);
        QElapsedTimer reloj;
        reloj.start();
        const cierre::ResultadoCierre r = cierre::RealizarCierre(QStringLiteral("15-12-2026"), carga);
        state.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(r);
    }
}

void Ejecutar(sqlite3_stmt* st)
{
    sqlite3_step(st);
    sqlite3_reset(st);
}

void CierreSqlite(benchmark::State& state)
{
    Preparar();
    const int n = int(state.range(0));
    sqlite3_stmt* cabecera = nullptr;
    sqlite3_prepare_v2(gPlano,
                       "INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Cierre "
                       "Caja\", \"Observaciones\", \"Forma de Pago\", \"Razon Social\", \"Domicilio\", \"Poblacion\", "
                       "\"Provincia\", \"Codigo Postal\", \"Telefono\", \"Descuento PP\") VALUES (?, '2026-12-15', ?, "
                       "-1, '', 1, ?, '', '', '', 0, '', 0)",
                       -1, &cabecera, nullptr);
    sqlite3_stmt* linea = nullptr;
    sqlite3_prepare_v2(
        gPlano,
        "INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
        "\"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, 1, '', ?, 2500, "
        "1, 5000, 0, 21, 0)",
        -1, &linea, nullptr);
    sqlite3_stmt* recibo = nullptr;
    sqlite3_prepare_v2(gPlano,
                       "INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Factura\", \"Orden\", \"Cliente\", "
                       "\"Lugar Libramiento\", \"Fecha Libramiento\", \"Descripcion\", \"Vencimiento\", \"Importe\", "
                       "\"Estado\") VALUES (?, ?, 1, ?, 'Barcelona', '2026-12-15', ?, '2026-12-15', 6050, 'Pagado')",
                       -1, &recibo, nullptr);
    sqlite3_stmt* enlace = nullptr;
    sqlite3_prepare_v2(gPlano,
                       "INSERT INTO \"Tickets en Facturas de Venta\" (\"Numero Factura\", \"Numero Ticket\") VALUES "
                       "(?, ?)",
                       -1, &enlace, nullptr);
    sqlite3_stmt* marca = nullptr;
    sqlite3_prepare_v2(gPlano,
                       "UPDATE \"Cabecera Tickets de Venta\" SET \"Facturado\" = -1, \"Documento\" = ? WHERE "
                       "\"Numero\" = ?",
                       -1, &marca, nullptr);
    for (auto _ : state) {
        Reponer(n);
        QElapsedTimer reloj;
        reloj.start();
        sqlite3_exec(gPlano, "BEGIN", nullptr, nullptr, nullptr);
        for (int factura = 1; factura <= 2; ++factura) {
            const char* descripcion = factura == 1 ? "Tickets en Efectivo 15-12-2026" : "Tickets de Tarjeta 15-12-2026";
            sqlite3_bind_int(cabecera, 1, factura);
            sqlite3_bind_int(cabecera, 2, factura);
            sqlite3_bind_text(cabecera, 3, factura == 1 ? "Cliente 1" : "Cliente 2", -1, SQLITE_STATIC);
            Ejecutar(cabecera);
            sqlite3_bind_int(linea, 1, factura);
            sqlite3_bind_text(linea, 2, descripcion, -1, SQLITE_STATIC);
            Ejecutar(linea);
            sqlite3_bind_int(recibo, 1, factura);
            sqlite3_bind_int(recibo, 2, factura);
            sqlite3_bind_int(recibo, 3, factura);
            sqlite3_bind_text(recibo, 4, descripcion, -1, SQLITE_STATIC);
            Ejecutar(recibo);
            const QByteArray documento = QStringLiteral("En Factura nº %1").arg(factura).toUtf8();
            for (int t = factura == 1 ? 1 : 2; t <= n; t += 2) {
                sqlite3_bind_int(enlace, 1, factura);
                sqlite3_bind_int(enlace, 2, t);
                Ejecutar(enlace);
                sqlite3_bind_text(marca, 1, documento.constData(), int(documento.size()), SQLITE_STATIC);
                sqlite3_bind_int(marca, 2, t);
                Ejecutar(marca);
            }
        }
        sqlite3_exec(gPlano, "COMMIT", nullptr, nullptr, nullptr);
        state.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
    }
    for (sqlite3_stmt* st : {cabecera, linea, recibo, enlace, marca})
        sqlite3_finalize(st);
}

} // namespace

// Only the close is timed (manual time): the fill before it and the file put back after it are not. The figures
// are the medians of five runs, the machine being shared.
void Ajustes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1000)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime();
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(Cierre)->Apply(Ajustes);
BENCHMARK(CierreSqlite)->Apply(Ajustes);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegistroTiempos t;
    benchmark::RunSpecifiedBenchmarks(&t);
    ImprimirRazon("por_ticket_1000_vs_100", t.ns("Cierre/1000/iterations:10/repeats:5/manual_time") / 1000,
                  t.ns("Cierre/100/iterations:10/repeats:5/manual_time") / 100, 2);
    ImprimirRazon("cierre_1000_vs_sqlite", t.ns("Cierre/1000/iterations:10/repeats:5/manual_time"),
                  t.ns("CierreSqlite/1000/iterations:10/repeats:5/manual_time"), 2);
    sqlite3_close(gPlano);
    gBD.reset();
    settings::UsarCarpeta(QString());
    delete carpeta;
    return 0;
}
