/*
 * Drives the cash-close window as a clerk would, with keys and button clicks, and compares its
 * labels, list, dialogs, print-outs and invoice tables with what today's tickets should give. The
 * fixture builds the company and the main window anew for each test; a test writes tickets, opens
 * the window through the registry, fills it with F5 and closes the cash with button 1. Dialogs are
 * answered from a queue, so the answers must be queued before the action that shows them. Whether
 * the window has unloaded is read from a QPointer, which turns null once the window is deleted.
 */
#include "cashclose/ui/frmCierreCaja.h"
#include "calculations/TotalDocumento.h"
#include "cashclose/TicketsPendientes.h"
#include "cashclose/ui/VentanasCierre.h"
#include "common/RegistroVentanas.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/settings/Settings.h"
#include "printing/CodigosTPV.h"
#include "shell/ui/frmJURN.h"
#include "support/BloqueoEnSentencia.h"
#include "support/ListaPrueba.h"
#include "support/PrincipalPrueba.h"

#include "EmpresaCierre.h"
#include "platform/os/Reloj.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <sqlite3.h>

using namespace cierre_pruebas;
using namespace lista_prueba;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// The cash-close window inside the real main window, on today's date.
class frmCierreCajaTest : public EmpresaCierre
{
protected:
    // The base goes first because the main window is built on the folder of the company it
    // prepares. The two shortcuts are taken from the new environment, so they hold nothing useful
    // before this has run.
    void SetUp() override
    {
        EmpresaCierre::SetUp();
        entorno_ = std::make_unique<PrincipalPrueba>(empresa().carpeta(), [] { RegistrarVentanasCierre(); });
        grabacion = entorno_->grabacion;
        principal_ = entorno_->principal.get();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the windows go while the company they work on still exists.
        entorno_.reset();
        EmpresaCierre::TearDown();
    }
    static void Procesar() { PrincipalPrueba::Procesar(); }
    // Opens by the registered name and lets the pending events run, so that whatever the window
    // does on appearing, such as announcing an earlier close, is done on return. The pointer is
    // null if the registry gives no window of this class, and becomes null later when the window
    // is deleted.
    QPointer<frmCierreCaja> Abrir()
    {
        QPointer<frmCierreCaja> v = qobject_cast<frmCierreCaja*>(ventanas::Abrir("frmCierreCaja"));
        Procesar();
        return v;
    }
    // The events are processed after the key too, so the checks that follow see the finished
    // effect, including deferred deletions and focus changes.
    static void Tecla(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, tecla, m);
        Procesar();
    }
    // Buttons are found by object name, so the tests depend on the numbering btnCierre_0,
    // btnCierre_1 and so on, not on the captions.
    static QPushButton* Boton(QWidget* v, int i)
    {
        return v->findChild<QPushButton*>(QStringLiteral("btnCierre_%1").arg(i));
    }
    // Text of a value label. The label must exist, since the result of the search is used
    // directly.
    static QString Nombre(QWidget* v, int k)
    {
        return v->findChild<QLabel*>(QStringLiteral("etiNombre_%1").arg(k))->text();
    }
    static QString Campo(QWidget* v, int k)
    {
        return v->findChild<QLabel*>(QStringLiteral("etiCampo_%1").arg(k))->text();
    }
    // Writes a ticket with a single line of article A1, one unit at the given amount, so the
    // amount is also the ticket's total. The date comes from the same clock the window opens on; a
    // ticket of another day would not serve these tests.
    void Hoy(int32_t numero, const QString& forma, float importe) const
    {
        Escribir({numero, forma, {{"A1", 1, importe, 0, 2}}, std::nullopt, os::Hoy()});
    }
    // The window filled with two tickets of today, 1 in cash and 2 by card.
    QPointer<frmCierreCaja> ConDosTickets()
    {
        Hoy(1, "Efectivo", 20);
        Hoy(2, "Tarjeta", 5);
        QPointer<frmCierreCaja> v = Abrir();
        // The key goes to the list, but the window handles it; ultimaCarga then tells whether the
        // fill succeeded, which a close needs in order to invoice anything.
        Tecla(Lista(v), Qt::Key_F5);
        EXPECT_TRUE(v->ultimaCarga());
        return v;
    }

    // Shared with the recording printer: it collects the texts printed until limpiar empties it.
    std::shared_ptr<print::Grabacion> grabacion;
    // Not owned; it points into entorno_ and is valid only between SetUp and TearDown.
    frmJURN* principal_ = nullptr;

