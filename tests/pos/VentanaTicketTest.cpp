#include "EmpresaTPV.h"
#include "common/BusquedaControles.h"
#include "documents/ControlesVentana.h"
#include "documents/ui/RejillaLineas.h"
#include "input/ui/LectorTeclas.h"
#include "invoices/ui/VentanasFacturas.h"
#include "platform/settings/Settings.h"
#include "pos/ui/VentanasTPV.h"
#include "pos/ui/frmClienteTicket.h"
#include "pos/ui/frmFacturarTicket.h"
#include "pos/ui/frmTicketVentas.h"
#include "records/ui/TeclasAccesoRepetidas.h"
#include "shell/ui/frmJURN.h"
#include "support/TeclasSelladas.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

using namespace tpv;
using namespace controles_ventana;
using dlg::Respuestas;

namespace {

class VentanaTicketTest : public EmpresaTPV
{
protected:
    std::unique_ptr<frmTicketVentas> abrir()
    {
        auto v = std::make_unique<frmTicketVentas>();
        v->setProperty("NombreDocumento", "Tickets de Venta");
        v->show();
        QApplication::setActiveWindow(v.get());
        QCoreApplication::processEvents();
        return v;
    }
    // Keys go to the control that has the focus at each one, as on the keyboard.
    static void pulsar(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, tecla, m);
    }
    // Ticket 1 of Luis, one line of A1 at 12,10.
    void ticketGuardado() const
    {
        empresa.insertar("Cabecera Tickets de Venta",
                         {{"Numero", int32_t(1)}, {"Fecha", QDate(2026, 3, 1)}, {"Dependiente", int32_t(2)}});
        empresa.insertar("Lineas Tickets de Venta", {{"Numero", int32_t(1)},
                                                     {"Linea", int32_t(1)},
                                                     {"Articulo", "A1"},
                                                     {"Cantidad", 1.0f},
                                                     {"Precio", 12.1f},
                                                     {"IVA", 21.0f}});
    }
    static void escribir(QWidget* w, const QString& texto)
    {
        for (QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, ch.toLatin1());
    }
    // Articles whose reference, description and short description are the shop's label, at 1,00.
    void etiquetas(std::initializer_list<const char*> referencias) const
    {
        for (const char* r : referencias)
            empresa.insertar("Articulos", {{"Referencia", r},
                                           {"Descripcion", r},
                                           {"Descripcion Corta", r},
                                           {"Tipo Impuesto", 1},
                                           {"PVP 1", 1.0f},
                                           {"No Avisar Stock", true}});
    }
};

} // namespace

TEST_F(VentanaTicketTest, AWholeSaleByKeysOnly)
{
    Pty& cajon = usarCajon();
    formatoTicket();
    auto v = abrir();
    ASSERT_NE(v->controlador(), nullptr);
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    // Enter from the staff field goes on to the grid
    EXPECT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 4));
    pulsar(v.get(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), rejilla);
    escribir(v.get(), "A1");
    pulsar(v.get(), Qt::Key_Return);
    escribir(v.get(), "A2");
    pulsar(v.get(), Qt::Key_Return);
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_8")->text(), "14,30");
    pulsar(v.get(), Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 20));
    Respuestas::encolar(dlg::Respuesta::Si); // ¿Finalizar el ticket?
    Respuestas::encolar(dlg::Respuesta::No); // ¿Seguir haciendo tickets?
    for (int i = 0; i < 4; ++i)
        pulsar(v.get(), Qt::Key_Return); // 20, 21, payment, Entrega: armed, and leaving it finishes
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(cajon.leer(3), QByteArray("\x1bp0"));
    EXPECT_TRUE(grabacion->textos().contains("PIE"));
    EXPECT_EQ(v->controlador()->pantalla().nombre(5), "Cerrado");
}

