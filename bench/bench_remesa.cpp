// Cost of a SEPA 19-14 remittance through the remittance controller: the marked receipts read again (each one
// sought by number and its customer by code, the BIC of the customer's bank looked up for half of them), the
// file built and written under a temporary name, every receipt marked "Remesa" with its note in one transaction
// before the file takes its name, and then "Pagado" in a second one (the Yes to the closing question); against
// plain SQLite making the same two updates of the same rows in two transactions on a connection of its own. For 1 000
// and 10 000 receipts; the list is filled before each run and is not timed. After the table it prints "ratio <name>
// <ours / plain>" for both sizes and the time per receipt at 10 000 over the time per receipt at 1 000 (the cost of a
// receipt must not grow with the remittance).
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"
#include "treasury/ControladorRemesa.h"

#include "ProgramaBench.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kRecibos = 10000;
constexpr int kClientes = 1000;
const QDate kDia(2024, 1, 1);

// The remittance window's controls as plain values.
class VistaBench : public remesa::VistaRemesa
{
public:
    std::map<QString, QString> textos;
    std::map<QString, QDate> fechas;
    std::vector<bool> marcas;

    QString texto(const QString& c) const override
    {
        const auto it = textos.find(c);
        return it == textos.end() ? QString() : it->second;
    }
    void ponerTexto(const QString& c, const QString& t) override { textos[c] = t; }
    bool marcado(const QString&) const override { return false; }
    void ponerMarcado(const QString&, bool) override {}
    QDate fecha(const QString& c) const override { return fechas.at(c); }
    void ponerFecha(const QString& c, const QDate& f) override { fechas[c] = f; }
    void habilitar(const QString&, bool) override {}
    void vaciarLista() override { marcas.clear(); }
    void anadirFila(const QString&) override { marcas.push_back(false); }
    int filas() const override { return int(marcas.size()); }
    bool seleccionada(int f) const override { return marcas[size_t(f)]; }
    void seleccionar(int f, bool s) override { marcas[size_t(f)] = s; }
    void progreso(bool, int) override {}
    void ponerRejilla(const QList<QStringList>&) override {}
    void cambiarCuenta(int32_t, const QString&, const QString&, const QString&, const QString&) override {}
};

// Receipts 1 to 1 000 are due on the first day, the others on the second, so that a range of dates lists the
// first n of them.
void Preparar()
{
    if (EmpresaActual())
        return;
    PrepararEmpresa([](db::Database& bd) {
        bd.execute(
            QStringLiteral("INSERT INTO [Datos Empresa] ([Codigo], [Nombre], [NIF], [Domicilio], [Codigo Postal], "
                           "[Poblacion], [Provincia]) VALUES (1, 'Empresa', 'B12345678', 'Calle Mayor 1', 8001, "
                           "'Barcelona', 'Barcelona')"));
        bd.execute(
            QStringLiteral("INSERT INTO [BIC] ([NRBE], [Nombre], [Bic]) VALUES ('2100', 'CaixaBank', 'CAIXESBBXXX')"));
        for (int32_t c = 1; c <= kClientes; ++c)
            bd.execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo], [Razon Social], [Domicilio], [Codigo Postal], "
                                      "[Poblacion], [Provincia], [BIC], [FechaFirma]) VALUES (?, ?, ?, ?, 'Madrid', "
                                      "'Madrid', ?, ?)"),
                       {c, QStringLiteral("Cliente número %1").arg(c), QStringLiteral("Calle %1").arg(c),
                        int32_t(28000 + c % 100), c % 2 ? QStringLiteral("BSCHESMMXXX") : QString(),
                        db::Variant(QDate(2015, 2, 15))});
        for (int32_t r = 1; r <= kRecibos; ++r)
            bd.execute(
                QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo], [Cliente], [Importe], "
                               "[Vencimiento], [Estado], [Factura], [Entidad], [Sucursal], [DC], [Cuenta], "
                               "[IBAN], [Observaciones]) VALUES (?, ?, ?, ?, 'Pendiente', ?, '2100', '0418', '45', "
                               "'0200051332', 'ES91', '')"),
                {r, int32_t(1 + r % kClientes), float(r % 500) + 0.25f, db::Variant(kDia.addDays(r > 1000)), r});
    });
}

// The first n receipts back to pending, with no notes.
void Reponer(int n)
{
    gBD->execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Estado] = 'Pendiente', [Observaciones] = '' WHERE "
                                "[Numero Recibo] <= ?"),
                 {int32_t(n)});
}

