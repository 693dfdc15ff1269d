/*
 * Tests the printer object's drawing model on recording printers, which log each operation instead
 * of sending it to a device. Calls on the current printer change its position, scale, font and
 * page, and the tests compare that state with the logged operations, whose coordinates are in
 * centimetres whatever scale is in use. Colours, pictures and the choice of the current printer
 * are covered as well. The printer system is shared by the whole program, so the fixtures put the
 * machine's own back after each test.
 */
#include "platform/print/RecordingPrinter.h"
#include "platform/print/Colores.h"
#include "platform/print/EtiquetaMedida.h"
#include "platform/print/Imagen.h"
#include "platform/print/PrintError.h"
#include "platform/print/Printers.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using print::Operacion;
using Tipo = print::Operacion::Tipo;

namespace {

class RecordingPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override { log = print::UseRecordingPrinters(); }
    void TearDown() override { print::UsePrinterSystem(nullptr); }

    // Looks the printer up at each call instead of keeping a reference, because choosing another
    // printer replaces the object.
    print::Printer& p() { return print::CurrentPrinter(); }
    // Reduces the log to its operation types, so that a test can compare the order of a whole
    // document at once.
    std::vector<Tipo> tipos() const
    {
        std::vector<Tipo> t;
        for (const Operacion& op : log->operaciones())
            t.push_back(op.tipo);
        return t;
    }

    // Shared with the recording printers: operations appear here as they are drawn, and a test may
    // empty it between documents.
    std::shared_ptr<print::Grabacion> log;
};

} // namespace

TEST_F(RecordingPrinterTest, PrintGoesBackToTheLeftEdgeOneLineDown)
{
    p().setScaleMode(print::ScaleMode::Centimetros);
    p().setFontName("Courier New");
    p().setFontSize(12);
    p().setFontBold(true);
    p().setForeColor(print::QBColor(4));
    // Measured after the font is set and in centimetres, since both the font and the scale mode
    // change the result.
    const double linea = p().TextHeight("x");
    p().setCurrentX(3);
    p().setCurrentY(2);
    p().Print("Primera");
    // Print returns to the left edge, not to the 3 cm where the text began.
    EXPECT_DOUBLE_EQ(p().CurrentX(), 0);
    EXPECT_NEAR(p().CurrentY(), 2 + linea, 1e-9);
    p().setCurrentX(1.5);
    // A carriage return and line feed count as one break, so this gives two text operations.
    p().Print("Segunda\r\nTercera");
    // Print without a text still logs an empty line and moves down.
    p().Print();

    const auto textos = log->de(Tipo::Texto);
    ASSERT_EQ(textos.size(), 4u);
    EXPECT_EQ(log->textos(), QStringList({"Primera", "Segunda", "Tercera", ""}));
    EXPECT_EQ(textos[0].desde, QPointF(3, 2));
    EXPECT_NEAR(textos[1].desde.x(), 1.5, 1e-9);
    EXPECT_NEAR(textos[2].desde.x(), 0, 1e-9); // the following lines of one text start at the left edge
    // Primera is at 2 cm, Segunda one line lower and Tercera two. With the empty line that makes
    // four advances, so the position ends at 2 + 4 lines.
    EXPECT_NEAR(textos[2].desde.y(), 2 + 2 * linea, 1e-9);
    EXPECT_NEAR(p().CurrentY(), 2 + 4 * linea, 1e-9);
    const print::Fuente esperada{"Courier New", 12, true, false, false};
    EXPECT_EQ(textos[0].fuente, esperada);
    EXPECT_EQ(textos[0].color, QColor(128, 0, 0));
    EXPECT_EQ(textos[0].pagina, 1);
}

