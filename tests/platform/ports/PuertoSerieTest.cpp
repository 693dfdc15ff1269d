/*
 * Checks how port names map to device paths, how a settings text becomes termios flags, and how
 * PuertoSerie opens, writes, empties its input and closes. The fixture points COM 1 at a
 * pseudo-terminal, so what the port sends and the line settings it applies can be read from the
 * other side. The usual order is to set the number and the settings, open, write and close; other
 * orders are tried to see which error number they raise. Path changes go to a settings store that
 * lives as long as the test, so they do not carry over to the next one.
 */
#include "platform/ports/PuertoSerie.h"
#include "Pty.h"
#include "platform/ports/PortError.h"
#include "platform/ports/Puertos.h"
#include "support/DialogosPrueba.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/ioctl.h>

using ports::PuertoSerie;

namespace {

class PuertoSerieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a usable pseudo-terminal the test body is skipped, because this failure is fatal
        // inside SetUp.
        ASSERT_TRUE(pty.valido());
        ports::CambiarRutaDispositivo("COM 1", pty.ruta());
    }
    AjustesPrueba ajustes; // the device paths go to a store of the test's own
    Pty pty;
};

} // namespace

TEST(PuertosTest, EachPortNameHasADevicePath)
{
    AjustesPrueba ajustes; // an empty store: every port has its default path
    // Device numbers start at zero and port numbers at one, so COM 6 is ttyS5 and LPT2 is lp1.
    // Impresora is a second name for LPT1.
    const struct
    {
        const char* nombre;
        const char* ruta;
    } casos[] = {{"COM 1", "/dev/ttyS0"},
                 {"COM 6", "/dev/ttyS5"},
                 {"LPT1", "/dev/lp0"},
                 {"LPT2", "/dev/lp1"},
                 {"Impresora", "/dev/lp0"}};
    for (const auto& c : casos)
        EXPECT_EQ(ports::RutaDispositivo(c.nombre), c.ruta) << c.nombre;

    ports::CambiarRutaDispositivo("Impresora", "/dev/usb/lp0"); // the same port as LPT1
    EXPECT_EQ(ports::RutaDispositivo("LPT1"), "/dev/usb/lp0");
    ports::CambiarRutaDispositivo("COM 3", "/dev/ttyUSB0");
    EXPECT_EQ(ports::RutaDispositivo("COM 3"), "/dev/ttyUSB0");
    // An empty path removes the change made above and brings back the default, here ttyS2 for COM
    // 3.
    ports::CambiarRutaDispositivo("COM 3", QString());
    EXPECT_EQ(ports::RutaDispositivo("COM 3"), "/dev/ttyS2");

    // Names must match exactly: the case and the space in COM 1 count, the numbers run from 1 to 6
    // for COM and from 1 to 2 for LPT, and a device path is not accepted as a name.
    for (const char* malo : {"", "COM 7", "COM 0", "com 1", "COM1", "LPT3", "lpt1", "/dev/ttyS0"}) {
        EXPECT_EQ(numeroDeError([&] { ports::RutaDispositivo(malo); }), ports::ErrPuertoNoValido) << malo;
        EXPECT_EQ(numeroDeError([&] { ports::CambiarRutaDispositivo(malo, "/dev/null"); }), ports::ErrPuertoNoValido)
            << malo;
    }
    EXPECT_TRUE(ports::EsPuertoSerie("COM 6"));
    EXPECT_FALSE(ports::EsPuertoSerie("COM 7"));
    EXPECT_TRUE(ports::EsPuertoParalelo("Impresora"));
    EXPECT_FALSE(ports::EsPuertoParalelo("COM 1"));
}

TEST_F(PuertoSerieTest, BytesArriveExactlyAsWritten)
{
    PuertoSerie com;
    com.setCommPort(1);
    com.setSettings("9600,N,8,1");
    com.setInputLen(0);
    com.setPortOpen(true);
    // Emptying the input of a freshly opened port must work even when nothing is waiting.
    com.setInBufferCount(0);
    EXPECT_TRUE(com.PortOpen());
    EXPECT_EQ(com.ruta(), pty.ruta());
    com.Output(QByteArray("\x1b@"));
    com.Output(QString("ABC") + QChar(10) + QChar(13)); // line feed first, no translation of either
    com.Output(QString::fromUtf8("Año €"));
    // The length is given because the first byte is zero and would otherwise end the string at
    // once.
    com.Output(QByteArray("\0\xff", 2));
    // The port is closed before the bytes are read, so closing must not lose output that is still
    // on its way.
    com.setPortOpen(false);
    EXPECT_FALSE(com.PortOpen());
    // The four writes give 2, 5, 5 and 2 bytes, 14 in total. Byte arrays pass unchanged, while
    // strings are sent in Windows-1252, so ñ becomes f1 and € becomes 80.
    EXPECT_EQ(pty.leer(14), QByteArray::fromHex("1b40"
                                                "4142430a0d"
                                                "41f16f2080"
                                                "00ff"));
}

