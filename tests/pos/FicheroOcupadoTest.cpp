#include "EmpresaTPV.h"
#include "pos/ControladorTicket.h"

#include "support/FicheroOcupado.h"

using namespace tpv;
using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Another copy of the program holds the company file past the wait at the one statement a case names: what the
// till then says and stores, and what the clerk's next keys do.
class FicheroOcupadoTest : public EmpresaTPV
{
protected:
    bool guardar() { return c->teclaAbajo(Qt::Key_G, Qt::ControlModifier); }
    std::unique_ptr<BloqueoEnSentencia> bloqueo(const char* fragmento, int vez = 1, int veces = 1)
    {
        return BloqueoEn(empresa, fragmento, vez, veces);
    }
    // A till that has stored ticket 1 (one A1) and ticket 2 (one A2), and shows the second.
    ControladorTicket& dosTickets()
    {
        ControladorTicket& t = till();
        vender("A1");
        EXPECT_TRUE(guardar());
        t.nuevo_ticket();
        vender("A2");
        EXPECT_TRUE(guardar());
        return t;
    }
    // The ticket printer on the port LPT1, which cuts the paper, for a case on a port: its pseudo-terminal; the
    // system's printer of the ticket format otherwise (nothing).
    Pty* tiquetera(bool enPuerto)
    {
        if (!enPuerto)
            return nullptr;
        opcion("TicketModelo", "BPM");
        opcion("TicketPuerto", "LPT1");
        opcion("TicketCortePapel", "29,86");
        return &puerto("LPT1");
    }
    // The sale finished by its toolbar button: Yes to ending it, No to the next ticket, and nothing else asked.
    void terminarVenta(ControladorTicket& t)
    {
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::No);
        t.toolFichero_ButtonClick("guardar");
        EXPECT_EQ(Respuestas::textos(), QStringList({"¿Finalizar el ticket?", "¿Seguir haciendo tickets?"}));
        Respuestas::limpiar();
    }
};

struct Lectura
{
    const char* que;
    const char* fragmento;
    int vez; // of the statements of the save that hold the fragment
};

} // namespace

// Each reading of the ticket once it is committed meets the lock, and so does its second try: the ticket is stored
// once, the till holds it as stored without a word, and the clerk's next Ctrl+G and next ticket go on from it.
TEST_F(FicheroOcupadoTest, ATicketCommittedStaysStoredWhateverItsShowingMeets)
{
    const Lectura lecturas[] = {
        // the first is the check inside the transaction that the number is free
        {"the seek that places the record set on it", "FROM [Cabecera Tickets de Venta] WHERE [Numero] = ?", 2},
        {"the staff member's name", "FROM [Dependientes] WHERE", 1},
        {"the customer's name", "FROM [Clientes] WHERE", 1},
        {"its lines", "SELECT * FROM [Lineas Tickets de Venta]", 1},
    };
    for (const Lectura& l : lecturas) {
        SCOPED_TRACE(l.que);
        ControladorTicket& t = till();
        const long antes = tickets();
        const double stockAntes = stock("A1");
        vender("A1");
        const QString numero = t.pantalla().campo(0);
        {
            const auto b = bloqueo(l.fragmento, l.vez, 2);
            EXPECT_TRUE(guardar());
            EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
        }
        NadaDicho();
        EXPECT_EQ(tickets(), antes + 1);
        EXPECT_EQ(stock("A1"), stockAntes - 1);
        EXPECT_FALSE(t.creando());
        EXPECT_FALSE(t.modificado());
        EXPECT_FALSE(t.numeroHabilitado());
        EXPECT_FALSE(t.botonHabilitado("guardar"));
        EXPECT_EQ(t.pantalla().campo(0), numero);
        EXPECT_EQ(t.pantalla().nombre(5), "Cerrado");
        EXPECT_EQ(t.lineas().celda(1, ColArticulo), "A1");

        // Ctrl+G again stores nothing: no second ticket under the next number
        EXPECT_TRUE(guardar());
        NadaDicho();
        EXPECT_EQ(tickets(), antes + 1);
        EXPECT_EQ(stock("A1"), stockAntes - 1);
        // the next ticket takes the next number; given up, the till shows the stored one read from the file
        t.nuevo_ticket();
        EXPECT_EQ(t.pantalla().campo(0), QString::number(ValLargo(numero) + 1));
        t.cancelar_edicion();
        NadaDicho();
        EXPECT_EQ(t.pantalla().campo(0), numero);
        EXPECT_EQ(t.pantalla().nombre(4), "Luis");
        EXPECT_EQ(lineasGuardadas(ValLargo(numero)), QStringList({"1:A1:1,00"}));
    }
}