private:
    std::unique_ptr<PrincipalPrueba> entorno_;
};

} // namespace

TEST_F(frmCierreCajaTest, RegisteringTheWindowEnablesItsMenuItemWhichOpensItOnTodaysDate)
{
    auto* item = principal_->findChild<QAction*>("mnuInfCierreCaja");
    ASSERT_TRUE(item);
    // QAction::trigger does nothing on a disabled action, so a missing registration shows up here
    // and not as a puzzling lack of a subwindow.
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    Procesar();
    auto* sub = principal_->areaMdi()->activeSubWindow();
    ASSERT_TRUE(sub);
    auto* v = qobject_cast<frmCierreCaja*>(sub->widget());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Cierre de Caja");
    EXPECT_EQ(Nombre(v, 1), os::Hoy().toString("dd-MM-yyyy"));
    EXPECT_EQ(Campo(v, 2), "Suma Tickets Efectivo:");
    EXPECT_EQ(Nombre(v, 2), "");
    // Before the first fill the list has no columns at all. Other tests use this to tell "never
    // filled" from "filled with no tickets", which has six.
    EXPECT_EQ(Lista(v)->model()->columnCount(), 0);
    EXPECT_EQ(v->findChild<QComboBox*>("comImpresora")->currentText(), "Grabadora en LPT1:");
}

TEST_F(frmCierreCajaTest, F5ListsTheMovementsF8AndF9PrintThemAndHeaderClicksSortWithTheirIcons)
{
    Hoy(1, "Efectivo", 20);
    Hoy(2, "Tarjeta", 5);
    Hoy(3, "Efectivo", 7.5f);
    QPointer<frmCierreCaja> v = Abrir();
    ASSERT_TRUE(v);
    // Sent to a button on purpose: F5 has to work wherever the focus is, and must move it to the
    // list.
    Tecla(Boton(v, 3), Qt::Key_F5);
    EXPECT_EQ(Columna(v, 2), (QStringList{"1", "2", "3"}));
    // The caption now carries the count. Tickets 1 and 3 are in cash, 20 + 7.50 = 27.50, and
    // ticket 2 leaves 5.00 for the card.
    EXPECT_EQ(Campo(v, 2), "2 Tickets Efectivo:");
    EXPECT_EQ(Nombre(v, 2), "27,50");
    EXPECT_EQ(Nombre(v, 3), "5,00");
    EXPECT_EQ(Nombre(v, 11), "27,50");
    EXPECT_EQ(Nombre(v, 14), "4,00");
    EXPECT_TRUE(Lista(v)->hasFocus());
    EXPECT_FALSE(v->findChild<QProgressBar*>("pbListados")->isVisible());

    // The amounts sort as text, not as numbers: ascending gives 20,00 before 5,00 before 7,50
    // because "2" < "5" < "7". A second click on the same column reverses the order. Icon 1 marks
    // ascending, 2 descending and 0 a column that is not sorted.
    ClicCabecera(v, 4);
    EXPECT_EQ(Columna(v, 4), (QStringList{"20,00", "5,00", "7,50"}));
    EXPECT_EQ(Iconos(v), (QList<int>{0, 0, 0, 0, 1, 0}));
    ClicCabecera(v, 4);
    EXPECT_EQ(Columna(v, 4), (QStringList{"7,50", "5,00", "20,00"}));
    EXPECT_EQ(Iconos(v), (QList<int>{0, 0, 0, 0, 2, 0}));
    // A different column starts again in ascending order and takes the icon away from the previous
    // one. This order also puts the card ticket in the last row, which the printing below relies
    // on.
    ClicCabecera(v, 1);
    EXPECT_EQ(Columna(v, 1), (QStringList{"Efectivo", "Efectivo", "Tarjeta"}));
    EXPECT_EQ(Iconos(v), (QList<int>{0, 1, 0, 0, 0, 0}));

    Tecla(Lista(v), Qt::Key_F8);
    QStringList impreso = grabacion->textos();
    // contains and count on a QStringList compare whole entries, so each expected text has to be
    // printed as a piece of its own.
    EXPECT_TRUE(impreso.contains("Cierre de Caja"));
    EXPECT_EQ(impreso.count("Ticket de Venta"), 3);
    // Row 2 is the only card ticket after the sort by column 1. F9 prints just the selected row,
    // whereas F8 printed all three.
    Lista(v)->selectionModel()->select(Lista(v)->model()->index(2, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Without this the texts of F8 would still be there and the count of one would fail.
    grabacion->limpiar();
    Tecla(Lista(v), Qt::Key_F9);
    impreso = grabacion->textos();
    EXPECT_EQ(impreso.count("Ticket de Venta"), 1);
    EXPECT_TRUE(impreso.contains("Tarjeta"));
    EXPECT_FALSE(impreso.contains("Efectivo"));

    // rule 13: every button takes the focus in turn, and no two captions share an access key
    QStringList teclas;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10}) {
        EXPECT_EQ(Boton(v, i)->focusPolicy(), Qt::StrongFocus);
        const QString c = Boton(v, i)->text();
        const qsizetype y = c.indexOf('&');
        // A caption without an ampersand has no access key and is left out of the comparison.
        if (y >= 0)
            teclas << c.mid(y + 1, 1).toLower();
    }
    // removeDuplicates returns how many entries it removed, so 0 means that all the keys differ.
    EXPECT_EQ(teclas.removeDuplicates(), 0);
    EXPECT_FALSE(v->grab().isNull());
}

