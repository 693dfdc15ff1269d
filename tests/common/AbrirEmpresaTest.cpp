/*
 * Checks how a company file is opened, upgraded and published in the shared globals, and what is
 * left of them when that fails. Leer takes a snapshot of the globals, so a failed opening is
 * checked by comparing the snapshots before and after it. Files are prepared through handles of
 * their own that are closed before AbrirEmpresa runs. Answers to dialogs have to be queued
 * beforehand, and tests that set gFrmPrincipal to a local window must clear it before that window
 * is destroyed.
 */
#include "common/AbrirEmpresa.h"
#include "common/ActualizarEstructuraEmpresa.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"
#include "support/BloqueoEnSentencia.h"
#include "support/EmpresaPrueba.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Changes the first row of the company table through a separate handle, so the file must exist and
// already hold that row. The shared state does not notice: the values reach it only at the next
// AbrirEmpresa.
void EscribirEmpresa(const QString& ruta, const EmpresaPrueba::Fila& valores)
{
    auto bd = db::Database::open(ruta);
    db::Recordset rs = bd->openRecordset("Datos Empresa", db::TipoRecordset::Tabla);
    rs.edit();
    for (const auto& [campo, valor] : valores)
        rs.setField(campo, valor);
    rs.update();
    // The recordset works on the database, so it is closed first.
    rs.close();
    bd->close();
}

// The company values of the shared state, to compare before and after.
struct Estado
{
    QString ruta;
    // Compared as an address only, to tell whether the shared handle is still the same one; it is
    // never followed.
    db::Database* bd;
    bool bdAbierta;
    bool ticketsRapidos;
    int32_t clienteTickets, clienteTarjeta;
    QString estado;
    int dEuros, dCantidades, dDescuento, dTotal;
    int16_t tipoMoneda;
    QString titulo;
    // Compares member by member, so a new member joins every before-and-after check by itself once
    // Leer fills it in.
    bool operator==(const Estado&) const = default;
};

// The values are listed in the order in which Estado declares its members and must stay so:
// several neighbours have the same type, and swapping them would still compile. A missing database
// counts as not open and a missing main window as an empty title.
Estado Leer()
{
    return {gRutaBD,
            gBD.get(),
            gBD && gBD->isOpen(),
            gTicketsRapidos,
            gClienteTickets,
            gClienteTarjeta,
            gEstadoEmpresa,
            gDecimalesEuros,
            gDecimalesCantidades,
            gDecimalesDescuento,
            gDecimalesTotalDocumento,
            gTipoMoneda,
            gFrmPrincipal ? gFrmPrincipal->windowTitle() : QString()};
}

QString Iban(db::Database& bd, const QString& tabla, int32_t codigo)
{
    db::Recordset rs = bd.openRecordset(QStringLiteral("SELECT [IBAN] FROM [%1] WHERE [Codigo] = ?").arg(tabla),
                                        db::TipoRecordset::Snapshot, {db::Variant(codigo)});
    return rs.eof() ? QStringLiteral("<none>") : rs.field(0).texto();
}

} // namespace

