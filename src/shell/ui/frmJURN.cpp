/*
 * Runs the main window: menus and toolbar are built from the shell's tables, and a command from
 * either one goes through Ejecutar, which checks that it is available and that no open window
 * stands in its way. abrirVentana then creates the window by class name, hands it its data as
 * properties and shows it modally or inside the MDI area. MDIForm_Activate, queued on activation,
 * brings the menus into line with the company state and may open the tickets or the company
 * selector. Closing asks first, then closes the windows, finalises the application and calls a
 * replaceable end function.
 */
#include "shell/ui/frmJURN.h"

#include "common/EmpresaFicheros.h"
#include "common/MostrarError.h"
#include "common/RegistroVentanas.h"
#include "common/RepararEmpresa.h"
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/os/Escritorio.h"
#include "platform/os/Reloj.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "schema/ModeloEmpresa.h"
#include "shell/ComandosMenu.h"
#include "shell/Inicio.h"
#include "shell/ui/TeclasAcceso.h"
#include "shell/ui/frmMensaje.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using shell::Accion;
using shell::ItemMenu;
using shell::TipoItem;

namespace {

// The function lives in a local static, built on first use, and is returned by reference so that
// EstablecerFin can replace it. By default it leaves the event loop with code 0.
std::function<void()>& finPrograma()
{
    static std::function<void()> fin = [] { QCoreApplication::exit(0); };
    return fin;
}

const QString kTitulo = QStringLiteral("Kelvoran JURN");

// The image of a toolbar button: a rounded tile in the colour of its group with a short mark.
QIcon iconoBoton(const QString& clave)
{
    struct Estilo
    {
        const char* marca;
        QColor color;
    };
    static const QHash<QString, Estilo> estilos{
        {QStringLiteral("empresas"), {"Em", QColor(0x5b, 0x5b, 0x8f)}},
        {QStringLiteral("articulos"), {"Ar", QColor(0x2e, 0x75, 0xb6)}},
        {QStringLiteral("clientes"), {"Cl", QColor(0x2e, 0x75, 0xb6)}},
        {QStringLiteral("proveedores"), {"Pr", QColor(0x2e, 0x75, 0xb6)}},
        {QStringLiteral("dependientes"), {"De", QColor(0x2e, 0x75, 0xb6)}},
        {QStringLiteral("ticketsventa"), {"Tk", QColor(0x38, 0x8e, 0x3c)}},
        {QStringLiteral("presupuestosventa"), {"Pv", QColor(0x38, 0x8e, 0x3c)}},
        {QStringLiteral("albaranesventa"), {"Av", QColor(0x38, 0x8e, 0x3c)}},
        {QStringLiteral("facturasventa"), {"Fv", QColor(0x38, 0x8e, 0x3c)}},
        {QStringLiteral("albaranescompra"), {"Ac", QColor(0xc5, 0x5a, 0x11)}},
        {QStringLiteral("facturascompra"), {"Fc", QColor(0xc5, 0x5a, 0x11)}},
        {QStringLiteral("recibosclientes"), {"Rc", QColor(0x7b, 0x1f, 0xa2)}},
        {QStringLiteral("pagosproveedores"), {"Pp", QColor(0x7b, 0x1f, 0xa2)}},
        {QStringLiteral("telefonos"), {"Tf", QColor(0x00, 0x83, 0x8f)}},
        {QStringLiteral("agenda"), {"Ag", QColor(0x00, 0x83, 0x8f)}},
        {QStringLiteral("ayuda"), {"?", QColor(0x60, 0x60, 0x60)}},
        {QStringLiteral("salir"), {"X", QColor(0xb7, 0x1c, 0x1c)}},
        {QStringLiteral("Conexion"), {"CR", QColor(0x60, 0x60, 0x60)}},
    };
    // A key that is not in the table gets a grey tile without letters, so a new button still shows
    // something.
    const Estilo e = estilos.value(clave, Estilo{"", QColor(Qt::gray)});
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(e.color);
    p.setPen(e.color.darker(130));
    // The half pixel puts the one-pixel outline on whole pixels: the right edge lies at 1.5 + 29 =
    // 30.5, so the pen covers 30 to 31 and stays inside the 32-pixel image.
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::fromLatin1(e.marca));
    return QIcon(pm);
}

