// Cost of the cash close: 100 and 1 000 pending tickets, half in cash and half by card, carried into their two
// invoices (header, line, paid receipt), one link row and one mark per ticket, every listed ticket read again
// first, all in one transaction; against plain SQLite making the same writes (two headers, two lines, two
// receipts, the links and the marks) in one transaction on a connection of its own. The movements are listed
// before each run and the file put back after it, neither of them timed.
// And the fill of the close's list (CargarMovimientos) on another company of 5 000 pending tickets of two lines:
// on a quiet file; while another connection, in a thread of this program, commits a ticket of two lines every two
// milliseconds as a till does (written invoiced, so that both fills list the same 5 000; taken out after each run);
// and plain SQLite reading the same rows (the pending headers with the cost of their lines, and their lines).
// And the fill over a long history: 100 pending tickets after 60 000 closed ones, against plain SQLite reading the
// same rows; the fill must not read the lines of the closed tickets.
// After the table it prints "ratio <name> <value>": the time per ticket at 1 000 over the time per ticket at 100 (a
// ticket must not cost more in a larger close), the close of 1 000 against plain SQLite, the fill while the other
// connection writes against the quiet fill, the quiet fill against plain SQLite, and the fill over the long history
// against plain SQLite; and "ms <name> <value>" for the fill over the long history.
#include "cashclose/CierreCaja.h"
#include "cashclose/MovimientosCaja.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"

#include "ProgramaBench.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {

constexpr int kTickets = 1000;
const QDate kDia(2026, 12, 15);

constexpr int kPendientes = 5000;

constexpr int kCerrados = 60000;
constexpr int kPendientesTrasHistoria = 100;

// The company's tickets `desde` to `hasta`, odd ones in cash and even ones by card, each of two lines.
void EscribirTickets(db::Database& bd, int32_t desde, int32_t hasta)
{
    for (int32_t t = desde; t <= hasta; ++t) {
        bd.execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero], [Fecha], [Hora], [Cliente], "
                                  "[Forma de Pago], [Entrega], [Facturado], [Documento]) VALUES (?, ?, '10:30:00', 1, "
                                  "?, 1000, 0, '')"),
                   {t, db::Variant(kDia), t % 2 ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta")});
        for (int16_t l = 1; l <= 2; ++l)
            bd.execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero], [Linea], [Articulo], "
                                      "[Cantidad], [Precio], [Descuento], [IVA], [Coste]) VALUES (?, ?, 'A1', 1, "
                                      "12.1, 0, 21, 5)"),
                       {t, l});
    }
}

// A company with its card and cash customers and `tickets` pending tickets, as the program's company; the one of
// the close (key 0) or the one of the fill (key 1).
void PrepararCon(int clave, int tickets)
{
    PrepararEmpresa(clave, [tickets](db::Database& bd) {
        bd.execute(QStringLiteral("INSERT INTO [Datos Empresa] ([Codigo], [Nombre], [Poblacion], [Cliente Tickets], "
                                  "[Cliente Tarjeta]) VALUES (1, 'Empresa', 'Barcelona', 1, 2)"));
        bd.execute(
            QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo], [Nombre], [IVA]) VALUES (1, 'General', 21)"));
        for (int32_t c : {1, 2})
            bd.execute(
                QStringLiteral("INSERT INTO [Clientes] ([Codigo], [Razon Social], [Forma de Pago]) VALUES (?, ?, 1)"),
                {c, QStringLiteral("Cliente %1").arg(c)});
        EscribirTickets(bd, 1, tickets);
    });
    gClienteTickets = 1;
    gClienteTarjeta = 2;
}

