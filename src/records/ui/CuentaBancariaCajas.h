#pragma once

#include "common/FiltroTeclas.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <optional>

class QLineEdit;

// The boxes of one bank account ("IBAN" 4, "Entidad" 4, "Sucursal" 4, "DC" 2, "Cuenta" 10), known as a group wherever
// they stand, so that what a clerk pastes or drops into any of them is taken as meant:
// - a text that, without its blanks, tabs and line breaks (SinBlancos), fits the box at its place goes into it so,
//   a spreadsheet cell's "2100\n" as "2100": no blank, tab or line break is put into a piece;
// - one that does not, but is an account whole (PiezasCuenta: an IBAN of exactly its country's length, 24 characters
//   at most, or 20 digits without the prefix), fills the boxes in order as typed, each box as the clerk's own edit;
// - anything else (a VAT number, half an IBAN, an IBAN cut) is refused whole with a message that gives its length,
//   every box keeping what it held.
// The IBAN box holds capitals, typed or pasted. Once the group has filled its boxes, the undo key in any of them gives
// the whole account back as it was in one step, and the redo keys the one put in again; never one box of it: a box
// whose last change was the group's does not undo that change alone.
// A group without an IBAN box (a receipt's account change, whose IBAN is worked out again) takes 20 digits, and a
// Spanish IBAN of 24 without its prefix. What the program writes into the boxes is not judged.
class CuentaBancariaCajas : public QObject
{
public:
    // The boxes in that order; `iban` may be null. The group lives as long as the box `cuenta`.
    static void Agrupar(QLineEdit* iban, QLineEdit* entidad, QLineEdit* sucursal, QLineEdit* dc, QLineEdit* cuenta);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    using Textos = std::array<QString, 5>;

    explicit CuentaBancariaCajas(const std::array<QLineEdit*, 5>& cajas);
    TratoPegado decidir(QLineEdit* caja, std::size_t pieza, const QString& pegado,
                        const std::function<QString(const QString&)>& tras);
    std::optional<Textos> piezasDelGrupo(const QString& limpio) const;
    void llenar(const Textos& piezas);
    void poner(const Textos& piezas);
    void cambiada(std::size_t pieza);
    TratoPegado deshacer(std::size_t pieza, bool rehacer);
    void volver(bool antes);
    bool historiaIntacta() const;
    Textos textos() const;
    QString rechazo(std::size_t pieza, const QString& pegado, const QString& limpio, qsizetype conserva) const;

    std::array<QPointer<QLineEdit>, 5> cajas_;
    // The account before the group last filled its boxes and the one it put in, while the boxes hold one of them as the
    // group left it; `deshecha_` once an undo has given the first back.
    std::optional<Textos> antes_;
    Textos puestas_;
    bool deshecha_ = false;
    // Each box whose last change was the group's: its own undo would take the account apart.
    std::array<bool, 5> delGrupo_{};
    bool poniendo_ = false;
};
