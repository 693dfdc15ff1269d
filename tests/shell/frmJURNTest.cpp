/*
 * Drives the main window through its menus, toolbar, activation and exit, with fake windows and
 * queued answers in place of real ones. A typical case takes the window from principal(),
 * registers window classes by name, runs a command by its control name through Ejecutar, and reads
 * the outcome from the MDI area, the count of loaded windows or the list of messages shown. The
 * main window counts as a loaded one, so 1 means that nothing else is open. Answers are used in
 * the order they were queued and must be queued before the command that asks.
 */
#include "EntornoShell.h"

#include "common/RutinasVentana.h"
#include "shell/ComandosMenu.h"
#include "shell/Inicio.h"

#include <QCloseEvent>
#include <functional>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

struct Item
{
    const char* control;
    const char* titulo; // "-" for a separator
};

// The visible texts of a menu's items, separators as "-".
QStringList titulos(QMenu* m)
{
    QStringList t;
    for (QAction* a : m->actions())
        t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

} // namespace

// Adds nothing to EntornoShell; it gives these cases a suite name of their own.
class frmJURNTest : public EntornoShell
{
};

TEST_F(frmJURNTest, MenuBarHoldsTheTopMenusInOrderAndTheCompanyMenuItems)
{
    auto w = principal();
    // The texts come from the actions, hidden or not, so the whole bar is compared although no
    // company is open and just one of its menus can be seen.
    QStringList top;
    for (QAction* a : w->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"&Empresa", "&Fichero", "&Ventas", "&Compras", "&Tesorería", "&Listados", "&Informes",
                                "&Utilidades", "Venta&na", "&Ayuda"}));
    EXPECT_EQ(titulos(w->menu("mnuEmpresa")),
              (QStringList{"Se&lección de Empresa", "Datos &Empresa", "Crear &Nueva Empresa", "Eli&minar Empresa", "-",
                           "&Copias de Seguridad", "-", "&Salir"}));
    // every item of every menu answers to a letter of its own
    std::function<void(QMenu*)> letrasPropias = [&](QMenu* m) {
        QStringList letras;
        for (QAction* a : m->actions()) {
            // The letter after the ampersand is the one that answers: "Venta&na" gives "n". Lower
            // case makes "&Copias" and "&cliente" clash if they share a menu, and a caption
            // without an ampersand adds no letter.
            if (const qsizetype y = a->text().indexOf('&'); y >= 0)
                letras << a->text().mid(y + 1, 1).toLower();
            if (a->menu())
                letrasPropias(a->menu());
        }
        // Keeps the full list for the message, since removeDuplicates shortens letras in place. It
        // returns how many it took out, so 0 means that no letter was repeated.
        const QStringList todas = letras;
        EXPECT_EQ(letras.removeDuplicates(), 0) << m->title().toStdString() << ": " << todas.join(' ').toStdString();
    };
    for (QAction* a : w->menuBar()->actions())
        if (a->menu())
            letrasPropias(a->menu());
    EXPECT_EQ(titulos(w->menu("mnuListados")),
              (QStringList{"&Ficheros", "-", "&Ventas", "-", "&Compras", "-", "&Tesorería", "-", "&Etiquetas"}));
    EXPECT_EQ(titulos(w->menu("mnuVentana")),
              (QStringList{"C&ascada", "Mosaico &horizontal", "Mosaico &vertical", "&Cerrar todas"}));
    EXPECT_EQ(titulos(w->menu("mnuAyuda")),
              (QStringList{"&Contenido ...", "&Buscar ...", "C&onexión Remota", "-", "&Acerca de Kelvoran JURN"}));
}

