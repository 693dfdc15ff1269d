// Cost of the print engine on the recording printer: a sales invoice of 200 lines through a format of six
// detail elements and two footer totals, against a plain loop that reads the same lines with SQLite and makes
// the same printer calls; and the cost per page and per printed line of invoices of 1 to 10 pages, the pages and
// the lines counted in what the engine printed, which should stay flat. "paginas" lines give those counts.
#include "common/ImprimirLista.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/print/EtiquetaMedida.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/settings/Settings.h"
#include "printing/ImprimirDocumento.h"
#include "schema/Esquema.h"

#include "ProgramaBench.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Empty until Preparar installs the recording printers. Both benchmarks clear it at the start of
// each pass.
std::shared_ptr<print::Grabacion> grabacion;
std::map<int, int> paginas; // pages of each invoice, by its number, as the engine printed them
std::map<int, int> lineas;  // detail rows of each invoice the engine printed

constexpr int32_t kFormato = 1;
// In centimetres. The detail area runs from 9 to 29.7 - 6.5 = 23.2, the limit at which Directo
// turns the page.
constexpr float kAltoCabecera = 9, kAlto = 29.7f, kAltoPie = 6.5f;
// Directo sets rows 9 * 28 / 567 = 0.444 cm apart, so row 32 starts at 22.78 and row 33 at 23.22,
// the first one past the limit.
constexpr int kFilasPorPagina = 33; // rows of Arial 9 between 9 cm and 23,2 cm

// A field and its horizontal place in centimetres. When `derecha` is set, x is the side the text
// ends at, not where it starts.
struct Elemento
{
    const char* campo;
    float x;
    bool derecha;
};
// Directo pairs these columns by index with its `textos` array, so the order of both must change
// together.
const Elemento kDetalle[] = {{"Articulo", 1.5f, false}, {"Descripcion", 4.5f, false}, {"Cantidad", 13, true},
                             {"Precio", 15.4f, true},   {"Descuento", 17, true},      {"Importe", 19.5f, true}};

void Ejecutar(db::Database& bd, const QString& sql, const std::vector<db::Variant>& valores = {})
{
    bd.execute(sql, valores);
}

void Factura(db::Database& bd, int32_t numero, int numeroLineas)
{
    Ejecutar(bd, "INSERT INTO [Cabecera Facturas de Venta] ([Numero], [Cliente]) VALUES (?, 1)", {numero});
    const float tipos[] = {21, 10, 4};
    for (int32_t l = 1; l <= numeroLineas; ++l)
        Ejecutar(bd,
                 "INSERT INTO [Lineas Facturas de Venta] ([Numero], [Linea], [Articulo], [Descripcion], [Cantidad], "
                 "[Precio], [Descuento], [IVA]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {numero, l, QStringLiteral("ART%1").arg(l), QStringLiteral("Artículo número %1").arg(l),
                  static_cast<float>(1 + l % 4), 9.95f + l, 5.0f, tipos[l % 3]});
}

// Stores the elements of one section, each with its own vertical position. Line numbers start
// again at 1 on each call, so a section must be written in a single call.
void Elementos(db::Database& bd, const QString& ubicacion, const std::vector<std::pair<Elemento, float>>& filas)
{
    int32_t linea = 0;
    for (const auto& [e, vertical] : filas)
        Ejecutar(bd,
                 "INSERT INTO [Campos Impresion Documentos] ([Codigo], [Ubicacion], [Linea], [Campo], [Horizontal], "
                 "[Vertical], [Alineacion], [Fuente], [Tamaño], [Color]) VALUES (?, ?, ?, ?, ?, ?, ?, 'Arial', ?, "
                 "'Negro')",
                 {kFormato, ubicacion, ++linea, QString::fromLatin1(e.campo), e.x, vertical,
                  QString::fromLatin1(e.derecha ? "Derecha" : "Izquierda"), uint8_t(9)});
}

