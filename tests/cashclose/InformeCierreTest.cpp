/*
 * Checks how the cash close report reaches paper through serial and parallel ports and through the
 * Windows printer route, and what remains after a failure. Each test sets the ticket options,
 * prints the same small report and compares the bytes read from a pseudo-terminal or the texts
 * held by a recording printer. Dialog answers are queued before the call that raises the message,
 * and the messages shown are compared afterwards. Port routes and the printer system are shared by
 * the whole process, so the fixture puts them back after each test.
 */
#include "cashclose/InformeCierre.h"
#include "cashclose/InformesCierre.h"

#include "EmpresaCierre.h"
#include "platform/ports/Pty.h"
#include "platform/ports/Puertos.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/settings/Settings.h"
#include "printing/CodigosTPV.h"
#include "printing/DispositivosTPV.h"
#include "support/ImpresoraQueFalla.h"

#include <QFile>

using namespace cierre_pruebas;
using dlg::Respuesta;
using dlg::Respuestas;
using print::Operacion;

namespace {

class InformeCierreTest : public EmpresaCierre
{
protected:
    void SetUp() override
    {
        EmpresaCierre::SetUp();
        grabacion = print::UseRecordingPrinters({{"Grabadora", "LPT1:"}, {"Tiquetera", "USB001"}});
    }
    void TearDown() override
    {
        // Routes are cleared here, before the fixture's members and their pseudo-terminals are
        // destroyed, so no device name stays pointed at a closed one.
        for (const char* p : {"COM 2", "LPT1"})
            ports::CambiarRutaDispositivo(p, QString());
        print::UsePrinterSystem(nullptr);
        EmpresaCierre::TearDown();
    }
    static void Opcion(const char* clave, const QString& valor)
    {
        settings::SaveSetting(kSeccionTPV, QString::fromLatin1(clave), valor);
    }
    // Creates the pseudo-terminal and redirects the device to it on the first call for a name
    // only. Later calls return the same one and leave the route alone, so a route changed by hand
    // in between would stay.
    Pty& Puerto(const char* nombre)
    {
        auto& p = ptys[nombre];
        if (!p) {
            p = std::make_unique<Pty>();
            ports::CambiarRutaDispositivo(QString::fromLatin1(nombre), p->ruta());
        }
        return *p;
    }
    // One cash ticket row and the panel that goes with it.
    static cierre::Informe Cierre()
    {
        DatosLista d;
        d.columnas = cierre::ColumnasMovimientos();
        d.filas.append({{"Ticket de Venta", "Efectivo", "1", "15-12-2026", "20,00", ""}, false, 255});
        cierre::PanelCaja p;
        for (int k : cierre::kIndicesPanel) {
            p.etiCampo[k] = cierre::CaptionInicial(k);
            p.etiNombre[k] = "0,00";
        }
        // Follows the loop so that the date is not overwritten by the "0,00" given to the panel's
        // indices.
        p.etiNombre[1] = kTextoDia;
        return cierre::InformeCierreCaja(d, p, false);
    }
    static QByteArray Lineas(const QStringList& lineas, const char* fin)
    {
        QByteArray r;
        for (const QString& l : lineas)
            r += l.toLatin1() + fin;
        return r;
    }
    // The company block and the lines of Cierre(), as printed after the title.
    static QStringList Bloque()
    {
        // Eight thousand and one is stored as a number, so the expected "08001" also checks the
        // padding to five digits. These six lines put the title at index 6 of the printed texts.
        return {QString(40, '*'), "Kelvoran S.L.", "Calle Mayor 1", "08001  Barcelona", "", QString(40, '*')};
    }

    std::shared_ptr<print::Grabacion> grabacion;
    std::map<std::string, std::unique_ptr<Pty>> ptys;
};

} // namespace

TEST_F(InformeCierreTest, EachPortEndsItsLinesItsOwnWayBothSendTheStartSequenceAndOnlyTheSerialOneTheEnd)
{
    // Options hold decimal character codes: "27,64" must arrive as ESC and "@", "29" as 0x1D, and
    // "27,45,1" as ESC, "-" and 1.
    Opcion("TicketInicioDatos", "27,64");
    Opcion("TicketFinDatos", "29");
    Opcion("TicketActivaSubrayado", "27,45,1");
    Opcion("TicketQuitaSubrayado", "27,45,0");
    const struct
    {
        const char* puerto; // the device
        const char* opcion; // "TicketPuerto"
        const char* fin;    // the end of each line
        QByteArray inicio;  // before the first line
        QByteArray final;   // after the last one
        // Blank lines expected after the report, one more on the serial port than on the parallel
        // one.
        int lineasFinales;
    } casos[] = {{"COM 2", "COM 2", "\n\r", "\x1b@", "\x1d", 7}, {"LPT1", "Impresora", "\r\n", "\x1b@", "", 6}};
    const cierre::Informe inf = Cierre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.puerto);
        Pty& pty = Puerto(c.puerto);
        Opcion("TicketPuerto", c.opcion);
        ASSERT_TRUE(cierre::ImprimirInforme(inf));
        QStringList lineas = Bloque();
        // Thirteen spaces centre the 14-character title in 40 columns. The explicit length 3 keeps
        // the zero byte of the underline-off sequence, which would otherwise end the string.
        lineas << QString(13, ' ') + QString::fromLatin1("\x1b-\x01", 3) + "Cierre de Caja" +
                      QString::fromLatin1("\x1b-\x00", 3);
        lineas << inf.textos();
        for (int i = 0; i < c.lineasFinales; ++i)
            lineas << "";
        const QByteArray esperado = c.inicio + Lineas(lineas, c.fin) + c.final;
        EXPECT_EQ(pty.leer(esperado.size()), esperado);
        // The serial port must be closed again after each report, whichever device it went to.
        EXPECT_FALSE(tpv::comImpresora().PortOpen());
    }
    EXPECT_TRUE(Respuestas::textos().isEmpty());
}