TEST(AbrirEmpresaTest, OpeningReadsTheCompanyRowIntoTheSharedStateAndTheCaption)
{
    EmpresaPrueba e;
    QMainWindow ventana;
    gFrmPrincipal = &ventana;
    e.crearFichero("02.MDB", 2, "Taller");
    EscribirEmpresa(e.ruta("02.MDB"), {{"Decimales Euros", uint8_t(3)},
                                       {"Decimales Cantidades", uint8_t(1)},
                                       {"Decimales Descuento", uint8_t(0)},
                                       {"Tickets Rapidos", true},
                                       {"Cliente Tickets", 7},
                                       {"Cliente Tarjeta", 8},
                                       {"Estado", "Pagado"}});
    // The decimals of the document total come from the settings, not from the company row, hence
    // the 4 among values that are otherwise read from the file.
    settings::SaveSetting("Opciones", "DecimalesTotalDocumento", "4");
    // Kept only to compare addresses; the opening puts another database in its place.
    db::Database* anterior = gBD.get();
    // Any value but 0 will do, to see that the opening resets it.
    gCaja = 5;

    AbrirEmpresa("02.MDB");
    EXPECT_EQ(gRutaBD, "02.MDB");
    EXPECT_EQ(Leer(), (Estado{"02.MDB", gBD.get(), true, true, 7, 8, "Pagado", 3, 1, 0, 4, 2,
                              settings::TituloAplicacion() + ". Empresa: Taller"}));
    EXPECT_EQ(gCaja, 0);
    EXPECT_NE(gBD.get(), anterior);
    EXPECT_EQ(QFileInfo(gBD->ruta()).fileName(), "02.MDB");

    // The record is edited and saved: AsignarDatosEmpresa applies the row as stored without reopening or reading
    // it again.
    const FilaEmpresa guardada = {{"Codigo", db::Variant(2)},
                                  {"Nombre", db::Variant("Taller Nuevo")},
                                  {"Decimales Euros", db::Variant(uint8_t(2))},
                                  {"Decimales Cantidades", db::Variant(uint8_t(1))},
                                  {"Decimales Descuento", db::Variant(uint8_t(0))},
                                  {"Tickets Rapidos", db::Variant(false)},
                                  {"Cliente Tickets", db::Variant(9)},
                                  {"Cliente Tarjeta", db::Variant(0)},
                                  {"Estado", db::Variant("Pendiente")}};
    // An empty setting falls back to 2, so the total goes from the 4 read before to 2.
    settings::SaveSetting("Opciones", "DecimalesTotalDocumento", "");
    // The same handle must be there afterwards, which shows that nothing was reopened.
    db::Database* abierta = gBD.get();
    AsignarDatosEmpresa(guardada);
    EXPECT_EQ(Leer(), (Estado{"02.MDB", abierta, true, false, 9, 0, "Pendiente", 2, 1, 0, 2, 2,
                              settings::TituloAplicacion() + ". Empresa: Taller Nuevo"}));
    // ventana is about to be destroyed, and later tests would otherwise find a dangling pointer.
    gFrmPrincipal = nullptr;
}

TEST(AbrirEmpresaTest, ASettingThatIsNoNumberGivesTwoDecimals)
{
    EmpresaPrueba e;
    // One text that is no number, two numbers out of range and an empty setting; all of them fall
    // back to 2.
    for (const char* valor : {"x", "300", "-1", ""}) {
        settings::SaveSetting("Opciones", "DecimalesTotalDocumento", valor);
        // A value that none of the cases gives, so an opening that left the variable untouched
        // would be noticed.
        gDecimalesTotalDocumento = 9;
        AbrirEmpresa(e.fichero());
        EXPECT_EQ(gDecimalesTotalDocumento, 2) << valor;
    }
}