TEST_F(RecordingPrinterTest, PositionsFollowTheScaleAndAreRecordedInCentimetres)
{
    EXPECT_EQ(p().ScaleMode(), print::ScaleMode::Twips);
    // The scale starts in twips, taken as 567 to the centimetre, so an A4 width of 21 cm is 11907.
    EXPECT_NEAR(p().ScaleWidth(), 21 * 567, 1e-6);
    EXPECT_NEAR(p().Width(), 21 * 567, 1e-6);
    // 1134 / 567 is 2 cm and 567 / 567 is 1 cm, which is the point the log must hold.
    p().setCurrentX(1134);
    p().setCurrentY(567);
    p().Print("T");
    p().setScaleMode(print::ScaleMode::Centimetros);
    EXPECT_NEAR(p().ScaleHeight(), 29.7, 1e-9);
    // The same text is measured in both scales: only the unit may change, so the results differ by
    // the factor 567.
    const double anchoCm = p().TextWidth("Texto de prueba");
    p().setScaleMode(print::ScaleMode::Twips);
    EXPECT_NEAR(p().TextWidth("Texto de prueba"), anchoCm * 567, 1e-6);

    // A new paper size takes effect at once: 5670 twips by 8505 is a sheet of 10 by 15 cm.
    p().setWidth(10 * 567);
    p().setHeight(15 * 567);
    p().setScaleMode(print::ScaleMode::Centimetros);
    EXPECT_NEAR(p().ScaleWidth(), 10, 1e-9);
    EXPECT_NEAR(p().ScaleHeight(), 15, 1e-9);
    // The text logged before the changes of scale and paper keeps its place.
    EXPECT_EQ(log->de(Tipo::Texto).at(0).desde, QPointF(2, 1));
    // Zero, a negative width and 101 cm are refused, and the refusal leaves the 10 cm in force.
    for (double malo : {0.0, -5.0, 101.0 * 567})
        EXPECT_EQ(numeroDeError([&] { p().setWidth(malo); }), print::ErrValorNoValido) << malo;
    EXPECT_NEAR(p().Width(), 10 * 567, 1e-6);
}

TEST_F(RecordingPrinterTest, NewPageStartsOnlyWhenSomethingIsDrawnOnIt)
{
    p().setScaleMode(print::ScaleMode::Centimetros);
    p().setCurrentY(5);
    p().Print("página 1");
    p().NewPage();
    EXPECT_DOUBLE_EQ(p().CurrentY(), 0);
    // NewPage moves the position to the top at once, but the page number waits until something is
    // drawn.
    EXPECT_EQ(p().Page(), 1);
    p().EndDoc(); // the sheet asked for holds nothing: it is not printed
    EXPECT_EQ(tipos(), (std::vector<Tipo>{Tipo::Texto, Tipo::FinDocumento}));

    log->limpiar();
    p().Print("a");
    // Two requests in a row leave page 2 blank. It is still part of the document because the line
    // follows on page 3, so both page changes are logged ahead of the line.
    p().NewPage();
    p().NewPage();
    p().Line(1, 1, 2, 2);
    EXPECT_EQ(p().Page(), 3);
    // Nothing is drawn after this request, so it leaves no trace in the log.
    p().NewPage();
    p().EndDoc();
    EXPECT_EQ(tipos(),
              (std::vector<Tipo>{Tipo::Texto, Tipo::NuevaPagina, Tipo::NuevaPagina, Tipo::Linea, Tipo::FinDocumento}));
    EXPECT_EQ(log->de(Tipo::Linea).at(0).pagina, 3);

    log->limpiar();
    p().EndDoc(); // no document: nothing to end
    // A page request alone does not start a document, so this EndDoc has nothing to finish either
    // and the page number stays 0.
    p().NewPage();
    p().EndDoc();
    EXPECT_TRUE(log->operaciones().empty());
    EXPECT_EQ(p().Page(), 0);
}

TEST_F(RecordingPrinterTest, PrintPastTheBottomContinuesOnANewPage)
{
    p().setScaleMode(print::ScaleMode::Centimetros);
    const double linea = p().TextHeight("x");
    p().setCurrentY(29.7 - linea); // the line just fits
    p().Print("cabe");
    // The second text would start at 29.7 cm, the very bottom of the sheet. It moves to the top of
    // page 2 but keeps its horizontal position of 4 cm.
    p().setCurrentX(4);
    p().Print("no cabe");
    const auto textos = log->de(Tipo::Texto);
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0].pagina, 1);
    EXPECT_EQ(textos[1].pagina, 2);
    EXPECT_EQ(textos[1].desde, QPointF(4, 0));
    EXPECT_NEAR(p().CurrentY(), linea, 1e-9);
}