// The company of the long history (key 2): tickets 1 to 60 000 carried into a close, then 100 pending.
void PrepararHistoria()
{
    PrepararEmpresa(2, [](db::Database& bd) {
        bd.execute(
            QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo], [Nombre], [IVA]) VALUES (1, 'General', 21)"));
        bd.beginTrans();
        EscribirTickets(bd, 1, kCerrados + kPendientesTrasHistoria);
        bd.execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=Yes, [Documento]='En Factura nº "
                                  "1' WHERE [Numero]<=?"),
                   {int32_t(kCerrados)});
        bd.commitTrans();
    });
}

// Tickets 1 to 1 000.
void Preparar()
{
    PrepararCon(0, kTickets);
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
    sqlite3_prepare_v2(Plano(),
                       "INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Cierre "
                       "Caja\", \"Observaciones\", \"Forma de Pago\", \"Razon Social\", \"Domicilio\", \"Poblacion\", "
                       "\"Provincia\", \"Codigo Postal\", \"Telefono\", \"Descuento PP\") VALUES (?, '2026-12-15', ?, "
                       "-1, '', 1, ?, '', '', '', 0, '', 0)",
                       -1, &cabecera, nullptr);
    sqlite3_stmt* linea = nullptr;
    sqlite3_prepare_v2(
        Plano(),
        "INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
        "\"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, 1, '', ?, 2500, "
        "1, 5000, 0, 21, 0)",
        -1, &linea, nullptr);
    sqlite3_stmt* recibo = nullptr;
    sqlite3_prepare_v2(Plano(),
                       "INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Factura\", \"Orden\", \"Cliente\", "
                       "\"Lugar Libramiento\", \"Fecha Libramiento\", \"Descripcion\", \"Vencimiento\", \"Importe\", "
                       "\"Estado\") VALUES (?, ?, 1, ?, 'Barcelona', '2026-12-15', ?, '2026-12-15', 6050, 'Pagado')",
                       -1, &recibo, nullptr);
    sqlite3_stmt* enlace = nullptr;
    sqlite3_prepare_v2(Plano(),
                       "INSERT INTO \"Tickets en Facturas de Venta\" (\"Numero Factura\", \"Numero Ticket\") VALUES "
                       "(?, ?)",
                       -1, &enlace, nullptr);
    sqlite3_stmt* marca = nullptr;
    sqlite3_prepare_v2(Plano(),
                       "UPDATE \"Cabecera Tickets de Venta\" SET \"Facturado\" = -1, \"Documento\" = ? WHERE "
                       "\"Numero\" = ?",
                       -1, &marca, nullptr);
    for (auto _ : state) {
        Reponer(n);
        QElapsedTimer reloj;
        reloj.start();
        sqlite3_exec(Plano(), "BEGIN", nullptr, nullptr, nullptr);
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
        sqlite3_exec(Plano(), "COMMIT", nullptr, nullptr, nullptr);
        state.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
    }
    for (sqlite3_stmt* st : {cabecera, linea, recibo, enlace, marca})
        sqlite3_finalize(st);
}

