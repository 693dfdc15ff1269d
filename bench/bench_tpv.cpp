// Cost of the till on a file of 100 000 articles, for a ticket of 30 lines:
//  (a) one line added by the clerk's keys (the code typed on the grid and confirmed with Enter: the code resolved,
//      the article and its tax type read, the stock checked, the line priced, the totals of the ticket as it will
//      be stored redone, an empty line appended), by a bar code (the article's supplier reference, "UsarRefProveedor"
//      = "Si") and by the article's reference; against plain SQLite doing the same reads with prepared statements:
//      the code sought on the key (and, for a bar code, on the supplier reference), the article row and its tax
//      type;
//  (b) the save of the 30-line ticket with its stock (one transaction: header, the stored lines' stock given back,
//      their deletion, every line with its article's stock read and written), against the same writes in one plain
//      transaction.
// Only the adding and the saving are timed; starting a new ticket is not. After the table it prints
// "ms anadir_codigo_barras", "ms anadir_referencia" (milliseconds per line added), "ratio anadir_vs_sqlite" and
// "ratio guardar_vs_sqlite".
#include "common/modVariablesPublicas.h"
#include "documents/LineasDocumento.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"
#include "pos/ControladorTicket.h"

#include "ProgramaBench.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int kArticulos = 100000;
constexpr int kLineas = 30;

QString Referencia(int i)
{
    return QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0'));
}
QString CodigoBarras(int i)
{
    return QStringLiteral("84%1").arg(i, 11, 10, QLatin1Char('0'));
}

// The till's window as plain values: nothing is shown and nothing waits.
class VistaBench : public tpv::VistaTicket
{
public:
    tpv::ControladorTicket* c = nullptr;
    void enfocar(int control) override
    {
        if (c)
            c->enfocado(control);
    }
    void siguienteControl(bool) override {}
    void procesarEventos() override {}
    void buscarDependiente() override {}
    void cerrar() override {}
};

void Preparar()
{
    PrepararEmpresa([](db::Database& bd) {
        settings::SaveSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("UsarRefProveedor"), QStringLiteral("Si"));
        bd.execute(
            QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo], [Nombre], [IVA]) VALUES (1, 'General', 21)"));
        bd.execute(
            QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo], [Nombre], [IVA]) VALUES (2, 'Reducido', 10)"));
        bd.execute(QStringLiteral("INSERT INTO [Dependientes] ([Codigo], [Nombre]) VALUES (1, 'Ana')"));
        for (int i = 0; i < kArticulos; ++i)
            bd.execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia], [Referencia Proveedor], [Descripcion], "
                                      "[Descripcion Corta], [Tipo Impuesto], [PVP 1], [Stock], [Stock Minimo]) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                       {Referencia(i), CodigoBarras(i), QStringLiteral("Artículo %1").arg(i),
                        QStringLiteral("Art. %1").arg(i), int32_t(1 + i % 2), 1.0f + float(i % 50), 1.0e6});
    });
}

// One line typed and confirmed as the clerk does on the grid.
void Teclear(documentos::LineasDocumento& l, const QString& codigo)
{
    l.teclaRejilla(codigo.front().unicode());
    l.escribirEditor(codigo);
    l.tecla_editor(documentos::kTeclaIntro);
}

struct Till
{
    VistaBench vista;
    std::unique_ptr<tpv::ControladorTicket> c;
    Till()
    {
        c = std::make_unique<tpv::ControladorTicket>(vista);
        vista.c = c.get();
        c->cargar();
        c->activar();
    }
    // A new ticket: the one on screen is dropped.
    void nuevo()
    {
        if (c->creando())
            c->cancelar_edicion();
        c->nuevo_ticket();
        vista.enfocar(tpv::kFocoRejilla);
    }
};

