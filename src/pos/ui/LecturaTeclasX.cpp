/*
 * Takes raw xcb events ahead of Qt and turns a key press meant for one window into a QKeyEvent for
 * a receiver picked at that moment. The application-wide filter asks the callback for the
 * receiver, Mapa turns the keycode and modifier state into a keysym, and Leer turns that keysym
 * into Qt's key, modifiers and text. The keyboard mapping is cached between presses, fetched when
 * a press first needs it and dropped when the server announces a change. When the window, the
 * receiver or the mapping is lacking, the event is left to Qt.
 */
#include "pos/ui/LecturaTeclasX.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace cola {

namespace {

// The keysyms of the X protocol that a key read here may carry (X11/keysymdef.h).
constexpr xcb_keysym_t kNumLock = 0xff7f;
constexpr xcb_keysym_t kModeSwitch = 0xff7e;
constexpr xcb_keysym_t kPrimeroTeclado = 0xff80; // the keypad: KP_Space to KP_Equal
constexpr xcb_keysym_t kUltimoTeclado = 0xffbd;
// The top byte is the mark and the low 24 bits are the code point: 0x010020ac is U+20AC, the euro
// sign.
constexpr xcb_keysym_t kUnicode = 0x01000000; // a keysym that names a character by its code point

struct Especial
{
    xcb_keysym_t simbolo;
    int tecla;
    // 0 means the key types nothing, and its event then carries an empty text.
    char texto;
};

// The keys that are no character, as Qt names them; keypad ones with the keypad modifier.
constexpr Especial kEspeciales[] = {
    {0xff0d, Qt::Key_Return, '\r'},  {0xff8d, Qt::Key_Enter, '\r'},     {0xff09, Qt::Key_Tab, '\t'},
    {0xfe20, Qt::Key_Backtab, 0},    {0xff08, Qt::Key_Backspace, '\b'}, {0xff1b, Qt::Key_Escape, '\x1b'},
    {0xffff, Qt::Key_Delete, 0},     {0xff63, Qt::Key_Insert, 0},       {0xff50, Qt::Key_Home, 0},
    {0xff57, Qt::Key_End, 0},        {0xff51, Qt::Key_Left, 0},         {0xff52, Qt::Key_Up, 0},
    {0xff53, Qt::Key_Right, 0},      {0xff54, Qt::Key_Down, 0},         {0xff55, Qt::Key_PageUp, 0},
    {0xff56, Qt::Key_PageDown, 0},   {0xff95, Qt::Key_Home, 0},         {0xff9c, Qt::Key_End, 0},
    {0xff96, Qt::Key_Left, 0},       {0xff97, Qt::Key_Up, 0},           {0xff98, Qt::Key_Right, 0},
    {0xff99, Qt::Key_Down, 0},       {0xff9a, Qt::Key_PageUp, 0},       {0xff9b, Qt::Key_PageDown, 0},
    {0xff9e, Qt::Key_Insert, 0},     {0xff9f, Qt::Key_Delete, 0},       {0xff9d, Qt::Key_Clear, 0},
    {0xffe1, Qt::Key_Shift, 0},      {0xffe2, Qt::Key_Shift, 0},        {0xffe3, Qt::Key_Control, 0},
    {0xffe4, Qt::Key_Control, 0},    {0xffe7, Qt::Key_Meta, 0},         {0xffe8, Qt::Key_Meta, 0},
    {0xffe9, Qt::Key_Alt, 0},        {0xffea, Qt::Key_Alt, 0},          {0xffeb, Qt::Key_Super_L, 0},
    {0xffec, Qt::Key_Super_R, 0},    {0xffe5, Qt::Key_CapsLock, 0},     {kNumLock, Qt::Key_NumLock, 0},
    {0xfe03, Qt::Key_AltGr, 0},      {0xff80, Qt::Key_Space, ' '},      {0xffaa, Qt::Key_Asterisk, '*'},
    {0xffab, Qt::Key_Plus, '+'},     {0xffac, Qt::Key_Comma, ','},      {0xffad, Qt::Key_Minus, '-'},
    {0xffae, Qt::Key_Period, '.'},   {0xffaf, Qt::Key_Slash, '/'},      {0xffbd, Qt::Key_Equal, '='},
};

// Latin-1 only. 0xf7 is the division sign, which sits among the small letters.
bool EsLetraMinuscula(xcb_keysym_t s)
{
    return (s >= 'a' && s <= 'z') || (s >= 0xdf && s <= 0xff && s != 0xf7);
}

xcb_keysym_t Mayuscula(xcb_keysym_t s)
{
    // Latin-1 capitals lie 0x20 below their small letters: 0xf1 (ñ) gives 0xd1 (Ñ). 0xdf and 0xff
    // have no capital there (0xdf - 0x20 would be an inverted question mark), so they stay as they
    // are, like any keysym outside Latin-1.
    return EsLetraMinuscula(s) && s != 0xdf && s != 0xff ? s - 0x20 : s;
}

// The keyboard's mapping on the server: the keysyms of each key and the modifiers that are Num Lock and the group
// switch. Read once and again when the server says it changed.
struct Mapa
{
    xcb_keycode_t primera = 0;
    int porTecla = 0;
    std::vector<xcb_keysym_t> simbolos;
    // Masks to test against an event's state. Left at 0 when no modifier carries the key, so that
    // the test in leer() fails and the modifier has no effect.
    uint16_t numLock = 0;
    uint16_t grupo = 0;

