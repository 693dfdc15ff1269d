#include "EmpresaRemesa.h"
#include "support/BloqueoEnSentencia.h"

#include "platform/os/Reloj.h"
#include "platform/settings/Settings.h"
#include "treasury/Csb19.h"

#include <sqlite3.h>

#include <optional>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// A destination that refuses its n-th write, as a full disk would.
class DestinoQueFalla : public banco::DestinoTemporal
{
public:
    explicit DestinoQueFalla(int fallo) : fallo_(fallo) {}
    void escribir(const QByteArray& bytes) override
    {
        if (++escritos_ == fallo_)
            throw ErrorJurn(61, QStringLiteral("Disco lleno"));
        DestinoTemporal::escribir(bytes);
    }

private:
    int fallo_;
    int escritos_ = 0;
};

class ControladorRemesaTest : public EmpresaRemesa
{
protected:
    // 998 receipts more, 10 to 1007 (1,00 each, due on 15 March, with bank data and the note "Nota."), of 700
    // customers more, 10 to 709 ("Cliente <code>"), receipt r of customer 10 + (r - 10) mod 700: with 1 to 3 they
    // are 1 001 to list and mark, more than one statement of the database holds.
    void MuchosRecibos() const
    {
        db::Database& bd = e->bd();
        bd.beginTrans();
        for (int32_t cliente = 10; cliente < 710; ++cliente)
            bd.execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (?, ?)"),
                       {cliente, QStringLiteral("Cliente %1").arg(cliente)});
        for (int32_t r = 10; r < 1008; ++r)
            bd.execute(QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo], [Cliente], [Importe], "
                                      "[Vencimiento], [Estado], [Factura], [Entidad], [Sucursal], [DC], [Cuenta], "
                                      "[IBAN], [Observaciones]) VALUES (?, ?, 1, ?, 'Pendiente', ?, '2100', '0418', "
                                      "'45', '0200051332', 'ES91', 'Nota.')"),
                       {r, int32_t(10 + (r - 10) % 700), db::Variant(QDate(2024, 3, 15)), r});
        bd.commitTrans();
    }
    // A SEPA run named "Marzo" answered with `marcar` to the closing question.
    void Procesar(Respuesta marcar)
    {
        Respuestas::encolar("Marzo");
        Respuestas::encolar(marcar);
        Respuestas::encolar(Respuesta::Aceptar); // "Proceso finalizado"
        Respuestas::encolar(Respuesta::Aceptar); // the notice of the list filled again
        c->cmdProcesar_Click();
    }
};

