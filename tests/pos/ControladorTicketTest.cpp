#include "pos/ControladorTicket.h"
#include "EmpresaTPV.h"

#include "calculations/TotalDocumento.h"
#include "platform/os/Reloj.h"
#include "pos/FacturarTicket.h"
#include "support/FicheroOcupado.h"
#include "support/OtraCopia.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <sqlite3.h>

#include <csignal>

using namespace tpv;
using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class ControladorTicketTest : public EmpresaTPV
{
protected:
    // A ticket rung up and saved with Ctrl+G: its number.
    int32_t guardado(std::initializer_list<const char*> codigos)
    {
        if (!c->creando())
            c->nuevo_ticket();
        for (const char* codigo : codigos)
            vender(codigo);
        EXPECT_TRUE(c->teclaAbajo(Qt::Key_G, Qt::ControlModifier));
        return ValLargo(c->pantalla().campo(0));
    }
    // A statement of plain SQLite on the company's connection (triggers of a test).
    void sqlite(const char* sql)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(empresa.bd().handle(), sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    }
    QStringList textos() const { return Respuestas::textos(); }
    // Ticket `numero` stored by another till straight into the file: customer 2, A2 × 1.
    void deOtraCaja(int32_t numero)
    {
        empresa.bd().execute(
            QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero], [Cliente]) VALUES (?, 2)"),
            {db::Variant(numero)});
        empresa.bd().execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero], [Linea], [Articulo], "
                                            "[Cantidad]) VALUES (?, 1, 'A2', 1)"),
                             {db::Variant(numero)});
    }
};

// What another till does to ticket %1, the one shown: one of its lines changed, deleted and ticket %1 + 1 stored in
// its place, deleted.
const std::vector<const char*> kLineaCambiada = {"UPDATE [Lineas Tickets de Venta] SET [Cantidad]=8 WHERE [Numero]=%1"};
const std::vector<const char*> kSustituido = {"DELETE FROM [Lineas Tickets de Venta] WHERE [Numero]=%1",
                                              "UPDATE [Lineas Tickets de Venta] SET [Numero]=%1 WHERE [Numero]=%1+1",
                                              "DELETE FROM [Cabecera Tickets de Venta] WHERE [Numero]=%1",
                                              "UPDATE [Cabecera Tickets de Venta] SET [Numero]=%1 WHERE [Numero]=%1+1"};
const std::vector<const char*> kEliminado = {"DELETE FROM [Lineas Tickets de Venta] WHERE [Numero]=%1",
                                             "DELETE FROM [Cabecera Tickets de Venta] WHERE [Numero]=%1"};

} // namespace

TEST_F(ControladorTicketTest, ANewTicketTakesItsDefaults)
{
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(7)}, {"Dependiente", int32_t(1)}});
    ControladorTicket& t = till();
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(t.pantalla().campo(0), "8");
    EXPECT_EQ(t.pantalla().campo(4), "2") << "the staff member with the highest code";
    EXPECT_EQ(t.pantalla().nombre(4), "Luis");
    EXPECT_EQ(t.pantalla().nombre(5), "Abierto");
    EXPECT_EQ(t.pantalla().nombre(6), Formato(db::Variant(os::Hoy())));
    EXPECT_EQ(t.pantalla().nombre(9), "1 - Contado");
    EXPECT_EQ(t.pantalla().nombre(0), "Gracias");
    EXPECT_EQ(t.pantalla().nombre(2), "Siguiente cliente");
    EXPECT_EQ(vista.foco, 4);
    EXPECT_TRUE(t.numeroHabilitado());
    EXPECT_TRUE(t.botonHabilitado("guardar"));

    // the staff member saved last comes next; quick tickets start in the grid
    settings::SaveSetting("Tickets", "UltimoDependiente", "1");
    gTicketsRapidos = true;
    t.cancelar_edicion();
    t.nuevo_ticket();
    EXPECT_EQ(t.pantalla().campo(4), "1");
    EXPECT_EQ(vista.foco, kFocoRejilla);
}

TEST_F(ControladorTicketTest, AnEmptyTillHasOnlyItsFirstButtonsUntilANewTicket)
{
    auto c0 = std::make_unique<ControladorTicket>(vista);
    vista.c = c0.get();
    c0->cargar();
    EXPECT_FALSE(c0->habilitado());
    QStringList abiertos;
    for (const char* clave : {"guardar", "cancelar", "añadir", "eliminar", "buscar", "imprimir", "ayuda", "salir"})
        if (c0->botonHabilitado(QString::fromUtf8(clave)))
            abiertos << QString::fromUtf8(clave);
    EXPECT_EQ(abiertos, QStringList({"añadir", "ayuda", "salir"}));
    c0->activar(); // the first activation starts a ticket
    EXPECT_TRUE(c0->habilitado());
    EXPECT_EQ(c0->pantalla().campo(0), "1");
    vista.c = nullptr;
}

// An empty till on a file where another till has stored a ticket meanwhile: the ticket found by Ctrl+B is shown with
// every button of a stored ticket, as a ticket reached by any other way.
TEST_F(ControladorTicketTest, ATicketFoundFromAnEmptyTillHasItsButtons)
{
    auto c0 = std::make_unique<ControladorTicket>(vista);
    vista.c = c0.get();
    c0->cargar();
    ASSERT_FALSE(c0->habilitado());
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(1)}, {"Dependiente", int32_t(1)}});
    VentanaFalsa buscar("frmBuscar");
    buscar.responder({{"Eleccion", true}, {"Resultado1", "1"}});
    EXPECT_TRUE(c0->teclaAbajo(Qt::Key_B, Qt::ControlModifier));
    EXPECT_EQ(c0->pantalla().campo(0), "1");
    EXPECT_TRUE(c0->habilitado());
    for (const char* clave : {"eliminar", "buscar", "imprimir"})
        EXPECT_TRUE(c0->botonHabilitado(QString::fromUtf8(clave))) << clave;
    EXPECT_FALSE(c0->botonHabilitado("guardar"));
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();
    vista.c = nullptr;
}

TEST_F(ControladorTicketTest, ASaleIsStoredWithItsLinesAndItsStock)
{
    ControladorTicket& t = till();
    vender("A1");
    vender("A2");
    escribirCampo(20, "2");
    t.cambiarFormaPago("Tarjeta");
    const int32_t n = guardado({});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(stock("A1"), 99.0);
    EXPECT_EQ(stock("A2"), 9.0);
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:1,00"}));
    EXPECT_EQ(ticket(1, "Fecha"), Formato(db::Variant(os::Hoy())));
    EXPECT_EQ(ticket(1, "Cliente"), "1");
    EXPECT_EQ(ticket(1, "Dependiente"), "2");
    EXPECT_EQ(ticket(1, "Forma de Pago"), "Tarjeta");
    EXPECT_EQ(ticket(1, "Descuento PP"), "2");
    EXPECT_EQ(ticket(1, "Aplazado"), "No");
    EXPECT_EQ(ticket(1, "Observaciones"), "");
    EXPECT_EQ(Formato(leer("Cabecera Tickets de Venta", db::Variant(1), "Entrega")),
              Formato(db::Variant(ValSimple(t.pantalla().importes[8]))));
    EXPECT_EQ(settings::GetSetting("Tickets", "UltimoDependiente"), "2");
    EXPECT_EQ(t.pantalla().nombre(5), "Cerrado");
    EXPECT_FALSE(t.creando());
    EXPECT_FALSE(t.PrimeraVez);
    EXPECT_FALSE(t.numeroHabilitado());
    EXPECT_FALSE(t.botonHabilitado("guardar"));
    EXPECT_TRUE(textos().isEmpty());
}

TEST_F(ControladorTicketTest, SavingAgainGivesTheStockBackFirstAndAnUnchangedTicketWritesNothing)
{
    ControladorTicket& t = till();
    guardado({"A1", "A2"});
    // unchanged: nothing is written, nothing said
    empresa.bd().execute("UPDATE [Cabecera Tickets de Venta] SET [Observaciones]='x' WHERE [Numero]=1");
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    EXPECT_EQ(ticket(1, "Observaciones"), "x");
    // the same lines saved again leave the stock as after the first save; the ticket is shown again first, as the
    // other window left it (a save writes over only what the till showed)
    t.ir_ultimo();
    escribirCampo(20, "0,5");
    EXPECT_TRUE(t.modificado());
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    EXPECT_EQ(stock("A1"), 99.0);
    EXPECT_EQ(stock("A2"), 9.0);
    EXPECT_EQ(ticket(1, "Observaciones"), "");

    // a refund line gives 2 back; deleting its ticket takes them again
    t.nuevo_ticket();
    vender("A2");
    t.lineas().irA(1, ColCantidad);
    teclear("-2");
    const int32_t n = guardado({});
    EXPECT_EQ(stock("A2"), 11.0);
    Respuestas::encolar(Respuesta::Si);
    t.eliminar_ticket();
    EXPECT_EQ(textos().last(), QString::fromUtf8("Confirma la eliminación  del Ticket de Venta\n nº %1").arg(n));
    EXPECT_EQ(stock("A2"), 9.0);
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(t.pantalla().campo(0), "1") << "the previous ticket";
}

