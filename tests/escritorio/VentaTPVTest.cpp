#include "articles/ui/VentanasArticulos.h"
#include "calculations/TotalDocumento.h"
#include "escritorio/CajaEnEscritorio.h"
#include "utilities/ui/VentanasUtilidades.h"

#include <QKeyEvent>
#include <QPointer>

// A whole sale at the till on a real desktop, keys only and typed at a scanner's speed: the focus events of the
// window system arrive when they arrive, and the sale must come out the same.
namespace {

class VentaTPVTest : public CajaEnEscritorio
{
};

} // namespace

TEST_F(VentaTPVTest, AWholeSaleByKeysOnly)
{
    Pty& cajon = usarCajon();
    formatoTicket();
    frmTicketVentas v;
    v.setProperty("NombreDocumento", "Tickets de Venta");
    ASSERT_TRUE(escritorio::MostrarActiva(&v));
    ASSERT_TRUE(enfocado("bdCampo_4"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("gridArticulos"));
    // two codes and a quantity typed without a pause: F9, the answer, the code
    teclas("A1\r");
    teclas("A2\r");
    dlg::Respuestas::encolar("3");
    tecla(Qt::Key_F9);
    teclas("SN\r");
    auto* total = v.findChild<QLabel*>("etiImportes_8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == "17,93"; }, 60000)) << total->text().toStdString();
    tecla(Qt::Key_F12);
    ASSERT_TRUE(enfocado("bdCampo_20"));
    dlg::Respuestas::encolar(dlg::Respuesta::Si); // ¿Finalizar el ticket?
    dlg::Respuestas::encolar(dlg::Respuesta::No); // ¿Seguir haciendo tickets?
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("bdCampo_21"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("comFormaPago"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("bdCampo_22"));
    teclas("20");
    tecla(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tickets() == 1 && dlg::Respuestas::pendientes() == 0; }, 60000));
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:1,00", "3:SN:3,00"}));
    EXPECT_EQ(TotalDocumento(1, "Tickets de Venta", "", "Total"), "17,93");
    EXPECT_EQ(ticket(1, "Entrega"), "20");
    EXPECT_EQ(v.findChild<QLabel*>("etiImportes_9")->text(), "2,07");
    EXPECT_EQ(v.findChild<QLabel*>("etiNombre_0")->text(), "CAMBIO");
    EXPECT_EQ(cajon.leer(3), QByteArray("\x1bp0"));
    EXPECT_TRUE(impresos().contains("PIE"));
    EXPECT_EQ(dlg::Respuestas::textos(),
              QStringList({"Introduzca Cantidad: ", "¿Finalizar el ticket?", "¿Seguir haciendo tickets?"}));
}

// A clerk's slips with a ticket half rung up, on a real desktop, by keys: Esc three times from the lines asks
// before the ticket is given up; leaving the program asks the till's own question, and Cancel there keeps the
// program open with the keys back in the lines.
TEST_F(VentaTPVTest, NoKeyLosesATicketHalfRungUp)
{
    auto principal = abrirCaja();
    ASSERT_TRUE(principal);
    teclas("A1\r");
    auto* total = principal->findChild<QLabel*>("etiImportes_8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == "12,10"; }, 60000)) << total->text().toStdString();

    dlg::Respuestas::encolar(dlg::Respuesta::No); // ¿Desea abandonar el ticket actual?
    for (int i = 0; i < 3; ++i)
        tecla(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return dlg::Respuestas::pendientes() == 0; }, 60000));
    EXPECT_TRUE(enfocado("bdCampo_0"));
    EXPECT_EQ(total->text(), "12,10");

    dlg::Respuestas::encolar(dlg::Respuesta::Si);       // ¿abandonar la aplicación?
    dlg::Respuestas::encolar(dlg::Respuesta::Cancelar); // the till's save question
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("bdCampo_4"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("gridArticulos"));
    principal->Ejecutar("mnuFicSalir");
    EXPECT_EQ(fines, 0);
    ASSERT_EQ(principal->areaMdi()->subWindowList().size(), 1);
    EXPECT_TRUE(enfocado("gridArticulos"));
    EXPECT_EQ(tickets(), 0);

    dlg::Respuestas::encolar(dlg::Respuesta::Si); // ¿abandonar la aplicación?
    dlg::Respuestas::encolar(dlg::Respuesta::Si); // the till saves the ticket
    principal->Ejecutar("mnuFicSalir");
    EXPECT_EQ(fines, 1);
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00"}));
    EXPECT_EQ(dlg::Respuestas::textos().mid(0, 2),
              QStringList({"¿Desea abandonar el ticket actual?\nSe perderán las líneas que no se han guardado.",
                           "¿Está seguro de que quiere\nabandonar la aplicación?"}));
}