// Alt and a letter typed inside a window of the work area: when that window has the access key, it is that
// window's, not the main menu's (the menu bar, in the same window, would otherwise open its own menu).
class TeclasAccesoHijas : public QObject
{
public:
    // Installed on the application, the filter sees the events of every object, not just those of
    // the area. The area owns it, and Qt drops a filter when it is destroyed.
    explicit TeclasAccesoHijas(QMdiArea* area) : QObject(area), area_(area) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Only Alt by itself counts, with the keypad flag ignored; Alt+Shift or Ctrl+Alt go on
        // their normal way. Requiring the focus widget handles the key once, at its target, and
        // guarantees that the cast below is made on a QWidget.
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || objeto != QApplication::focusWidget())
            return false;
        QWidget* hija = ventanaHija(static_cast<QWidget*>(objeto));
        const QKeySequence tecla(QKeyCombination(Qt::AltModifier, Qt::Key(k->key())));
        if (!hija || !shell::TieneTeclaAcceso(hija, tecla))
            return false;
        // accepting the override keeps the key from the shortcuts: it comes back here as a key press
        e->accept();
        // The same key passes here twice, first as an override and then as a press. Acting on the
        // press alone keeps the access key from being triggered twice.
        if (e->type() == QEvent::KeyPress)
            shell::PulsarTeclaAcceso(hija, tecla);
        return true;
    }

private:
    QWidget* ventanaHija(QWidget* foco) const
    {
        // The nearest MDI frame above the focus decides. If it belongs to another area, the answer
        // is null and the key is left alone.
        for (QWidget* w = foco; w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
                return sub->mdiArea() == area_ ? sub->widget() : nullptr;
        return nullptr;
    }

    QMdiArea* area_;
};

} // namespace

void frmJURN::EstablecerFin(std::function<void()> fin)
{
    // An empty function restores the default instead of being stored, because closeEvent calls the
    // stored one without testing it.
    finPrograma() = fin ? std::move(fin) : std::function<void()>([] { QCoreApplication::exit(0); });
}

frmJURN::frmJURN(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmJURN"));
    setWindowTitle(kTitulo);
    resize(1024, 700);

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("areaMdi"));
    // Without tracking, the viewport would report moves only while a button is held, and
    // eventFilter could not clear the hint as the mouse crosses the work area.
    area_->viewport()->setMouseTracking(true);
    area_->viewport()->installEventFilter(this);
    // a window larger than the work area is reached by scrolling, its close box included
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    new TeclasAccesoHijas(area_);
    setCentralWidget(area_);

    crearMenus();
    crearBarraHerramientas();
    crearBarraEstado();

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, &frmJURN::ayudaContexto);

    // The registry keeps this callback and may call it after the window is gone; the QPointer
    // turns such a call into nothing.
    QPointer<frmJURN> yo(this);
    ventanas::AlRegistrar([yo](const QString&) {
        if (yo)
            yo->habilitarComandos();
    });
    // This pass covers the classes registered so far, the callback above those that come later.
    // Both need the menus and the toolbar to be built already.
    habilitarComandos();

    // the load: shared state, the company menus hidden, the background on a large screen
    shell::InicializarAplicacion(this);
    shell::OcultarMenusEmpresa();
    ponerFondo();
    // a new installation gets the template of a company file, so that its first company can be created
    try {
        esquema::AsegurarModelo(gCarpetaPrograma);
    } catch (const ErrorJurn&) {
        // creating a company then reports the missing template
    }
}

frmJURN::~frmJURN()
{
    // The global is cleared only while it still points here, so destroying this window cannot wipe
    // a pointer to another one.
    if (gFrmPrincipal == this)
        gFrmPrincipal = nullptr;
}

