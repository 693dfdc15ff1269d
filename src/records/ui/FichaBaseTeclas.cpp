#include "records/ui/FichaBase.h"

#include "common/FiltroTeclas.h"
#include "records/ui/CajaCodigo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>

// The keys of the window (its Ctrl shortcuts, its function keys, F4, Enter and Esc by the boxes' tags) and the one
// event filter that hands the events of every control to them, to the focus steps and to the hints.

using fichas::ControladorFicha;

namespace {

constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;

} // namespace

std::function<void()> FichaBase::atajo(int tecla, Qt::KeyboardModifiers modificadores)
{
    ControladorFicha* c = &controlador_;
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier) {
        switch (tecla) {
        case Qt::Key_G:
            return [c] { c->guardar_registro(); };
        case Qt::Key_C:
            return [c] { c->cancelar_edicion(); };
        case Qt::Key_D:
            return [c] { c->nuevo_registro(); };
        case Qt::Key_M:
            return [c] { c->eliminar_registro(); };
        case Qt::Key_Left:
            return [c] { c->ir_anterior(); };
        case Qt::Key_Right:
            return [c] { c->ir_siguiente(); };
        case Qt::Key_B:
            return [c] { c->buscar(); };
        case Qt::Key_O:
            return [this, c] {
                pulsarOrden(true);
                c->orden_codigo();
            };
        case Qt::Key_R:
            return [this, c] {
                pulsarOrden(false);
                c->orden_nombre();
            };
        case Qt::Key_S:
            return [c] { c->salir(); };
        case Qt::Key_I:
            if (!tieneBoton("imprimir"))
                return {};
            return [this] { imprimirPrimero(); };
        case Qt::Key_Z:
            if (!tieneBoton("actualizar"))
                return {};
            return [c] { c->actualizar(); };
        default:
            return {};
        }
    }
    if (m == Qt::NoModifier && c->descriptor().teclasFuncion) {
        switch (tecla) {
        case Qt::Key_F2:
            return [c] { c->nuevo_registro(); };
        case Qt::Key_F3:
            return [c] { c->buscar(); };
        case Qt::Key_F7:
            return [c] { c->eliminar_registro(); };
        case Qt::Key_F8:
            return [c] { c->salir(); };
        case Qt::Key_F9:
            return [c] { c->guardar_registro(); };
        case Qt::Key_F10:
            return [c] { c->cancelar_edicion(); };
        case Qt::Key_PageUp:
            return [c] { c->ir_anterior(); };
        case Qt::Key_PageDown:
            return [c] { c->ir_siguiente(); };
        default:
            break;
        }
    }
    if (m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (tecla == Qt::Key_Left)
            return [c] { c->ir_primero(); };
        if (tecla == Qt::Key_Right)
            return [c] { c->ir_ultimo(); };
    }
    return {};
}

// Enter and Esc move from box to box: the buttons between them are reached with Tab, where Enter presses them.
void FichaBase::navegar(int16_t tecla)
{
    navegandoConEnter_ = true;
    TeclaNavegacion(tecla);
}

bool FichaBase::teclaEnter(QWidget* w)
{
    if (IntroEnBoton(w))
        return true;
    const int i = indiceDe(w);
    if (i < 0) {
        navegar(kEnter);
        return true;
    }
    ControladorFicha& c = controlador_;
    // a new line in a box of several lines that holds text, unless a quick creation is being entered
    if (qobject_cast<QPlainTextEdit*>(w) && !texto(i).isEmpty() && !c.EnAltaRapida())
        return false;
    if (i == c.descriptor().ultimo) {
        QPointer<FichaBase> yo(this);
        if (c.enter_en_ultimo() && yo && !c.EnAltaRapida()) {
            mostrarPestana(0);
            tabFichero_Click(0);
        }
        return true;
    }
    navegar(kEnter);
    return true;
}

bool FichaBase::teclaEsc(QWidget* w)
{
    const int i = indiceDe(w);
    ControladorFicha& c = controlador_;
    if (i == 0 || (i >= 0 && i == c.descriptor().campoNombre && !c.Anadiendo())) {
        c.cancelar_edicion();
        return true;
    }
    const fichas::DescriptorFicha& d = c.descriptor();
    const QString tag = w->property("Tag").toString();
    const int actual = tabFichero ? tabFichero->currentIndex() : 0;
    if (tag == QLatin1String("PRIMERO2") && actual != 1 && d.ultimoCampo.size() > 1) {
        mostrarPestana(1);
        bdCampo(d.ultimoCampo[1])->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (tag == QLatin1String("PRIMERO1") && actual > 0 && !d.ultimoCampo.isEmpty()) {
        mostrarPestana(0);
        bdCampo(d.ultimoCampo[0])->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    navegar(kEsc);
    return true;
}

// Whether the window takes a key before the shortcuts of the main window and of the boxes: its Ctrl keys (copy
// and undo of a box among them), with Shift or Alt held as well, and F4 in a code box whatever keys are held,
// since Ctrl+F4 would close the window.
bool FichaBase::teclaReservada(QObject* objeto, const QKeyEvent* k)
{
    if ((k->modifiers() & Qt::ControlModifier) && atajo(k->key(), Qt::ControlModifier))
        return true;
    return k->key() == Qt::Key_F4 && relacionado(indiceDe(objeto));
}

// A key pressed in the window; false lets the key itself go on.
bool FichaBase::teclaPulsada(QObject* objeto, QWidget* w, const QKeyEvent* k)
{
    if (const auto accion = atajo(k->key(), k->modifiers())) {
        accion();
        return true;
    }
    if (k->key() == Qt::Key_F4) {
        const int i = indiceDe(objeto);
        if (!relacionado(i))
            return false;
        btnBuscar_Click(i);
        return (k->modifiers() & Qt::ControlModifier) != 0;
    }
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (qobject_cast<QComboBox*>(objeto) && static_cast<QComboBox*>(objeto)->view()->isVisible())
        return false;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        return teclaEnter(w);
    if (k->key() == Qt::Key_Escape)
        return teclaEsc(w);
    return false;
}

// A move over the toolbar writes the hint of its button; the same move, passed on to the window, and every other
// move over the window clear it.
void FichaBase::ratonMovido(QWidget* w, const QMouseEvent* m)
{
    if (w == toolFichero || w->parentWidget() == toolFichero) {
        toolFichero_MouseMove(w, m->position().toPoint());
        posicionPista_ = m->globalPosition();
    } else if (m->globalPosition() != posicionPista_) {
        mostrarPista(QString());
    }
}

bool FichaBase::eventFilter(QObject* objeto, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || cerrada_ || (w != this && !isAncestorOf(w)))
        return QWidget::eventFilter(objeto, e);
    // a code box first: the end of a scan it refuses goes nowhere, not on to the next box
    if (CajaCodigo* codigo = codigos_.value(objeto); codigo && codigo->evento(e))
        return true;
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        if (teclaReservada(objeto, static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (teclaPulsada(objeto, w, static_cast<QKeyEvent*>(e)))
            return true;
        break;
    case QEvent::FocusIn: {
        const int i = indiceDe(objeto);
        if (i >= 0)
            bdCampo_GotFocus(i);
        break;
    }
    case QEvent::FocusOut: {
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        const int i = indiceDe(objeto);
        if (i >= 0 && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            bdCampo_LostFocus(i);
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (imagen && objeto == imagen) {
            btnEditar_Click();
            return true;
        }
        bdCampo_DblClick(indiceDe(objeto));
        break;
    case QEvent::MouseMove:
        ratonMovido(w, static_cast<QMouseEvent*>(e));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, e);
}