TEST_F(frmJURNTest, ItemsSitInTheirMenusWithTheirCaptions)
{
    auto w = principal();
    const Item items[] = {
        {"mnuFicTiposImpuestos", "&Tipos de Impuestos"},
        {"mnuVenFacTicket", "Facturar un Tic&ket"},
        {"mnuVenFacCliente", "Facturar un &cliente"},
        {"mnuComRegistrar", "&Registrar Albaranes de Compra"},
        {"mnuFicPagosDependientes", "Pagos a &Dependientes"},
        {"mnuLisEtiSolo", "&Solo Texto"},
        {"mnuInfAlmInventario2", "Inventario valorado por último precio coste"},
        {"mnuInfTicketsCierres", "&Histórico de Cierres de Caja"},
        {"mnuInfVenFacturasDesglose", "Facturas Emitidas con desglose de IVA y RE"},
        {"mnuInfComPendPago", "Facturas de Compra Pendientes de Pago"},
        {"mnuInfPagosPedientes", "Pagos a Proveedores Pendientes"},
        {"mnuUtiModTarifas", "Modificar &Tarifas de Precios de Artículos"},
        {"mnuHerReparar", "&Reparar Base de Datos"},
        {"mnuUtiDispositivos", "&Dipositivos"},
    };
    for (const auto& i : items) {
        QAction* a = w->accion(QString::fromUtf8(i.control));
        // Stops here on an unknown control name, because the next line would read through a null
        // pointer.
        ASSERT_NE(a, nullptr) << i.control;
        EXPECT_EQ(a->text(), QString::fromUtf8(i.titulo)) << i.control;
    }
    EXPECT_EQ(titulos(w->menu("mnuInformes")),
              (QStringList{"&Cierre de Caja", "-", "&Almacen", "-", "&Tickets", "-", "Cli&entes", "-", "Pr&oveedores",
                           "-", "&Ventas", "-", "Co&mpras", "-", "Te&sorería"}));
    // Separators are actions too, so these sizes count them along with the items.
    EXPECT_EQ(w->menu("mnuInfVentas")->actions().size(), 9);
    EXPECT_EQ(w->menu("mnuInfAlmacen")->actions().size(), 7);
}

TEST_F(frmJURNTest, OnlySalirHasAShortcutAndCtrlSLeavesWithoutACompany)
{
    auto w = principal();
    // The search goes down through the whole window and also finds toolbar actions such as
    // toolTramelis_articulos; the "mnu" prefix below limits the check to menu items.
    for (QAction* a : w->findChildren<QAction*>()) {
        if (a->objectName() == "mnuFicSalir") {
            EXPECT_EQ(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        } else if (a->objectName().startsWith("mnu")) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }
    // A shortcut is matched against the active window, so the window has to be on screen before
    // the key is sent.
    w->show();
    QApplication::processEvents();
    // No keeps the window open; the question being asked is enough to prove that the key reached
    // the command.
    dlg::Respuestas::encolar(dlg::Respuesta::No);
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList{"¿Está seguro de que quiere\nabandonar la aplicación?"});
}

TEST_F(frmJURNTest, WithoutACompanyOnlyFourCompanyItemsCanBeReached)
{
    auto w = principal();
    QStringList visibles;
    for (QAction* a : w->menuBar()->actions())
        if (a->isVisible())
            visibles << a->objectName();
    EXPECT_EQ(visibles, QStringList{"mnuEmpresa"});
    QStringList empresa;
    for (QAction* a : w->menu("mnuEmpresa")->actions())
        if (a->isVisible())
            empresa << a->objectName();
    EXPECT_EQ(empresa, (QStringList{"mnuEmpSeleccion", "mnuEmpCrearNueva", "mnuEmpEliminar", "mnuFicSalir"}));
    // The window is never shown in this case, so isVisible would be false whatever the toolbar's
    // state. isVisibleTo tells whether it would appear together with its window.
    EXPECT_FALSE(w->barraHerramientas()->isVisibleTo(w.get()));

    // The same window goes from the reduced menus to the full ones, so items hidden at the start
    // must come back without being rebuilt.
    shell::MostrarMenusEmpresa();
    for (QAction* a : w->menuBar()->actions())
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    for (QAction* a : w->menu("mnuEmpresa")->actions())
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_TRUE(w->barraHerramientas()->isVisibleTo(w.get()));
}