// A reading the save needs before it writes meets the lock: the save fails whole with the busy message, the ticket
// stays on screen as typed, and the next Ctrl+G stores it once (or says what holds it).
TEST_F(FicheroOcupadoTest, ABusyReadingBeforeTheWritesFailsTheSaveWithTheBusyMessage)
{
    empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(5)}, {"Fecha", db::Variant(QDate(2024, 3, 1))}});
    // the stored ticket 1 on screen, one more unit of its line typed
    const auto primero = [this](ControladorTicket& t) {
        t.cancelar_edicion();
        t.lineas().irA(1, ColCantidad);
        teclear("2");
    };
    const struct
    {
        const char* que;
        const char* fragmento;
        std::function<void(ControladorTicket&)> preparar;
        QString mensaje; // what the next Ctrl+G says once the file is free
    } casos[] = {
        {"the transaction's start of a new ticket",
         "BEGIN IMMEDIATE",
         [this](ControladorTicket&) { vender("A1"); },
         {}},
        {"the stored ticket's invoiced mark", "FROM [Cabecera Tickets de Venta] WHERE [Numero] = ?", primero, {}},
        {"the date of the invoice that holds it", "FROM [Cabecera Facturas de Venta] WHERE",
         [&](ControladorTicket& t) {
             empresa.insertar("Tickets en Facturas de Venta",
                              {{"Numero Factura", int32_t(5)}, {"Numero Ticket", int32_t(1)}});
             primero(t);
         },
         "Este ticket está incluído en la factura de venta nº 5\ncorrespondiente a un cierre de caja del día "
         "01-03-2024.\nPara poder modificar este ticket ha de eliminar primero dicha factura."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        ControladorTicket& t = till();
        k.preparar(t);
        const bool nuevo = t.creando();
        const QString numero = t.pantalla().campo(0);
        const QString estado = t.pantalla().nombre(5);
        const QString cantidad = t.lineas().celda(1, ColCantidad);
        const long antes = tickets();
        const QStringList guardadas = lineasGuardadas(ValLargo(numero));
        const double stockA1 = stock("A1");
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo(k.fragmento);
            EXPECT_TRUE(guardar());
            EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado();
        EXPECT_EQ(tickets(), antes);
        EXPECT_EQ(lineasGuardadas(ValLargo(numero)), guardadas);
        EXPECT_EQ(stock("A1"), stockA1);
        EXPECT_EQ(t.creando(), nuevo);
        EXPECT_EQ(t.modificado(), !nuevo);
        EXPECT_EQ(t.pantalla().campo(0), numero);
        EXPECT_EQ(t.pantalla().nombre(5), estado);
        EXPECT_EQ(t.lineas().celda(1, ColCantidad), cantidad);

        if (!k.mensaje.isEmpty())
            Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_TRUE(guardar());
        if (!k.mensaje.isEmpty()) {
            EXPECT_EQ(Respuestas::textos(), QStringList({k.mensaje}));
            Respuestas::limpiar();
            continue;
        }
        NadaDicho();
        EXPECT_FALSE(t.creando());
        EXPECT_FALSE(t.modificado());
        EXPECT_EQ(tickets(), antes + (nuevo ? 1 : 0));
        EXPECT_EQ(stock("A1"), stockA1 - 1);
        EXPECT_EQ(lineasGuardadas(ValLargo(numero)), QStringList({"1:A1:" + cantidad}));
    }
}

