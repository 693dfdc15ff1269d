/*
 * Builds the toolbar and fields of a document header and carries the user's edits, focus changes
 * and keys to virtual steps that the concrete window answers. The controls are kept in maps by
 * field index or button key, which the later refresh, check and enable steps read, so they must be
 * built first. The first showing runs Form_Load and then activar, which goes on only if the load
 * set carga_correcta and otherwise closes the window. From then on an application-wide filter
 * turns focus changes into field steps; salirDeCampo is the one leave step, shared by the focus
 * loss and a save.
 */
#include "documents/ui/VentanaCabecera.h"

#include "common/BusquedaControles.h"
#include "common/EdicionEnCurso.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/IconosBarra.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "platform/Error.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <vector>

using documentos::Lado;

namespace {

// The tips of the record commands, in every header window alike.
const VentanaCabecera::Boton kOrdenesRegistro[] = {
    {"guardar", "Guardar (Ctrl+G)"},
    {"cancelar", "Cancelar (Ctrl+C)"},
    {"añadir", "Añadir (Ctrl+D)"},
    {"eliminar", "Eliminar (Ctrl+M)"},
    {"primero", "Primero (Ctrl+Mayus+flecha izq.)"},
    {"anterior", "Anterior (Ctrl+flecha izq.)"},
    {"siguiente", "Siguiente (Ctrl+flecha der.)"},
    {"ultimo", "Ultimo (Ctrl+Mayus+flecha der.)"},
    {"buscar", "Buscar (Ctrl+B)"},
    {"orden codigo", "Orden por número (Ctrl+O)"},
    {"imprimir", "Imprimir (Ctrl+I)"},
    {"ayuda", "Ayuda (F1)"},
    {"salir", "Salir (Ctrl+S)"},
};

} // namespace

VentanaCabecera::VentanaCabecera(Lado lado, QWidget* padre) : QWidget(padre), lado_(lado)
{
    // On the application the filter sees the events of all its widgets, not just this window's, so
    // eventFilter has to sort them out itself. Until Form_Load sets carga_correcta it lets them
    // pass, and so calls no step of a window still being built.
    qApp->installEventFilter(this);
}

VentanaCabecera::~VentanaCabecera()
{
    // Done in the body, while the maps that the filter reads still exist; the child widgets are
    // destroyed only later, by the base class.
    qApp->removeEventFilter(this);
}

QLabel* VentanaCabecera::etiquetaImporte(QWidget* padre, int indice)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("etiImportes_%1").arg(indice));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Without this the label does not paint its own Window colour, and the grey set below would
    // not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xe0, 0xe0, 0xe0));
    l->setPalette(p);
    l->setMinimumWidth(80);
    return l;
}

// --- controls -------------------------------------------------------------------------------------------------

void VentanaCabecera::construirBarra(std::span<const Boton> botones)
{
    toolFichero = new QToolBar(this);
    toolFichero->setObjectName(QStringLiteral("toolFichero"));
    // Without tracking, moves arrive only while a mouse button is held, and pistaBarra could not
    // clear the hint over the empty end of the bar.
    toolFichero->setMouseTracking(true);
    toolFichero->setIconSize(QSize(20, 20));
    for (const Boton& b : botones) {
        const QString clave = QString::fromUtf8(b.clave);
        if (clave.isEmpty()) {
            toolFichero->addSeparator();
            continue;
        }
        QAction* a = toolFichero->addAction(IconoBarra(clave), QString());
        a->setObjectName(clave);
        a->setData(clave);
        a->setToolTip(QString::fromUtf8(b.consejo));
        // The key is captured by value, since the loop's string is gone when the button is
        // pressed. ejecutar and pistaBoton are called at that later moment, so the window's own
        // overrides answer.
        connect(a, &QAction::triggered, this, [this, clave] { ejecutar(clave); });
        connect(a, &QAction::hovered, this, [this, clave] { MensajeEstado(pistaBoton(clave)); });
        // Keys must be unique within a bar: a repeated one would take over this entry, and
        // habilitarCabecera would no longer reach the earlier button.
        botones_[clave] = a;
    }
}

