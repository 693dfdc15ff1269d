/*
 * Checks the bytes the customer display receives on its serial port, and how a port failure is
 * handled. VisorInicializar sends the character set and the clearing; VisorMostrarLinea then sends
 * a position followed by the text. Both leave the port closed after each call, whether it worked
 * or failed.
 */
#include "printing/Visor.h"
#include "EntornoTPV.h"
#include "printing/DispositivosTPV.h"

namespace {

class VisorTest : public EntornoTPV
{
protected:
    void SetUp() override
    {
        EntornoTPV::SetUp();
        // The options are decimal codes split by commas: 27,82,11 goes out as 1b 52 0b. Each
        // sequence is framed by the start code 2 and the end code 3.
        opcion("VisorInicioDatos", "2");
        opcion("VisorFinDatos", "3");
        opcion("VisorJuegoCaracteres", "27,82,11");
        opcion("VisorBorrado", "12");
        opcion("VisorPosicionar1", "27,108,1,1");
        opcion("VisorPosicionar2", "27,108,1,2");
    }
};

} // namespace

TEST_F(VisorTest, SettingUpSendsTheCharacterSetAndTheClearingOnSerialPortTwoByDefault)
{
    // An unset port and a parallel one both fall back to COM 2.
    for (const char* puertoVisor : {"", "LPT1", "COM 2"}) {
        Pty& com2 = puerto("COM 2");
        opcion("PuertoVisor", puertoVisor);
        VisorInicializar();
        EXPECT_EQ(com2.leer(8), QByteArray("\x02\x1bR\x0b\x03"
                                           "\x02\x0c\x03"))
            << puertoVisor;
        EXPECT_EQ(tpv::comVisor().CommPort(), 2);
        EXPECT_EQ(tpv::comVisor().Settings(), "9600,N,8,1");
        EXPECT_FALSE(tpv::comVisor().PortOpen());
    }
    Pty& com5 = puerto("COM 5");
    opcion("PuertoVisor", "COM 5");
    opcion("VisorVelocidadPuerto", "4800");
    VisorInicializar();
    EXPECT_EQ(com5.leer(8).size(), 8);
    EXPECT_EQ(tpv::comVisor().Settings(), "4800,N,8,1");
}

TEST_F(VisorTest, ALineIsPositionedThenPaddedOrCutToTheDisplayWidth)
{
    Pty& com2 = puerto("COM 2");
    VisorInicializar();
    // Takes the eight set-up bytes, five for the character set and three for the clearing, so that
    // the cases compare their own output alone.
    com2.leer(8);
    const QByteArray primera("\x02\x1bl\x01\x01\x03", 6);
    const QByteArray segunda("\x02\x1bl\x01\x02\x03", 6);
    const struct
    {
        const char* lineas;
        const char* ancho;
        QString texto;
        int16_t linea;
        QByteArray esperado;
    } casos[] = {
        {"2", "20", "PAN", 1, primera + "PAN                 "},
        {"2", "20", "1234567890123456789012345", 2, segunda + "12345678901234567890"},
        {"2", "20", "", 3, segunda + QByteArray(20, ' ')},
        {"1", "20", "Total", 2, primera + "Total               "}, // one line: the first is overwritten
        {"", "20", "Total", 2, primera + "Total               "},
        {"2", "", "Total", 1, primera}, // no width: the text goes out empty
        {"2", "5", QString::fromUtf8("Año€ 1"), 1, primera + "A\xf1o\x80 "},
    };
    for (const auto& c : casos) {
        // Changed after the set-up, and still obeyed by the next line shown.
        opcion("VisorNumLineas", c.lineas);
        opcion("VisorCaracteresLinea", c.ancho);
        VisorMostrarLinea(c.texto, c.linea);
        EXPECT_EQ(com2.leer(c.esperado.size()), c.esperado) << c.texto.toStdString() << " " << c.linea;
        EXPECT_FALSE(tpv::comVisor().PortOpen());
    }
}

TEST_F(VisorTest, APortFailureIsToldOnceAtTheSetUpAndNeverStopsTheTill)
{
    ports::CambiarRutaDispositivo("COM 2", carpeta.filePath("no-existe"));
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_NO_THROW(VisorInicializar());
    ASSERT_EQ(dlg::Respuestas::textos().size(), 1);
    EXPECT_TRUE(dlg::Respuestas::textos()[0].startsWith("Se ha producido el error nº 8002.\n"));
    EXPECT_FALSE(tpv::comVisor().PortOpen());
    // the lines of the sale go on without a word
    dlg::Respuestas::limpiar();
    // No answer is queued here, as a failure while showing a line must open no dialog.
    EXPECT_NO_THROW(VisorMostrarLinea("PAN", 1));
    EXPECT_NO_THROW(VisorMostrarLinea("PVP: 1,20", 2));
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
    EXPECT_FALSE(tpv::comVisor().PortOpen());
}
