/*
 * Checks the path from configured ticket codes to the bytes on a device. CodigosACadena turns a
 * list of numbers into text, PuertoSettings builds the serial parameters, and
 * DestinoImpresoraTickets picks a serial, port file or Windows route from model and port. A
 * TrabajoTicket then opens that route on construction, writes lines and codes, and is closed with
 * Terminar. The serial port object is shared between jobs, so the later tests check that a refused
 * or failing job neither disturbs another nor leaves the port open.
 */
#include "EntornoTPV.h"
#include "platform/ports/PortError.h"
#include "platform/ports/PuertoSerie.h"
#include "platform/text/Cp1252.h"
#include "printing/DispositivosTPV.h"
#include "printing/TrabajoTicket.h"

#include <QTimer>

using tpv::RutaTicket;
using tpv::TrabajoTicket;

namespace {

class CanalesTPVTest : public EntornoTPV
{
};

// Codes travel as text, one character for each byte, so they are encoded in the Windows-1252 code
// page before being compared.
QByteArray Bytes(const QString& texto)
{
    return cp1252::Codificar(texto);
}

} // namespace

TEST(CodigosACadenaTest, EachCommaSeparatedCodeBecomesOneByte)
{
    // Spaces around a number are ignored. An empty or non-numeric piece becomes a zero byte, so
    // "27," gives two bytes, while a number outside 0 to 255 is dropped and its neighbours stay:
    // "27,300,64" gives 27 and 64. An empty text gives no bytes. Expected values with a zero byte
    // pass their length, or the literal would end there.
    const struct
    {
        const char* texto;
        QByteArray bytes;
    } casos[] = {
        {"27,64", QByteArray("\x1b\x40")},
        {"27, 64", QByteArray("\x1b\x40")},
        {" 27 ,64 ", QByteArray("\x1b\x40")},
        {"27,", QByteArray("\x1b\x00", 2)},
        {"27,,64", QByteArray("\x1b\x00\x40", 3)},
        {"027", QByteArray("\x1b")},
        {"27,33,01", QByteArray("\x1b\x21\x01")},
        {"abc", QByteArray("\x00", 1)},
        {"256", QByteArray()},
        {"-1", QByteArray()},
        {"27,300,64", QByteArray("\x1b\x40")},
        {"", QByteArray()},
        // the bytes the code page leaves undefined and the typographic ones come out unchanged
        {"128,129,141,157,255", QByteArray("\x80\x81\x8d\x9d\xff")},
        {"27,112,0,60,240", QByteArray("\x1b\x70\x00\x3c\xf0", 5)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Bytes(CodigosACadena(QString::fromUtf8(c.texto))), c.bytes) << c.texto;
}

TEST_F(CanalesTPVTest, SerialParametersTakeTheirDefaultsKeyByKey)
{
    // The argument is the prefix of the keys: Ticket reads TicketVelocidadPuerto and its
    // companions. Each missing key takes its own default, so setting the speed alone leaves N,8,1
    // in place.
    EXPECT_EQ(PuertoSettings("Ticket"), "9600,N,8,1");
    opcion("TicketVelocidadPuerto", "19200");
    EXPECT_EQ(PuertoSettings("Ticket"), "19200,N,8,1");
    opcion("TicketParidadPuerto", "E");
    opcion("TicketDatosPuerto", "7");
    opcion("TicketParadaPuerto", "2");
    EXPECT_EQ(PuertoSettings("Ticket"), "19200,E,7,2");
    // the drawer's keys have no prefix, the display's "Visor"; values are passed on unchecked
    opcion("VelocidadPuerto", "abc");
    EXPECT_EQ(PuertoSettings(""), "abc,N,8,1");
    EXPECT_EQ(PuertoSettings("Visor"), "9600,N,8,1");
    opcion("TicketActivaGrande", "27,33,49");
    EXPECT_EQ(Bytes(LeerCodigoTPV("TicketActivaGrande")), QByteArray("\x1b\x21\x31"));
    EXPECT_EQ(LeerCodigoTPV("TicketQuitaGrande"), QString());
}

TEST_F(CanalesTPVTest, TheModelAndThePortChooseTheRoute)
{
    // The model is looked at before the port, and its [Windows] mark must match in letter case. A
    // name such as COM 7 is not taken as serial and goes to the file route, as does an empty one.
    // Impresora is read back as LPT1.
    const struct
    {
        const char* modelo;
        const char* puerto;
        RutaTicket ruta;
        const char* puertoLeido;
    } casos[] = {
        {"[Windows]. Tiquetera en USB001", "COM 1", RutaTicket::Windows, "COM 1"},
        {"Epson TM-U200", "COM 3", RutaTicket::Serie, "COM 3"},
        {"Epson TM-U200", "Impresora", RutaTicket::Fichero, "LPT1"},
        {"Epson TM-U200", "LPT2", RutaTicket::Fichero, "LPT2"},
        {"[windows]. Tiquetera en USB001", "LPT1", RutaTicket::Fichero, "LPT1"},
        {"", "", RutaTicket::Fichero, ""},
        {"BPM", "COM 7", RutaTicket::Fichero, "COM 7"},
    };
    for (const auto& c : casos) {
        opcion("TicketModelo", c.modelo);
        opcion("TicketPuerto", c.puerto);
        const tpv::DestinoTicket d = tpv::DestinoImpresoraTickets();
        EXPECT_EQ(d.ruta, c.ruta) << c.modelo << " / " << c.puerto;
        EXPECT_EQ(d.puerto, c.puertoLeido);
    }
}

TEST_F(CanalesTPVTest, SerialLinesEndInLineFeedCarriageReturnBetweenTheStartAndEndSequences)
{
    Pty& com3 = puerto("COM 3");
    opcion("TicketPuerto", "COM 3");
    opcion("TicketVelocidadPuerto", "19200");
    opcion("TicketInicioDatos", "27,64");
    opcion("TicketFinDatos", "27,105");
    {
        TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Lanzar);
        EXPECT_EQ(tpv::comImpresora().CommPort(), 3);
        EXPECT_EQ(tpv::comImpresora().Settings(), "19200,N,8,1");
        t.Linea("ABC");
        // On the serial route an empty code adds no bytes, and a code has no line end of its own;
        // on a port file both end a line.
        t.Codigo(QString()); // nothing at all
        t.Codigo(CodigosACadena("27,33,49"));
        // The text reaches the printer in Windows-1252, so ñ is the single byte F1 and the euro
        // sign 80.
        t.Linea(QString::fromUtf8("Año 5€"));
        t.Terminar();
        EXPECT_FALSE(tpv::comImpresora().PortOpen());
    }
    EXPECT_EQ(com3.leer(20), QByteArray("\x1b\x40"
                                        "ABC\n\r"
                                        "\x1b\x21\x31"
                                        "A\xf1o 5\x80\n\r"
                                        "\x1b\x69"));
    // Read from the terminal itself, which shows that the configured speed reached the device and
    // not just the Settings text.
    const termios ajustes = com3.ajustes();
    EXPECT_EQ(cfgetospeed(&ajustes), speed_t(B19200));
}