// The reading of the last number at a new ticket meets the lock: the number stays empty, and the save proposes it
// inside its transaction, past a ticket another till stored meanwhile.
TEST_F(FicheroOcupadoTest, ANewTicketWhoseNumberCouldNotBeReadTakesOneWhenSaved)
{
    ControladorTicket& t = till();
    vender("A1");
    ASSERT_TRUE(guardar());
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("ORDER BY [Numero] DESC");
        t.nuevo_ticket();
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(t.pantalla().campo(0), "");
    EXPECT_EQ(t.pantalla().nombre(4), "Luis") << "the rest of the new ticket is read all the same";
    vender("A2");
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(2)}, {"Dependiente", int32_t(1)}});
    EXPECT_TRUE(guardar());
    NadaDicho();
    EXPECT_FALSE(t.creando());
    EXPECT_EQ(t.pantalla().campo(0), "3");
    EXPECT_EQ(lineasGuardadas(3), QStringList({"1:A2:1,00"}));
    EXPECT_EQ(tickets(), 3);

    // every reading of the next new ticket meets the lock: the number, the staff member and the customer alike, and
    // the busy file is said once
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("SELECT", 1, 20);
        t.nuevo_ticket();
        EXPECT_GE(b->bloqueadas(), 2) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(t.pantalla().campo(0), "");
    EXPECT_EQ(t.pantalla().nombre(5), "Abierto");
}

// The showing of a stored ticket after a move meets the lock: the till shows nothing, and what the clerk then rings
// up, with the staff member typed and Ctrl+G, is stored as a new ticket under a number of its own; no stored ticket's
// lines or stock change.
TEST_F(FicheroOcupadoTest, ASaleRungUpAfterAShowingThatMetTheLockIsANewTicket)
{
    const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        return [k, m](ControladorTicket& t) { t.teclaAbajo(k, m); };
    };
    const auto nuevo = [&](ControladorTicket& t) {
        t.nuevo_ticket();
        vender("A2");
    };
    const auto nada = [](ControladorTicket&) {};
    const struct
    {
        const char* que;
        std::function<void(ControladorTicket&)> preparar;
        std::function<void(ControladorTicket&)> mover;
        int vezCabecera;        // the move's own reading of the header table, among its statements on it
        QStringList antes = {}; // what the move asks before it reads
        int vezLineas = 1;      // and of the line table
    } movimientos[] = {
        {"Ctrl+Left", nada, tecla(Qt::Key_Left), 1},
        {"Ctrl+Right", nada, tecla(Qt::Key_Right), 1},
        {"the first", nada, tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier), 1},
        {"the last", nada, tecla(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier), 1},
        {"Ctrl+C on a new ticket", nuevo, tecla(Qt::Key_C), 1},
        {"a stored number typed over a new ticket",
         [&](ControladorTicket& t) {
             nuevo(t);
             Respuestas::encolar(Respuesta::No); // the save question
         },
         [&](ControladorTicket&) { escribirCampo(0, "1"); },
         2, // its existence first
         {"El Ticket de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"}},
        {"the search, after No to the question of a quantity changed",
         [&](ControladorTicket& t) {
             t.lineas().irA(1, ColCantidad);
             teclear("5");
             Respuestas::encolar(Respuesta::No); // the save question
         },
         [&](ControladorTicket& t) {
             VentanaFalsa buscar("frmBuscar");
             buscar.responder({{"Eleccion", true}, {"Resultado1", "1"}});
             t.teclaAbajo(Qt::Key_B, Qt::ControlModifier);
         },
         2, // the stored ticket shown again first, as stored
         {"El Ticket de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"},
         2},
    };
    const struct
    {
        const char* que;
        const char* fragmento;
        bool lineas; // the move's reading of its lines, not of its header
    } lecturas[] = {
        {"the header", "FROM [Cabecera Tickets de Venta]", false},
        {"the lines", "SELECT * FROM [Lineas Tickets de Venta]", true},
    };
    for (const auto& m : movimientos) {
        for (const auto& l : lecturas) {
            SCOPED_TRACE(std::string(m.que) + ", " + l.que);
            empresa.bd().execute("DELETE FROM [Cabecera Tickets de Venta]");
            empresa.bd().execute("DELETE FROM [Lineas Tickets de Venta]");
            articulo("A1", {{"Stock", 100.0}});
            articulo("A2", {{"Stock", 10.0}});
            ControladorTicket& t = dosTickets();
            m.preparar(t);
            {
                const auto b = bloqueo(l.fragmento, l.lineas ? m.vezLineas : m.vezCabecera);
                Respuestas::encolar(Respuesta::Aceptar);
                m.mover(t);
                EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
            }
            DichoOcupado(m.antes);
            EXPECT_EQ(t.pantalla().campo(0), "");
            EXPECT_EQ(t.lineas().celda(1, ColArticulo), "");
            EXPECT_FALSE(t.botonHabilitado("guardar"));
            EXPECT_TRUE(guardar());
            NadaDicho();
            EXPECT_EQ(tickets(), 2) << "nothing on screen, nothing saved";

            vender("A1");
            EXPECT_TRUE(t.creando());
            EXPECT_EQ(t.pantalla().nombre(5), "Abierto");
            escribirCampo(4, "1");
            EXPECT_TRUE(guardar());
            NadaDicho();
            EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00"}));
            EXPECT_EQ(lineasGuardadas(2), QStringList({"1:A2:1,00"}));
            EXPECT_EQ(lineasGuardadas(3), QStringList({"1:A1:1,00"}));
            EXPECT_EQ(tickets(), 3);
            EXPECT_EQ(stock("A1"), 98.0);
            EXPECT_EQ(stock("A2"), 9.0);
            EXPECT_EQ(ticket(3, "Dependiente"), "1");
            EXPECT_EQ(ticket(3, "Cliente"), "1");
            EXPECT_EQ(t.pantalla().campo(0), "3");
            EXPECT_EQ(t.pantalla().nombre(9), "1 - Contado");
        }
    }
}