TEST_F(ControladorTicketTest, LinesWithoutStockAreStoredAndMoveNothing)
{
    ControladorTicket& t = till();
    vender("SN");
    // a code left without Enter is read by the save, as its Enter reads it; a description alone is a line; an empty
    // row is none
    LineasDocumento& l = t.lineas();
    l.ponerCelda(2, ColArticulo, "SN");
    l.ponerCelda(2, ColCantidad, "2,00");
    l.irA(2, ColArticulo);
    l.nuevo_articulo();
    l.nuevo_articulo();
    l.ponerCelda(4, ColDescripcion, "Portes");
    guardado({});
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:SN:1,00", "2:SN:2,00", "4::0,00"}));
    EXPECT_EQ(stock("SN"), 3.0);
    // shown again, the lines close the gap
    t.ir_ultimo();
    EXPECT_EQ(t.lineas().filas(), 3);
    EXPECT_EQ(t.lineas().celda(3, ColDescripcion), "Portes");
}

TEST_F(ControladorTicketTest, ANumberTakenMeanwhileGivesTheNextFreeOne)
{
    till(); // this till saves first
    VistaPrueba otraVista;
    ControladorTicket otra(otraVista);
    otraVista.c = &otra;
    otra.cargar();
    otra.activar();
    ASSERT_EQ(otra.pantalla().campo(0), "1");
    guardado({"A1"});
    otraVista.enfocar(kFocoRejilla);
    vender("A2"); // on this till
    otra.lineas().ponerCelda(1, ColArticulo, "A2");
    otra.lineas().ponerCelda(1, ColCantidad, "1,00");
    EXPECT_TRUE(otra.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    EXPECT_EQ(otra.pantalla().campo(0), "2");
    EXPECT_EQ(lineasGuardadas(2), QStringList({"1:A2:1,00"}));
    EXPECT_TRUE(textos().isEmpty());
}

// Two tills on one file: the other one writes ticket 1 while this one rings up its own ticket 1; this one's save
// waits for the other's commit and then takes the next free number, read inside its own transaction.
TEST_F(ControladorTicketTest, TwoTillsSavingAtOnceEachGetANumber)
{
    till();
    ASSERT_EQ(c->pantalla().campo(0), "1");
    vender("A1");
    OtraCopia otra;
    otra.orden("abrir " + empresa.ruta());
    otra.orden("empezar");
    otra.orden(
        "sql INSERT INTO [Cabecera Tickets de Venta] ([Numero], [Fecha], [Dependiente]) VALUES (1, #12/01/2026#, 2)");
    {
        ConfirmarAlEsperar confirmar(otra, empresa.bd().handle());
        EXPECT_TRUE(c->teclaAbajo(Qt::Key_G, Qt::ControlModifier));
        EXPECT_TRUE(confirmar.esperado());
    }
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();
    EXPECT_EQ(c->pantalla().campo(0), "2");
    EXPECT_EQ(lineasGuardadas(2), QStringList({"1:A1:1,00"}));
    EXPECT_EQ(lineasGuardadas(1), QStringList());
}

TEST_F(ControladorTicketTest, GuardsOfSavingAndDeleting)
{
    ControladorTicket& t = till();
    // the staff member is required
    t.cambiarCampo(4, "");
    vender("A1");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(t.guardar_ticket(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(textos(), QStringList({"Dependiente:. Campo a rellenar obligatorio."}));
    EXPECT_EQ(vista.foco, 4);
    EXPECT_EQ(tickets(), 0);
    t.cambiarCampo(4, "1");
    guardado({});

    // an invoiced ticket is not saved again
    empresa.bd().execute("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=True WHERE [Numero]=1");
    t.cambiarCampo(20, "5");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    EXPECT_EQ(textos().last(), "Imposible modificar un ticket ya facturado.");
    EXPECT_EQ(ticket(1, "Descuento PP"), "0");
    EXPECT_TRUE(t.modificado()) << "the changes stay on screen";

    // a ticket of a cash close is not deleted while its invoice stands
    t.cancelar_edicion();
    empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(9)}, {"Fecha", QDate(2026, 12, 1)}});
    empresa.insertar("Tickets en Facturas de Venta", {{"Numero Factura", int32_t(9)}, {"Numero Ticket", int32_t(1)}});
    Respuestas::encolar(Respuesta::Aceptar);
    t.eliminar_ticket();
    EXPECT_EQ(textos().last(), QString::fromUtf8("Este ticket está incluído en la factura de venta nº 9\n"
                                                 "correspondiente a un cierre de caja del día 01-12-2026.\n"
                                                 "Para poder eliminar este ticket ha de eliminar primero dicha "
                                                 "factura."));
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(stock("A1"), 99.0);
}

TEST_F(ControladorTicketTest, ATicketInvoicedOnItsOwnAndItsCopyStayAsTheyAreWhileTheInvoiceStands)
{
    till();
    guardado({"A1"});
    {
        ControladorFacturarTicket f;
        f.cargar();
        f.elegirOpcion("No");
        f.cambiarCampo(1, "1");
        f.cambiarCampo(5, "3");
        Respuestas::encolar(Respuesta::Aceptar);
        f.facturar();
        ASSERT_EQ(f.ultimaFactura(), 1);
    }
    ASSERT_EQ(tickets(), 2) << "the ticket and its negative copy";
    // every row the till writes, and the stock it moves
    auto guardadoTodo = [this] {
        QStringList r;
        for (int32_t n : {1, 2})
            r << ticket(n, "Descuento PP") + ":" + ticket(n, "Entrega") + ":" + ticket(n, "Forma de Pago")
              << lineasGuardadas(n);
        return r << QString::number(stock("A1")) << QString::number(empresa.contar("Tickets Facturados"));
    };
    const QStringList antes = guardadoTodo();
    ControladorTicket& t = till(); // a till opened afterwards, as the clerk goes back to them
    const struct
    {
        int32_t numero;
        const char* motivo;
    } casos[] = {
        {2, "Este ticket es la copia negativa del ticket nº 1,\nincluído en la factura de venta nº 1 hecha con "
            "Facturar un Ticket."},
        {1, "Este ticket está incluído en la factura de venta nº 1\nhecha con Facturar un Ticket."},
    };
    t.ir_ultimo(); // the copy, then the ticket; the new ticket on screen, without a line, is left without a word
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        if (caso.numero == 1)
            t.ir_anterior();
        ASSERT_EQ(t.pantalla().campo(0), QString::number(caso.numero));
        t.cambiarCampo(20, "5");
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(t.guardar_ticket(), ResultadoGuardar::Rechazado);
        EXPECT_EQ(textos().last(), QString::fromUtf8(caso.motivo) +
                                       "\nPara poder modificar este ticket ha de eliminar primero dicha factura.");
        EXPECT_TRUE(t.modificado()) << "the changes stay on screen";
        t.cancelar_edicion();
        Respuestas::encolar(Respuesta::Aceptar);
        t.eliminar_ticket();
        EXPECT_EQ(textos().last(), QString::fromUtf8(caso.motivo) +
                                       "\nPara poder eliminar este ticket ha de eliminar primero dicha factura.");
        EXPECT_EQ(guardadoTodo(), antes);
    }

    // an ordinary ticket still saves and deletes
    t.nuevo_ticket();
    const int32_t n = guardado({"A1"});
    EXPECT_EQ(n, 3);
    t.cambiarCampo(20, "5");
    EXPECT_EQ(t.guardar_ticket(), ResultadoGuardar::Guardado);
    EXPECT_EQ(ticket(n, "Descuento PP"), "5");
    Respuestas::encolar(Respuesta::Si);
    t.eliminar_ticket();
    EXPECT_EQ(tickets(), 2);
    EXPECT_EQ(guardadoTodo(), antes);

    // once its invoice is deleted, the ticket is the till's again
    borrarFacturaDeVenta("1");
    ASSERT_EQ(empresa.contar("Cabecera Facturas de Venta"), 0);
    t.ir_ultimo();
    ASSERT_EQ(t.pantalla().campo(0), "2");
    Respuestas::encolar(Respuesta::Si);
    t.eliminar_ticket();
    EXPECT_EQ(tickets(), 1);
}