TEST_F(ControladorRemesaTest, TheListShowsTheReceiptsOfTheStateAndDatesMarkingThoseWithBankData)
{
    Listar();
    EXPECT_EQ(Mensajes(), QStringList{kAviso}); // once, however many rows lack bank data
    ASSERT_EQ(v.filas(), 5);
    EXPECT_EQ(v.filasLista[0], remesa::CabeceraLista());
    EXPECT_EQ(v.filasLista[1], QStringLiteral("        1") + "  " + "Pendiente" + "      123,45" + "  " + "       1" +
                                   "  " + " 02/03/2024" + "  " + "    1001" + "      " + "ES91210004184502000513" +
                                   "32");
    EXPECT_EQ(v.marcas, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(c->NumeroMarcados, 3);
    EXPECT_EQ(c->CentimosMarcados, 137029);
    EXPECT_EQ(v.texto("txtNumeroMarcados"), QStringLiteral("3"));
    EXPECT_EQ(v.texto("txtImporteMarcados"), QStringLiteral("1370,29"));
    EXPECT_TRUE(v.habilitados["cmdProcesar"]);

    // the heading never counts, whatever is clicked
    v.marcarSolo({0, 2});
    c->lstResultados_Click();
    EXPECT_FALSE(v.seleccionada(0));
    EXPECT_EQ(c->NumeroMarcados, 1);
    EXPECT_EQ(c->CentimosMarcados, 1234);

    // "Todos": every state in the range, then a row is marked when its account is not empty
    v.textos["comEstado"] = QStringLiteral("Todos");
    Respuestas::encolar(Respuesta::Aceptar);
    c->comEstado_Click();
    ASSERT_EQ(v.filas(), 6);
    for (size_t k = 0; k < c->ListaRecibos.size(); ++k)
        EXPECT_EQ(v.seleccionada(int(k) + 1), !c->ListaRecibos[k].Cuenta.isEmpty()) << k;
    EXPECT_EQ(c->NumeroMarcados, 4); // the paid receipt 5 too

    // both ends of the range are included; an empty result leaves the list empty and adds no heading
    v.textos["comEstado"] = QStringLiteral("Pendiente");
    v.fechas["txtFechaInicio"] = QDate(2024, 3, 4);
    v.fechas["txtFechaFin"] = QDate(2024, 3, 4);
    c->cmdMostrar_Click();
    ASSERT_EQ(c->ListaRecibos.size(), 1u);
    EXPECT_EQ(c->ListaRecibos[0].NumeroRecibo, QStringLiteral("3"));
    v.fechas["txtFechaInicio"] = QDate(2025, 1, 1);
    v.fechas["txtFechaFin"] = QDate(2025, 1, 31);
    c->cmdMostrar_Click();
    EXPECT_EQ(v.filas(), 0);
}

TEST_F(ControladorRemesaTest, YesMarksTheFileReceiptsPaidWithTheNoteAndLeavesTheOthers)
{
    Listar();
    v.marcarSolo({1, 3});
    v.casillas["chk_RellenarBic"] = true;
    const auto antes = Mensajes().size();
    Procesar(Respuesta::Si);
    EXPECT_EQ(Mensajes(antes), (QStringList{"Nombre de la Remesa", kPregunta, "Proceso finalizado", kAviso}));
    EXPECT_EQ(Estados(), QStringLiteral("Pagado,Pendiente,Pagado,Pendiente,Pagado"));
    EXPECT_EQ(Columna("Observaciones"), (QStringList{kNota, "Nota.", kNota, "", "Nota."}));
    EXPECT_EQ(settings::GetSetting("Opciones", "NombreRemesa"), QStringLiteral("Marzo"));
    EXPECT_EQ(Ficheros(), QStringList{"Marzo"});

    const QStringList l = Lineas(QStringLiteral("Marzo"));
    ASSERT_EQ(l.size(), 2 + 5);
    EXPECT_EQ(l[0].mid(10, 35).trimmed(), QStringLiteral("ES97000B12345678")); // computed, plain form
    EXPECT_EQ(l[1].mid(173, 50).trimmed(), QStringLiteral("08001Barcelona"));
    EXPECT_EQ(l[2].mid(107, 11), QStringLiteral("CAIXESBBXXX")); // the customer's own
    EXPECT_EQ(l[2].mid(99, 8), QStringLiteral("20140301"));
    EXPECT_EQ(l[2].mid(238, 50).trimmed(), QStringLiteral("08001Sabadell"));
    EXPECT_EQ(l[3].mid(107, 11), QStringLiteral("XXXXXXXXXXX")); // bank 9999 has no BIC: filled with X
    EXPECT_EQ(l[3].mid(99, 8), QStringLiteral("20240310"));      // no signature date: the run's
    EXPECT_EQ(l[4].mid(45, 17), QStringLiteral("00000000000135795"));
    // the list is filled again and shows the new states
    EXPECT_EQ(c->ListaRecibos.size(), 2u);
}

TEST_F(ControladorRemesaTest, NoMarksThemSentAndTheTableGivesTheBicOfABankWithoutX)
{
    Listar();
    v.marcarSolo({2, 3});
    Procesar(Respuesta::No);
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Remesa,Remesa,Pendiente,Pagado"));
    const QStringList l = Lineas(QStringLiteral("Marzo"));
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[2].mid(107, 11), QStringLiteral("BSCHESMMXXX"));
    EXPECT_EQ(l[3].mid(107, 11), QString(11, u' '));
}

TEST_F(ControladorRemesaTest, ARunWithNoMarkedReceiptWritesTheTotalsAndChangesNothing)
{
    Listar();
    v.marcarSolo({});
    Procesar(Respuesta::Si);
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
    const QStringList l = Lineas(QStringLiteral("Marzo"));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[4].mid(19, 18), QStringLiteral("000000000000000005"));
}

TEST_F(ControladorRemesaTest, NamesThatAreNoFileNamesOfTheFolderAreRefused)
{
    for (const char* nombre : {"../Marzo", "sub/Marzo", "sub\\Marzo", "..", "a..b"}) {
        Respuestas::encolar(nombre);
        Respuestas::encolar(Respuesta::Aceptar);
        c->cmdProcesar_Click();
        EXPECT_TRUE(
            Mensajes().back().startsWith(QStringLiteral("El nombre de la remesa ha de ser un nombre de fichero")))
            << nombre;
    }
    EXPECT_EQ(settings::GetSetting("Opciones", "NombreRemesa"), QString());
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_TRUE(QDir(e->carpeta() + "/..").entryList({"Marzo"}).isEmpty());

    // a cancelled name ends the run; another format text too, once the name is kept
    Respuestas::encolar(Respuesta::Cancelar);
    c->cmdProcesar_Click();
    v.textos["cmbFormato"] = QStringLiteral("Selecciones un Cuaderno");
    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::Aceptar);
    c->cmdProcesar_Click();
    EXPECT_EQ(Mensajes().back(), QStringLiteral("Seleccione un formato"));
    EXPECT_TRUE(Ficheros().isEmpty());
}