// The focus passing through the number box without a number typed (the window system gives it the keys for a moment
// when the cell editor closes, at every scan) reads nothing: no busy message in the middle of a sale, no save question
// when another till has taken the number proposed. A number typed shows its ticket, after the question.
TEST_F(FicheroOcupadoTest, TheNumberBoxPassedThroughReadsNothing)
{
    ControladorTicket& t = till();
    vender("A1");
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(1)}, {"Dependiente", int32_t(1)}});
    {
        const auto b = bloqueo("SELECT", 1, 5);
        vista.enfocar(0);
        vista.enfocar(kFocoRejilla);
        EXPECT_EQ(b->bloqueadas(), 0) << b->sentencias().constData();
    }
    NadaDicho();
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(t.lineas().celda(1, ColArticulo), "A1");

    Respuestas::encolar(Respuesta::No); // the save question
    escribirCampo(0, "01");
    EXPECT_EQ(Respuestas::textos().size(), 1);
    Respuestas::limpiar();
    EXPECT_FALSE(t.creando());
    EXPECT_EQ(t.pantalla().campo(0), "1");
    EXPECT_EQ(t.lineas().celda(1, ColArticulo), "");
}

// The readings of a new ticket meet the lock: the staff member the settings name and the company's customer are kept,
// what could not be read is read again by the save, and the ticket is stored with both; a save whose reading meets
// the lock again stores nothing and says so, and the next one stores the ticket.
TEST_F(FicheroOcupadoTest, ANewTicketStartedOnABusyFileKeepsItsStaffMemberAndItsCustomer)
{
    const struct
    {
        const char* que;
        const char* fragmento;
        int veces;
        const char* ultimo;      // "UltimoDependiente"
        const char* dependiente; // the staff member stored
    } casos[] = {
        {"the staff member's name", "FROM [Dependientes] WHERE", 1, "1", "1"},
        {"the staff member with the highest code", "FROM [Dependientes]", 1, "", "2"},
        {"the customer's name", "FROM [Clientes] WHERE", 1, "1", "1"},
        {"every reading", "SELECT", 20, "1", "1"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        ControladorTicket& t = till();
        vender("A1");
        ASSERT_TRUE(guardar());
        settings::SaveSetting("Tickets", "UltimoDependiente", k.ultimo);
        const long antes = tickets();
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo(k.fragmento, 1, k.veces);
            t.nuevo_ticket();
            EXPECT_GE(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado();
        EXPECT_EQ(t.pantalla().campo(4), QString::fromLatin1(k.ultimo));
        EXPECT_TRUE(t.pantalla().nombre(9).startsWith("1 - ")) << t.pantalla().nombre(9).toStdString();
        vender("A2");
        EXPECT_TRUE(guardar());
        NadaDicho();
        EXPECT_EQ(tickets(), antes + 1);
        const int32_t numero = ValLargo(t.pantalla().campo(0));
        EXPECT_EQ(ticket(numero, "Dependiente"), k.dependiente);
        EXPECT_EQ(ticket(numero, "Cliente"), "1");
        EXPECT_EQ(t.pantalla().nombre(9), "1 - Contado");
        EXPECT_EQ(t.pantalla().nombre(4), QString::fromLatin1(k.dependiente) == "1" ? "Ana" : "Luis");
    }

    ControladorTicket& t = till();
    t.cancelar_edicion();
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    const long antes = tickets();
    {
        const auto b = bloqueo("FROM [Clientes] WHERE", 1, 2);
        t.nuevo_ticket();
        vender("A2");
        EXPECT_TRUE(guardar());
        EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
    }
    EXPECT_EQ(Respuestas::textos().size(), 2);
    Respuestas::limpiar();
    EXPECT_EQ(tickets(), antes);
    EXPECT_TRUE(t.creando());
    EXPECT_TRUE(guardar());
    NadaDicho();
    EXPECT_EQ(tickets(), antes + 1);
    EXPECT_EQ(ticket(ValLargo(t.pantalla().campo(0)), "Cliente"), "1");
}

// The deletion of a ticket committed, the reading of its neighbour meets the lock, its second try too: the ticket is
// gone once, the till no longer shows it as stored, and the moves go on from its number.
TEST_F(FicheroOcupadoTest, ATicketDeletedIsNoLongerShownWhateverItsNeighbourMeets)
{
    ControladorTicket& t = dosTickets();
    Respuestas::encolar(Respuesta::Si);
    {
        const auto b = bloqueo("[Numero] < ?", 1, 2);
        t.eliminar_ticket();
        EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
    }
    ASSERT_EQ(Respuestas::textos().size(), 1) << "the question only";
    Respuestas::limpiar();
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(stock("A2"), 10.0);
    EXPECT_EQ(t.pantalla().campo(0), "");
    EXPECT_EQ(t.lineas().celda(1, ColArticulo), "");
    t.eliminar_ticket(); // nothing shown, nothing to delete
    NadaDicho();
    t.ir_anterior();
    NadaDicho();
    EXPECT_EQ(t.pantalla().campo(0), "1");
    EXPECT_EQ(tickets(), 1);
}

// The texts of the documents the recording printers ended, each without its blanks: a document dropped prints
// nothing.
static QStringList Impresos(const print::Grabacion& g)
{
    QStringList r, enCurso;
    for (const print::Operacion& op : g.operaciones()) {
        if (op.tipo == print::Operacion::Tipo::Texto)
            enCurso << op.texto.trimmed();
        else if (op.tipo == print::Operacion::Tipo::FinDocumento)
            r << std::exchange(enCurso, {});
        else if (op.tipo == print::Operacion::Tipo::DocumentoAnulado)
            enCurso.clear();
    }
    return r;
}

// What a ticket printer on a port received up to its `cortes`-th paper cut ("TicketCortePapel" 29,86), cut into the
// slips the cuts make; a pseudo-terminal hands written bytes on a little later: they are waited for, at most five
// seconds.
static QList<QByteArray> Tiras(const Pty& pty, int cortes)
{
    QByteArray bytes;
    QElapsedTimer reloj;
    reloj.start();
    while (bytes.count("\x1dV") < cortes && reloj.elapsed() < 5000)
        bytes += pty.leer();
    QList<QByteArray> r = bytes.split('\x1d');
    r.removeLast(); // after the last cut
    return r;
}

// A ticket printed as it is rung up whose header or line meets the lock: the busy file is said once, nothing more of
// the ticket prints as it is rung up, and at its end the ticket prints whole, once, and no half of it. On a port,
// where what was sent is on paper already, the half is cut off before the whole ticket prints.
TEST_F(FicheroOcupadoTest, ATicketWhosePrintingAsItIsRungUpMeetsTheLockPrintsWholeAtItsEnd)
{
    opcion("TicketInmediato", "Si");
    formatoTicket();
    const struct
    {
        const char* que;
        const char* fragmento;
        int vez;
        bool medioImpreso; // the header and the first line sent before the lock
    } lecturas[] = {
        {"the header's format", "FROM [Formatos Impresion Documentos]", 1, false},
        {"the second line's rows", "Detalle", 2, true},
    };
    for (const bool enPuerto : {false, true}) {
        Pty* lpt1 = tiquetera(enPuerto);
        for (const auto& l : lecturas) {
            SCOPED_TRACE(std::string(enPuerto ? "LPT1: " : "[Windows]: ") + l.que);
            ControladorTicket& t = till();
            grabacion->limpiar();
            Respuestas::encolar(Respuesta::Aceptar);
            {
                const auto b = bloqueo(l.fragmento, l.vez);
                vender("A1");
                vender("A2");
                EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
            }
            DichoOcupado();
            vender("A1");
            NadaDicho();
            terminarVenta(t);
            EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Grabadora");
            if (enPuerto) {
                const QList<QByteArray> tiras = Tiras(*lpt1, l.medioImpreso ? 2 : 1);
                ASSERT_EQ(tiras.size(), l.medioImpreso ? 2 : 1) << QByteArray(tiras.join('|')).constData();
                const QByteArray& entero = tiras.back();
                EXPECT_EQ(entero.count("CABECERA"), 1) << entero.constData();
                EXPECT_EQ(entero.count("PIE"), 1) << entero.constData();
                if (l.medioImpreso) {
                    EXPECT_EQ(tiras.front().count("CABECERA"), 1) << tiras.front().constData();
                }
                continue;
            }
            const QStringList impreso = Impresos(*grabacion);
            EXPECT_EQ(impreso.count("CABECERA"), 1) << impreso.join('|').toStdString();
            EXPECT_EQ(impreso.count("Torn."), 1) << "the line of two A1";
            EXPECT_EQ(impreso.count("PIE"), 1);
            EXPECT_EQ(grabacion->documentosTerminados(), 1);
        }
    }
}

// A ticket printed as it is rung up whose header went out with a number it is not stored under (the proposal met a
// busy file and the number was empty, or another till took it meanwhile): at its end what was sent is ended and the
// ticket prints whole, once, under the number stored.
TEST_F(FicheroOcupadoTest, ThePaperCarriesTheNumberTheTicketIsStoredUnder)
{
    opcion("TicketInmediato", "Si");
    formatoTicket();
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(1)}, {"Dependiente", int32_t(1)}});
    for (const bool enPuerto : {false, true}) {
        Pty* lpt1 = tiquetera(enPuerto);
        for (const bool ocupado : {true, false}) {
            SCOPED_TRACE(std::string(enPuerto ? "LPT1: " : "[Windows]: ") +
                         (ocupado ? "the proposal met a busy file" : "another till took the number"));
            empresa.bd().execute("DELETE FROM [Cabecera Tickets de Venta] WHERE [Numero] > 1");
            empresa.bd().execute("DELETE FROM [Lineas Tickets de Venta]");
            ControladorTicket& t = till();
            if (ocupado) {
                t.cancelar_edicion();
                Respuestas::encolar(Respuesta::Aceptar);
                const auto b = bloqueo("ORDER BY [Numero] DESC");
                t.nuevo_ticket();
                EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
                DichoOcupado();
            }
            ASSERT_EQ(t.pantalla().campo(0), ocupado ? "" : "2");
            grabacion->limpiar();
            vender("A1");
            if (!ocupado)
                empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(2)}, {"Dependiente", int32_t(1)}});
            vender("A2");
            terminarVenta(t);
            const QString numero = ocupado ? "2" : "3";
            EXPECT_EQ(t.pantalla().campo(0), numero);
            EXPECT_EQ(lineasGuardadas(ValLargo(numero)), QStringList({"1:A1:1,00", "2:A2:1,00"}));
            if (enPuerto) {
                const QList<QByteArray> tiras = Tiras(*lpt1, 2);
                ASSERT_EQ(tiras.size(), 2) << QByteArray(tiras.join('|')).constData();
                const QByteArray& entero = tiras.back();
                EXPECT_EQ(entero.count("CABECERA"), 1) << entero.constData();
                EXPECT_TRUE(entero.contains("CABECERA\r\n" + numero.toLatin1() + "\r\n")) << entero.constData();
                EXPECT_EQ(entero.count("PIE"), 1) << entero.constData();
                continue;
            }
            const QStringList impreso = Impresos(*grabacion);
            EXPECT_EQ(grabacion->documentosTerminados(), 1);
            EXPECT_EQ(impreso.count("CABECERA"), 1) << impreso.join('|').toStdString();
            EXPECT_TRUE(impreso.contains(numero)) << impreso.join('|').toStdString();
            EXPECT_EQ(impreso.count("Torn."), 1);
            EXPECT_EQ(impreso.count("PIE"), 1);
        }
    }
}
