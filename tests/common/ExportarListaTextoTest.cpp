/*
 * Checks the export of a list to a text file, from the reading of a list widget to the bytes on
 * disk. LeerLista turns a QTreeWidget into a DatosLista, LineasListaTexto lays that out as lines,
 * and ExportarListaTexto writes them and reports through dialogs. Dialog answers are queued in
 * Respuestas before the call that asks for them, and the messages shown pile up there in order, so
 * later checks in a test count earlier messages too. The expected bytes are written out by hand
 * instead of being built with the code under test.
 */
#include "common/ExportarListaTexto.h"
#include "platform/os/Reloj.h"
#include "support/DialogosPrueba.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using dlg::Respuestas;

namespace {

// Column 1 right-aligned, 1440 twips: 14 characters at 8.25 points; column 2 left-aligned, 2000 twips: 20.
DatosLista listaEjemplo()
{
    // The widths follow from 12 twips per character and point of font size: 8.25 points give 99
    // twips, so 1440 holds 14 characters and 2000 holds 20. Only the second row is selected, which
    // the selected-only cases rely on.
    DatosLista d;
    d.tamanoFuente = 8.25;
    d.columnas = {{"Importe", 1440, true}, {"Descripción", 2000, false}};
    d.filas = {{{"123,45", "Camión ñu"}, false, 255}, {{"7", "Señal € 2ª"}, true, 255}};
    return d;
}

// A file that cannot be opened gives a marker text, so it differs from an empty file.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Some literals are split after a byte such as \xED because the letter that follows is also a hex
// digit and would be read as part of the escape.
QByteArray bytesDelFichero(const QString& hoy)
{
    // Written by hand: CR LF line ends, Windows-1252 bytes (ó F3, ñ F1, € 80, ª AA).
    return QByteArray("\r\n"
                      "    Ventas por art\xED"
                      "culo\r\n"
                      "\r\n"
                      "    Desde 01-01-2015\r\n"
                      "    \r\n"
                      "\r\n"
                      "    Fecha: ") +
           hoy.toLatin1() +
           QByteArray("\r\n"
                      "\r\n"
                      "       ImporteDescripci\xF3n         \r\n"
                      "\r\n"
                      "        123,45Cami\xF3n \xF1u           \r\n"
                      "             7Se\xF1"
                      "al \x80 2\xAA          \r\n"
                      "\r\n"
                      "Total: 130,45\r\n");
}

class ExportarListaTextoTest : public ::testing::Test
{
protected:
    DialogosPrueba dialogos;
    QTemporaryDir carpeta;
    // Built from carpeta, so it must be declared after it: members are initialised in the order of
    // declaration. Tests change it before calling exportar to aim at another target.
    QString ruta = carpeta.filePath("listado.txt");