TEST(AbrirEmpresaTest, AFailedOpeningLeavesThePreviousCompanyOpenAndUnchanged)
{
    EmpresaPrueba e;
    QMainWindow ventana;
    gFrmPrincipal = &ventana;
    // Three decimals mark the company that is open. The file with the Null holds 5, so a value
    // leaking from it would show.
    EscribirEmpresa(e.ruta(), {{"Decimales Euros", uint8_t(3)}});
    AbrirEmpresa(e.fichero());

    {
        QFile f(e.ruta("TX.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una base de datos");
    }
    // A valid database without any tables: it opens, but is refused with the same number as the
    // text file.
    db::Database::create(e.ruta("SQ.MDB"))->close();
    // A bare copy of the model, without a company row, gives the error for no current record.
    QFile::copy(EmpresaPrueba::Modelo(), e.ruta("VA.MDB"));
    e.crearFichero("NU.MDB", 9, "Nulos");
    // Values read before the Null one must not reach the shared state either.
    EscribirEmpresa(
        e.ruta("NU.MDB"),
        {{"Cliente Tickets", 99}, {"Decimales Euros", uint8_t(5)}, {"Decimales Descuento", db::Variant::null()}});

    const struct
    {
        const char* fichero;
        int error;
    } casos[] = {{"NO.MDB", 3024}, {"TX.MDB", 3343}, {"SQ.MDB", 3343}, {"VA.MDB", 3021}, {"NU.MDB", 94}};
    for (const auto& c : casos) {
        // Taken again for each file, so a failure is blamed on the file that caused the change.
        const Estado antes = Leer();
        try {
            AbrirEmpresa(c.fichero);
            ADD_FAILURE() << c.fichero << " opened";
        } catch (const ErrorJurn& err) {
            EXPECT_EQ(err.numero(), c.error) << c.fichero << ": " << err.descripcion().toStdString();
            EXPECT_FALSE(err.descripcion().isEmpty());
        }
        EXPECT_EQ(Leer(), antes) << c.fichero;
        EXPECT_EQ(gDecimalesEuros, 3);
        EXPECT_EQ(e.contar("Datos Empresa"), 1) << "the open company still works";
    }
    // AbrirEmpresa reports by throwing; showing a message is left to its caller.
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    gFrmPrincipal = nullptr;
}

TEST(AbrirEmpresaTest, AFailedOpeningWithNoCompanyOpenLeavesTheStartUpValues)
{
    EmpresaPrueba e;
    e.crearFichero("02.MDB", 2, "Dos");
    gBD->close();
    // Puts back the start-up values, after which the folder is set again because the file names
    // below are looked up in it.
    RestablecerVariablesPublicas();
    gCarpetaPrograma = e.carpeta();
    EXPECT_THROW(AbrirEmpresa("05.MDB"), ErrorJurn);
    EXPECT_EQ(gRutaBD, QString());
    EXPECT_EQ(gTipoMoneda, 0);
    EXPECT_FALSE(gBD);
    // With gRutaBD empty there is no file to open again, so this throws too.
    EXPECT_THROW(AsegurarBDEmpresa(), ErrorJurn);

    // The file was created as "02.MDB": the name is found whatever its case.
    AbrirEmpresa("02.mdb");
    EXPECT_EQ(gTipoMoneda, 2);
    gBD->close();
    AsegurarBDEmpresa(); // the windows open the shared handle again from gRutaBD
    EXPECT_TRUE(gBD->isOpen());
    EXPECT_EQ(e.contar("Datos Empresa"), 1);
}

TEST(AbrirEmpresaTest, OpeningAnOldFileUpgradesItOnceAndAsksTheCountryOnce)
{
    EmpresaPrueba e;
    // Builds a file of an older structure by taking away fields that the upgrade has to put back.
    EmpresaPrueba::CrearFicheroAntiguo(e.ruta("02.MDB"), [](auto& t) {
        EmpresaPrueba::QuitarCampo(t, "Cabecera Facturas de Venta", "Retencion");
        EmpresaPrueba::QuitarCampo(t, "Clientes", "IBAN");
        EmpresaPrueba::QuitarCampo(t, "Pagos a Proveedores", "IBAN");
    });
    {
        auto bd = db::Database::open(e.ruta("02.MDB"));
        // The three rows cover the outcomes of the calculation: a complete account, none at all,
        // and one with a letter among its digits.
        bd->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social], [Entidad], [Sucursal], [DC], [Cuenta]) "
                    "VALUES (1, 'Con cuenta', '2100', '0418', '45', '0200051332')");
        bd->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (2, 'Sin cuenta')");
        bd->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social], [Cuenta]) VALUES (3, 'Rara', '12X4')");
        bd->close();
    }

    Respuestas::encolar(Respuesta::Aceptar); // "ES" as proposed
    AbrirEmpresa("02.MDB");
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    const auto& caja = Respuestas::mostrados().front();
    EXPECT_EQ(caja.tipo, dlg::TipoDialogo::Entrada);
    EXPECT_EQ(caja.texto, "Codigo Del pais España = ES");
    EXPECT_EQ(caja.titulo, "Calculo IBAN");
    EXPECT_EQ(caja.inicial, "ES");

    auto& bd = e.bd();
    // Only the country and check digits are stored. With E=14 and S=28, the account digits
    // followed by 142800 leave a remainder of 7 when divided by 97, and 98 - 7 = 91. No account
    // gives an empty text, and one that is not numeric gives "ZZZZ".
    EXPECT_EQ(Iban(bd, "Clientes", 1), "ES91");
    EXPECT_EQ(Iban(bd, "Clientes", 2), "");
    EXPECT_EQ(Iban(bd, "Clientes", 3), "ZZZZ");
    // Step 6 is reached although the tables of steps 4 and 5 are not in the file.
    EXPECT_TRUE(bd.tableDef("Pagos a Proveedores")->campo("IBAN"));
    EXPECT_TRUE(bd.tableDef("Cabecera Facturas de Venta")->campo("Retencion"));

    // Opening again asks nothing and changes nothing.
    const auto campos = bd.tableDef("Clientes")->campos.size();
    Respuestas::limpiar();
    AbrirEmpresa("02.MDB");
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    EXPECT_EQ(e.bd().tableDef("Clientes")->campos.size(), campos);
    EXPECT_EQ(Iban(e.bd(), "Clientes", 1), "ES91");
}