TEST_F(frmJURNTest, ACommandIsDisabledUntilItsWindowIsRegistered)
{
    auto w = principal();
    QAction* articulos = w->accion("mnuFicArticulos");
    QAction* boton = w->findChild<QAction*>("toolTramelis_articulos");
    ASSERT_NE(boton, nullptr);
    EXPECT_FALSE(articulos->isEnabled());
    EXPECT_FALSE(boton->isEnabled());
    // Running a command whose window is not registered must do nothing, so the count stays at the
    // main window alone.
    w->Ejecutar("mnuFicArticulos");
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);

    // Registration comes after the menus were built: the existing menu item and its toolbar button
    // both have to turn on together.
    registrarFalsa("frmArticulos");
    EXPECT_TRUE(articulos->isEnabled());
    EXPECT_TRUE(boton->isEnabled());
    // the switched-off items of the window menu stay off; its own command needs no window
    EXPECT_FALSE(w->accion("mnuVenCascada")->isEnabled());
    EXPECT_FALSE(w->accion("mnuVenMosaicoVertical")->isEnabled());
    EXPECT_TRUE(w->accion("mnuVenOrganizar")->isEnabled());
    EXPECT_TRUE(w->accion("mnuHerReparar")->isEnabled());
}

TEST_F(frmJURNTest, WindowCommandsGiveTheirMembersAndHelpContext)
{
    struct Caso
    {
        const char* control;
        const char* clase;
        QVariantMap miembros;
        // 0 also matches a window that was given no context, since an unset property converts to
        // 0.
        int contexto;
    };
    const Caso casos[] = {
        {"mnuVenPresupuestos", "frmDocVentas", {{"NombreDocumento", "Presupuestos de Venta"}}, 4001},
        {"mnuComAlbaranes", "frmDocCompras", {{"NombreDocumento", "Albaranes de Compra"}}, 5002},
        {"mnuFicPagosDependientes", "frmRecibosPagos", {{"NombreDocumento", "Pagos a Dependientes"}}, 6007},
        {"mnuVenFacturas", "frmFacVentas", {{"NombreDocumento", "Facturas de Venta"}}, 0},
        {"mnuLisPresupuestos",
         "frmListados",
         {{"tabla", "Cabecera Presupuestos de Venta"}, {"tabla2", "Presupuestos de Venta"}},
         0},
        {"mnuInfVenFacturasEmitidas",
         "frmListados",
         {{"tabla", "Cabecera Facturas de Venta"}, {"tabla2", "Facturas de Venta"}, {"modelo", 8501}},
         0},
        {"mnuInfAlmPreciosTPV", "frmListados", {{"tabla", "Articulos"}, {"modelo", 8111}}, 0},
        {"mnuInfVenSelFamilia", "frmSeleccionVentas", {{"tipo", "Ventas"}, {"modelo", "Familia"}}, 0},
        {"mnuInfComprasSeleccion", "frmSeleccionVentas", {{"tipo", "Compras"}}, 0},
        {"mnuLisEtiSolo", "frmEtiquetas", {{"tabla", "Solo"}}, 0},
        {"mnuUtiModTarifas", "frmModificar", {{"tabla", "Articulos"}, {"modelo", 9001}}, 0},
    };
    auto w = principal();
    for (const auto& c : casos) {
        registrarFalsa(c.clase);
        w->Ejecutar(c.control);
        // Windows from earlier rows stay open, so creation order is what makes the last one the
        // window this row has just opened.
        const auto subs = w->areaMdi()->subWindowList(QMdiArea::CreationOrder);
        ASSERT_FALSE(subs.isEmpty()) << c.control;
        QWidget* v = subs.last()->widget();
        EXPECT_EQ(v->objectName(), QString::fromUtf8(c.clase)) << c.control;
        for (auto m = c.miembros.cbegin(); m != c.miembros.cend(); ++m) {
            const QVariant dado = v->property(m.key().toUtf8().constData());
            // Numbers and texts are compared as their own type: modelo is 8501 for one listing but
            // "Familia" for a sales selection.
            if (m.value().typeId() == QMetaType::Int)
                EXPECT_EQ(dado.toInt(), m.value().toInt()) << c.control << " " << m.key().toStdString();
            else
                EXPECT_EQ(dado.toString(), m.value().toString()) << c.control << " " << m.key().toStdString();
        }
        // A member that the row does not name must not have been set at all. The budget listing,
        // for example, expects tabla2 but no modelo, so a valid modelo there is an error.
        EXPECT_FALSE(v->property("tabla2").isValid() && !c.miembros.contains("tabla2")) << c.control;
        EXPECT_FALSE(v->property("modelo").isValid() && !c.miembros.contains("modelo")) << c.control;
        EXPECT_EQ(v->property("ContextoAyuda").toInt(), c.contexto) << c.control;
        EXPECT_FALSE(dlg::CursorEsperaActivo()) << c.control;
    }
}