TEST_F(ControladorTicketTest, AWriteTheFileRefusesRollsTheWholeSaveBack)
{
    Pty& cajon = usarCajon();
    formatoTicket();
    ControladorTicket& t = till();
    sqlite("CREATE TEMP TRIGGER rechazo BEFORE INSERT ON \"Lineas Tickets de Venta\" WHEN NEW.\"Linea\" = 2 "
           "BEGIN SELECT RAISE(ABORT, 'línea rechazada'); END");
    vender("A1");
    vender("A2");
    grabacion->limpiar();
    Respuestas::encolar(Respuesta::Si);      // ¿Finalizar el ticket?
    Respuestas::encolar(Respuesta::Aceptar); // the error
    t.toolFichero_ButtonClick("guardar");
    ASSERT_EQ(textos().size(), 2);
    EXPECT_TRUE(textos()[1].startsWith("Se ha producido el error")) << textos()[1].toStdString();
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(empresa.contar("Lineas Tickets de Venta"), 0);
    EXPECT_EQ(stock("A1"), 100.0);
    EXPECT_EQ(stock("A2"), 10.0);
    // the ticket stays on screen as typed, and nothing follows the failed save
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(t.pantalla().nombre(5), "Abierto");
    EXPECT_EQ(t.lineas().celda(2, ColArticulo), "A2");
    EXPECT_NE(t.pantalla().nombre(0), "CAMBIO");
    EXPECT_EQ(cajon.leer(1), QByteArray());
    EXPECT_TRUE(impresos().isEmpty());

    // a stored ticket changed and refused keeps its stored lines and stock
    sqlite("DROP TRIGGER rechazo");
    guardado({});
    sqlite("CREATE TEMP TRIGGER rechazo BEFORE INSERT ON \"Lineas Tickets de Venta\" WHEN NEW.\"Linea\" = 2 "
           "BEGIN SELECT RAISE(ABORT, 'línea rechazada'); END");
    t.lineas().irA(1, ColCantidad);
    teclear("3");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:1,00"}));
    EXPECT_EQ(stock("A1"), 99.0);
    EXPECT_TRUE(t.modificado());
    EXPECT_EQ(t.pantalla().nombre(5), "Cerrado");
}

// A copy of the program killed between the writes of a save and its commit (another till's computer switched
// off): the file, opened again, holds the ticket as it was, or no ticket when it was new, and the stock as before.
TEST_F(ControladorTicketTest, ASaveKilledBeforeItsCommitLeavesTheFileAsItWas)
{
    const QString hijo = qEnvironmentVariable("JURN_TPV_HIJO");
    if (!hijo.isEmpty()) {
        // the copy that dies: it opens the file of the test that started it and saves there
        gBD->close();
        gBD = db::Database::open(hijo.section(u'|', 0, 0));
        ControladorTicket& t = till();
        if (hijo.section(u'|', 1) == "guardado") {
            t.cancelar_edicion(); // the stored ticket, changed
            t.lineas().irA(1, ColCantidad);
            teclear("3");
            t.lineas().irA(2, ColCantidad);
            teclear("3");
        } else {
            vender("A1");
            vender("A2");
        }
        sqlite3_create_function(
            gBD->handle(), "morir", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context*, int, sqlite3_value**) { raise(SIGKILL); }, nullptr, nullptr);
        sqlite("CREATE TEMP TRIGGER morir AFTER INSERT ON \"Lineas Tickets de Venta\" WHEN NEW.\"Linea\" = 2 "
               "BEGIN SELECT morir(); END");
        t.teclaAbajo(Qt::Key_G, Qt::ControlModifier);
        ADD_FAILURE() << "the save went through";
        return;
    }
    const auto morir = [this](const char* caso) {
        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("JURN_TPV_HIJO", empresa.ruta() + "|" + caso);
        p.setProcessEnvironment(entorno);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ControladorTicketTest.ASaveKilledBeforeItsCommitLeavesTheFileAsItWas"});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardOutput().toStdString();
    };
    const auto reabierto = [this](const QString& sql) {
        auto bd = db::Database::open(empresa.ruta());
        db::Recordset rs = bd->openRecordset(sql, db::TipoRecordset::Snapshot);
        const QString valor = rs.eof() ? QString() : Formato(rs.field(0));
        rs.close();
        bd->close();
        return valor;
    };
    empresa.bd().close();
    morir("nuevo");
    EXPECT_EQ(reabierto("SELECT COUNT(*) FROM [Cabecera Tickets de Venta]"), "0");
    EXPECT_EQ(reabierto("SELECT COUNT(*) FROM [Lineas Tickets de Venta]"), "0");
    EXPECT_EQ(reabierto("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='A2'"), "10");

    gBD = db::Database::open(empresa.ruta());
    till();
    guardado({"A1", "A2"});
    c.reset();
    gBD->close();
    morir("guardado");
    EXPECT_EQ(reabierto("SELECT COUNT(*) FROM [Lineas Tickets de Venta]"), "2");
    EXPECT_EQ(reabierto("SELECT SUM([Cantidad]) FROM [Lineas Tickets de Venta] WHERE [Numero]=1"), "2");
    EXPECT_EQ(reabierto("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='A1'"), "99");
    EXPECT_EQ(reabierto("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='A2'"), "9");
    gBD = db::Database::open(empresa.ruta());
}

TEST_F(ControladorTicketTest, TheSaveQuestion)
{
    ControladorTicket& t = till();
    guardado({"A1"});
    t.nuevo_ticket();
    vender("A2");
    // Yes with a save that is refused stops the command: the new ticket stays
    t.cambiarCampo(4, "");
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    t.ir_primero();
    EXPECT_EQ(textos(), QStringList({"El Ticket de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?",
                                     "Dependiente:. Campo a rellenar obligatorio."}));
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(t.pantalla().nombre(5), "Abierto");
    EXPECT_EQ(t.lineas().celda(1, ColArticulo), "A2");
    // Cancel keeps it; No drops it
    Respuestas::encolar(Respuesta::Cancelar);
    t.ir_primero();
    EXPECT_TRUE(t.creando());
    Respuestas::encolar(Respuesta::No);
    t.ir_primero();
    EXPECT_FALSE(t.creando());
    EXPECT_EQ(t.pantalla().campo(0), "1");
    EXPECT_EQ(tickets(), 1);

    // a stored number typed over a new ticket asks first, then shows that ticket
    t.nuevo_ticket();
    vender("A2");
    vista.enfocar(0);
    t.cambiarCampo(0, "1");
    Respuestas::encolar(Respuesta::Cancelar);
    vista.enfocar(4);
    EXPECT_TRUE(t.creando());
    Respuestas::encolar(Respuesta::No);
    vista.enfocar(0);
    vista.enfocar(4);
    EXPECT_FALSE(t.creando());
    EXPECT_EQ(t.pantalla().nombre(5), "Cerrado");
    EXPECT_EQ(t.lineas().celda(1, ColArticulo), "A1");

    // the close box asks as Salir does
    t.cambiarCampo(20, "5");
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_FALSE(t.puedeCerrar());
    Respuestas::encolar(Respuesta::No);
    EXPECT_TRUE(t.puedeCerrar());
}