TEST_F(CanalesTPVTest, FileLinesEndInCarriageReturnLineFeedAfterTheBareStartSequenceAndWithNoEndSequence)
{
    opcion("TicketInicioDatos", "27,64");
    opcion("TicketFinDatos", "27,105");
    for (const char* nombre : {"LPT1", "Impresora", "LPT2"}) {
        // Impresora and LPT1 share one device, so both names are read back at LPT1.
        Pty& lpt = puerto(QString::fromLatin1(nombre) == "LPT2" ? "LPT2" : "LPT1");
        opcion("TicketPuerto", nombre);
        TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Lanzar);
        t.Linea("ABC");
        t.Codigo(QString()); // an empty sequence alone still ends a line
        t.Codigo(CodigosACadena("27,33,49"));
        t.Terminar();
        EXPECT_EQ(lpt.leer(13), QByteArray("\x1b@ABC\r\n\r\n\x1b\x21\x31\r\n")) << nombre;
    }
}

TEST_F(CanalesTPVTest, TheWindowsRoutePrintsLinesAndNoSequences)
{
    opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    opcion("TicketPuerto", "COM 1");
    // Finding the printer also makes it the current one, as the index check below shows. The job
    // gets it as its third argument.
    print::Printer& impresora = tpv::ImpresoraDelModelo(tpv::DestinoImpresoraTickets().modelo);
    EXPECT_EQ(impresora.DeviceName(), "Tiquetera");
    EXPECT_EQ(print::CurrentPrinterIndex(), 1);
    TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Lanzar, &impresora);
    t.Linea("ABC");
    t.Codigo(CodigosACadena("27,33,49"));
    t.Linea("DEF");
    t.Terminar();
    impresora.EndDoc();
    EXPECT_EQ(grabacion->textos(), QStringList({"ABC", "DEF"}));
    EXPECT_EQ(grabacion->operaciones().front().impresora, "Tiquetera");

    // A model whose printer is not found raises error 9 instead of falling back on the current
    // printer.
    EXPECT_EQ(NumeroDeError([] { tpv::ImpresoraDelModelo("[Windows]. Retirada en LPT9:"); }), 9);
}

