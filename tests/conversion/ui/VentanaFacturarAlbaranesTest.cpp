/*
 * Tests the window that turns a party's pending delivery notes into an invoice, on the sales and
 * the purchase side, by sending it keys and clicks and reading back its grids, labels, messages
 * and stored records. A test stores notes, opens the window, fills in an invoice and chooses notes
 * through the shared helpers, then saves, cancels or closes. Answers to message boxes are queued
 * before the key that raises them, and the texts shown are compared afterwards, so the queue and
 * the recorded printer output are state shared between steps and are cleared where a later check
 * must start from nothing.
 */
#include "conversion/ui/VentanaFacturarAlbaranes.h"
#include "conversion/EmpresaFacturar.h"
#include "conversion/ui/VentanasConversion.h"
#include "documents/ControlesVentana.h"
#include "invoices/ui/frmFacVentas.h"
#include "platform/os/Reloj.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/ui/Respuestas.h"
#include "shell/ui/frmJURN.h"
#include "support/PieImpreso.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

using dlg::Respuesta;
using dlg::Respuestas;
using namespace controles_ventana;

namespace {

// Fixture for tests of a single window. Its helpers keep no state of their own: they act on the
// stored company or on the window passed in, so a test may open several windows.
class VentanaFacturarAlbaranesTest : public EmpresaFacturar
{
protected:
    // Notes 12 (49,53) and 15 (50,48) pending for party 1 of the side, 13 of party 2.
    void notas(Lado lado) const
    {
        // 2 x 20 = 40,00, plus 21 % = 8,40 and 5,2 % = 2,08, gives the 50,48 that later totals
        // rest on.
        nota(lado, 15, 1, {{"A1", "2", "20", "0", "21", "5,2", "Tornillo"}});
        // Belongs to party 2, so it must not turn up among the notes offered for party 1.
        nota(lado, 13, 2, {{"A1", "1", "5"}});
        // 40,93 plus 21 % (8,5953) comes to 49,53 after rounding; with note 15 that makes 100,01,
        // a total that does not divide evenly into three instalments.
        nota(lado, 12, 1, {{"A2", "1", "40,93", "0", "21", "0", "Tuerca"}});
        // A third note for party 1, worth 10,00 + 2,10 = 12,10. The default selection in preparar
        // leaves it out, so there is something left to check in the grid of available notes.
        nota(lado, 16, 1, {{"A1", "1", "10", "0", "21", "0", "Tornillo"}});
    }

    // The caller owns the window. It has to be the active one, because Qt gives keyboard focus,
    // and so a true hasFocus(), only to widgets of the active window.
    std::unique_ptr<VentanaFacturarAlbaranes> ventana(Lado lado) const
    {
        auto v = std::make_unique<VentanaFacturarAlbaranes>(lado);
        // Set before show(), so the property is already in place when the window first appears.
        v->setProperty("NombreDocumento", Tipo(lado));
        v->show();
        QApplication::setActiveWindow(v.get());
        return v;
    }

    // A new invoice dated 31-01-2024 for party 1 on payment method 7, the notes moved in the order given.
    static void preparar(QWidget* v, const QStringList& notas = {"15", "12"})
    {
        // Ctrl+D starts adding an invoice; until then the fields are disabled and cannot take the
        // text typed next.
        QTest::keyClick(v, Qt::Key_D, Qt::ControlModifier);
        // Six digits typed without separators are read as dd-MM-yy, here 31-01-2024, the date from
        // which the instalments are counted.
        teclear(bdCampo(v, 1), "310124");
        teclear(bdCampo(v, 4), "1");
        teclear(bdCampo(v, 8), "7");
        auto* disponibles = control<QTableWidget>(v, "gridAlbaranesDisponibles");
        for (const QString& n : notas) {
            // Looked up again for each note, since btnAgregar takes the chosen row out of the grid
            // and the rows below it move up. findItems searches every column, so a note number
            // must not equal the text of another cell.
            const auto encontrados = disponibles->findItems(n, Qt::MatchExactly);
            // A fatal assertion needs a function returning void, and it ends only this helper: the
            // calling test goes on with the notes moved so far.
            ASSERT_EQ(encontrados.size(), 1) << n.toStdString();
            disponibles->setCurrentCell(encontrados.front()->row(), 0);
            control<QPushButton>(v, "btnAgregar")->click();
        }
    }

