/*
 * Checks what AbrirCajon sends to open the cash drawer and how it reports failure. Each test sets
 * the port and the code sequence as options, calls AbrirCajon, and reads the bytes at the pseudo
 * terminal or the message shown. Serial and parallel ports differ in line ending and in how they
 * treat an empty sequence. A message needs its answer queued before the call.
 */
#include "printing/Cajon.h"
#include "EntornoTPV.h"
#include "platform/ports/PortError.h"
#include "printing/DispositivosTPV.h"

#include <QFileInfo>

namespace {

class CajonTest : public EntornoTPV
{
};

} // namespace

TEST_F(CajonTest, OnASerialPortTheSequenceGoesOutBareWithTheDrawersParameters)
{
    Pty& com2 = puerto("COM 2");
    opcion("PuertoCajon", "COM 2");
    opcion("Texto", "27,112,48");
    // The drawer reads keys without the Ticket prefix, so this speed must not appear in the
    // settings and the default 9600 is expected.
    opcion("TicketVelocidadPuerto", "19200"); // the printer's, not the drawer's
    AbrirCajon();
    EXPECT_EQ(com2.leer(3), QByteArray("\x1bp0"));
    EXPECT_EQ(tpv::comTicket().CommPort(), 2);
    EXPECT_EQ(tpv::comTicket().Settings(), "9600,N,8,1");
    EXPECT_FALSE(tpv::comTicket().PortOpen());

    // An empty sequence sends nothing on a serial port, whereas on a parallel port it still sends
    // a line end.
    opcion("Texto", "");
    AbrirCajon();
    EXPECT_EQ(com2.leer(1), QByteArray());
    EXPECT_FALSE(tpv::comTicket().PortOpen());
}

TEST_F(CajonTest, OnAParallelPortTheSequenceIsOneLine)
{
    Pty& lpt1 = puerto("LPT1");
    const struct
    {
        const char* puerto;
        const char* texto;
        // The row with a zero byte passes its length, 7, because a plain literal would be cut at
        // the zero.
        QByteArray bytes;
    } casos[] = {
        {"LPT1", "27,112,48", QByteArray("\x1bp0\r\n")},
        {"Impresora", "27,112,48", QByteArray("\x1bp0\r\n")},
        {"LPT1", "", QByteArray("\r\n")},
        {"LPT1", "27,112,0,60,240", QByteArray("\x1bp\x00\x3c\xf0\r\n", 7)},
    };
    for (const auto& c : casos) {
        opcion("PuertoCajon", c.puerto);
        opcion("Texto", c.texto);
        AbrirCajon();
        EXPECT_EQ(lpt1.leer(c.bytes.size()), c.bytes) << c.puerto << " " << c.texto;
    }
}

TEST_F(CajonTest, WithoutAnInstalledPrinterTheParallelDrawerOnlyWarns)
{
    Pty& lpt1 = puerto("LPT1");
    // With no printer installed the call must stop at the warning, so LPT1 stays without a byte.
    print::UseRecordingPrinters({});
    opcion("PuertoCajon", "LPT1");
    opcion("Texto", "27,112,48");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    AbrirCajon();
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList({"No existe ninguna impresora instalada en este equipo."}));
    EXPECT_EQ(lpt1.leer(1), QByteArray());
}

TEST_F(CajonTest, AFailureIsReportedHereAndNeverReachesTheTill)
{
    const auto noExiste = carpeta.filePath("no-existe");
    const struct
    {
        const char* nombre;
        // Runs just before the call and sets up the failure. Options stay set from case to case,
        // so the refused parity is still there in the parallel case, which must fail for its
        // missing device.
        std::function<void()> preparar;
        int error;
    } casos[] = {
        {"unset port: the empty name is no port", [] { opcion("PuertoCajon", ""); }, ports::ErrPuertoNoValido},
        {"a serial port with no device behind it",
         [&] {
             ports::CambiarRutaDispositivo("COM 3", noExiste);
             opcion("PuertoCajon", "COM 3");
         },
         ports::ErrPuertoNoValido},
        {"parameters the port refuses",
         [this] {
             puerto("COM 3");
             opcion("PuertoCajon", "COM 3");
             opcion("ParidadPuerto", "Q");
         },
         ports::ErrValorNoValido},
        {"a parallel port with no device behind it",
         [&] {
             ports::CambiarRutaDispositivo("LPT2", noExiste);
             opcion("PuertoCajon", "LPT2");
         },
         ports::ErrPuertoNoValido},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        EXPECT_NO_THROW(AbrirCajon());
        const auto& vistos = dlg::Respuestas::mostrados();
        ASSERT_EQ(vistos.size(), 1);
        EXPECT_TRUE(vistos[0].texto.startsWith(QStringLiteral("Se ha producido el error nº %1.\n").arg(c.error)))
            << vistos[0].texto.toStdString();
        // The error's own description may already end in a full stop; the message must not add a
        // second one.
        EXPECT_FALSE(vistos[0].texto.endsWith("..")) << vistos[0].texto.toStdString();
        EXPECT_EQ(vistos[0].titulo, "Kelvoran JURN");
        EXPECT_FALSE(tpv::comTicket().PortOpen());
        EXPECT_FALSE(QFileInfo::exists(noExiste)) << "a missing device is never created";
        // Empties the shown messages, so the next case again expects exactly one.
        dlg::Respuestas::limpiar();
    }
}

TEST_F(CajonTest, ADrawerOpenedWhileAnotherOpeningHoldsThePortLeavesItAlone)
{
    Pty& com1 = puerto("COM 1");
    opcion("PuertoCajon", "COM 1");
    opcion("Texto", "65");
    ports::PuertoSerie& com = tpv::comTicket();
    com.setCommPort(1);
    // AbrirCajon uses this same port object, so it finds the port open and must report error 8005
    // without closing it.
    com.setPortOpen(true); // a first opening still running, in its yield
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    AbrirCajon();
    ASSERT_EQ(dlg::Respuestas::textos().size(), 1);
    EXPECT_TRUE(dlg::Respuestas::textos()[0].startsWith("Se ha producido el error nº 8005."));
    EXPECT_TRUE(com.PortOpen());
    com.Output(QByteArray("B"));
    com.setPortOpen(false);
    // The B sent by the first opening is the one byte that arrives; the drawer's own 65, an A,
    // must not.
    EXPECT_EQ(com1.leer(1), QByteArray("B"));
}