void RemesaSepa(benchmark::State& state)
{
    Preparar();
    const int n = int(state.range(0));
    dlg::Respuestas::ModoPrueba dialogos([](const QString& fallo) { std::fprintf(stderr, "%s\n", qPrintable(fallo)); });
    VistaBench v;
    remesa::ControladorRemesa c(v);
    v.textos = {{"comEstado", "Pendiente"},
                {"cmbFormato", "19-14"},
                {"bdCampo", EmpresaActual()->carpeta.path()},
                {"txtNombreAcreedor", "EMPRESA"},
                {"txtCodigoComercialAcreedor", "000"},
                {"txtIban", "ES91"},
                {"txtEntidad", "2100"},
                {"txtSucursal", "0418"},
                {"txtDC", "45"},
                {"txtCuenta", "0200051332"}};
    v.fechas = {{"txtFechaInicio", kDia}, {"txtFechaFin", kDia.addDays(n > 1000)}, {"txtFechaVencimiento", kDia}};
    const QString fichero = EmpresaActual()->carpeta.filePath(QStringLiteral("Remesa"));
    for (auto _ : state) {
        state.PauseTiming();
        Reponer(n);
        QFile::remove(fichero);
        c.cmdMostrar_Click();
        dlg::Respuestas::encolar("Remesa");
        dlg::Respuestas::encolar(dlg::Respuesta::Si);
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        state.ResumeTiming();
        c.cmdProcesar_Click();
    }
    state.counters["recibos"] = double(c.ListaRecibos.size() == 0 ? n : -1);
}

void RemesaSqlite(benchmark::State& state)
{
    Preparar();
    const int n = int(state.range(0));
    sqlite3_stmt* remesa = nullptr;
    sqlite3_prepare_v2(Plano(),
                       "UPDATE \"Recibos de Clientes\" SET \"Estado\" = ?, \"Observaciones\" = "
                       "coalesce(\"Observaciones\", '') || ? WHERE \"Numero Recibo\" = ?",
                       -1, &remesa, nullptr);
    sqlite3_stmt* pagado = nullptr;
    sqlite3_prepare_v2(Plano(), "UPDATE \"Recibos de Clientes\" SET \"Estado\" = ? WHERE \"Numero Recibo\" = ?", -1,
                       &pagado, nullptr);
    const QByteArray nota =
        QStringLiteral("Inlcuido en la remesa del día: 01-01-2024 Con el nombre de fichero: 'Remesa'").toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        Reponer(n);
        state.ResumeTiming();
        sqlite3_exec(Plano(), "BEGIN", nullptr, nullptr, nullptr);
        for (int r = 1; r <= n; ++r) {
            sqlite3_bind_text(remesa, 1, "Remesa", -1, SQLITE_STATIC);
            sqlite3_bind_text(remesa, 2, nota.constData(), int(nota.size()), SQLITE_STATIC);
            sqlite3_bind_int(remesa, 3, r);
            sqlite3_step(remesa);
            sqlite3_reset(remesa);
        }
        sqlite3_exec(Plano(), "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(Plano(), "BEGIN", nullptr, nullptr, nullptr);
        for (int r = 1; r <= n; ++r) {
            sqlite3_bind_text(pagado, 1, "Pagado", -1, SQLITE_STATIC);
            sqlite3_bind_int(pagado, 2, r);
            sqlite3_step(pagado);
            sqlite3_reset(pagado);
        }
        sqlite3_exec(Plano(), "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(remesa);
    sqlite3_finalize(pagado);
}

} // namespace

BENCHMARK(RemesaSepa)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(RemesaSqlite)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return EjecutarBench<QApplication>(argc, argv, [](const RegistroTiempos& t) {
        ImprimirRazon("remesa_1000_vs_sqlite", t.ns("RemesaSepa/1000/iterations:5"),
                      t.ns("RemesaSqlite/1000/iterations:5"), 2);
        ImprimirRazon("remesa_10000_vs_sqlite", t.ns("RemesaSepa/10000/iterations:5"),
                      t.ns("RemesaSqlite/10000/iterations:5"), 2);
        ImprimirRazon("por_recibo_10000_vs_1000", t.ns("RemesaSepa/10000/iterations:5") / 10000,
                      t.ns("RemesaSepa/1000/iterations:5") / 1000, 2);
    });
}