    // Reads the note numbers from top to bottom, so comparisons check the order as well as the
    // contents. Each row needs an item in column 0.
    static QStringList columna0(QWidget* v, const char* rejilla)
    {
        QStringList s;
        auto* g = control<QTableWidget>(v, rejilla);
        for (int f = 0; f < g->rowCount(); ++f)
            s << g->item(f, 0)->text();
        return s;
    }

    // Gives the amount as displayed, with a decimal comma, for example "100,01"; an idle window
    // shows an empty text.
    static QString importe(QWidget* v, int i)
    {
        return control<QLabel>(v, QStringLiteral("etiImportes_%1").arg(i))->text();
    }

    // Writes a picture only when JURN_CAPTURAS is set in the environment, so an ordinary run
    // leaves no files behind.
    static void captura(QWidget* v, const QString& nombre)
    {
        if (qEnvironmentVariableIsSet("JURN_CAPTURAS"))
            v->grab().save(QStringLiteral("/tmp/%1.png").arg(nombre));
    }
};

// Holds what differs between the sales and the purchase window, so that one test body can run on
// both.
struct Ventana
{
    // Decides which notes are stored and which tables are read, and in the test also whether print
    // options are expected.
    documentos::Lado lado;
    const char* titulo;
    const char* nombre;   // of the screenshots
    // Object name of the instalment list, which is not the same on the two sides.
    const char* lista;    // of the schedule
    QStringList pestanas; // of tabFichero
    const char* confirmacion;
};

// Joins the helpers to the parameter, so that GetParam() works beside them in the test body.
class PorVentana : public VentanaFacturarAlbaranesTest, public ::testing::WithParamInterface<Ventana>
{
};

} // namespace

