// Cost of the print-format designer against plain SQLite doing the same work on the same file:
//  (a) saving a format of 60 elements (30 in the header, 20 in the detail, 10 in the footer): the record-form
//      controller's write of the format's row with the designer's descriptor, which checks every size and writes
//      the row and the three sections in one transaction (each section deleted, its grid rows added), against
//      one transaction of plain SQLite with the same UPDATE, the same three DELETEs and the 60 INSERTs prepared;
//  (b) showing it: the three sections read into the grids, every cell formatted, against the same three
//      ordered SELECTs reading every column as text.
// Both connections write with synchronous = OFF, so that the figures are the work and not the disk's flush.
// After the table it prints "ratio <name> <ours / plain>". It needs no display.
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "printformats/DisenadorFormatos.h"
#include "printformats/EscrituraFormato.h"
#include "printformats/ModeloFormato.h"
#include "records/ControladorFicha.h"

#include "ProgramaBench.h"

#include "VistaNula.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>

namespace {

// The format row, its sections and both sides of each comparison share this code, so the designer
// and plain SQLite rewrite and read the same rows.
constexpr int32_t kCodigo = 1;
// Indexed by section number: 0 is the header, 1 the detail and 2 the footer. The `secciones`
// arrays of the SQLite benchmarks follow the same order, so a change here must keep them in step.
constexpr std::array<int, formatos::kSecciones> kElementos = {30, 20, 10};

// Builds row n of a section as grid text. The values depend only on the two arguments, so both
// saving benchmarks can write the same elements without sharing data.
formatos::FilaElemento Elemento(int seccion, int n)
{
    formatos::FilaElemento f;
    // Every fifth row is a fixed text with a text of its own, and the others carry a field name
    // and no text: in section 0, row 1 gives "Campo 0 1" and row 5 gives "Texto Fijo".
    f[formatos::ColCampo] =
        n % 5 == 0 ? QStringLiteral("Texto Fijo") : QStringLiteral("Campo %1 %2").arg(seccion).arg(n);
    f[formatos::ColTexto] = n % 5 == 0 ? QStringLiteral("Texto número %1").arg(n) : QString();
    // Grid numbers are text with a decimal comma. The remainder keeps this one between 0,5 and
    // 18,5: row 20 gives "1,5", which GuardarFormatoSqlite binds as 1.5.
    f[formatos::ColHorizontal] = QStringLiteral("%1,5").arg(n % 19);
    f[formatos::ColVertical] = QStringLiteral("%1,25").arg(n % 27);
    f[formatos::ColAlineacion] = n % 3 == 0 ? QStringLiteral("Derecha") : QStringLiteral("Izquierda");
    f[formatos::ColFuente] = QStringLiteral("Arial");
    f[formatos::ColTamano] = QString::number(8 + n % 6);
    f[formatos::ColNegrita] = n % 4 == 0 ? QStringLiteral("Si") : QStringLiteral("No");
    f[formatos::ColCursiva] = QStringLiteral("No");
    f[formatos::ColSubrayado] = QStringLiteral("No");
    f[formatos::ColFinHorizontal] = QStringLiteral("0");
    f[formatos::ColFinVertical] = QStringLiteral("0");
    f[formatos::ColColor] = n % 7 == 0 ? QStringLiteral("Rojo") : QStringLiteral("Negro");
    return f;
}

// Every benchmark calls this first, so any of them can be run alone. The format's row goes in
// before its sections, which are then written through the designer's own code.
void Preparar()
{
    // A company already made is kept; without this test each benchmark would seed the data again.
    if (EmpresaActual())
        return;
    PrepararEmpresa([](db::Database& bd) {
        bd.execute(QStringLiteral("INSERT INTO [Formatos Impresion Documentos] ([Codigo], [Descripcion], [Fichero], "
                                  "[Ancho], [Alto], [Alto Cabecera], [Alto Pie]) VALUES (?, 'Factura A4', "
                                  "'Facturas de Venta', 21, 29.7, 9, 6.5)"),
                   {kCodigo});
    });
    // the elements as the designer writes them
    formatos::ModeloFormato modelo;
    for (int s = 0; s < formatos::kSecciones; ++s) {
        std::vector<formatos::FilaElemento> filas;
        // Rows count from 1, like the line number that GuardarFormatoSqlite binds.
        for (int n = 1; n <= kElementos[size_t(s)]; ++n)
            filas.push_back(Elemento(s, n));
        modelo.seccion(s).ponerFilas(std::move(filas));
    }
    // Opened before EscribirSecciones and committed after it, so that the three sections are
    // stored as one unit.
    db::Transaccion t(*gBD);
    formatos::EscribirSecciones(modelo, kCodigo);
    t.commit();
}

void GuardarFormatoDisenador(benchmark::State& state)
{
    Preparar();
    // The view, the questions and the model are declared before the controller that is built on
    // them, so they are destroyed after it.
    VistaNula vista;
    fichas::PreguntasFicha preguntas;
    formatos::ModeloFormato modelo;
    fichas::ControladorFicha c(formatos::DescriptorFormatos(modelo), vista, preguntas);
    // Loaded once, before the loop, so that reading the format is not counted in the cost of
    // saving it.
    c.cargar();
    for (auto _ : state) {
        // A true result means a size was refused. SkipWithError does not leave the body: the
        // current pass still runs to its end, and the loop stops after it.
        if (formatos::ComprobarTamanos(modelo))
            state.SkipWithError("a size refused");
        // Each pass is a complete save, so the record is opened for editing again before
        // asignar_campos writes it.
        c.rsTabla().edit();
        if (!c.asignar_campos())
            state.SkipWithError("the save failed");
    }
    // Shows how many elements the timed saves carried: 30 + 20 + 10 = 60 when all the sections are
    // loaded.
    state.counters["elementos"] =
        double(modelo.seccion(0).filas() + modelo.seccion(1).filas() + modelo.seccion(2).filas());
}

// Compiles a statement on the plain connection. The caller owns the result and must finalize it;
// if the SQL does not compile, SQLite leaves the pointer null and that is what is returned.
sqlite3_stmt* Preparada(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Plano(), sql, -1, &st, nullptr);
    return st;
}

