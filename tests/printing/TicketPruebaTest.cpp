/*
 * Checks the test ticket byte by byte on a serial port and on a port file, and text by text on a
 * Windows printer, then the checks that stop it before printing. Each test sets the ticket options
 * first, calls ImprimirTicketPrueba, and compares what a fake port or the recording printer
 * received with one shared expected body. The options choose the route, so they must be set before
 * the call. The last test runs its cases in sequence, each keeping the options and the printer
 * list left by the one before.
 */
#include "printing/TicketPrueba.h"
#include "EntornoTPV.h"
#include "common/FormatoValores.h"
#include "platform/os/Reloj.h"
#include "printing/DispositivosTPV.h"
#include "support/ImpresoraQueFalla.h"

#include <QDate>
#include <QRegularExpression>

namespace {

class TicketPruebaTest : public EntornoTPV
{
protected:
    // What the port received, with the clock's time written as "HH".
    static QByteArray SinHora(QByteArray bytes)
    {
        // Latin-1 maps each byte to one character and back, so control bytes such as 0x1b or 0xe0
        // come through the text replacement unchanged.
        QString s = QString::fromLatin1(bytes);
        s.replace(QRegularExpression("Hora: \\d\\d:\\d\\d:\\d\\d"), "Hora: HH");
        return s.toLatin1();
    }
    // The eighteen lines of the ticket, without effects or feed; the tests slice them by index, so
    // adding or moving a line shifts each slice. The width changes just the three rules, at 0, 4
    // and 6. The amounts must agree: 6,01 + 2,50 + 6,50 + 8,30 = 23,31, which at 166,386 pesetas
    // per euro is 3878.
    static QStringList Cuerpo(int columnas)
    {
        return {QString(columnas, '*'),
                "Kelvoran",
                "Fecha: " + Formato(db::Variant(os::Hoy())),
                "Hora: HH",
                QString(columnas, '-'),
                "Ct.   Descripcion          Prec.  Impor.",
                QString(columnas, '-'),
                "  1  Referencia 1          6,01    6,01",
                "  1  Referencia 2          2,50    2,50",
                "  2  Referencia 3          3,25    6,50",
                "  2  Referencia 4          4,15    8,30",
                "",
                "       Total: 23,31",
                "         Pts:  3878",
                "",
                "** IVA INCLUIDO **",
                "** GRACIAS POR SU COMPRA **",
                "** TICKET DE PRUEBA **"};
    }
    // The ending follows each line, the last included, so an empty entry stands for a bare line
    // ending.
    static QByteArray Unir(const QStringList& lineas, const char* fin)
    {
        QByteArray r;
        for (const QString& l : lineas)
            r += l.toLatin1() + fin;
        return r;
    }
};

} // namespace

TEST_F(TicketPruebaTest, OnASerialPortTheTicketIsTextLinesEndingInLineFeedCarriageReturn)
{
    Pty& com1 = puerto("COM 1");
    opcion("TicketModelo", "BPM");
    opcion("TicketPuerto", "COM 1");
    ImprimirTicketPrueba();
    // The test sets no column count and expects rules of 40.
    QStringList lineas = Cuerpo(40);
    lineas << ""
           << "";
    for (int i = 0; i < 5; ++i)
        lineas << "";
    const QByteArray esperado = Unir(lineas, "\n\r");
    // The real time, such as 10:20:30, has eight characters and its mask HH two, so the port holds
    // six bytes more than the expected text.
    EXPECT_EQ(SinHora(com1.leer(esperado.size() + 6)), esperado);
    EXPECT_FALSE(tpv::comImpresora().PortOpen());
}