TEST_F(ControladorRemesaTest, AnExistingFileIsKeptByteForByteUnlessTheUserSaysYes)
{
    FicheroAnterior();
    Listar();
    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::No); // do not replace
    c->cmdProcesar_Click();
    EXPECT_TRUE(Mensajes().back().startsWith(QStringLiteral("Ya existe el fichero")));
    EXPECT_EQ(Leer("Marzo"), kAnterior);
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
    EXPECT_EQ(Ficheros(), QStringList{"Marzo"});

    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::Si); // replace
    Respuestas::encolar(Respuesta::Si); // mark
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    c->cmdProcesar_Click();
    EXPECT_EQ(Lineas("Marzo").size(), 3 + 5);
    EXPECT_EQ(Ficheros(), QStringList{"Marzo"});
}

TEST_F(ControladorRemesaTest, AWriteRefusedOnTheThirdRecordLeavesNoFileAndChangesNothing)
{
    Listar();
    DestinoQueFalla destino(3);
    c->destino = &destino;
    const auto antes = Mensajes().size();
    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::Aceptar); // the error
    c->cmdProcesar_Click();
    const QStringList vistos = Mensajes(antes);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_TRUE(vistos[1].contains(QStringLiteral("Disco lleno"))) << vistos[1].toStdString();
    EXPECT_FALSE(vistos.join(u' ').contains(QStringLiteral("correctamente")));
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
    EXPECT_TRUE(Ficheros().isEmpty()) << Ficheros().join(u',').toStdString();
}

TEST_F(ControladorRemesaTest, AFolderThatDoesNotExistIsReportedAndNothingIsMarked)
{
    Listar();
    v.textos["bdCampo"] = e->ruta("no-existe");
    const auto antes = Mensajes().size();
    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::Aceptar); // the error
    c->cmdProcesar_Click();
    const QStringList vistos = Mensajes(antes);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_TRUE(vistos[1].contains(QStringLiteral("No se puede crear el fichero"))) << vistos[1].toStdString();
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
    EXPECT_FALSE(QDir(e->ruta("no-existe")).exists());
}

TEST_F(ControladorRemesaTest, AMarkRefusedByTheDatabaseRollsBackEveryMarkAndRemovesTheFile)
{
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(e->bd().handle(),
                           "CREATE TRIGGER rechazo BEFORE UPDATE ON [Recibos de Clientes] WHEN NEW.[Numero Recibo] = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'recibo bloqueado'); END",
                           nullptr, nullptr, &error),
              SQLITE_OK);
    Listar();
    const auto antes = Mensajes().size();
    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::Aceptar); // the error
    c->cmdProcesar_Click();
    const QStringList vistos = Mensajes(antes);
    ASSERT_EQ(vistos.size(), 2) << vistos.join(u'|').toStdString();
    EXPECT_FALSE(vistos.join(u' ').contains(QStringLiteral("correctamente"))) << "no success is ever announced";
    EXPECT_FALSE(vistos.contains(QStringLiteral("Proceso finalizado")));
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
    EXPECT_EQ(Columna("Observaciones").first(), QStringLiteral("Nota."));
    EXPECT_TRUE(Ficheros().isEmpty());
}

TEST_F(ControladorRemesaTest, ACommitRefusedAfterReplacingAFilePutsTheOldFileBack)
{
    // The marks are refused only at the commit: a deferred reference that no row satisfies.
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(e->bd().handle(),
                           "PRAGMA foreign_keys = ON; CREATE TABLE padre (id INTEGER PRIMARY KEY); "
                           "CREATE TABLE hijo (p INTEGER REFERENCES padre (id) DEFERRABLE INITIALLY DEFERRED); "
                           "CREATE TRIGGER al_confirmar AFTER UPDATE ON [Recibos de Clientes] "
                           "BEGIN INSERT INTO hijo VALUES (999); END",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
    FicheroAnterior();
    Listar();
    const auto antes = Mensajes().size();
    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::Si);      // replace
    Respuestas::encolar(Respuesta::Aceptar); // the error
    c->cmdProcesar_Click();
    const QStringList vistos = Mensajes(antes);
    EXPECT_FALSE(vistos.join(u' ').contains(QStringLiteral("correctamente"))) << vistos.join(u'|').toStdString();
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
    EXPECT_EQ(Leer("Marzo"), kAnterior);
    EXPECT_EQ(Ficheros(), QStringList{"Marzo"});
}