TEST_F(RecordingPrinterTest, LinesAndBoxesMoveTheCurrentPositionToTheSecondCorner)
{
    p().setScaleMode(print::ScaleMode::Centimetros);
    p().setForeColor(print::QBColor(9));
    p().Line(2, 0.5, 19, 0.5);
    EXPECT_DOUBLE_EQ(p().CurrentX(), 19);
    // Begins where the line ended, at (19, 0.5), and runs leftwards to (10, 4). The corners are
    // logged in the order given, not sorted, and the colour argument takes the place of the
    // current one.
    p().Line(p().CurrentX(), p().CurrentY(), 10, 4, print::QBColor(8), print::Trazo::CuadroRelleno);
    p().setDrawWidth(3);
    p().Line(1, 1, 3, 2, std::nullopt, print::Trazo::Cuadro);
    EXPECT_DOUBLE_EQ(p().CurrentY(), 2);

    const auto& ops = log->operaciones();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].tipo, Tipo::Linea);
    EXPECT_EQ(ops[0].color, QColor(0, 0, 255));
    EXPECT_EQ(ops[1].tipo, Tipo::CuadroRelleno);
    EXPECT_EQ(ops[1].desde, QPointF(19, 0.5));
    EXPECT_EQ(ops[1].hasta, QPointF(10, 4));
    EXPECT_EQ(ops[1].color, QColor(128, 128, 128));
    EXPECT_EQ(ops[2].tipo, Tipo::Cuadro);
    // The width is set in dots at 1200 to the inch: 3 x 2.54 / 1200 is 0.00635 cm.
    EXPECT_NEAR(ops[2].grosorCm, 3 * 2.54 / 1200, 1e-12);
    EXPECT_EQ(numeroDeError([&] { p().setDrawWidth(0); }), print::ErrValorNoValido);
}

TEST_F(RecordingPrinterTest, PicturesKeepTheirOwnSizeUnlessOneIsGiven)
{
    QTemporaryDir dir;
    const QString bmp = dir.filePath("logo.bmp");
    const QString jpg = dir.filePath("logo.jpg");
    const QString gif = dir.filePath("logo.gif");
    QImage imagen(96, 48, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(bmp));
    ASSERT_TRUE(imagen.save(jpg));
    {
        QFile f(gif); // a 1 x 1 picture
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002"
                                    "024401003b"));
    }
    // The name ends in jpg but the content is plain text, so the extension alone must not make it
    // a picture.
    QFile junk(dir.filePath("falso.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no es una imagen");
    junk.close();

    p().setScaleMode(print::ScaleMode::Centimetros);
    // Pictures are placed by their own coordinates and, unlike lines, must leave this position
    // alone.
    p().setCurrentX(1);
    p().setCurrentY(1);
    p().PaintPicture(print::CargarImagen(bmp), 2, 3);
    // With a size of 5 by 1 from the corner (0, 0), the far corner is (5, 1), whatever the number
    // of pixels.
    p().PaintPicture(print::CargarImagen(jpg), 0, 0, 5, 1);
    p().PaintPicture(print::CargarImagen(gif), 1, 1);
    EXPECT_EQ(QPointF(p().CurrentX(), p().CurrentY()), QPointF(1, 1));

    const auto imagenes = log->de(Tipo::Imagen);
    ASSERT_EQ(imagenes.size(), 3u);
    EXPECT_EQ(imagenes[0].desde, QPointF(2, 3));
    EXPECT_NEAR(imagenes[0].hasta.x(), 2 + 2.54, 1e-9); // 96 pixels are one inch
    // The height of 48 pixels is half an inch, 1.27 cm, below the top at 3 cm.
    EXPECT_NEAR(imagenes[0].hasta.y(), 3 + 1.27, 1e-9);
    EXPECT_EQ(imagenes[1].hasta, QPointF(5, 1));
    EXPECT_EQ(imagenes[2].pixeles, QSize(1, 1));

    EXPECT_EQ(numeroDeError([&] { print::CargarImagen(dir.filePath("no.bmp")); }), print::ErrArchivoNoEncontrado);
    EXPECT_EQ(numeroDeError([&] { print::CargarImagen(junk.fileName()); }), print::ErrImagenNoValida);
    // An empty path is reported as a file not found, not as an invalid picture.
    EXPECT_EQ(numeroDeError([&] { print::CargarImagen(QString()); }), print::ErrArchivoNoEncontrado);
}

