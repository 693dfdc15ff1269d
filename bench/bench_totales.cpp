// Cost of the document totals: TotalDocumento of an invoice of 50 lines at three rates against one plain
// SQLite query summing the same lines, and "Importe Total Facturas" of customers with 100, 1 000 and 10 000
// invoices, whose cost should grow with the number of invoices. An editor's recomputation after a line change
// on a 200-line invoice (the amount column, the bases and the totals as it will be stored, through the line
// model) against TotalDocumento of the same 200 lines stored.
#include "calculations/CalcularCampo.h"
#include "calculations/TotalDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "documents/LineasDocumento.h"
#include "platform/db/Database.h"
#include "schema/Esquema.h"

#include "EmpresaBench.h"
#include "RegistroTiempos.h"
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QTemporaryDir* carpeta = nullptr;

void Insertar(db::Database& bd, const QString& sql, const std::vector<db::Variant>& valores)
{
    bd.execute(sql, valores);
}

void Factura(db::Database& bd, int32_t numero, int32_t cliente, int lineas)
{
    Insertar(bd,
             QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero], [Fecha], [Cliente]) VALUES (?, ?, ?)"),
             {numero, db::Variant(QDate(2024, 1, 1).addDays(numero % 300)), cliente});
    const float tipos[] = {21, 10, 4};
    for (int32_t l = 1; l <= lineas; ++l)
        Insertar(bd,
                 QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero], [Linea], [Articulo], [Cantidad], "
                                "[Precio], [Descuento], [IVA], [RE]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {numero, l, QStringLiteral("ART%1").arg(l), static_cast<float>(1 + l % 4), 9.95f + l, 5.0f,
                  tipos[l % 3], 0.0f});
}

// Invoice 1: 50 lines for customer 1; customers 100, 1000 and 10000 with that many invoices of 3 lines; invoice
// 90000: 200 lines.
void Preparar()
{
    if (gBD)
        return;
    carpeta = new QTemporaryDir;
    auto bd = CrearEmpresaBench(*carpeta);
    bd->beginTrans();
    Factura(*bd, 1, 1, 50);
    int32_t numero = 2;
    for (int32_t cliente : {100, 1000, 10000})
        for (int32_t i = 0; i < cliente; ++i)
            Factura(*bd, numero++, cliente, 3);
    Factura(*bd, 90000, 2, 200);
    bd->commitTrans();
    gBD = bd;
    gTipoMoneda = 2;
}

// TotalDocumento of invoice 1 (50 lines) or 90000 (200 lines).
void TotalDeFactura(benchmark::State& state)
{
    Preparar();
    const int32_t numero = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TotalDocumento(numero, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Total")));
}

void ConsultaSqlite(benchmark::State& state)
{
    Preparar();
    sqlite3* h = gBD->handle();
    const char* sql = "SELECT SUM(\"Cantidad\"*\"Precio\"*(1-\"Descuento\"/100)) FROM \"Lineas Facturas de Venta\" "
                      "WHERE \"Numero\"=?";
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 1);
        double suma = 0;
        if (sqlite3_step(st) == SQLITE_ROW)
            suma = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(suma);
    }
}

// The 200 lines of invoice 90000 in an editor's line model, as the stored lines show in the grid.
void EnLaRejilla(documentos::LineasDocumento& l)
{
    db::Recordset rs = gBD->openRecordset(
        QStringLiteral("SELECT * FROM [Lineas Facturas de Venta] WHERE [Numero]=90000 ORDER BY [Linea]"),
        db::TipoRecordset::Snapshot);
    std::vector<documentos::FilaLinea> filas;
    for (; !rs.eof(); rs.moveNext()) {
        documentos::FilaLinea f;
        f[documentos::ColArticulo] = Formato(rs.field(QStringLiteral("Articulo")));
        f[documentos::ColCantidad] = Formato(rs.field(QStringLiteral("Cantidad")), FormatoCantidades);
        f[documentos::ColPrecio] = Formato(rs.field(QStringLiteral("Precio")), gTipoMoneda);
        f[documentos::ColDescuento] = Formato(rs.field(QStringLiteral("Descuento")), FormatoDescuento);
        f[documentos::ColIVA] = Formato(rs.field(QStringLiteral("IVA")));
        f[documentos::ColRE] = Formato(rs.field(QStringLiteral("RE")));
        filas.push_back(f);
    }
    l.ponerLineas(std::move(filas));
}

void RecalculoEditor200(benchmark::State& state)
{
    Preparar();
    documentos::LineasDocumento lineas(documentos::ReglasLineas::FacturasVenta());
    EnLaRejilla(lineas);
    DocumentoTotales cabecera;
    cabecera.tipo = QStringLiteral("Facturas de Venta");
    cabecera.numero = 90000;
    int i = 0;
    for (auto _ : state) {
        // a quantity typed on one line, then the whole recomputation the editor runs
        ++i;
        lineas.ponerCelda(1 + i % 200, documentos::ColCantidad,
                          i % 2 ? QStringLiteral("3,00") : QStringLiteral("2,00"));
        benchmark::DoNotOptimize(lineas.calcular_totales(cabecera, true));
    }
}

void FacturasCliente(benchmark::State& state)
{
    Preparar();
    const db::Variant cliente(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CalcularCampo(QStringLiteral("Clientes"), cliente, QStringLiteral("Importe Total Facturas")));
}

} // namespace

BENCHMARK(TotalDeFactura)->Arg(1)->Arg(90000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConsultaSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecalculoEditor200)->Unit(benchmark::kMicrosecond);
BENCHMARK(FacturasCliente)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RegistroTiempos t;
    benchmark::RunSpecifiedBenchmarks(&t);
    ImprimirRazon("total_documento_vs_consulta", t.ns("TotalDeFactura/1"), t.ns("ConsultaSqlite"), 2);
    ImprimirRazon("recalculo_editor_200_vs_total_documento", t.ns("RecalculoEditor200"), t.ns("TotalDeFactura/90000"),
                  2);
    ImprimirRazon("facturas_1000_vs_100", t.ns("FacturasCliente/1000"), t.ns("FacturasCliente/100"), 2);
    ImprimirRazon("facturas_10000_vs_1000", t.ns("FacturasCliente/10000"), t.ns("FacturasCliente/1000"), 2);
    gBD.reset();
    delete carpeta;
    return 0;
}
