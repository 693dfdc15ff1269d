/*
 * Drives the sales and purchase history window from its menu items: its selection rows, the run
 * with subtotals and sums, the printed copies, the text file and the opening of a document from a
 * row. The fixture stores two sales notes and one purchase note whose quantities, prices and costs
 * are small enough to follow by hand through the expected totals. A run leaves the subtotal rows
 * selected, and both the sums and the printing of selected rows build on that selection. Printed
 * texts are measured on a recording printer and once more on the words of a real PDF.
 */
#include "EntornoVentanasListados.h"

#include "documents/ControladorDocumento.h"
#include "documents/ui/VentanaLineas.h"
#include "documents/ui/VentanasDocumentos.h"
#include "listings/ui/frmSeleccionVentas.h"
#include "platform/print/Fuente.h"
#include "platform/print/QtPrinter.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/ui/Respuestas.h"
#include "support/AlTerminar.h"
#include "support/Programas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

using namespace listados_pruebas;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// The history window opened from its menu items, on a company with two articles sold and bought.
class frmSeleccionVentasTest : public EntornoVentanasListados
{
protected:
    // The customer, supplier and articles are stored before the notes that refer to them.
    void SetUp() override
    {
        EntornoVentanasListados::SetUp();
        empresa.insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", QStringLiteral("García")}});
        empresa.insertar("Proveedores", {{"Codigo", int32_t(4)}, {"Razon Social", QStringLiteral("Almacenes")}});
        for (auto [ref, familia] : {std::pair{"A", 3}, std::pair{"B", 5}})
            empresa.insertar("Articulos", {{"Referencia", QString::fromUtf8(ref)},
                                           {"Descripcion", QStringLiteral("Art ") + QString::fromUtf8(ref)},
                                           {"Familia", int32_t(familia)}});
        // Note 3 sells 2 of A at 10 with a unit cost of 2: amount 20, cost 4, profit 16. Note 5
        // below sells 1 of B: amount 10, cost 2, profit 8. The expected lists and sums in the
        // tests come from these figures.
        Documento("Albaranes de Venta", 3, QDate(2015, 2, 1), 1, {{"A", 2, 10, 0, 21, 2}});
        Documento("Albaranes de Venta", 5, QDate(2015, 3, 1), 1, {{"B", 1, 10, 0, 21, 2}});
        Documento("Albaranes de Compra", 6, QDate(2015, 2, 1), 4, {{"A", 4, 3}});
    }
    // The document windows are registered as well, because a row of this list opens its note in
    // one of them.
    void registrarOtras() override { RegistrarVentanasDocumentos(); }

    // The window the menu item `control` opens.
    QPointer<frmSeleccionVentas> Abrir(const char* control)
    {
        // The action is used without a check, so control has to name an item that exists in the
        // main window.
        principal_->accion(QString::fromUtf8(control))->trigger();
        Procesar();
        QMdiSubWindow* sub = principal_->areaMdi()->activeSubWindow();
        // Null if no subwindow is active or if the active one is of another class; the tests
        // assert on this before going on.
        return sub ? qobject_cast<frmSeleccionVentas*>(sub->widget()) : nullptr;
    }
    static QString Etiqueta(QWidget* v, const QString& nombre) { return Control<QLabel>(v, nombre)->text(); }
    // Reads the four sum labels in a fixed order: quantity, amount, cost and profit. After a
    // failed run they are empty texts and not zeros.
    static QStringList Sumas(QWidget* v)
    {
        QStringList r;
        for (int k = 50; k <= 53; ++k)
            r << Etiqueta(v, QStringLiteral("etiNombre_%1").arg(k));
        return r;
    }
    // The selection model does not promise rows from top to bottom, so they are sorted to be
    // comparable with a fixed list.
    static QList<int> Seleccionadas(QWidget* v)
    {
        QList<int> r;
        for (const QModelIndex& i : Lista(v)->selectionModel()->selectedRows())
            r << i.row();
        std::sort(r.begin(), r.end());
        return r;
    }
};

} // namespace

