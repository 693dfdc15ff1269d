#include "EmpresaEtiquetas.h"

#include "labels/TiradaEtiquetas.h"
#include "platform/print/QtPrinter.h"
#include "platform/ui/Respuestas.h"
#include "support/Programas.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace etiquetas;

namespace {

// A sheet of article labels printed to a PDF file, rendered at 300 dots per inch and read by a bar-code reader.
class PdfEtiquetasTest : public EmpresaEtiquetas
{
protected:
    void SetUp() override
    {
        EmpresaEtiquetas::SetUp();
        print::UsePrinterSystem(nullptr); // the machine's printers and the PDF printer
        pdf = empresa.ruta("etiquetas.pdf");
        print::SetPdfFileChooser([this] { return pdf; });
        ASSERT_TRUE(print::SetCurrentPrinter(print::kNombreImpresoraPdf));
    }
    void TearDown() override
    {
        print::SetPdfFileChooser({});
        EmpresaEtiquetas::TearDown();
    }
    // The codes the reader finds on the first page.
    QSet<QString> leidos() const
    {
        const QString png = empresa.ruta("pagina");
        SalidaDe("pdftoppm", {"-r", "300", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, png});
        QSet<QString> codigos;
        const QString salida = SalidaDe("zbarimg", {"--nodbus", "-q", png + ".png"});
        for (const QString& l : salida.split(u'\n', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(l.startsWith("CODE-39:")) << l.toStdString();
            codigos.insert(l.mid(8));
        }
        return codigos;
    }
    // The codes printed after "Ref: ".
    QSet<QString> impresos() const
    {
        QSet<QString> codigos;
        static const QRegularExpression ref(QStringLiteral("Ref: (\\S+)"));
        for (auto m = ref.globalMatch(SalidaDe("pdftotext", {"-layout", pdf, "-"})); m.hasNext();)
            codigos.insert(m.next().captured(1));
        return codigos;
    }

    QString pdf;
};

} // namespace

TEST_F(PdfEtiquetasTest, TheBarsOfASheetReadAsTheCodesPrintedUnderThemAndACodeWithAnEnyeReadsNothing)
{
    const QStringList codigos{"ART-001", "B52", "X.9/3", "TOR+10", "Z%8", "AÑO-1", "PRUEBA$4"};
    for (const QString& c : codigos)
        articulo(c, QStringLiteral("Artículo ") + c, 12.5f);
    SolicitudEtiqueta s;
    s.clase = ClaseEtiqueta::Articulo;
    s.tabla = "Articulos";
    s.modelo = 2;
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar); // the code without bars is named
    Tirar(s, {1, 2}, "Etiquetas de Artículos", [&](TiradaEtiquetas& t) {
        for (const QString& c : codigos)
            t.imprimir(c, 2);
    });
    ASSERT_TRUE(QFile::exists(pdf));
    QSet<QString> conBarras(codigos.begin(), codigos.end());
    conBarras.remove("AÑO-1");
    EXPECT_EQ(impresos(), QSet<QString>(codigos.begin(), codigos.end()));
    EXPECT_EQ(leidos(), conBarras);
}

TEST_F(PdfEtiquetasTest, TheThirdColumnOfTheDefaultSheetLandsAtItsPlaceOnThePaperAndItsLongestCodeReads)
{
    // the 3 x 70 mm sheet fills the A4 width: a label of the third column ends at the paper's right edge, and a
    // code of thirteen characters takes nearly all of it
    articulo("1234567890123", QStringLiteral("Artículo de la tercera columna"), 1);
    articulo("B52", QStringLiteral("Artículo de la primera"), 1);
    SolicitudEtiqueta s;
    s.clase = ClaseEtiqueta::Articulo;
    s.tabla = "Articulos";
    s.modelo = 2;
    Tirar(s, {1, 3}, "Etiquetas de Artículos", [&](TiradaEtiquetas& t) {
        t.imprimir("1234567890123", 1);
        t.imprimir("B52", 1); // the first column of the next row
    });
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(leidos(), (QSet<QString>{"1234567890123", "B52"}));

    // "Ref:" begins 1 mm (the label's margin) inside its column, measured from the paper's left edge, and no text
    // passes the right edge of the 210 mm sheet
    const QString cajas = SalidaDe("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    static const QRegularExpression palabra(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
    std::vector<double> refs;
    for (auto m = palabra.globalMatch(cajas); m.hasNext();) {
        const auto w = m.next();
        EXPECT_LE(w.captured(2).toDouble() / 72 * 25.4, 210) << w.captured(3).toStdString();
        if (w.captured(3) == u"Ref:")
            refs.push_back(w.captured(1).toDouble() / 72 * 25.4);
    }
    std::sort(refs.begin(), refs.end());
    ASSERT_EQ(refs.size(), 2u) << cajas.toStdString();
    EXPECT_NEAR(refs[0], 1, 0.3);
    EXPECT_NEAR(refs[1], 141, 0.3);
}