    // One row of porTecla keysyms per keycode, starting at primera: with primera 8 and porTecla 7,
    // key 38 in column 1 is at 30 * 7 + 1 = 211. A key below primera makes the index wrap, which
    // is why it is checked before the list is read. 0 stands both for an empty column and for one
    // outside the table.
    xcb_keysym_t simbolo(xcb_keycode_t tecla, int columna) const
    {
        const size_t i = size_t(tecla - primera) * size_t(porTecla) + size_t(columna);
        return tecla >= primera && columna < porTecla && i < simbolos.size() ? simbolos[i] : 0;
    }

    // Waits for the server's replies. Without the keysyms there is no mapping at all; without the
    // modifiers the mapping still serves, with both masks at 0.
    static std::optional<Mapa> Leer(xcb_connection_t* c)
    {
        const xcb_setup_t* s = xcb_get_setup(c);
        Mapa m;
        m.primera = s->min_keycode;
        xcb_get_keyboard_mapping_reply_t* teclas = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, s->min_keycode, uint8_t(s->max_keycode - s->min_keycode + 1)), nullptr);
        if (!teclas)
            return std::nullopt;
        m.porTecla = teclas->keysyms_per_keycode;
        const xcb_keysym_t* lista = xcb_get_keyboard_mapping_keysyms(teclas);
        // The list lies inside the reply, so it has to be copied before the reply is freed.
        m.simbolos.assign(lista, lista + xcb_get_keyboard_mapping_keysyms_length(teclas));
        std::free(teclas);
        if (xcb_get_modifier_mapping_reply_t* mods =
                xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr)) {
            const xcb_keycode_t* codigos = xcb_get_modifier_mapping_keycodes(mods);
            for (int mod = 0; mod < 8; ++mod)
                for (int k = 0; k < mods->keycodes_per_modifier; ++k)
                    for (int col = 0; col < m.porTecla; ++col) {
                        // The reply holds eight rows, Shift, Lock, Control and Mod1 to Mod5, in
                        // the order of the state bits: Num Lock found in row 4 gives 1 << 4 =
                        // 0x10, Mod2. An unused slot holds keycode 0, which is below primera and
                        // so matches nothing.
                        const xcb_keysym_t simbolo = m.simbolo(codigos[mod * mods->keycodes_per_modifier + k], col);
                        if (simbolo == kNumLock)
                            m.numLock = uint16_t(1u << mod);
                        else if (simbolo == kModeSwitch)
                            m.grupo = uint16_t(1u << mod);
                    }
            std::free(mods);
        }
        return m;
    }

    // The keysym key `tecla` types with modifiers `estado`, by the X protocol's rules for the core keyboard.
    xcb_keysym_t leer(xcb_keycode_t tecla, uint16_t estado) const
    {
        // Columns 0 and 1 are the first group, plain and shifted; 2 and 3 are the second. A key
        // with nothing in the second group types from the first even with the switch held.
        int base = (estado & grupo) ? 2 : 0;
        if (base != 0 && simbolo(tecla, 2) == 0 && simbolo(tecla, 3) == 0)
            base = 0;
        const xcb_keysym_t k0 = simbolo(tecla, base);
        // a letter alone stands for its small and its capital
        const xcb_keysym_t k1 = simbolo(tecla, base + 1) != 0 ? simbolo(tecla, base + 1) : Mayuscula(k0);
        const bool mayusculas = estado & XCB_MOD_MASK_SHIFT;
        const bool bloqueo = estado & XCB_MOD_MASK_LOCK;
        // With Num Lock on, Shift works the other way round on the keypad: a key with 0xff95
        // (Home) and 0xffb7 (7) types 7 alone and Home with Shift. This has to come before the
        // plain Shift rule below.
        if ((estado & numLock) && k1 >= kPrimeroTeclado && k1 <= kUltimoTeclado)
            return mayusculas ? k0 : k1;
        // Caps Lock raises letters only: "a" becomes "A", while "1" stays "1". With Shift as well,
        // a letter stays a capital.
        if (!mayusculas)
            return bloqueo ? Mayuscula(k0) : k0;
        return bloqueo ? Mayuscula(k1) : k1;
    }
};

struct Leida
{
    int tecla = Qt::Key_unknown;
    Qt::KeyboardModifiers mods;
    QString texto;
};