TEST(ParametrosSerieTest, TheTextBecomesTheLineSettings)
{
    const struct
    {
        const char* texto;
        speed_t velocidad;
        tcflag_t datos;
        tcflag_t paridad; // PARENB, PARODD and CMSPAR as set
        // True for 1.5 as well as 2, since termios has a single flag, CSTOPB, for more than one
        // stop bit.
        bool dosParada;
    } casos[] = {
        {"9600,N,8,1", B9600, CS8, 0, false},
        {"19200,E,7,2", B19200, CS7, PARENB, true},
        {" 2400 , o , 6 , 1 ", B2400, CS6, PARENB | PARODD, false},
        {"115200,M,7,1", B115200, CS7, PARENB | PARODD | CMSPAR, false},
        {"1200,s,5,1.5", B1200, CS5, PARENB | CMSPAR, true},
    };
    // The starting settings hold the opposite of what is wanted, so a flag that is merely left
    // alone shows up. For 9600,N,8,1 the parity and second stop bit must be cleared and CS7
    // replaced by CS8, not combined with it.
    termios sucio{};
    sucio.c_oflag = OPOST | ONLCR;
    sucio.c_cflag = CRTSCTS | PARENB | CSTOPB | CS7;
    sucio.c_iflag = IXON | ICRNL;
    for (const auto& c : casos) {
        // Spaces around the fields and the case of the parity letter do not matter. Mark and space
        // parity both need CMSPAR and differ in PARODD, which is set for M and clear for S.
        const termios t = ports::ParametrosSerie::Leer(c.texto).aplicadoA(sucio);
        EXPECT_EQ(cfgetospeed(&t), c.velocidad) << c.texto;
        EXPECT_EQ(cfgetispeed(&t), c.velocidad) << c.texto;
        EXPECT_EQ(t.c_cflag & CSIZE, c.datos) << c.texto;
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.paridad) << c.texto;
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.dosParada) << c.texto;
        EXPECT_EQ(t.c_oflag & OPOST, 0u) << c.texto; // raw: nothing added to the bytes
        EXPECT_EQ(t.c_iflag & (IXON | ICRNL), 0u) << c.texto;
        EXPECT_EQ(t.c_cflag & CRTSCTS, 0u) << c.texto;
        // CLOCAL makes the line ignore the modem control signals, so a device that does not raise
        // carrier detect cannot hold up the port.
        EXPECT_NE(t.c_cflag & CLOCAL, 0u) << c.texto;
    }
}

TEST_F(PuertoSerieTest, TheParametersReachTheOpenLine)
{
    // A pseudo-terminal keeps the speed, the stop bits and the raw output; it forces 8 bits without parity.
    PuertoSerie com;
    // Set while the port is closed, so these values must be kept and applied by the opening.
    com.setSettings("19200,N,8,2");
    com.setPortOpen(true);
    termios t = pty.ajustes();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);

    // Going from two stop bits to one also shows that the change clears flags, not just adds them.
    com.setSettings("4800,n,8,1"); // a change while the port is open applies at once
    t = pty.ajustes();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B4800));
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
}

TEST_F(PuertoSerieTest, AWrongParametersTextIsRefusedAndThePreviousOneStays)
{
    PuertoSerie com;
    com.setSettings("19200,N,8,1");
    com.setPortOpen(true);
    // One text for each way to fail: fields missing or in excess, a speed that is no number, a
    // number without a termios speed (14400), an unknown or double parity letter, data bits
    // outside 5 to 8, and stop bits other than 1, 1.5 or 2.
    for (const char* malo : {"", "9600", "9600,N,8", "9600,N,8,1,0", "abc,N,8,1", "14400,N,8,1", "9600,X,8,1",
                             "9600,NN,8,1", "9600,N,9,1", "9600,N,4,1", "9600,N,8,3", "9600,N,8,0"}) {
        EXPECT_EQ(numeroDeError([&] { com.setSettings(malo); }), ports::ErrValorNoValido) << malo;
        EXPECT_EQ(com.Settings(), "19200,N,8,1") << malo;
    }
    // The open line must also keep its speed: a refused text may not be half applied to the
    // device.
    termios t = pty.ajustes();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    try {
        com.setSettings("9600,N,9,1");
    } catch (const ErrorJurn& e) {
        // The message has to quote the refused text. That this text is refused at all is already
        // checked in the loop above.
        EXPECT_TRUE(e.descripcion().contains("9600,N,9,1")) << e.descripcion().toStdString();
    }
}