TEST_F(VentanaTicketTest, TheKeyMapOnTheWindow)
{
    Pty& cajon = usarCajon();
    VentanaFalsa clientes("frmClienteTicket");
    clientes.responder({{"Resultado1", ""}});
    auto v = abrir();
    ControladorTicket& t = *v->controlador();
    pulsar(v.get(), Qt::Key_Return);
    escribir(v.get(), "A1");
    pulsar(v.get(), Qt::Key_Return);
    pulsar(v.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(tickets(), 1);
    // F2 with Shift starts a new ticket; Ctrl+Shift+D does nothing
    pulsar(v.get(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "2");
    pulsar(v.get(), Qt::Key_Return);
    escribir(v.get(), "A2");
    pulsar(v.get(), Qt::Key_Return);
    pulsar(v.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(t.lineas().celda(1, documentos::ColArticulo), "A2");
    // F8 opens the drawer, Ctrl+F8 refunds the ticket
    pulsar(v.get(), Qt::Key_F8);
    EXPECT_EQ(cajon.leer(3), QByteArray("\x1bp0"));
    pulsar(v.get(), Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(t.lineas().celda(1, documentos::ColCantidad), "-1,00");
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_8")->text(), "-2,20");
    // Ctrl+F5: a line below the current one and the customer dialog
    t.lineas().irA(1, documentos::ColArticulo);
    pulsar(v.get(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(t.lineas().filas(), 3);
    EXPECT_EQ(clientes.llamadas().size(), 1);
    // the timers write their prompt into the till's own status bar when they tick
    auto* panel = control<QLabel>(v.get(), "PanelTicket_1");
    QMetaObject::invokeMethod(control<QTimer>(v.get(), "timerBuscar_9"), "timeout");
    EXPECT_EQ(panel->text(), "  F4 Buscar Artículo   F9 Cantidad   F12 Terminar Ticket ");
    // F12: the total, then the discount field; Esc in the number field cancels the new ticket
    pulsar(v.get(), Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 20));
    EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_0")->text(), "TOTAL");
    bdCampo(v.get(), 0)->setFocus();
    Respuestas::encolar(dlg::Respuesta::Si); // ¿Desea abandonar el ticket actual?
    pulsar(v.get(), Qt::Key_Escape);
    EXPECT_FALSE(t.creando());
    EXPECT_EQ(bdCampo(v.get(), 0)->text(), "1");
    EXPECT_FALSE(bdCampo(v.get(), 0)->isEnabled());
    // Ctrl+S leaves the window
    pulsar(v.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(v->isVisible());
}

TEST_F(VentanaTicketTest, TheCustomerDialogByKeys)
{
    settings::SaveSetting("Tickets", "UltimoCliente", "4");
    frmClienteTicket d;
    d.show();
    QApplication::setActiveWindow(&d);
    QCoreApplication::processEvents();
    auto* codigo = control<QLineEdit>(&d, "bdCampo_1");
    EXPECT_EQ(codigo->text(), "4");
    EXPECT_EQ(control<QLabel>(&d, "etiNombre_1")->text(), "Pérez");
    codigo->setFocus();
    codigo->selectAll();
    QTest::keyClicks(codigo, "9x"); // letters are refused
    EXPECT_EQ(codigo->text(), "9");
    Respuestas::encolar(dlg::Respuesta::No); // "El código 9 no existe." / "¿Desea darlo de alta?"
    pulsar(&d, Qt::Key_Return);
    EXPECT_EQ(control<QLabel>(&d, "etiNombre_1")->text(), kNoExiste);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(&d, "btnAceptar"));
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    pulsar(&d, Qt::Key_Return); // Enter presses Aceptar
    EXPECT_EQ(Respuestas::textos().last(), "Cliente no válido.");
    EXPECT_TRUE(d.isVisible());
    codigo->setFocus();
    codigo->selectAll();
    QTest::keyClicks(codigo, "3");
    pulsar(&d, Qt::Key_Return);
    pulsar(&d, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Resultado1(), "3");
    EXPECT_EQ(settings::GetSetting("Tickets", "UltimoCliente"), "3");
}

TEST_F(VentanaTicketTest, OneTicketInvoicedFromItsWindow)
{
    ticketGuardado();
    frmFacturarTicket v;
    v.show();
    QApplication::setActiveWindow(&v);
    QCoreApplication::processEvents();
    control<QComboBox>(&v, "comOpcionesImpresion")->setCurrentText("No");
    auto* ticket = control<QLineEdit>(&v, "bdCampo_1");
    ticket->setFocus();
    QTest::keyClicks(ticket, "1");
    pulsar(&v, Qt::Key_Return);
    EXPECT_TRUE(control<QLabel>(&v, "etiNombre_1")->text().endsWith("Importe: 12,10"));
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(&v, "bdCampo_5"));
    QTest::keyClicks(QApplication::focusWidget(), "3");
    for (int i = 0; i < 3; ++i)
        pulsar(&v, Qt::Key_Return); // the customer, the format, the option
    EXPECT_EQ(control<QLabel>(&v, "etiNombre_5")->text(), "García");
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(&v, "btnAceptar"));
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    pulsar(&v, Qt::Key_Return);
    EXPECT_EQ(Respuestas::textos().last(), "Factura nº 1 creada correctamente.");
    EXPECT_EQ(ticket->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), ticket);
}

TEST_F(VentanaTicketTest, ABarCodeShowsWholeInTheArticleColumn)
{
    empresa.insertar("Articulos", {{"Referencia", "8410001000012"},
                                   {"Descripcion", "Leche"},
                                   {"Descripcion Corta", "Leche"},
                                   {"Tipo Impuesto", 1},
                                   {"PVP 1", 1.0f},
                                   {"No Avisar Stock", true}});
    auto v = abrir();
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    pulsar(v.get(), Qt::Key_Return);
    escribir(v.get(), "8410001000012");
    pulsar(v.get(), Qt::Key_Return);
    const QModelIndex celda = rejilla->model()->index(0, documentos::ColArticulo);
    ASSERT_EQ(celda.data().toString(), "8410001000012");
    // the cell keeps a margin on either side of its text
    EXPECT_GE(rejilla->visualRect(celda).width(), rejilla->fontMetrics().horizontalAdvance("8410001000012") + 8);
}

TEST_F(VentanaTicketTest, TheMenuAndF7OfASalesInvoiceOpenTheTill)
{
    ticketGuardado();
    // a cash-close invoice that carries ticket 1
    empresa.insertar(
        "Cabecera Facturas de Venta",
        {{"Numero", int32_t(7)}, {"Fecha", QDate(2026, 3, 1)}, {"Cliente", int32_t(1)}, {"Cierre Caja", true}});
    empresa.insertar("Tickets en Facturas de Venta", {{"Numero Factura", int32_t(7)}, {"Numero Ticket", int32_t(1)}});
    frmJURN::EstablecerFin([] {});
    gMostrarSeleccionEmpresa = false;
    auto principal = std::make_unique<frmJURN>();
    RegistrarVentanasTPV();
    RegistrarVentanasFacturas();
    principal->show();
    QMdiArea* area = principal->areaMdi();
    auto abierta = [area](const char* nombre) -> QWidget* {
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->widget() && s->widget()->objectName() == nombre)
                return s->widget();
        return nullptr;
    };
    // the two menu commands open the real windows
    for (const auto& [menu, clase] :
         {std::pair{"mnuVenTickets", "frmTicketVentas"}, std::pair{"mnuVenFacTicket", "frmFacturarTicket"}}) {
        SCOPED_TRACE(menu);
        ASSERT_TRUE(principal->accion(menu)->isEnabled());
        principal->Ejecutar(menu);
        QCoreApplication::processEvents();
        QWidget* v = abierta(clase);
        ASSERT_NE(v, nullptr);
        // the till opens on a new ticket, without lines: Ctrl+S leaves without a question
        QTest::keyClick(v, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(abierta(clase), nullptr);
    }
    // F7 of a sales invoice shows its ticket in the till
    AbrirFichaRelacionada("frmFacVentas", "7", "Facturas de Venta");
    QWidget* factura = abierta("frmFacVentas");
    ASSERT_NE(factura, nullptr);
    ASSERT_EQ(control<QTreeWidget>(factura, "lvTickets")->topLevelItemCount(), 1);
    QTest::keyClick(factura, Qt::Key_F7);
    QCoreApplication::processEvents();
    QWidget* till = abierta("frmTicketVentas");
    ASSERT_NE(till, nullptr);
    EXPECT_EQ(bdCampo(till, 0)->text(), "1");
    EXPECT_EQ(static_cast<frmTicketVentas*>(till)->controlador()->pantalla().nombre(5), "Cerrado");
    area->closeAllSubWindows();
    frmJURN::EstablecerFin({});
}

TEST_F(VentanaTicketTest, NoTwoCaptionsOfATillWindowShareAnAccessKey)
{
    auto till = abrir();
    EXPECT_EQ(TeclasAccesoRepetidas(till.get()), QStringList());
    frmClienteTicket cliente;
    EXPECT_EQ(TeclasAccesoRepetidas(&cliente), QStringList());
    frmFacturarTicket facturar;
    EXPECT_EQ(TeclasAccesoRepetidas(&facturar), QStringList());
}

TEST_F(VentanaTicketTest, AStoredCodeShowsWholeAndTypingKeepsToTheBoxsLength)
{
    empresa.insertar("Dependientes", {{"Codigo", int32_t(1234567)}, {"Nombre", "Eva"}});
    settings::SaveSetting("Tickets", "UltimoDependiente", "1234567");
    auto v = abrir();
    QLineEdit* dependiente = bdCampo(v.get(), 4);
    EXPECT_EQ(dependiente->text(), "1234567");
    dependiente->setFocus();
    dependiente->selectAll();
    QTest::keyClicks(dependiente, "98765432");
    EXPECT_EQ(dependiente->text(), "987654");
}

// Esc walks back from the lines to the number, where it gives the ticket up: with lines rung up that is asked
// first, No being the default; a new ticket with no line goes without a word.
TEST_F(VentanaTicketTest, EscBackFromTheLinesAsksBeforeGivingUpATicketWithLines)
{
    auto v = abrir();
    ControladorTicket& t = *v->controlador();
    pulsar(v.get(), Qt::Key_Return);
    escribir(v.get(), "A1");
    pulsar(v.get(), Qt::Key_Return);
    for (int i = 0; i < 2; ++i)
        pulsar(v.get(), Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 0));
    Respuestas::encolar(dlg::Respuesta::No);
    pulsar(v.get(), Qt::Key_Escape);
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(t.lineas().celda(1, documentos::ColArticulo), "A1");
    EXPECT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 0));
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(Respuestas::mostrados()[0].texto,
              "¿Desea abandonar el ticket actual?\nSe perderán las líneas que no se han guardado.");
    EXPECT_EQ(Respuestas::mostrados()[0].predeterminado, dlg::Predeterminado::Segundo);

    Respuestas::encolar(dlg::Respuesta::Si);
    pulsar(v.get(), Qt::Key_Escape);
    EXPECT_FALSE(t.creando());
    EXPECT_EQ(tickets(), 0);

    // a new ticket without lines
    pulsar(v.get(), Qt::Key_F2);
    ASSERT_TRUE(t.creando());
    bdCampo(v.get(), 0)->setFocus();
    pulsar(v.get(), Qt::Key_Escape);
    EXPECT_FALSE(t.creando());
    EXPECT_EQ(Respuestas::mostrados().size(), 2);
}