// A change of a stored ticket dropped at the save question of a command that shows no other ticket by itself (a search
// closed without a choice, a printing): the till shows the ticket as stored, so that the next change and Ctrl+G store
// that change alone, never the quantity refused, and move no stock for it.
TEST_F(ControladorTicketTest, AnEditDroppedAtTheQuestionOfASearchOrAPrintingIsNeverStored)
{
    const struct
    {
        const char* que;
        std::function<void(ControladorTicket&)> orden;
    } casos[] = {
        {"a search closed without a choice",
         [](ControladorTicket& t) {
             VentanaFalsa buscar("frmBuscar");
             buscar.responder({{"Eleccion", false}});
             t.buscar_ticket();
             EXPECT_EQ(buscar.llamadas().size(), 1);
         }},
        {"Ctrl+B, a search closed without a choice",
         [](ControladorTicket& t) {
             VentanaFalsa buscar("frmBuscar");
             buscar.responder({{"Eleccion", false}});
             t.teclaAbajo(Qt::Key_B, Qt::ControlModifier);
         }},
        {"a printing",
         [](ControladorTicket& t) {
             VentanaFalsa imprimir("frmImprimirDocumentos");
             t.imprimir("1 - Ticket");
             ASSERT_EQ(imprimir.llamadas().size(), 1);
             EXPECT_EQ(imprimir.llamadas().front().value("CodigoRegistro").toString(), "1");
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        empresa.bd().execute("DELETE FROM [Cabecera Tickets de Venta]");
        empresa.bd().execute("DELETE FROM [Lineas Tickets de Venta]");
        articulo("A1", {{"Stock", 100.0}});
        ControladorTicket& t = till();
        ASSERT_EQ(guardado({"A1"}), 1);
        t.lineas().irA(1, ColCantidad);
        teclear("5");
        ASSERT_TRUE(t.modificado());
        Respuestas::encolar(Respuesta::No);
        caso.orden(t);
        EXPECT_EQ(textos(),
                  QStringList{"El Ticket de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"});
        Respuestas::limpiar();
        EXPECT_FALSE(t.modificado());
        EXPECT_FALSE(t.creando());
        EXPECT_EQ(t.pantalla().campo(0), "1");
        EXPECT_EQ(t.lineas().celda(1, ColCantidad), "1,00");
        EXPECT_FALSE(t.botonHabilitado("guardar"));

        t.cambiarFormaPago("Tarjeta");
        EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
        EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();
        EXPECT_EQ(lineasGuardadas(1), QStringList{"1:A1:1,00"});
        EXPECT_EQ(ticket(1, "Forma de Pago"), "Tarjeta");
        EXPECT_EQ(stock("A1"), 99.0);
        EXPECT_EQ(tickets(), 1);
    }
}

// A ticket without lines sells nothing: leaving the till (its close box, Salir, the program's end) lets it go
// without the save question and stores nothing of it, whatever else of it changed; a line rung up and deleted again
// leaves none. A code still in the cell editor is a line: that ticket asks as any other.
TEST_F(ControladorTicketTest, LeavingWithATicketWithoutLinesAsksNothingAndStoresNothing)
{
    ControladorTicket& t = till();
    ASSERT_TRUE(t.creando());
    EXPECT_TRUE(t.puedeCerrar());
    escribirCampo(20, "5");
    vender("A1");
    t.lineasTicket().eliminar_articulo(1);
    ASSERT_EQ(t.lineas().celda(1, ColArticulo), "");
    EXPECT_TRUE(t.puedeCerrar());
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(tickets(), 0);

    LineasDocumento& l = t.lineas();
    vista.enfocar(kFocoRejilla);
    l.teclaRejilla('A');
    vista.foco = kFocoEditor;
    t.enfocado(kFocoEditor);
    l.escribirEditor("A2");
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_FALSE(t.puedeCerrar());
    EXPECT_EQ(textos(),
              QStringList{"El Ticket de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"});
    EXPECT_EQ(tickets(), 0);
}

TEST_F(ControladorTicketTest, ATicketToShowIsActedOnOnce)
{
    ControladorTicket& t = till();
    guardado({"A1", "A2"});
    guardado({"SN"});
    c = std::make_unique<ControladorTicket>(vista);
    vista.c = c.get();
    c->CodigoBusqueda = "1";
    c->cargar();
    c->activar();
    EXPECT_EQ(c->pantalla().campo(0), "1");
    EXPECT_EQ(c->lineas().fila(), 2) << "the last line";
    EXPECT_EQ(vista.foco, kFocoRejilla);
    c->ir_siguiente();
    c->activar(); // switching back to the window changes nothing, and starts no new ticket
    EXPECT_EQ(c->pantalla().campo(0), "2");
    EXPECT_FALSE(c->creando());
    // a number that does not exist is told once
    c->CodigoBusqueda = "25";
    Respuestas::encolar(Respuesta::Aceptar);
    c->activar();
    c->activar();
    EXPECT_EQ(textos(), QStringList({"No se encontró el Ticket de Venta con número 25"}));
    EXPECT_EQ(c->pantalla().campo(0), "2");
    (void)t;
}

TEST_F(ControladorTicketTest, ADeferredTicketOpensForFinishingOnceANewTicketWasSaved)
{
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(5)},
                                                   {"Dependiente", int32_t(1)},
                                                   {"Cliente", int32_t(1)},
                                                   {"Entrega", 2.2f},
                                                   {"Aplazado", true}});
    empresa.insertar("Lineas Tickets de Venta", {{"Numero", int32_t(5)},
                                                 {"Linea", int32_t(1)},
                                                 {"Articulo", "A2"},
                                                 {"Cantidad", 1.0f},
                                                 {"Precio", 2.2f},
                                                 {"IVA", 10.0f}});
    ControladorTicket& t = till();
    t.cancelar_edicion();
    EXPECT_EQ(t.pantalla().nombre(5), "Aplazado");
    EXPECT_FALSE(t.modificado()) << "before the first new ticket";
    t.nuevo_ticket();
    guardado({"A1"});
    t.ir_primero();
    EXPECT_EQ(t.pantalla().nombre(5), "Aplazado");
    EXPECT_TRUE(t.modificado());
    EXPECT_EQ(t.lineas().fila(), 1);
    // finished, it is stored closed
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::No);
    t.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(ticket(5, "Aplazado"), "No");
    EXPECT_EQ(t.pantalla().nombre(5), "Cerrado");
}

TEST_F(ControladorTicketTest, TheFinishOfASale)
{
    usarVisor();
    Pty& cajon = usarCajon();
    formatoTicket();
    ControladorTicket& t = till();
    visor();
    vender("A1");
    Respuestas::encolar(Respuesta::Si); // ¿Finalizar el ticket?
    Respuestas::encolar(Respuesta::Si); // ¿Seguir haciendo tickets?
    t.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(textos(), QStringList({"¿Finalizar el ticket?", "¿Seguir haciendo tickets?"}));
    EXPECT_EQ(tickets(), 1);
    const QByteArray enVisor = visor();
    EXPECT_TRUE(enVisor.contains("TOTAL") && enVisor.contains("12,10")) << enVisor.toStdString();
    EXPECT_TRUE(enVisor.contains("CAMBIO") && enVisor.contains("0,00")) << enVisor.toStdString();
    EXPECT_EQ(cajon.leer(3), QByteArray("\x1bp0"));
    const QStringList impreso = impresos();
    EXPECT_TRUE(impreso.contains("CABECERA") && impreso.contains("Torn.") && impreso.contains("PIE"))
        << impreso.join('|').toStdString();
    EXPECT_TRUE(t.creando()) << "the next ticket";
    EXPECT_EQ(t.pantalla().campo(0), "2");

    // without the settings: no drawer, and "No" prints nothing; "Preguntar" asks
    opcion("AbrirTickets", "");
    opcion("ImprimirTickets", "No");
    grabacion->limpiar();
    vender("A2");
    escribirCampo(22, "20");
    EXPECT_EQ(t.pantalla().importes[9], "17,80");
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::No);
    t.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(cajon.leer(1), QByteArray());
    EXPECT_TRUE(impresos().isEmpty());
    EXPECT_EQ(t.pantalla().importes[9], "17,80");
    EXPECT_TRUE(visor().contains("17,80"));
    EXPECT_EQ(t.pantalla().nombre(5), "Cerrado");
    opcion("ImprimirTickets", "Preguntar");
    t.nuevo_ticket();
    vender("A2");
    Respuestas::limpiar();
    for (Respuesta r : {Respuesta::Si, Respuesta::No, Respuesta::No})
        Respuestas::encolar(r);
    t.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(textos(), QStringList({"¿Finalizar el ticket?", "¿Imprimir el ticket?", "¿Seguir haciendo tickets?"}));
    EXPECT_TRUE(impresos().isEmpty());
}