// A fresh ticket without lines is no sale: leaving the program by keys (Alt+E, then S, the one item of the company
// menu with that letter) asks only whether to leave, and no empty ticket is stored.
TEST_F(VentaTPVTest, LeavingTheProgramWithAFreshTicketAsksNothingAboutItAndStoresNothing)
{
    auto principal = abrirCaja();
    ASSERT_TRUE(principal);

    tecla(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            auto* menu = QApplication::activePopupWidget();
            return menu && menu->objectName() == "mnuEmpresa";
        },
        60000));
    dlg::Respuestas::encolar(dlg::Respuesta::Si); // ¿abandonar la aplicación?
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fines == 1; }, 60000));
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList{"¿Está seguro de que quiere\nabandonar la aplicación?"});
}

// A window opened over the till from the menu and closed by keys (Ventas > Facturar un Ticket then its Salir,
// Fichero > Artículos then Ctrl+S): the till, active again, has its keys where the clerk left them, in the lines, and
// the next scan is rung up there.
TEST_F(VentaTPVTest, TheFocusGoesBackWhereTheClerkWasWhenAWindowOverTheTillCloses)
{
    RegistrarVentanasArticulos();
    auto principal = abrirCaja();
    ASSERT_TRUE(principal);
    auto* caja = principal->findChild<frmTicketVentas*>();
    ASSERT_NE(caja, nullptr);
    teclas("A1\r");
    auto* total = caja->findChild<QLabel*>("etiImportes_8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == "12,10"; }, 60000)) << total->text().toStdString();
    const struct
    {
        const char* menu;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        const char* codigo; // scanned once the till is back
        const char* totalDespues;
    } casos[] = {
        {"mnuVenFacTicket", Qt::Key_S, Qt::AltModifier, "A2", "14,30"},
        {"mnuFicArticulos", Qt::Key_S, Qt::ControlModifier, "A2", "16,50"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.menu);
        principal->Ejecutar(k.menu);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget* f = QApplication::focusWidget();
                return f && !caja->isAncestorOf(f) && principal->isAncestorOf(f);
            },
            60000));
        tecla(k.tecla, k.modificadores);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget* f = QApplication::focusWidget();
                return principal->areaMdi()->subWindowList().size() == 1 && f && caja->isAncestorOf(f);
            },
            60000));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "gridArticulos");
        teclas(QString::fromLatin1(k.codigo) + "\r");
        EXPECT_TRUE(QTest::qWaitFor([&] { return total->text() == k.totalDespues; }, 60000))
            << total->text().toStdString();
    }
    EXPECT_EQ(caja->findChild<QLineEdit*>("bdCampo_0")->text(), "1");
}

// Three codes scanned one after another while another program holds the file: the first code's reading meets the
// lock and the till waits it out in its own window, no box over it; the two scanned while it waited are rung up after
// it, in their order, once the file is free.
TEST_F(VentaTPVTest, ScansWhileTheTillWaitsOnABusyFileAreRungUpOnceTheFileIsFree)
{
    auto principal = abrirCaja();
    ASSERT_TRUE(principal);
    auto* caja = principal->findChild<frmTicketVentas*>();
    ASSERT_NE(caja, nullptr);
    EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
    // the scan's first reading of the file; the other program holds the file until the scans are queued
    const auto b = BloqueoEn(empresa, "SELECT");
    b->mientrasEspera([&] {
        teclado::Escanear("A2");
        teclado::Escanear("SN");
    });
    teclado::Escanear("A1");
    documentos::LineasDocumento& l = caja->controlador()->lineas();
    ASSERT_TRUE(Esperar([&] { return l.celda(3, documentos::ColArticulo) == "SN"; }));
    EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    EXPECT_EQ(l.celda(1, documentos::ColArticulo), "A1");
    EXPECT_EQ(l.celda(2, documentos::ColArticulo), "A2");
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(l.celda(f, documentos::ColCantidad), "1,00");
    EXPECT_EQ(l.celda(4, documentos::ColArticulo), "");
    EXPECT_EQ(mensaje.mostrados, 0);
    EXPECT_EQ(caja->findChild<QLabel*>("etiImportes_8")->text(), "15,51");
    EXPECT_TRUE(enfocado("gridArticulos"));
}