TEST_P(PorVentana, TheStatesAndTheKeysOfTheWindow)
{
    const Ventana& p = GetParam();
    const bool venta = p.lado == Lado::Venta;
    notas(p.lado);
    // Stands in for the search window and records the calls made to it; it must exist before F4 is
    // pressed further down.
    VentanaFalsa buscar("frmBuscar");
    auto v = ventana(p.lado);
    EXPECT_EQ(v->windowTitle(), p.titulo);
    auto* tab = control<QTabWidget>(v.get(), "tabFichero");
    QStringList pestanas;
    for (int i = 0; i < tab->count(); ++i)
        pestanas << tab->tabText(i);
    EXPECT_EQ(pestanas, p.pestanas);
    EXPECT_EQ(control<QLabel>(v.get(), "Label9")->text(), "Importe IVA:");
    EXPECT_EQ(control<QLabel>(v.get(), "Label10")->text(), "Importe RE:");
    // Only the sales window offers print options; on the purchase side the combo box must not
    // exist at all.
    EXPECT_EQ(v->findChild<QComboBox*>("comOpcionesImpresion") != nullptr, venta);
    if (venta) {
        EXPECT_EQ(control<QComboBox>(v.get(), "comOpcionesImpresion")->currentText(), "Preguntar");
        EXPECT_EQ(control<QComboBox>(v.get(), "comFormatoImpresion")->currentText(), "6 - Factura de venta A4");
    }

    // idle: fields closed; saving asks for the date, cancelling does nothing
    EXPECT_EQ(botonesActivos(v.get()), (QStringList{"añadir", "ayuda", "salir"}));
    EXPECT_FALSE(bdCampo(v.get(), 0)->isEnabled());
    EXPECT_FALSE(control(v.get(), p.lista)->isEnabled());
    // One answer is enough: Ctrl+G raises the message about the date, while Ctrl+C in an idle
    // window raises none.
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(v.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha:. Campo a rellenar obligatorio."});
    // Without this the text just checked would still be listed when the question on leaving is
    // compared.
    Respuestas::limpiar();

    // adding: the next number, today, the focus in the number; Esc there drops it all
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "1");
    EXPECT_EQ(bdCampo(v.get(), 1)->text(), os::Hoy().toString("dd-MM-yyyy"));
    EXPECT_TRUE(bdCampo(v.get(), 0)->hasFocus());
    // Two more buttons than the three of the idle window.
    EXPECT_EQ(botonesActivos(v.get()).size(), 5);
    QTest::keyClick(bdCampo(v.get(), 0), Qt::Key_Escape);
    EXPECT_EQ(botonesActivos(v.get()), (QStringList{"añadir", "ayuda", "salir"}));
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "");

    // F4 in the party's field searches its table; Enter in the remarks moves on without a line break
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    bdCampo(v.get(), 4)->setFocus();
    QTest::keyClick(bdCampo(v.get(), 4), Qt::Key_F4);
    ASSERT_EQ(buscar.llamadas().size(), 1);
    EXPECT_EQ(buscar.llamadas().front().value("tabla").toString(), venta ? "Clientes" : "Proveedores");
    auto* observaciones = control<QPlainTextEdit>(v.get(), "bdCampo_5");
    observaciones->setFocus();
    QTest::keyClicks(observaciones, "Fragil");
    QTest::keyClick(observaciones, Qt::Key_Return);
    // Lets queued events run before the text and the focus are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(observaciones->toPlainText(), "Fragil");
    EXPECT_FALSE(observaciones->hasFocus());

    // Presses Ctrl+D once more while an invoice is already being added. The remarks typed above
    // must survive that, since they are looked for in the stored header at the end.
    preparar(v.get());
    EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_4")->text(), venta ? "García" : "Suministros");
    EXPECT_EQ(columna0(v.get(), "gridAlbaranesDisponibles"), QStringList{"16"});
    EXPECT_EQ(columna0(v.get(), "gridAlbaranesSeleccionados"), (QStringList{"15", "12"}));
    // Label 1 adds up the notes not chosen, here only note 16 with its 12,10, while label 8 is the
    // total of the invoice being prepared.
    EXPECT_EQ(importe(v.get(), 1), "12,10");
    EXPECT_EQ(importe(v.get(), 8), "100,01");
    // Instalments fall 30, 60 and 90 days after 31-01-2024; February has 29 days that year, so the
    // first is 1 March. 100,01 / 3 gives 33,33, and the last instalment takes the remainder:
    // 100,01 - 66,66 = 33,35.
    EXPECT_EQ(filasLista(v.get(), p.lista), (QStringList{"1 01-03-2024 33,33 Pendiente", "2 31-03-2024 33,33 Pendiente",
                                                         "3 30-04-2024 33,35 Pendiente"}));
    captura(v.get(), QStringLiteral("%1-notas").arg(p.nombre));
    // Clicks the last tab, the one with the instalments. On the purchase side it is the only tab
    // and already current, yet the click must still put the focus in the list.
    QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(tab->count() - 1).center());
    EXPECT_TRUE(control(v.get(), p.lista)->hasFocus());
    captura(v.get(), QStringLiteral("%1-plazos").arg(p.nombre));

    // leaving asks; Cancel stays with everything prepared
    const QString pregunta = QStringLiteral("La %1 actual ha sufrido modificaciones. ¿Desea guardar los cambios?")
                                 .arg(venta ? "Factura de Venta" : "Factura de Compra");
    Respuestas::encolar(Respuesta::Cancelar);
    QTest::keyClick(v.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Respuestas::textos(), QStringList{pregunta});
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(columna0(v.get(), "gridAlbaranesSeleccionados").size(), 2);
    Respuestas::limpiar();

    // The option starts as "Preguntar", which would add a question about printing to the message.
    // With "No" both windows show a plain confirmation that Aceptar answers.
    if (venta)
        control<QComboBox>(v.get(), "comOpcionesImpresion")->setCurrentText("No");
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Respuestas::textos(), QStringList{p.confirmacion});
    // The invoice stores one line per note, in the order the notes were chosen and not in that of
    // their numbers.
    EXPECT_EQ(lineasGuardadas(p.lado, 1), (QStringList{"1:ALBARAN15:0:0", "2:ALBARAN12:0:0"}));
    EXPECT_EQ(leer("Cabecera " + Tipo(p.lado), db::Variant(1), "Observaciones").texto(), "Fragil");
    // idle again, everything emptied; exit closes without a question
    EXPECT_EQ(botonesActivos(v.get()), (QStringList{"añadir", "ayuda", "salir"}));
    EXPECT_TRUE(columna0(v.get(), "gridAlbaranesDisponibles").isEmpty());
    EXPECT_TRUE(columna0(v.get(), "gridAlbaranesSeleccionados").isEmpty());
    EXPECT_TRUE(filasLista(v.get(), p.lista).isEmpty());
    EXPECT_EQ(importe(v.get(), 8), "");
    Respuestas::limpiar();
    QTest::keyClick(v.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(Respuestas::textos().isEmpty());
}