// The change is the amount handed over less the TOTAL as it is shown, to the cent, on screen, on the display and on
// paper: from 100 000 the TOTAL is shown to ten cents and the single it stands for holds other cents (481.310,20 is
// 481310,1875, and 481.311,00 handed over gave 0,81). The amount handed over is kept as typed rounded once
// (540841,72 is 540.841,70, not the 540.841,80 its nearest single was written).
TEST_F(ControladorTicketTest, TheChangeIsWhatWasHandedOverLessTheTotalShown)
{
    usarVisor();
    formato(1, "Tickets de Venta", true);
    elementos(
        1, "Pie",
        {{.campo = "Total", .vertical = 1}, {.campo = "Entrega", .vertical = 2}, {.campo = "Cambio", .vertical = 3}});
    opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    const struct
    {
        const char* precio;
        const char* cantidad;
        const char* entrega;
        const char* total;
        const char* entregado; // the amount handed over as kept
        const char* cambio;
    } casos[] = {
        {"481310,2", "1", "481311", "481.310,20", "481.311,00", "0,80"},
        {"529225,6", "1", "529226", "529.225,60", "529.226,00", "0,40"},
        {"529225,6", "1", "529225,65", "529.225,60", "529.225,70", "0,10"},
        {"99999,99", "1", "100000", "99.999,99", "100.000,00", "0,01"},
        {"65536,05", "2", "131072,15", "131.072,10", "131.072,20", "0,10"},
        {"500000", "1", "540841,72", "500.000,00", "540.841,70", "40.841,70"},
        {"481310,2", "-1", "0", "-481.310,20", "0,00", "481.310,20"}, // a return: the TOTAL is given back
        {"481310,2", "1", "481300", "481.310,20", "481.300,00", "0"}, // short, the last: no change, not finished
    };
    ControladorTicket& t = till();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.entrega);
        if (!t.creando())
            t.nuevo_ticket();
        vender("PP");
        teclear(caso.precio);
        t.lineas().irA(1, ColCantidad);
        teclear(caso.cantidad);
        EXPECT_EQ(t.pantalla().importes[8], caso.total);
        escribirCampo(22, caso.entrega);
        EXPECT_EQ(t.pantalla().campo(22), caso.entregado);
        EXPECT_EQ(t.pantalla().importes[9], caso.cambio);
        if (ValDoble(caso.entregado) < ValDoble(caso.total))
            continue;
        visor();
        grabacion->limpiar();
        Respuestas::encolar(Respuesta::Si); // ¿Finalizar el ticket?
        Respuestas::encolar(Respuesta::No); // ¿Seguir haciendo tickets?
        const int32_t numero = ValLargo(t.pantalla().campo(0));
        t.toolFichero_ButtonClick("guardar");
        ASSERT_EQ(ticket(numero, "Numero"), QString::number(numero)) << Respuestas::textos().join('|').toStdString();
        EXPECT_EQ(Formato(leer("Cabecera Tickets de Venta", db::Variant(numero), "Entrega"), gTipoMoneda),
                  caso.entregado);
        EXPECT_TRUE(visor().contains(caso.cambio));
        EXPECT_EQ(impresos(), QStringList({caso.total, caso.entregado, caso.cambio}));
    }
}

TEST_F(ControladorTicketTest, TheAmountHandedOverFirst)
{
    opcion("PedirEntregaTickets", "Si");
    ControladorTicket& t = till();
    vender("A1");
    t.toolFichero_ButtonClick("guardar");
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(vista.foco, 22);
    EXPECT_EQ(t.pantalla().nombre(0), "TOTAL");
    EXPECT_EQ(tickets(), 0);
    // Enter there arms the finish, leaving the field runs it; the question comes with the change in view
    t.cambiarCampo(22, "20");
    Respuestas::encolar(Respuesta::No);
    EXPECT_EQ(t.teclaPulsada(13), 0);
    EXPECT_EQ(textos(), QStringList({"¿Finalizar el ticket?"}));
    EXPECT_EQ(vista.enPantalla, "20,00 7,90");
    EXPECT_FALSE(t.terminarArmado());
    EXPECT_EQ(vista.foco, 22);
    EXPECT_EQ(tickets(), 0);
    // Enter on a closed and unchanged ticket does nothing
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::No);
    t.teclaPulsada(13);
    EXPECT_EQ(tickets(), 1);
    vista.enfocar(22);
    EXPECT_EQ(t.teclaPulsada(13), 0);
    EXPECT_EQ(vista.foco, 22);
    EXPECT_FALSE(t.terminarArmado());
}

TEST_F(ControladorTicketTest, AnUnderpaidTicketOfTheDefaultCustomerNeedsACustomer)
{
    Pty& cajon = usarCajon();
    ControladorTicket& t = till();
    VentanaFalsa clientes("frmClienteTicket");
    vender("A1");
    escribirCampo(22, "10");
    // cancelled: nothing saved and nothing more
    clientes.responder({{"Resultado1", ""}});
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    t.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(textos(), QStringList({"La cantidad entregada es menor que el total.\n¿Finalizar el ticket?",
                                     "Tiene que asignar un cliente para este ticket."}));
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(vista.foco, 22);
    EXPECT_EQ(t.pantalla().nombre(5), "Abierto");
    EXPECT_EQ(cajon.leer(1), QByteArray());
    // chosen: saved with that customer
    clientes.responder({{"Resultado1", "3"}});
    for (Respuesta r : {Respuesta::Si, Respuesta::Aceptar, Respuesta::No})
        Respuestas::encolar(r);
    t.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(ticket(1, "Cliente"), "3");
    EXPECT_EQ(t.pantalla().nombre(9), "3 - García");
    EXPECT_EQ(cajon.leer(3), QByteArray("\x1bp0"));
    // another customer underpaying is no question; a refund owes nothing
    t.nuevo_ticket();
    t.ponerNombre(9, "4 - Pérez");
    vender("A1");
    escribirCampo(22, "1");
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::No);
    t.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(ticket(2, "Cliente"), "4");
}

TEST_F(ControladorTicketTest, ImmediatePrintingPrintsTheHeaderOnceAndTheFooterAtTheEnd)
{
    opcion("TicketInmediato", "Si");
    formatoTicket();
    articulo("A2", {{"Descripcion Corta", "ABCDEFGHIJKLMNOPQRSTUVWXY"}});
    ControladorTicket& t = till();
    vender("A1");
    vender("A2");
    EXPECT_TRUE(t.cabeceraImpresa());
    QStringList impreso = impresos();
    EXPECT_EQ(impreso.count("CABECERA"), 1);
    EXPECT_TRUE(impreso.contains("Torn.")) << impreso.join('|').toStdString();
    EXPECT_TRUE(impreso.contains("ABCDEFGHIJKLMNOPQR")) << "a description of 25 characters prints 18";
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::No);
    t.toolFichero_ButtonClick("guardar");
    impreso = impresos();
    EXPECT_EQ(impreso.count("CABECERA"), 1) << "only the footer at the end";
    EXPECT_EQ(impreso.count("Torn."), 1);
    EXPECT_TRUE(impreso.contains("PIE"));
    // a stored ticket shown again is finished whole: its header was never printed for it
    EXPECT_TRUE(t.cabeceraImpresa());
    t.ir_primero();
    EXPECT_FALSE(t.cabeceraImpresa());
}

// A ticket printed as it is rung up on the ticket printer of the system makes that printer current; when the ticket
// ends without its footer (not printed), the printer the office documents went to comes back all the same.
TEST_F(ControladorTicketTest, ATicketPrintedAsItIsRungUpGivesThePrinterBackWhenItEndsUnprinted)
{
    opcion("TicketInmediato", "Si");
    opcion("ImprimirTickets", "No");
    formatoTicket();
    ASSERT_TRUE(print::SetCurrentPrinter(QStringLiteral("Grabadora")));
    ControladorTicket& t = till();
    vender("A1");
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Tiquetera");
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::No);
    t.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Grabadora");
}

TEST_F(ControladorTicketTest, TheCustomerOfTheTicket)
{
    VentanaFalsa clientes("frmClienteTicket");
    ControladorTicket& t = till();
    clientes.responder({{"Resultado1", "3"}});
    t.cambiar_cliente();
    EXPECT_EQ(t.pantalla().nombre(9), "3 - García");
    EXPECT_EQ(t.pantalla().campo(20), "5,00");
    EXPECT_EQ(vista.foco, kFocoRejilla);
    vender("A1");
    EXPECT_EQ(t.lineas().celda(1, ColPrecio), "15,13") << "tariff 3";
    EXPECT_EQ(t.pantalla().campo(21), "0,76");
    // a customer of tariff 0 keeps the tariff; its percent of 0 replaces the earlier one
    clientes.responder({{"Resultado1", "4"}});
    t.cambiar_cliente();
    EXPECT_EQ(t.pantalla().campo(20), "0,00");
    vender("A1");
    EXPECT_EQ(t.lineas().celda(1, ColCantidad), "2,00");
    t.lineas().irA(2, ColArticulo);
    opcion("NoAcumularCantidades", "Si");
    vender("A1");
    EXPECT_EQ(t.lineas().celda(2, ColPrecio), "15,13");
    // cancelled: nothing changes
    clientes.responder({{"Resultado1", ""}});
    t.cambiar_cliente();
    EXPECT_EQ(t.pantalla().nombre(9), "4 - Pérez");
    // a closed ticket keeps its customer
    guardado({});
    Respuestas::encolar(Respuesta::Aceptar);
    t.cambiar_cliente();
    EXPECT_EQ(textos().last(), "Imposible cambiar el cliente a un ticket cerrado.");
    EXPECT_EQ(clientes.llamadas().size(), 3);
}