TEST_F(ControladorRemesaTest, AReplacedFileLeavesNothingAsideOnceTheRunTakesEffect)
{
    FicheroAnterior();
    Listar();
    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::Si); // replace
    Respuestas::encolar(Respuesta::No); // leave them sent
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    c->cmdProcesar_Click();
    EXPECT_EQ(Lineas("Marzo").size(), 3 + 5);
    EXPECT_EQ(Ficheros(), QStringList{"Marzo"});
}

// Once the file and the "Remesa" marks have taken effect, what fails after them leaves the file whole, and the list
// never goes on showing the receipts sent as they stood before (a run again would send them twice): a Yes refused
// or met by a busy file is reported and the list is filled again; a busy file met by that filling leaves the list
// empty, without a word, until "Mostrar" fills it.
TEST_F(ControladorRemesaTest, WhatFailsAfterTheFileLeavesItWholeAndNoReceiptListedToBeSentTwice)
{
    enum class Fallo
    {
        SiRechazado,
        SiOcupado,
        ListaOcupada
    };
    for (const Fallo fallo : {Fallo::SiRechazado, Fallo::SiOcupado, Fallo::ListaOcupada}) {
        SCOPED_TRACE(int(fallo));
        TearDown(); // a company of its own for each case
        SetUp();
        if (fallo == Fallo::SiRechazado) {
            char* error = nullptr;
            ASSERT_EQ(sqlite3_exec(e->bd().handle(),
                                   "CREATE TRIGGER rechazo BEFORE UPDATE ON [Recibos de Clientes] WHEN NEW.[Estado] = "
                                   "'Pagado' AND OLD.[Estado] = 'Remesa' BEGIN SELECT RAISE(ABORT, 'recibo "
                                   "bloqueado'); END",
                                   nullptr, nullptr, &error),
                      SQLITE_OK);
        }
        Listar();
        ASSERT_EQ(c->ListaRecibos.size(), 4u);
        const auto antes = Mensajes().size();
        Respuestas::encolar("Marzo");
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar); // the error, or "Proceso finalizado"
        if (fallo != Fallo::ListaOcupada)
            Respuestas::encolar(Respuesta::Aceptar); // the notice of the list filled again
        {
            // the third transaction of the run is the Yes; the list's reading follows it
            std::optional<BloqueoEnSentencia> bloqueo;
            if (fallo == Fallo::SiOcupado)
                bloqueo.emplace(e->bd().handle(), e->ruta(), "BEGIN IMMEDIATE", 3);
            if (fallo == Fallo::ListaOcupada)
                bloqueo.emplace(e->bd().handle(), e->ruta(), "[Huella Lista]", 1, 2);
            c->cmdProcesar_Click();
            if (bloqueo) {
                EXPECT_EQ(bloqueo->bloqueadas(), fallo == Fallo::ListaOcupada ? 2 : 1);
            }
        }
        const QStringList vistos = Mensajes(antes);
        ASSERT_EQ(vistos.size(), fallo == Fallo::ListaOcupada ? 3 : 4) << vistos.join(u'|').toStdString();
        EXPECT_EQ(vistos[1], kPregunta);
        if (fallo == Fallo::ListaOcupada) {
            EXPECT_EQ(vistos[2], "Proceso finalizado");
            EXPECT_EQ(Estados(), QStringLiteral("Pagado,Pagado,Pagado,Pendiente,Pagado"));
            EXPECT_TRUE(c->ListaRecibos.empty());
            EXPECT_EQ(v.filas(), 0);
        } else {
            EXPECT_TRUE(vistos[2].startsWith("Se ha producido el error")) << vistos[2].toStdString();
            if (fallo == Fallo::SiOcupado) {
                EXPECT_TRUE(vistos[2].contains("lo está usando otro usuario")) << vistos[2].toStdString();
            }
            EXPECT_EQ(vistos[3], kAviso);
            EXPECT_EQ(Estados(), QStringLiteral("Remesa,Remesa,Remesa,Pendiente,Pagado"));
            // only the receipt that was not sent is listed pending
            ASSERT_EQ(c->ListaRecibos.size(), 1u);
            EXPECT_EQ(c->ListaRecibos[0].NumeroRecibo, QStringLiteral("4"));
        }
        EXPECT_EQ(Ficheros().size(), 1) << "the file the bank gets is kept whole";
    }
}