void frmJURN::crearMenus()
{
    for (const ItemMenu& item : shell::ItemsMenu()) {
        // The table must list a parent before its children. The lookup finds only menus already
        // created: a submenu listed too early would land on the menu bar, and a separator or
        // command needs its parent to exist.
        QMenu* padre = item.padre.isEmpty() ? nullptr : menus_.value(item.padre);
        switch (item.tipo) {
        case TipoItem::Menu: {
            QMenu* m = padre ? padre->addMenu(item.titulo) : menuBar()->addMenu(item.titulo);
            m->setObjectName(item.control);
            m->menuAction()->setObjectName(item.control);
            menus_.insert(item.control, m);
            // A menu's own action is stored beside the commands, so accion() also answers for a
            // whole menu, for instance to hide it.
            acciones_.insert(item.control, m->menuAction());
            break;
        }
        case TipoItem::Separador: {
            QAction* s = padre->addSeparator();
            s->setObjectName(item.control);
            acciones_.insert(item.control, s);
            break;
        }
        case TipoItem::Comando: {
            QAction* a = padre->addAction(item.titulo);
            a->setObjectName(item.control);
            if (!item.atajo.isEmpty()) {
                a->setShortcut(QKeySequence(item.atajo));
                a->setShortcutContext(Qt::ApplicationShortcut);
                // Belonging to the window as well as to its menu, the action keeps its shortcut
                // even while that menu is hidden; its own enabled state still governs it.
                addAction(a);
            }
            const QString control = item.control;
            connect(a, &QAction::triggered, this, [this, control] { Ejecutar(control); });
            acciones_.insert(item.control, a);
            break;
        }
        }
    }
    // The window list is rebuilt each time the menu is about to open, so nothing has to update it
    // when windows open, close or change title.
    if (QMenu* ventana = menus_.value(QStringLiteral("mnuVentana")))
        connect(ventana, &QMenu::aboutToShow, this, &frmJURN::rellenarListaVentanas);
}

void frmJURN::crearBarraHerramientas()
{
    toolTramelis_ = new QToolBar(QStringLiteral("Barra de herramientas"), this);
    toolTramelis_->setObjectName(QStringLiteral("toolTramelis"));
    toolTramelis_->setMovable(false);
    toolTramelis_->setIconSize(QSize(32, 32));
    toolTramelis_->setMouseTracking(true);
    toolTramelis_->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, toolTramelis_);
    for (const auto& b : shell::BotonesHerramientas()) {
        QAction* a = nullptr;
        // An empty key in the table marks a separator. It gets no data, and its index gives it a
        // distinct object name.
        if (b.clave.isEmpty()) {
            a = toolTramelis_->addSeparator();
            a->setObjectName(QStringLiteral("toolTramelis_separador%1").arg(b.indice));
        } else {
            a = toolTramelis_->addAction(iconoBoton(b.clave), QString());
            a->setObjectName(QStringLiteral("toolTramelis_") + b.clave);
            // habilitarComandos reads this key back to find the menu item behind the button.
            a->setData(b.clave);
            a->setToolTip(b.tooltip);
            const QString clave = b.clave;
            connect(a, &QAction::triggered, this, [this, clave] { toolTramelis_ButtonClick(clave); });
        }
        // The buttons cover the toolbar and receive the mouse themselves. Without a filter on each
        // one, eventFilter would only hear of moves over the gaps.
        if (QWidget* w = toolTramelis_->widgetForAction(a)) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    }
}

void frmJURN::crearBarraEstado()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("PanelMensaje"));
    barra->setSizeGripEnabled(true);
    auto* hint = new QLabel(barra);
    hint->setObjectName(QStringLiteral("PanelMensaje_1"));
    hint->setMinimumWidth(300);
    auto* carpeta = new QLabel(barra);
    carpeta->setObjectName(QStringLiteral("PanelMensaje_2"));
    carpeta->setFrameShape(QFrame::StyledPanel);
    panelFecha_ = new QLabel(barra);
    panelFecha_->setObjectName(QStringLiteral("PanelMensaje_3"));
    panelFecha_->setFrameShape(QFrame::StyledPanel);
    panelHora_ = new QLabel(barra);
    panelHora_->setObjectName(QStringLiteral("PanelMensaje_4"));
    panelHora_->setFrameShape(QFrame::StyledPanel);
    barra->addWidget(hint, 1);
    barra->addPermanentWidget(carpeta);
    barra->addPermanentWidget(panelFecha_);
    barra->addPermanentWidget(panelHora_);

    reloj_ = new QTimer(this);
    auto refrescar = [this] {
        panelFecha_->setText(os::Hoy().toString(QStringLiteral("dd-MM-yyyy")));
        panelHora_->setText(os::Ahora().time().toString(QStringLiteral("HH:mm")));
    };
    connect(reloj_, &QTimer::timeout, this, refrescar);
    // Filled once by hand, because the first tick comes a second later and the panels would be
    // blank until then. Ticking every second, though only minutes are shown, keeps the display
    // within about a second of the change.
    refrescar();
    reloj_->start(1000);
}