// A prefix the shop set for its scanner that cannot be one ("5]E": a clerk's quick "5" on a quantity would begin a
// code) is said when the till opens, naming its setting, its value and why; not again at the next opening while the
// setting holds it, and again for another value. Codes are read meanwhile as with no prefix.
TEST_F(VentanaTicketTest, APrefixThatCannotBeOneIsSaidOnceWhenTheTillOpens)
{
    settings::SaveSetting("OpcionesTPV", "InicioLector", "5]E");
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    auto v = abrir();
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(Respuestas::mostrados()[0].texto,
              "El ajuste InicioLector de la sección [OpcionesTPV] vale «5]E» y no puede ser el prefijo del lector: "
              "empieza por una cifra, que el dependiente teclea en las cantidades y los precios. Los códigos se leen "
              "como si el lector no enviara prefijo.");
    EXPECT_EQ(Respuestas::mostrados()[0].icono, dlg::Icono::Exclamacion);
    EXPECT_TRUE(v->controlador()->cargaCorrecta());
    EXPECT_EQ(LectorTeclas::Uno().lector().inicio, QString());

    v.reset();
    v = abrir();
    EXPECT_EQ(Respuestas::mostrados().size(), 1) << "said again at the next opening";

    v.reset();
    settings::SaveSetting("OpcionesTPV", "InicioLector", "-]E");
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    v = abrir();
    ASSERT_EQ(Respuestas::mostrados().size(), 2);
    EXPECT_TRUE(Respuestas::mostrados()[1].texto.contains(QStringLiteral("vale «-]E» y no puede ser el prefijo")))
        << Respuestas::mostrados()[1].texto.toStdString();
}