TEST_F(RecordingPrinterTest, TextIsMeasuredInTheCurrentFontWithoutAPrinter)
{
    p().setScaleMode(print::ScaleMode::Centimetros);
    p().setFontName("Arial");
    p().setFontSize(10);
    const double normal = p().TextWidth("Albarán de venta");
    // The bounds are wide because the exact width depends on the font found on the machine.
    EXPECT_GT(normal, 1.5);
    EXPECT_LT(normal, 5);
    EXPECT_GT(p().TextWidth("WWWW"), p().TextWidth("iiii"));
    EXPECT_DOUBLE_EQ(p().TextWidth(""), 0);
    // The width of a text with several lines is that of its longest line, while its height grows
    // with each line. An empty text has no width but still the height of one line.
    EXPECT_NEAR(p().TextWidth("uno\ndos más largo"), p().TextWidth("dos más largo"), 1e-9);
    EXPECT_NEAR(p().TextHeight("uno\ndos"), 2 * p().TextHeight("uno"), 1e-9);
    EXPECT_NEAR(p().TextHeight(""), p().TextHeight("uno"), 1e-9);
    p().setFontSize(20);
    // Twice the font size gives about twice the width; the margin leaves room for rounding in the
    // font's measures.
    EXPECT_NEAR(p().TextWidth("Albarán de venta") / normal, 2, 0.1);
    p().setFontBold(true);
    const double grande = p().TextWidth("Albarán de venta");
    // Bold text should be no narrower than normal text at the same size, apart from a margin of 1
    // percent.
    EXPECT_GT(grande, 2 * normal * 0.99);

    print::EtiquetaMedida eti; // the same text in the same font measures the same on the label
    eti.fuente() = p().Fuente();
    eti.setCaption("Albarán de venta");
    EXPECT_NEAR(eti.Width(), grande, 1e-9);
    EXPECT_NEAR(eti.Height(), p().TextHeight("x"), 1e-9);

    EXPECT_EQ(numeroDeError([&] { p().setFontSize(0); }), print::ErrValorNoValido);
    EXPECT_EQ(numeroDeError([&] { p().setFontSize(3000); }), print::ErrValorNoValido);
    // The refused sizes, 0 and 3000, leave the font at 20.
    EXPECT_DOUBLE_EQ(p().FontSize(), 20);
}

TEST_F(RecordingPrinterTest, KillDocDropsTheDocument)
{
    p().Print("borrador");
    p().KillDoc();
    p().EndDoc();
    // The text is already in the log when the document is dropped, so it stays there followed by
    // the cancellation. EndDoc then adds nothing, because no document is open.
    EXPECT_EQ(tipos(), (std::vector<Tipo>{Tipo::Texto, Tipo::DocumentoAnulado}));
    EXPECT_EQ(p().Page(), 0);
}