// Invoice 200 of 200 lines, and invoices 1 to 10 of that many pages.
void Preparar()
{
    // Also keeps the recording printers from being installed twice, which would replace the
    // recording in use.
    if (EmpresaActual())
        return;
    PrepararEmpresa([](db::Database& bd) {
        Ejecutar(bd,
                 "INSERT INTO [Formatos Impresion Documentos] ([Codigo], [Fichero], [Ancho], [Alto], [Alto Cabecera], "
                 "[Alto Pie], [Ticket], [Detalle]) VALUES (?, 'Facturas de Venta', 21, ?, ?, ?, 0, -1)",
                 {kFormato, kAlto, kAltoCabecera, kAltoPie});
        // Every column gets vertical 0, which puts the six of them on the same printed row.
        std::vector<std::pair<Elemento, float>> detalle;
        for (const Elemento& e : kDetalle)
            detalle.push_back({e, 0});
        Elementos(bd, QStringLiteral("Detalle"), detalle);
        // The same two totals, at the same x and the same offsets of 1.5 and 3 inside the footer,
        // are printed by hand at the end of Directo.
        Elementos(bd, QStringLiteral("Pie"), {{{"Total IVA", 19.5f, true}, 1.5f}, {{"Total", 19.5f, true}, 3}});
        Factura(bd, 200, 200);
        // One line short of n full pages, 32 for one page and 329 for ten, so that the last page
        // does not reach the row that would turn it.
        for (int32_t n = 1; n <= 10; ++n)
            Factura(bd, n, n * kFilasPorPagina - 1);
    });
    grabacion = print::UseRecordingPrinters();
}

// Prints one invoice through the engine. It is registered for invoice 200 and for invoices 1 to
// 10, with the invoice number as its argument, and leaves its counts in the two maps for main.
void Motor(benchmark::State& state)
{
    Preparar();
    const auto numero = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        // Without this the operations of all the passes would pile up, and the counts taken after
        // the loop would cover more than one invoice. The first page needs no NewPage, which is
        // why the page count adds 1.
        grabacion->limpiar();
        ImprimirDocumento(kFormato, numero);
    }
    // what the engine printed: its pages, and its detail rows (one article code each)
    paginas[numero] = int(grabacion->de(print::Operacion::Tipo::NuevaPagina).size()) + 1;
    int filas = 0;
    // The comparison is case sensitive, so descriptions, which begin with "Artículo", are not
    // counted along with the codes.
    for (const print::Operacion& op : grabacion->de(print::Operacion::Tipo::Texto))
        filas += op.texto.startsWith(QLatin1String("ART")) ? 1 : 0;
    lineas[numero] = filas;
}