TEST_F(PuertoSerieTest, APortIsHeldByOneJobAtATime)
{
    PuertoSerie primero;
    primero.setPortOpen(true);
    // The object that holds the port gets the same error as a stranger would, and its port number
    // cannot be changed until it is closed.
    EXPECT_EQ(numeroDeError([&] { primero.setPortOpen(true); }), ports::ErrPuertoYaAbierto);
    EXPECT_EQ(numeroDeError([&] { primero.setCommPort(2); }), ports::ErrPuertoYaAbierto);
    {
        PuertoSerie segundo; // the same port from another job: refused, not waited for
        EXPECT_EQ(numeroDeError([&] { segundo.setPortOpen(true); }), ports::ErrPuertoYaAbierto);
        EXPECT_FALSE(segundo.PortOpen());
    }
    primero.Output(QByteArray("1"));
    // Closing releases the port, which lets the next object open it while this one still exists.
    primero.setPortOpen(false);
    primero.setPortOpen(false); // closing a closed port does nothing

    PuertoSerie segundo;
    segundo.setPortOpen(true);
    segundo.Output(QByteArray("2"));
    {
        PuertoSerie tercero;
    } // destroyed without being opened: the port stays with the second job
    segundo.Output(QByteArray("3"));
    // The 3 was written after an unopened object was destroyed, so finding it here proves that its
    // destructor did not release a port held by another.
    EXPECT_EQ(pty.leer(3), QByteArray("123"));
}

TEST_F(PuertoSerieTest, AClosedPortOrAnUnknownNumberIsRefused)
{
    PuertoSerie com;
    EXPECT_EQ(numeroDeError([&] { com.Output(QByteArray("x")); }), ports::ErrPuertoCerrado);
    for (int malo : {0, 7, -1})
        EXPECT_EQ(numeroDeError([&] { com.setCommPort(malo); }), ports::ErrPuertoNoValido) << malo;
    // The refused numbers leave the earlier one in place, which is 1 for a new object.
    EXPECT_EQ(com.CommPort(), 1);
    // The count serves to discard input with 0; asking for 3 waiting bytes is an error.
    EXPECT_EQ(numeroDeError([&] { com.setInBufferCount(3); }), ports::ErrValorNoValido);
}

TEST_F(PuertoSerieTest, WaitingInputIsDiscarded)
{
    PuertoSerie com;
    com.setPortOpen(true);
    // What is written to the master side arrives as input on the slave side, the one the port has
    // open.
    ASSERT_EQ(::write(pty.maestro(), "xyz", 3), 3);
    // The bytes must have arrived before the discard, or the zero found afterwards would prove
    // nothing.
    EXPECT_EQ(pty.pendientesEnEsclavo(3), 3);
    // Starts at -1 so that a failed ioctl, which leaves the variable alone, cannot pass for an
    // empty queue.
    int pendientes = -1;
    com.setInBufferCount(0);
    ::ioctl(pty.esclavo(), FIONREAD, &pendientes);
    EXPECT_EQ(pendientes, 0);
}

TEST_F(PuertoSerieTest, APathThatIsNotADeviceIsNeverOpened)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath("ttyS1");
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenido");
    }
    const QString falta = dir.filePath("no-existe");
    const struct
    {
        QString ruta;
        int error;
    } casos[] = {
        {archivo, ports::ErrPuertoNoValido}, {falta, ports::ErrPuertoNoValido}, {dir.path(), ports::ErrPuertoNoValido}};
    for (const auto& c : casos) {
        ports::CambiarRutaDispositivo("COM 2", c.ruta);
        // A new object for each path, so that no state from the previous refusal takes part.
        PuertoSerie com;
        com.setCommPort(2);
        EXPECT_EQ(numeroDeError([&] { com.setPortOpen(true); }), c.error) << c.ruta.toStdString();
        EXPECT_FALSE(com.PortOpen());
    }
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Unchanged content shows that the refused opening neither truncated the file nor sent
    // anything to it.
    EXPECT_EQ(f.readAll(), QByteArray("contenido"));
    EXPECT_FALSE(QFileInfo::exists(falta));
}