TEST_F(frmJURNTest, EachChoiceOpensAnotherWindowAndTheTillSetsItsFlag)
{
    auto w = principal();
    registrarFalsa("frmArticulos");
    registrarFalsa("frmTicketVentas");
    w->Ejecutar("mnuFicArticulos");
    w->Ejecutar("mnuFicArticulos");
    // The main window plus two article windows: choosing the command again opens a second one and
    // does not go back to the first.
    EXPECT_EQ(ventanas::VentanasCargadas(), 3);
    EXPECT_FALSE(gTicketsAbiertos);
    w->Ejecutar("mnuVenTickets");
    w->Ejecutar("mnuVenTickets");
    EXPECT_TRUE(gTicketsAbiertos);
    // Two tills on top of the previous three.
    EXPECT_EQ(ventanas::VentanasCargadas(), 5);
    w->areaMdi()->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);
    // Closing the tills does not lower the flag; it records that one was opened, not that one is
    // open now.
    EXPECT_TRUE(gTicketsAbiertos);
}

TEST_F(frmJURNTest, CompanyBackupAndRepairRefuseWhileAnotherWindowIsLoaded)
{
    auto w = principal();
    // A title unlike the program's plain name shows which messages take the window's title: the
    // backup refusal does, while the selector's refusal keeps the fixed name.
    w->setWindowTitle("Kelvoran JURN. Empresa: 1 - Taller");
    registrarFalsa("frmArticulos");
    ventanas::Registrar("frmSeleccionEmpresa", [] { return new DialogoFalso; });
    ventanas::Registrar("frmCopiaSeguridad", [] { return new DialogoFalso; });
    // a window that is loaded but never shown counts as well
    std::unique_ptr<QWidget> oculta(ventanas::Crear("frmArticulos"));
    ASSERT_EQ(ventanas::VentanasCargadas(), 2);

    // One answer for each of the three refusals that follow.
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    w->Ejecutar("mnuEmpSeleccion");
    w->Ejecutar("mnuFicCopiasSeguridad");
    w->Ejecutar("mnuHerReparar");
    const auto& m = dlg::Respuestas::mostrados();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].texto, "Debe salir primero de todas las ventanas abiertas.");
    EXPECT_EQ(m[0].titulo, "Kelvoran JURN");
    EXPECT_EQ(m[0].icono, dlg::Icono::Informacion);
    EXPECT_EQ(m[1].texto, "Debe cerrar primero todas las ventanas para hacer copias de seguridad.");
    EXPECT_EQ(m[1].titulo, "Kelvoran JURN. Empresa: 1 - Taller");
    EXPECT_EQ(m[2].texto, "Debe salir primero de todas las ventanas abiertas.");
    EXPECT_EQ(DialogoFalso::abiertos(), 0);

    // Destroying the hidden window brings the count back to 1. The same two commands then open
    // their dialogs, with no answer queued because no message is expected.
    oculta.reset();
    w->Ejecutar("mnuEmpSeleccion");
    w->Ejecutar("mnuFicCopiasSeguridad");
    EXPECT_EQ(DialogoFalso::abiertos(), 2);
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);
}

