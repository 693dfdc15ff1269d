/*
 * Checks which PDF files a notice names when two notices overlap in time. The fixture prints
 * one-line documents through the Qt printer system into numbered files of a temporary folder, and
 * the test dialogs take queued answers and record what was shown. A file belongs to the innermost
 * notice that reported it, so the recorded texts and titles tell who claimed what.
 */
#include "common/AvisoArchivosPdf.h"
#include "platform/print/Printers.h"
#include "platform/print/QtPrinter.h"
#include "support/DialogosPrueba.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using dlg::Respuestas;

namespace {

class AvisoArchivosPdfTest : public ::testing::Test
{
protected:
    AvisoArchivosPdfTest()
    {
        // The printer system and the chooser outlive a test unless they are reset, and the chooser
        // holds this fixture's address, so the destructor undoes both.
        print::UsePrinterSystem(std::make_unique<print::QtPrinterSystem>());
        // The counter goes up before the name is built: the first document is doc1.pdf, the one
        // ruta(1) gives.
        print::SetPdfFileChooser([this] { return carpeta.filePath(QStringLiteral("doc%1.pdf").arg(++n)); });
        print::SetCurrentPrinter(print::kNombreImpresoraPdf);
    }
    ~AvisoArchivosPdfTest() override
    {
        print::SetPdfFileChooser({});
        print::UsePrinterSystem(nullptr);
    }
    static void documento()
    {
        print::Printer& p = print::CurrentPrinter();
        p.Print(QStringLiteral("Hola"));
        p.EndDoc();
    }
    QString ruta(int i) const { return QDir::toNativeSeparators(carpeta.filePath(QStringLiteral("doc%1.pdf").arg(i))); }

    DialogosPrueba dialogos;
    QTemporaryDir carpeta;
    int n = 0;
};

} // namespace

// One notice names every file written during its life, once; a notice made meanwhile (the print dialog opened
// by the window) names its own, which the outer one does not repeat; nothing printed, nothing said.
TEST_F(AvisoArchivosPdfTest, EachFileWrittenIsNamedOnceByTheNoticeThatSawItFirst)
{
    {
        AvisoArchivosPdf nada(QStringLiteral("Listados"));
        nada.avisar();
    }
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());

    AvisoArchivosPdf ventana(QStringLiteral("Cierre de Caja"));
    documento();
    {
        AvisoArchivosPdf dialogo(QStringLiteral("Imprimir"));
        documento();
        Respuestas::encolar(dlg::Respuesta::Aceptar);
        dialogo.avisar();
    }
    documento();
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    ventana.avisar();
    // No answer is queued for this call; a third recorded message would break the size check
    // below.
    ventana.avisar(); // already named
    const auto& m = Respuestas::mostrados();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].texto, "El documento se ha guardado en el archivo:\n" + ruta(2));
    EXPECT_EQ(m[0].titulo, "Imprimir");
    // doc2 was written while the inner notice lived and was reported there, so the outer one lists
    // 1 and 3, in the plural wording.
    EXPECT_EQ(m[1].texto, "Los documentos se han guardado en los archivos:\n" + ruta(1) + "\n" + ruta(3));
    EXPECT_EQ(m[1].titulo, "Cierre de Caja");
    EXPECT_EQ(m[1].icono, dlg::Icono::Informacion);
}