void frmJURN::ponerFondo()
{
    QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QSize s = pantalla->size();
    // Both comparisons are strict and both must hold: 1024x768 gets the background, 800x600 does
    // not, nor does 1366x600.
    if (!(s.height() > 600 && s.width() > 800))
        return;
    // The name is relative, so the picture is looked for in the current directory of the process.
    const QString fichero = QStringLiteral("fondo1024.jpg");
    if (!QFileInfo::exists(fichero))
        return;
    QPixmap fondo(fichero);
    if (!fondo.isNull())
        area_->setBackground(QBrush(fondo));
}

bool frmJURN::disponible(const ItemMenu& item) const
{
    // Three cases: an item without an action is never available, one that names a window class
    // depends on that class being registered, and one with an action but no class is always
    // available.
    if (item.accion == Accion::Ninguna)
        return false;
    if (!item.clase.isEmpty())
        return ventanas::Registrada(item.clase);
    return true;
}

void frmJURN::habilitarComandos()
{
    for (const ItemMenu& item : shell::ItemsMenu()) {
        if (item.tipo != TipoItem::Comando)
            continue;
        if (QAction* a = acciones_.value(item.control))
            a->setEnabled(disponible(item));
    }
    // A toolbar button takes its state from the menu item it stands for, so the two cannot
    // disagree. Actions without a button entry are skipped.
    for (QAction* a : toolTramelis_ ? toolTramelis_->actions() : QList<QAction*>{}) {
        const auto* b = shell::BuscarBoton(a->data().toString());
        if (!b)
            continue;
        if (const ItemMenu* item = shell::BuscarItem(b->control))
            a->setEnabled(disponible(*item));
    }
}

QAction* frmJURN::accion(const QString& control) const
{
    // An unknown control gives null, so callers must test the result; menu() below behaves the
    // same way.
    return acciones_.value(control);
}

QMenu* frmJURN::menu(const QString& control) const
{
    return menus_.value(control);
}

void frmJURN::Ejecutar(const QString& control)
{
    const ItemMenu* item = shell::BuscarItem(control);
    // Checked again here because calls also come from code, such as the automatic opening of
    // tickets, and not only from an action that would be disabled.
    if (!item || item->tipo != TipoItem::Comando || !disponible(*item))
        return;
    switch (item->accion) {
    case Accion::AbrirVentana:
        abrirVentana(*item);
        break;
    case Accion::SeleccionEmpresa:
        // The count includes the main window, so 1 means that nothing else is open. The selector,
        // the backup and the repair all depend on that before they go ahead.
        if (ventanas::VentanasCargadas() > 1) {
            dlg::MsgBox(QStringLiteral("Debe salir primero de todas las ventanas abiertas."), dlg::Icono::Informacion,
                        dlg::Botones::Aceptar, kTitulo);
            return;
        }
        abrirVentana(*item);
        break;
    case Accion::CrearEmpresa:
        // The next company code travels as an extra property, since it has to be worked out at the
        // moment of the command and cannot sit in the menu table.
        abrirVentana(*item, {{QStringLiteral("AltaRapida"), SiguienteCodigoEmpresa()}});
        break;
    case Accion::CopiasSeguridad:
        if (ventanas::VentanasCargadas() != 1) {
            dlg::MsgBox(QStringLiteral("Debe cerrar primero todas las ventanas para hacer copias de seguridad."),
                        dlg::Icono::Informacion, dlg::Botones::Aceptar, windowTitle());
            return;
        }
        abrirVentana(*item);
        break;
    case Accion::Tickets:
        // Set before the window exists, so that an activation arriving while it is being built
        // already finds tickets open and does not start them again.
        gTicketsAbiertos = true;
        abrirVentana(*item);
        break;
    case Accion::Reparar:
        if (ventanas::VentanasCargadas() > 1) {
            dlg::MsgBox(QStringLiteral("Debe salir primero de todas las ventanas abiertas."), dlg::Icono::Informacion,
                        dlg::Botones::Aceptar, kTitulo);
            return;
        }
        repararBD();
        break;
    case Accion::Salir:
        // Going through close() rather than ending directly makes closeEvent ask its question and
        // close the child windows first.
        close();
        break;
    case Accion::CerrarTodas:
        cerrarTodas(false);
        break;
    case Accion::AyudaContenido:
        os::AyudaContenido();
        break;
    case Accion::AyudaBuscar:
        os::AyudaBuscar();
        break;
    case Accion::ConexionRemota:
        os::ConexionRemota();
        break;
    case Accion::Ninguna:
        break;
    }
}