TEST_F(frmJURNTest, DeletingAndCreatingACompanyOpenWhateverElseIsOpen)
{
    auto w = principal();
    registrarFalsa("frmArticulos");
    registrarFalsa("frmEmpresas");
    ventanas::Registrar("frmSeleccionEmpresa", [] { return new DialogoFalso; });
    w->Ejecutar("mnuFicArticulos");
    w->Ejecutar("mnuEmpEliminar");
    EXPECT_EQ(DialogoFalso::abiertos(), 1);
    w->Ejecutar("mnuEmpCrearNueva");
    // Articles and companies are the two child windows; the deletion dialog was opened beside the
    // area and is not one of them.
    EXPECT_EQ(w->areaMdi()->subWindowList().size(), 2);
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

TEST_F(frmJURNTest, LeavingAsksAndYesForgetsTheRememberedPasswords)
{
    auto w = principal();
    // Settings 0 to 4 are the ones forgotten on leaving. Number 5 lies just past that range and
    // must survive, which would catch a loop that runs one step too far.
    for (int i = 0; i <= 4; ++i)
        settings::SaveSetting("Opciones", QStringLiteral("UltimaPwd%1").arg(i), "x");
    settings::SaveSetting("Opciones", "UltimaPwd5", "queda");
    w->show();
    QApplication::processEvents();

    // Refusing changes nothing: the window stays, the program has not ended and the passwords are
    // still there.
    dlg::Respuestas::encolar(dlg::Respuesta::No);
    w->Ejecutar("mnuFicSalir");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fines_, 0);
    EXPECT_EQ(settings::GetSetting("Opciones", "UltimaPwd0"), "x");

    dlg::Respuestas::encolar(dlg::Respuesta::Si);
    // The second attempt goes through the toolbar key, which must ask the same question and end in
    // the same way as the menu item.
    w->toolTramelis_ButtonClick("salir");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fines_, 1);
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(settings::GetSetting("Opciones", QStringLiteral("UltimaPwd%1").arg(i)), "");
    EXPECT_EQ(settings::GetSetting("Opciones", "UltimaPwd5"), "queda");
    const auto& m = dlg::Respuestas::mostrados();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1].texto, "¿Está seguro de que quiere\nabandonar la aplicación?");
    EXPECT_EQ(m[1].botones, dlg::Botones::SiNo);
    EXPECT_EQ(m[1].icono, dlg::Icono::Pregunta);
}

TEST_F(frmJURNTest, ToolbarHintsFollowThePointerAndSeparatorsClearThem)
{
    auto w = principal();
    // Without a company the toolbar is hidden, and the test needs its buttons laid out to get
    // their positions.
    shell::MostrarMenusEmpresa();
    w->show();
    QApplication::processEvents();
    QToolBar* barra = w->barraHerramientas();
    const QList<QAction*> acciones = barra->actions();
    ASSERT_EQ(acciones.size(), 26);
    // Positions in the cases count from 1 while the list counts from 0, so button 24 is
    // acciones[23]. The result is the middle of the button in the toolbar's own coordinates, as
    // the mouse handler expects.
    auto centro = [&](int indice) {
        QWidget* b = barra->widgetForAction(acciones[indice - 1]);
        return b->x() + b->width() / 2;
    };
    const std::pair<int, const char*> casos[] = {
        {2, "Datos de Empresa."},
        {4, "Fichero de Artículos."},
        {12, "Facturas de Venta."},
        {20, "Teléfonos."},
        {24, "Termina la ejecución del programa."},
        {26, "Establece conexión remota."},
        {3, ""},
        {1, ""},
        {25, ""},
    };
    for (const auto& [indice, pista] : casos) {
        // Fills the panel first, so that an empty text afterwards proves it was cleared and not
        // merely never written.
        shell::PanelEstado(1, "antes");
        w->toolTramelis_MouseMove(centro(indice));
        EXPECT_EQ(shell::TextoPanelEstado(1), QString::fromUtf8(pista)) << indice;
    }
    shell::PanelEstado(1, "antes");
    const QWidget* ultimo = barra->widgetForAction(acciones.last());
    // A point 40 pixels to the right of the last button touches none of them and must clear the
    // hint as a separator does.
    w->toolTramelis_MouseMove(ultimo->x() + ultimo->width() + 40);
    EXPECT_EQ(shell::TextoPanelEstado(1), "");
    // Qt returns an action's text as its tooltip when none was set, so either an empty tooltip or
    // the plain text means that this button has none of its own.
    EXPECT_TRUE(acciones[25]->toolTip().isEmpty() || acciones[25]->toolTip() == acciones[25]->text());
    EXPECT_EQ(acciones[23]->toolTip(), "Salir (Ctrl+S)");
}

