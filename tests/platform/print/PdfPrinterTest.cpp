/*
 * Prints real documents through the PDF printer and examines the resulting files with pdfinfo,
 * pdftotext and pdftoppm. The fixture selects the PDF printer and installs a file chooser that
 * answers with destino, so a test steers the output by changing that path before it first prints.
 * Drawing calls build up the document and EndDoc puts the file in place; until then the target
 * must stay absent or keep its old content. Printer system and chooser are shared state and are
 * reset after each test.
 */
#include "platform/print/PrintError.h"
#include "platform/print/Printers.h"
#include "platform/print/QtPrinter.h"
#include "support/Programas.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the page count from the pdfinfo report, or gives -1 when there is no such line, a value
// that cannot match an expected count.
int paginasDe(const QString& pdf)
{
    const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(SalidaDe("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class PdfPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        print::UsePrinterSystem(nullptr); // the machine's printers and the PDF printer
        destino = dir.filePath("documento.pdf");
        // The function reads destino when it is called, not now, so later changes to it take
        // effect. It refers to the fixture, which is why TearDown has to remove it.
        print::SetPdfFileChooser([this] { return destino; });
        ASSERT_TRUE(print::SetCurrentPrinter(print::kNombreImpresoraPdf));
    }
    void TearDown() override
    {
        print::UsePrinterSystem(nullptr);
        print::SetPdfFileChooser({});
    }
    // Hidden files are included so that a leftover temporary file with a leading dot is found too.
    QStringList archivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString destino;
};

} // namespace

TEST_F(PdfPrinterTest, ThePdfPrinterIsAlwaysListedLast)
{
    const auto lista = print::Printers();
    ASSERT_FALSE(lista.isEmpty());
    EXPECT_EQ(lista.last(), (print::PrinterInfo{"PDF", "FILE:"}));
    EXPECT_FALSE(print::CurrentPrinter().Fonts().isEmpty());
}