// The last argument names each run after its side, "Venta" or "Compra"; GoogleTest needs these
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ventanas, PorVentana,
    ::testing::Values(Ventana{documentos::Lado::Venta, "Facturar un cliente", "facturar-cliente", "lvRecibos",
                              QStringList{"Datos de &Envío", "&Recibos"}, "Factura nº 1 creada correctamente."},
                      Ventana{documentos::Lado::Compra, "Registrar Albaranes de un Proveedor", "facturar-proveedor",
                              "lvPagos", QStringList{"&Pagos"}, "Factura de Compra nº 1 creada correctamente."}),
    [](const auto& i) { return i.param.lado == documentos::Lado::Venta ? "Venta" : "Compra"; });

TEST_F(VentanaFacturarAlbaranesTest, TheSalesInvoiceIsPrintedAsThePrintOptionSays)
{
    const auto grabacion = print::UseRecordingPrinters();
    const struct
    {
        const char* opcion;
        // When false the list of formats is emptied, so that even "Si" has nothing to print with;
        // the invoice must be stored all the same.
        bool conFormato;
        std::vector<Respuesta> respuestas;
        // %1 takes the number of the invoice, which equals the position of the case: the third one
        // expects "Factura nº 3".
        const char* mensaje;
        bool imprime;
    } casos[] = {
        {"Si", true, {Respuesta::Aceptar}, "Factura nº %1 creada correctamente.", true},
        {"Si", false, {Respuesta::Aceptar}, "Factura nº %1 creada correctamente.", false},
        {"Preguntar", true, {Respuesta::Si}, "Factura nº %1 creada correctamente.\n¿Desea imprimirla ahora?", true},
        {"Preguntar", true, {Respuesta::No}, "Factura nº %1 creada correctamente.\n¿Desea imprimirla ahora?", false},
        {"No", true, {Respuesta::Aceptar}, "Factura nº %1 creada correctamente.", false},
    };
    // Counts the cases. As each stores exactly one invoice, it serves as the expected invoice
    // number, as the expected count of headers and as the base of the note numbers.
    int numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.opcion) + (c.conFormato ? "" : " without a format"));
        ++numero;
        // Case 1 uses notes 11 and 12, case 2 uses 21 and 22, and so on, so no case meets a note
        // already invoiced by an earlier one.
        nota(Lado::Venta, 10 * numero + 1, 1, {{"A1", "2", "20", "0", "21", "5,2", "Tornillo"}});
        nota(Lado::Venta, 10 * numero + 2, 1, {{"A2", "1", "40,93", "0", "21", "0", "Tuerca"}});
        auto v = ventana(Lado::Venta);
        if (!c.conFormato)
            control<QComboBox>(v.get(), "comFormatoImpresion")->clear();
        control<QComboBox>(v.get(), "comOpcionesImpresion")->setCurrentText(c.opcion);
        preparar(v.get(), {QString::number(10 * numero + 1), QString::number(10 * numero + 2)});
        // Leaves only the output of this case, so that the count of finished documents is 0 or 1
        // and not a running total.
        grabacion->limpiar();
        for (Respuesta r : c.respuestas)
            Respuestas::encolar(r);
        QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(Respuestas::textos(), QStringList{QString::fromUtf8(c.mensaje).arg(numero)});
        Respuestas::limpiar();
        EXPECT_EQ(empresa->contar("Cabecera Facturas de Venta"), numero) << "stored whatever is printed";
        EXPECT_EQ(grabacion->documentosTerminados(), c.imprime ? 1 : 0);
        if (c.imprime) {
            // the stored invoice, its notes expanded into their lines
            const QStringList textos = grabacion->textos();
            EXPECT_TRUE(textos.contains("Tornillo")) << textos.join('|').toStdString();
            EXPECT_TRUE(textos.contains("Tuerca"));
        }
    }
}