void frmJURN::abrirVentana(const ItemMenu& item, const std::vector<std::pair<QString, QVariant>>& extra)
{
    // Each way out of this method has to undo the wait cursor: a failed creation, just before a
    // modal window, and after showing a child window.
    if (item.relojArena)
        dlg::PonerCursorEspera();
    QWidget* w = ventanas::Crear(item.clase);
    if (!w) {
        if (item.relojArena)
            dlg::QuitarCursorEspera();
        return;
    }
    // Properties are set before the window is shown, so its load can already read them. Those in
    // extra come second and win over a member of the same name.
    for (const auto& [nombre, valor] : item.miembros)
        w->setProperty(nombre.toUtf8().constData(), valor);
    for (const auto& [nombre, valor] : extra)
        w->setProperty(nombre.toUtf8().constData(), valor);
    if (item.contextoAyuda != 0)
        w->setProperty("ContextoAyuda", item.contextoAyuda);

    // A modal window may delete itself on closing; the guard becomes null then, so the test after
    // it never touches a dead pointer.
    QPointer<QWidget> guardia(w);
    if (item.modal) {
        // The modal call returns only once the window is closed, so the wait cursor has to go
        // before it or it would stay over the dialog.
        if (item.relojArena)
            dlg::QuitarCursorEspera();
        // Passing the flags along with the parent keeps the dialog a separate window; setParent
        // with the parent alone would reset them and embed it as a plain child.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->setParent(this, d->windowFlags() | Qt::Dialog);
        ventanas::MostrarModal(w);
        // a modal window that closed without deleting itself is no longer loaded
        if (guardia && !guardia->isVisible())
            delete guardia.data();
        // The modal window may have changed the company state, for instance by choosing one, so
        // menus and panels are refreshed at once. During an activation the activando_ flag turns
        // this call into nothing.
        MDIForm_Activate();
        return;
    }
    QMdiSubWindow* sub = area_->addSubWindow(w);
    // Closing the frame must destroy it, not leave it hidden in the area. The content carries the
    // attribute too, and cerrarTodas reads it there to tell that it need not delete the window
    // itself.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    w->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    if (item.relojArena)
        dlg::QuitarCursorEspera();
}

bool frmJURN::cerrarTodas(bool pararSiQueda)
{
    if (ventanas::VentanasCargadas() <= 1)
        return true;
    bool todas = true;
    // The loop walks a copy, since closing a window can change the registry underneath it. It goes
    // from the last entry to the first, and the QPointer skips a window that disappeared along
    // with another.
    QList<QWidget*> lista = ventanas::Ventanas();
    for (auto it = lista.crbegin(); it != lista.crend(); ++it) {
        QPointer<QWidget> w(*it);
        if (!w || w == this)
            continue;
        // A window inside the area is closed through its frame; one without a frame is closed
        // directly.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        const bool cerrada = sub ? sub->close() : w->close();
        // A window with WA_DeleteOnClose is already due for deletion by Qt, so only one that was
        // merely hidden is deleted here. Doing both would destroy it twice.
        if (cerrada && w && !w->testAttribute(Qt::WA_DeleteOnClose))
            delete w.data();
        if (cerrada)
            continue;
        todas = false;
        // Leaving the program stops at the first window that refuses, while the menu command
        // carries on with the rest and just reports false at the end.
        if (pararSiQueda) {
            // the window the user kept is the one shown, with the data it holds
            if (sub)
                area_->setActiveSubWindow(sub);
            return false;
        }
    }
    return todas;
}