void VentanaCabecera::construirBarra(std::initializer_list<const char*> claves)
{
    std::vector<Boton> botones;
    for (const char* clave : claves) {
        // An empty key is not in the table either, so it comes out as Boton{"", ""} and the other
        // overload makes it a separator: {"guardar", "", "salir"} gives a button, a separator and
        // a button.
        const auto orden = std::find_if(std::begin(kOrdenesRegistro), std::end(kOrdenesRegistro),
                                        [clave](const Boton& b) { return std::strcmp(b.clave, clave) == 0; });
        botones.push_back(orden != std::end(kOrdenesRegistro) ? *orden : Boton{clave, ""});
    }
    construirBarra(botones);
}

QString VentanaCabecera::pistaBoton(const QString& clave) const
{
    if (clave == QLatin1String("ayuda"))
        return QStringLiteral("Ayuda.");
    if (clave == QLatin1String("salir"))
        return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    return QString();
}

QWidget* VentanaCabecera::campoCabecera(int indice, int longitud, QWidget* padre)
{
    QWidget* w = nullptr;
    if (indice == 5) {
        auto* t = new QPlainTextEdit(padre);
        t->setTabChangesFocus(true);
        t->setMaximumHeight(fontMetrics().height() * 3 + 10);
        // textChanged fires for text set by code as well as for typing, so "volcando" tells the
        // two apart. The line edits below need no such mark, because textEdited speaks only for
        // the user's edits.
        connect(t, &QPlainTextEdit::textChanged, this, [this, t] {
            if (!conReglas() || t->property("volcando").toBool())
                return;
            cambiarCampo(5, t->toPlainText());
            ponerEstado();
        });
        w = t;
    } else {
        auto* e = new QLineEdit(padre);
        // a stored code or a code chosen in a search shows whole; the length holds for typing
        LimitarTecleo(e, longitud);
        connect(e, &QLineEdit::textEdited, this, [this, indice](const QString& texto) {
            if (!conReglas())
                return;
            cambiarCampo(indice, texto);
            ponerEstado();
        });
        InstalarSeleccionarTexto(e);
        if (indice == 0 || indice == 4 || indice == 8) {
            // the key filter sees typed characters only; a paste or a drop the validator refuses whole
            InstalarFiltroEntero(e);
            // The pattern also matches an empty text, so the field can be cleared.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        }
        w = e;
    }
    w->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    // eventFilter finds the field again by this property, then checks that bdCampo holds this very
    // widget, so another control with an "Index" of its own is not taken for a field.
    w->setProperty("Index", indice);
    w->setMouseTracking(true);
    edicion::RegistrarSalida(w, [this, indice] { return salirDeCampo(indice); });
    bdCampo[indice] = w;
    return w;
}

void VentanaCabecera::filaCodigo(QGridLayout* g, int fila, int indice, QWidget* padre)
{
    g->addWidget(etiqueta(indice, padre), fila, 0);
    // The party code takes 6 typed characters, the payment method 2.
    g->addWidget(campo(indice, indice == 4 ? 6 : 2, padre), fila, 1);
    auto* b = new QPushButton(QStringLiteral("..."), padre);
    b->setObjectName(QStringLiteral("btnBuscar_%1").arg(indice));
    b->setToolTip(indice == 8             ? QStringLiteral("Busca una forma de pago")
                  : lado_ == Lado::Compra ? QStringLiteral("Busca un proveedor")
                                          : QStringLiteral("Busca un cliente"));
    b->setFixedWidth(28);
    // A click must leave the focus in the code field; otherwise the focus change would run the
    // leave step on a half-typed code before the search opens.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, indice] { btnBuscar_Click(indice); });
    btnBuscar[indice] = b;
    g->addWidget(b, fila, 2);
    auto* n = new QLabel(padre);
    n->setObjectName(QStringLiteral("etiNombre_%1").arg(indice));
    n->setFrameShape(QFrame::Panel);
    n->setFrameShadow(QFrame::Sunken);
    n->setMinimumWidth(anchoNombre_);
    etiNombre[indice] = n;
    g->addWidget(n, fila, 3, 1, -1);
}

int VentanaCabecera::camposEnvio(QGridLayout* g, QWidget* padre)
{
    const struct
    {
        int indice;
        int longitud;
    } campos[] = {{11, 40}, {12, 40}, {13, 5}, {14, 40}, {15, 25}, {17, 17}};
    // Six fields fill rows 0 to 5, so the result is 6. The indices are not consecutive: 16 is not
    // among them.
    int fila = 0;
    for (const auto& c : campos) {
        g->addWidget(etiqueta(c.indice, padre), fila, 0);
        g->addWidget(campo(c.indice, c.longitud, padre), fila, 1, 1, -1);
        ++fila;
    }
    return fila;
}

// The timer is only created here, not started. While it runs it writes the hint again every 250
// ms, so a hint cleared by a pointer move soon returns. Fields 4 and 8 must have one before they
// are left, because salirDeCampo looks it up with at(), which throws when it is missing.
void VentanaCabecera::pistaBuscar(int indice, const QString& texto)
{
    auto* t = new QTimer(this);
    t->setObjectName(QStringLiteral("timerBuscar_%1").arg(indice));
    t->setInterval(250);
    connect(t, &QTimer::timeout, this, [texto] { MensajeEstado(texto); });
    timerBuscar[indice] = t;
}

// --- the header -----------------------------------------------------------------------------------------------

void VentanaCabecera::habilitarCabecera(bool si)
{
    // The captions in etiCampo and the tabs keep their state.
    for (auto& [clave, a] : botones_)
        a->setEnabled(si);
    for (auto& [i, w] : bdCampo)
        w->setEnabled(si);
    for (auto& [i, l] : etiNombre)
        l->setEnabled(si);
    for (auto& [i, b] : btnBuscar)
        b->setEnabled(si);
}

void VentanaCabecera::ponerCabecera(const std::function<QString(int)>& campo, const std::function<QString(int)>& nombre)
{
    for (const auto& [indice, w] : bdCampo) {
        const QString texto = campo(indice);
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            // Writing even the same text would move the cursor, so a field that already agrees is
            // left alone, and a refresh in the middle of typing does not disturb the user.
            if (t->toPlainText() != texto) {
                // setPlainText emits textChanged before it returns, so the mark must be up around
                // exactly this call; left up, it would keep the user's later typing from the
                // controller.
                t->setProperty("volcando", true);
                t->setPlainText(texto);
                t->setProperty("volcando", false);
            }
        } else if (TextoDe(w) != texto) {
            PonerTexto(w, texto);
        }
    }
    for (const auto& [indice, l] : etiNombre)
        l->setText(nombre(indice));
}