// Beside the TOTAL the window shows every figure the invoice's page adds up to it, the exempt amount of the notes'
// exempt lines too, each the one then printed.
TEST_F(VentanaFacturarAlbaranesTest, TheFiguresBesideTheTotalAddUpToItAndArePrinted)
{
    const auto grabacion = print::UseRecordingPrinters();
    // The second line, 3 x 4,15 = 12,45 at 0 %, is the exempt amount; it must stay out of the
    // taxable base and still count in the total.
    nota(Lado::Venta, 21, 1,
         {{"A1", "2", "20", "0", "21", "5,2", "Tornillo"}, {"", "3", "4,15", "0", "0", "0", "Libro"}});
    nota(Lado::Venta, 22, 1, {{"A2", "1", "40,93", "0", "10", "0", "Tuerca"}});
    auto v = ventana(Lado::Venta);
    control<QComboBox>(v.get(), "comOpcionesImpresion")->setCurrentText("Si");
    preparar(v.get(), {"21", "22"});
    QStringList enPantalla;
    long long suma = 0;
    // The labels are read in the order in which the page's headings are listed further down,
    // because the two lists are compared position by position.
    for (int i : {3, 14, 4, 5, 15, 16}) {
        enPantalla << importe(v.get(), i);
        // Adds in whole cents, so that binary fractions cannot spoil the comparison: 8093 + 1245 +
        // 1249 + 208 = 10795.
        suma += std::llround(ValDoble(importe(v.get(), i)) * 100);
    }
    // The base is 40,00 + 40,93, and the tax is 8,40 at 21 % plus 4,09 at 10 %, which gives 12,49.
    EXPECT_EQ(enPantalla, (QStringList{"80,93", "12,45", "12,49", "2,08", "0,00", "0,00"}));
    EXPECT_EQ(suma, std::llround(ValDoble(importe(v.get(), 8)) * 100)) << importe(v.get(), 8).toStdString();
    for (const char* nombre : {"LabelExento", "LabelGastos", "LabelPortes"})
        EXPECT_TRUE(control<QLabel>(v.get(), nombre)->isVisible()) << nombre;
    captura(v.get(), "facturar-exento");

    grabacion->limpiar();
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
    // Fatal, because the footer read next is only meaningful when exactly one document was
    // printed.
    ASSERT_EQ(grabacion->documentosTerminados(), 1);
    const pruebas::PieLeido pie = pruebas::LeerPie(grabacion->de(print::Operacion::Tipo::Texto));
    QStringList impresas;
    for (const char* e : {"Base imponible", "Exento", "Total I.V.A.", "Total R.E.", "Gastos", "Portes"}) {
        const auto t = pie.totales.find(QString::fromUtf8(e));
        // "?" tells a heading that was not found from one printed with an empty figure, which is
        // the expected result for the two zero amounts.
        impresas << (t == pie.totales.end() ? QStringLiteral("?") : t->second);
    }
    for (QString& t : enPantalla)
        if (ValDoble(t) == 0)
            t.clear(); // a page prints nothing for 0
    EXPECT_EQ(impresas, enPantalla);
}

