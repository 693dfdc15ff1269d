#pragma once

#include "input/LectorTPV.h"

#include <QString>

namespace fichas {

// The keys that reach a record window's code box, told a clerk's from a scanner's run as the shop's scanner is set
// (tpv::LectorTPV: its pace "RitmoLector" and its end "FinLector"). A box cuts what goes past its length: a clerk who
// types on sees the box take no more, but a scanner's code cut would be stored as another code, the article never
// matching its own label. So a run at the scanner's pace (two characters or more, each within the pace of the one
// before) that the box cannot hold whole is refused whole: the box is given back what it held before the run's first
// key, the run's other keys, its end included, go nowhere, and once it is over the whole of it is said. Keys without a
// stamp (posted inside the program) are no scanner's; the keys of one code the program's key reader read whole are one
// run whatever their stamps.
class TeclasCodigo
{
public:
    enum class Trato
    {
        Tal,      // the key goes on to the box as always
        Rechazar, // the box gets back what it held when the run began (empieza); the key goes nowhere
        Tragar    // a key of a run refused: nowhere
    };
    struct Paso
    {
        Trato trato = Trato::Tal;
        // the key begins a run: what the box holds now is what a refusal gives back
        bool empieza = false;
        // a run refused is over: its text, to be said now (before this key goes on, when it goes on); empty otherwise
        QString decir;
    };

    // Key `p` at the box. `cabe`: the box, as it stands, would take its character (its selection replaced). `codigo`:
    // the number of the code the key reader is typing, read whole, 0 for a key of none.
    Paso tecla(const tpv::Pulsacion& p, bool cabe, unsigned codigo, const tpv::LectorTPV& lector);
    // No key has followed at the scanner's pace, or the box lost the keys (its focus, its window): the run is over.
    // The text of a run refused, to be said now; empty when none was.
    QString acabar();
    bool rechazando() const { return rechazando_; }
    // The stamp of the run's last key (0 for none, or a key without one).
    quint64 ultimoSello() const { return sello_; }

private:
    bool sigue(const tpv::Pulsacion& p, unsigned codigo, const tpv::LectorTPV& lector) const;

    bool enRacha_ = false;
    quint64 sello_ = 0;
    unsigned codigo_ = 0;
    QString texto_;
    qsizetype caracteres_ = 0;
    bool desborda_ = false; // a character of the run did not fit
    bool rechazando_ = false;
};

} // namespace fichas