// A key press as Qt reads it: its key code, modifiers and text.
Leida Leer(xcb_keysym_t simbolo, uint16_t estado)
{
    Qt::KeyboardModifiers mods;
    if (estado & XCB_MOD_MASK_SHIFT)
        mods |= Qt::ShiftModifier;
    if (estado & XCB_MOD_MASK_CONTROL)
        mods |= Qt::ControlModifier;
    if (estado & XCB_MOD_MASK_1)
        mods |= Qt::AltModifier;
    if (estado & XCB_MOD_MASK_4)
        mods |= Qt::MetaModifier;
    // What remains for a keysym that no branch below knows, 0 included: an unknown key with no
    // text, which is still sent to the receiver.
    int tecla = Qt::Key_unknown;
    QString texto;
    if ((simbolo >= 0x20 && simbolo <= 0x7e) || (simbolo >= 0xa0 && simbolo <= 0xff)) {
        texto = QChar(char16_t(simbolo));
        // Qt names a letter key by its capital, while the text keeps the case typed: 0x61 gives
        // Key_A with the text "a".
        tecla = int(Mayuscula(simbolo));
    } else if ((simbolo & 0xff000000) == kUnicode) {
        const char32_t punto = simbolo & 0x00ffffff;
        // A code point above 0xffff needs two QChars, so the text is built from UCS-4.
        texto = QString::fromUcs4(&punto, 1);
        tecla = int(QChar::toUpper(punto));
    } else if (simbolo >= 0xffb0 && simbolo <= 0xffb9) {
        texto = QChar(char16_t('0' + (simbolo - 0xffb0)));
        tecla = Qt::Key_0 + int(simbolo - 0xffb0);
        mods |= Qt::KeypadModifier;
    } else if (simbolo >= 0xffbe && simbolo <= 0xffe0) {
        // 0xffbe is F1 and 0xffe0, 34 further on, is F35; Qt numbers them in the same unbroken
        // order.
        tecla = Qt::Key_F1 + int(simbolo - 0xffbe);
    } else {
        for (const Especial& e : kEspeciales)
            if (e.simbolo == simbolo) {
                tecla = e.tecla;
                if (e.texto)
                    texto = QChar(char16_t(e.texto));
                // Tells the keypad's keys from their twins: Enter (0xff8d) gets the modifier,
                // Return (0xff0d) does not.
                if (simbolo >= kPrimeroTeclado && simbolo <= kUltimoTeclado)
                    mods |= Qt::KeypadModifier;
                break;
            }
    }
    return {tecla, mods, texto};
}

} // namespace

class LecturaTeclasX::Filtro : public QAbstractNativeEventFilter
{
public:
    Filtro(QWidget* ventana, std::function<QWidget*()> destino) : ventana_(ventana), destino_(std::move(destino)) {}

    // Returning true ends the event here; false lets it go on to Qt.
    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t" || !ventana_)
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(mensaje);
        // The top bit only marks an event sent by another client, so it is masked off before the
        // type is compared.
        const uint8_t clase = e->response_type & 0x7f;
        if (clase == XCB_MAPPING_NOTIFY) {
            // Only dropped here; the next press that has a receiver reads it again. Qt must see
            // this event too, for its own mapping.
            mapa_.reset();
            return false;
        }
        if (clase != XCB_KEY_PRESS)
            return false;
        const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
        // internalWinId() gives 0 while the window has no native handle, where winId() would
        // create one.
        const WId propia = ventana_->window()->internalWinId();
        if (propia == 0 || k->event != xcb_window_t(propia))
            return false;
        QWidget* destino = destino_();
        // The receiver is checked first, so the server is not asked for its mapping for a key
        // nobody here wants.
        if (!destino || !leerMapa())
            return false;
        const Leida l = Leer(mapa_->leer(k->detail, k->state), k->state);
        QKeyEvent leida(QEvent::KeyPress, l.tecla, l.mods, l.texto);
        // The pace between keys is measured from these stamps in TeclasRetenidas, so the server's
        // time is kept rather than that of delivery.
        leida.setTimestamp(k->time);
        // Delivered before this returns, so the event can live on the stack. The press counts as
        // taken even if the receiver ignores it.
        QCoreApplication::sendEvent(destino, &leida);
        return true;
    }

private:
    // False off X11, where there is no native interface, or when the read failed; mapa_ then stays
    // empty and the next press tries again.
    bool leerMapa()
    {
        if (mapa_)
            return true;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t* c = x11 ? x11->connection() : nullptr)
            mapa_ = Mapa::Leer(c);
        return mapa_.has_value();
    }

    QPointer<QWidget> ventana_;
    std::function<QWidget*()> destino_;
    std::optional<Mapa> mapa_;
};

LecturaTeclasX::LecturaTeclasX(QWidget* ventana, std::function<QWidget*()> destino)
    : filtro_(std::make_unique<Filtro>(ventana, std::move(destino)))
{
    // The application does not own the filter, and must exist by the time this is built.
    QCoreApplication::instance()->installNativeEventFilter(filtro_.get());
}

LecturaTeclasX::~LecturaTeclasX()
{
    // The application may have gone first; there is then nothing to remove the filter from.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(filtro_.get());
}

} // namespace cola