// Another till on the file: a connection of its own that, in a thread of this program, commits a ticket of two
// lines every two milliseconds after the company's pending ones, until it goes. Its tickets are written invoiced, as
// the close leaves them, so that the fill lists what it lists on a quiet file; they are taken out when it goes.
class OtraCaja
{
public:
    OtraCaja() : plano_(AbrirSqlitePlano(gBD->ruta(), SQLITE_OPEN_READWRITE))
    {
        sqlite3_busy_timeout(plano_, 10000);
        sqlite3_prepare_v2(plano_,
                           "INSERT INTO \"Cabecera Tickets de Venta\" (\"Numero\", \"Fecha\", \"Hora\", \"Cliente\", "
                           "\"Forma de Pago\", \"Entrega\", \"Facturado\", \"Documento\") VALUES (?, '2026-12-15', "
                           "'10:30:00', 1, 'Efectivo', 1000, -1, 'En Factura nº 1')",
                           -1, &cabecera_, nullptr);
        sqlite3_prepare_v2(plano_,
                           "INSERT INTO \"Lineas Tickets de Venta\" (\"Numero\", \"Linea\", \"Articulo\", "
                           "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"Coste\") VALUES (?, ?, 'A1', 1, "
                           "12.1, 0, 21, 5)",
                           -1, &linea_, nullptr);
        hilo_ = std::thread([this] { Vender(); });
        // the fill is timed once the till has rung up its first ticket
        while (escritos_.load() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ~OtraCaja()
    {
        parar_ = true;
        hilo_.join();
        sqlite3_finalize(cabecera_);
        sqlite3_finalize(linea_);
        sqlite3_close(plano_);
        gBD->execute(QStringLiteral("DELETE FROM [Lineas Tickets de Venta] WHERE [Numero]>?"), {int32_t(kPendientes)});
        gBD->execute(QStringLiteral("DELETE FROM [Cabecera Tickets de Venta] WHERE [Numero]>?"),
                     {int32_t(kPendientes)});
    }
    OtraCaja(const OtraCaja&) = delete;
    OtraCaja& operator=(const OtraCaja&) = delete;

    int escritos() const { return escritos_.load(); }

private:
    void Vender()
    {
        for (int numero = kPendientes + 1; !parar_; ++numero) {
            sqlite3_exec(plano_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int(cabecera_, 1, numero);
            Ejecutar(cabecera_);
            for (int l = 1; l <= 2; ++l) {
                sqlite3_bind_int(linea_, 1, numero);
                sqlite3_bind_int(linea_, 2, l);
                Ejecutar(linea_);
            }
            if (sqlite3_exec(plano_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
                ++escritos_;
            else
                sqlite3_exec(plano_, "ROLLBACK", nullptr, nullptr, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    sqlite3* plano_;
    sqlite3_stmt* cabecera_ = nullptr;
    sqlite3_stmt* linea_ = nullptr;
    std::atomic<bool> parar_{false};
    std::atomic<int> escritos_{0};
    std::thread hilo_;
};

// The fill of the 5 000 pending tickets, once before the timed ones; with another till writing when `conCaja`.
void Rellenar(benchmark::State& state, bool conCaja)
{
    PrepararCon(1, kPendientes);
    benchmark::DoNotOptimize(cierre::CargarMovimientos(kDia));
    long vendidos = 0;
    for (auto _ : state) {
        std::optional<OtraCaja> otra;
        if (conCaja)
            otra.emplace();
        QElapsedTimer reloj;
        reloj.start();
        const cierre::Movimientos m = cierre::CargarMovimientos(kDia);
        state.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
        if (otra)
            vendidos += otra->escritos();
        if (m.tickets.size() != size_t(kPendientes))
            state.SkipWithError("the fill did not list the pending tickets");
    }
    if (conCaja)
        state.counters["tickets_otra_caja"] = benchmark::Counter(double(vendidos), benchmark::Counter::kAvgIterations);
}

void RellenoQuieto(benchmark::State& state)
{
    Rellenar(state, false);
}

void RellenoConCajas(benchmark::State& state)
{
    Rellenar(state, true);
}

// Plain SQLite reading what the fill reads: the pending headers in number order with the cost of their lines, and
// the lines of the pending tickets in number and line order, each value of each row taken.
void LecturaPlana(benchmark::State& state)
{
    sqlite3_stmt* cabeceras = nullptr;
    sqlite3_prepare_v2(Plano(),
                       "SELECT C.*, (SELECT SUM(M.\"Cantidad\"*M.\"Coste\") FROM \"Lineas Tickets de Venta\" AS M "
                       "WHERE M.\"Numero\"=C.\"Numero\") FROM \"Cabecera Tickets de Venta\" AS C WHERE "
                       "C.\"Facturado\"=0 ORDER BY C.\"Numero\"",
                       -1, &cabeceras, nullptr);
    sqlite3_stmt* lineas = nullptr;
    sqlite3_prepare_v2(Plano(),
                       "SELECT \"Numero\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\" "
                       "FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" IN (SELECT \"Numero\" FROM \"Cabecera "
                       "Tickets de Venta\" WHERE \"Facturado\"=0) ORDER BY \"Numero\", \"Linea\"",
                       -1, &lineas, nullptr);
    auto leer = [](sqlite3_stmt* st) {
        double suma = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                suma += sqlite3_column_type(st, i) == SQLITE_TEXT ? double(sqlite3_column_bytes(st, i))
                                                                  : sqlite3_column_double(st, i);
        sqlite3_reset(st);
        return suma;
    };
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        const double suma = leer(cabeceras) + leer(lineas);
        state.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(suma);
    }
    sqlite3_finalize(cabeceras);
    sqlite3_finalize(lineas);
}

void RellenoSqlite(benchmark::State& state)
{
    PrepararCon(1, kPendientes);
    LecturaPlana(state);
}

// The fill of the 100 pending tickets after the 60 000 closed ones, once before the timed ones.
void RellenoHistoria(benchmark::State& state)
{
    PrepararHistoria();
    benchmark::DoNotOptimize(cierre::CargarMovimientos(kDia));
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        const cierre::Movimientos m = cierre::CargarMovimientos(kDia);
        state.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
        if (m.tickets.size() != size_t(kPendientesTrasHistoria))
            state.SkipWithError("the fill did not list the pending tickets");
    }
}

// Plain SQLite reading the same rows of the long history: the pending headers (the closed ones passed over) with
// the cost of their lines, and the lines of the pending tickets alone.
void RellenoHistoriaSqlite(benchmark::State& state)
{
    PrepararHistoria();
    LecturaPlana(state);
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

// Only the fill is timed; the figures are the medians of five runs.
void AjustesRelleno(benchmark::internal::Benchmark* b)
{
    b->Iterations(4)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(RellenoQuieto)->Apply(AjustesRelleno);
BENCHMARK(RellenoConCajas)->Apply(AjustesRelleno);
BENCHMARK(RellenoSqlite)->Apply(AjustesRelleno);

// The fill over the long history: more runs, each being short.
void AjustesHistoria(benchmark::internal::Benchmark* b)
{
    b->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(RellenoHistoria)->Apply(AjustesHistoria);
BENCHMARK(RellenoHistoriaSqlite)->Apply(AjustesHistoria);

int main(int argc, char** argv)
{
    return EjecutarBench<QApplication>(argc, argv, [](const RegistroTiempos& t) {
        ImprimirRazon("por_ticket_1000_vs_100", t.ns("Cierre/1000/iterations:10/repeats:5/manual_time") / 1000,
                      t.ns("Cierre/100/iterations:10/repeats:5/manual_time") / 100, 2);
        ImprimirRazon("cierre_1000_vs_sqlite", t.ns("Cierre/1000/iterations:10/repeats:5/manual_time"),
                      t.ns("CierreSqlite/1000/iterations:10/repeats:5/manual_time"), 2);
        ImprimirRazon("relleno_con_cajas_vs_quieto", t.ns("RellenoConCajas/iterations:4/repeats:5/manual_time"),
                      t.ns("RellenoQuieto/iterations:4/repeats:5/manual_time"), 2);
        ImprimirRazon("relleno_5000_vs_sqlite", t.ns("RellenoQuieto/iterations:4/repeats:5/manual_time"),
                      t.ns("RellenoSqlite/iterations:4/repeats:5/manual_time"), 2);
        ImprimirRazon("relleno_historia_vs_sqlite", t.ns("RellenoHistoria/iterations:20/repeats:5/manual_time"),
                      t.ns("RellenoHistoriaSqlite/iterations:20/repeats:5/manual_time"), 2);
        if (const double historia = t.ns("RellenoHistoria/iterations:20/repeats:5/manual_time"); historia > 0)
            std::printf("ms relleno_historia %.1f\n", historia / 1e6);
    });
}