// Cancel to the save question of the close box gives the keys back to where they were: left nowhere, the till's
// keys would do nothing and Ctrl+S would ask to leave the program.
TEST_F(VentanaTicketTest, CancelToTheCloseBoxsQuestionGivesTheFocusBack)
{
    frmJURN::EstablecerFin([] {});
    gMostrarSeleccionEmpresa = false;
    auto principal = std::make_unique<frmJURN>();
    RegistrarVentanasTPV();
    principal->show();
    QApplication::setActiveWindow(principal.get());
    principal->Ejecutar("mnuVenTickets");
    QCoreApplication::processEvents();
    QMdiSubWindow* marco = principal->areaMdi()->subWindowList().value(0);
    ASSERT_NE(marco, nullptr);
    auto* v = static_cast<frmTicketVentas*>(marco->widget());
    pulsar(v, Qt::Key_Return);
    escribir(v, "A1");
    pulsar(v, Qt::Key_Return);
    auto* rejilla = control<RejillaLineas>(v, "gridArticulos");
    ASSERT_EQ(QApplication::focusWidget(), rejilla);

    rejilla->clearFocus(); // the question of the close box takes the keys away from the till
    Respuestas::encolar(dlg::Respuesta::Cancelar);
    EXPECT_FALSE(marco->close());
    EXPECT_EQ(QApplication::focusWidget(), rejilla);
    // the till's own keys work again: Ctrl+S asks the till's question, not the program's
    Respuestas::encolar(dlg::Respuesta::Cancelar);
    pulsar(v, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Respuestas::textos().size(), 2);
    EXPECT_TRUE(Respuestas::textos().back().startsWith("El Ticket de Venta actual ha sufrido modificaciones."));
    EXPECT_EQ(QApplication::focusWidget(), rejilla);
    Respuestas::encolar(dlg::Respuesta::No);
    principal->areaMdi()->closeAllSubWindows();
    frmJURN::EstablecerFin({});
}