TEST_F(frmJURNTest, ToolbarKeysRunTheirMenuCommands)
{
    auto w = principal();
    registrarFalsa("frmClientes");
    registrarFalsa("frmRecibosPagos");
    w->toolTramelis_ButtonClick("clientes");
    w->toolTramelis_ButtonClick("recibosclientes");
    w->toolTramelis_ButtonClick("conexion"); // keys are compared exactly
    // An unknown key is ignored without a message: the checks below find two windows, from the two
    // valid keys, and nothing started on the desktop.
    w->toolTramelis_ButtonClick("nada");
    const auto subs = w->areaMdi()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(subs.size(), 2);
    EXPECT_EQ(subs[1]->widget()->property("NombreDocumento").toString(), "Recibos de Clientes");
    EXPECT_EQ(subs[1]->widget()->property("ContextoAyuda").toInt(), 6002);
    EXPECT_TRUE(os::EscritorioPrueba::iniciados().isEmpty());
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

TEST_F(frmJURNTest, HelpOpensContentsAndTheActiveWindowsContext)
{
    // The help has to exist as a file before it can be opened, so a minimal page is written first.
    QFile ayuda(ruta("jurn.html"));
    ASSERT_TRUE(ayuda.open(QIODevice::WriteOnly));
    ayuda.write("<html></html>");
    ayuda.close();
    auto w = principal();
    registrarFalsa("frmDocCompras");
    w->show();
    QApplication::processEvents();
    w->Ejecutar("mnuAyuContenido");
    w->Ejecutar("mnuComPedidos");
    // The key is handled for the active window, so the main one is made active before F1 goes to
    // the child inside it.
    QApplication::setActiveWindow(w.get());
    QTest::keyClick(w->areaMdi()->activeSubWindow()->widget(), Qt::Key_F1);
    const auto& abiertos = os::EscritorioPrueba::abiertos();
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(abiertos[0].fragment().isEmpty());
    // The fragment joins "contexto" and the number that the purchase orders command gave its
    // window, 5001. The contents entry, opened first, carries no fragment.
    EXPECT_EQ(abiertos[1].fragment(), "contexto5001");
}

TEST_F(frmJURNTest, CloseAllUnloadsEveryOtherWindowHiddenOnesIncluded)
{
    auto w = principal();
    registrarFalsa("frmArticulos");
    w->Ejecutar("mnuFicArticulos");
    w->Ejecutar("mnuFicArticulos");
    // Created but never shown nor placed in the work area, so closing the child windows alone
    // would miss it. The guarded pointer turns null once the window is destroyed.
    QPointer<QWidget> oculta(ventanas::Crear("frmArticulos"));
    // The main window, two article windows and the hidden one.
    ASSERT_EQ(ventanas::VentanasCargadas(), 4);
    w->Ejecutar("mnuVenOrganizar");
    QApplication::processEvents();
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);
    EXPECT_TRUE(oculta.isNull());
    EXPECT_TRUE(w->areaMdi()->subWindowList().isEmpty());
}

TEST_F(frmJURNTest, WindowMenuListsTheOpenWindowsAndActivatesTheChosenOne)
{
    auto w = principal();
    ventanas::Registrar("frmArticulos", [] {
        auto* v = new VentanaFalsa;
        v->setWindowTitle("Artículos");
        return v;
    });
    ventanas::Registrar("frmClientes", [] {
        auto* v = new VentanaFalsa;
        v->setWindowTitle("Clientes");
        return v;
    });
    w->show();
    w->Ejecutar("mnuFicArticulos");
    w->Ejecutar("mnuFicClientes");
    QMenu* m = w->menu("mnuVentana");
    // The list of open windows is refreshed when the menu is about to open; the signal is sent by
    // hand because the menu itself is never popped up.
    emit m->aboutToShow();
    const QStringList t = titulos(m);
    // Four fixed items, a separator and one entry for each of the two windows.
    ASSERT_EQ(t.size(), 7);
    EXPECT_EQ(t.mid(4), (QStringList{"-", "&1 Artículos", "&2 Clientes"}));
    // Index 5 is "&1 Artículos", right after the separator at 4. Clientes was opened last, so the
    // active window has to change for the check to pass.
    m->actions()[5]->trigger();
    EXPECT_EQ(w->areaMdi()->activeSubWindow()->widget()->windowTitle(), "Artículos");
}

