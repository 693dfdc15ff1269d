/*
 * Types, clicks and moves the focus through the X server, so that the program receives input with
 * the server's own time stamps. Keys go from a Qt key or a character to a keysym, then through De
 * to a keycode with its modifiers, and out as XTest events whose delays the server itself waits
 * out. Sellos sits on the receiving side and records the stamps of the key presses that reach Qt,
 * so that a test can tell whether the rhythm it asked for was kept.
 */
#include "support/TecladoX.h"

#include "input/LectorTPV.h"

// Qt's before X11's, which define names Qt uses (Status, Bool)
#include <QCoreApplication>
#include <QStringList>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace teclado {

namespace {

Display* Abrir()
{
    Display* abierta = XOpenDisplay(nullptr);
    int evento = 0;
    int error = 0;
    int mayor = 0;
    int menor = 0;
    if (!abierta || !XTestQueryExtension(abierta, &evento, &error, &mayor, &menor))
        throw std::runtime_error("no X display with the XTest extension to send keys to");
    return abierta;
}

// A connection of the test's own, as a keyboard is no part of the program; opened again when the layout changes, so
// that it reads the keys of the new one.
Display*& Conexion()
{
    // Opened at first use and returned by reference, so that PonerDistribucion can replace it for
    // every later call.
    static Display* d = Abrir();
    return d;
}

Display* Pantalla()
{
    return Conexion();
}

struct Pulsacion
{
    KeyCode tecla;
    bool mayusculas;
    bool altGr; // the third or fourth level of its key
};

// Finds the key that bears the symbol and the modifiers it needs, trying the levels of the first
// group in order: 0 is the bare key, 1 Shift, 2 AltGr and 3 both. A symbol that no key bears
// throws.
Pulsacion De(KeySym simbolo)
{
    Display* d = Pantalla();
    const KeyCode tecla = XKeysymToKeycode(d, simbolo);
    if (tecla == 0)
        throw std::runtime_error("a key the test's keyboard has not");
    for (int nivel = 0; nivel < 4; ++nivel)
        if (XkbKeycodeToKeysym(d, tecla, 0, nivel) == simbolo)
            return {tecla, nivel % 2 == 1, nivel >= 2};
    return {tecla, true, false};
}

KeySym Simbolo(Qt::Key k)
{
    // The function keys are consecutive in both numberings: F3 is XK_F1 + 2.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return XK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Shift:
        return XK_Shift_L;
    case Qt::Key_Alt:
        return XK_Alt_L;
    default:
        // letters and digits: their keysym is their lower-case Latin-1 code
        if (k >= Qt::Key_A && k <= Qt::Key_Z)
            return XK_a + (k - Qt::Key_A);
        if (k >= 0x20 && k < 0x7f)
            return KeySym(k);
        throw std::runtime_error("a key the test helper does not name");
    }
}

// `retraso`: the milliseconds the server lets go by before it takes the event in, after the one before.
void Enviar(KeyCode tecla, bool abajo, unsigned retraso = 0)
{
    // CurrentTime is zero, which XTest takes as no delay.
    XTestFakeKeyEvent(Pantalla(), tecla, abajo ? True : False, retraso == 0 ? CurrentTime : retraso);
}

// `retraso`: how long after the key before the server stamps this one.
void Pulsar(const Pulsacion& p, const std::vector<KeySym>& modificadores, unsigned retraso = 0)
{
    std::vector<KeyCode> con;
    for (KeySym m : modificadores)
        con.push_back(De(m).tecla);
    if (p.mayusculas)
        con.push_back(De(XK_Shift_L).tecla);
    if (p.altGr)
        con.push_back(De(XK_ISO_Level3_Shift).tecla);
    // The delay is spent on the first event sent: for a capital at a rhythm of 10, Shift goes down
    // after 10 ms and the letter at once. Without modifiers it is still whole for the key itself.
    for (KeyCode m : con)
        Enviar(m, true, std::exchange(retraso, 0));
    Enviar(p.tecla, true, retraso);
    Enviar(p.tecla, false);
    // Released in the reverse order, as a hand would, so that no modifier stays down for the next
    // key.
    for (auto m = con.rbegin(); m != con.rend(); ++m)
        Enviar(*m, false);
}

// Sent, and taken in by the server: a round trip on this connection.
void Terminar()
{
    XSync(Pantalla(), False);
}

// Whether `w` is `ventana` or a window inside it.
bool Dentro(Window w, Window ventana)
{
    Display* d = Pantalla();
    // The focus may be on a child of the window asked about, so the search climbs from parent to
    // parent up to the root. Zero and PointerRoot are focus values that name no window.
    while (w != 0 && w != PointerRoot) {
        if (w == ventana)
            return true;
        Window raiz = 0;
        Window padre = 0;
        Window* hijas = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &raiz, &padre, &hijas, &n))
            return false;
        // XQueryTree allocates the list of children even though only the parent is wanted.
        if (hijas)
            XFree(hijas);
        if (w == raiz)
            return false;
        w = padre;
    }
    return false;
}

} // namespace

void PausaDePersona()
{
    // every key sent before has been stamped: the server has taken them in
    Terminar();
    // Counted from after the round trip, so the next key is stamped well apart from the last one
    // and not as part of the same burst.
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * tpv::LectorTPV::kRitmoMaximo));
}