// The codes scanned while the till waits on a busy file, on each road a clerk takes to it with a ticket rung up: they
// are rung up into the ticket on screen once the clerk answers the message, before anything typed after, even where
// the till was in its closing boxes (the amount handed over takes no code) or the clerk had typed a letter before them
// (named as an article that does not exist, not glued to the code); nothing rung up before is lost.
TEST_F(VentaTPVTest, ScansWhileASaveOrANewTicketWaitsOnABusyFileAreRungUpIntoTheTicketOnScreen)
{
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    frmJURN* principal = principal_.get();
    documentos::LineasDocumento& l = caja->controlador()->lineas();
    const auto lineas = [&] {
        QStringList r;
        for (int f = 1; f <= l.filas(); ++f)
            if (!l.celda(f, documentos::ColArticulo).isEmpty())
                r << l.celda(f, documentos::ColArticulo) + ":" + l.celda(f, documentos::ColCantidad);
        return r;
    };
    const auto escanear = [&] {
        // a box over the till has just closed: the keys go to it once the window manager has given it back the keys
        ASSERT_TRUE(teclado::EsperarTeclado(principal->winId()));
        teclado::Escanear("A2");
        teclado::Escanear("SN");
    };

    SCOPED_TRACE("Ctrl+G: the save's transaction meets the lock");
    {
        EnCadaMensaje mensaje(
            [](QMessageBox& m) { teclado::Pulsar(m.text().contains("darlo de alta") ? Qt::Key_N : Qt::Key_Return); });
        EnPantalla(2);
        const auto b = BloqueoEn(empresa, "BEGIN IMMEDIATE");
        // a clerk's S, as for a question that never came, and then the scans: not glued to it
        b->mientrasEspera([&] {
            teclado::Pulsar(Qt::Key_S);
            teclado::PausaDePersona();
            escanear();
        });
        teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        const QStringList esperadas = {"A1:1,00", "A2:1,00", "SN:1,00"};
        ASSERT_TRUE(Esperar([&] { return lineas() == esperadas; })) << lineas().join(' ').toStdString();
        EXPECT_EQ(b->bloqueadas(), 1);
        EXPECT_EQ(tickets(), 0);
        ASSERT_EQ(mensaje.textos.size(), 2);
        EXPECT_EQ(mensaje.textos[1], "El artículo con referencia s no existe.\n¿Desea darlo de alta?");
    }

    SCOPED_TRACE("F12, the amount handed over, Sí to the finish: its save meets the lock");
    {
        EnCadaMensaje mensaje(
            [](QMessageBox& m) { teclado::Pulsar(m.text().contains("Finalizar") ? Qt::Key_S : Qt::Key_Return); });
        EnPantalla(2);
        const auto b = BloqueoEn(empresa, "BEGIN IMMEDIATE");
        b->mientrasEspera(escanear);
        ASSERT_TRUE(hastaLaEntrega());
        teclado::Pulsar(Qt::Key_Return);
        const QStringList esperadas = {"A1:1,00", "A2:2,00", "SN:2,00"};
        ASSERT_TRUE(Esperar([&] { return lineas() == esperadas; })) << lineas().join(' ').toStdString();
        EXPECT_EQ(b->bloqueadas(), 1);
        EXPECT_EQ(tickets(), 0);
        EXPECT_EQ(mensaje.mostrados, 2);
        EXPECT_TRUE(enfocado("gridArticulos"));
    }

    SCOPED_TRACE("Sí to the next ticket: its number meets the lock; the clerk's Enter and two scans meanwhile");
    {
        std::unique_ptr<BloqueoEnSentencia> b;
        EnCadaMensaje mensaje([&](QMessageBox& m) {
            if (m.text().contains("Seguir haciendo")) {
                b = BloqueoEn(empresa, "FROM [Cabecera Tickets de Venta]");
                b->mientrasEspera([&] {
                    ASSERT_TRUE(teclado::EsperarTeclado(principal->winId()));
                    teclado::Pulsar(Qt::Key_Return);
                    escanear();
                });
            }
            teclado::Pulsar(m.text().contains("lo está usando") ? Qt::Key_Return : Qt::Key_S);
        });
        EnPantalla(3);
        ASSERT_TRUE(hastaLaEntrega());
        teclado::Pulsar(Qt::Key_Return);
        const QStringList esperadas = {"A2:1,00", "SN:1,00"};
        ASSERT_TRUE(Esperar([&] { return tickets() == 1 && lineas() == esperadas; }))
            << lineas().join(' ').toStdString();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:2,00", "3:SN:2,00"}));
        EXPECT_EQ(mensaje.mostrados, 3);
        EXPECT_TRUE(enfocado("gridArticulos"));
    }
}