TEST_F(frmJURNTest, TheTillOpensByItselfOncePerRun)
{
    settings::SaveSetting("OpcionesTPV", "AbrirTicketsInicio", "Si");
    auto w = principal();
    registrarFalsa("frmTicketVentas");
    // The setting asks for the till, but with gRutaBD still empty the activation must not open it.
    w->MDIForm_Activate();
    EXPECT_EQ(ventanas::VentanasCargadas(), 1) << "no company open";
    gRutaBD = "01.MDB";
    w->MDIForm_Activate();
    EXPECT_EQ(ventanas::VentanasCargadas(), 2);
    EXPECT_TRUE(w->accion("mnuVentas")->isVisible());
    w->areaMdi()->closeAllSubWindows();
    QApplication::processEvents();
    // The till has been closed and the company is still open, yet a third activation must leave it
    // closed.
    w->MDIForm_Activate();
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);
}

TEST_F(frmJURNTest, ActivationWritesTheProgramFolderIntoPanelTwo)
{
    auto w = principal();
    // Leaves a hint in panel 1 so that the activation has something to clear.
    shell::PanelEstado(1, "pista");
    w->MDIForm_Activate();
    EXPECT_EQ(shell::TextoPanelEstado(1), "");
    EXPECT_EQ(shell::TextoPanelEstado(2), QDir::currentPath());
    QStatusBar* barra = w->findChild<QStatusBar*>("PanelMensaje");
    ASSERT_NE(barra, nullptr);
    EXPECT_NE(barra->findChild<QLabel*>("PanelMensaje_1"), nullptr);
}

namespace {

// A window that centres itself in the work area on its load, as the program's windows do, whatever its size.
class VentanaCentrada : public QWidget
{
public:
    VentanaCentrada(QSize tamano, QSize minimo)
    {
        // The minimum decides how far the work area can squeeze the window: with a minimum equal
        // to its size it cannot shrink at all.
        setMinimumSize(minimo);
        resize(tamano);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        // Runs during the show, so it works with the size the window has then. Centring alone
        // would push a tall window out of reach: 900 high in an area of 500 gives a top of -200.
        CentrarFormulario(this, true);
    }
};

} // namespace

// A child window opens with its title bar and close box inside the visible work area: one larger than the area
// shrinks to it as far as it can, and one that cannot shrink enough keeps its top left corner in the area.
// The menu's windows and the windows that others open alike.
TEST_F(frmJURNTest, AChildWindowOpensInsideTheVisibleWorkArea)
{
    auto w = principal();
    w->resize(800, 600);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QRect area = w->areaMdi()->viewport()->rect();
    // The cases rely on a work area clearly lower than the windows of 800 and 900; if the layout
    // ever grew, they would stop testing the fitting.
    ASSERT_LT(area.height(), 560);
    const struct
    {
        QSize tamano, minimo;
        bool ajustada; // fits the area whole once opened
    } casos[] = {
        {{400, 300}, {200, 150}, true},    // fits: stays centred
        {{700, 900}, {300, 200}, true},    // taller than the area, can shrink to it
        {{1200, 400}, {300, 200}, true},   // wider than the area
        {{600, 800}, {600, 800}, false},   // cannot shrink: its top stays in reach
        {{1000, 300}, {1000, 300}, false}, // cannot shrink: its left edge stays in reach
    };
    for (bool desdeOtraVentana : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(::testing::Message() << c.tamano.width() << "x" << c.tamano.height()
                                              << (desdeOtraVentana ? " opened by a window" : " from the menu"));
            // Each case is copied into the factory, which stays registered after this turn of the
            // loop, and registering the same name again puts the next case in its place.
            ventanas::Registrar("frmArticulos", [c] { return new VentanaCentrada(c.tamano, c.minimo); });
            if (desdeOtraVentana)
                ventanas::Abrir("frmArticulos");
            else
                w->Ejecutar("mnuFicArticulos");
            QMdiSubWindow* sub = w->areaMdi()->subWindowList(QMdiArea::CreationOrder).last();
            const QRect marco = sub->geometry();
            EXPECT_GE(marco.left(), 0);
            EXPECT_GE(marco.top(), 0);
            EXPECT_EQ(area.contains(marco), c.ajustada);
            if (!c.ajustada) {
                // A window that cannot fit must still have given up what it could, down to the
                // smallest size its frame allows.
                EXPECT_EQ(marco.size(), sub->minimumSizeHint());
            }
            // Of the five cases the 400 x 300 one is meant here; the others exceed the area in one
            // direction at least. The 2 pixels allow for rounding when halving.
            if (c.tamano.height() < area.height() && c.tamano.width() < area.width()) {
                EXPECT_NEAR(marco.center().y(), area.center().y(), 2) << "a window that fits stays centred";
            }
            // Removed at once, so that the next case starts with an empty area and is not placed
            // in relation to this window.
            delete sub;
        }
    }
}