// However the fill is asked for, the list has the focus after it, to read the movements with the arrows.
TEST_F(frmCierreCajaTest, AFillLeavesTheFocusInTheListWhereverItWasAskedFrom)
{
    Hoy(1, "Efectivo", 20);
    QPointer<frmCierreCaja> v = Abrir();
    ASSERT_TRUE(v);
    const struct
    {
        const char* desde;
        Qt::Key tecla;
    } casos[] = {{"btnCierre_0", Qt::Key_Return}, {"comImpresora", Qt::Key_F5}, {"btnCierre_3", Qt::Key_F5}};
    for (const auto& c : casos) {
        auto* control = v->findChild<QWidget*>(c.desde);
        // The focus is set and checked first; otherwise a list that already had it would make the
        // check after the fill pass for nothing.
        control->setFocus();
        Procesar();
        ASSERT_TRUE(control->hasFocus()) << c.desde;
        Tecla(control, c.tecla);
        EXPECT_EQ(Lista(v)->model()->rowCount(), 1) << c.desde;
        EXPECT_TRUE(Lista(v)->hasFocus()) << c.desde << ": " << QApplication::focusWidget()->objectName().toStdString();
    }
}

TEST_F(frmCierreCajaTest, TheCloseBeforeAnyFillWritesNothingShowsNothingAndUnloads)
{
    Hoy(1, "Efectivo", 20);
    QPointer<frmCierreCaja> v = Abrir();
    ASSERT_TRUE(v);
    // No fill has taken place, so there is nothing to invoice and the button only closes the
    // window. The ticket has to remain pending.
    Boton(v, 1)->click();
    Procesar();
    EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 0);
    EXPECT_TRUE(cierre::TicketPendiente(1));
}

TEST_F(frmCierreCajaTest, TheCloseShowsTheCashThenTheCardMessageAfterItsCommitAndUnloads)
{
    QPointer<frmCierreCaja> v = ConDosTickets();
    // One answer for each message, cash and then card, because each form of payment gets its own
    // invoice.
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    Boton(v, 1)->click();
    Procesar();
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(
        Respuestas::textos(),
        (QStringList{"Se ha generado correctamente la factura nº 1\ncomo cierre de caja de los Tickets en Efectivo.",
                     "Se ha generado correctamente la factura nº 2\ncomo cierre de caja de los Tickets de Tarjeta."}));
    EXPECT_EQ(Respuestas::mostrados()[0].titulo, "Cierre de Caja");
    EXPECT_EQ(Contar("Tickets en Facturas de Venta"), 2);
    // Level 0 means that no transaction is left open once the window has gone.
    EXPECT_EQ(bd().transactionLevel(), 0);
}

