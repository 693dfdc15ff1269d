/*
 * Builds the toolbar from the descriptor's list of keys, where one key decides a button's object
 * name, icon, command and tooltip. construirBarra makes the actions first and then ties the two
 * order actions together. The print menu is hung on its action during that pass but stays empty
 * until cargarFormatos fills it. From then on the menu itself is the list of formats, and printing
 * reads it back. The other methods reach into toolFichero, so construirBarra has to run before
 * them.
 */
#include "records/ui/FichaBase.h"

#include "common/IconosBarra.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "platform/os/Escritorio.h"
#include "printing/FormatosTickets.h"
#include "records/TextosFicha.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

// The record toolbar: its buttons and their tooltips, the print formats' menu and the status hints of the buttons
// under the mouse.

using fichas::ControladorFicha;

// The object name is what tieneBoton, ayudaBoton and the mouse hints go by, so changing it here
// cuts the button off from all three.
QAction* FichaBase::boton(const QString& clave, const QString& ayuda, const QIcon& icono, std::function<void()> accion)
{
    QAction* a = toolFichero->addAction(icono, QString());
    a->setObjectName(clave);
    a->setData(clave);
    a->setToolTip(ayuda);
    // triggered carries a checked flag; the lambda drops it, so commands take no argument.
    connect(a, &QAction::triggered, this, [accion = std::move(accion)] { accion(); });
    return a;
}

void FichaBase::construirBarra()
{
    toolFichero = new QToolBar(this);
    toolFichero->setObjectName(QStringLiteral("toolFichero"));
    toolFichero->setIconSize(QSize(22, 22));
    toolFichero->setMouseTracking(true);
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    // The commands outlive this method, so they copy the controller's address instead of referring
    // to a local.
    ControladorFicha* c = &controlador_;
    struct Boton
    {
        const char* clave;
        const char* ayuda;
        std::function<void()> accion;
    };
    const QList<Boton> conocidos = {
        {"guardar", "Guardar (Ctrl+G)", [c] { c->guardar_registro(); }},
        {"cancelar", "Cancelar (Ctrl+C)", [c] { c->cancelar_edicion(); }},
        {"añadir", "Añadir (Ctrl+D)", [c] { c->nuevo_registro(); }},
        {"eliminar", "Eliminar (Ctrl+M)", [c] { c->eliminar_registro(); }},
        {"primero", "Primero (Ctrl+Mayus+flecha izq.)", [c] { c->ir_primero(); }},
        {"anterior", "Anterior (Ctrl+flecha izq.)", [c] { c->ir_anterior(); }},
        {"siguiente", "Siguiente (Ctrl+flecha der.)", [c] { c->ir_siguiente(); }},
        {"ultimo", "Ultimo (Ctrl+Mayus+flecha der.)", [c] { c->ir_ultimo(); }},
        {"actualizar", "Actualizar (Ctrl+Z)", [c] { c->actualizar(); }},
        {"buscar", "Buscar (Ctrl+B)", [c] { c->buscar(); }},
        {"orden codigo", "Orden por %1 (Ctrl+O)", [c] { c->orden_codigo(); }},
        {"orden nombre", "Orden por %1 (Ctrl+R)", [c] { c->orden_nombre(); }},
        {"imprimir", "Imprimir (Ctrl+I)", [this] { imprimirPrimero(); }},
        {"ayuda", "Ayuda (F1)", [this] { os::AyudaContexto(controlador_.descriptor().contextoAyuda); }},
        {"salir", "Salir (Ctrl+S)", [c] { c->salir(); }},
    };
    // An empty list in the descriptor means the standard bar; an empty key inside the list means a
    // separator.
    const QStringList claves = d.barra.isEmpty() ? fichas::BarraEstandar() : d.barra;
    for (const QString& clave : claves) {
        if (clave.isEmpty()) {
            toolFichero->addSeparator();
            continue;
        }
        // The table's keys are UTF-8 literals, and "añadir" would not match if it were read as
        // Latin-1.
        const auto conocido = std::find_if(conocidos.begin(), conocidos.end(),
                                           [&clave](const Boton& b) { return clave == QString::fromUtf8(b.clave); });
        if (conocido == conocidos.end()) {
            // a command of the window's own, which the window connects
            QAction* a = boton(clave, QString(), IconoBarra(clave), [] {});
            // No default help is set on this action, so the tooltip is empty unless the
            // descriptor's ayudas holds the key.
            a->setToolTip(ayudaBoton(a));
            continue;
        }
        QAction* a = boton(clave, QString(), IconoBarra(clave), conocido->accion);
        // The property goes first because ayudaBoton reads it; it keeps the raw text, with its %1
        // still to be filled.
        a->setProperty("ayudaPredeterminada", QString::fromUtf8(conocido->ayuda));
        a->setToolTip(ayudaBoton(a));
        if (clave == QLatin1String("orden codigo"))
            ordenCodigo_ = a;
        else if (clave == QLatin1String("orden nombre"))
            ordenNombre_ = a;
        else if (clave == QLatin1String("imprimir"))
            crearMenuImprimir(a);
    }
    // Waits for the end of the loop because the two order keys may come in either order, or not at
    // all.
    agruparOrden();
    // Tracking on the bar does not extend to its buttons; without it a button reports moves only
    // while a mouse button is held down.
    for (QAction* a : toolFichero->actions())
        if (QWidget* b = toolFichero->widgetForAction(a))
            b->setMouseTracking(true);
}