namespace {

// A window with unsaved changes that asks its own question on closing: the answers queued say whether it lets
// the close go on.
class VentanaConCambios : public QWidget
{
public:
    explicit VentanaConCambios(QString titulo) { setWindowTitle(std::move(titulo)); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Cancel alone stops the close. Yes and No both let it go on, and nothing is really saved,
        // since the tests care about the question and its order.
        if (dlg::MsgBox(QStringLiteral("¿Guardar ") + windowTitle() + QStringLiteral("?"), dlg::Icono::Pregunta,
                        dlg::Botones::SiNoCancelar) == dlg::Respuesta::Cancelar)
            e->ignore();
    }
};

} // namespace

// Leaving closes the windows through their own close, the last opened first, so that each asks its save
// question; one that stays open (Cancel, a save refused) keeps the program, shown with what it holds.
TEST_F(frmJURNTest, LeavingAsksEveryWindowAndOneThatStaysOpenKeepsTheProgram)
{
    auto w = principal();
    ventanas::Registrar("frmArticulos", [] { return new VentanaConCambios("Artículos"); });
    ventanas::Registrar("frmClientes", [] { return new VentanaConCambios("Clientes"); });
    w->show();
    w->Ejecutar("mnuFicArticulos");
    w->Ejecutar("mnuFicClientes");
    QApplication::processEvents();

    dlg::Respuestas::encolar(dlg::Respuesta::Si);       // ¿abandonar la aplicación?
    dlg::Respuestas::encolar(dlg::Respuesta::No);       // Clientes closes without saving
    dlg::Respuestas::encolar(dlg::Respuesta::Cancelar); // Artículos stays
    w->Ejecutar("mnuFicSalir");
    // A closed window is deleted later, through a posted event. Delivering those events now makes
    // the count below see that Clientes has gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fines_, 0);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(w->areaMdi()->subWindowList().size(), 1);
    EXPECT_EQ(w->areaMdi()->activeSubWindow()->widget()->windowTitle(), "Artículos");
    // The first text is the question about leaving, so it is skipped. The rest shows the last
    // opened window asking first.
    EXPECT_EQ(dlg::Respuestas::textos().mid(1), (QStringList{"¿Guardar Clientes?", "¿Guardar Artículos?"}));

    // No to leaving asks no window
    dlg::Respuestas::encolar(dlg::Respuesta::No);
    w->Ejecutar("mnuFicSalir");
    EXPECT_EQ(w->areaMdi()->subWindowList().size(), 1);

    // The first Yes is for leaving and the second for Artículos, the one window left; it now
    // closes and the program ends.
    dlg::Respuestas::encolar(dlg::Respuesta::Si);
    dlg::Respuestas::encolar(dlg::Respuesta::Si);
    w->Ejecutar("mnuFicSalir");
    EXPECT_EQ(fines_, 1);
    // An empty queue proves that each answer was used, so no expected question was left out.
    EXPECT_EQ(dlg::Respuestas::pendientes(), 0);
}
