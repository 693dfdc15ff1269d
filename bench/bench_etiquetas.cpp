// Cost of a run of article labels on the recording printer: 1 000 labels of the model with bars, reference,
// description and the first price with IVA, each article sought by its reference and the sheet and font read from
// the settings for every label, as the print run does; against a plain loop that reads the same rows with SQLite
// (one prepared statement, the IVA rates read once) and makes the same printer calls (the font, the boxes of the
// bars, the three lines, the new pages, the end of the document). After the table it prints "ratio
// etiquetas_1000_vs_directo" and the cost of a label in a run of 1 000 over its cost in a run of 100, which must
// stay flat: "ratio por_etiqueta_1000_vs_100".
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "labels/CodigoBarras39.h"
#include "labels/TiradaEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/settings/Settings.h"

#include "EmpresaBench.h"
#include "RegistroTiempos.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kArticulos = 1000;

QTemporaryDir* carpeta = nullptr;
std::shared_ptr<print::Grabacion> grabacion;
QStringList codigos;

void Preparar()
{
    if (gBD)
        return;
    carpeta = new QTemporaryDir;
    settings::UsarCarpeta(carpeta->path());
    auto bd = CrearEmpresaBench(*carpeta);
    bd->beginTrans();
    for (int t = 1; t <= 3; ++t)
        bd->execute("INSERT INTO [Tipos de Impuestos] ([Codigo], [Nombre], [IVA]) VALUES (?, ?, ?)",
                    {int32_t(t), QStringLiteral("Tipo %1").arg(t), float(t == 1 ? 21 : t == 2 ? 10 : 4)});
    for (int i = 1; i <= kArticulos; ++i) {
        const QString ref = QStringLiteral("ART-%1").arg(i, 5, 10, QLatin1Char('0'));
        codigos.append(ref);
        bd->execute("INSERT INTO [Articulos] ([Referencia], [Descripcion], [PVP 1], [Tipo Impuesto]) VALUES (?, ?, "
                    "?, ?)",
                    {ref, QStringLiteral("Artículo número %1").arg(i), float(1 + i % 97) + 0.25f, int32_t(1 + i % 3)});
    }
    bd->commitTrans();
    gBD = bd;
    gTipoMoneda = 2;
    grabacion = print::UseRecordingPrinters();
}

etiquetas::SolicitudEtiqueta Modelo2()
{
    etiquetas::SolicitudEtiqueta s;
    s.clase = etiquetas::ClaseEtiqueta::Articulo;
    s.tabla = QStringLiteral("Articulos");
    s.modelo = 2;
    return s;
}

void Programa(benchmark::State& state)
{
    Preparar();
    const auto n = int(state.range(0));
    for (auto _ : state) {
        grabacion->limpiar();
        etiquetas::Tirar(Modelo2(), {1, 1}, QStringLiteral("Etiquetas de Artículos"), [n](etiquetas::TiradaEtiquetas& t) {
            for (int i = 0; i < n; ++i)
                t.imprimir(codigos[i], 1);
        });
    }
}

QString Texto(sqlite3_stmt* st, int columna)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, columna)));
}

void Linea(print::Printer& p, double x, double y, const QString& texto)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.Print(texto);
}

// What the run does for the same labels, written straight on SQLite and the printer.
void Directo(benchmark::State& state)
{
    Preparar();
    const auto n = int(state.range(0));
    sqlite3* h = gBD->handle();
    print::Printer& p = print::CurrentPrinter();
    for (auto _ : state) {
        grabacion->limpiar();
        QHash<int, float> tasas;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT \"Codigo\", \"IVA\" FROM \"Tipos de Impuestos\"", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            tasas.insert(sqlite3_column_int(st, 0), float(sqlite3_column_double(st, 1)));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(h,
                           "SELECT \"Descripcion\", \"PVP 1\", \"Tipo Impuesto\" FROM \"Articulos\" WHERE "
                           "\"Referencia\" = ?",
                           -1, &st, nullptr);
        int fila = 1, columna = 1;
        for (int i = 0; i < n; ++i) {
            const QByteArray ref = codigos[i].toUtf8();
            sqlite3_bind_text(st, 1, ref.constData(), int(ref.size()), SQLITE_TRANSIENT);
            QString descripcion, precio;
            if (sqlite3_step(st) == SQLITE_ROW) {
                descripcion = Texto(st, 0);
                const float pvp = float(sqlite3_column_double(st, 1));
                precio = Formato(db::Variant(pvp + pvp * tasas.value(sqlite3_column_int(st, 2)) / 100.0f), 2);
            }
            sqlite3_reset(st);
            p.setFontName(QStringLiteral("Arial"));
            p.setFontSize(10);
            p.setFontBold(false);
            p.setFontItalic(false);
            p.setFontUnderline(false);
            p.setScaleMode(print::ScaleMode::Twips);
            const double x0 = (columna - 1) * 3969.0 + 56.7, y0 = (fila - 1) * 1984.5 + 567;
            const auto barras = etiquetas::BarrasCodigo39(codigos[i]);
            for (const etiquetas::Barra& b : *barras)
                p.Line(x0 + b.x, y0, x0 + b.x + b.ancho, y0 + 645, b.negra ? QColor(Qt::black) : QColor(Qt::white),
                       print::Trazo::CuadroRelleno);
            Linea(p, x0, y0 + 685, QStringLiteral("Ref: ") + codigos[i]);
            Linea(p, x0, y0 + 925, descripcion);
            Linea(p, x0, y0 + 1165, QStringLiteral("PVP: ") + precio);
            if (++columna > 3) {
                columna = 1;
                if (++fila > 8) {
                    fila = 1;
                    p.NewPage();
                }
            }
        }
        sqlite3_finalize(st);
        p.EndDoc();
    }
}

} // namespace

BENCHMARK(Programa)->Arg(100)->Arg(1000)->Name("Etiquetas")->Unit(benchmark::kMillisecond);
BENCHMARK(Directo)->Arg(1000)->Name("Directo")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv); // fonts, for the measures of the printer
    benchmark::Initialize(&argc, argv);
    RegistroTiempos t;
    benchmark::RunSpecifiedBenchmarks(&t);
    ImprimirRazon("etiquetas_1000_vs_directo", t.ns("Etiquetas/1000"), t.ns("Directo/1000"), 2);
    ImprimirRazon("por_etiqueta_1000_vs_100", t.ns("Etiquetas/1000") / 1000, t.ns("Etiquetas/100") / 100, 2);
    print::UsePrinterSystem(nullptr);
    gBD.reset();
    settings::UsarCarpeta(QString());
    delete carpeta;
    return 0;
}
