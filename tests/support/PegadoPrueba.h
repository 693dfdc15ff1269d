#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
    QString queda;    // what the box holds after it; null when it is refused
    QString mostrado; // what the refusal names
};
// Accounts longer than the boxes (an Italian IBAN into the IBAN box and into Cuenta, a Spanish IBAN written in groups
// into Entidad), pieces that fit, over a selection or not, and pieces that do not, the selection they replace counted
// out; a long text named cut.
QList<PegadoCuenta> PegadosCuenta();

// Puts case `c` by `via` into `caja`, which holds its piece of CuentaGuardada, answering the refusal, and checks what
// the box then holds and which message was shown. False, with nothing done, for a drop the case cannot be (one that
// would replace a selection or go in elsewhere than at the end).
bool PegarCaso(QLineEdit* caja, const PegadoCuenta& c, ViaPegado via);