void Anadir(benchmark::State& state, bool codigoBarras)
{
    Preparar();
    Till t;
    int i = 0;
    for (auto _ : state) {
        if (i % kLineas == 0) {
            state.PauseTiming();
            t.nuevo();
            state.ResumeTiming();
        }
        const int articulo = (i * 7919) % kArticulos; // a different article on every line
        Teclear(t.c->lineas(), codigoBarras ? CodigoBarras(articulo) : Referencia(articulo));
        ++i;
    }
}

void AnadirCodigoBarras(benchmark::State& state)
{
    Anadir(state, true);
}
void AnadirReferencia(benchmark::State& state)
{
    Anadir(state, false);
}

sqlite3_stmt* Preparada(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    return st;
}

// The reads of one line in plain SQLite: the code on the key, then (a bar code) on the supplier reference, the
// article row, its tax type.
void LecturasSqlite(benchmark::State& state, bool codigoBarras)
{
    Preparar();
    sqlite3* h = Plano();
    sqlite3_stmt* clave = Preparada(h, "SELECT \"Referencia\" FROM \"Articulos\" WHERE \"Referencia\"=?");
    sqlite3_stmt* proveedor = Preparada(h, "SELECT \"Referencia\" FROM \"Articulos\" WHERE \"Referencia Proveedor\"=?");
    sqlite3_stmt* articulo = Preparada(h, "SELECT * FROM \"Articulos\" WHERE \"Referencia\"=?");
    sqlite3_stmt* tipo = Preparada(h, "SELECT \"IVA\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\"=?");
    int i = 0;
    for (auto _ : state) {
        const int n = (i++ * 7919) % kArticulos;
        const QByteArray codigo = (codigoBarras ? CodigoBarras(n) : Referencia(n)).toUtf8();
        QByteArray referencia = codigo;
        sqlite3_bind_text(clave, 1, codigo.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(clave) != SQLITE_ROW) {
            sqlite3_bind_text(proveedor, 1, codigo.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(proveedor) == SQLITE_ROW)
                referencia = reinterpret_cast<const char*>(sqlite3_column_text(proveedor, 0));
            sqlite3_reset(proveedor);
        }
        sqlite3_reset(clave);
        sqlite3_bind_text(articulo, 1, referencia.constData(), -1, SQLITE_TRANSIENT);
        int tipoImpuesto = 0;
        if (sqlite3_step(articulo) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(articulo); ++c)
                if (std::string(sqlite3_column_name(articulo, c)) == "Tipo Impuesto")
                    tipoImpuesto = sqlite3_column_int(articulo, c);
        sqlite3_reset(articulo);
        sqlite3_bind_int(tipo, 1, tipoImpuesto);
        double iva = 0;
        if (sqlite3_step(tipo) == SQLITE_ROW)
            iva = sqlite3_column_double(tipo, 0);
        sqlite3_reset(tipo);
        benchmark::DoNotOptimize(iva);
    }
    for (sqlite3_stmt* st : {clave, proveedor, articulo, tipo})
        sqlite3_finalize(st);
}

void LecturasSqliteCodigoBarras(benchmark::State& state)
{
    LecturasSqlite(state, true);
}
void LecturasSqliteReferencia(benchmark::State& state)
{
    LecturasSqlite(state, false);
}

void Guardar(benchmark::State& state)
{
    Preparar();
    Till t;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.nuevo();
        for (int l = 0; l < kLineas; ++l)
            Teclear(t.c->lineas(), Referencia((i * kLineas + l) * 31 % kArticulos));
        ++i;
        state.ResumeTiming();
        if (t.c->guardar_ticket() != documentos::ResultadoGuardar::Guardado)
            state.SkipWithError("the ticket was not saved");
    }
}