// A receipt deleted since the list showed it is refused as a change is (RemesaMostradaTest).
TEST_F(ControladorRemesaTest, AReceiptThatDoesNotFitStopsTheRunBeforeWritingNamingIt)
{
    struct Caso
    {
        const char* nombre;
        const char* sql; // what happens after the list was filled
        bool csb;        // the CSB 19 writer (the SEPA one otherwise)
        const char* nombrado;
    };
    const Caso casos[] = {
        {"customer missing", "DELETE FROM [Clientes] WHERE [Codigo] = 3", false, "nº 3"},
        {"negative", nullptr, false, "nº 2"},
        {"negative csb", nullptr, true, "nº 2"},
        {"total", nullptr, false, "nº 3"},
        {"total csb", nullptr, true, "nº 3"},
        {"customer code", nullptr, true, "nº 1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Listar();
        const QString n = QString::fromUtf8(k.nombre);
        if (k.sql)
            e->bd().execute(QString::fromUtf8(k.sql));
        else if (n.startsWith(QLatin1String("negative")))
            c->ListaRecibos[1].Importe = QStringLiteral("-12,34");
        else if (n.startsWith(QLatin1String("total")))
            c->ListaRecibos[2].Importe = QStringLiteral("21474835,00"); // with the two before, one cent too many
        else
            c->ListaRecibos[0].Cliente = QStringLiteral("1000000");
        if (!k.csb)
            Respuestas::encolar("Marzo");
        Respuestas::encolar(Respuesta::Aceptar);
        if (k.csb)
            c->genera_csb19();
        else
            c->cmdProcesar_Click();
        EXPECT_TRUE(Mensajes().back().contains(QString::fromUtf8(k.nombrado))) << Mensajes().back().toStdString();
        EXPECT_TRUE(Mensajes().back().endsWith(QStringLiteral("No se ha generado el fichero.")));
        EXPECT_TRUE(Ficheros().isEmpty());
        EXPECT_FALSE(Estados().contains(QStringLiteral("Remesa")));
        // what the case changed is put back for the next one
        TearDown();
        SetUp();
    }
}

// The marks go a few dozen receipts to a statement, the last one alone: a receipt gone from any of them is named,
// every one gone from several, and the list is shown again without them, the others still marked.
TEST_F(ControladorRemesaTest, AThousandReceiptsAreEachWrittenAndMarkedOnceOrTheOneGoneIsNamed)
{
    struct Caso
    {
        const char* nombre;
        const char* antes;      // after the list was filled
        const char* alEscribir; // as the file is opened, before any mark
        QString mensaje;        // the run's word; none: the run goes through
        int listados;           // receipts listed again after a refusal
    };
    const Caso casos[] = {
        {"all", nullptr, nullptr, {}, 0},
        {"receipt gone", "DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo] = 900", nullptr,
         kRechazo.arg("el recibo nº 900"), 1001},
        {"customer gone", "DELETE FROM [Clientes] WHERE [Codigo] = 600", nullptr,
         "El cliente 600 del recibo nº 600 no existe.\nNo se ha generado el fichero.", 0},
        {"gone while written", nullptr, "DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo] = 700",
         kRechazo.arg("el recibo nº 700"), 1001},
        {"last gone while written", nullptr, "DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo] = 1007",
         kRechazo.arg("el recibo nº 1007"), 1001},
        {"two gone while written", nullptr, "DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo] IN (20, 1007)",
         kRechazo.arg("los recibos nº 20 y 1007"), 1000},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        MuchosRecibos();
        const QStringList estados = Columna("Estado");
        const QStringList notas = Columna("Observaciones");
        Listar();
        ASSERT_EQ(c->NumeroMarcados, 1001);
        if (k.antes)
            e->bd().execute(QString::fromUtf8(k.antes));
        DestinoQueEspera destino([&] {
            if (k.alEscribir)
                e->bd().execute(QString::fromUtf8(k.alEscribir));
        });
        c->destino = &destino;
        if (!k.mensaje.isEmpty()) {
            const auto antes = Mensajes().size();
            Respuestas::encolar("Marzo");
            Respuestas::encolar(Respuesta::Aceptar);
            if (k.listados)
                Respuestas::encolar(Respuesta::Aceptar); // the notice of the list shown again
            c->cmdProcesar_Click();
            QStringList vistos{"Nombre de la Remesa", k.mensaje};
            if (k.listados)
                vistos << kAviso;
            EXPECT_EQ(Mensajes(antes), vistos);
            if (k.listados) {
                EXPECT_EQ(c->ListaRecibos.size(), size_t(k.listados));
                EXPECT_EQ(c->NumeroMarcados, k.listados - 1); // receipt 4, without bank data, as the clerk left it
            }
            EXPECT_TRUE(Ficheros().isEmpty());
            // nothing is marked: receipt 5 is the only one paid, and no note is added
            EXPECT_EQ(Columna("Estado").count(QStringLiteral("Pagado")), 1);
            EXPECT_TRUE(Columna("Observaciones").filter(QStringLiteral("remesa")).isEmpty());
            EXPECT_FALSE(Columna("Estado").contains(QStringLiteral("Remesa")));
        } else {
            Procesar(Respuesta::Si);
            QStringList marcados = estados;
            QStringList anotados = notas;
            for (qsizetype i = 0; i < marcados.size(); ++i)
                if (i != 3 && i != 4) { // receipt 4 has no bank data, 5 was paid
                    marcados[i] = QStringLiteral("Pagado");
                    anotados[i] = kNota;
                }
            EXPECT_EQ(Columna("Estado"), marcados);
            EXPECT_EQ(Columna("Observaciones"), anotados);
            const QStringList l = Lineas(QStringLiteral("Marzo"));
            ASSERT_EQ(l.size(), 2 + 1001 + 3);
            for (int32_t r = 10; r < 1008; ++r)
                ASSERT_EQ(l[2 + 3 + (r - 10)].mid(118, 70).trimmed(),
                          QStringLiteral("Cliente %1").arg(10 + (r - 10) % 700))
                    << r;
            EXPECT_EQ(l[1003].mid(45, 17 + 8), QStringLiteral("00000000000236829") + "00001001");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ControladorRemesaTest, TheMessageThatStopsARunIsShownWithNoTransactionOpen)
{
    // an open read would keep every other copy of the program from writing to the file while the message is up
    const struct
    {
        const char* sql;
        QStringList mensajes; // the run's, then the notice of the list shown again after a refusal
    } casos[] = {
        {"DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo] = 2", {kRechazo.arg("el recibo nº 2"), kAviso}},
        {"DELETE FROM [Clientes] WHERE [Codigo] = 3",
         {"El cliente 3 del recibo nº 3 no existe.\nNo se ha generado el fichero."}},
    };
    for (const auto& k : casos) {
        for (bool csb : {false, true}) {
            if (csb && k.mensajes.size() == 1)
                continue; // the CSB 19 writer needs no customer
            SCOPED_TRACE(std::string(k.sql) + (csb ? ", csb" : ", sepa"));
            Listar();
            e->bd().execute(QString::fromUtf8(k.sql));
            const auto vistos = SinRespuesta([&] {
                if (csb) {
                    c->genera_csb19();
                    return;
                }
                Respuestas::encolar("Marzo");
                c->cmdProcesar_Click();
            });
            ASSERT_EQ(vistos.size(), size_t(k.mensajes.size()));
            for (size_t i = 0; i < vistos.size(); ++i) {
                EXPECT_EQ(vistos[i].first, k.mensajes[qsizetype(i)]);
                EXPECT_FALSE(vistos[i].second) << "shown inside a transaction";
            }
            EXPECT_TRUE(Ficheros().isEmpty());
            TearDown();
            SetUp();
        }
    }
}

TEST_F(ControladorRemesaTest, TheCsbWriterMarksExactlyTheSelectedNumbersWhateverTheListOrder)
{
    Listar();
    // the list in another order than the query gave: 3, 1, 2
    c->ListaRecibos = {c->ListaRecibos[2], c->ListaRecibos[0], c->ListaRecibos[1], c->ListaRecibos[3]};
    v.marcarSolo({1, 3}); // receipts 3 and 2
    Respuestas::encolar(Respuesta::No);
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    c->genera_csb19();
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Remesa,Remesa,Pendiente,Pagado"));
    EXPECT_EQ(Columna("Observaciones"), (QStringList{"Nota.", "Nota.", "Nota.", "", "Nota."}));
    const QStringList l = Lineas(banco::kFicheroCsb19);
    ASSERT_EQ(l.size(), 2 + 2 + 2);
    EXPECT_EQ(l[2].mid(16, 12), QStringLiteral("000000000003"));
    EXPECT_EQ(l[3].mid(16, 12), QStringLiteral("000000000002"));
    EXPECT_EQ(l[1].mid(22, 6), QStringLiteral("200324")); // the remittance's date
    EXPECT_EQ(l[0].mid(16, 6), QStringLiteral("100324")); // the run's date

    // an existing file "CSB19_80" is replaced only after asking
    const QByteArray antes = Leer(banco::kFicheroCsb19);
    Listar();
    Respuestas::encolar(Respuesta::No);
    c->genera_csb19();
    EXPECT_EQ(Leer(banco::kFicheroCsb19), antes);
}

TEST_F(ControladorRemesaTest, TheSummaryGridListsTheMarkedReceiptsAndTheirTotals)
{
    Listar();
    v.marcarSolo({1, 3});
    c->lstResultados_Click();
    c->carga_relacion();
    ASSERT_EQ(v.rejilla.size(), 4);
    EXPECT_EQ(v.rejilla[0].first(), QStringLiteral("N. recibo"));
    EXPECT_EQ(v.rejilla[1], (QStringList{"1", "Pendiente", "123,45", "1", "02/03/2024", "1001",
                                         "2100041845" + QStringLiteral("0200051332")}));
    EXPECT_EQ(v.rejilla[2].first(), QStringLiteral("3"));
    EXPECT_EQ(v.rejilla[3][0], QStringLiteral("Total Recibos: 2"));
    EXPECT_EQ(v.rejilla[3][2], QStringLiteral("Total Importe: 1357,95"));
}

// Twelve receipts of an invoice of 149.382,70 (eleven of 12.440,01 and one of 12.542,59), whose Singles added one by
// one make 149.382,6875: the window, its summary grid and the file carry the one sum, to the cent.
TEST_F(ControladorRemesaTest, TheWindowShowsTheSumTheFileCarries)
{
    for (int32_t n = 11; n <= 22; ++n) {
        Recibo(n, 1, n < 22 ? 12440.01f : 12542.59f, "Pendiente", "2100", "ES91");
        e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Vencimiento] = ? WHERE [Numero Recibo] = ?"),
                        {db::Variant(QDate(2024, 4, 1)), n});
    }
    v.fechas["txtFechaInicio"] = QDate(2024, 4, 1);
    v.fechas["txtFechaFin"] = QDate(2024, 4, 30);
    c->cmdMostrar_Click();
    ASSERT_EQ(c->NumeroMarcados, 12);
    EXPECT_EQ(v.texto("txtImporteMarcados"), QStringLiteral("149382,70"));
    c->carga_relacion();
    EXPECT_EQ(v.rejilla.back()[2], QStringLiteral("Total Importe: 149382,70"));

    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::No);
    Respuestas::encolar(Respuesta::Aceptar); // "Proceso finalizado"
    c->cmdProcesar_Click();
    const QStringList l = Lineas(QStringLiteral("Marzo"));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.back().mid(2, 17), QStringLiteral("00000000014938270"));

    // a receipt's row shows its amount to the cent too, as the file carries it, where its Single would show
    // 1.234.568,00
    Recibo(23, 1, 1234567.9f, "Pendiente", "2100", "ES91");
    v.fechas["txtFechaInicio"] = QDate(2024, 3, 24);
    v.fechas["txtFechaFin"] = QDate(2024, 3, 24);
    c->cmdMostrar_Click();
    ASSERT_EQ(v.filas(), 2);
    EXPECT_EQ(v.filasLista[1].mid(20, 12), QStringLiteral("1.234.567,90"));
    EXPECT_EQ(v.texto("txtImporteMarcados"), QStringLiteral("1234567,90"));
}