// A customer the clerk goes from the customer box to create: the ticket takes nothing and the till leaves the keys to
// the creation's window; once it has closed the box comes back proposing that customer, and takes it. The same from the
// finish's box: the amount handed over gets the focus once the window has gone, and the next finish proposes it.
TEST_F(ControladorTicketTest, ACustomerCreatedFromTheBoxIsProposedWhenItsWindowHasClosed)
{
    VentanaFalsa clientes("frmClienteTicket");
    ControladorTicket& t = till();
    vender("A1");
    empresa.insertar("Clientes", {{"Codigo", 77}, {"Razon Social", "Bar Doce"}, {"Descuento PP", 2.0f}});
    clientes.responder({{"Resultado1", ""}, {"ClienteEnAlta", "77"}});
    vista.enfocar(kFocoOtro);
    t.cambiar_cliente();
    EXPECT_EQ(t.pantalla().nombre(9), "1 - Contado");
    EXPECT_EQ(vista.foco, kFocoOtro);
    ASSERT_TRUE(vista.trasCerrarAlta);
    clientes.responder({{"Resultado1", "77"}});
    std::exchange(vista.trasCerrarAlta, {})();
    EXPECT_EQ(t.pantalla().nombre(9), "77 - Bar Doce");
    EXPECT_EQ(t.pantalla().campo(20), "2,00");
    EXPECT_EQ(vista.foco, kFocoRejilla);
    ASSERT_EQ(clientes.llamadas().size(), 2);
    EXPECT_TRUE(clientes.llamadas()[0].value("CodigoPropuesto").toString().isEmpty());
    EXPECT_EQ(clientes.llamadas()[1].value("CodigoPropuesto").toString(), "77");

    // the finish of an underpaid ticket of the default customer, in a till opened anew
    ControladorTicket& f = till();
    vender("A1");
    escribirCampo(22, "10");
    clientes.responder({{"Resultado1", ""}, {"ClienteEnAlta", "78"}});
    Respuestas::encolar(Respuesta::Si);      // ¿Finalizar el ticket?
    Respuestas::encolar(Respuesta::Aceptar); // Tiene que asignar un cliente
    vista.enfocar(kFocoOtro);
    f.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(vista.foco, kFocoOtro);
    ASSERT_TRUE(vista.trasCerrarAlta);
    std::exchange(vista.trasCerrarAlta, {})();
    EXPECT_EQ(vista.foco, 22);
    EXPECT_EQ(tickets(), 0);
    clientes.responder({{"Resultado1", "77"}});
    for (Respuesta r : {Respuesta::Si, Respuesta::Aceptar, Respuesta::No})
        Respuestas::encolar(r);
    f.toolFichero_ButtonClick("guardar");
    EXPECT_EQ(clientes.llamadas().last().value("CodigoPropuesto").toString(), "78");
    EXPECT_EQ(ticket(1, "Cliente"), "77");
}

// A discount beyond 100 % that a stored record brings (an older file, or the data import, which copies rows) is never
// stored by the till: a customer's percentage is not taken, the ticket gets none (neither the one typed before nor
// another customer's) and the box takes the focus, with the one message naming the customer's record; a stored ticket's
// percentage or line discount refuses Ctrl+G with the message and the focus on its box or its cell, and nothing is
// written until it is mended.
TEST_F(ControladorTicketTest, ADiscountBeyondTheWholeFromAStoredRecordIsNeverStored)
{
    const QStringList rechazo{"El descuento no puede pasar del 100 %."};
    VentanaFalsa clientes("frmClienteTicket");
    ControladorTicket& t = till();
    empresa.bd().execute("UPDATE [Clientes] SET [Descuento PP]=150 WHERE [Codigo]=4");
    vender("A1");
    escribirCampo(20, "3");
    clientes.responder({{"Resultado1", "4"}});
    Respuestas::encolar(Respuesta::Aceptar);
    t.cambiar_cliente();
    EXPECT_EQ(textos(),
              QStringList{"El descuento no puede pasar del 100 %. Lo pasa el de la ficha del cliente 4, que no "
                          "se ha copiado."});
    Respuestas::limpiar();
    EXPECT_EQ(t.pantalla().nombre(9), "4 - Pérez");
    EXPECT_EQ(t.pantalla().campo(20), "0,00");
    EXPECT_EQ(vista.foco, 20);
    ASSERT_EQ(guardado({}), 1);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();
    EXPECT_EQ(ticket(1, "Descuento PP"), "0");
    vista.enfocar(kFocoOtro);

    const struct
    {
        const char* que;
        const char* sql;
        int foco;
    } guardados[] = {
        {"its percentage", "UPDATE [Cabecera Tickets de Venta] SET [Descuento PP]=150", 20},
        {"a line's", "UPDATE [Lineas Tickets de Venta] SET [Descuento]=150", kFocoRejilla},
    };
    for (const auto& g : guardados) {
        SCOPED_TRACE(g.que);
        empresa.bd().execute(g.sql);
        t.ir_primero();
        t.cambiarFormaPago("Tarjeta");
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
        EXPECT_EQ(textos(), rechazo);
        Respuestas::limpiar();
        EXPECT_EQ(vista.foco, g.foco);
        if (g.foco == kFocoRejilla) {
            EXPECT_EQ(t.lineas().fila(), 1);
            EXPECT_EQ(t.lineas().columna(), ColDescuento);
        }
        EXPECT_TRUE(t.modificado());
        EXPECT_EQ(ticket(1, "Forma de Pago"), "Efectivo");
        // mended, it is stored
        if (g.foco == 20) {
            escribirCampo(20, "5");
        } else {
            teclear("10");
        }
        EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
        EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();
        EXPECT_EQ(ticket(1, "Forma de Pago"), "Tarjeta");
        t.cambiarFormaPago("Efectivo");
        EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    }
    EXPECT_EQ(ticket(1, "Descuento PP"), "5");
    EXPECT_EQ(Formato(leer("Lineas Tickets de Venta", db::Variant(1), "Descuento")), "10");
}

TEST_F(ControladorTicketTest, TheKeyMapComparesTheModifiersExactly)
{
    Pty& cajon = usarCajon();
    ControladorTicket& t = till();
    guardado({"A1"});
    guardado({"A2"});
    guardado({"SN"});
    t.ir_ultimo();
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlMayus = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_Left, ctrl));
    EXPECT_EQ(t.pantalla().campo(0), "2");
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_Left, ctrlMayus));
    EXPECT_EQ(t.pantalla().campo(0), "1");
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_Right, ctrlMayus));
    EXPECT_EQ(t.pantalla().campo(0), "3");
    EXPECT_FALSE(t.teclaAbajo(Qt::Key_D, ctrlMayus));
    EXPECT_FALSE(t.teclaAbajo(Qt::Key_G, Qt::NoModifier));
    EXPECT_FALSE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_FALSE(t.creando());
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_F2, Qt::ShiftModifier));
    EXPECT_TRUE(t.creando());
    // F8 opens the drawer with any modifier but Ctrl, which refunds the ticket
    for (auto m : {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        EXPECT_TRUE(t.teclaAbajo(Qt::Key_F8, m));
        EXPECT_EQ(cajon.leer(3), QByteArray("\x1bp0"));
    }
    vender("A1");
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_F8, ctrl));
    EXPECT_EQ(t.lineas().celda(1, ColCantidad), "-1,00");
    EXPECT_EQ(cajon.leer(1), QByteArray());
    // Ctrl+F5: a line and the customer dialog
    VentanaFalsa clientes("frmClienteTicket");
    clientes.responder({{"Resultado1", ""}});
    t.lineas().irA(1, ColArticulo);
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_F5, ctrl));
    EXPECT_EQ(t.lineas().filas(), 3);
    EXPECT_EQ(clientes.llamadas().size(), 1);
    // F12: the total on the display copy, the focus to the discount (to the amount with quick tickets)
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_F12, Qt::NoModifier));
    EXPECT_EQ(t.pantalla().nombre(0), "TOTAL");
    EXPECT_EQ(vista.foco, 20);
    gTicketsRapidos = true;
    t.teclaAbajo(Qt::Key_F12, Qt::NoModifier);
    EXPECT_EQ(vista.foco, 22);
}