// A save with the focus still in the staff field runs that field's check first: Ctrl+G, the "F12 Terminar" button
// and the close box's save question store no unknown staff code; refused, nothing is saved and the focus stays.
// A staff member created on the spot then shows, the focus back in the field, and the save goes through.
TEST_F(VentanaTicketTest, ASaveWithTheFocusInTheStaffFieldChecksTheCodeFirst)
{
    VentanaFalsa dependientes("frmDependientes", false);
    auto v = abrir();
    pulsar(v.get(), Qt::Key_Return);
    escribir(v.get(), "A1");
    pulsar(v.get(), Qt::Key_Return);
    QLineEdit* dependiente = bdCampo(v.get(), 4);
    dependiente->setFocus();
    dependiente->selectAll();
    QTest::keyClicks(dependiente, "9");
    const std::pair<const char*, std::function<void()>> ordenes[] = {
        {"Ctrl+G", [&] { pulsar(v.get(), Qt::Key_G, Qt::ControlModifier); }},
        {"F12 Terminar", [&] { boton(v.get(), "guardar")->trigger(); }},
        {"the close box, which asks the save question", [&] { EXPECT_FALSE(v->close()); }},
    };
    for (const auto& [orden, hacer] : ordenes) {
        SCOPED_TRACE(orden);
        Respuestas::limpiar();
        Respuestas::encolar(dlg::Respuesta::No); // ¿Desea darlo de alta?
        hacer();
        EXPECT_EQ(Respuestas::textos(), QStringList({"El código 9 no existe.\n¿Desea darlo de alta?"}));
        EXPECT_EQ(tickets(), 0);
        EXPECT_EQ(QApplication::focusWidget(), dependiente);
        EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_4")->text(), kNoExiste);
    }
    Respuestas::limpiar();
    Respuestas::encolar(dlg::Respuesta::Si);
    pulsar(v.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(tickets(), 0) << "nothing is saved while the code is being created";
    ASSERT_EQ(ventanas::Ventanas().size(), 1); // the staff window, modeless
    EXPECT_EQ(ventanas::Ventanas().front()->property("AltaRapida"), "9");

    empresa.insertar("Dependientes", {{"Codigo", int32_t(9)}, {"Nombre", "Nuria"}});
    QApplication::setActiveWindow(v.get());
    QEvent activa(QEvent::WindowActivate);
    QCoreApplication::sendEvent(v.get(), &activa);
    EXPECT_EQ(QApplication::focusWidget(), dependiente);
    EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_4")->text(), "Nuria");
    Respuestas::limpiar();
    pulsar(v.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join(" / ").toStdString();
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(settings::GetSetting("Tickets", "UltimoDependiente"), "9");
}

// A field given the focus while a message box is up ("¿Seguir haciendo tickets?" answered Yes puts it in the staff
// field) gets its focus event only when the window is active again: the prompt follows it then.
TEST_F(VentanaTicketTest, ThePromptFollowsTheFocusGivenBackByTheWindowsActivation)
{
    auto v = abrir();
    pulsar(v.get(), Qt::Key_Return);
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    ASSERT_EQ(QApplication::focusWidget(), rejilla);
    auto* articulo = control<QTimer>(v.get(), "timerBuscar_9");
    auto* dependiente = control<QTimer>(v.get(), "timerBuscar_4");
    ASSERT_TRUE(articulo->isActive());
    QFocusEvent sale(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(rejilla, &sale);
    QFocusEvent entra(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(bdCampo(v.get(), 4), &entra);
    EXPECT_TRUE(dependiente->isActive());
    EXPECT_FALSE(articulo->isActive());
    QMetaObject::invokeMethod(dependiente, "timeout");
    EXPECT_EQ(control<QLabel>(v.get(), "PanelTicket_1")->text(), "  F4 Buscar Dependientes   F12 Terminar Ticket ");
}

// The name beside the staff field follows what the clerk puts there, typed or pasted over the last clerk's code,
// before the field is left: never the last clerk's name beside another code.
TEST_F(VentanaTicketTest, TheStaffNameFollowsTheCodeTypedOrPasted)
{
    auto v = abrir();
    QLineEdit* codigo = bdCampo(v.get(), 4);
    auto* nombre = control<QLabel>(v.get(), "etiNombre_4");
    ASSERT_EQ(QApplication::focusWidget(), codigo);
    ASSERT_EQ(codigo->text(), "2");
    ASSERT_EQ(nombre->text(), "Luis");
    codigo->selectAll();
    escribir(v.get(), "8");
    EXPECT_EQ(nombre->text(), kNoExiste);
    pulsar(v.get(), Qt::Key_Backspace);
    EXPECT_EQ(nombre->text(), "");
    escribir(v.get(), "1");
    EXPECT_EQ(nombre->text(), "Ana");
    QApplication::clipboard()->setText("2");
    codigo->selectAll();
    QTest::sendKeyEvent(QTest::Click, codigo, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    ASSERT_EQ(codigo->text(), "2");
    EXPECT_EQ(nombre->text(), "Luis");
    EXPECT_EQ(QApplication::focusWidget(), codigo);
}

// The amount column shows an amount whole: the widest a ticket takes, the return of the largest amount.
TEST_F(VentanaTicketTest, TheAmountColumnShowsALargeAmountWhole)
{
    auto v = abrir();
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    documentos::LineasDocumento& l = v->controlador()->lineas();
    l.ponerCelda(1, documentos::ColArticulo, "A1");
    l.ponerCelda(1, documentos::ColCantidad, "-1.000,00");
    l.ponerCelda(1, documentos::ColPrecio, "10.000,00");
    v->controlador()->lineasTicket().calcular_totales();
    const QString importe = l.celda(1, documentos::ColImporte);
    EXPECT_EQ(importe.size(), 14) << importe.toStdString();
    EXPECT_GT(rejilla->columnWidth(documentos::ColImporte), rejilla->fontMetrics().horizontalAdvance(importe));
}

// The money boxes take a paste only when it reads as one amount: "1O,5O euros", "12-5" or "-" pasted into "Entrega"
// would read as 0,00 and pass for an amount handed over. Ctrl+V arrives as the window system sends it (the control
// character 22 as its text); an amount is typed as before, and a sign typed after its digits goes no further.
TEST_F(VentanaTicketTest, AMoneyBoxTakesAPasteOnlyWhenItReadsAsANumber)
{
    auto v = abrir();
    auto pegar = [](QLineEdit* caja, const QString& texto) {
        QApplication::clipboard()->setText(texto);
        caja->setFocus();
        caja->selectAll();
        QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    };
    for (int indice : {20, 21, 22}) {
        SCOPED_TRACE(indice);
        QLineEdit* caja = bdCampo(v.get(), indice);
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, "5");
        for (const char* malo : {"1O,5O euros", "12 €", "abc", "12-5", "1,2,3", "5-", "1e3", "-"}) {
            pegar(caja, QString::fromUtf8(malo));
            EXPECT_EQ(caja->text(), "5") << malo;
        }
        for (const char* bueno : {"1.234", "12,50", "-3", ",5"}) {
            pegar(caja, QString::fromUtf8(bueno));
            EXPECT_EQ(caja->text(), QString::fromUtf8(bueno));
        }
        caja->selectAll();
        QTest::keyClicks(caja, "-7,5");
        EXPECT_EQ(caja->text(), "-7,5");
        caja->clear();
        QTest::keyClicks(caja, ",5-");
        EXPECT_EQ(caja->text(), ",5") << "a sign typed after the digits is no amount";
    }
}

// A wireless scanner set to "RitmoLector" 150, no prefix, its labels "1", "1" and "12" at 50 ms a key, each ended by
// the shop's end (a Tab, or a Return), right after the clerk has given the price of "9", an article that asks it, with
// her Return: each label is a line, accumulated as at any line's end, the price line's discount untouched; as after
// "7", which asks none. Stored so, nothing said.
TEST_F(VentanaTicketTest, LabelsScannedAfterAnAskedPriceIsGivenAreLines)
{
    etiquetas({"1", "12", "7"});
    empresa.insertar("Articulos", {{"Referencia", "9"},
                                   {"Descripcion", "9"},
                                   {"Descripcion Corta", "9"},
                                   {"Tipo Impuesto", 1},
                                   {"Preguntar Precio", true},
                                   {"No Avisar Stock", true}});
    settings::SaveSetting("OpcionesTPV", "RitmoLector", "150");
    const struct
    {
        const char* caso;
        const char* finLector;
        QChar fin;
        const char* primero; // scanned first: "9" asks its price, given by the clerk
        QString precio;      // its price stored
    } casos[] = {
        {"after 9's price, ended by Tab", "Tabulador", u'\t', "9", "2,35"},
        {"after 9's price, ended by Return", "", u'\r', "9", "2,35"},
        {"after 7, ended by Tab", "Tabulador", u'\t', "7", "1,21"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        settings::SaveSetting("OpcionesTPV", "FinLector", k.finLector);
        auto v = abrir();
        pulsar(v.get(), Qt::Key_Return);
        const documentos::LineasDocumento& l = v->controlador()->lineas();
        std::vector<Tecla> teclas{{QChar(k.primero[0]), 1000}, {k.fin, 1050}};
        quint64 sello = 3000;
        if (QString(k.primero) == "9")
            for (QChar ch : QStringLiteral("2,35\r")) // the clerk's keys, at a clerk's pace
                teclas.push_back({ch, sello += 300});
        for (const char* etiqueta : {"1", "1", "12"}) {
            sello += 1000;
            for (QChar ch : QString(etiqueta) + k.fin)
                teclas.push_back({ch, sello += 50});
        }
        for (const Tecla& t : teclas) {
            Enviar(QApplication::focusWidget(), {t});
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return l.celda(3, documentos::ColArticulo) == "12"; }, 10000))
            << l.celda(2, documentos::ColArticulo).toStdString();
        EXPECT_EQ(l.celda(1, documentos::ColDescuento), "0,00");
        const long antes = tickets();
        pulsar(v.get(), Qt::Key_G, Qt::ControlModifier);
        ASSERT_EQ(tickets(), antes + 1);
        EXPECT_EQ(
            lineasGuardadas(int32_t(antes + 1), true),
            QStringList({QStringLiteral("1:%1:1,00:").arg(k.primero) + k.precio, "2:1:2,00:1,21", "3:12:1,00:1,21"}));
        EXPECT_EQ(Respuestas::textos(), QStringList());
    }
}

// A scanner's code of one digit at "¿Seguir haciendo tickets?" ("5" and the shop's end 5 ms apart, a Return or, set
// so, a Tab): the box says it was read and the clerk's S after it answers; the code is the next ticket's first line,
// nothing of it typed into that ticket's staff field, which keeps Luis. Stored so, F12's question asked once.
TEST_F(VentanaTicketTest, AOneDigitScanAtTheNextTicketsQuestionIsALineOfTheNextTicket)
{
    empresa.insertar("Articulos", {{"Referencia", "5"},
                                   {"Descripcion", "Cinco"},
                                   {"Descripcion Corta", "Cinco"},
                                   {"Tipo Impuesto", 1},
                                   {"PVP 1", 5.0f},
                                   {"No Avisar Stock", true}});
    for (const auto& [fin, tecla] : {std::pair{"", u'\r'}, std::pair{"Tabulador", u'\t'}}) {
        SCOPED_TRACE(fin);
        settings::SaveSetting("OpcionesTPV", "FinLector", fin);
        auto v = abrir();
        const long antes = tickets();
        pulsar(v.get(), Qt::Key_Return);
        escribir(v.get(), "A1");
        pulsar(v.get(), Qt::Key_Return);
        pulsar(v.get(), Qt::Key_F12);
        Respuestas::encolar(dlg::Respuesta::Si); // ¿Finalizar el ticket?
        Respuestas::encolar(Respuestas::Contestacion::EnPantalla());
        // the one box shown on the screen: the others answered from the queue
        AlMostrar seguir({{u'5', 1000}, {QChar(tecla), 1005}, {u's', 2000}});
        for (int i = 0; i < 4; ++i)
            pulsar(v.get(), Qt::Key_Return);
        ASSERT_EQ(tickets(), antes + 1);
        EXPECT_EQ(seguir.texto, "¿Seguir haciendo tickets?\n\nSe ha leído el código 5: se añadirá al ticket después de "
                                "este mensaje.");
        // the till active again, as the window manager makes it once the box has gone
        QApplication::setActiveWindow(v.get());
        const documentos::LineasDocumento& l = v->controlador()->lineas();
        ASSERT_TRUE(QTest::qWaitFor([&] { return l.celda(1, documentos::ColArticulo) == "5"; }, 10000))
            << l.celda(1, documentos::ColArticulo).toStdString();
        EXPECT_EQ(bdCampo(v.get(), 4)->text(), "2");
        EXPECT_EQ(control<QLabel>(v.get(), "etiNombre_4")->text(), "Luis");

        Respuestas::limpiar();
        pulsar(v.get(), Qt::Key_Return);
        pulsar(v.get(), Qt::Key_F12);
        Respuestas::encolar(dlg::Respuesta::Si); // ¿Finalizar el ticket?
        Respuestas::encolar(dlg::Respuesta::No); // ¿Seguir haciendo tickets?
        for (int i = 0; i < 4; ++i)
            pulsar(v.get(), Qt::Key_Return);
        EXPECT_EQ(Respuestas::textos(), QStringList({"¿Finalizar el ticket?", "¿Seguir haciendo tickets?"}));
        ASSERT_EQ(tickets(), antes + 2);
        const int32_t numero = int32_t(antes + 2);
        EXPECT_EQ(ticket(numero, "Dependiente"), "2");
        EXPECT_EQ(lineasGuardadas(numero), QStringList{"1:5:1,00"});
    }
}

// A shop's one-digit label in the till's lines, its keys stamped as the window system gives them, each to the control
// that has the focus as it comes: "1" and a Tab 5 ms apart, the scanner set to end its codes with one, on a fresh
// ticket's article cell, twice with "8" after it; "8" and the shop's end 6 ms apart on A1's quantity. Each is a line,
// the cursor left in the lines, never on the foot's prompt-payment discount, which stays 0. A clerk's 8 and Enter 30
// ms apart on the quantity stays the quantity.
TEST_F(VentanaTicketTest, AOneDigitLabelEndedByTheShopsEndIsALineWhereverTheCursorStandsInTheLines)
{
    etiquetas({"1", "8"});
    const struct
    {
        const char* caso;
        const char* finLector;
        bool enCantidadDeA1; // else on the fresh ticket's article cell
        std::vector<Tecla> teclas;
        QStringList guardadas;
    } casos[] = {
        {"1 and Tab on the article cell, then 8 and Tab",
         "Tabulador",
         false,
         {{u'1', 1000}, {u'\t', 1005}, {u'8', 2000}, {u'\t', 2005}},
         {"1:1:1,00", "2:8:1,00"}},
        {"8 and Tab on A1's quantity", "Tabulador", true, {{u'8', 1000}, {u'\t', 1006}}, {"1:A1:1,00", "2:8:1,00"}},
        {"8 and Return on A1's quantity", "", true, {{u'8', 1000}, {u'\r', 1006}}, {"1:A1:1,00", "2:8:1,00"}},
        {"a clerk's 8 and Enter 30 ms apart on A1's quantity", "", true, {{u'8', 1000}, {u'\r', 1030}}, {"1:A1:8,00"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        settings::SaveSetting("OpcionesTPV", "FinLector", k.finLector);
        auto v = abrir();
        pulsar(v.get(), Qt::Key_Return);
        auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
        ASSERT_EQ(QApplication::focusWidget(), rejilla);
        const documentos::LineasDocumento& l = v->controlador()->lineas();
        if (k.enCantidadDeA1) {
            escribir(v.get(), "A1");
            pulsar(v.get(), Qt::Key_Return);
            pulsar(v.get(), Qt::Key_Up);
            for (int i = 0; i < 6 && l.columna() != documentos::ColCantidad; ++i)
                pulsar(v.get(), Qt::Key_Right);
            ASSERT_EQ(l.columna(), documentos::ColCantidad);
        }
        for (const Tecla& t : k.teclas) {
            Enviar(QApplication::focusWidget(), {t});
            QCoreApplication::processEvents();
        }
        // a code kept is rung up once the key that ended it has been acted on
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !l.celda(int(k.guardadas.size()), documentos::ColArticulo).isEmpty(); }, 60000));
        EXPECT_TRUE(v->isAncestorOf(QApplication::focusWidget()) &&
                    (QApplication::focusWidget() == rejilla || QApplication::focusWidget() == rejilla->editor()))
            << QApplication::focusWidget()->objectName().toStdString();
        const long antes = tickets();
        pulsar(v.get(), Qt::Key_G, Qt::ControlModifier);
        ASSERT_EQ(tickets(), antes + 1);
        EXPECT_EQ(lineasGuardadas(int32_t(antes + 1)), k.guardadas);
        EXPECT_EQ(ticket(int32_t(antes + 1), "Descuento PP"), "0");
        EXPECT_EQ(Respuestas::textos(), QStringList());
    }
}

// A clerk on A1's quantity, the scanner set to end its codes with a Tab: the clerk's figure and its Tab, at a pace a
// scanner keeps but no faster than a hand, are the clerk's; the Tab goes on to the foot's prompt-payment discount,
// where the clerk's 5 and Enter are stored. A run no figure holds, ended so at the same pace, is a code still: a line,
// the cursor kept in the lines.
TEST_F(VentanaTicketTest, AClerksFigureAndItsTabOnAQuantityGoOnToTheFoot)
{
    empresa.insertar("Articulos", {{"Referencia", "X1"},
                                   {"Descripcion", "Equis"},
                                   {"Descripcion Corta", "Equis"},
                                   {"Tipo Impuesto", 1},
                                   {"PVP 1", 1.0f},
                                   {"No Avisar Stock", true}});
    const struct
    {
        const char* caso;
        const char* ritmo;
        std::vector<Tecla> teclas;
        bool alPie;
        QStringList guardadas;
    } casos[] = {
        {"3 and Tab 100 ms later, RitmoLector 150", "150", {{u'3', 1000}, {u'\t', 1100}}, true, {"1:A1:3,00"}},
        {"3 and Tab 40 ms later, the pace unset", "", {{u'3', 1000}, {u'\t', 1040}}, true, {"1:A1:3,00"}},
        {"12 and Tab 40 ms apart, the pace unset",
         "",
         {{u'1', 1000}, {u'2', 1040}, {u'\t', 1080}},
         true,
         {"1:A1:12,00"}},
        {"X1 and Tab 100 ms apart, RitmoLector 150",
         "150",
         {{u'X', 1000}, {u'1', 1100}, {u'\t', 1200}},
         false,
         {"1:A1:1,00", "2:X1:1,00"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        settings::SaveSetting("OpcionesTPV", "RitmoLector", k.ritmo);
        settings::SaveSetting("OpcionesTPV", "FinLector", "Tabulador");
        auto v = abrir();
        pulsar(v.get(), Qt::Key_Return);
        escribir(v.get(), "A1");
        pulsar(v.get(), Qt::Key_Return);
        pulsar(v.get(), Qt::Key_Up);
        const documentos::LineasDocumento& l = v->controlador()->lineas();
        for (int i = 0; i < 6 && l.columna() != documentos::ColCantidad; ++i)
            pulsar(v.get(), Qt::Key_Right);
        ASSERT_EQ(l.columna(), documentos::ColCantidad);
        for (const Tecla& t : k.teclas) {
            Enviar(QApplication::focusWidget(), {t});
            QCoreApplication::processEvents();
        }
        auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
        if (k.alPie) {
            ASSERT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 20));
            for (const Tecla& t : {Tecla{u'5', 3000}, Tecla{u'\r', 3400}}) {
                Enviar(QApplication::focusWidget(), {t});
                QCoreApplication::processEvents();
            }
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return l.celda(2, documentos::ColArticulo) == "X1"; }, 60000));
            EXPECT_TRUE(QApplication::focusWidget() == rejilla || QApplication::focusWidget() == rejilla->editor());
        }
        const long antes = tickets();
        pulsar(v.get(), Qt::Key_G, Qt::ControlModifier);
        ASSERT_EQ(tickets(), antes + 1);
        EXPECT_EQ(lineasGuardadas(int32_t(antes + 1)), k.guardadas);
        EXPECT_EQ(ticket(int32_t(antes + 1), "Descuento PP"), k.alPie ? "5" : "0");
        EXPECT_EQ(Respuestas::textos(), QStringList());
    }
    settings::SaveSetting("OpcionesTPV", "RitmoLector", "");
}

