/*
 * Drives the sales and purchase invoice editors as a clerk would, with keystrokes and clicks on
 * real Qt widgets over a test company's database, and checks what is shown, stored and asked. Data
 * goes in through the fixture's helpers or through the editor itself, then comes back from widget
 * texts, table counts and stored fields. Answers to message boxes are queued in Respuestas before
 * the key that raises them, and the texts asked collect there for checking. Dialogs of other areas
 * are replaced by VentanaFalsa objects, which record the values they were called with. Within a
 * test the steps run on one window, so each starts from the state the previous one left.
 */
#include "common/BusquedaControles.h"
#include "documents/ControlesVentana.h"
#include "documents/ui/RejillaLineas.h"
#include "invoices/EmpresaFacturas.h"
#include "invoices/ui/VentanasFacturas.h"
#include "invoices/ui/frmFacCompras.h"
#include "invoices/ui/frmFacVentas.h"
#include "platform/os/Reloj.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/ui/Respuestas.h"
#include "shell/ui/frmJURN.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

using namespace controles_ventana;

class VentanaFacturaTest : public EmpresaFacturas
{
protected:
    // An empty codigo opens the editor with no invoice shown. The document type follows from the
    // window class, and a V other than frmFacVentas is taken as purchases. The caller owns the
    // window, which goes with the unique_ptr at the end of the test.
    template <class V> std::unique_ptr<V> ventana(const QString& codigo = QString())
    {
        return ventanaActiva<V>(std::is_same_v<V, frmFacVentas> ? "Facturas de Venta" : "Facturas de Compra", codigo);
    }
    // The windows of other areas opened without waiting: "CodigoBusqueda NombreDocumento" each.
    static QStringList abiertas()
    {
        // The editors under test may be in the same window list; they are left out because a
        // property that was never set reads as false.
        QStringList s;
        for (QWidget* w : ventanas::Ventanas())
            if (w->property("falsa").toBool())
                s << w->property("CodigoBusqueda").toString() + " " + w->property("NombreDocumento").toString();
        return s;
    }
    // The captions keep their ampersands, so comparing them also checks the access key of each
    // tab.
    static QStringList pestanas(QWidget* v)
    {
        QStringList s;
        auto* t = control<QTabWidget>(v, "tabFichero");
        for (int i = 0; i < t->count(); ++i)
            s << t->tabText(i);
        return s;
    }

    // A sales invoice made from notes 12 and 15, with two stored receipts, linking tickets 101 and 102.
    void facturaDeNotas() const
    {
        // Note 12 adds 2 × 50 + 4 × 10 = 140, and its 2 % discount is worth 2,80. That amount
        // returns in the invoice as a percentage of the whole sum.
        albaran(Lado::Venta, 12, QDate(2024, 3, 4), 2,
                {{"A1", "2", "50", "0", "21", "5,2", "Tornillo"}, {"A2", "4", "10", "0", "10", "1,4", "Tuerca"}});
        albaran(Lado::Venta, 15, QDate(2024, 3, 9), 0, {{"A1", "1", "60", "0", "21", "5,2", "Tornillo"}});
        // The first two entries name the notes stored above by their numbers; the third is a line
        // of the invoice's own, 3 × 2 = 6. The sum is therefore 140 + 60 + 6 = 206.
        guardada(Lado::Venta, 7, 1, {{"ALBARAN12"}, {"ALBARAN15"}, {"A2", "3", "2", "0", "10", "1,4", "Tuerca"}}, true);
        // There is no WHERE clause, so the update reaches every sales invoice stored so far. Call
        // this helper before storing another one whose address or withholding matters. The 15 in
        // Retencion enters the total checked on the tabs.
        empresa->bd().execute("UPDATE [Cabecera Facturas de Venta] SET [Razon Social]='García', [Domicilio]='Mayor 1', "
                              "[Codigo Postal]=8001, [Poblacion]='Barcelona', [Provincia]='Barcelona', "
                              "[Telefono]='931112233', [Retencion]=15, [Observaciones]='Entrega en tienda'");
        // The two receipts add up to the invoice total, 100 + 119,24 = 219,24, which leaves
        // nothing outstanding. Changing a price, discount or tax above means changing the second
        // amount too.
        recibo(Lado::Venta, 8, 7, 100);
        recibo(Lado::Venta, 9, 7, 119.24f, "Pagado");
        // Each ticket takes three inserts: its header, one line that gives it the amount 12,10,
        // and the row that ties it to invoice 7.
        for (int32_t t : {101, 102}) {
            empresa->insertar("Cabecera Tickets de Venta", {{"Numero", t}, {"Fecha", db::Variant(QDate(2024, 3, 1))}});
            linea("Lineas Tickets de Venta", t, 1, {"A1", "1", "12,1"});
            empresa->insertar("Tickets en Facturas de Venta", {{"Numero Factura", 7}, {"Numero Ticket", t}});
        }
    }
};

} // namespace

