#include "common/ImprimirLista.h"
#include "platform/os/Reloj.h"
#include "platform/print/Fuente.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "support/DialogosPrueba.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QTableWidget>

#include <gtest/gtest.h>

using dlg::Respuestas;
using print::Operacion;

namespace {

constexpr double kCerca = 1e-9;

class ImprimirListaTest : public ::testing::Test
{
protected:
    DialogosPrueba dialogos;
    std::shared_ptr<print::Grabacion> grabacion = print::UseRecordingPrinters();
    const QString hoy = os::Hoy().toString("dd-MM-yyyy");

    ~ImprimirListaTest() override { print::UsePrinterSystem(nullptr); }

    static DatosLista lista(int filas, double altoTwips = 255)
    {
        DatosLista d;
        d.fuente = "Arial";
        d.tamanoFuente = 8.25;
        d.columnas = {{"Código", 1134, false}, {"Importe", 2000, true}};
        for (int i = 1; i <= filas; ++i)
            d.filas.append({{QString::number(i), QString("%1,00").arg(i * 10)}, i % 2 == 0, altoTwips});
        return d;
    }
    std::vector<Operacion> textos() const { return grabacion->de(Operacion::Tipo::Texto); }
    static double ancho(const Operacion& op) { return print::AnchoTextoCm(op.fuente, op.texto); }
};

} // namespace

TEST_F(ImprimirListaTest, HeaderRowsAndClosingLinesOfOnePage)
{
    print::Printer& p = print::CurrentPrinter();
    p.setFontName("Courier New");
    p.setFontSize(10);
    ImprimirLista(lista(2), "Ventas", false, "Desde 01-01-2015", "", "Total: 30,00", "", true, true);

    QStringList esperados{"",      "Ventas",    "",       "Desde 01-01-2015", "Fecha: " + hoy,
                          "",      "Página: 1", "Código", "Importe",          "1",
                          "10,00", "2",         "20,00",  "Total: 30,00"};
    EXPECT_EQ(grabacion->textos(), esperados);
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    const std::vector<Operacion> t = textos();
    ASSERT_EQ(t.size(), size_t(esperados.size()));

    // The title: 12 points (Int of 1.5 × 8.25), bold, underlined, centred to a whole centimetre.
    EXPECT_EQ(t[1].fuente, (print::Fuente{"Arial", 12, true, false, true}));
    EXPECT_NEAR(t[1].desde.x(), std::floor((21 - ancho(t[1])) / 2), kCerca);
    // Subtitles at 1 cm, date and page ending 1 cm before the right edge, in bold 8.25 points.
    EXPECT_EQ(t[3].fuente, (print::Fuente{"Arial", 8.25, true, false, false}));
    EXPECT_NEAR(t[3].desde.x(), 1, kCerca);
    EXPECT_NEAR(t[4].desde.x() + ancho(t[4]), 20, kCerca);
    EXPECT_NEAR(t[4].desde.y(), t[3].desde.y(), kCerca);
    EXPECT_NEAR(t[6].desde.x() + ancho(t[6]), 20, kCerca);
    EXPECT_NEAR(t[5].desde.y() - t[3].desde.y(), 8.25 * 30 / 567, kCerca);
    // Captions underlined, not bold, 0.509 cm lower; the right-aligned one ends 0.2 cm before its edge.
    EXPECT_EQ(t[7].fuente, (print::Fuente{"Arial", 8.25, false, false, true}));
    EXPECT_NEAR(t[7].desde.y() - t[5].desde.y(), 8.25 * 35 / 567, kCerca);
    EXPECT_NEAR(t[7].desde.x(), 0, kCerca);
    EXPECT_NEAR(t[8].desde.x() + ancho(t[8]), (1134 + 2000) / 567.0 - 0.2, kCerca);
    // Rows: plain type, one text line plus one row height below the captions, then one row height each.
    const double alturaLinea = print::AltoTextoCm(t[7].fuente, "Código");
    EXPECT_EQ(t[9].fuente, (print::Fuente{"Arial", 8.25, false, false, false}));
    EXPECT_NEAR(t[9].desde.y(), t[7].desde.y() + alturaLinea + 255 / 567.0, kCerca);
    EXPECT_NEAR(t[11].desde.y() - t[9].desde.y(), 255 / 567.0, kCerca);
    EXPECT_NEAR(t[10].desde.x() + ancho(t[10]), (1134 + 2000) / 567.0 - 0.2, kCerca);
    // The closing line from the left edge, on the line below the last text.
    EXPECT_NEAR(t[13].desde.x(), 0, kCerca);
    EXPECT_GT(t[13].desde.y(), t[12].desde.y());

    // The printer's font is given back; the scale stays in centimetres.
    EXPECT_EQ(p.Fuente(), (print::Fuente{"Courier New", 10, false, false, false}));
    EXPECT_EQ(p.ScaleMode(), print::ScaleMode::Centimetros);
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    EXPECT_FALSE(dlg::CursorEsperaActivo());
}