bool TieneTeclado(unsigned long ventana)
{
    Window foco = 0;
    int vuelta = 0;
    XGetInputFocus(Pantalla(), &foco, &vuelta);
    return Dentro(foco, Window(ventana));
}

bool EsperarTeclado(unsigned long ventana)
{
    // a state of the server, looked at again every millisecond
    for (int vez = 0; vez < 60000; ++vez) {
        if (TieneTeclado(ventana))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void Teclear(const QString& teclas, unsigned ritmo)
{
    for (qsizetype i = 0; i < teclas.size(); ++i) {
        const QChar c = teclas[i];
        // A Latin-1 character has its own code as its keysym, so ñ, U+00F1, needs no table; return
        // and tab have to be translated.
        const KeySym s = c == u'\r' ? KeySym(XK_Return) : c == u'\t' ? KeySym(XK_Tab) : KeySym(c.unicode());
        Pulsar(De(s), {}, i == 0 ? 0 : ritmo);
    }
    Terminar();
}

void EmpezarEscaneo(const QString& codigo, unsigned ritmo, Fin fin)
{
    std::vector<KeySym> teclas;
    for (const QChar c : codigo)
        teclas.push_back(KeySym(c.unicode()));
    if (fin != Fin::Nada)
        teclas.push_back(fin == Fin::Intro ? KeySym(XK_Return) : KeySym(XK_Tab));
    for (size_t i = 0; i < teclas.size(); ++i)
        Pulsar(De(teclas[i]), {}, i == 0 ? 0 : ritmo);
    // Flushed but not waited for: the call returns while the server may still be playing the keys.
    // A code of 13 characters and its Intro at a rhythm of 5 have 13 gaps, about 65 ms, in which
    // the test can act.
    XFlush(Pantalla());
}

void Escanear(const QString& codigo, unsigned ritmo, Fin fin)
{
    EmpezarEscaneo(codigo, ritmo, fin);
    Terminar();
}

void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    // Only Control, Alt and Shift are passed on; other modifiers are ignored.
    std::vector<KeySym> con;
    if (modificadores & Qt::ControlModifier)
        con.push_back(XK_Control_L);
    if (modificadores & Qt::AltModifier)
        con.push_back(XK_Alt_L);
    if (modificadores & Qt::ShiftModifier)
        con.push_back(XK_Shift_L);
    Pulsar(De(Simbolo(tecla)), con);
    Terminar();
}

void PonerDistribucion(const char* distribucion)
{
    const std::string orden = std::string("setxkbmap ") + distribucion;
    if (std::system(orden.c_str()) != 0)
        throw std::runtime_error("setxkbmap could not set the keyboard layout " + std::string(distribucion));
    // Abrir runs before the old connection is given up, so if it throws, Conexion still holds a
    // usable one.
    XCloseDisplay(std::exchange(Conexion(), Abrir()));
}

void DarTeclado(unsigned long ventana)
{
    // The window must already be viewable, or X refuses the request with BadMatch.
    XSetInputFocus(Pantalla(), Window(ventana), RevertToParent, CurrentTime);
    Terminar();
}

void PedirCierre(unsigned long ventana)
{
    Display* d = Pantalla();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(ventana);
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // a pager or a taskbar asks: the window manager does as told
    // Sent to the root window with these masks, the request reaches the window manager, which then
    // deals with the window, and not the window itself.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    Terminar();
}

void Clic(int x, int y)
{
    Display* d = Pantalla();
    // Screen -1 is the one the pointer is on; x and y count from the corner of that screen, not of
    // a window.
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    Terminar();
}

Sellos::Sellos()
{
    // The map has 8 modifiers with max_keypermod places each, and unused places hold 0. It is read
    // once, so a Sellos made before a change of layout keeps the old keycodes.
    if (XModifierKeymap* m = XGetModifierMapping(Pantalla())) {
        for (int i = 0; i < 8 * m->max_keypermod; ++i)
            if (m->modifiermap[i] != 0)
                modificadores_.push_back(m->modifiermap[i]);
        XFreeModifiermap(m);
    }
    // The application must exist by now; the destructor allows for it having gone first.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Sellos::~Sellos()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

// Whether n presses from desde on follow one another within the rhythm: n = 3 from 2 compares
// stamps 2 with 3 and 3 with 4. Too few stamps give false.
bool Sellos::aRitmo(size_t n, unsigned ritmo, size_t desde) const
{
    if (sellos_.size() < desde + n)
        return false;
    for (size_t i = desde + 1; i < desde + n; ++i)
        if (!tpv::ARitmo(sellos_[i - 1], sellos_[i], ritmo))
            return false;
    return true;
}

QString Sellos::huecos() const
{
    QStringList h;
    // The cast keeps a gap right when the server's 32-bit clock wraps: from 4294967290 to 5 is 11.
    for (size_t i = 1; i < sellos_.size(); ++i)
        h << QString::number(quint32(sellos_[i] - sellos_[i - 1]));
    return h.join(' ');
}

bool Sellos::nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*)
{
    if (!grabando_ || tipo != "xcb_generic_event_t")
        return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(mensaje);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((e->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
    // Modifiers are left out so that a capital counts as one press, like any other character.
    if (std::find(modificadores_.begin(), modificadores_.end(), k->detail) == modificadores_.end())
        sellos_.push_back(k->time);
    // False on every path, so Qt still handles the event.
    return false;
}

} // namespace teclado