// Walks one sales editor through its states in order: empty, adding, refused save, stored,
// changed, printing and closing. A step moved or removed changes what the later ones find, for
// instance whether an invoice is stored at all.
TEST_F(VentanaFacturaTest, TheStatesOfTheEditor)
{
    VentanaFalsa imprimir("frmImprimirDocumentos");
    auto v = ventana<frmFacVentas>();
    EXPECT_EQ(v->windowTitle(), "Facturas de Venta");
    // empty: only add, help and exit; the delete and print keys do nothing
    EXPECT_EQ(botonesActivos(v.get()), (QStringList{"añadir", "ayuda", "salir"}));
    EXPECT_FALSE(control(v.get(), "lvRecibos")->isEnabled());
    EXPECT_FALSE(control(v.get(), "chkCierreCaja")->isEnabled());
    QTest::keyClick(v.get(), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(v.get(), Qt::Key_I, Qt::ControlModifier);
    // No text at all means that deleting stopped before its confirmation, not that a confirmation
    // was answered.
    EXPECT_TRUE(Respuestas::textos().isEmpty());
    EXPECT_TRUE(imprimir.llamadas().isEmpty());

    // adding proposes number 1 and today; Esc in the number cancels back to the empty editor
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "1");
    EXPECT_EQ(bdCampo(v.get(), 1)->text(), os::Hoy().toString("dd-MM-yyyy"));
    EXPECT_TRUE(bdCampo(v.get(), 0)->isEnabled());
    EXPECT_TRUE(bdCampo(v.get(), 0)->hasFocus());
    EXPECT_TRUE(control(v.get(), "lvRecibos")->isEnabled());
    QTest::keyClick(bdCampo(v.get(), 0), Qt::Key_Escape);
    EXPECT_EQ(botonesActivos(v.get()), (QStringList{"añadir", "ayuda", "salir"}));

    // a new invoice of Pérez with payment method 3, moved away from: the question, Cancel stays
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    teclear(bdCampo(v.get(), 4), "2");
    EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_4")->text(), "Pérez");
    // Customer 2 has no payment method of its own, so one is typed. Method 3 splits the total in
    // two, hence the two rows proposed here and the two records in Recibos de Clientes after
    // saving.
    teclear(bdCampo(v.get(), 8), "3");
    EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_8")->text(), "Forma 3");
    EXPECT_EQ(filasLista(v.get(), "lvRecibos").size(), 2);
    const QString pregunta = "La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?";
    // (with no invoice stored the moving keys do nothing; the search asks)
    QTest::keyClick(v.get(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Respuestas::textos().isEmpty());
    // The answer must be waiting before the key is sent, because the question is asked and
    // answered inside keyClick.
    Respuestas::encolar(Respuesta::Cancelar);
    QTest::keyClick(v.get(), Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_EQ(Respuestas::textos().back(), pregunta);
    EXPECT_TRUE(bdCampo(v.get(), 0)->isEnabled()) << "still adding";
    // Yes saves, and the save refused by an empty date keeps the window as it was
    bdCampo(v.get(), 1)->selectAll();
    QTest::keyClick(bdCampo(v.get(), 1), Qt::Key_Backspace);
    // Two boxes appear in a row, so two answers are queued in that order: Si for the question
    // about saving, then Aceptar for the message about the empty date.
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(v.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Respuestas::textos().back(), "Fecha:. Campo a rellenar obligatorio.");
    EXPECT_EQ(empresa->contar("Cabecera Facturas de Venta"), 0);
    EXPECT_EQ(bdCampo(v.get(), 4)->text(), "2");
    // Six digits without separators are enough: 310124 is rewritten as 31-01-2024 when the box is
    // left.
    teclear(bdCampo(v.get(), 1), "310124");
    EXPECT_EQ(bdCampo(v.get(), 1)->text(), "31-01-2024");
    QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(empresa->contar("Cabecera Facturas de Venta"), 1);
    EXPECT_EQ(empresa->contar("Recibos de Clientes"), 2);
    // Once stored, the number identifies the record and can no longer be edited; the box was
    // enabled while adding.
    EXPECT_FALSE(bdCampo(v.get(), 0)->isEnabled());
    EXPECT_FALSE(boton(v.get(), "guardar")->isEnabled());
    EXPECT_TRUE(boton(v.get(), "eliminar")->isEnabled());

    // a stored invoice changed is dropped without a question; the cash-close box is a change
    QTest::keyClicks(control<QPlainTextEdit>(v.get(), "bdCampo_5"), "Fragil");
    EXPECT_TRUE(boton(v.get(), "guardar")->isEnabled());
    // Only one invoice is stored, so the move ends on that same invoice, and the emptied notes box
    // shows that it was read again.
    QTest::keyClick(v.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(control<QPlainTextEdit>(v.get(), "bdCampo_5")->toPlainText(), "");
    EXPECT_FALSE(boton(v.get(), "guardar")->isEnabled());
    control<QCheckBox>(v.get(), "chkCierreCaja")->click();
    EXPECT_TRUE(boton(v.get(), "guardar")->isEnabled());
    // Cancelling a change to a stored invoice brings back its saved values, so the tick is gone
    // while the invoice stays on screen.
    QTest::keyClick(v.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(control<QCheckBox>(v.get(), "chkCierreCaja")->isChecked());

    // the withholding is rewritten with the discount decimals and taken off the total
    teclear(bdCampo(v.get(), 27), "15");
    EXPECT_EQ(bdCampo(v.get(), 27)->text(), "15,00");
    EXPECT_TRUE(boton(v.get(), "guardar")->isEnabled());

    // printing hands the stored invoice to the print dialog
    QTest::keyClick(v.get(), Qt::Key_I, Qt::ControlModifier);
    // This has to be an ASSERT, since front() on an empty list is undefined behaviour and would
    // end the run instead of failing the test.
    ASSERT_EQ(imprimir.llamadas().size(), 1);
    EXPECT_EQ(imprimir.llamadas().front().value("tabla").toString(), "Cabecera Facturas de Venta");
    EXPECT_EQ(imprimir.llamadas().front().value("CodigoRegistro").toString(), "1");
    EXPECT_EQ(imprimir.llamadas().front().value("etiFormato2").toString(), "6 - Factura de venta A4");

    // the close box while adding asks as exit does
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    // No gives up the new invoice and lets the window close, so close() returns true.
    Respuestas::encolar(Respuesta::No);
    EXPECT_TRUE(v->close());
    EXPECT_EQ(Respuestas::textos().back(), pregunta);
}

// Opening and printing work on rows of the receipts list, which can be stored receipts or a
// schedule merely proposed. The test first shows that stored rows respond, then that proposed rows
// do not.
TEST_F(VentanaFacturaTest, TheListsOpenAndPrintOnlyStoredReceipts)
{
    VentanaFalsa imprimir("frmImprimirDocumentos");
    // The second argument makes these windows open without waiting, so they stay open and
    // abiertas() can list them.
    VentanaFalsa recibos("frmRecibosPagos", false);
    VentanaFalsa tickets("frmTicketVentas", false);
    facturaDeNotas();
    auto v = ventana<frmFacVentas>("7");
    EXPECT_EQ(filasLista(v.get(), "lvRecibos"),
              (QStringList{"8 01-03-2024 100,00 Pendiente", "9 01-03-2024 119,24 Pagado"}));
    EXPECT_EQ(filasLista(v.get(), "lvTickets"), (QStringList{"101 01-03-2024 12,10", "102 01-03-2024 12,10"}));
    auto* lista = control<QTreeWidget>(v.get(), "lvRecibos");
    // No row has been chosen yet, and F6 opens receipt 8: the first row is already current after
    // loading. The button next to the list then opens receipt 9, once the second row is made
    // current.
    QTest::keyClick(v.get(), Qt::Key_F6);
    lista->setCurrentItem(lista->topLevelItem(1));
    control<QPushButton>(v.get(), "btnBuscar_9")->click();
    QTest::keyClick(v.get(), Qt::Key_F7);
    EXPECT_EQ(abiertas(), (QStringList{"8 Recibos de Clientes", "9 Recibos de Clientes", "101 Tickets de Venta"}));
    QTest::keyClick(v.get(), Qt::Key_F8);
    ASSERT_EQ(imprimir.llamadas().size(), 1);
    const QVariantMap llamada = imprimir.llamadas().front();
    EXPECT_EQ(llamada.value("tabla").toString(), "Recibos de Clientes");
    EXPECT_EQ(llamada.value("CodigoFormato").toInt(), 10);
    // The second row is still current, so F8 prints receipt 9.
    EXPECT_EQ(llamada.value("CodigoRegistro").toString(), "9");
    EXPECT_EQ(llamada.value("etiFormato2").toString(), "10 - Recibo A4");

    // once a change proposes the schedule again, its rows are no receipts: nothing opens or prints
    teclear(bdCampo(v.get(), 20), "3");
    // These two conditions give the following checks their meaning. With an empty list, or with
    // the schedule still stored, finding nothing newly opened would prove nothing about proposed
    // rows.
    ASSERT_FALSE(v->factura()->plazosGuardados());
    ASSERT_FALSE(filasLista(v.get(), "lvRecibos").isEmpty());
    QTest::keyClick(v.get(), Qt::Key_F6);
    QTest::keyClick(v.get(), Qt::Key_F8);
    control<QPushButton>(v.get(), "btnBuscar_9")->click();
    control<QPushButton>(v.get(), "btnBuscar_10")->click();
    // The signal is emitted directly, which reaches the double-click handler without working out
    // where the row lies on screen.
    emit lista->itemDoubleClicked(lista->topLevelItem(0), 0);
    // Still the three windows and, below, the one print call from before the change.
    EXPECT_EQ(abiertas().size(), 3);
    EXPECT_EQ(imprimir.llamadas().size(), 1);
    // while adding, printing a receipt says that the invoice must be saved first
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    teclear(bdCampo(v.get(), 4), "2");
    teclear(bdCampo(v.get(), 8), "3");
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(v.get(), Qt::Key_F8);
    EXPECT_EQ(Respuestas::textos().back(),
              "No existe ninguna Factura de Venta activa.\nDebe de guardar la Factura de Venta "
              "que se está creando.");
    EXPECT_EQ(imprimir.llamadas().size(), 1);
}

TEST_F(VentanaFacturaTest, TheTillThatIsNotThereIsSaidSo)
{
    facturaDeNotas();
    auto v = ventana<frmFacVentas>("7");
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(v.get(), Qt::Key_F7);
    ASSERT_FALSE(Respuestas::textos().isEmpty());
    EXPECT_TRUE(Respuestas::textos().back().contains("'frmTicketVentas': no existe en el programa"))
        << Respuestas::textos().back().toStdString();
}

TEST_F(VentanaFacturaTest, WhatThePurchaseEditorDoesDifferently)
{
    VentanaFalsa buscar("frmBuscar");
    auto ventas = ventana<frmFacVentas>();
    auto compras = ventana<frmFacCompras>();
    EXPECT_EQ(pestanas(ventas.get()), (QStringList{"Datos de &Envío", "&Recibos", "C&ierre Caja"}));
    EXPECT_EQ(pestanas(compras.get()), (QStringList{"&Pagos"}));
    auto* tab = control<QTabWidget>(ventas.get(), "tabFichero");
    EXPECT_TRUE(tab->isAncestorOf(bdCampo(ventas.get(), 8))) << "the sales payment method is on the delivery tab";
    EXPECT_FALSE(control<QTabWidget>(compras.get(), "tabFichero")->isAncestorOf(bdCampo(compras.get(), 8)));
    // These controls belong to the sales editor alone. findChild is called directly because a null
    // pointer is the expected result.
    for (const char* nombre : {"lvRecibos", "lvTickets", "chkCierreCaja", "bdCampo_27", "bdCampo_11", "bdCampo_21"})
        EXPECT_EQ(compras->findChild<QWidget*>(nombre), nullptr) << nombre;
    EXPECT_EQ(ventas->findChild<QWidget*>("bdCampo_3"), nullptr);
    EXPECT_NE(compras->findChild<QWidget*>("lvPagos"), nullptr);
    EXPECT_EQ(control<QLabel>(compras.get(), "etiCampo_3")->text(), "Su Nº Fact.:");
    EXPECT_EQ(control<QLabel>(compras.get(), "etiCampo_4")->text(), "Proveedor:");
    EXPECT_EQ(control<QLabel>(ventas.get(), "Label9")->text(), "%        Retención");
    EXPECT_EQ(control<QPushButton>(compras.get(), "btnBuscar_9")->toolTip(), "Muestra el pago seleccionado (F6)");
    EXPECT_EQ(control<QPushButton>(compras.get(), "btnBuscar_10")->toolTip(), "Imprime el pago seleccionado (F8)");
    EXPECT_EQ(control<QPushButton>(compras.get(), "btnBuscar_4")->toolTip(), "Busca un proveedor");

    // the party's search and its hint, on the supplier table
    QApplication::setActiveWindow(compras.get());
    QTest::keyClick(compras.get(), Qt::Key_D, Qt::ControlModifier);
    // A widget receives the focus only in the active window, and two editors are open, so the
    // purchase window was activated first. Entering the box starts the timer of the search hint;
    // filling it in and moving on stops it.
    bdCampo(compras.get(), 4)->setFocus();
    EXPECT_TRUE(control<QTimer>(compras.get(), "timerBuscar_4")->isActive());
    QTest::keyClick(bdCampo(compras.get(), 4), Qt::Key_F4);
    ASSERT_EQ(buscar.llamadas().size(), 1);
    EXPECT_EQ(buscar.llamadas().front().value("tabla").toString(), "Proveedores");
    // the supplier brings its regime, discount and payment method; its invoice number is stored as typed
    teclear(bdCampo(compras.get(), 4), "1");
    EXPECT_FALSE(control<QTimer>(compras.get(), "timerBuscar_4")->isActive());
    // Supplier 1 fills in the discount and the payment method by itself. Method 1 has a single
    // instalment, which is why saving stores exactly one payment.
    EXPECT_EQ(bdCampo(compras.get(), 20)->text(), "3,00");
    EXPECT_EQ(bdCampo(compras.get(), 8)->text(), "1");
    EXPECT_EQ(compras->factura()->lineas().ImpuestosProveedor(), "E");
    teclear(bdCampo(compras.get(), 3), "F-2024/88");
    QTest::keyClick(compras.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(leer("Cabecera Facturas de Compra", db::Variant(1), "Su Factura").texto(), "F-2024/88");
    EXPECT_EQ(empresa->contar("Pagos a Proveedores"), 1);
    // F7 is no key of the purchase editor
    QTest::keyClick(compras.get(), Qt::Key_F7);
    // Besides F7, this covers the whole test: nothing done in either editor raised a message.
    EXPECT_TRUE(Respuestas::textos().isEmpty());
}

// Runs inside the real main window, so it also covers the registration of both classes and the
// menu entries that lead to them, which the tests above bypass by creating the editors directly.
TEST_F(VentanaFacturaTest, TheMenuOpensBothEditors)
{
    print::UseRecordingPrinters();
    // The function is set through a static member and would outlast this test, so the last line
    // replaces it with an empty one.
    frmJURN::EstablecerFin([] {});
    gMostrarSeleccionEmpresa = false;
    auto principal = std::make_unique<frmJURN>();
    RegistrarVentanasFacturas();
    principal->show();
    auto* area = principal->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    for (const auto& [menu, clase, tipo] : {std::tuple{"mnuVenFacturas", "frmFacVentas", "Facturas de Venta"},
                                            std::tuple{"mnuComFacturas", "frmFacCompras", "Facturas de Compra"}}) {
        SCOPED_TRACE(menu);
        ASSERT_TRUE(principal->accion(menu)->isEnabled());
        principal->Ejecutar(menu);
        ASSERT_EQ(area->subWindowList().size(), 1);
        QWidget* v = area->subWindowList().front()->widget();
        EXPECT_EQ(v->objectName(), clase);
        EXPECT_EQ(v->windowTitle(), tipo);
        QTest::keyClick(v, Qt::Key_S, Qt::ControlModifier);
        // deleteLater takes effect only when its event is delivered, which does not happen by
        // itself here. Without this line the closed window could still be in the area, and the
        // next round would count two.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
    // another window opens a stored invoice by name
    guardada(Lado::Compra, 3, 1, {{"A1", "1"}});
    // The window is named by its class and the invoice by its number as text, so the caller needs
    // no header of the purchase editor.
    AbrirFichaRelacionada("frmFacCompras", "3", "Facturas de Compra");
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(bdCampo(area->subWindowList().front()->widget(), 0)->text(), "3");
    frmJURN::EstablecerFin({});
}

TEST_F(VentanaFacturaTest, AnInvoiceFromNotesOnEveryTab)
{
    facturaDeNotas();
    auto v = ventana<frmFacVentas>("7");
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    // The three entries given for invoice 7 show as seven rows, because a note brings its own
    // heading and lines. Row 0 is the bold heading of note 12 and row 1 its first article, in
    // normal type.
    EXPECT_EQ(rejilla->model()->rowCount(), 7);
    EXPECT_EQ(rejilla->model()->index(0, ColDescripcion).data().toString(), "Albarán nº 12 del 04-03-2024");
    EXPECT_TRUE(rejilla->model()->index(0, ColDescripcion).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(rejilla->model()->index(1, ColDescripcion).data(Qt::FontRole).value<QFont>().bold());
    // Suma 206,00 less the notes' 2,80 (1,36 %), 15 % of the Base Imponible 203,1984 withheld, as stored
    EXPECT_EQ(bdCampo(v.get(), 20)->text(), "1,36");
    // The discount of 1,36 % applies to each tax base: 160 becomes 157,824 and 46 becomes 45,3744,
    // together 203,1984. Tax with surcharge adds 26,2 % of the first (41,35) and 11,4 % of the
    // second (5,17), giving 249,72. Taking off the 30,48 withheld leaves 219,24.
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_5")->text(), "203,20");
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_13")->text(), "30,48");
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_8")->text(), "219,24");
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_9")->text(), "219,24");
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_10")->text(), "0,00");
    auto* tab = control<QTabWidget>(v.get(), "tabFichero");
    const char* nombres[] = {"envio", "recibos", "cierre"};
    // Every tab is brought to the front even when no picture is wanted. The names are matched to
    // the tabs by position, so a new tab needs a name at its place in the array.
    for (int i = 0; i < tab->count(); ++i) {
        tab->setCurrentIndex(i);
        if (qEnvironmentVariableIsSet("JURN_CAPTURAS"))
            v->grab().save(QStringLiteral("/tmp/factura-venta-%1.png").arg(nombres[i]));
    }
    // Ten at 6 less 5 % is 57, or 68,97 with 21 % tax; the invoice's own line, 20 × 1,5 = 30,
    // comes to 33 with 10 %. The total is 101,97, and after the payment of 97,50 there remain
    // 4,47.
    albaran(Lado::Compra, 3, QDate(2024, 3, 2), 0, {{"A1", "10", "6", "5", "21", "0", "Tornillo"}});
    guardada(Lado::Compra, 4, 1, {{"ALBARAN3"}, {"A2", "20", "1,5", "0", "10", "0", "Tuerca"}});
    recibo(Lado::Compra, 1, 4, 97.5f);
    auto c = ventana<frmFacCompras>("4");
    EXPECT_EQ(control<QLabel>(c.get(), "etiImportes_8")->text(), "101,97");
    EXPECT_EQ(control<QLabel>(c.get(), "etiImportes_10")->text(), "4,47");
    if (qEnvironmentVariableIsSet("JURN_CAPTURAS"))
        c->grab().save("/tmp/factura-compra.png");
}

// An optional code box: a party without a payment method or a postal code (both stored as 0) leaves the boxes
// empty and asks nothing, on entry, on saving and when the invoice is shown again; a stored code shows whole,
// whatever the box lets one type.
TEST_F(VentanaFacturaTest, AStoredZeroShowsEmptyAndACodeShowsWhole)
{
    auto v = ventana<frmFacVentas>();
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    teclear(bdCampo(v.get(), 4), "2"); // Pérez: payment method 0, postal code 0
    EXPECT_EQ(bdCampo(v.get(), 8)->text(), "");
    EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_8")->text(), "");
    EXPECT_EQ(bdCampo(v.get(), 13)->text(), "");
    teclear(bdCampo(v.get(), 8), "");
    QTest::keyClick(bdCampo(v.get(), 8), Qt::Key_G, Qt::ControlModifier);
    // Comparing with an empty list, rather than testing isEmpty(), makes a failure print the text
    // that was asked.
    EXPECT_EQ(Respuestas::textos(), QStringList{});
    EXPECT_EQ(leer("Cabecera Facturas de Venta", db::Variant(1), "Forma de Pago").toLong(), 0);
    EXPECT_EQ(leer("Cabecera Facturas de Venta", db::Variant(1), "Codigo Postal").toLong(), 0);
    // The new window is created before the assignment destroys the old one, so for a moment both
    // exist.
    v = ventana<frmFacVentas>("1");
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "1");
    EXPECT_EQ(bdCampo(v.get(), 8)->text(), "");
    EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_8")->text(), "");
    EXPECT_EQ(bdCampo(v.get(), 13)->text(), "");

    // payment method 123 in a box that takes two digits, customer 1234567 in one of six
    formaPago(123, {{0, 100}});
    empresa->insertar("Clientes", {{"Codigo", 1234567}, {"Razon Social", "Largo"}, {"Codigo Postal", 8001}});
    guardada(Lado::Venta, 9, 1234567, {{"A1", "1", "10"}});
    // The WHERE clause keeps invoice 1, stored above with zeros, as it was.
    empresa->bd().execute("UPDATE [Cabecera Facturas de Venta] SET [Forma de Pago]=123, [Codigo Postal]=8001 "
                          "WHERE [Numero]=9");
    v = ventana<frmFacVentas>("9");
    EXPECT_EQ(bdCampo(v.get(), 4)->text(), "1234567");
    EXPECT_EQ(bdCampo(v.get(), 8)->text(), "123");
    EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_8")->text(), "Forma 123");
    // The postal code is stored as the number 8001 and shown with five digits, so the leading zero
    // has to be put back.
    EXPECT_EQ(bdCampo(v.get(), 13)->text(), "08001");
    auto* forma = bdCampo(v.get(), 8);
    forma->setFocus();
    // With the text selected, the first key replaces 123. Then 4 and 5 fill the two places and the
    // remaining digits are refused, although loading had put three digits in the same box.
    forma->selectAll();
    QTest::keyClicks(forma, "4567");
    EXPECT_EQ(forma->text(), "45") << "the limit holds for typing";
}