bool frmJURN::ventanaTicketsAbierta() const
{
    // The flag answers first, even before the window is registered; the search by object name also
    // finds a tickets window that was opened without setting it.
    if (gTicketsAbiertos)
        return true;
    if (ventanas::VentanasCargadas() <= 1)
        return false;
    for (QWidget* w : ventanas::Ventanas())
        if (w && w->objectName() == QStringLiteral("frmTicketVentas"))
            return true;
    return false;
}

void frmJURN::ayudaContexto()
{
    QWidget* activa = QApplication::activeWindow();
    // With a dialog in front, its own topic is used. With the main window in front, or none, the
    // topic comes from the content of the active child window.
    if (!activa || activa == this) {
        QMdiSubWindow* sub = area_->activeSubWindow();
        activa = sub ? sub->widget() : nullptr;
    }
    // A window without the property yields 0, as does having no window, and both lead to the
    // general contents.
    const int contexto = activa ? activa->property("ContextoAyuda").toInt() : 0;
    if (contexto != 0)
        os::AyudaContexto(contexto);
    else
        os::AyudaContenido();
}

void frmJURN::rellenarListaVentanas()
{
    QMenu* m = menus_.value(QStringLiteral("mnuVentana"));
    // The separator is in this list too, so a reopened menu does not pile up separators.
    // removeAction takes the entry out at once; the object itself dies later, in the event loop.
    for (QAction* a : listaVentanas_) {
        m->removeAction(a);
        a->deleteLater();
    }
    listaVentanas_.clear();
    // Creation order keeps each window's number steady while the user switches between them;
    // activation order would reshuffle the list.
    const QList<QMdiSubWindow*> subs = area_->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    listaVentanas_.append(m->addSeparator());
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        ++n;
        const QString titulo = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        // The first nine get a digit as access key, so the third window might read "&3 Clientes".
        // From the tenth on the title stands alone, as one digit no longer suffices.
        QAction* a = m->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(titulo) : titulo);
        a->setCheckable(true);
        a->setChecked(sub == area_->activeSubWindow());
        // The frame can be closed before its entry is chosen, so the action holds a guarded
        // pointer and does nothing if the frame is gone.
        QPointer<QMdiSubWindow> destino(sub);
        connect(a, &QAction::triggered, this, [this, destino] {
            if (destino)
                area_->setActiveSubWindow(destino);
        });
        listaVentanas_.append(a);
    }
}

void frmJURN::toolTramelis_MouseMove(int x)
{
    // x is measured from the left edge of the toolbar, not of the button under the mouse;
    // eventFilter does that conversion.
    MensajeEstado(shell::PistaBoton(BotonBajoRaton(toolTramelis_, static_cast<float>(x))));
}

void frmJURN::toolTramelis_ButtonClick(const QString& clave)
{
    if (const auto* b = shell::BuscarBoton(clave))
        Ejecutar(b->control);
}

bool frmJURN::eventFilter(QObject* objeto, QEvent* e)
{
    // Every child window, whoever opens it, is watched from its first showing on.
    if (e->type() == QEvent::ChildPolished && objeto == area_->viewport()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(e)->child()))
            sub->installEventFilter(this);
    } else if (e->type() == QEvent::Show) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(objeto); sub && sub->mdiArea() == area_)
            dentroDelArea(sub);
    }
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter || e->type() == QEvent::HoverMove) {
        if (objeto == area_->viewport()) {
            // Over the work area no button is being pointed at, so the hint is cleared.
            shell::PanelEstado(1, QString());
        } else if (auto* w = qobject_cast<QWidget*>(objeto)) {
            if (w == toolTramelis_ || w->parentWidget() == toolTramelis_) {
                int x = 0;
                // A move carries a position inside the widget: 5 within a button that starts at 72
                // gives 77. The other events take the cursor's global position instead and add the
                // button's offset, which leads to the same figure.
                if (e->type() == QEvent::MouseMove)
                    x = w->mapTo(toolTramelis_, static_cast<QMouseEvent*>(e)->position().toPoint()).x();
                else
                    x = w->mapFromGlobal(QCursor::pos()).x() + (w == toolTramelis_ ? 0 : w->x());
                toolTramelis_MouseMove(x);
            }
        }
    }
    // Everything above only observes; the result is the base class's, so the event still reaches
    // its object.
    return QMainWindow::eventFilter(objeto, e);
}