// Two decimals with a comma and no thousands separator: 1234.5 becomes "1234,50".
QString Numero(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// What the engine does for invoice 200, written straight on SQLite and the printer.
void Directo(benchmark::State& state)
{
    Preparar();
    // Reads on the application's own connection, not on the plain one that other benchmarks open.
    sqlite3* h = gBD->handle();
    print::Printer& p = print::CurrentPrinter();
    // A label used as a ruler: it is given a caption and then asked for its width, so the caption
    // must be set just before each measurement.
    print::EtiquetaMedida& eti = EtiquetaMedidaComun();
    const char* sql = "SELECT \"Articulo\", \"Descripcion\", \"Cantidad\", \"Precio\", \"Descuento\" FROM \"Lineas "
                      "Facturas de Venta\" WHERE \"Numero\"=? ORDER BY \"Linea\"";
    for (auto _ : state) {
        grabacion->limpiar();
        p.setScaleMode(print::ScaleMode::Centimetros);
        // Sizes are given at 567 units to the centimetre, while positions below are in
        // centimetres: 29.7 * 567 = 16839.9, rounded to 16840.
        p.setWidth(21 * 567);
        p.setHeight(std::nearbyint(kAlto * 567));
        // Compiled and finalized inside the loop, so each pass pays for its query as a whole print
        // job would.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 200);
        // Row within the current page, not within the invoice; it goes back to 1 after each page
        // turn.
        int fila = 1;
        double suma = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double cantidad = sqlite3_column_double(st, 2), precio = sqlite3_column_double(st, 3),
                         descuento = sqlite3_column_double(st, 4);
            const double importe = cantidad * precio * (1 - descuento / 100);
            suma += importe;
            const QString textos[] = {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                                      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                                      Numero(cantidad),
                                      Numero(precio),
                                      Numero(descuento),
                                      Numero(importe)};
            for (size_t i = 0; i < std::size(kDetalle); ++i) {
                p.setCurrentX(kDetalle[i].x);
                // Row 1 lies at 9 cm and row 2 at about 9.44.
                p.setCurrentY(kAltoCabecera + 9 * 28.0 / 567.0 * (fila - 1));
                p.setFontName(QStringLiteral("Arial"));
                p.setFontSize(9);
                p.setForeColor(Qt::black);
                p.setFontBold(false);
                p.setFontItalic(false);
                p.setFontUnderline(false);
                // Moves the start left by 1.1 times the measured width, so the text ends a tenth
                // of its width before x: with a width of 1, a column at 13 starts at 11.9 and ends
                // at 12.9.
                if (kDetalle[i].derecha) {
                    eti.setCaption(textos[i]);
                    p.setCurrentX(p.CurrentX() - 1.1 * eti.Width());
                }
                p.Print(textos[i]);
            }
            // Tested once the six cells are printed, so a row is never split between pages. The
            // notice goes below the detail, before NewPage, so that it lands on the page being
            // closed.
            if (p.CurrentY() > kAlto - kAltoPie) {
                p.setCurrentY(p.CurrentY() + 2);
                p.setCurrentX(p.ScaleWidth() - 8);
                p.Print(QStringLiteral("Continua en la siguiente pagina ...."));
                p.NewPage();
                fila = 1;
            } else {
                ++fila;
            }
        }
        sqlite3_finalize(st);
        // The totals are a flat 12 % of the sum and the sum with it: 100 would print "12,00" and
        // "112,00". They sit at 23.2 + 1.5 = 24.7 and 23.2 + 3 = 26.2 cm.
        for (const auto& [y, texto] : {std::pair{1.5, Numero(suma * 0.12)}, {3.0, Numero(suma * 1.12)}}) {
            p.setCurrentX(19.5);
            p.setCurrentY(kAlto - kAltoPie + y);
            eti.setCaption(texto);
            p.setCurrentX(p.CurrentX() - 1.1 * eti.Width());
            p.Print(texto);
        }
        p.EndDoc();
    }
}

} // namespace

// The argument is added to the name, so main has to look for "Factura200/motor/200", while
// Directo, which has no argument, keeps its plain name.
BENCHMARK(Motor)->Arg(200)->Name("Factura200/motor")->Unit(benchmark::kMillisecond);
BENCHMARK(Directo)->Name("Factura200/directo")->Unit(benchmark::kMillisecond);
BENCHMARK(Motor)->DenseRange(1, 10)->Name("Paginas")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return EjecutarBench<QApplication>(argc, argv, [](const RegistroTiempos& t) {
        ImprimirRazon("factura_200_motor_vs_directo", t.ns("Factura200/motor/200"), t.ns("Factura200/directo"), 2);
        // Time of invoice n divided by its pages or its lines. It gives 0 when that invoice was
        // not run or printed nothing, which avoids a division by zero.
        const auto por = [&](const std::map<int, int>& cuenta, int n) {
            const auto it = cuenta.find(n);
            return it != cuenta.end() && it->second > 0 ? t.ns("Paginas/" + std::to_string(n)) / it->second : 0;
        };
        // Lists only the invoices that have counts, as a filtered run leaves some out.
        for (int n = 1; n <= 10; ++n)
            if (paginas.count(n))
                std::printf("paginas factura_%d %d lineas %d\n", n, paginas[n], lineas[n]);
        // Each ratio compares a unit cost with that of the one-page invoice, so a value near 1
        // means the cost stays flat as the invoice grows.
        for (int n = 2; n <= 10; ++n)
            ImprimirRazon(("pagina_de_" + std::to_string(n) + "_vs_de_1").c_str(), por(paginas, n), por(paginas, 1), 2);
        for (int n = 2; n <= 10; ++n)
            ImprimirRazon(("linea_de_" + std::to_string(n) + "_vs_de_1").c_str(), por(lineas, n), por(lineas, 1), 2);
        // Comes last, because the benchmarks print through the system that Preparar installed and
        // none of them runs after this point.
        print::UsePrinterSystem(nullptr);
    });
}