TEST_F(CanalesTPVTest, AJobStartedWhileAnotherHoldsThePortIsRefusedAndLeavesThatJobAlone)
{
    Pty& com1 = puerto("COM 1");
    opcion("TicketPuerto", "COM 1");
    // Code 69 is the letter E, so a single E at the end of the output shows that just the first
    // job sent its end sequence.
    opcion("TicketFinDatos", "69");
    TrabajoTicket primero(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Lanzar);
    primero.Linea("uno");

    // a job started from the event loop while the first one yields
    try {
        TrabajoTicket segundo(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Lanzar);
        ADD_FAILURE() << "the second job started";
    } catch (const ErrorJurn& e) {
        EXPECT_EQ(e.numero(), ports::ErrPuertoYaAbierto);
        EXPECT_EQ(e.descripcion(), "El puerto COM 1 está ocupado por otro trabajo que aún no ha terminado. "
                                   "Espere a que termine e inténtelo de nuevo.");
    }
    {
        // With Saltar the refusal raises nothing and the job turns silent. Its Terminar must not
        // close the port or send the end code, since both belong to the first job.
        TrabajoTicket omitido(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Saltar);
        omitido.Linea("dos");
        omitido.Terminar();
    }
    EXPECT_TRUE(tpv::comImpresora().PortOpen());
    primero.Linea("tres");
    primero.Terminar();
    EXPECT_EQ(com1.leer(12), QByteArray("uno\n\rtres\n\rE"));

    // the same on a port file, whatever name the job uses for it
    Pty& lpt1 = puerto("LPT1");
    opcion("TicketPuerto", "LPT1");
    TrabajoTicket fichero(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Lanzar);
    // Impresora resolves to LPT1, so the job is refused although the option holds another name.
    opcion("TicketPuerto", "Impresora");
    EXPECT_EQ(NumeroDeError([] { TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Lanzar); }),
              ports::ErrPuertoYaAbierto);
    fichero.Linea("ok");
    fichero.Terminar();
    EXPECT_EQ(lpt1.leer(4), QByteArray("ok\r\n"));
}

TEST_F(CanalesTPVTest, AFailingSerialJobClosesThePortItOpened)
{
    puerto("COM 2");
    opcion("TicketPuerto", "COM 2");
    {
        TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Lanzar);
        // Dropping the pseudo terminal makes the next write fail. Terminar is not reached, so the
        // port has to be closed by the job itself by the end of this block.
        ptys["COM 2"].reset(); // the device goes away in the middle of the job
        EXPECT_EQ(NumeroDeError([&] { t.Linea(QString(4096, QLatin1Char('x'))); }), ports::ErrDispositivoNoDisponible);
    }
    EXPECT_FALSE(tpv::comImpresora().PortOpen());

    // a port that cannot be opened: nothing is left open, and a skipping job just writes nothing
    ports::CambiarRutaDispositivo("COM 4", carpeta.filePath("no-existe"));
    opcion("TicketPuerto", "COM 4");
    EXPECT_EQ(NumeroDeError([] { TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Lanzar); }),
              ports::ErrPuertoNoValido);
    EXPECT_FALSE(tpv::comImpresora().PortOpen());
    // The same missing device that raised an error under Lanzar is passed over here, and the calls
    // that follow must do nothing.
    TrabajoTicket omitido(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Saltar);
    omitido.Linea("nada");
    omitido.Terminar();
    EXPECT_FALSE(tpv::comImpresora().PortOpen());
}