TEST_F(ControladorRemesaTest, ADoubleClickOpensTheAccountOfItsReceiptAndFillsTheListAgain)
{
    e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [DC] = '' WHERE [Numero Recibo] = 2"));
    Listar();
    c->lstResultados_DblClick(0); // the heading: nothing
    EXPECT_TRUE(v.cuentas.isEmpty());
    v.marcarSolo({});
    Respuestas::encolar(Respuesta::Aceptar);
    c->lstResultados_DblClick(2);
    EXPECT_EQ(v.cuentas, QStringList{"2|0049|0418|00|0200051332"});
    EXPECT_EQ(c->NumeroMarcados, 3); // the marks made by hand are gone
}

class CargaRemesaTest : public EmpresaRemesa
{
protected:
    void SetUp() override
    {
        EmpresaRemesa::SetUp();
        v.textos.clear();
    }
};

TEST_F(CargaRemesaTest, TheLoadReadsTheSettingsAndComputesTheIdentifierAndTheMissingIbanPrefix)
{
    settings::SaveSetting("Opciones", "SucursalRemesaRecibos", "0418");
    settings::SaveSetting("Opciones", "EntidadRemesaRecibos", "2100");
    settings::SaveSetting("Opciones", "DCRemesaRecibos", "45");
    settings::SaveSetting("Opciones", "CuentaRemesaRecibos", "0200051332");
    settings::SaveSetting("Empresa", "CarpetaBanco", "/banco");
    Respuestas::encolar(Respuesta::Aceptar); // "ES", the country proposed
    c->Form_Load();
    EXPECT_EQ(Mensajes(), QStringList{"Codigo Del pais España = ES"});
    EXPECT_EQ(v.texto("txtIban"), QStringLiteral("ES91"));
    EXPECT_EQ(v.texto("txtIdentificadorAcreedor"), QStringLiteral("ES97-000-B12345678"));
    EXPECT_EQ(v.texto("txtCodigoComercialAcreedor"), QStringLiteral("000"));
    EXPECT_EQ(v.texto("txtNombreAcreedor"), QStringLiteral("EMPRESA DE PRUEBA"));
    EXPECT_EQ(v.texto("bdCampo"), QStringLiteral("/banco"));
    EXPECT_EQ(v.texto("comEstado"), QStringLiteral("Pendiente"));
    EXPECT_EQ(v.fechas["txtFechaVencimiento"], os::Hoy());
    EXPECT_FALSE(v.habilitados["cmdProcesar"]);
    EXPECT_TRUE(c->FormularioCargado);

    // a typed identifier gives the commercial code; unchecking puts "000" and the computed one back
    v.casillas["chkIdentificadorAcreedor"] = true;
    c->chkIdentificadorAcreedor_Click();
    v.textos["txtIdentificadorAcreedor"] = QStringLiteral("ES97-123-B12345678");
    c->txtIdentificadorAcreedor_Change();
    EXPECT_EQ(v.texto("txtCodigoComercialAcreedor"), QStringLiteral("123"));
    v.textos["txtIdentificadorAcreedor"] = QStringLiteral("ES-97/4"); // six characters cleaned: code kept
    c->txtIdentificadorAcreedor_Change();
    EXPECT_EQ(v.texto("txtCodigoComercialAcreedor"), QStringLiteral("123"));
    c->Form_Unload();
    EXPECT_EQ(settings::GetSetting("Opciones", "IdentificadorAcreedor"), QStringLiteral("ES-97/4"));
    EXPECT_EQ(settings::GetSetting("Opciones", "chkIdentificadorAcreedor"), QStringLiteral("1"));
    v.casillas["chkIdentificadorAcreedor"] = false;
    c->chkIdentificadorAcreedor_Click();
    EXPECT_EQ(v.texto("txtCodigoComercialAcreedor"), QStringLiteral("000"));
    EXPECT_EQ(v.texto("txtIdentificadorAcreedor"), QStringLiteral("ES97-000-B12345678"));
    EXPECT_FALSE(v.habilitados["txtIdentificadorAcreedor"]);
}