TEST_F(TicketPruebaTest, EveryEffectIsItsSequenceOnTheSerialPort)
{
    Pty& com1 = puerto("COM 1");
    opcion("TicketPuerto", "COM 1");
    opcion("TicketNumeroColumnas", "32");
    const char* claves[] = {"TicketInicioDatos",    "TicketFinDatos",    "TicketCortePapel",
                            "TicketActivaGrande",   "TicketQuitaGrande", "TicketActivaSubrayado",
                            "TicketQuitaSubrayado", "TicketActivaColor", "TicketQuitaColor"};
    // The codes follow the order of the array: 0xe0 opens the data, 0xe1 ends it, 0xe2 cuts the
    // paper, and 0xe3 to 0xe8 switch large, underline and colour on and off.
    for (int i = 0; i < 9; ++i)
        opcion(claves[i], QString::number(0xe0 + i)); // one byte each, unlike any text
    ImprimirTicketPrueba();
    const QStringList c = Cuerpo(32);
    // The upper index is left out: lineas(2, 12) joins the ten lines from the date to the blank
    // one before the total.
    auto lineas = [&](int desde, int hasta) { return Unir(c.mid(desde, hasta - desde), "\n\r"); };
    // On a serial port a sequence goes out bare, with no line ending of its own. The cut falls
    // after two line endings, five more follow it, and the closing sequence comes last.
    const QByteArray esperado = "\xe0" + lineas(0, 1) + "\xe3" + lineas(1, 2) + "\xe4" + lineas(2, 12) + "\xe3" +
                                lineas(12, 14) + "\xe4" + lineas(14, 15) + "\xe5" + lineas(15, 17) + "\xe6" + "\xe7" +
                                lineas(17, 18) + "\xe8" + QByteArray("\n\r\n\r") + "\xe2" +
                                QByteArray("\n\r\n\r\n\r\n\r\n\r") + "\xe1";
    EXPECT_EQ(SinHora(com1.leer(esperado.size() + 6)), esperado);
}

TEST_F(TicketPruebaTest, OnAPortFileEveryEmptySequenceStillGivesALine)
{
    Pty& lpt1 = puerto("LPT1");
    // Both names must bring the same bytes to the same LPT1 device. The first pass reads all it
    // expects, so the second starts from its own output.
    for (const char* nombre : {"LPT1", "Impresora"}) {
        opcion("TicketPuerto", nombre);
        opcion("TicketNumeroColumnas", "0");
        opcion("TicketInicioDatos", "27,64"); // sent bare, before the first line
        ImprimirTicketPrueba();
        const QStringList c = Cuerpo(0);
        QStringList lineas;
        // Here each switch left empty costs a line: the blanks around c.mid(1, 1) are large on and
        // off, and the two after c.mid(15, 2) are underline off and colour on. With zero columns
        // the rules are empty lines as well.
        lineas << c.mid(0, 1) << "" << c.mid(1, 1) << "" << c.mid(2, 10) << "" << c.mid(12, 2) << "" << c.mid(14, 1)
               << "" << c.mid(15, 2) << ""
               << "" << c.mid(17, 1) << ""
               << ""
               << ""
               << "";
        for (int i = 0; i < 13; ++i)
            lineas << "";
        const QByteArray esperado = "\x1b@" + Unir(lineas, "\r\n");
        EXPECT_EQ(SinHora(lpt1.leer(esperado.size() + 6)), esperado) << nombre;
    }
}

TEST_F(TicketPruebaTest, AWindowsModelPrintsOnThatPrinterAndGivesItsFontBack)
{
    opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    // The port is set too, to show that a Windows model takes precedence over it.
    opcion("TicketPuerto", "LPT1");
    print::SetCurrentPrinter(1);
    print::Printer& tiquetera = print::CurrentPrinter();
    tiquetera.setFontName("Arial");
    tiquetera.setFontSize(9.6);
    tiquetera.setFontBold(true);
    ImprimirTicketPrueba();
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    EXPECT_EQ(tiquetera.FontName(), "Arial");
    EXPECT_EQ(tiquetera.FontSize(), 10); // the size comes back whole
    EXPECT_TRUE(tiquetera.FontBold());

    const auto textos = grabacion->de(print::Operacion::Tipo::Texto);
    ASSERT_EQ(textos.size(), 18u + 1 + 16); // the body, the empty line in place of the colour, the feed
    // Gives the font of the first text that matches. A missing text yields a default font, which
    // fails the comparison instead of passing unnoticed.
    const auto fuenteDe = [&](const QString& t) {
        for (const auto& op : textos)
            if (op.texto == t)
                return op.fuente;
        return print::Fuente{};
    };
    EXPECT_EQ(fuenteDe(QString(40, '*')), (print::Fuente{"Courier New", 10, false, false, false}));
    // Large text doubles the size from 10 to 20 and sets the first flag; underlining sets the last
    // one.
    EXPECT_EQ(fuenteDe("Kelvoran"), (print::Fuente{"Courier New", 20, true, false, false}));
    EXPECT_EQ(fuenteDe("         Pts:  3878"), (print::Fuente{"Courier New", 20, true, false, false}));
    EXPECT_EQ(fuenteDe("** IVA INCLUIDO **"), (print::Fuente{"Courier New", 10, false, false, true}));
    EXPECT_EQ(fuenteDe("** TICKET DE PRUEBA **"), (print::Fuente{"Courier New", 10, false, false, false}));
    for (const auto& op : textos)
        EXPECT_EQ(op.impresora, "Tiquetera");

    // with another printer current, the ticket still goes to the one of the model, and the current one stays
    grabacion->limpiar();
    print::SetCurrentPrinter(0);
    ImprimirTicketPrueba();
    // Without this check the loop below would pass on an empty recording.
    ASSERT_FALSE(grabacion->operaciones().empty());
    for (const auto& op : grabacion->operaciones())
        EXPECT_EQ(op.impresora, "Tiquetera");
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Grabadora");
}

