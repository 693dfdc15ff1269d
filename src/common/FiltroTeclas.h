#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The keys of the data-entry fields: numeric fields that refuse other keys, Enter and Esc that move to the next
// and the previous field, and fields that select their whole text when they get the focus.
//
// A key code is the character code a key press types: 8 (Backspace), 13 (Enter), 27 (Esc) and the other codes
// below 32 are control keys; 44 is ",", 45 "-", 46 ".", 47 "/", 48 to 57 the digits. The filters give the code to
// use in place of the one typed; 0 swallows the key.

// The key code a grid and its floating editor act on, as their key-down handlers take it: Enter 13, Esc 27, Up 38,
// Down 40, F4 115, F9 120, F12 123; 0 for any other key (the modifiers are not looked at).
int16_t CodigoTecla(const QKeyEvent* e);

// Filter of the fields that hold decimal numbers, checked against `textoCampo`, the text already in the field:
// "-" only when `negativos` (anywhere and more than once); the blank, "!" to "+", "/" and every code above "9"
// give 0; "." becomes "," unless the setting "NoConfiguracionRegional" of "OpcionesTPV" is "Si"; a "," gives 0
// when the field already holds one. Control keys, digits, "," and "." pass.
int16_t FiltrarTeclaDecimal(int16_t tecla, bool negativos, const QString& textoCampo);
// The same, checked against the text of the control that has the focus.
int16_t FiltrarTeclaDecimal(int16_t tecla, bool negativos);

// Filter of the fields that hold whole numbers: codes 32 to 47 and above 57 give 0; control keys and digits pass.
int16_t FiltrarTeclaEntero(int16_t tecla);

// Enter (13) lets pending events run and then posts Tab to the control that has the focus (focus to the next
// field); Esc (27) the same with Shift+Tab (previous field). Any other code does nothing. The keys arrive later,
// through the event loop.
void TeclaNavegacion(int16_t tecla);

// Enter on a focused push button or tool button presses it, as in any window that moves on with Enter: the
// window's Enter handling asks this first and moves on only when it gives false. A check box, an option button,
// a disabled button and every other control give false.
bool IntroEnBoton(QWidget* foco);

// The control that has the focus gets its caret at the start and, when it holds editable text, its whole text
// selected. A control without a text selection is left alone.
void SeleccionarTexto();
void SeleccionarTexto(QWidget* control);

// The same behaviours installed on a field of a window, as its key-press and got-focus handlers would apply
// them: the typed characters of `campo` go through the decimal or the whole-number filter (a "." turned into
// "," arrives as ","); Enter and Esc on it move the focus and go no further; on getting the focus it selects its
// text. Keys that type no character (arrows, Delete, function keys) are never filtered.
void InstalarFiltroDecimal(QWidget* campo, bool negativos);
void InstalarFiltroEntero(QWidget* campo);
// The same with a filter of the caller's, asked at each key (a field whose kind changes while it is shown).
void InstalarFiltroTeclas(QWidget* campo, std::function<int16_t(int16_t)> filtro);
void InstalarTeclaNavegacion(QWidget* campo);

// Whether `texto` reads as one amount with the program's separators: blanks around it, one leading sign, digits
// with the thousands separators the reader skips before the decimal one, and at most one decimal separator
// ("1.234,50", "-3", "12,", ",5"). The empty text, a sign alone, an exponent ("1e5") and any other text are no
// amount.
bool EsImporte(const QString& texto);
// Whether `texto` may stand in a box of decimal numbers: it is an amount (EsImporte) or what typing one holds
// before its first digit ("", "-", ",", "-,"), which the parsers read as 0. "12-5", "1,2,3" and "5-" may not.
bool TextoNumerico(const QString& texto);
// A box of decimal numbers that refuses whole what would leave a text the program would read as 0 in place of what
// was meant: a key after which its text would not be TextoNumerico ("12-5"), a paste or a drop after which it would
// not be one amount (EsImporte: "1O,5O euros", and "-" or "," alone, which a key may leave on the way to an amount).
// The box keeps what it held; its context menu offers no paste that would be refused. An amount typed key by key
// passes, each of its steps being TextoNumerico; what the program writes into the box is not checked.
void AdmitirSoloNumeros(QLineEdit* campo);
// What a box does with a text put in whole (a paste by the keys or the context menu, the selection's middle-button
// paste, a drop), as FiltrarPegado's `decidir` says: Tal, the box takes it as it always does; Otro, `texto` goes in
// at its place instead; Hecho, `hacer` has put it elsewhere (the other boxes of a group) and the box does nothing;
// Rechazo, the box keeps what it held and `hacer`, when given, says why (a drop's once the drop is over, through the
// event loop).
struct TratoPegado
{
    enum class Accion
    {
        Tal,
        Otro,
        Hecho,
        Rechazo
    };
    Accion accion = Accion::Tal;
    QString texto;
    std::function<void()> hacer;
};
// `decidir` is given the text put in and `tras`, the box's text once a text goes in at its place (over the selection it
// replaces; without the text dragged out of a drop within the box). A refusal that says nothing has the context menu
// offer no paste; what the program writes into the box is not judged.
using DecidirPegado =
    std::function<TratoPegado(const QString& pegado, const std::function<QString(const QString&)>& tras)>;
// `deshacer`, when given, says what the menu's undo (false) or redo (true) does, as whoever filters the box's undo keys
// says it (a group of boxes whose paste is undone whole): Tal, the box's own, offered as the box offers it; Hecho,
// `hacer`, offered; Rechazo, nothing, not offered.
using DecidirDeshacer = std::function<TratoPegado(bool rehacer)>;
void FiltrarPegado(QLineEdit* campo, DecidirPegado decidir, DecidirDeshacer deshacer = {});
// A box that takes a text put in whole (a paste by the keys or the context menu, the selection's middle-button paste,
// a drop) only when it fits: one after which the box would hold more than its maxLength, the selection it replaces
// counted out, which the box would cut without a word, is refused whole. The box keeps what it held and `rechazado` is
// given the text put in, to say so (a drop's once the drop is over, through the event loop). A text that fits goes
// in as always; what the program writes into the box is not checked.
void AdmitirSoloLoQueCabe(QLineEdit* campo, std::function<void(const QString& pegado)> rechazado);
void InstalarSeleccionarTexto(QWidget* campo);