// Opens the window once for purchases and once for sales, then goes through the three selection
// rows to see which keys each pair of boxes accepts and what happens on leaving them.
TEST_F(frmSeleccionVentasTest, EachMenuItemSetsUpItsSideAndRowAndTheBoundBoxesTakeTheirKeys)
{
    QPointer<frmSeleccionVentas> c = Abrir("mnuInfComSelFamilia");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), "Selección de Compras");
    EXPECT_EQ(Etiqueta(c, "txtSeleccion_0"), "Prov.");
    EXPECT_EQ(Etiqueta(c, "txtSeleccion_1"), "Familia");
    // Purchases show eight columns. The sales side further down has eleven, as it adds the unit
    // cost, the cost amount and the profit.
    EXPECT_EQ(Cabeceras(c),
              (QStringList{"Documento", "Numero", "Fecha", "Proveedor", "Artículo", "Cant.", "Precio", "Importe"}));
    EXPECT_EQ(Texto(c, "bdCampo_0"), "1");
    EXPECT_EQ(Control<QComboBox>(c, "comImpresora")->currentText(), "Grabadora en LPT1:");

    QPointer<frmSeleccionVentas> v = Abrir("mnuInfVentasSeleccion");
    ASSERT_TRUE(v);
    EXPECT_TRUE(Lista(v)->hasFocus()) << "the window opens on its list";
    EXPECT_EQ(v->windowTitle(), "Selección de Ventas");
    EXPECT_EQ(Etiqueta(v, "txtSeleccion_0"), "Cliente");
    EXPECT_EQ(Etiqueta(v, "txtSeleccion_1"), "Artículo");
    EXPECT_EQ(Cabeceras(v).size(), 11);
    EXPECT_FALSE(Control<QLineEdit>(v, "txtDesde_0")->isVisible());

    // ticking a row by the keyboard shows it and takes the caret there; unticking keeps what was typed
    auto* chk0 = Control<QCheckBox>(v, "chkSeleccion_0");
    chk0->setFocus();
    Tecla(chk0, Qt::Key_Space);
    auto* desde0 = Control<QLineEdit>(v, "txtDesde_0");
    ASSERT_TRUE(desde0->isVisible());
    EXPECT_TRUE(desde0->hasFocus());
    // The a and the minus are refused, and of the eight digits the first six fit, so 7 and 8 are
    // lost.
    QTest::keyClicks(desde0, "1a-2345678");
    EXPECT_EQ(desde0->text(), "123456") << "digits only, six of them";
    Tecla(chk0, Qt::Key_Space);
    EXPECT_FALSE(desde0->isVisible());
    // Hiding the row does not clear it, so the bound is still there if the row is ticked again.
    EXPECT_EQ(desde0->text(), "123456");

    Control<QCheckBox>(v, "chkSeleccion_1")->click();
    auto* desde1 = Control<QLineEdit>(v, "txtDesde_1");
    // The letter, the quote and the minus take three of the thirteen places, which leaves room for
    // ten of the fourteen digits.
    QTest::keyClicks(desde1, "B'-12345678901234");
    EXPECT_EQ(desde1->text(), "B'-1234567890") << "any key, thirteen of them";

    // the date row: six digits become the date on leaving either box; a wrong date keeps the focus
    Control<QCheckBox>(v, "chkSeleccion_2")->click();
    Procesar();
    auto* desde2 = Control<QLineEdit>(v, "txtDesde_2");
    auto* hasta2 = Control<QLineEdit>(v, "txtHasta_2");
    EXPECT_EQ(hasta2->maxLength(), 10);
    hasta2->setFocus();
    // Read as day, month and two-digit year, this becomes 01-02-2015 when Tab leaves the box.
    QTest::keyClicks(hasta2, "010215");
    Tecla(hasta2, Qt::Key_Tab);
    EXPECT_EQ(hasta2->text(), "01-02-2015");
    // Has to be queued before the key below, because leaving the box with a wrong date opens a
    // message that waits for an answer.
    Respuestas::encolar(Respuesta::Aceptar);
    desde2->setFocus();
    QTest::keyClicks(desde2, "310215");
    // Return has the date checked as Tab does. 31 February does not exist, so the caret stays in
    // the box.
    Tecla(desde2, Qt::Key_Return);
    EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha incorrecta."});
    EXPECT_TRUE(desde2->hasFocus());
}