// A newcomer's scanner, nothing set yet, sends "]A0" before its labels and a Tab after them, its keys 6 ms apart:
// "]A01", "]A01" and "]A012" onto a fresh ticket's article cell. Each Tab ends its label as a code, as a Return would:
// none of them is an article, and each is named (the question to create it, answered No); the cursor stays in the
// lines, the foot's discount untouched. Scanned 160 ms apart, each is asked in turn; scanned while the first question
// is on the screen, the others are read there as codes, never typed into it (their Tabs would take its focus from one
// button to the other), and are asked after it.
TEST_F(VentanaTicketTest, ATabNoHandTypesEndsItsLabelAsACodeWhateverEndIsSet)
{
    VentanaFalsa articulos("frmArticulos", false);
    const auto pregunta = [](const char* codigo) {
        return QStringLiteral("El artículo con referencia %1 no existe.\n¿Desea darlo de alta?").arg(codigo);
    };
    const auto etiqueta = [](const QString& codigo, quint64 desde) {
        std::vector<Tecla> teclas;
        for (QChar ch : codigo + QStringLiteral("\t"))
            teclas.push_back({ch, desde + 6 * teclas.size()});
        return teclas;
    };
    settings::SaveSetting("OpcionesTPV", "FinLector", "");
    for (const bool enPantalla : {false, true}) {
        SCOPED_TRACE(enPantalla ? "the next labels at the first question" : "160 ms apart");
        Respuestas::limpiar();
        auto v = abrir();
        pulsar(v.get(), Qt::Key_Return);
        auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
        ASSERT_EQ(QApplication::focusWidget(), rejilla);
        const QString descuento = bdCampo(v.get(), 20)->text();
        std::vector<Tecla> teclas = etiqueta("]A01", 1000);
        std::vector<Tecla> siguientes = etiqueta("]A01", 1160);
        for (const Tecla& t : etiqueta("]A012", 1320))
            siguientes.push_back(t);
        std::unique_ptr<AlMostrar> primera;
        if (enPantalla) {
            Respuestas::encolar(Respuestas::Contestacion::EnPantalla());
            siguientes.push_back({u'n', 3000});
            primera = std::make_unique<AlMostrar>(siguientes);
        } else {
            Respuestas::encolar(dlg::Respuesta::No);
            teclas.insert(teclas.end(), siguientes.begin(), siguientes.end());
        }
        Respuestas::encolar(dlg::Respuesta::No);
        Respuestas::encolar(dlg::Respuesta::No);
        for (const Tecla& t : teclas) {
            Enviar(QApplication::focusWidget(), {t});
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return Respuestas::textos().size() >= 3; }, 60000));
        QApplication::setActiveWindow(v.get());
        QCoreApplication::processEvents();
        EXPECT_EQ(Respuestas::textos(), QStringList({pregunta("]A01"), pregunta("]A01"), pregunta("]A012")}));
        if (primera) {
            EXPECT_EQ(primera->texto, pregunta("]A01") + "\n\nSe han leído los códigos ]A01, ]A012: se añadirán al "
                                                         "ticket después de este mensaje.");
        }
        EXPECT_TRUE(articulos.llamadas().isEmpty());
        EXPECT_TRUE(QApplication::focusWidget() == rejilla || QApplication::focusWidget() == rejilla->editor())
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(bdCampo(v.get(), 20)->text(), descuento);
        EXPECT_EQ(v->controlador()->lineas().celda(1, documentos::ColArticulo), "");
    }
}