TEST_F(InformeCierreTest, OnTheWindowsRouteTheCurrentPrinterPrintsInCourierWithABoldTitleAndGetsItsFontBack)
{
    Opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    // Index 0 is "Grabadora", while the model option names "Tiquetera"; the two differ so the test
    // can tell which one decides.
    print::SetCurrentPrinter(0);
    print::Printer& p = print::CurrentPrinter();
    p.setFontName("Times New Roman");
    p.setFontSize(12.4);
    p.setFontBold(true);
    p.setFontUnderline(true);
    p.setFontItalic(true);
    ASSERT_TRUE(cierre::ImprimirInforme(Cierre()));

    const std::vector<Operacion> textos = grabacion->de(Operacion::Tipo::Texto);
    // Stops the test before the indexed reads below could go past the end.
    ASSERT_GT(textos.size(), 8u);
    EXPECT_EQ(textos[0].impresora, "Grabadora") << "the printer of the window's list, not the one the model names";
    EXPECT_EQ(textos[0].texto, QString(40, '*'));
    EXPECT_EQ(textos[0].fuente, (print::Fuente{"Courier New", 10, false, false, false}));
    EXPECT_EQ(textos[6].texto, QString(13, ' ') + "Cierre de Caja");
    EXPECT_TRUE(textos[6].fuente.negrita);
    EXPECT_FALSE(textos[7].fuente.negrita);
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    EXPECT_EQ(p.FontName(), "Times New Roman");
    // The size set as 12.4 reads back as 12. Italic is the exception among the styles: set before
    // printing, it is expected off afterwards.
    EXPECT_EQ(p.FontSize(), 12);
    EXPECT_TRUE(p.FontBold());
    EXPECT_TRUE(p.FontUnderline());
    EXPECT_FALSE(p.FontItalic());
}

// A company without a postal code prints its town alone, not "00000  Barcelona".
TEST_F(InformeCierreTest, ACompanyWithoutAPostalCodePrintsItsTownAlone)
{
    bd().execute(QStringLiteral("UPDATE [Datos Empresa] SET [Codigo Postal] = 0"));
    Opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    print::SetCurrentPrinter(0);
    ASSERT_TRUE(cierre::ImprimirInforme(Cierre()));
    const std::vector<Operacion> textos = grabacion->de(Operacion::Tipo::Texto);
    ASSERT_GT(textos.size(), 3u);
    EXPECT_EQ(textos[3].texto, "Barcelona");
}

TEST_F(InformeCierreTest, WithoutADeviceNothingIsPrintedAfterItsMessages)
{
    // no port set: the check fails, then the report's own message
    Respuestas::encolar(Respuesta::Aceptar);
    // Two messages are expected, so two answers are queued.
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(cierre::ImprimirInforme(Cierre()));
    EXPECT_EQ(Respuestas::textos(), QStringList({". Error de apertura del puerto -1",
                                                 "Impresora de tickets no conectada o fuera de línea."}));

    Respuestas::limpiar();
    // An empty list leaves no printer installed, which gives a different message from the unopened
    // port.
    print::UseRecordingPrinters({});
    Opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(cierre::ImprimirInforme(Cierre()));
    EXPECT_EQ(Respuestas::textos(), QStringList({"No existe ninguna impresora instalada en este equipo."}));
}

TEST_F(InformeCierreTest, AReportFailingMidwayReleasesItsDeviceWithOneMessageAndTheNextReportGetsIt)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Opcion("TicketPuerto", "LPT1");
    // Linux lets this device be opened but fails each write with "no space left", so the error
    // comes after the port is open.
    ports::CambiarRutaDispositivo("LPT1", "/dev/full");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(cierre::ImprimirInforme(Cierre()));
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith("Se ha producido el error nº "))
        << Respuestas::textos()[0].toStdString();
    EXPECT_FALSE(dlg::CursorEsperaActivo());

    // First call for this name in the test, so it replaces the /dev/full route with a working
    // terminal.
    Pty& lpt = Puerto("LPT1");
    ASSERT_TRUE(cierre::ImprimirInforme(Cierre()));
    EXPECT_TRUE(lpt.leer(200).startsWith(QByteArray(40, '*') + "\r\n"));

    // a printer that fails at its fourth text: the font comes back and the next report prints whole
    Respuestas::limpiar();
    bool anulado = false;
    // The fourth text is the town line, before the title, so printing breaks off when the report's
    // font is already in use and "Arial" has to be restored.
    print::UsePrinterSystem(std::make_unique<SistemaQueFalla>(&anulado, 4));
    Opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    print::CurrentPrinter().setFontName("Arial");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(cierre::ImprimirInforme(Cierre()));
    EXPECT_EQ(Respuestas::textos().size(), 1);
    EXPECT_EQ(print::CurrentPrinter().FontName(), "Arial");
    // A fresh recording, so the count of one finished document belongs to the last report alone.
    grabacion = print::UseRecordingPrinters();
    EXPECT_TRUE(cierre::ImprimirInforme(Cierre()));
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
}