void VentanaCabecera::buscarCodigo(int indice)
{
    if ((indice != 4 && indice != 8) || !conReglas())
        return;
    try {
        if (indice == 4)
            Buscar(bdCampo[4], etiNombre[4], tablaTercero(), QStringLiteral("Codigo"), QStringLiteral("Razon Social"),
                   false, QStringLiteral("Razon Social"), false);
        else
            Buscar(bdCampo[8], etiNombre[8], QStringLiteral("Formas de Pago"), QStringLiteral("Codigo"),
                   QStringLiteral("Nombre"), true, QString(), false);
        // Text written by code emits no textEdited, so the field is read back and handed over here
        // instead of waiting for its leave step. An ErrorJurn thrown by the search skips this.
        cambiarCampo(indice, TextoDe(bdCampo[indice]));
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void VentanaCabecera::validarCodigo(int indice)
{
    // Any index other than 4 is checked as a payment method, so only 4 and 8 may come here, with
    // their field and label already built.
    ValidarCodigo(bdCampo[indice], etiNombre[indice], indice == 4 ? tablaTercero() : QStringLiteral("Formas de Pago"),
                  indice == 4 ? QStringLiteral("Razon Social") : QStringLiteral("Nombre"));
}

bool VentanaCabecera::salirDeCampo(int indice)
{
    if (!conReglas())
        return true;
    QWidget* w = bdCampo.at(indice);
    bool tomado = true;
    // The controller gets the text as it stands before any check, so the steps below start from
    // what the field shows.
    cambiarCampo(indice, TextoDe(w));
    if (indice == 1) {
        // Judged on the text as typed, before ValidarFecha can rewrite it; asked afterwards, the
        // answer would be about the rewritten text.
        tomado = FechaValidada(TextoDe(w)).has_value();
        ValidarFecha(w);
        // Handed over a second time because the check may have changed the text.
        cambiarCampo(1, TextoDe(w));
    } else if (indice == 4 || indice == 8) {
        validarCodigo(indice);
        // validarCodigo has just written the label, so this must follow it or the controller would
        // keep the former name.
        ponerNombre(indice, etiNombre[indice]->text());
        timerBuscar.at(indice)->stop();
        MensajeEstado();
        // the code is being created in its own window: nothing is saved until the user comes back
        tomado = property("CreandoAlta").toInt() != indice;
    }
    // Runs also after a date that is none or a started creation; `tomado` only changes the answer
    // to the caller.
    campoDejado(indice);
    if (campoRechazado(indice)) {
        // If the focus had already moved on, this brings it back with a reason that CambioPropio
        // accepts, so bdCampo_GotFocus runs again for the field.
        w->setFocus();
        return false;
    }
    return tomado;
}

void VentanaCabecera::bdCampo_LostFocus(int indice)
{
    // a window that is closing checks nothing more; a value a save committed is not checked again
    if (!carga_correcta || !conReglas() || cerrando_ || !isVisible() || !edicion::SalidaPendiente(bdCampo[indice]))
        return;
    // The answer is not needed here: a value the controller refuses has already taken the focus
    // back, and a failed date check alone does not hold the user in the field.
    salirDeCampo(indice);
}

bool VentanaCabecera::pistaBarra(QWidget* w, QEvent::Type evento) const
{
    if (!toolFichero || !w)
        return false;
    const bool sobreBarra = w == toolFichero && (evento == QEvent::MouseMove || evento == QEvent::Leave);
    // A child of the bar that is no QToolButton counts as a separator. Buttons are left out, or
    // their hint would be wiped as soon as it was written.
    const bool sobreSeparador = w->parentWidget() == toolFichero && !qobject_cast<QToolButton*>(w) &&
                                (evento == QEvent::Enter || evento == QEvent::MouseMove);
    if (!sobreBarra && !sobreSeparador)
        return false;
    MensajeEstado();
    // True only ends the work of eventFilter, which still lets the event go on to the toolbar.
    return true;
}

bool VentanaCabecera::CambioPropio(const QFocusEvent* e)
{
    // A dialog that takes the activation, or a context menu over the field, therefore does not run
    // the leave step; it waits until the user really moves to another control.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

// --- loading, activation, closing -----------------------------------------------------------------------------

void VentanaCabecera::activar()
{
    if (!carga_correcta) {
        // Queued because activar can run inside showEvent: the close waits for the event loop
        // instead of happening in the middle of the showing.
        QMetaObject::invokeMethod(this, &VentanaCabecera::cerrar, Qt::QueuedConnection);
        return;
    }
    Form_Activate();
}

QMenu* VentanaCabecera::menuDeBoton(const QString& clave)
{
    auto* menu = new QMenu(this);
    // at() throws for an unknown key, so construirBarra must have made the button before.
    QAction* boton = botones_.at(clave);
    boton->setMenu(menu);
    if (auto* b = qobject_cast<QToolButton*>(toolFichero->widgetForAction(boton)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

QWidget* VentanaCabecera::eventoPropio(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride && tipo != QEvent::FocusIn &&
        tipo != QEvent::FocusOut && tipo != QEvent::MouseMove)
        return nullptr;
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || !carga_correcta || (w != this && !isAncestorOf(w)))
        return nullptr;
    if (tipo == QEvent::ShortcutOverride) {
        // Qt asks with ShortcutOverride before it tries shortcuts; accepting makes the key arrive
        // as an ordinary KeyPress, which this method then returns. Here any key with Ctrl is
        // claimed, while eventFilter claims only those the window acts on.
        if (static_cast<QKeyEvent*>(evento)->modifiers() & Qt::ControlModifier)
            evento->accept();
        return nullptr;
    }
    if (tipo == QEvent::MouseMove) {
        MensajeEstado();
        return nullptr;
    }
    return w;
}

bool VentanaCabecera::salidaDeRejilla(const QKeyEvent* e, const QWidget* w) const
{
    // Other flags, such as the keypad's, are masked out so that the comparison below can be exact:
    // Ctrl+Tab and Ctrl+Shift+Tab match, Ctrl+Alt+Tab does not. The control must be the view
    // itself; an editor inside a cell does not count.
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    // on a page of the tabs Ctrl+Tab turns the page, as in any window with tabs
    return qobject_cast<const QAbstractItemView*>(w) && !(tabFichero && tabFichero->isAncestorOf(w)) &&
           (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
           (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier));
}

bool VentanaCabecera::eventFilter(QObject* objeto, QEvent* evento)
{
    // The cheap test on the type comes first, since this runs for events of the whole application.
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride && tipo != QEvent::FocusIn &&
        tipo != QEvent::FocusOut && tipo != QEvent::MouseMove && tipo != QEvent::Leave && tipo != QEvent::Enter)
        return false;
    auto* w = qobject_cast<QWidget*>(objeto);
    // isAncestorOf stops at window borders, so keys typed in a dialog owned by this window are not
    // taken.
    if (!w || !carga_correcta || (w != this && !isAncestorOf(w)) || pistaBarra(w, tipo))
        return false;
    if (tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool salida = salidaDeRejilla(tecla, w);
        if (!salida && !esTeclaDeVentana(tecla))
            return false;
        if (tipo == QEvent::ShortcutOverride) {
            // the main window's shortcuts (Ctrl+S, the next window's Ctrl+Tab...) must not take the keys of this one
            if (tecla->modifiers() & Qt::ControlModifier)
                evento->accept();
            return false;
        }
        if (!salida)
            return teclaVentana(tecla, w);
        // Shift+Tab usually arrives as Key_Backtab, but Key_Tab with Shift is accepted too.
        // Ctrl+Shift+Tab becomes Backtab with Shift, and Ctrl+Tab a plain Tab.
        const bool atras = tecla->key() == Qt::Key_Backtab || (tecla->modifiers() & Qt::ShiftModifier);
        QKeyEvent tab(QEvent::KeyPress, atras ? Qt::Key_Backtab : Qt::Key_Tab,
                      atras ? Qt::ShiftModifier : Qt::NoModifier);
        // The new key passes through this same filter again; it carries no Ctrl, so
        // salidaDeRejilla rejects it and there is no loop. sendEvent delivers it before returning,
        // so the event may live on the stack.
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }
    const QVariant i = w->property("Index");
    const bool esCampo = i.isValid() && bdCampo.count(i.toInt()) && bdCampo.at(i.toInt()) == w;
    if (esCampo && tipo == QEvent::FocusIn && CambioPropio(static_cast<QFocusEvent*>(evento)))
        bdCampo_GotFocus(i.toInt());
    else if (esCampo && tipo == QEvent::FocusOut && CambioPropio(static_cast<QFocusEvent*>(evento)))
        bdCampo_LostFocus(i.toInt());
    else if (tipo == QEvent::MouseMove &&
             (esCampo || w == this || w == tabFichero || w->objectName().startsWith(QLatin1String("etiCampo_"))))
        MensajeEstado();
    // Focus and pointer events are only watched; the control still gets them.
    return false;
}

void VentanaCabecera::cerrar()
{
    CerrarVentana(this);
}

bool VentanaCabecera::event(QEvent* evento)
{
    // Inside the main window the frame's activation counts (SeguirActivacionMarco): every widget of the main
    // window hears WindowActivate when a dialog over it closes, and that is no activation of this window.
    if (evento->type() == QEvent::WindowActivate && cargado_ && isWindow())
        activar();
    return QWidget::event(evento);
}

void VentanaCabecera::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (cargado_)
        return;
    // Raised before the load, so that hiding and showing the window again, or a show event during
    // Form_Load, does not load it twice.
    cargado_ = true;
    // A window on its own may also get WindowActivate from the system after this first showing, so
    // Form_Activate must bear being run twice in a row.
    SeguirActivacionMarco(this, [this] { activar(); });
    Form_Load();
    // the first showing is its first activation, whether or not the window system says so yet
    activar();
}

void VentanaCabecera::closeEvent(QCloseEvent* evento)
{
    if (!cerrando_ && !puedeCerrar()) {
        evento->ignore();
        return;
    }
    // From here bdCampo_LostFocus checks nothing, though closing moves the focus out of the
    // fields. The flag is not lowered again, so a further close does not ask puedeCerrar.
    cerrando_ = true;
    // The timers stop before the hint is cleared; one left running would write it again within 250
    // ms.
    for (auto& [indice, t] : timerBuscar)
        t->stop();
    MensajeEstado();
    QWidget::closeEvent(evento);
}