TEST_F(CargaRemesaTest, CalcularIbanChangesNothingForACancelledCountryOrAnIncompleteAccount)
{
    c->Form_Load(); // no saved office: no question
    EXPECT_TRUE(Mensajes().isEmpty());
    struct Caso
    {
        const char* entidad;
        const char* sucursal;
        const char* dc;
        const char* cuenta;
        Respuestas::Contestacion pais;
        bool mensaje;
    };
    const Caso casos[] = {
        {"2100", "0418", "45", "0200051332", Respuesta::Cancelar, false},
        {"2100", "0418", "45", "0200051332", QString(" "), false},
        {"210", "0418", "45", "0200051332", Respuesta::Aceptar, true},
        {"2100", "0418", "4", "0200051332", Respuesta::Aceptar, true},
        {"2100", "0418", "45", "020005133a", Respuesta::Aceptar, true},
        {"2100", "0418", "45", "0200051332", QString("E1"), true},
        // a country of two letters only: "ESP" or "E" would store a prefix no bank reads
        {"2100", "0418", "45", "0200051332", QString("ESP"), true},
        {"2100", "0418", "45", "0200051332", QString("E"), true},
    };
    for (const Caso& k : casos) {
        v.textos["txtIban"] = QStringLiteral("XX00");
        v.textos["txtEntidad"] = QString::fromLatin1(k.entidad);
        v.textos["txtSucursal"] = QString::fromLatin1(k.sucursal);
        v.textos["txtDC"] = QString::fromLatin1(k.dc);
        v.textos["txtCuenta"] = QString::fromLatin1(k.cuenta);
        Respuestas::encolar(k.pais);
        if (k.mensaje)
            Respuestas::encolar(Respuesta::Aceptar);
        const auto antes = Mensajes().size();
        c->cmdCalculoIban_Click();
        EXPECT_EQ(v.texto("txtIban"), QStringLiteral("XX00")) << k.entidad << k.dc << k.cuenta;
        EXPECT_EQ(Mensajes(antes).size(), k.mensaje ? 2 : 1);
    }
    // the control digits of the account when it is left
    v.textos["txtEntidad"] = QStringLiteral("2100");
    v.textos["txtSucursal"] = QStringLiteral("418");
    v.textos["txtCuenta"] = QStringLiteral("200051332");
    c->txtCuenta_LostFocus();
    EXPECT_EQ(v.texto("txtDC"), QStringLiteral("45"));
    EXPECT_EQ(v.texto("txtSucursal"), QStringLiteral("418"));
}

} // namespace