// The same writes in one plain transaction: the header, the stored lines read (none) and deleted, and for each
// line its article's stock read and written and the line inserted.
void GuardarSqlite(benchmark::State& state)
{
    Preparar();
    sqlite3* h = Plano();
    sqlite3_stmt* cabecera = Preparada(
        h, "INSERT INTO \"Cabecera Tickets de Venta\" (\"Numero\", \"Fecha\", \"Hora\", \"Cliente\", \"Dependiente\", "
           "\"Forma de Pago\", \"Entrega\", \"Observaciones\", \"Descuento PP\", \"Aplazado\") "
           "VALUES (?, '2026-12-15', '12:00:00', 0, 1, 'Efectivo', 0, '', 0, 0)");
    sqlite3_stmt* guardadas = Preparada(h, "SELECT * FROM \"Lineas Tickets de Venta\" WHERE \"Numero\"=?");
    sqlite3_stmt* borrar = Preparada(h, "DELETE FROM \"Lineas Tickets de Venta\" WHERE \"Numero\"=?");
    sqlite3_stmt* leer = Preparada(h, "SELECT \"Stock\", \"No Actualizar Stock\" FROM \"Articulos\" WHERE \"Referencia\"=?");
    sqlite3_stmt* stock = Preparada(h, "UPDATE \"Articulos\" SET \"Stock\"=? WHERE \"Referencia\"=?");
    sqlite3_stmt* linea = Preparada(
        h, "INSERT INTO \"Lineas Tickets de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", "
           "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, 'Art.', 0, 1, 1.21, 0, 21, 0)");
    int32_t numero = 10000000;
    for (auto _ : state) {
        ++numero;
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(cabecera, 1, numero);
        sqlite3_step(cabecera);
        sqlite3_reset(cabecera);
        for (sqlite3_stmt* st : {guardadas, borrar}) {
            sqlite3_bind_int(st, 1, numero);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_reset(st);
        }
        for (int l = 0; l < kLineas; ++l) {
            const QByteArray ref = Referencia((numero * kLineas + l) * 31 % kArticulos).toUtf8();
            sqlite3_bind_text(leer, 1, ref.constData(), -1, SQLITE_TRANSIENT);
            double s = 0;
            if (sqlite3_step(leer) == SQLITE_ROW)
                s = sqlite3_column_double(leer, 0);
            sqlite3_reset(leer);
            sqlite3_bind_double(stock, 1, s - 1);
            sqlite3_bind_text(stock, 2, ref.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(stock);
            sqlite3_reset(stock);
            sqlite3_bind_int(linea, 1, numero);
            sqlite3_bind_int(linea, 2, l + 1);
            sqlite3_bind_text(linea, 3, ref.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(linea);
            sqlite3_reset(linea);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* st : {cabecera, guardadas, borrar, leer, stock, linea})
        sqlite3_finalize(st);
}

} // namespace

BENCHMARK(AnadirCodigoBarras)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnadirReferencia)->Unit(benchmark::kMicrosecond);
BENCHMARK(LecturasSqliteCodigoBarras)->Unit(benchmark::kMicrosecond);
BENCHMARK(LecturasSqliteReferencia)->Unit(benchmark::kMicrosecond);
BENCHMARK(Guardar)->Unit(benchmark::kMillisecond);
BENCHMARK(GuardarSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // no box is expected; one that came would answer itself instead of waiting for a user
    dlg::Respuestas::ModoPrueba dialogos([](const QString& fallo) { std::fprintf(stderr, "%s\n", qPrintable(fallo)); });
    return EjecutarBench<QApplication>(argc, argv, [](const RegistroTiempos& t) {
        std::printf("ms anadir_codigo_barras %.3f\n", t.ns("AnadirCodigoBarras") / 1e6);
        std::printf("ms anadir_referencia %.3f\n", t.ns("AnadirReferencia") / 1e6);
        ImprimirRazon("anadir_vs_sqlite", t.ns("AnadirCodigoBarras") + t.ns("AnadirReferencia"),
                      t.ns("LecturasSqliteCodigoBarras") + t.ns("LecturasSqliteReferencia"), 2);
        ImprimirRazon("guardar_vs_sqlite", t.ns("Guardar"), t.ns("GuardarSqlite"), 2);
    });
}
