#pragma once

#include <QString>
#include <Qt>

#include <vector>

// The till's barcode scanner as the shop has set it up, and the one rule that tells its codes from a clerk's keys.
// A scanner types like a keyboard: a code's characters a few milliseconds apart (a wireless one as its owner sets it,
// some 50 to 100) and then what it is set to send after them. A clerk's keys come further apart. No one pace tells
// every clerk from every scanner, so the shop says which scanner it has, in the settings of section "OpcionesTPV"
// (no window writes them, as none writes the display's or the scale's):
// - "RitmoLector": the longest gap, in whole milliseconds, between two keys of one code; 10 to 300 taken, 50 when it is
//   unset or holds anything else;
// - "FinLector": what the scanner sends after a code: "Intro" (a Return, also when unset or anything else),
//   "Tabulador" (a Tab) or "Nada" (nothing: the code ends where its keys stop);
// - "InicioLector": the one to four characters the scanner is set to send before every code ("~"), unset or empty when
//   it sends none. Where pace cannot tell a slow scanner from a quick clerk (a short numeric label onto a figure), the
//   prefix does: a run that begins with it at the scanner's pace is a code wherever it lands (LeerConInicio). A shop
//   sets a prefix because its scanner is slow, so with the pace unset such a run is read at a wireless scanner's pace
//   (kRitmoConInicio). Its first character is none of a figure or of the till's keys, which a clerk's quick "-5" would
//   begin; after it a prefix may hold digits, as the symbology identifier "]E0" a scanner sends before an EAN-13 does.
// The pace is read on the window system's stamps of the keys, never on this program's clock.
namespace tpv {

struct LectorTPV
{
    enum class Fin
    {
        Intro,
        Tabulador,
        Nada
    };

    static constexpr unsigned kRitmoPredeterminado = 50;
    static constexpr unsigned kRitmoMinimo = 10;
    static constexpr unsigned kRitmoMaximo = 300;
    // The pace no hand keeps: three keys in a row, each within it of the one before, are a machine's. A wired scanner
    // sends a key every few milliseconds; a quick clerk's keys, rolled over, come some 30 or more apart.
    static constexpr unsigned kRitmoSinMano = 20;
    static constexpr qsizetype kInicioMaximo = 4;
    // The pace of a run begun by the prefix while "RitmoLector" is unset: a wireless scanner's keys come some 50 to 100
    // ms apart, and a prefix already tells its runs from a clerk's keys.
    static constexpr unsigned kRitmoConInicio = 150;

    unsigned ritmo = kRitmoPredeterminado;
    Fin fin = Fin::Intro;
    // the characters the scanner sends before every code; empty: none. Printable, no blank, at most kInicioMaximo,
    // the first no digit and none of the other characters of a figure or of the till's keys ("-", "+", ",", ".",
    // "*"): anything else in the settings reads as unset, and is said (motivoInicio).
    QString inicio = {};
    // a prefix the settings hold that cannot be one, as they hold it, and why not; both empty when none is refused
    QString inicioRechazado = {};
    QString motivoInicio = {};
    // the longest gap between two keys of a run begun by the prefix: "RitmoLector" when set, kRitmoConInicio otherwise
    unsigned ritmoInicio = kRitmoConInicio;