TEST_F(frmSeleccionVentasTest, F5ListsWithSubtotalsSelectedSumsAndCountAndAFailedRunLeavesNothing)
{
    QPointer<frmSeleccionVentas> v = Abrir("mnuInfVentasSeleccion");
    ASSERT_TRUE(v);
    Tecla(Control<QCheckBox>(v, "chkSubtotales"), Qt::Key_F5);
    EXPECT_EQ(Columna(v, 0),
              (QStringList{"Albaranes de Venta", "Subtotal Artículo:", "Albaranes de Venta", "Subtotal Artículo:"}));
    EXPECT_EQ(Columna(v, 7), (QStringList{"20,00", "20,00", "10,00", "10,00"}));
    // Rows 1 and 3 are the subtotals: the run selects them itself, without any click.
    EXPECT_EQ(Seleccionadas(v), (QList<int>{1, 3}));
    // From the selected subtotals: quantity 2 + 1, amount 20 + 10, cost 4 + 2 and profit 16 + 8.
    // Adding the document rows as well would double each figure.
    EXPECT_EQ(Sumas(v), (QStringList{"3,00", "30,00", "6,00", "24,00"}));
    // Four rows are on screen, but the count leaves the subtotals out.
    EXPECT_EQ(Etiqueta(v, "etiCampo_5"), "Documentos listados: 2");
    EXPECT_TRUE(Lista(v)->hasFocus());

    // a date typed and not left yet counts
    auto* chk2 = Control<QCheckBox>(v, "chkSeleccion_2");
    chk2->click();
    Procesar();
    Control<QLineEdit>(v, "txtDesde_2")->setText("01-01-2015");
    auto* hasta2 = Control<QLineEdit>(v, "txtHasta_2");
    hasta2->setFocus();
    // The upper box still has the focus when F5 is pressed, so the run itself must turn 150215
    // into 15-02-2015. Between 1 January and that day falls note 3, of 1 February; note 5, of 1
    // March, is left out.
    QTest::keyClicks(hasta2, "150215");
    Tecla(hasta2, Qt::Key_F5);
    EXPECT_EQ(hasta2->text(), "15-02-2015");
    EXPECT_EQ(Columna(v, 1), (QStringList{"3", ""}));

    // One click from the state the box opens in leaves just the subtotal rows in the list. The
    // documents behind them are then not counted either, hence the 0 below.
    Control<QCheckBox>(v, "chkSubtotales")->click();
    Tecla(Lista(v), Qt::Key_F5);
    EXPECT_EQ(Columna(v, 0), QStringList{"Subtotal Artículo:"});
    EXPECT_EQ(Etiqueta(v, "etiCampo_5"), "Documentos listados: 0");

    // the header sorts by text; the next run lists in its own order again
    Control<QCheckBox>(v, "chkSubtotales")->click();
    chk2->click();
    Tecla(Lista(v), Qt::Key_F5);
    // The first click sorts upwards and the second downwards. Subtotals have an empty number, and
    // as texts they come last when sorting downwards.
    ClicCabecera(v, 1);
    ClicCabecera(v, 1);
    EXPECT_EQ(Columna(v, 1), (QStringList{"5", "3", "", ""}));
    EXPECT_EQ(Iconos(v).value(1), 2);
    Tecla(Lista(v), Qt::Key_F5);
    // The sort made by the header is not carried over: each note is followed by its subtotal
    // again.
    EXPECT_EQ(Columna(v, 1), (QStringList{"3", "", "5", ""}));

    // The heading table stays and the table of lines goes, so the query fails in the engine and
    // the window has to clear the rows, sums and count of the previous run.
    empresa.bd().deleteTable("Lineas Albaranes de Venta");
    Respuestas::encolar(Respuesta::Aceptar);
    Tecla(Lista(v), Qt::Key_F5);
    EXPECT_TRUE(Respuestas::textos().value(0).startsWith("Se ha producido el error nº "));
    EXPECT_EQ(Lista(v)->model()->rowCount(), 0);
    EXPECT_EQ(Sumas(v), (QStringList{"", "", "", ""}));
    EXPECT_EQ(Etiqueta(v, "etiCampo_5"), "Documentos listados: ");
}