void frmJURN::dentroDelArea(QMdiSubWindow* sub)
{
    // The show event of the frame comes after its window's own load, which may have centred it over the edges
    // of a smaller work area: the title bar and the close box must stay in reach. A window that cannot shrink
    // that far keeps its least size and is scrolled to, from its top left corner.
    const QSize area = area_->viewport()->size();
    // A maximised or minimised frame has its geometry set by the area, and an empty area gives
    // nothing to fit into.
    if (area.isEmpty() || sub->isMaximized() || sub->isMinimized())
        return;
    // With an area of 800x500, a frame of 900x600 becomes 800x500. If its minimum width is 850 it
    // becomes 850x500, because the minimum is applied last and wins.
    const QSize tamano = sub->size().boundedTo(area).expandedTo(sub->minimumSizeHint());
    if (tamano != sub->size())
        sub->resize(tamano);
    // In an area 800 wide, a frame 300 wide may start between 0 and 500: -40 becomes 0 and 700
    // becomes 500. The inner max matters when the frame is wider than the area, since std::clamp
    // needs an upper limit not below the lower one.
    const int x = std::clamp(sub->x(), 0, std::max(0, area.width() - tamano.width()));
    const int y = std::clamp(sub->y(), 0, std::max(0, area.height() - tamano.height()));
    if (QPoint(x, y) != sub->pos())
        sub->move(x, y);
}

bool frmJURN::event(QEvent* e)
{
    // The first showing counts as well as activation, so the start-up work also happens if the
    // window appears without becoming active.
    if (e->type() == QEvent::WindowActivate)
        programarActivacion();
    else if (e->type() == QEvent::Show && primeraVez_) {
        primeraVez_ = false;
        programarActivacion();
    }
    return QMainWindow::event(e);
}

void frmJURN::programarActivacion()
{
    // Several requests in one turn of the event loop, such as a first showing followed by an
    // activation, become a single call. The zero timer also lets the current event finish before a
    // modal window can open.
    if (activacionPendiente_)
        return;
    activacionPendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the call, so an activation that arrives while a modal window is open
        // inside it can queue a new one.
        activacionPendiente_ = false;
        MDIForm_Activate();
    });
}

void frmJURN::MDIForm_Activate()
{
    // Opening windows from here can bring further activations; the flag makes them return at once
    // instead of nesting.
    if (activando_)
        return;
    activando_ = true;
    dlg::QuitarCursorEspera();
    shell::PanelEstado(1, QString());
    shell::PanelEstado(2, gCarpetaPrograma);
    if (!gRutaBD.isEmpty()) {
        // Tickets open by themselves only when the setting says so and none is open yet. Otherwise
        // each return to the main window would start another.
        if (settings::GetSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("AbrirTicketsInicio")) ==
                QStringLiteral("Si") &&
            !ventanaTicketsAbierta())
            Ejecutar(QStringLiteral("mnuVenTickets"));
        shell::MostrarMenusEmpresa();
    } else if (gMostrarSeleccionEmpresa) {
        shell::OcultarMenusEmpresa();
        // The item table has to contain mnuEmpSeleccion, as its entry is used directly.
        const ItemMenu* selector = shell::BuscarItem(QStringLiteral("mnuEmpSeleccion"));
        if (!ventanas::Registrada(selector->clase)) {
            // With no selector registered there is nothing to offer, so the request is dropped and
            // later activations do not try again.
            gMostrarSeleccionEmpresa = false;
        } else {
            dlg::PonerCursorEspera();
            // Released before opening, because abrirVentana calls this method again after a modal
            // window. With the flag still set that call would return at once and the menus would
            // not follow the company just chosen.
            activando_ = false;
            abrirVentana(*selector);
            return;
        }
    }
    activando_ = false;
}

void frmJURN::closeEvent(QCloseEvent* e)
{
    // Answering anything but yes skips cerrarTodas altogether, so no window is closed. If one
    // refuses halfway, the program stays, but the windows closed before it are gone.
    const auto r = dlg::MsgBox(QStringLiteral("¿Está seguro de que quiere\nabandonar la aplicación?"),
                               dlg::Icono::Pregunta, dlg::Botones::SiNo, kTitulo);
    // each window with unsaved changes asks its own save question; Cancel, or a save refused, keeps the program
    if (r != dlg::Respuesta::Si || !cerrarTodas(true)) {
        e->ignore();
        return;
    }
    // This comes after the child windows have closed, so their save questions still run with the
    // application's state in place. The end function goes last, once the close is accepted.
    shell::FinalizarAplicacion();
    e->accept();
    finPrograma()();
}