// A letter answers a question over the till whatever its pace, and nothing of the answer reaches the till: N and Enter
// at "¿Finalizar el ticket?" typed together or apart answer No, and the Enter, typed after the answer, reaches the
// amount handed over, which asks again (answered there with Alt+N). A code that begins with S or N, scanned at the
// question, is kept, the question says so, and it is rung up once the question is answered.
TEST_F(VentaTPVTest, ALetterAnswersAQuestionOverTheTillAndAScanIsKeptForItsLines)
{
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    frmJURN* principal = principal_.get();
    documentos::LineasDocumento& l = caja->controlador()->lineas();
    ASSERT_TRUE(hastaLaEntrega());
    const struct
    {
        const char* como;
        std::function<void()> alActivar; // at the first question
        std::function<void()> alCerrar;
    } casos[] = {
        {"N and Enter together", [] { teclado::Teclear("N\r"); }, {}},
        {"N, then Enter once the question has closed", [] { teclado::Pulsar(Qt::Key_N); },
         [&] {
             ASSERT_TRUE(teclado::EsperarTeclado(principal->winId()));
             teclado::Pulsar(Qt::Key_Return);
         }},
        {"n and Enter together", [] { teclado::Teclear("n\r"); }, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        EnCadaMensaje mensaje(
            [&](QMessageBox&) {
                if (mensaje.mostrados == 1)
                    k.alActivar();
                else
                    teclado::Pulsar(Qt::Key_N, Qt::AltModifier);
            },
            [&] {
                if (mensaje.textos.size() == 1 && k.alCerrar)
                    k.alCerrar();
            });
        EnPantalla(2);
        teclado::Pulsar(Qt::Key_Return);
        ASSERT_TRUE(Esperar([&] { return mensaje.textos.size() == 2; })) << mensaje.textos.join('/').toStdString();
        EXPECT_EQ(mensaje.textos, QStringList({"¿Finalizar el ticket?", "¿Finalizar el ticket?"}));
        EXPECT_TRUE(teclasEn(principal, "bdCampo_22")) << foco();
        EXPECT_EQ(tickets(), 0);
        EXPECT_EQ(l.celda(2, documentos::ColArticulo), "");
    }

    EnCadaMensaje mensaje([](QMessageBox&) {
        teclado::Escanear("SN");
        teclado::Pulsar(Qt::Key_N, Qt::AltModifier);
    });
    EnPantalla(1);
    teclado::Pulsar(Qt::Key_Return);
    ASSERT_TRUE(Esperar([&] { return l.celda(2, documentos::ColArticulo) == "SN"; }));
    EXPECT_EQ(mensaje.textos, QStringList({"¿Finalizar el ticket?\n\nSe ha leído el código SN: se añadirá al ticket "
                                           "después de este mensaje."}));
    EXPECT_EQ(tickets(), 0);
    EXPECT_TRUE(enfocado("gridArticulos"));
}

// A code scanned into a message box over the till (the backup's "close every window first", from the menu) is rung up
// as soon as the box has closed, by itself, and the next code scanned is a line of its own: nothing of the one glued
// into the other.
TEST_F(VentaTPVTest, AScanKeptAtAMessageBoxIsRungUpAsSoonAsTheBoxCloses)
{
    RegistrarVentanasUtilidades();
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    frmJURN* principal = principal_.get();
    documentos::LineasDocumento& l = caja->controlador()->lineas();
    EnCadaMensaje mensaje([](QMessageBox&) {
        teclado::Escanear("A2");
        teclado::Pulsar(Qt::Key_Return);
    });
    EnPantalla(1);
    principal->Ejecutar("mnuFicCopiasSeguridad");
    ASSERT_TRUE(Esperar([&] { return l.celda(2, documentos::ColArticulo) == "A2"; }));
    ASSERT_EQ(mensaje.textos.size(), 1);
    EXPECT_TRUE(mensaje.textos[0].startsWith("Debe cerrar primero todas las ventanas"))
        << mensaje.textos[0].toStdString();
    // the next scan once the window manager has given the main window the keys back
    ASSERT_TRUE(teclado::EsperarTeclado(principal->winId()));
    teclado::Escanear("SN");
    ASSERT_TRUE(Esperar([&] { return l.celda(3, documentos::ColArticulo) == "SN"; }));
    EXPECT_EQ(l.celda(2, documentos::ColCantidad), "1,00");
    EXPECT_EQ(l.celda(4, documentos::ColArticulo), "");
}

// A fresh ticket with nothing typed is no change: Ctrl+Left shows the ticket before it and asks nothing.
TEST_F(VentaTPVTest, CtrlLeftOnAFreshTicketAsksNothing)
{
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    auto* numero = caja->findChild<QLineEdit*>("bdCampo_0");
    teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return tickets() == 1; }));
    teclado::Pulsar(Qt::Key_F2);
    ASSERT_TRUE(enfocado("bdCampo_4"));
    teclado::Pulsar(Qt::Key_Return);
    ASSERT_TRUE(enfocado("gridArticulos"));
    ASSERT_EQ(numero->text(), "2");
    teclado::Pulsar(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return numero->text() == "1"; }));
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
}