// The staff code of the ticket and the name beside it go together: whatever code is typed there (a code of nobody's
// over Luis's, the last clerk's), its label names it, says it does not exist or is empty with no code; never the
// name of the code it replaced. A file that cannot be read now names nobody, and says nothing as the clerk types.
TEST_F(ControladorTicketTest, TheStaffNameFollowsTheStaffCode)
{
    ControladorTicket& t = till();
    ASSERT_EQ(t.pantalla().campo(4), "2");
    ASSERT_EQ(t.pantalla().nombre(4), "Luis");
    const struct
    {
        const char* codigo;
        QString nombre;
    } casos[] = {{"8", kNoExiste}, {"1", "Ana"}, {"", ""}, {"2", "Luis"}, {"0", kNoExiste}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.codigo);
        t.cambiarCampo(4, k.codigo);
        EXPECT_EQ(t.pantalla().nombre(4), k.nombre);
    }
    Respuestas::limpiar();
    FicheroRetenido retenido(empresa);
    t.cambiarCampo(4, "2");
    EXPECT_EQ(t.pantalla().nombre(4), "");
    EXPECT_EQ(textos(), QStringList());
}

TEST_F(ControladorTicketTest, WhatWasTypedLastIsInTheSavedTicket)
{
    ControladorTicket& t = till();
    vender("A1");
    // a quantity typed and saved at once, the editor still open
    LineasDocumento& l = t.lineas();
    l.irA(1, ColCantidad);
    l.teclaRejilla('3');
    t.enfocado(kFocoEditor);
    l.escribirEditor("3");
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:3,00"}));
    EXPECT_EQ(TotalDocumento(1, "Tickets de Venta", "", "Total"), "36,30");
    // a discount typed and F12 at once: the total and the change take it
    t.nuevo_ticket();
    vender("A2");
    vista.enfocar(20);
    t.cambiarCampo(20, "50");
    t.teclaAbajo(Qt::Key_F12, Qt::NoModifier);
    EXPECT_EQ(t.pantalla().importes[8], "1,10");
    EXPECT_EQ(t.pantalla().nombre(2), "1,10");
}

// A code kept while the till was busy or a box was up goes to an empty line at the end of the ticket being made: never
// into the cell the cursor was left on, never into a ticket shown as stored, for which a new ticket is started. When
// none can be (its save question cancelled), the code is named as not rung up.
TEST_F(ControladorTicketTest, AKeptCodeGoesOnAnEmptyLineOfTheTicketBeingMade)
{
    ControladorTicket& t = till();
    vender("A1");
    vista.enfocar(kFocoRejilla);
    t.lineas().irA(1, ColCantidad);
    EXPECT_TRUE(t.lineaParaCodigo("A2"));
    EXPECT_EQ(t.lineas().fila(), 2);
    EXPECT_EQ(t.lineas().columna(), ColArticulo);
    EXPECT_TRUE(t.lineas().celda(2, ColArticulo).isEmpty());
    EXPECT_EQ(t.lineas().celda(1, ColCantidad), "1,00");
    EXPECT_EQ(vista.foco, kFocoRejilla);

    ASSERT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    ASSERT_EQ(tickets(), 1);
    EXPECT_TRUE(t.lineaParaCodigo("A2"));
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(t.pantalla().campo(0), "2");
    EXPECT_EQ(vista.foco, kFocoRejilla);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();

    // the stored ticket changed, and its save question cancelled
    t.cancelar_edicion();
    escribirCampo(20, "3");
    ASSERT_TRUE(t.modificado());
    Respuestas::encolar(Respuesta::Cancelar);
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(t.lineaParaCodigo("A2"));
    EXPECT_FALSE(t.creando());
    ASSERT_EQ(textos().size(), 2);
    EXPECT_EQ(textos()[1], "No se ha añadido al ticket el código A2.");
}

// A code kept while the till was busy or a box was up is rung up as a scan: on an empty line at the end of the
// ticket, after what the clerk was typing in an article cell, which is ended first as an Enter would end it (an article
// rung up, or one that does not exist offered for creation). Where that takes the till elsewhere, the code waits.
TEST_F(ControladorTicketTest, AKeptCodeIsRungUpAfterWhatTheClerkWasTypingInTheArticleCell)
{
    ControladorTicket& t = till();
    LineasDocumento& l = t.lineas();
    const auto teclearSinIntro = [&](const QString& texto) {
        vista.enfocar(kFocoRejilla);
        l.irA(l.filas(), ColArticulo);
        l.teclaRejilla(texto.front().unicode());
        vista.foco = kFocoEditor;
        t.enfocado(kFocoEditor);
        l.escribirEditor(texto);
    };
    const auto articulos = [&] {
        QStringList r;
        for (int f = 1; f <= l.filas(); ++f)
            r << l.celda(f, ColArticulo) + ":" + l.celda(f, ColCantidad);
        return r;
    };
    vender("A1");
    l.irA(1, ColCantidad);
    EXPECT_TRUE(t.escanear("A2"));
    EXPECT_EQ(articulos(), QStringList({"A1:1,00", "A2:1,00", ":"}));
    EXPECT_EQ(vista.foco, kFocoRejilla);

    teclearSinIntro("SN");
    EXPECT_TRUE(t.escanear("A2"));
    EXPECT_EQ(articulos(), QStringList({"A1:1,00", "A2:2,00", "SN:1,00", ":"}));

    // a code that names no article: its creation is declined, then the code scanned
    teclearSinIntro("XX");
    Respuestas::encolar(Respuesta::No);
    EXPECT_TRUE(t.escanear("A1"));
    EXPECT_EQ(articulos(), QStringList({"A1:2,00", "A2:2,00", "SN:1,00", ":"}));
    ASSERT_EQ(textos().size(), 1);
    EXPECT_EQ(textos()[0], "El artículo con referencia XX no existe.\n¿Desea darlo de alta?");

    // its creation taken: the article's window comes first, and the code scanned waits for the till
    VentanaFalsa articulo("frmArticulos", false);
    teclearSinIntro("YY");
    Respuestas::encolar(Respuesta::Si);
    EXPECT_FALSE(t.escanear("A1"));
    EXPECT_TRUE(l.reponer_editor);
    EXPECT_EQ(l.celda(4, ColArticulo), "YY");
    EXPECT_EQ(l.celda(1, ColCantidad), "2,00");
}