TEST(ActualizarIBANTest, TheCountryMustBeTwoLettersAndCancelLeavesTheTableForLater)
{
    EmpresaPrueba e;
    EmpresaPrueba::CrearFicheroAntiguo(e.ruta("02.MDB"), [](auto& t) {
        EmpresaPrueba::QuitarCampo(t, "Clientes", "IBAN");
        EmpresaPrueba::QuitarCampo(t, "Proveedores", "IBAN");
    });
    {
        auto bd = db::Database::open(e.ruta("02.MDB"));
        bd->execute("INSERT INTO [Proveedores] ([Codigo], [Razon Social], [Entidad], [Sucursal], [DC], [Cuenta]) "
                    "VALUES (1, 'P', '2100', '0418', '45', '0200051332')");
        bd->close();
    }
    auto bd = db::Database::open(e.ruta("02.MDB"));
    // Cancel at "Clientes"; at "Proveedores" a three-letter and a numeric answer are refused, then "es".
    Respuestas::encolar(Respuesta::Cancelar);
    Respuestas::encolar("ESP");
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar("1A");
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar("es");
    // Cancelling one table is not a failure: the function goes on to the next and still returns
    // true.
    EXPECT_TRUE(ActualizarIBAN(*bd));
    EXPECT_EQ(
        Respuestas::textos(),
        (QStringList{"Codigo Del pais España = ES", "Codigo Del pais España = ES",
                     "El código del país debe tener dos letras (por ejemplo, ES).", "Codigo Del pais España = ES",
                     "El código del país debe tener dos letras (por ejemplo, ES).", "Codigo Del pais España = ES"}));
    EXPECT_FALSE(bd->tableDef("Clientes")->campo("IBAN"));
    // The country was typed as "es" and is stored in capitals.
    EXPECT_EQ(Iban(*bd, "Proveedores", 1), "ES91");

    // The next run asks again for the table left without the field.
    Respuestas::limpiar();
    // A single question is enough, since "Proveedores" got its field in the first run and only
    // "Clientes" still lacks it.
    Respuestas::encolar("ES");
    EXPECT_TRUE(ActualizarIBAN(*bd));
    EXPECT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(bd->tableDef("Clientes")->campo("IBAN"));
}

