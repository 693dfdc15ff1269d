/*
 * Checks the detection of installed printers, the notice shown when there are none, the
 * recognition of Windows ticket models and the test of the ticket printer's port. Printers and the
 * parallel port query are replaced by global substitutes, which each user must remove again.
 * Dialog answers are queued before the call that shows the dialog, and the texts, icons and titles
 * shown are checked afterwards.
 */
#include "common/Impresoras.h"
#include "platform/ports/PuertoParalelo.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "support/DialogosPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using dlg::Respuestas;

TEST(ImpresorasTest, InstalledPrintersAndWindowsTicketModels)
{
    DialogosPrueba dialogos;
    // The default recording set contains at least one printer; the empty list below stands for a
    // machine with none.
    print::UseRecordingPrinters();
    EXPECT_TRUE(HayImpresoras());
    print::UseRecordingPrinters({});
    EXPECT_FALSE(HayImpresoras());
    // The printer system is global, so the substitute is removed before the remaining checks and
    // later tests.
    print::UsePrinterSystem(nullptr);

    Respuestas::encolar(dlg::Respuesta::Aceptar);
    AvisoSinImpresora();
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(Respuestas::mostrados()[0].texto, QString("No existe ninguna impresora instalada en este equipo."));
    EXPECT_EQ(Respuestas::mostrados()[0].icono, dlg::Icono::Informacion);
    EXPECT_EQ(Respuestas::mostrados()[0].titulo, settings::TituloAplicacion());

    // The model must begin with the exact text "[Windows]": a leading blank, lower case or a
    // missing closing bracket makes it an ordinary model.
    struct Caso
    {
        const char* modelo;
        bool windows;
    } casos[] = {{"[Windows]. Epson TM-T20 en USB001", true},
                 {"[Windows]", true},
                 {"[Windows", false},
                 {"[windows]. Epson", false},
                 {"Personalizado", false},
                 {" [Windows]", false},
                 {"", false}};
    for (const auto& c : casos)
        EXPECT_EQ(EsImpresoraWindows(c.modelo), c.windows) << c.modelo;
}

namespace {

// Replaces the parallel port query for the life of each test, noting in consultados every port
// asked about.
class ComprobarImpresoraTicketsTest : public ::testing::Test
{
protected:
    AjustesPrueba ajustes;
    DialogosPrueba dialogos;
    QStringList consultados;
    // The default is a port that opens, answers and has no fault bits; tests overwrite it to
    // simulate a failure.
    ports::EstadoParalelo estado{true, 3, true, 0};

    ComprobarImpresoraTicketsTest()
    {
        // The lambda captures this and reads estado at call time, so a state assigned later in a
        // test still takes effect. An empty port name gets a default state whatever estado holds.
        ports::UsarConsultaEstadoParalelo([this](const QString& puerto) {
            consultados << puerto;
            return puerto.isEmpty() ? ports::EstadoParalelo{} : estado;
        });
    }
    // The installed lambda points at this fixture, so it must be removed before the object goes
    // away.
    ~ComprobarImpresoraTicketsTest() override { ports::UsarConsultaEstadoParalelo({}); }

    void puerto(const char* p) { settings::SaveSetting("OpcionesTPV", "TicketPuerto", p); }
};

} // namespace

TEST_F(ComprobarImpresoraTicketsTest, SerialPortsAreNotTestedAndImpresoraIsLpt1)
{
    for (const char* serie : {"COM 1", "COM 3", "COM 6"}) {
        puerto(serie);
        EXPECT_TRUE(ComprobarImpresoraTickets()) << serie;
    }
    // Nothing was queried, so the three serial ports passed without any check of the device.
    EXPECT_TRUE(consultados.isEmpty());
    puerto("Impresora");
    EXPECT_TRUE(ComprobarImpresoraTickets());
    puerto("LPT2");
    EXPECT_TRUE(ComprobarImpresoraTickets());
    // The list accumulates over the test, and "Impresora" arrives at the query as LPT1.
    EXPECT_EQ(consultados, (QStringList{"LPT1", "LPT2"}));
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
}

TEST_F(ComprobarImpresoraTicketsTest, EachFaultShowsItsMessage)
{
    // Messages are compared in display order, which does not follow the order the flags are
    // written in: the LPT2 row names SinPapel first, yet the not-selected message comes first.
    // Several fault bits give one dialog each, and with no port set the text starts at the dot.
    struct Caso
    {
        const char* puerto; // nullptr: the setting unset
        ports::EstadoParalelo estado;
        QStringList mensajes;
    } casos[] = {
        {nullptr, {}, {". Error de apertura del puerto -1"}},
        {"LPT1", {false, -1, false, 0}, {"LPT1. Error de apertura del puerto -1"}},
        {"LPT1", {true, 3, false, 0}, {"LPT1. Error en ClearCommError"}},
        {"LPT2",
         {true, 3, true, unsigned(ports::FalloParalelo::SinPapel) | unsigned(ports::FalloParalelo::NoSeleccionado)},
         {"LPT2. Dispositivo no seleccionado", "LPT2. Sin papel"}},
        {"Impresora",
         {true, 3, true,
          unsigned(ports::FalloParalelo::Generico) | unsigned(ports::FalloParalelo::Timeout) |
              unsigned(ports::FalloParalelo::EntradaSalida)},
         {"LPT1. Error genérico", "LPT1. Timeout de impresora", "LPT1. Error de entrada/salida"}},
    };
    for (const auto& c : casos) {
        // Clears the previous row's dialogs, since textos() is compared with this row's messages
        // alone.
        Respuestas::limpiar();
        if (c.puerto)
            puerto(c.puerto);
        else
            settings::DeleteSetting("OpcionesTPV", "TicketPuerto");
        estado = c.estado;
        // One acceptance per expected dialog, queued before the call that will consume them.
        for (qsizetype i = 0; i < c.mensajes.size(); ++i)
            Respuestas::encolar(dlg::Respuesta::Aceptar);
        EXPECT_FALSE(ComprobarImpresoraTickets()) << (c.puerto ? c.puerto : "(sin puerto)");
        EXPECT_EQ(Respuestas::textos(), c.mensajes);
        for (const dlg::Mostrado& m : Respuestas::mostrados()) {
            EXPECT_EQ(m.icono, dlg::Icono::Exclamacion);
            EXPECT_EQ(m.titulo, QString("Impresora de tickets"));
        }
    }
}