// A ticket changed at the till after the fill refuses the close and the window stays, so that the clerk shows the
// close again and invoices it as it now stands.
TEST_F(frmCierreCajaTest, ARefusedCloseKeepsTheWindowOpenForAnotherFill)
{
    Hoy(1, "Efectivo", 20);
    QPointer<frmCierreCaja> v = Abrir();
    Tecla(Lista(v), Qt::Key_F5);
    ASSERT_TRUE(v->ultimaCarga());
    // Changes the price behind the window's back, from the 20 it shows to 25, so the close finds a
    // ticket that no longer matches the fill.
    bd().execute(QStringLiteral("UPDATE [Lineas Tickets de Venta] SET [Precio]=25 WHERE [Numero]=1"));
    Respuestas::encolar(Respuesta::Aceptar);
    Boton(v, 1)->click();
    Procesar();
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(Respuestas::textos(),
              QStringList({"No se ha facturado el cierre de caja: El importe del ticket nº 1 ha cambiado.\nVuelva a "
                           "mostrar el cierre de caja para facturar los tickets pendientes."}));
    EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 0);

    Respuestas::limpiar();
    Tecla(Lista(v), Qt::Key_F5);
    Respuestas::encolar(Respuesta::Aceptar);
    Boton(v, 1)->click();
    Procesar();
    EXPECT_TRUE(v.isNull());
    // The invoice is number 1, as the refused close wrote none, and its total is the new price of
    // 25, not the 20 first shown.
    EXPECT_EQ(ValDoble(TotalDocumento(1, "Facturas de Venta", QString(), "Total")), 25.0);
}

// The file busy when the close begins: nothing is written, the message says that the file is busy, and the window
// keeps its fill; the clerk closes again and the tickets are invoiced once.
TEST_F(frmCierreCajaTest, ABusyFileKeepsTheWindowWithItsFillAndTheNextCloseInvoicesOnce)
{
    QPointer<frmCierreCaja> v = ConDosTickets();
    {
        // The lock is met when the close starts its transaction, before any write. The block
        // limits its life, so the second close further down finds the file free.
        BloqueoEnSentencia bloqueo(bd().handle(), empresa().ruta(), "BEGIN IMMEDIATE");
        Respuestas::encolar(Respuesta::Aceptar);
        Boton(v, 1)->click();
        Procesar();
        // Proves that the close did run into the lock; without it the checks below could pass for
        // another reason.
        EXPECT_EQ(bloqueo.bloqueadas(), 1);
    }
    ASSERT_FALSE(v.isNull());
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].contains("lo está usando otro usuario"))
        << Respuestas::textos()[0].toStdString();
    EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 0);
    EXPECT_TRUE(v->ultimaCarga());
    EXPECT_EQ(Nombre(v, 2), "20,00");

    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    Boton(v, 1)->click();
    Procesar();
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(Respuestas::textos().size(), 2);
    // Two of each: one header, one line, one receipt and one ticket link per ticket. Anything left
    // behind by the first attempt would raise these counts.
    EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 2);
    EXPECT_EQ(Contar("Lineas Facturas de Venta"), 2);
    EXPECT_EQ(Contar("Recibos de Clientes"), 2);
    EXPECT_EQ(Contar("Tickets en Facturas de Venta"), 2);
    EXPECT_FALSE(cierre::TicketPendiente(1));
    EXPECT_FALSE(cierre::TicketPendiente(2));
}

