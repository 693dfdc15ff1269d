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
// - one that does not, but is an account whole (PiezasCuenta: an IBAN of up to 24 characters, or 20 digits without
//   the prefix), fills the boxes in order as typed, each box as the clerk's own edit;
// - anything else is refused whole with a message that gives its length, every box keeping what it held.
// A group without an IBAN box (a receipt's account change, whose IBAN is worked out again) takes 20 digits, and a
// Spanish IBAN of 24 without its prefix. What the program writes into the boxes is not judged.
class CuentaBancariaCajas : public QObject
{
public:
    // The boxes in that order; `iban` may be null. The group lives as long as the box `cuenta`.
    static void Agrupar(QLineEdit* iban, QLineEdit* entidad, QLineEdit* sucursal, QLineEdit* dc, QLineEdit* cuenta);

private:
    explicit CuentaBancariaCajas(const std::array<QLineEdit*, 5>& cajas);
    TratoPegado decidir(QLineEdit* caja, std::size_t pieza, const QString& pegado,
                        const std::function<QString(const QString&)>& tras);
    std::optional<std::array<QString, 5>> piezasDelGrupo(const QString& limpio) const;
    void poner(const std::array<QString, 5>& piezas);
    QString rechazo(std::size_t pieza, const QString& pegado, const QString& limpio, qsizetype conserva) const;

    std::array<QPointer<QLineEdit>, 5> cajas_;
};