// With leche (A1) rung up and the cursor on the foot, a code by the scanner's own test (faster than any hand, a bar
// code, or what no figure holds) is a line, or named, wherever on the foot it lands: the box keeps its figure, and the
// end of the code neither finishes the sale nor goes on to the next box. The cursor goes to the lines, where the code
// was rung up.
TEST_F(VentanaTicketTest, ACodeOnTheFootIsALineAndTheBoxKeepsItsFigure)
{
    etiquetas({"1", "8412345000027"});
    const auto teclas = [](const QString& codigo, QChar fin, unsigned ritmo) {
        std::vector<Tecla> t;
        for (QChar ch : codigo + fin)
            t.push_back({ch, 1000 + ritmo * t.size()});
        return t;
    };
    const struct
    {
        const char* caso;
        const char* finLector;
        int campo;
        std::vector<Tecla> teclas;
        QStringList guardadas;
        QStringList preguntas;
    } casos[] = {
        {"1 and Return at 6 ms on Entrega", "", 22, teclas("1", u'\r', 6), {"1:A1:1,00", "2:1:1,00"}, {}},
        {"1 and Return at 6 ms on Entrega, Tab set",
         "Tabulador",
         22,
         teclas("1", u'\r', 6),
         {"1:A1:1,00", "2:1:1,00"},
         {}},
        {"1 and Tab at 6 ms on Entrega, Tab set",
         "Tabulador",
         22,
         teclas("1", u'\t', 6),
         {"1:A1:1,00", "2:1:1,00"},
         {}},
        {"an EAN-13 and Return at 40 ms on Entrega",
         "",
         22,
         teclas("8412345000027", u'\r', 40),
         {"1:A1:1,00", "2:8412345000027:1,00"},
         {}},
        {"]A01 and Tab at 6 ms on Descuento PP",
         "",
         20,
         teclas("]A01", u'\t', 6),
         {"1:A1:1,00"},
         {"El artículo con referencia ]A01 no existe.\n¿Desea darlo de alta?"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Respuestas::limpiar();
        settings::SaveSetting("OpcionesTPV", "FinLector", k.finLector);
        auto v = abrir();
        pulsar(v.get(), Qt::Key_Return);
        escribir(v.get(), "A1");
        pulsar(v.get(), Qt::Key_Return);
        pulsar(v.get(), Qt::Key_F12);
        for (int i = 0; i < 3 && k.campo == 22; ++i)
            pulsar(v.get(), Qt::Key_Return);
        QWidget* caja = bdCampo(v.get(), k.campo);
        ASSERT_EQ(QApplication::focusWidget(), caja);
        const QString antes = qobject_cast<QLineEdit*>(caja)->text();
        if (!k.preguntas.isEmpty())
            Respuestas::encolar(dlg::Respuesta::No);
        for (const Tecla& t : k.teclas) {
            Enviar(QApplication::focusWidget(), {t});
            QCoreApplication::processEvents();
        }
        const documentos::LineasDocumento& l = v->controlador()->lineas();
        const auto hecho = [&] {
            return k.preguntas.isEmpty() ? !l.celda(2, documentos::ColArticulo).isEmpty()
                                         : !Respuestas::textos().isEmpty();
        };
        EXPECT_TRUE(QTest::qWaitFor(hecho, 60000));
        // Entrega follows the TOTAL until the clerk types there; the discount keeps what it held
        EXPECT_EQ(qobject_cast<QLineEdit*>(caja)->text(),
                  k.campo == 22 ? control<QLabel>(v.get(), "etiImportes_8")->text() : antes);
        auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
        EXPECT_TRUE(QApplication::focusWidget() == rejilla || QApplication::focusWidget() == rejilla->editor())
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(Respuestas::textos(), k.preguntas);
        const long guardados = tickets();
        pulsar(v.get(), Qt::Key_G, Qt::ControlModifier);
        ASSERT_EQ(tickets(), guardados + 1);
        EXPECT_EQ(lineasGuardadas(int32_t(guardados + 1)), k.guardadas);
        EXPECT_EQ(ticket(int32_t(guardados + 1), "Descuento PP"), "0");
    }
}