TEST_F(ImprimirListaTest, ARowPastTwoCentimetresAboveTheBottomStartsANewPageWithItsHeader)
{
    print::Printer& p = print::CurrentPrinter();
    p.setHeight(30 * 567); // printable height 30 cm: rows of 1 cm from the top fit up to y = 28
    p.setScaleMode(print::ScaleMode::Centimetros);
    p.setCurrentY(0);
    ImprimirLista(lista(30, 567), "Ventas", false, "", "", "", "", true, false);

    const std::vector<Operacion> t = textos();
    auto fila = [&](const QString& codigo) {
        for (const Operacion& op : t)
            if (op.texto == codigo && op.fuente.subrayado == false && !op.fuente.negrita)
                return op;
        return Operacion{};
    };
    EXPECT_EQ(fila("1").pagina, 1);
    EXPECT_NEAR(fila("1").desde.y(), 1, kCerca);
    EXPECT_EQ(fila("28").pagina, 1);
    EXPECT_NEAR(fila("28").desde.y(), 28, kCerca); // exactly at the limit: stays
    EXPECT_EQ(fila("29").pagina, 2);
    EXPECT_EQ(fila("30").pagina, 2);
    EXPECT_EQ(grabacion->de(Operacion::Tipo::NuevaPagina).size(), 1u);

    // No header on page 1 (the list continues a document), the full header on page 2.
    QStringList pagina2;
    for (const Operacion& op : t)
        if (op.pagina == 2)
            pagina2 << op.texto;
    EXPECT_EQ(pagina2, (QStringList{"", "Ventas", "", "", "Fecha: " + hoy, "", "Página: 2", "Código", "Importe", "29",
                                    "290,00", "30", "300,00"}));
    const Operacion caption = t[size_t(grabacion->textos().indexOf("Código"))];
    EXPECT_NEAR(fila("29").desde.y(), caption.desde.y() + print::AltoTextoCm(caption.fuente, "Código") + 1, kCerca);
}