TEST_F(VentanaFacturarAlbaranesTest, TheMenuOpensBothWindows)
{
    print::UseRecordingPrinters();
    // A setting of the class and not of one window, so it is put back to an empty function at the
    // end of the test.
    frmJURN::EstablecerFin([] {});
    gMostrarSeleccionEmpresa = false;
    auto principal = std::make_unique<frmJURN>();
    // Comes before the menu entries are run, so that the two windows are registered when they are
    // asked for.
    RegistrarVentanasConversion();
    principal->show();
    auto* area = principal->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    for (const auto& [menu, clase, titulo] :
         {std::tuple{"mnuVenFacCliente", "frmFacturarCliente", "Facturar un cliente"},
          std::tuple{"mnuComRegistrar", "frmFacturarProveedor", "Registrar Albaranes de un Proveedor"}}) {
        SCOPED_TRACE(menu);
        ASSERT_TRUE(principal->accion(menu)->isEnabled());
        principal->Ejecutar(menu);
        principal->Ejecutar(menu);
        ASSERT_EQ(area->subWindowList().size(), 2) << "every click opens another window";
        QWidget* v = area->subWindowList().front()->widget();
        EXPECT_EQ(v->objectName(), clase);
        EXPECT_EQ(v->windowTitle(), titulo);
        // subWindowList() returns a copy, so closing windows inside the loop does not disturb it.
        // Nothing is being prepared in them, so Ctrl+S closes without a question.
        for (QMdiSubWindow* s : area->subWindowList())
            QTest::keyClick(s->widget(), Qt::Key_S, Qt::ControlModifier);
        // Qt deletes an object marked for later deletion only when its event loop gets to it, and
        // no loop runs here. Forcing it empties the area, which the next menu entry needs in order
        // to count exactly two windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
    frmJURN::EstablecerFin({});
}

// Every control by keyboard: Tab and Shift+Tab leave both grids, Enter on a note moves it to the other grid.
TEST_F(VentanaFacturarAlbaranesTest, TheKeyboardMovesNotesAndLeavesTheGrids)
{
    notas(documentos::Lado::Venta);
    auto v = ventana(documentos::Lado::Venta);
    // No notes are moved: the invoice has its date, party and payment method, and all three notes
    // of party 1 are still available.
    preparar(v.get(), {});
    auto* disponibles = control<QTableWidget>(v.get(), "gridAlbaranesDisponibles");
    auto* seleccionados = control<QTableWidget>(v.get(), "gridAlbaranesSeleccionados");
    disponibles->setFocus();
    disponibles->setCurrentCell(0, 0);
    QTest::keyClick(disponibles, Qt::Key_Return);
    EXPECT_EQ(columna0(v.get(), "gridAlbaranesSeleccionados"), QStringList{"12"});
    // No cell is chosen again before this second Enter: after a move the grid must keep both the
    // focus and a current note.
    QTest::keyClick(disponibles, Qt::Key_Return);
    EXPECT_EQ(columna0(v.get(), "gridAlbaranesSeleccionados"), (QStringList{"12", "16"}));
    EXPECT_TRUE(disponibles->hasFocus());
    QTest::keyClick(disponibles, Qt::Key_Tab);
    EXPECT_FALSE(disponibles->hasFocus()) << "Tab leaves the grid of the available notes";
    seleccionados->setFocus();
    seleccionados->setCurrentCell(0, 0);
    QTest::keyClick(seleccionados, Qt::Key_Return);
    EXPECT_EQ(columna0(v.get(), "gridAlbaranesSeleccionados"), QStringList{"16"});
    EXPECT_EQ(columna0(v.get(), "gridAlbaranesDisponibles"), (QStringList{"15", "12"}));
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
    QTest::keyClick(seleccionados, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(seleccionados->hasFocus()) << "Shift+Tab leaves the grid of the selected notes";
    // Ctrl+Tab and Ctrl+Shift+Tab leave each grid for the control Tab and Shift+Tab go to
    const struct
    {
        const char* caso;
        Qt::Key tecla;
        Qt::KeyboardModifiers solo, conCtrl;
    } salidas[] = {
        {"forwards", Qt::Key_Tab, Qt::NoModifier, Qt::ControlModifier},
        {"backwards", Qt::Key_Backtab, Qt::ShiftModifier, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (QTableWidget* rejilla : {disponibles, seleccionados})
        for (const auto& c : salidas) {
            SCOPED_TRACE(rejilla->objectName().toStdString() + " " + c.caso);
            rejilla->setFocus();
            QTest::keyClick(rejilla, c.tecla, c.solo);
            // The target of the plain key is not written down but recorded, and the same key with
            // Ctrl must then reach the same control; the test holds even if the tab order changes.
            QWidget* destino = QApplication::focusWidget();
            ASSERT_NE(destino, rejilla);
            rejilla->setFocus();
            QTest::keyClick(rejilla, c.tecla, c.conCtrl);
            EXPECT_EQ(QApplication::focusWidget(), destino);
            EXPECT_EQ(columna0(v.get(), "gridAlbaranesSeleccionados"), QStringList{"16"}) << "no note moved";
        }
    // on a page of the tabs Ctrl+Tab turns the page
    auto* pestanas = control<QTabWidget>(v.get(), "tabFichero");
    // The sales window has two pages, so Ctrl+Tab from the second, index 1, wraps round to index
    // 0.
    pestanas->setCurrentIndex(1);
    control<QTreeWidget>(v.get(), "lvRecibos")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pestanas->currentIndex(), 0);
    // Enter on a focused button presses it
    auto* todos = control<QPushButton>(v.get(), "btnAgregarTodos");
    todos->setFocus();
    QTest::keyClick(todos, Qt::Key_Return);
    // The notes still available, 15 and 12, are added after note 16, which was already chosen.
    EXPECT_EQ(columna0(v.get(), "gridAlbaranesSeleccionados"), (QStringList{"16", "15", "12"}));
}

// A number box takes digits only, however the text arrives: Ctrl+V as the window system sends it (the control
// character 22 as its text) pastes "1" but not "1O", in the invoicing window and in the invoice editor alike.
TEST_F(VentanaFacturarAlbaranesTest, ANumberBoxTakesDigitsOnlyWhenTextIsPasted)
{
    notas(documentos::Lado::Venta);
    auto v = ventana(documentos::Lado::Venta);
    preparar(v.get(), {});
    // A second window with number boxes of the same indices, opened while the first is still
    // adding an invoice.
    auto editor = ventanaActiva<frmFacVentas>("Facturas de Venta");
    QTest::keyClick(editor.get(), Qt::Key_D, Qt::ControlModifier);
    auto pegar = [](QLineEdit* caja, const QString& texto) {
        QApplication::clipboard()->setText(texto);
        // The paste then replaces the whole content, so an accepted "1" leaves exactly "1" and a
        // rejected text leaves the old one.
        caja->selectAll();
        // sendKeyEvent lets the text that goes with the key be given explicitly, here character
        // 22, which a check looking only at typed characters could take for a non-digit.
        QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    };
    for (QWidget* w : {static_cast<QWidget*>(v.get()), static_cast<QWidget*>(editor.get())})
        for (int indice : {0, 4, 8}) {
            SCOPED_TRACE(w->objectName().toStdString() + " " + std::to_string(indice));
            QLineEdit* caja = bdCampo(w, indice);
            // the box left before runs its leave step first
            QApplication::setActiveWindow(w);
            caja->setFocus();
            // Read after the focus has arrived, so that it is the content the rejected paste must
            // leave alone. The "O" in the text pasted next is a letter, not a zero.
            const QString antes = caja->text();
            pegar(caja, "1O");
            EXPECT_EQ(caja->text(), antes);
            pegar(caja, "1");
            EXPECT_EQ(caja->text(), "1");
        }
    // Moving from box to box must not have raised a message either.
    EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join('|').toStdString();
}

// The close box asks about an invoice being prepared as "salir" does: Cancel keeps the window with the notes
// chosen, No closes it and writes nothing.
TEST_F(VentanaFacturarAlbaranesTest, TheCloseBoxAsksAboutTheInvoiceBeingPrepared)
{
    notas(documentos::Lado::Venta);
    auto v = ventana(documentos::Lado::Venta);
    preparar(v.get());
    const QString pregunta = "La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?";
    Respuestas::encolar(Respuesta::Cancelar);
    // close() returns false when the window refuses the close event, which is what Cancel must
    // cause.
    EXPECT_FALSE(v->close());
    EXPECT_EQ(Respuestas::textos(), QStringList{pregunta});
    EXPECT_EQ(columna0(v.get(), "gridAlbaranesSeleccionados"), (QStringList{"15", "12"}));
    Respuestas::encolar(Respuesta::No);
    EXPECT_TRUE(v->close());
    EXPECT_EQ(empresa->contar("Cabecera Facturas de Venta"), 0);
}

// Notes of two prompt-payment percentages: the window says its totals and schedule are those of two invoices,
// asks before making them, and prints both when asked to.
TEST_F(VentanaFacturarAlbaranesTest, NotesOfTwoPercentagesAreSaidToMakeTwoInvoicesAndBothArePrinted)
{
    const auto grabacion = print::UseRecordingPrinters();
    nota(Lado::Venta, 21, 1, {{"A1", "2", "20", "0", "21", "5,2", "Tornillo"}});
    nota(Lado::Venta, 22, 1, {{"A2", "1", "40", "0", "21", "0", "Tuerca"}});
    // Run before the window opens, so that note 22 already carries its 5 % when the notes are
    // read: 40,00 becomes 38,00, with 7,98 of tax.
    empresa->bd().execute("UPDATE [Cabecera Albaranes de Venta] SET [Descuento PP]=5 WHERE [Numero]=22");
    auto v = ventana(Lado::Venta);
    preparar(v.get(), {"21", "22"});
    // 50,48 and 38,00 + 7,98
    EXPECT_EQ(importe(v.get(), 8), "96,46");
    EXPECT_TRUE(control<QLabel>(v.get(), "etiImportes_8")->toolTip().contains("se crearán 2 facturas"));
    EXPECT_EQ(control<QTreeWidget>(v.get(), "lvRecibos")->toolTip(),
              control<QLabel>(v.get(), "etiImportes_8")->toolTip());
    // Three instalments for each of the two invoices.
    EXPECT_EQ(filasLista(v.get(), "lvRecibos").size(), 6);

    grabacion->limpiar();
    // The first answer goes to the question about making two invoices, the second to the one about
    // printing, which appears because the option still stands at "Preguntar".
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Si);
    QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(Respuestas::textos().size(), 2);
    EXPECT_TRUE(Respuestas::textos()[0].endsWith("¿Desea continuar?"));
    EXPECT_EQ(Respuestas::textos()[1], "Facturas nº 1 y 2 creadas correctamente.\n¿Desea imprimirlas ahora?");
    EXPECT_EQ(grabacion->documentosTerminados(), 2);
    // Each percentage gets an invoice of its own, with lines numbered from 1 again; the second
    // holds note 22 alone.
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 2), QStringList{"1:ALBARAN22:0:0"});
    // Saving empties the window, and the notice about two invoices must go with it.
    EXPECT_TRUE(control<QLabel>(v.get(), "etiImportes_8")->toolTip().isEmpty());
}