TEST_F(frmCierreCajaTest, AnEarlierCloseIsAnnouncedOnceAndNoPendingTicketOnceAFill)
{
    Fila("Cabecera Facturas de Venta", {{"Numero", 4}, {"Fecha", db::Variant(os::Hoy())}, {"Cierre Caja", true}});
    // Queued before opening, since the announcement comes while the window opens.
    Respuestas::encolar(Respuesta::Aceptar);
    QPointer<frmCierreCaja> v = Abrir();
    ASSERT_TRUE(v);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_EQ(Respuestas::textos()[0], "Ya existe un cierre de caja con fecha " + os::Hoy().toString("dd-MM-yyyy") +
                                           "\nen la factura de venta nº 4");
    // Activating a subwindow again must not repeat the announcement, so the number of texts stays
    // at one.
    principal_->areaMdi()->activateNextSubWindow();
    Procesar();
    EXPECT_EQ(Respuestas::textos().size(), 1);

    Respuestas::encolar(Respuesta::Aceptar);
    Tecla(Lista(v), Qt::Key_F5);
    EXPECT_EQ(Respuestas::textos().size(), 2);
    EXPECT_EQ(Respuestas::textos()[1], "No existe ningún ticket pendiente de facturar.\n ");
    // A fill without tickets still succeeds: it shows zeros and the six columns. A failed one
    // leaves the labels blank.
    EXPECT_EQ(Campo(v, 2), "0 Tickets Efectivo:");
    EXPECT_EQ(Nombre(v, 11), "0,00");
    EXPECT_EQ(Lista(v)->model()->columnCount(), 6);
    EXPECT_EQ(Lista(v)->model()->rowCount(), 0);
    v->close();
}

TEST_F(frmCierreCajaTest, AFailedFillClearsTheListAndEveryTotalSoThatNothingIsLeftToClose)
{
    Hoy(1, "Efectivo", 20);
    QPointer<frmCierreCaja> v = Abrir();
    Tecla(Lista(v), Qt::Key_F5);
    ASSERT_EQ(Nombre(v, 2), "20,00");
    // Takes away a table the fill reads, so that the second fill fails after a good one has left
    // its totals on the window.
    ASSERT_EQ(
        sqlite3_exec(bd().handle(), "ALTER TABLE \"Gastos\" RENAME TO \"Gastos Viejos\"", nullptr, nullptr, nullptr),
        SQLITE_OK);
    Respuestas::encolar(Respuesta::Aceptar);
    Tecla(Lista(v), Qt::Key_F5);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith("Se ha producido el error nº "));
    EXPECT_EQ(Lista(v)->model()->rowCount(), 0);
    for (int k : {2, 3, 4, 5, 6, 8, 9, 11, 14, 15})
        EXPECT_EQ(Nombre(v, k), "") << k;
    EXPECT_EQ(Campo(v, 2), "Suma Tickets Efectivo:");
    EXPECT_FALSE(v->ultimaCarga());
    // The earlier good fill must not be invoiced after the failure, so the close writes nothing
    // and the ticket is still pending.
    Boton(v, 1)->click();
    Procesar();
    EXPECT_EQ(Contar("Cabecera Facturas de Venta"), 0);
    EXPECT_TRUE(cierre::TicketPendiente(1));
}

TEST_F(frmCierreCajaTest, WhileTheSalesJournalRunsNothingElseOfTheWindowRunsNorDoesItClose)
{
    Fila("Articulos", {{"Referencia", "A1"}, {"Descripcion Corta", "Pan"}});
    Hoy(1, "Efectivo", 20);
    settings::SaveSetting(kSeccionTPV, "TicketModelo", "[Windows]. Grabadora en LPT1:");
    QPointer<frmCierreCaja> v = Abrir();
    ASSERT_TRUE(v);
    // delivered at the report's first turn of the event loop
    bool botonesActivos = true;
    QTimer::singleShot(0, v, [&] { botonesActivos = Boton(v, 0)->isEnabled() || Boton(v, 2)->isEnabled(); });
    // Posted, not sent, so the keys wait in the queue until the report turns the event loop. Qt
    // takes ownership of posted events, which therefore have to be on the heap.
    QCoreApplication::postEvent(Lista(v), new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier));
    QCoreApplication::postEvent(Lista(v), new QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier));
    Boton(v, 5)->click();
    Procesar();
    ASSERT_FALSE(v.isNull()) << "the window was not closed under the report";
    EXPECT_FALSE(botonesActivos);
    // Checked after Procesar, so F5 was dropped and not merely put off until the end of the
    // report.
    EXPECT_EQ(Lista(v)->model()->columnCount(), 0) << "F5 did not run inside the report";
    EXPECT_TRUE(Boton(v, 0)->isEnabled());
    // The twelve blanks belong to the expected text because the whole entry is compared.
    EXPECT_TRUE(grabacion->textos().contains(QString(12, ' ') + "Diario de Ventas"));
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    EXPECT_FALSE(v->findChild<QProgressBar*>("pbListados")->isVisible());
    v->close();
}
