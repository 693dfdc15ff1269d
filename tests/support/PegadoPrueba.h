#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QLineEdit;

// The ways a clerk puts a text whole into a line box: the paste keys (Ctrl+V, Shift+Insert), the paste of the box's
// context menu and a drop.
enum class ViaPegado
{
    CtrlV,
    MayusInsertar,
    Menu,
    Soltar
};

inline constexpr ViaPegado kViasPegado[] = {ViaPegado::CtrlV, ViaPegado::MayusInsertar, ViaPegado::Menu,
                                            ViaPegado::Soltar};

const char* NombreVia(ViaPegado via);

// Puts `texto` into `caja` by `via`, as the clipboard's text (the paste ways, over the box's selection or at its
// caret) or as a text dragged from elsewhere (dropped at the end of the box's text), and processes the events it
// brings.
void PegarPor(QLineEdit* caja, const QString& texto, ViaPegado via);

// The account the window tests store, in the order of its boxes ("IBAN", "Entidad", "Sucursal", "DC", "Cuenta"): a
// Spanish one without its IBAN prefix, as older records hold it.
QStringList CuentaGuardada();

// A text put whole into the box of one piece of that account.
struct PegadoCuenta
{
    int pieza; // 0 IBAN, 1 Entidad, 2 Sucursal, 3 DC, 4 Cuenta
    int desde; // the selection pasted over; a drop goes in at the end of the text
    int largo;
    QString pegado;
    QStringList cuenta; // the five boxes after it; empty when it is refused
    QString mostrado;   // what the refusal names
    int caracteres = 0; // and the length it gives
};
// Accounts whole (an IBAN in groups, in one run, in small letters, a German one shorter than Spain's, 20 digits without
// the prefix) into every box, spreadsheet cells and pieces with blanks, tabs and line breaks, pieces that fit, over a
// selection or not, an IBAN piece in small letters stored in capitals, and texts that fit nowhere (an Italian IBAN, a
// piece too long for its box, the selection it replaces counted out, a VAT number, half an IBAN, an IBAN cut); a long
// text named cut.
QList<PegadoCuenta> PegadosCuenta();

// Puts case `c` by `via` into its box of `cajas` (in the order of CuentaGuardada, a null box where a window has none),
// which hold CuentaGuardada, answering the refusal, and checks what the boxes then hold and which message was shown.
// False, with nothing done, for a case whose box the window lacks or a drop the case cannot be (one that would
// replace a selection or go in elsewhere than at the end); also for an IBAN other than Spain's into a window without
// the IBAN box.
bool PegarCaso(const std::array<QLineEdit*, 5>& cajas, const PegadoCuenta& c, ViaPegado via);

// The boxes' texts, a null box's as the empty text.
QStringList TextosCajas(const std::array<QLineEdit*, 5>& cajas);