    // The scanner the settings name now.
    static LectorTPV DeLosAjustes();
};

// What to tell the shop of the prefix the settings hold when it cannot be one: its setting, its value and why, the
// first time this run meets that value; empty after that, and when no prefix is refused. The till says it when it
// opens, not each time it opens again while the setting holds it.
QString AvisoInicioPorDecir(const LectorTPV& lector);

// A key pressed, as the window system gave it: Qt's key code, its modifiers, its text and the window system's stamp
// in milliseconds (0 for a key posted inside the program, which goes at any pace).
struct Pulsacion
{
    int tecla = 0;
    Qt::KeyboardModifiers modificadores;
    QString texto;
    quint64 sello = 0;
};

// Whether a key stamped `despues` follows one stamped `antes` within `ritmo` milliseconds. The X server's stamps are
// 32-bit milliseconds that wrap; a key without a stamp goes at any pace.
bool ARitmo(quint64 antes, quint64 despues, unsigned ritmo);
// The milliseconds from a key stamped `antes` to one stamped `despues`, on the X server's wrapping 32-bit clock; 0 when
// either has no stamp.
unsigned Hueco(quint64 antes, quint64 despues);
// A modifier alone (the Shift of a capital letter a scanner types): neither a character nor an end.
bool EsModificador(int tecla);
// A character a code may hold: printable, typed without Ctrl, Alt or Meta (with Shift or AltGr, whatever level of its
// key the layout needs for it); a blank only after the first.
bool EsCaracter(const Pulsacion& p, bool dentro);
// The key the scanner sends after a code, as it is set up (never, with "Nada").
bool EsFinDeCodigo(const Pulsacion& p, LectorTPV::Fin fin);
// The pace no hand keeps as scanner `lector` reads it: LectorTPV::kRitmoSinMano, or the shop's pace when that is less.
unsigned RitmoSinMano(const LectorTPV& lector);
// Whether key `p` is a Tab that ends, as no hand does, the run of characters before it: the run's longest gap
// `hueco` and the Tab's own `huecoFin` (ms) within RitmoSinMano, every key stamped. Such a Tab ends the run as a code
// whatever end the shop set, or none: a scanner that ends its codes with a Tab before anyone has set it so sends it,
// and a clerk's Tab never follows a key so quickly.
bool EsTabSinMano(const Pulsacion& p, unsigned hueco, unsigned huecoFin, const LectorTPV& lector);

// What the keys at the front of a run of keys are.
struct LecturaTeclas
{
    enum class Que
    {
        Codigo,   // a scanner's code: `codigo`, taking the first `teclas` keys, its end among them
        Tecleo,   // the first key is a clerk's (or no code's), to be acted on as typed
        Pendiente // they may still become a code: more keys may come at the scanner's pace
    };
    Que que = Que::Tecleo;
    QString codigo;
    size_t teclas = 0;
    size_t inicio = 0; // of a code read with its prefix, the keys of the prefix at the front of `teclas`
    // of keys that are a clerk's: they began like the prefix, a character at the scanner's pace that is not the
    // prefix's next followed, and the run broke off before the scanner's end: a run with no prefix, to be read whole as
    // such where it lands
    bool otroInicio = false;
};

// The keys at the front of `teclas` (in their order, modifiers alone included) read as scanner `lector` types: two
// characters or more, each within its pace of the one before, and its end within that pace after them, are a code;
// so are one character or more ended by a Tab no hand types (EsTabSinMano), whatever the end set;
// with "Nada" the code ends at the first key off its pace or of no code, or where the keys stop. Anything else is a
// clerk's. `acabadas`: no key has followed the last one within the pace (the window system said so), so that keys
// that could still become a code are decided as they stand.
LecturaTeclas LeerTeclas(const std::vector<Pulsacion>& teclas, const LectorTPV& lector, bool acabadas);

// Whether key `p` may begin the prefix of scanner `lector`: its first character, typed without Ctrl, Alt or Meta (as
// a code's characters are).
// Never when the scanner has no prefix.
bool EmpiezaInicio(const Pulsacion& p, const LectorTPV& lector);
// The keys at the front of `teclas` read for the prefix of scanner `lector` (which has one): its characters, one
// character or more after them, each key at the scanner's pace of the one before, and the scanner's end at it are a
// code, whatever its length or characters, the prefix no part of it; the pace is the scanner's for such a run
// (LectorTPV::ritmoInicio). Keys that begin like the prefix and go on at that pace with another character are the same
// scanner sending another start (the symbology identifier "]E0" before an EAN where "]A0" is set): with its end at the
// pace they are a code whole, its first characters part of it (`inicio` 0). With "Nada" the code ends at the first key
// off its pace or of no code, or where the keys stop. Anything else is a clerk's: the first key is acted on as typed,
// and marked `otroInicio` when the keys began like the prefix and went on at its pace with another character.
// Modifiers alone are skipped. `acabadas` as for LeerTeclas.
LecturaTeclas LeerConInicio(const std::vector<Pulsacion>& teclas, const LectorTPV& lector, bool acabadas);

} // namespace tpv