TEST_F(PdfPrinterTest, TextsAndABoxReachTheFileAndNoBlankLastPage)
{
    print::Printer& p = print::CurrentPrinter();
    p.setScaleMode(print::ScaleMode::Centimetros);
    EXPECT_NEAR(p.ScaleWidth(), 21, 0.01); // the whole A4 sheet: a file has no edge it cannot print
    EXPECT_NEAR(p.ScaleHeight(), 29.7, 0.01);
    p.setFontName("DejaVu Sans");
    p.setFontSize(12);
    p.setCurrentX(2);
    p.setCurrentY(2);
    p.Print("Listado de clientes");
    p.Print("Año 2025: 1.234,50 €");
    // 47 dots / 1200 x 2.54 gives 0.0995 cm.
    p.setDrawWidth(47); // 1 mm at the PDF printer's 1200 dots per inch
    p.Line(1, 5, 15, 8, std::nullopt, print::Trazo::Cuadro);
    p.Line(16, 5, 19, 8, QColor(Qt::black), print::Trazo::CuadroRelleno);
    // Drawing a box moves the current position to its second corner, so the text needs its own
    // position again.
    p.setCurrentX(2);
    p.setCurrentY(9);
    p.Print("Dentro de la página 1");
    p.NewPage();
    p.Print("Segunda página");
    p.NewPage();                              // nothing follows: no third sheet
    EXPECT_FALSE(QFileInfo::exists(destino)); // written only when the document ends
    p.EndDoc();

    ASSERT_TRUE(QFileInfo::exists(destino));
    EXPECT_EQ(paginasDe(destino), 2);
    const QString texto = SalidaDe("pdftotext", {"-layout", destino, "-"});
    for (const char* esperado :
         {"Listado de clientes", "Año 2025: 1.234,50 €", "Dentro de la página 1", "Segunda página"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // pdftotext ends each page with a form feed, so two pages can split into three pieces, the
    // last one empty. Hence at least two, not exactly two.
    const QStringList paginas = texto.split(QChar('\f'));
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[1].contains("Segunda página"));
    EXPECT_FALSE(paginas[0].contains("Segunda página"));
    EXPECT_EQ(archivos(), QStringList{"documento.pdf"}); // no temporary file left

    // Positions are measured from the sheet's corner: the text placed at 2 cm, 2 cm begins there.
    const QString cajas = SalidaDe("pdftotext", {"-bbox", "-f", "1", "-l", "1", destino, "-"});
    const QRegularExpression listado(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Listado<"));
    const auto m = listado.match(cajas);
    ASSERT_TRUE(m.hasMatch()) << cajas.toStdString();
    // The box coordinates are in points, 72 to the inch: a text at 2 cm begins near 56.7, and 56.7
    // / 72 x 2.54 is 2 again.
    EXPECT_NEAR(m.captured(1).toDouble() / 72 * 2.54, 2, 0.05);
    EXPECT_NEAR(m.captured(2).toDouble() / 72 * 2.54, 2, 0.1);

    // The boxes: the outline is dark and its inside white, the filled box dark inside (page 1 drawn at 100 dots per
    // inch).
    SalidaDe("pdftoppm", {"-f", "1", "-l", "1", "-r", "100", "-gray", "-png", destino, dir.filePath("pagina")});
    const QImage pagina(dir.filePath("pagina-1.png"));
    ASSERT_FALSE(pagina.isNull());
    // Takes centimetres from the sheet's corner and gives the grey level there, 0 for black and
    // 255 for white. At 100 dots per inch the point (8, 5) is pixel (315, 197).
    const auto gris = [&](double xCm, double yCm) {
        return qGray(pagina.pixel(qRound(xCm / 2.54 * 100), qRound(yCm / 2.54 * 100)));
    };
    // The first two points lie on the top and right edges of the outline, about 4 pixels wide at
    // this resolution. The third is inside it and the last is the centre of the filled box.
    EXPECT_LT(gris(8, 5), 160);
    EXPECT_LT(gris(15, 6.5), 160);
    EXPECT_GT(gris(8, 6.5), 250);
    EXPECT_LT(gris(17.5, 6.5), 60);
}

TEST_F(PdfPrinterTest, AKilledOrCancelledDocumentWritesNoFile)
{
    print::Printer& p = print::CurrentPrinter();
    p.Print("borrador");
    p.KillDoc();
    EXPECT_TRUE(archivos().isEmpty());

    // Cleared before printing starts, because the target is already needed at the first Print. An
    // empty path stands for a cancelled choice: printing goes on without an error and leaves no
    // file.
    destino.clear(); // the user cancels the choice of file
    p.Print("no va a ninguna parte");
    p.EndDoc();
    EXPECT_TRUE(archivos().isEmpty());
}

TEST_F(PdfPrinterTest, AnExistingFileIsReplacedOnlyWhenTheDocumentIsComplete)
{
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("versión anterior");
    }
    print::Printer& p = print::CurrentPrinter();
    p.Print("nuevo");
    // The document is open at this point, so the old content must still be readable under the
    // final name.
    QFile anterior(destino);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), QByteArray("versión anterior"));
    anterior.close();
    p.EndDoc();
    EXPECT_TRUE(SalidaDe("pdftotext", {destino, "-"}).contains("nuevo"));
}

TEST_F(PdfPrinterTest, AFolderThatCannotBeWrittenIsReported)
{
    destino = dir.filePath("no/existe/documento.pdf");
    try {
        // The error comes with the first drawing and not at EndDoc, so the caller learns of the
        // bad folder before composing a whole document.
        print::CurrentPrinter().Print("x");
        FAIL() << "sin error";
    } catch (const ErrorJurn& e) {
        EXPECT_EQ(e.numero(), print::ErrImpresora);
        EXPECT_TRUE(e.descripcion().contains("PDF")) << e.descripcion().toStdString();
    }
    // Ending after the failed start must neither throw nor leave a file behind.
    print::CurrentPrinter().EndDoc();
    EXPECT_TRUE(archivos().isEmpty());
}