TEST_F(ImprimirListaTest, SelectedRowsColumnsPastTheRightEdgeGoOnAFurtherPageAndTwoListsInOneDocument)
{
    DatosLista ancha = lista(4);
    ancha.columnas = {{"A", 9 * 567, false}, {"B", 10 * 567, true}, {"C", 2 * 567, false}};
    for (FilaLista& f : ancha.filas)
        f.textos << "c";
    // A: 0-9 cm, B: 9-19 cm; C would end at 21 cm, past 20: it is printed on a page of its own after A again,
    // under a header of its own with the next page number.
    ImprimirLista(ancha, "T", true, "", "", "", "", false, true);
    const QStringList impresos = grabacion->textos();
    EXPECT_EQ(impresos.mid(7, 6), (QStringList{"A", "B", "2", "20,00", "4", "40,00"}));
    EXPECT_EQ(impresos.mid(13, 7).indexOf("Página: 2"), 6) << impresos.join(" | ").toStdString();
    EXPECT_EQ(impresos.mid(20), (QStringList{"A", "C", "2", "c", "4", "c"}));
    const std::vector<Operacion> t1 = textos();
    EXPECT_EQ(t1[21].pagina, 2);
    EXPECT_NEAR(t1[21].desde.x(), 9, kCerca);
    EXPECT_EQ(grabacion->de(Operacion::Tipo::NuevaPagina).size(), 1u);
    EXPECT_EQ(grabacion->documentosTerminados(), 0);

    DatosLista totales = lista(1);
    totales.filas[0].textos = {"Total", "100,00"};
    ImprimirLista(totales, "T", false, "", "", "Fin", "", true, false);
    const std::vector<Operacion> t = textos();
    EXPECT_EQ(grabacion->textos().mid(26), (QStringList{"Total", "100,00", "Fin"}));
    EXPECT_EQ(t[26].pagina, 2);
    EXPECT_NEAR(t[26].desde.y(), t[24].desde.y() + print::AltoTextoCm(t[24].fuente, "4") + 255 / 567.0, kCerca);
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    EXPECT_EQ(grabacion->de(Operacion::Tipo::NuevaPagina).size(), 1u);

    // An empty list: the header and the closing lines.
    grabacion->limpiar();
    ImprimirLista(lista(0), "T", false, "", "", "P1", "P2", true, true);
    EXPECT_EQ(grabacion->textos().mid(9), (QStringList{"P1", "P2"}));
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
}

// No text runs into the next column: a caption or a cell wider than its column less 0.2 cm is cut there as the list
// on screen cuts it, "…" in place of the rest, and aligned as the whole text would be; one that fits prints whole.
// A list's right-aligned texts end 0.2 cm before their column's edge, a grid's at the edge.
TEST_F(ImprimirListaTest, NoTextRunsIntoTheNextColumn)
{
    DatosLista d;
    d.fuente = "Arial";
    d.tamanoFuente = 8.25;
    d.columnas = {{"Cliente", 2000, false},
                  {"Artículo de la línea vendida", 2000, false},
                  {"Cant.", 800, true},
                  {"Precio", 1000, true}};
    d.filas.append({{"7 - Distribuciones Alimentarias del Norte, S.L.", "FON0001 - Fondue de chocolate negro",
                     "1.234.567,00", "12,10"},
                    false,
                    255});
    d.filas.append({{"7 - Bar", "Z", "1,00", "1.234.567,89"}, false, 255});
    for (const bool rejilla : {false, true}) {
        SCOPED_TRACE(rejilla ? "grid" : "list");
        grabacion->limpiar();
        if (rejilla)
            ImprimirAgenda(d, "Historial", "", "", "", "", true, true);
        else
            ImprimirLista(d, "Historial", false, "", "", "", "", true, true);
        const std::vector<Operacion> t = textos();
        ASSERT_EQ(t.size(), 7u + 3 * 4); // the header's seven texts, then the captions and the two rows
        int cortados = 0;
        for (size_t i = 7; i < t.size(); ++i) {
            const qsizetype j = qsizetype(i - 7) % 4;
            const qsizetype f = qsizetype(i - 7) / 4;
            const QString entero = f == 0 ? d.columnas[j].texto : d.filas[f - 1].textos[j];
            double izquierda = 0;
            for (qsizetype k = 0; k < j; ++k)
                izquierda += d.columnas[k].anchoTwips / 567.0;
            const double derecha = izquierda + d.columnas[j].anchoTwips / 567.0;
            SCOPED_TRACE(entero.toStdString());
            EXPECT_GE(t[i].desde.x(), izquierda - kCerca);
            EXPECT_LE(t[i].desde.x() + ancho(t[i]), derecha - (d.columnas[j].derecha && rejilla ? 0 : 0.2) + kCerca);
            if (d.columnas[j].derecha) {
                EXPECT_NEAR(t[i].desde.x() + ancho(t[i]), derecha - (rejilla ? 0 : 0.2), kCerca);
            }
            if (print::AnchoTextoCm(t[i].fuente, entero) <= derecha - izquierda - 0.2) {
                EXPECT_EQ(t[i].texto, entero);
            } else {
                ++cortados;
                ASSERT_TRUE(t[i].texto.endsWith(u'…'));
                EXPECT_TRUE(entero.startsWith(t[i].texto.chopped(1)));
                EXPECT_GT(t[i].texto.size(), 3);
            }
        }
        EXPECT_GE(cortados, 3);
        for (size_t i : {11, 12, 13}) // the long name and article, seven digits in a narrow column
            EXPECT_TRUE(t[i].texto.endsWith(u'…')) << t[i].texto.toStdString();
        EXPECT_EQ(t[16].texto, "Z");
        EXPECT_EQ(t[17].texto, "1,00");
    }
}