// Follows one run through three outputs: the full print with F8, the print of the selected rows
// with F9 and the text file. The copies box is tried with several values in between.
TEST_F(frmSeleccionVentasTest, F8PrintsTheSelectionLineAndSumsOnEveryCopyF9TheSelectedRowsAndTheFileTheList)
{
    QPointer<frmSeleccionVentas> v = Abrir("mnuInfVentasSeleccion");
    ASSERT_TRUE(v);
    Tecla(Lista(v), Qt::Key_F5);
    Tecla(Lista(v), Qt::Key_F8);
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    // Not constant, because the same variable takes the texts of the F9 print further down.
    QStringList impreso = grabacion->textos();
    EXPECT_TRUE(impreso.contains("Selección de Ventas"));
    EXPECT_TRUE(impreso.contains("Cliente Desde: Hasta:")) << "row 0 is printed even unticked";
    EXPECT_TRUE(impreso.contains("Suma Cantidad: 3,00    Suma Importe: 30,00"));
    EXPECT_TRUE(impreso.contains("Suma Imp. Coste: 6,00    Suma Beneficio: 24,00"));
    // eleven columns do not fit across A4: the cost columns go on a second page, after the first column again
    // (its texts cut to it, as the list shows them, where the list's font is too wide for them)
    const auto empiezan = [](const QStringList& textos, const QString& comienzo) {
        return std::count_if(textos.begin(), textos.end(), [&](const QString& t) { return t.startsWith(comienzo); });
    };
    // Two document rows, each printed on both pages because the first column is repeated: 2 x 2 =
    // 4.
    EXPECT_EQ(empiezan(impreso, "Albaranes de V"), 4);
    for (const char* columna : {"Pr. Coste", "Im. Coste", "Beneficio"})
        EXPECT_TRUE(impreso.contains(columna)) << columna;
    EXPECT_TRUE(impreso.contains("Página: 2"));
    EXPECT_TRUE(impreso.contains("16,00")); // a profit

    // F9: the subtotal rows the run selected, with neither heading nor sums
    grabacion->limpiar();
    Tecla(Control<QCheckBox>(v, "chkSubtotales"), Qt::Key_F9);
    impreso = grabacion->textos();
    // Two subtotal rows on two pages make four again, while the document rows are absent because
    // the run did not select them.
    EXPECT_EQ(empiezan(impreso, "Subtotal Art"), 4); // on both pages across
    EXPECT_EQ(empiezan(impreso, "Albaranes de V"), 0);
    EXPECT_FALSE(impreso.contains("Suma Cantidad: 3,00    Suma Importe: 30,00"));

    // The line with the sums has to appear once in each copy, so both the finished jobs and that
    // line are counted. An empty box prints nothing, the same as 0.
    for (const auto& [copias, trabajos] : {std::pair{"3", 3}, std::pair{"0", 0}, std::pair{"", 0}}) {
        grabacion->limpiar();
        Control<QLineEdit>(v, "bdCampo_0")->setText(copias);
        Tecla(Lista(v), Qt::Key_F8);
        EXPECT_EQ(grabacion->documentosTerminados(), trabajos) << copias;
        EXPECT_EQ(grabacion->textos().count("Suma Cantidad: 3,00    Suma Importe: 30,00"), trabajos) << copias;
    }

    // the text file, with every column ten characters wide
    auto* modelo = qobject_cast<ModeloLista*>(Lista(v)->model());
    for (int c = 0; c < modelo->columnCount(); ++c)
        modelo->ponerAnchoColumna(c, 1080);
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath("seleccion.txt");
    // Answers the prompt for the file name that the action below raises.
    Respuestas::encolar(fichero);
    v->findChild<QAction*>("archivo")->trigger();
    Procesar();
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromLatin1(f.readAll()).split("\r\n");
    EXPECT_EQ(lineas.value(1), "    Selección de Ventas");
    // The expression has to match a whole line, which is why it ends in a wildcard. Searching for
    // the captions spares the test from depending on how many heading lines come before them.
    const int cabecera = int(lineas.indexOf(QRegularExpression("Documento .*")));
    // A failed search gives -1, and the comparison below would then start from the wrong line.
    ASSERT_GT(cabecera, 0) << lineas.join("\n").toStdString();
    // one line of the file to a line here
    // clang-format off
    const QStringList esperadas{
        "Documento     NumeroFecha     Cliente   Artículo       Cant.    Precio   Importe Pr. Coste Im. Coste Beneficio",
        "",
        "Albaranes de Venta         301-02-20151 - GarcíaA - Art A       2,00     10,00     20,00      2,00      4,00     16,00",
        "Subtotal Artículo:                              A - Art A       2,00               20,00                4,00     16,00",
        "Albaranes de Venta         501-03-20151 - GarcíaB - Art B       1,00     10,00     10,00      2,00      2,00      8,00",
        "Subtotal Artículo:                              B - Art B       1,00               10,00                2,00      8,00",
        "",
        "Documentos listados: 2"};
    // clang-format on
    EXPECT_EQ(lineas.mid(cabecera, 8), esperadas);
    // Writing to the temporary folder must leave the working directory where it was.
    EXPECT_EQ(QDir::currentPath(), QDir(gCarpetaPrograma).absolutePath());
}