void frmJURN::AbrirBic()
{
    // An item made by hand goes straight to abrirVentana, without the checks in Ejecutar. If the
    // class cannot be created, abrirVentana just returns.
    ItemMenu item;
    item.clase = QStringLiteral("frmBic");
    abrirVentana(item);
}

void frmJURN::EtiquetasRecibos()
{
    ItemMenu item;
    item.clase = QStringLiteral("frmEtiquetas");
    item.miembros = {{QStringLiteral("tabla"), QStringLiteral("Recibos de Clientes")}};
    item.relojArena = false;
    abrirVentana(item);
}

void frmJURN::abrirInforme(const QString& tabla, const QString& tabla2, int modelo)
{
    ItemMenu item;
    item.clase = QStringLiteral("frmListados");
    item.miembros = {{QStringLiteral("tabla"), tabla}};
    // The second table is passed only when there is one. The ticket list sends tabla, tabla2 and
    // modelo 8208; the client list sends just tabla and modelo 8202.
    if (!tabla2.isEmpty())
        item.miembros.emplace_back(QStringLiteral("tabla2"), tabla2);
    item.miembros.emplace_back(QStringLiteral("modelo"), modelo);
    abrirVentana(item);
}

void frmJURN::ListadoArticulos8107()
{
    abrirInforme(QStringLiteral("Articulos"), QString(), 8107);
}

void frmJURN::ListadoArticulos8108()
{
    abrirInforme(QStringLiteral("Articulos"), QString(), 8108);
}

void frmJURN::ListadoClientes8202()
{
    abrirInforme(QStringLiteral("Clientes"), QString(), 8202);
}

void frmJURN::ListadoTickets8208()
{
    abrirInforme(QStringLiteral("Cabecera Tickets de Venta"), QStringLiteral("Tickets de Venta"), 8208);
}

void frmJURN::ListadoProveedores8302()
{
    abrirInforme(QStringLiteral("Proveedores"), QString(), 8302);
}

void frmJURN::ListadoPedidosClientes8504()
{
    abrirInforme(QStringLiteral("Cabecera Pedidos de Clientes"), QStringLiteral("Pedidos de Clientes"), 8504);
}

void frmJURN::ModificarArticulos9002()
{
    ItemMenu item;
    item.clase = QStringLiteral("frmModificar");
    // Same window class and table as ModificarArticulos9005; only modelo tells the two apart.
    item.miembros = {{QStringLiteral("tabla"), QStringLiteral("Articulos")}, {QStringLiteral("modelo"), 9002}};
    abrirVentana(item);
}

void frmJURN::ModificarArticulos9005()
{
    ItemMenu item;
    item.clase = QStringLiteral("frmModificar");
    item.miembros = {{QStringLiteral("tabla"), QStringLiteral("Articulos")}, {QStringLiteral("modelo"), 9005}};
    abrirVentana(item);
}

void frmJURN::repararBD()
{
    const auto r = dlg::MsgBox(QStringLiteral("Este proceso puede llevar varios minutos.\n"
                                              "¿Quiere realmente reparar la Base de Datos?"),
                               dlg::Icono::Pregunta, dlg::Botones::SiNoCancelar, windowTitle());
    // No and Cancel are treated alike: nothing has been touched yet, so both simply leave.
    if (r != dlg::Respuesta::Si)
        return;
    MostrarEspera(QStringLiteral("Reparando Base de Datos."));
    // The repair runs on this thread and holds up the event loop, so pending events are handled
    // now to let the wait message be painted.
    QApplication::processEvents();
    try {
        RepararEmpresa();
    } catch (const ErrorJurn& e) {
        // The wait message is taken down before the error appears, so the two are not on screen
        // together, and the return skips the success message.
        OcultarEspera();
        MostrarError(e);
        return;
    }
    OcultarEspera();
    dlg::MsgBox(QStringLiteral("La base de datos se reparó con éxito."), dlg::Icono::Informacion, dlg::Botones::Aceptar,
                kTitulo);
}