TEST(ActualizarIBANTest, EveryFailureIsReportedAndTheNextTableFollows)
{
    EmpresaPrueba e;
    EmpresaPrueba::CrearFicheroAntiguo(e.ruta("02.MDB"), [](auto& t) {
        EmpresaPrueba::QuitarCampo(t, "Cabecera Facturas de Venta", "Retencion");
        for (const char* tabla : {"Clientes", "Proveedores", "Recibos de Clientes"})
            EmpresaPrueba::QuitarCampo(t, tabla, "IBAN");
    });
    {
        auto bd = db::Database::open(e.ruta("02.MDB"));
        // The rows are needed for the failure: a row trigger fires only when there is a row to
        // update.
        bd->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (1, 'Uno')");
        bd->execute("INSERT INTO [Proveedores] ([Codigo], [Razon Social]) VALUES (1, 'Uno')");
        bd->close();
        // Another program refuses every change of the customers and suppliers rows.
        sqlite3* otra = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(e.ruta("02.MDB")).constData(), &otra), SQLITE_OK);
        for (const char* sql :
             {"CREATE TRIGGER nc BEFORE UPDATE ON [Clientes] BEGIN SELECT RAISE(ABORT, 'no'); END",
              "CREATE TRIGGER np BEFORE UPDATE ON [Proveedores] BEGIN SELECT RAISE(ABORT, 'no'); END"})
            ASSERT_EQ(sqlite3_exec(otra, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(otra);
        // This connection is closed before the opening so that it cannot hold the file; the
        // triggers stay stored in it.
        sqlite3_close(otra);
    }
    // One country for every table: an accepted answer is used again for the following ones. The
    // other two entries close the error messages for "Clientes" and "Proveedores".
    Respuestas::encolar("ES");
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    AbrirEmpresa("02.MDB");
    const QStringList textos = Respuestas::textos();
    ASSERT_EQ(textos.size(), 3) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[1].startsWith("Se ha producido el error nº ")) << textos[1].toStdString();
    EXPECT_TRUE(textos[1].contains("tabla Clientes")) << textos[1].toStdString();
    EXPECT_TRUE(textos[2].contains("tabla Proveedores")) << textos[2].toStdString();
    EXPECT_EQ(gRutaBD, "02.MDB"); // the company is open all the same
    auto& bd = e.bd();
    EXPECT_FALSE(bd.tableDef("Clientes")->campo("IBAN")); // rolled back as a whole
    EXPECT_FALSE(bd.tableDef("Proveedores")->campo("IBAN"));
    // Has no trigger, so its field is added although the two tables before it failed.
    EXPECT_TRUE(bd.tableDef("Recibos de Clientes")->campo("IBAN"));
    EXPECT_TRUE(bd.tableDef("Cabecera Facturas de Venta")->campo("Retencion"));
}

namespace {

// A file that the upgrade of the opening writes: its customers and the invoices' headers lack their fields, and
// the table of invoiced tickets is missing.
void FicheroPorActualizar(const QString& ruta)
{
    EmpresaPrueba::CrearFicheroAntiguo(
        ruta,
        [](auto& t) {
            // Three things to restore, each in a transaction of its own, in this order:
            // "Retencion", "Tickets Facturados", then "IBAN". The busy-file cases count on it when
            // they pick the first, second or third BEGIN IMMEDIATE.
            EmpresaPrueba::QuitarCampo(t, "Cabecera Facturas de Venta", "Retencion");
            EmpresaPrueba::QuitarCampo(t, "Clientes", "IBAN");
            EmpresaPrueba::QuitarTabla(t, "Tickets Facturados");
        },
        2, "Por actualizar");
}

} // namespace

