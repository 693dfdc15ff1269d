#include "input/ui/ColaVentanas.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <deque>
#include <map>

namespace cola {

namespace {

using Luego = std::function<void(std::optional<quint32>)>;

struct Pedido
{
    QPointer<QObject> contexto;
    Luego luego;
};

// The notices of our property come back in the order the changes were asked for, each answering the oldest change
// of its window still unanswered.
class Centinela : public QAbstractNativeEventFilter
{
public:
    static Centinela& Una()
    {
        static Centinela* c = [] {
            auto* nueva = new Centinela;
            QCoreApplication::instance()->installNativeEventFilter(nueva);
            return nueva;
        }();
        return *c;
    }

    // A change of window `nativa` asked for, answered by `p`: the first of that window makes the centinel forget
    // it when it goes, so that a window the server later gives its id to takes no notice meant for it.
    void pedir(QWindow* nativa, xcb_window_t ventana, Pedido p)
    {
        const auto [it, nueva] = pedidos_.try_emplace(ventana);
        if (nueva)
            QObject::connect(nativa, &QObject::destroyed, [this, ventana] { pedidos_.erase(ventana); });
        it->second.push_back(std::move(p));
    }

    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(mensaje);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* n = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        const auto it = pedidos_.find(n->window);
        if (n->atom != atomo || it == pedidos_.end() || it->second.empty())
            return false;
        Pedido p = std::move(it->second.front());
        it->second.pop_front();
        // The events before the notice are delivered right after it, in this same pass of the event loop: what
        // was asked runs after them.
        if (p.contexto) {
            const quint32 hora = n->time;
            QTimer::singleShot(0, p.contexto.data(), [luego = std::move(p.luego), hora] { luego(hora); });
        }
        return true;
    }

    xcb_atom_t atomo = XCB_ATOM_NONE;

private:
    std::map<xcb_window_t, std::deque<Pedido>> pedidos_;
};

xcb_atom_t Atomo(xcb_connection_t* c)
{
    static const xcb_atom_t atomo = [c] {
        static const char nombre[] = "_JURN_TECLAS";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(nombre) - 1, nombre), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }();
    return atomo;
}

// Asks the server for the notice; false where there is no X window to ask it on.
bool Pedir(QWidget* ventana, Pedido p)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* nativa = ventana ? ventana->window()->windowHandle() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const xcb_atom_t atomo = c ? Atomo(c) : xcb_atom_t(XCB_ATOM_NONE);
    if (!nativa || atomo == XCB_ATOM_NONE)
        return false;
    Centinela& centinela = Centinela::Una();
    centinela.atomo = atomo;
    const auto id = xcb_window_t(nativa->winId());
    centinela.pedir(nativa, id, std::move(p));
    const quint32 valor = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atomo, XCB_ATOM_CARDINAL, 32, 1, &valor);
    xcb_flush(c);
    return true;
}

// Whether X window `w` is `ventana` or a window inside it.
bool Dentro(xcb_connection_t* c, xcb_window_t w, xcb_window_t ventana)
{
    while (w != XCB_WINDOW_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT) {
        if (w == ventana)
            return true;
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!r)
            return false;
        const xcb_window_t padre = r->root == w ? xcb_window_t(XCB_WINDOW_NONE) : r->parent;
        std::free(r);
        w = padre;
    }
    return false;
}

} // namespace

bool TieneTeclado(const QWidget* ventana)
{
    const QWindow* nativa = ventana ? ventana->window()->windowHandle() : nullptr;
    if (!nativa)
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return QGuiApplication::focusWindow() == nativa;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t foco = r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(r);
    return Dentro(c, foco, xcb_window_t(nativa->winId()));
}

void TrasLaCola(QWidget* ventana, QObject* contexto, std::function<void(std::optional<quint32>)> luego)
{
    if (Pedir(ventana, {contexto, luego}))
        return;
    QTimer::singleShot(0, contexto, [luego = std::move(luego)] { luego(std::nullopt); });
}

std::optional<quint32> VaciarLaCola(QWidget* ventana)
{
    QObject testigo;
    bool visto = false;
    std::optional<quint32> hora;
    if (!Pedir(ventana, {&testigo, [&](std::optional<quint32> h) {
                             visto = true;
                             hora = h;
                         }})) {
        QCoreApplication::processEvents();
        return std::nullopt;
    }
    while (!visto)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return hora;
}

} // namespace cola