    bool exportar(Reemplazo r = Reemplazo::Preguntar)
    {
        return ExportarListaTexto(listaEjemplo(), ruta, "Ventas por artículo", false, "Desde 01-01-2015", "",
                                  "Total: 130,45", "", r);
    }
    // Hidden files are included so that a temporary file left by an export is seen.
    QStringList ficherosEnCarpeta() const { return QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(ExportarListaTextoTest, WritesTheReportInWindows1252WithCrLf)
{
    const QString hoy = os::Hoy().toString("dd-MM-yyyy");
    // A failed export would leave nothing to compare, so the test stops here.
    ASSERT_TRUE(exportar());
    EXPECT_EQ(leer(ruta), bytesDelFichero(hoy));
    EXPECT_TRUE(Respuestas::mostrados().isEmpty()); // no message on success
    EXPECT_EQ(ficherosEnCarpeta(), QStringList{"listado.txt"});
}

TEST_F(ExportarListaTextoTest, LayoutOfTheLines)
{
    // The date is passed in, so the layout can be checked against a fixed text.
    const QDate hoy(2015, 2, 15);
    // The two lines with only the indent are the empty subtitles: they keep their place, so the
    // heading always has eight lines here.
    const QStringList cabecera{"", "    T", "", "    ", "    ", "", "    Fecha: 15-02-2015", ""};
    DatosLista vacia = listaEjemplo();
    vacia.filas.clear();
    DatosLista anchos;
    // At 10 points a character takes 120 twips, so 1200 gives 10 characters and 600 gives 5.
    anchos.tamanoFuente = 10;
    anchos.columnas = {{"A", 1200, false}, {"Cero", 0, true}, {"Centro", 1200, false}, {"D", 600, true}};
    // The 13 letters of the first text overrun its 10 places and are not cut. Then "x" is padded
    // to 10 and "1" is set right in 5, which leaves 13 spaces between them.
    anchos.filas = {{{"abcdefghijklm", "", "x", "1"}, true, 255}, {{"a", "ZZ", "", "22222"}, true, 255}};
    DatosLista sinColumnas;
    // A row without texts in a list without columns still takes a line, an empty one.
    sinColumnas.filas = {{{}, false, 255}};

    struct Caso
    {
        const char* nombre;
        DatosLista lista;
        bool soloSeleccionados;
        const char* pie1;
        const char* pie2;
        QStringList resto; // after the eight heading lines
    } casos[] = {
        {"sin filas", vacia, false, "P1", "P2", {"       ImporteDescripción         ", "", "P1", "P2"}},
        {"ninguna seleccionada",
         [] {
             DatosLista d = listaEjemplo();
             // This was the only selected row, so the selected-only export has no rows. Its output
             // shows that an empty first footer keeps its line when the second has text.
             d.filas[1].seleccionada = false;
             return d;
         }(),
         true,
         "",
         "P2",
         {"       ImporteDescripción         ", "", "", "P2"}},
        {"solo la seleccionada",
         listaEjemplo(),
         true,
         "",
         "",
         {"       ImporteDescripción         ", "", "             7Señal € 2ª          ", ""}},
        // widths 10, 0, 10 and 5 characters: a zero-width column adds only its text, a long text pushes the rest
        {"anchos",
         anchos,
         false,
         "",
         "",
         {"A         CeroCentro        D", "", "abcdefghijklmx             1", "a         ZZ          22222", ""}},
        {"sin columnas", sinColumnas, false, "", "", {"", "", "", ""}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(LineasListaTexto(c.lista, "T", c.soloSeleccionados, "", "", c.pie1, c.pie2, hoy), cabecera + c.resto)
            << c.nombre;
    }
}

TEST_F(ExportarListaTextoTest, AnExistingFileIsReplacedOnlyAfterAsking)
{
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // The answer must be queued before the export that asks.
    Respuestas::encolar(dlg::Respuesta::No);
    EXPECT_FALSE(exportar());
    EXPECT_EQ(leer(ruta), QByteArray("anterior"));
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(Respuestas::mostrados()[0].texto,
              QString("Ya existe el fichero \"%1\".\n¿Desea reemplazarlo?").arg(ruta));
    EXPECT_EQ(Respuestas::mostrados()[0].botones, dlg::Botones::SiNo);
    // The default is the second button, No, so confirming without reading does not replace the
    // file.
    EXPECT_EQ(Respuestas::mostrados()[0].predeterminado, dlg::Predeterminado::Segundo);

    Respuestas::encolar(dlg::Respuesta::Si);
    EXPECT_TRUE(exportar());
    EXPECT_TRUE(leer(ruta).startsWith("\r\n    Ventas por art\xED"
                                      "culo\r\n"));

    // A save chooser that already asked: no second question.
    QFile(ruta).resize(0);
    EXPECT_TRUE(exportar(Reemplazo::YaConfirmado));
    // Still two messages, one for each of the exports that had to ask.
    EXPECT_EQ(Respuestas::mostrados().size(), 2);
    EXPECT_TRUE(leer(ruta).startsWith("\r\n    Ventas"));
    EXPECT_EQ(ficherosEnCarpeta(), QStringList{"listado.txt"});
}

TEST_F(ExportarListaTextoTest, AFailureIsReportedAndLeavesNoFile)
{
    // The folder "falta" does not exist, so the file cannot be created and no question about
    // replacing comes first.
    ruta = carpeta.filePath("falta/listado.txt");
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_FALSE(exportar());
    EXPECT_FALSE(QFile::exists(ruta));
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(Respuestas::mostrados()[0].texto,
              QString("Se ha producido el error nº 75.\nNo se puede crear el fichero \"%1\".").arg(ruta));
    EXPECT_EQ(Respuestas::mostrados()[0].icono, dlg::Icono::Informacion);

    ruta = carpeta.path(); // a folder
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    // With the question skipped, the error is the only message this export shows, bringing the
    // total to two. The folder must survive as a folder.
    EXPECT_FALSE(exportar(Reemplazo::YaConfirmado));
    EXPECT_TRUE(QFileInfo(ruta).isDir());
    EXPECT_TRUE(ficherosEnCarpeta().isEmpty());
    EXPECT_EQ(Respuestas::mostrados().size(), 2);
}

TEST_F(ExportarListaTextoTest, ReadsWhatAListViewShows)
{
    QTreeWidget lista;
    lista.setHeaderLabels({"Código", "Nombre"});
    lista.headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    // A centred header counts as not right-aligned, so the column is written to the left.
    lista.headerItem()->setTextAlignment(1, Qt::AlignHCenter);
    // Otherwise the last section would stretch to fill the view and lose the width set below.
    lista.header()->setStretchLastSection(false);
    lista.setColumnWidth(0, 96);  // 1440 twips at 96 dots per inch: 12 characters at 10 points
    lista.setColumnWidth(1, 144); // 2160 twips: 18 characters
    QFont f = lista.font();
    f.setPointSizeF(10);
    lista.setFont(f);
    // The default mode allows a single selected row; this one lets rows be selected independently.
    lista.setSelectionMode(QAbstractItemView::MultiSelection);
    new QTreeWidgetItem(&lista, QStringList{"1", "Alfa"});
    auto* segundo = new QTreeWidgetItem(&lista, QStringList{"22", "Bravo"});
    segundo->setSelected(true);

    const DatosLista d = LeerLista(&lista);
    ASSERT_EQ(d.columnas.size(), 2);
    const double ppp = lista.logicalDpiX();
    // Pixels become twips through the logical resolution: 96 pixels are 1440 twips at 96 dots per
    // inch, but 1152 at 120.
    EXPECT_DOUBLE_EQ(d.columnas[0].anchoTwips, 96 * 1440.0 / ppp);
    EXPECT_TRUE(d.columnas[0].derecha);
    EXPECT_FALSE(d.columnas[1].derecha);
    EXPECT_DOUBLE_EQ(d.tamanoFuente, 10);
    ASSERT_EQ(d.filas.size(), 2);
    EXPECT_EQ(d.filas[1].textos, (QStringList{"22", "Bravo"}));
    EXPECT_FALSE(d.filas[0].seleccionada);
    EXPECT_TRUE(d.filas[1].seleccionada);
    EXPECT_GT(d.filas[0].altoTwips, 0);

    // The widths in characters hold only at this resolution, so the text is checked there alone;
    // the checks above hold at any.
    if (ppp == 96) {
        ASSERT_TRUE(ExportarListaTexto(&lista, ruta, "T", true, "", "", "", ""));
        // Latin-1 is enough to read the file back, since the accented letter used here has the
        // same byte in Windows-1252.
        const QStringList lineas = QString::fromLatin1(leer(ruta)).split("\r\n");
        // Skips the eight heading lines. Only the selected row follows, set in 12 and 18
        // characters, and the last empty entry comes from splitting after the final line end.
        EXPECT_EQ(lineas.mid(8),
                  (QStringList{"      CódigoNombre            ", "", "          22Bravo             ", "", ""}));
    }
}