// Another copy holds the file at one statement of the opening: the opening says the file is busy and nothing else,
// leaves the company that was open as it was, and the same opening then works and brings the file up to date.
TEST(AbrirEmpresaTest, AFileBusyAtAnyStatementOfTheOpeningSaysSoAndCanBeOpenedAgain)
{
    // One point of the opening at which the file is found locked. The text need only be part of
    // the statement, as "FROM [Datos Empresa]" shows.
    struct Caso
    {
        const char* sentencia; // what meets the lock, the `vez`-th statement of that text
        // Counted from 1, to tell apart statements with the same text.
        int vez;
        bool porActualizar; // a file that the upgrade writes
        // Nonzero only when the lock comes after the question: the country is asked before the
        // transaction that adds "IBAN" begins.
        int paises;         // country questions before the lock is met
    };
    const Caso casos[] = {
        {"SELECT count(*) FROM sqlite_master", 1, false, 0},             // the file's schema as it opens
        {"pragma_table_info('Datos Empresa'", 1, false, 0},              // the company table's definition
        {"FROM [Datos Empresa]", 1, false, 0},                           // the company row
        {"pragma_table_info('Cabecera Facturas de Venta'", 1, false, 0}, // the definitions the upgrade checks
        {"name = 'Tickets Facturados'", 1, false, 0},
        {"pragma_table_info('Clientes'", 1, false, 0},
        {"name = 'Camareros'", 1, false, 0}, // its last one
        {"BEGIN IMMEDIATE", 1, true, 0},     // adding "Retencion"
        {"BEGIN IMMEDIATE", 2, true, 0},     // creating "Tickets Facturados"
        {"BEGIN IMMEDIATE", 3, true, 1},     // adding "IBAN" to "Clientes"
    };
    EmpresaPrueba e;
    QMainWindow ventana;
    gFrmPrincipal = &ventana;
    EscribirEmpresa(e.ruta(), {{"Decimales Euros", uint8_t(3)}});
    AbrirEmpresa(e.fichero());
    // Each case gets a file of its own, 10.MDB to 19.MDB, so none starts from what another has
    // left.
    int n = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.sentencia << " " << c.vez);
        const QString fichero = QStringLiteral("%1.MDB").arg(n++);
        if (c.porActualizar)
            FicheroPorActualizar(e.ruta(fichero));
        else
            e.crearFichero(fichero, 2, "Taller");
        Respuestas::limpiar();
        // Only the questions that come before the lock are answered; an unexpected dialog would
        // show in the count below.
        for (int i = 0; i < c.paises; ++i)
            Respuestas::encolar("ES");
        const Estado antes = Leer();
        {
            BloqueoEnSentencia bloqueo(e.ruta(fichero), c.sentencia, c.vez);
            QString descripcion;
            // The error must be the one for a busy file and name the file being opened, whichever
            // statement met the lock.
            EXPECT_EQ(numeroDeError([&] { AbrirEmpresa(fichero); }, &descripcion), db::ErrBloqueado);
            EXPECT_EQ(descripcion, db::DescripcionError(db::ErrBloqueado, fichero));
            // Exactly one statement must have been held up. If the opening stops running the text
            // of a case, that case fails here instead of passing without testing anything; the
            // message lists the statements seen.
            EXPECT_EQ(bloqueo.bloqueadas(), 1) << bloqueo.sentencias().constData();
        }
        EXPECT_EQ(Respuestas::mostrados().size(), c.paises) << Respuestas::textos().join(" | ").toStdString();
        EXPECT_EQ(Leer(), antes);
        EXPECT_EQ(gDecimalesEuros, 3);
        EXPECT_EQ(e.contar("Datos Empresa"), 1) << "the open company still works";

        Respuestas::limpiar();
        // Asked again even where it was answered before the lock, because the locked attempt did
        // not add the field.
        if (c.porActualizar)
            Respuestas::encolar("ES");
        // The lock ended with the block above, so the same call now goes through and also returns
        // the code and name of the company.
        const EmpresaAbierta abierta = AbrirEmpresa(fichero);
        EXPECT_EQ(Respuestas::mostrados().size(), c.porActualizar ? 1 : 0)
            << Respuestas::textos().join(" | ").toStdString();
        EXPECT_EQ(abierta.codigo, "2");
        EXPECT_EQ(abierta.nombre, c.porActualizar ? "Por actualizar" : "Taller");
        EXPECT_EQ(gRutaBD, fichero);
        EXPECT_EQ(QFileInfo(gBD->ruta()).fileName(), fichero);
        // Differs from the 3 of the first company, so the shared values do come from the file just
        // opened.
        EXPECT_EQ(gDecimalesEuros, 2);
        EXPECT_TRUE(gBD->tableDef("Clientes")->campo("IBAN"));
        EXPECT_TRUE(gBD->tableDef("Cabecera Facturas de Venta")->campo("Retencion"));
        EXPECT_TRUE(gBD->tableExists("Tickets Facturados"));
        // the next case starts from the first company again
        AbrirEmpresa(e.fichero());
    }
    gFrmPrincipal = nullptr;
}