// A scanner's code onto a stored ticket, each key passed on as the till's window passes it: told to EscaneoEnCelda as
// the cell stands, then typed there (on the grid, the first key opens the cell's editor, which marks the ticket
// changed). The editor goes without what the run typed, and a ticket shown as stored is so again: the code starts a
// new ticket, nothing asked, and the stored one is as it was. One the clerk had changed before stays changed: the save
// question comes, answered No.
TEST_F(ControladorTicketTest, AScanOntoAStoredTicketLeavesItAsStored)
{
    const struct
    {
        const char* caso;
        int columna;
        bool cambiado; // the clerk typed a discount into the header first
    } casos[] = {
        {"A1's article cell", ColArticulo, false},
        {"A1's quantity", ColCantidad, false},
        {"A1's article cell, the ticket changed first", ColArticulo, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Respuestas::limpiar();
        ControladorTicket& t = till();
        LineasDocumento& l = t.lineas();
        const int32_t n = guardado({"A1"});
        ASSERT_FALSE(t.modificado());
        if (k.cambiado) {
            escribirCampo(20, "3");
            ASSERT_TRUE(t.modificado());
            Respuestas::encolar(Respuesta::No);
        }
        vista.enfocar(kFocoRejilla);
        l.irA(1, k.columna);
        EscaneoEnCelda escaneo;
        quint64 sello = 1000;
        const auto tecla = [&](const QString& texto, int codigo) {
            const Pulsacion p{codigo, Qt::NoModifier, texto, sello += 5};
            return escaneo.tecla(p, t.celdaEnLineas(l.editorVisible(), l.textoEditor()), LectorTPV{});
        };
        for (QChar ch : QStringLiteral("A2")) {
            EXPECT_FALSE(tecla(QString(ch), ch.toUpper().unicode()));
            if (l.editorVisible())
                l.escribirEditor(l.textoEditor() + ch);
            else
                l.teclaRejilla(ch.unicode());
        }
        const std::optional<EscaneoEnCelda::Codigos> codigos = tecla(QStringLiteral("\r"), Qt::Key_Return);
        ASSERT_TRUE(codigos);
        EXPECT_FALSE(t.escaneadoEnLineas(*codigos));
        EXPECT_EQ(t.modificado(), k.cambiado);
        EXPECT_EQ(t.botonHabilitado("guardar"), k.cambiado);
        EXPECT_EQ(l.celda(1, k.columna), k.columna == ColArticulo ? "A1" : "1,00");

        EXPECT_TRUE(t.escanear(codigos->escaneado));
        EXPECT_TRUE(t.creando());
        EXPECT_EQ(l.celda(1, ColArticulo), "A2");
        const QStringList pregunta{"El Ticket de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"};
        EXPECT_EQ(textos(), k.cambiado ? pregunta : QStringList());
        EXPECT_EQ(lineasGuardadas(n), QStringList{"1:A1:1,00"});
    }
}

// A save writes over only the stored ticket the till showed: one that another till changed (its header or a line),
// deleted, or deleted and replaced by another under its number since it was read is refused inside the save's
// transaction, with the message, nothing written (lines and stock as the other till left them) and the edit still on
// screen. Unchanged, it saves, and so does the till's own next save.
TEST_F(ControladorTicketTest, ASaveWritesOverOnlyTheTicketTheTillShowed)
{
    const struct
    {
        const char* como;
        std::vector<const char*> sql;
        const char* mensaje;
        QStringList lineas; // what is stored once the save is refused
    } casos[] = {
        {"its header changed",
         {"UPDATE [Cabecera Tickets de Venta] SET [Entrega]=50 WHERE [Numero]=%1"},
         "cambiado o sustituido",
         {"1:A1:1,00"}},
        {"a line changed", kLineaCambiada, "cambiado o sustituido", {"1:A1:8,00"}},
        {"deleted and another stored", kSustituido, "cambiado o sustituido", {"1:A2:1,00"}},
        {"deleted", kEliminado, "eliminado", {}},
    };
    ControladorTicket& t = till();
    LineasDocumento& l = t.lineas();
    const auto editar = [&] {
        l.irA(1, ColCantidad);
        l.teclaRejilla('3');
        t.enfocado(kFocoEditor);
        l.escribirEditor("3");
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        // ticket n shown as stored, and another (n + 1) stored by the other till meanwhile
        const int32_t n = guardado({"A1"});
        deOtraCaja(n + 1);
        ASSERT_EQ(t.pantalla().campo(0), QString::number(n));
        editar();
        for (const char* sql : k.sql)
            empresa.bd().execute(QString::fromLatin1(sql).arg(n));
        const double a1 = stock("A1");
        Respuestas::limpiar();
        Respuestas::encolar(Respuesta::Aceptar);
        t.teclaAbajo(Qt::Key_G, Qt::ControlModifier);
        ASSERT_EQ(textos().size(), 1);
        EXPECT_EQ(textos()[0],
                  QStringLiteral("Otro usuario u otra ventana ha %1 el ticket nº %2 desde que se mostró: no "
                                 "se ha guardado nada. Sus cambios siguen en pantalla.")
                      .arg(k.mensaje)
                      .arg(n));
        EXPECT_EQ(lineasGuardadas(n), k.lineas);
        EXPECT_EQ(stock("A1"), a1);
        EXPECT_TRUE(t.modificado());
        EXPECT_EQ(l.celda(1, ColCantidad), "3,00");
        Respuestas::limpiar();
        // the edit given up: the ticket stored now, or for one deleted its neighbour, the other till's
        t.cancelar_edicion();
        EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();
        EXPECT_EQ(t.pantalla().campo(0), QString::number(k.lineas.isEmpty() ? n + 1 : n));
        empresa.bd().execute(QStringLiteral("DELETE FROM [Lineas Tickets de Venta]"));
        empresa.bd().execute(QStringLiteral("DELETE FROM [Cabecera Tickets de Venta]"));
        t.nuevo_ticket();
    }

    const int32_t n = guardado({"A1"});
    editar();
    t.teclaAbajo(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();
    EXPECT_EQ(lineasGuardadas(n), QStringList{"1:A1:3,00"});
    l.irA(1, ColCantidad);
    l.teclaRejilla('4');
    t.enfocado(kFocoEditor);
    l.escribirEditor("4");
    t.teclaAbajo(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();
    EXPECT_EQ(lineasGuardadas(n), QStringList{"1:A1:4,00"});
}

// An amount handed over beyond what the program keeps is refused with the limit's message, and the box gets the TOTAL
// back; the limit itself is taken.
TEST_F(ControladorTicketTest, AnAmountHandedOverBeyondTheLimitIsRefused)
{
    ControladorTicket& t = till();
    vender("A2");
    const QString total = t.pantalla().importes[8];
    ASSERT_EQ(total, "2,20");
    for (const char* entrega : {"10000000,5", "999999999999,99", "1E39"}) {
        SCOPED_TRACE(entrega);
        Respuestas::limpiar();
        Respuestas::encolar(Respuesta::Aceptar);
        escribirCampo(22, entrega);
        EXPECT_EQ(textos(), QStringList{"El importe es demasiado grande para un documento: no puede pasar de "
                                        "10.000.000,00."});
        EXPECT_EQ(t.pantalla().campo(22), total);
    }
    Respuestas::limpiar();
    escribirCampo(22, "10000000");
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" / ").toStdString();
    EXPECT_EQ(t.pantalla().campo(22), "10.000.000,00");
    EXPECT_EQ(t.pantalla().importes[9], "9.999.997,80");
}

// A deletion takes only the stored ticket the till showed: one another till changed or replaced since it was read is
// not deleted (its lines and the stock as the other till left them), the till says so and shows it as stored now; one
// already deleted leaves nothing to delete; an unchanged one is deleted with its stock given back.
TEST_F(ControladorTicketTest, ADeletionTakesOnlyTheTicketTheTillShowed)
{
    const struct
    {
        const char* como;
        std::vector<const char*> sql;
        bool refusada;
        QStringList lineas; // ticket n's lines once the deletion has looked
    } casos[] = {
        {"a line changed", kLineaCambiada, true, {"1:A1:8,00"}},
        {"deleted and another stored", kSustituido, true, {"1:A2:1,00"}},
        {"deleted", kEliminado, false, {}},
        {"unchanged", {}, false, {}},
    };
    ControladorTicket& t = till();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        const int32_t n = guardado({"A1"});
        deOtraCaja(n + 1);
        ASSERT_EQ(t.pantalla().campo(0), QString::number(n));
        for (const char* sql : k.sql)
            empresa.bd().execute(QString::fromLatin1(sql).arg(n));
        const double a1 = stock("A1");
        Respuestas::limpiar();
        Respuestas::encolar(Respuesta::Si);
        if (k.refusada)
            Respuestas::encolar(Respuesta::Aceptar);
        t.eliminar_ticket();
        EXPECT_EQ(lineasGuardadas(n), k.lineas);
        if (k.refusada) {
            ASSERT_EQ(textos().size(), 2);
            EXPECT_EQ(textos()[1],
                      QStringLiteral("Otro usuario u otra ventana ha cambiado o sustituido el ticket nº %1 "
                                     "desde que se mostró: no se ha eliminado nada. Se muestra como está "
                                     "ahora.")
                          .arg(n));
            EXPECT_EQ(stock("A1"), a1);
            EXPECT_EQ(t.pantalla().campo(0), QString::number(n));
            EXPECT_EQ(t.lineas().celda(1, ColArticulo), k.lineas.value(0).section(':', 1, 1));
        } else {
            EXPECT_EQ(textos().size(), 1);
            // an unchanged ticket gives its unit back; one already gone gives nothing
            EXPECT_EQ(stock("A1"), k.sql.empty() ? a1 + 1 : a1);
        }
        Respuestas::limpiar();
        empresa.bd().execute(QStringLiteral("DELETE FROM [Lineas Tickets de Venta]"));
        empresa.bd().execute(QStringLiteral("DELETE FROM [Cabecera Tickets de Venta]"));
        t.nuevo_ticket();
    }
}