// The three statements are compiled once and reused, so the loop times only binding, stepping and
// resetting, plus the making of each element's texts.
void GuardarFormatoSqlite(benchmark::State& state)
{
    Preparar();
    sqlite3_stmt* fila =
        Preparada("UPDATE \"Formatos Impresion Documentos\" SET \"Descripcion\" = ?, \"Fichero\" = ?, \"Ancho\" = 21, "
                  "\"Alto\" = 29.7, \"Alto Cabecera\" = 9, \"Alto Pie\" = 6.5, \"Archivo Imagen\" = '', "
                  "\"Horizontal Imagen\" = 0, \"Vertical Imagen\" = 0, \"Pagina Predeterminada\" = 0, \"Ticket\" = 0, "
                  "\"Detalle\" = 0, \"Longitud Descripcion\" = 16 WHERE \"Codigo\" = ?");
    sqlite3_stmt* borrar =
        Preparada("DELETE FROM \"Campos Impresion Documentos\" WHERE \"Codigo\" = ? AND \"Ubicacion\" = ?");
    // The sixteen parameters follow the column list, and the bind calls below number them from 1
    // in that order; moving a column means renumbering them.
    sqlite3_stmt* insertar = Preparada(
        "INSERT INTO \"Campos Impresion Documentos\" (\"Codigo\", \"Ubicacion\", \"Linea\", \"Campo\", \"Texto\", "
        "\"Horizontal\", \"Vertical\", \"Alineacion\", \"Fuente\", \"Tamaño\", \"Negrita\", \"Cursiva\", "
        "\"Subrayado\", \"FinHorizontal\", \"FinVertical\", \"Color\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?)");
    const char* secciones[] = {"Cabecera", "Detalle", "Pie"};
    for (auto _ : state) {
        // Without an explicit transaction each statement would commit alone: 1 update, 3 deletes
        // and 60 inserts would make 64 commits a pass instead of one.
        sqlite3_exec(Plano(), "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(fila, 1, "Factura A4", -1, SQLITE_STATIC);
        sqlite3_bind_text(fila, 2, "Facturas de Venta", -1, SQLITE_STATIC);
        sqlite3_bind_int(fila, 3, kCodigo);
        sqlite3_step(fila);
        // A stepped statement must be reset before it can be bound again on the next pass.
        sqlite3_reset(fila);
        // Each section is emptied before its rows are added, so the table holds the same 60 rows
        // after every pass.
        for (int s = 0; s < formatos::kSecciones; ++s) {
            sqlite3_bind_int(borrar, 1, kCodigo);
            sqlite3_bind_text(borrar, 2, secciones[s], -1, SQLITE_STATIC);
            sqlite3_step(borrar);
            sqlite3_reset(borrar);
            for (int n = 1; n <= kElementos[size_t(s)]; ++n) {
                const formatos::FilaElemento e = Elemento(s, n);
                // These arrays must outlive the step below, because SQLITE_STATIC makes SQLite use
                // their memory without copying it. An element with no text is stored as an empty
                // string, not as NULL, since constData is never null.
                const QByteArray campo = e[formatos::ColCampo].toUtf8(), texto = e[formatos::ColTexto].toUtf8();
                sqlite3_bind_int(insertar, 1, kCodigo);
                sqlite3_bind_text(insertar, 2, secciones[s], -1, SQLITE_STATIC);
                sqlite3_bind_int(insertar, 3, n);
                sqlite3_bind_text(insertar, 4, campo.constData(), int(campo.size()), SQLITE_STATIC);
                sqlite3_bind_text(insertar, 5, texto.constData(), int(texto.size()), SQLITE_STATIC);
                sqlite3_bind_double(insertar, 6, double(n % 19) + 0.5);
                sqlite3_bind_double(insertar, 7, double(n % 27) + 0.25);
                sqlite3_bind_text(insertar, 8, n % 3 == 0 ? "Derecha" : "Izquierda", -1, SQLITE_STATIC);
                sqlite3_bind_text(insertar, 9, "Arial", -1, SQLITE_STATIC);
                sqlite3_bind_int(insertar, 10, 8 + n % 6);
                // The grid's "Si" and "No" are stored as -1 and 0: row 4 binds -1, row 5 binds 0.
                sqlite3_bind_int(insertar, 11, n % 4 == 0 ? -1 : 0);
                sqlite3_bind_int(insertar, 12, 0);
                sqlite3_bind_int(insertar, 13, 0);
                sqlite3_bind_double(insertar, 14, 0);
                sqlite3_bind_double(insertar, 15, 0);
                sqlite3_bind_text(insertar, 16, n % 7 == 0 ? "Rojo" : "Negro", -1, SQLITE_STATIC);
                sqlite3_step(insertar);
                sqlite3_reset(insertar);
            }
        }
        sqlite3_exec(Plano(), "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(fila);
    sqlite3_finalize(borrar);
    sqlite3_finalize(insertar);
}

void MostrarFormatoDisenador(benchmark::State& state)
{
    Preparar();
    formatos::ModeloFormato modelo;
    for (auto _ : state) {
        // The same model is filled again on each pass, so its construction is not timed.
        formatos::PonerSecciones(modelo, formatos::LeerSecciones(kCodigo));
        benchmark::DoNotOptimize(modelo.seccion(formatos::SecPie).celda(1, formatos::ColCampo));
    }
}

void MostrarFormatoSqlite(benchmark::State& state)
{
    Preparar();
    sqlite3_stmt* st = Preparada("SELECT * FROM \"Campos Impresion Documentos\" WHERE \"Codigo\" = ? AND "
                                 "\"Ubicacion\" = ? ORDER BY \"Linea\"");
    const char* secciones[] = {"Cabecera", "Detalle", "Pie"};
    size_t bytes = 0;
    for (auto _ : state) {
        for (const char* seccion : secciones) {
            sqlite3_bind_int(st, 1, kCodigo);
            sqlite3_bind_text(st, 2, seccion, -1, SQLITE_STATIC);
            // Asking for the byte count first makes SQLite convert numbers to text, so every
            // column pays for its conversion. "Rojo" adds 4 bytes plus 1, and a NULL adds nothing.
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    bytes += size_t(sqlite3_column_bytes(st, i)) + (sqlite3_column_text(st, i) ? 1 : 0);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    // Using the total keeps the compiler from dropping the reads that produced it.
    benchmark::DoNotOptimize(bytes);
}

} // namespace

BENCHMARK(GuardarFormatoDisenador)->Unit(benchmark::kMicrosecond);
BENCHMARK(GuardarFormatoSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(MostrarFormatoDisenador)->Unit(benchmark::kMicrosecond);
BENCHMARK(MostrarFormatoSqlite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return EjecutarBench<QCoreApplication>(argc, argv, [](const RegistroTiempos& t) {
        // The times are looked up by the registered function names, so renaming a benchmark means
        // changing its name here too.
        ImprimirRazon("guardar_formato_vs_sqlite", t.ns("GuardarFormatoDisenador"), t.ns("GuardarFormatoSqlite"), 2);
        ImprimirRazon("mostrar_formato_vs_sqlite", t.ns("MostrarFormatoDisenador"), t.ns("MostrarFormatoSqlite"), 2);
    });
}