// The history of customer 7 on paper: his long name and the long article text are cut to their columns, as the
// list shows them, and no text of a line reaches the next one's on any page of the bands.
TEST_F(frmSeleccionVentasTest, F8PrintsEveryTextWithinItsColumn)
{
    // Name and code together make 40 characters, far more than the customer column shows on paper.
    empresa.insertar("Clientes", {{"Codigo", int32_t(7)},
                                  {"Razon Social", QStringLiteral("Distribuciones Alimentarias del Norte")}});
    empresa.insertar("Articulos", {{"Referencia", QStringLiteral("FON0001")},
                                   {"Descripcion", QStringLiteral("Fondue de chocolate negro con frutas")}});
    Documento("Albaranes de Venta", 9, QDate(2015, 4, 1), 7, {{"FON0001", 1234.5f, 1.27f, 0, 21, 0.5f}});
    QPointer<frmSeleccionVentas> v = Abrir("mnuInfVentasSeleccion");
    ASSERT_TRUE(v);
    Control<QCheckBox>(v, "chkSeleccion_0")->click();
    Control<QLineEdit>(v, "txtDesde_0")->setText("7");
    Control<QLineEdit>(v, "txtHasta_0")->setText("7");
    Tecla(Lista(v), Qt::Key_F5);
    // The list's data keeps the full name; the shortening happens when the text is drawn. This
    // also proves that a shortened text on paper was not short from the start.
    ASSERT_EQ(Columna(v, 3).value(0), "7 - Distribuciones Alimentarias del Norte");
    Tecla(Lista(v), Qt::Key_F8);
    ASSERT_EQ(grabacion->documentosTerminados(), 1);

    // the texts of each line of each page, left to right
    std::map<std::pair<int, double>, std::vector<print::Operacion>> lineas;
    for (const print::Operacion& op : grabacion->de(print::Operacion::Tipo::Texto))
        if (!op.texto.isEmpty())
            lineas[{op.pagina, op.desde.y()}].push_back(op);
    QStringList impresos;
    // Texts of one page at the same height form a line. Sorted by where they begin, each one must
    // end before the next one starts.
    for (auto& [donde, ops] : lineas) {
        std::sort(ops.begin(), ops.end(), [](const auto& a, const auto& b) { return a.desde.x() < b.desde.x(); });
        for (size_t i = 0; i + 1 < ops.size(); ++i)
            EXPECT_LE(ops[i].desde.x() + print::AnchoTextoCm(ops[i].fuente, ops[i].texto), ops[i + 1].desde.x())
                << ops[i].texto.toStdString() << " reaches " << ops[i + 1].texto.toStdString();
        for (const auto& op : ops)
            impresos << op.texto;
    }
    // A text counts as cut if it has the expected beginning and ends in an ellipsis; the beginning
    // alone would also match the full text.
    const auto cortado = [&impresos](const QString& comienzo) {
        for (const QString& t : impresos)
            if (t.startsWith(comienzo) && t.endsWith(u'…'))
                return true;
        return false;
    };
    EXPECT_TRUE(cortado("7 - Distrib")) << impresos.join(" | ").toStdString();
    EXPECT_TRUE(cortado("FON0001 - Fondue")) << impresos.join(" | ").toStdString();
    // A price that fits its column must come out complete, without an ellipsis.
    EXPECT_TRUE(impresos.contains("1,27"));

    // the same on a PDF page as drawn: every word of the captions and rows lies inside one column of the first band
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath("historial.pdf");
    // Puts the recording printers back when the test ends by any route. A failed ASSERT returns
    // from the function at once, so plain statements at the end could be skipped and leave the PDF
    // set-up to the tests that follow.
    const prueba::AlTerminar sinPdf([] {
        print::SetPdfFileChooser({});
        print::UseRecordingPrinters();
    });
    print::UsePrinterSystem(nullptr);
    print::SetPdfFileChooser([pdf] { return pdf; });
    ASSERT_TRUE(print::SetCurrentPrinter(print::kNombreImpresoraPdf));
    Respuestas::encolar(Respuesta::Aceptar); // "El documento se ha guardado en el archivo: ..."
    Tecla(Lista(v), Qt::Key_F8);
    // Asks for the words of the first page with their bounding boxes, given in points.
    const QString cajas = SalidaDe("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    ASSERT_FALSE(cajas.isEmpty());
    // Accumulates the column edges in centimetres from the left side of the page, at 567 twips to
    // the centimetre: a column of 1080 twips, for example, is about 1,9 cm wide.
    std::vector<double> bordes{0};
    for (const ColumnaLista& c : LeerLista(Lista(v)).columnas)
        bordes.push_back(bordes.back() + c.anchoTwips / 567.0);
    // There are 72 points to an inch and 2,54 cm to an inch, so 72 points give 2,54.
    const auto cm = [](const QString& puntos) { return puntos.toDouble() / 72 * 2.54; };
    // Captures the left edge, the top, the right edge and the word itself, in that order; the
    // bottom is matched but not kept.
    const QRegularExpression palabra(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)<"));
    // Negative until the first caption has been found, so that the words of the heading above are
    // passed over.
    double yCabeceras = -1;
    int comprobadas = 0;
    for (auto it = palabra.globalMatch(cajas); it.hasNext();) {
        const auto m = it.next();
        // The hundredth of a centimetre taken off lets the other captions of the same line pass
        // the height check.
        if (m.captured(4) == "Documento")
            yCabeceras = cm(m.captured(2)) - 0.01;
        if (yCabeceras >= 0 && m.captured(4) == "Suma")
            break; // the closing lines run across the page
        if (yCabeceras < 0 || cm(m.captured(2)) < yCabeceras)
            continue; // the heading above the captions
        const double izquierda = cm(m.captured(1));
        // a word begins at its column's left edge or after it
        const auto columna = std::upper_bound(bordes.begin(), bordes.end(), izquierda + 0.01);
        // Reaching the end means that the word begins beyond the last column, and there would be
        // no right edge to compare with.
        ASSERT_NE(columna, bordes.end()) << m.captured(4).toStdString();
        // The edge found is the first one to the right of where the word begins, in other words
        // the right side of its column. The margin allows for rounding in the coordinates.
        EXPECT_LE(cm(m.captured(3)), *columna + 0.02) << m.captured(4).toStdString();
        ++comprobadas;
    }
    // Without a minimum the loop would also succeed if it had not recognised a single word.
    EXPECT_GT(comprobadas, 20);
}

TEST_F(frmSeleccionVentasTest, EnterOrADoubleClickOnADocumentRowOpensItsDocumentAndOnASubtotalRowNothing)
{
    QPointer<frmSeleccionVentas> v = Abrir("mnuInfVentasSeleccion");
    ASSERT_TRUE(v);
    QMdiArea* area = principal_->areaMdi();
    const auto ventanas = [&] { return area->subWindowList().size(); };
    // The list's own window is already open, so the checks below count from here and not from
    // zero.
    const int antes = ventanas();

    // an empty list, then a subtotal row: nothing opens and nothing is said
    Tecla(Lista(v), Qt::Key_Return);
    EXPECT_EQ(ventanas(), antes);
    Tecla(Lista(v), Qt::Key_F5);
    QTreeView* lista = Lista(v);
    // Sends a plain click before the double one, as a real mouse does, both at the centre of the
    // row's first cell in viewport coordinates. Rows count from 0: note 3, its subtotal, note 5,
    // its subtotal.
    const auto dobleClic = [&](int fila) {
        const QRect r = lista->visualRect(lista->model()->index(fila, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        Procesar();
    };
    dobleClic(1);
    EXPECT_EQ(ventanas(), antes);
    // Doing nothing on a subtotal row includes not showing a message.
    EXPECT_TRUE(Respuestas::textos().isEmpty());

    dobleClic(2);
    ASSERT_EQ(ventanas(), antes + 1);
    QWidget* doc = area->activeSubWindow()->widget();
    EXPECT_STREQ(doc->metaObject()->className(), "frmDocVentas");
    // The cast is not checked at run time, so it relies on the opened window being a
    // VentanaLineas. Field 0 holds the number of the note, 5 for row 2.
    EXPECT_EQ(static_cast<VentanaLineas*>(doc)->controlador()->campo(0), "5");
    EXPECT_EQ(doc->property("NombreDocumento").toString(), "Albaranes de Venta");

    // Enter on the first row, chosen by the keyboard
    v->activateWindow();
    // The document opened last holds the activation, so the list's subwindow, the parent of v, is
    // brought back before any key is sent to it.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(v->parentWidget()));
    Procesar();
    lista->setFocus();
    // Home makes row 0 the current one; it was row 2 after the double click, and Return would
    // otherwise act on that.
    Tecla(lista, Qt::Key_Home);
    Tecla(lista, Qt::Key_Return);
    // The second note gets a window of its own and does not replace the one already open.
    ASSERT_EQ(ventanas(), antes + 2);
    EXPECT_EQ(static_cast<VentanaLineas*>(area->activeSubWindow()->widget())->controlador()->campo(0), "3");
}

// The window paints whole at a desktop's size with the rows of a run (nothing keeps the picture).
TEST_F(frmSeleccionVentasTest, TheHistoryByFamilyListsWithinItsBoundsAndPaintsItsRows)
{
    QPointer<frmSeleccionVentas> v = Abrir("mnuInfVenSelFamilia");
    ASSERT_TRUE(v);
    Control<QCheckBox>(v, "chkSeleccion_1")->click();
    Control<QLineEdit>(v, "txtDesde_1")->setText("1");
    Control<QLineEdit>(v, "txtHasta_1")->setText("9");
    Tecla(Lista(v), Qt::Key_F5);
    // Families 3 and 5 both lie between 1 and 9, so both notes are listed, each with its subtotal:
    // 2 + 2 = 4 rows.
    EXPECT_EQ(Lista(v)->model()->rowCount(), 4);
    v->resize(1100, 600);
    Procesar();
    EXPECT_FALSE(v->grab().isNull());
}