TEST_F(ImprimirListaTest, AFailureDropsTheWholeDocumentAndGivesTheFontBack)
{
    print::Printer& p = print::CurrentPrinter();
    p.setFontName("Times New Roman");
    ImprimirLista(lista(3), "T", false, "", "", "", "", false, true);
    DatosLista mala = lista(1);
    mala.tamanoFuente = 0; // a font size the printer refuses
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    ImprimirLista(mala, "T", false, "", "", "", "", true, false);

    EXPECT_EQ(grabacion->de(Operacion::Tipo::DocumentoAnulado).size(), 1u);
    EXPECT_EQ(grabacion->documentosTerminados(), 0);
    EXPECT_EQ(p.FontName(), QString("Times New Roman"));
    EXPECT_EQ(p.FontSize(), 10);
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_TRUE(Respuestas::mostrados()[0].texto.startsWith("Se ha producido el error nº 380.\n"));
    EXPECT_FALSE(dlg::CursorEsperaActivo());

    // The next listing is a document of its own.
    ImprimirLista(lista(1), "T", false, "", "", "", "", true, true);
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
}

TEST_F(ImprimirListaTest, WithoutPrintersOnlyTheNoPrinterMessage)
{
    grabacion = print::UseRecordingPrinters({});
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    ImprimirLista(lista(2), "T", false, "", "", "", "", true, true);
    EXPECT_EQ(Respuestas::textos(), QStringList{"No existe ninguna impresora instalada en este equipo."});
    EXPECT_EQ(Respuestas::mostrados()[0].icono, dlg::Icono::Informacion);
    EXPECT_TRUE(grabacion->operaciones().empty());
}

TEST_F(ImprimirListaTest, AGridPrintsEveryRowWithRightTextsFlushWithTheirEdge)
{
    QTableWidget rejilla(3, 2);
    rejilla.setHorizontalHeaderLabels({"Hora", "Cita"});
    for (int r = 0; r < 3; ++r) {
        auto* hora = new QTableWidgetItem(QString("%1:00").arg(9 + r));
        hora->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rejilla.setItem(r, 0, hora);
        rejilla.setItem(r, 1, new QTableWidgetItem(r == 1 ? "Dentista" : ""));
    }
    rejilla.selectRow(0);
    ImprimirAgenda(&rejilla, "Agenda", "", "", "", "", true, true);
    EXPECT_EQ(grabacion->textos().mid(7), (QStringList{"Hora", "Cita", "9:00", "", "10:00", "Dentista", "11:00", ""}));
    const std::vector<Operacion> t = textos();
    const DatosLista d = LeerRejilla(&rejilla);
    EXPECT_TRUE(d.columnas[0].derecha);
    EXPECT_NEAR(t[9].desde.x() + ancho(t[9]), d.columnas[0].anchoTwips / 567.0, kCerca);
    EXPECT_NEAR(t[7].desde.x() + ancho(t[7]), d.columnas[0].anchoTwips / 567.0, kCerca);
}