TEST_F(TicketPruebaTest, AFailingWindowsPrinterDropsTheDocumentAndGivesTheFontBack)
{
    bool anulado = false;
    print::UsePrinterSystem(std::make_unique<SistemaQueFalla>(&anulado));
    opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    print::CurrentPrinter().setFontName("Arial");
    // The error must reach the caller, and the font must be restored on that way out too.
    EXPECT_EQ(NumeroDeError([] { ImprimirTicketPrueba(); }), 482);
    EXPECT_TRUE(anulado);
    EXPECT_EQ(print::CurrentPrinter().FontName(), "Arial");
    EXPECT_FALSE(print::CurrentPrinter().FontBold());
}

TEST_F(TicketPruebaTest, ChecksBeforePrinting)
{
    Pty& lpt1 = puerto("LPT1");
    // a port model with the port unset: the check's warning, then the ticket printer's
    opcion("TicketModelo", "Epson TM-U200");
    // One answer is queued for each message expected. The first message starts with a point
    // because the port name before it is empty.
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    ImprimirTicketPrueba();
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList({". Error de apertura del puerto -1",
                                                      "Impresora de tickets no conectada o fuera de línea."}));
    EXPECT_EQ(dlg::Respuestas::mostrados().front().titulo, "Impresora de tickets");

    // a parallel printer out of paper
    dlg::Respuestas::limpiar();
    opcion("TicketPuerto", "LPT1");
    ports::UsarConsultaEstadoParalelo([](const QString&) {
        ports::EstadoParalelo e;
        e.abierto = e.leido = true;
        // The faults are bits joined in one mask. Two bits give two messages, and the general one
        // makes three, hence three answers.
        e.fallos = unsigned(ports::FalloParalelo::NoSeleccionado) | unsigned(ports::FalloParalelo::SinPapel);
        return e;
    });
    for (int i = 0; i < 3; ++i)
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    ImprimirTicketPrueba();
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList({"LPT1. Dispositivo no seleccionado", "LPT1. Sin papel",
                                                      "Impresora de tickets no conectada o fuera de línea."}));
    // Removes the substitute query, so the cases below do not meet its faults.
    ports::UsarConsultaEstadoParalelo({});

    // no printer installed: neither the Windows route nor the port file prints
    dlg::Respuestas::limpiar();
    print::UseRecordingPrinters({});
    for (const char* modelo : {"[Windows]. Tiquetera en USB001", "Epson TM-U200"}) {
        opcion("TicketModelo", modelo);
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        ImprimirTicketPrueba();
    }
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList({"No existe ninguna impresora instalada en este equipo.",
                                                      "No existe ninguna impresora instalada en este equipo."}));
    EXPECT_EQ(lpt1.leer(1), QByteArray());

    // a serial port with no device: the error reaches the caller and the port is closed
    ports::CambiarRutaDispositivo("COM 2", carpeta.filePath("no-existe"));
    opcion("TicketPuerto", "COM 2");
    // The printer list is still empty, yet the serial route gets as far as opening its port, so
    // the port error comes out.
    EXPECT_EQ(NumeroDeError([] { ImprimirTicketPrueba(); }), ports::ErrPuertoNoValido);
    EXPECT_FALSE(tpv::comImpresora().PortOpen());
}