// A clerk's keys at "¿Seguir haciendo tickets?" are the box's: "G", "M" and "8" at a clerk's pace answer nothing and do
// nothing, and the Return after them opens the next ticket (Sí). Nothing of them reaches the next ticket: its staff
// field holds the last clerk's code, the name beside it that code's, and it is stored so.
TEST_F(VentaTPVTest, AClerksKeysAtTheNextTicketsQuestionNeverReachTheNextTicket)
{
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    frmJURN* principal = principal_.get();
    auto* dependiente = caja->findChild<QLineEdit*>("bdCampo_4");
    auto* nombre = caja->findChild<QLabel*>("etiNombre_4");
    ASSERT_EQ(dependiente->text(), "2");
    ASSERT_EQ(nombre->text(), "Luis");
    ASSERT_TRUE(hastaLaEntrega());
    EnCadaMensaje mensaje([&](QMessageBox&) {
        if (mensaje.mostrados == 1)
            teclado::Pulsar(Qt::Key_S);
        else
            teclado::Teclear("gm8\r", 150);
    });
    EnPantalla(2);
    teclado::Pulsar(Qt::Key_Return);
    ASSERT_TRUE(Esperar([&] { return mensaje.textos.size() == 2; })) << mensaje.textos.join('/').toStdString();
    EXPECT_EQ(mensaje.textos, QStringList({"¿Finalizar el ticket?", "¿Seguir haciendo tickets?"}));
    EXPECT_EQ(tickets(), 1);
    // the Shift teclasEn sends comes after whatever the till kept of the keys at the box
    PulsacionesEn marca(dependiente, Qt::Key_Shift);
    ASSERT_TRUE(teclasEn(principal, "bdCampo_4")) << foco();
    ASSERT_TRUE(Esperar([&] { return marca.vistas > 0; }));
    EXPECT_EQ(caja->findChild<QLineEdit*>("bdCampo_0")->text(), "2");
    EXPECT_EQ(dependiente->text(), "2");
    EXPECT_EQ(nombre->text(), "Luis");
    // whatever the code, the name beside it is its own
    EXPECT_EQ(nombre->text(),
              TextoCodigo("Dependientes", db::Variant(ValLargo(dependiente->text())), "Nombre", false, true));
    EXPECT_EQ(caja->controlador()->lineas().celda(1, documentos::ColArticulo), "");
    teclado::Pulsar(Qt::Key_Return);
    ASSERT_TRUE(enfocado("gridArticulos")) << foco();
    teclado::Escanear("A1");
    ASSERT_TRUE(Esperar([&] { return caja->controlador()->lineas().celda(1, documentos::ColArticulo) == "A1"; }));
    teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return tickets() == 2; }));
    EXPECT_EQ(ticket(2, "Dependiente"), "2");
}