TEST(QBColorTest, SixteenColoursOfThePcPalette)
{
    // The numbers act as bits: 1 is blue, 2 green, 4 red and 8 the bright half. So 6 is green plus
    // red at 128, and 13 is 8 + 4 + 1, red plus blue at 255. The greys depart from this: 7 uses
    // 192 and 8 uses 128.
    const struct
    {
        int n;
        QColor color;
    } casos[] = {{0, QColor(0, 0, 0)},       {1, QColor(0, 0, 128)},     {3, QColor(0, 128, 128)},
                 {6, QColor(128, 128, 0)},   {7, QColor(192, 192, 192)}, {8, QColor(128, 128, 128)},
                 {9, QColor(0, 0, 255)},     {13, QColor(255, 0, 255)},  {14, QColor(255, 255, 0)},
                 {15, QColor(255, 255, 255)}};
    for (const auto& c : casos)
        EXPECT_EQ(print::QBColor(c.n), c.color) << c.n;
    // The first number past each end of the range 0 to 15 is refused.
    EXPECT_EQ(numeroDeError([] { print::QBColor(16); }), print::ErrValorNoValido);
    EXPECT_EQ(numeroDeError([] { print::QBColor(-1); }), print::ErrValorNoValido);
}

// There is no common SetUp because each test installs a printer list of its own.
class CurrentPrinterTest : public ::testing::Test
{
protected:
    void TearDown() override { print::UsePrinterSystem(nullptr); }
};

TEST_F(CurrentPrinterTest, TheCurrentPrinterIsChosenByPositionOrName)
{
    // Two printers share the name Caja, so a name alone cannot tell them apart; the port does.
    auto log = print::UseRecordingPrinters({{"Caja", "USB001"}, {"Oficina", "LPT1:"}, {"Caja", "LPT2:"}});
    ASSERT_EQ(print::Printers().size(), 3);
    EXPECT_EQ(print::Printers()[1], (print::PrinterInfo{"Oficina", "LPT1:"}));
    // No printer is current until one is needed. The first call to CurrentPrinter takes the
    // default, and the index then becomes 0.
    EXPECT_EQ(print::CurrentPrinterIndex(), -1);
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Caja"); // the default
    EXPECT_EQ(print::CurrentPrinter().Port(), "USB001");
    EXPECT_EQ(print::CurrentPrinterIndex(), 0);
    EXPECT_EQ(print::CurrentPrinter().Fonts().first(), "Arial");

    print::CurrentPrinter().setFontSize(14);
    print::CurrentPrinter().Print("en la caja");
    print::SetCurrentPrinter(0); // already current: the same object, the document still open
    EXPECT_DOUBLE_EQ(print::CurrentPrinter().FontSize(), 14);
    EXPECT_TRUE(log->de(Tipo::FinDocumento).empty());

    // Choosing by name reports the outcome as a result, while choosing by position throws for a
    // number outside the list.
    ASSERT_TRUE(print::SetCurrentPrinter(QString("Oficina")));
    EXPECT_EQ(print::CurrentPrinterIndex(), 1);
    EXPECT_DOUBLE_EQ(print::CurrentPrinter().FontSize(), 10); // a fresh printer object
    ASSERT_EQ(log->de(Tipo::FinDocumento).size(), 1u);        // the old one's document went to its printer
    EXPECT_EQ(log->de(Tipo::FinDocumento)[0].impresora, "Caja");

    // The case of the name counts, and a name that is not found leaves Oficina as the current
    // printer.
    EXPECT_FALSE(print::SetCurrentPrinter(QString("oficina")));
    EXPECT_EQ(print::CurrentPrinterIndex(), 1);
    // Positions start at zero, so 3 is the first one past a list of three.
    EXPECT_EQ(numeroDeError([] { print::SetCurrentPrinter(3); }), print::ErrNoExisteImpresora);
    // The second Caja is reached by its position, as its port shows.
    print::SetCurrentPrinter(2);
    EXPECT_EQ(print::CurrentPrinter().Port(), "LPT2:");
}

TEST_F(CurrentPrinterTest, AMachineWithoutPrinters)
{
    // With an empty list there is no default to fall back on, so merely asking for the current
    // printer is an error, although listing the printers is not.
    print::UseRecordingPrinters({});
    EXPECT_TRUE(print::Printers().isEmpty());
    EXPECT_EQ(numeroDeError([] { print::CurrentPrinter(); }), print::ErrSinImpresoras);
    EXPECT_EQ(numeroDeError([] { print::SetCurrentPrinter(0); }), print::ErrNoExisteImpresora);
}