// Gives a split button: the main part triggers the action, which prints the first format, and the
// arrow opens the menu to choose another. The action must already be on the toolbar, or
// widgetForAction finds no button to set.
void FichaBase::crearMenuImprimir(QAction* imprimir)
{
    menuImprimir_ = new QMenu(this);
    menuImprimir_->setObjectName(QStringLiteral("menuImprimir"));
    imprimir->setMenu(menuImprimir_);
    if (auto* t = qobject_cast<QToolButton*>(toolFichero->widgetForAction(imprimir)))
        t->setPopupMode(QToolButton::MenuButtonPopup);
    connect(menuImprimir_, &QMenu::triggered, this, [this](QAction* item) {
        if (item->menu() == nullptr)
            controlador_.imprimir_registro(item->text());
    });
}

// The two order buttons, when the window has both, show which order is in force: one of them pressed.
void FichaBase::agruparOrden()
{
    if (!ordenCodigo_ || !ordenNombre_)
        return;
    auto* grupo = new QActionGroup(this);
    grupo->setExclusive(true);
    for (QAction* a : {ordenCodigo_, ordenNombre_}) {
        a->setCheckable(true);
        grupo->addAction(a);
    }
    // setChecked does not emit triggered, so the button looks pressed without the order command
    // being run.
    ordenCodigo_->setChecked(true);
}

// Finds the action because addAction made the toolbar its parent; separators have no name and do
// not match.
bool FichaBase::tieneBoton(const char* clave) const
{
    return toolFichero->findChild<QAction*>(QString::fromUtf8(clave)) != nullptr;
}

// Clearing first lets this be called again without doubling the formats. If the reading throws,
// nothing has been added yet and the menu stays empty.
void FichaBase::cargarFormatos()
{
    if (!menuImprimir_)
        return;
    menuImprimir_->clear();
    try {
        for (const QString& formato : tpv::FormatosImpresion(controlador_.descriptor().textos[0]))
            menuImprimir_->addAction(formato);
    } catch (const ErrorJurn& e) {
        // the file busy: said, and the window opens without its print formats
        MostrarError(e);
    }
}

QStringList FichaBase::formatosImpresion() const
{
    QStringList lista;
    if (menuImprimir_)
        for (const QAction* a : menuImprimir_->actions())
            lista << a->text();
    return lista;
}

// With no print button or no formats, the controller gets an empty format name.
void FichaBase::imprimirPrimero()
{
    const QStringList formatos = formatosImpresion();
    controlador_.imprimir_registro(formatos.isEmpty() ? QString() : formatos.first());
}

// A text in the descriptor's ayudas wins and is returned as it stands. Otherwise the default is
// used, and the order buttons fill its %1: an ordenNombre of "nombre" gives "Orden por nombre
// (Ctrl+R)".
QString FichaBase::ayudaBoton(const QAction* boton) const
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    const QString clave = boton->objectName();
    if (d.ayudas.contains(clave))
        return d.ayudas.value(clave);
    const QString ayuda = boton->property("ayudaPredeterminada").toString();
    if (clave == QLatin1String("orden codigo"))
        return ayuda.arg(d.ordenCodigo);
    if (clave == QLatin1String("orden nombre"))
        return ayuda.arg(d.ordenNombre);
    return ayuda;
}

void FichaBase::mostrarPista(const QString& texto)
{
    MensajeEstado(texto);
}

void FichaBase::toolFichero_MouseMove(QWidget* w, const QPoint& pos)
{
    // The event may come from the bar or from one of its buttons, so x is first brought to the
    // bar's coordinates.
    const int x = w == toolFichero ? pos.x() : w->mapTo(toolFichero, pos).x();
    const int posicion = BotonBajoRaton(toolFichero, float(x));
    const QList<QAction*> acciones = toolFichero->actions();
    // The position counts from 1 over actions(), separators included: 3 reads acciones[2]. Zero
    // gives an empty key, as does a separator, which has no object name.
    const QString clave = posicion > 0 ? acciones[posicion - 1]->objectName() : QString();
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    if (clave == QLatin1String("orden codigo") || clave == QLatin1String("orden nombre"))
        mostrarPista(QStringLiteral("Orden por %1.")
                         .arg(clave == QLatin1String("orden codigo") ? d.ordenCodigo : d.ordenNombre));
    else
        mostrarPista(fichas::PistaBoton(d.textos, clave));
}
