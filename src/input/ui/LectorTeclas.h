#pragma once

#include "input/LectorTPV.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QWidget;

// The one reader of the keys of the whole program, ahead of every window: where the shop's scanner sends a prefix
// before its codes (tpv::LectorTPV::inicio, "InicioLector"), a run of keys that begins with it at the scanner's pace is
// a code wherever the focus stands, told from a clerk's keys before any control sees a key of it: the prefix is typed
// nowhere. A window that takes such codes (the till) is given each one read while its keys were for it; anywhere else
// the code is typed as the scanner would send it without the prefix, its end included. A clerk's keys (off the pace,
// or not beginning with the prefix) go on as typed, in their order, each where the one before it went; a key that may
// begin the prefix waits for the next for the scanner's pace at most, and never past the clerk's other input: a click,
// a wheel, a shortcut or a key no code holds first find the keys held typed where they were typed. Where the program
// moves the keys meanwhile (the focus moved, a window or box brought up, the window left), the keys held are typed
// where they were typed, never where the focus went, and a scanner's run they began is still read whole. A window that
// closes, or a control hidden, disabled or made read-only, first has the keys held for it typed there; a key whose
// control has gone, or whose text the program replaced meanwhile (a record's stored values shown), is typed nowhere;
// one whose box the program only gave another cursor (or the same text again) is typed where the cursor then stands. A
// key's autorepeat is a clerk's key, typed as it comes. With no prefix set it reads nothing, and keys go on as always.
//
// It is installed where the program starts (main.cpp), the application's first filter (dlg::Aplicacion).
class LectorTeclas : public QObject
{
public:
    // A window's taking of a code read after the prefix: `destino`, the widget its keys were for (the last of them);
    // `teclas`, the keys of the code without the prefix, its end included. True when it took the code.
    using Receptor =
        std::function<bool(QWidget* destino, const QString& codigo, const std::vector<tpv::Pulsacion>& teclas)>;
    // A window's taking of a clerk's run of characters that began with the prefix (too slow, or without the scanner's
    // end): `destino` as above, `texto` the characters as typed, the prefix included. True when the window took them
    // (the till types them into a figure whole, which refuses them as no number); false, they are typed key by key.
    using ReceptorTecleo = std::function<bool(QWidget* destino, const QString& texto)>;

    // Puts the program's reader ahead of every window, the scanner read from the settings as they stand: at start.
    static void Instalar();
    // The program's reader, made the application's first filter of the keys the first time it is asked for.
    static LectorTeclas& Uno();

    // The scanner as the settings name it now, for the whole program: the prefix read here, and the pace and end every
    // rule that tells a code from a clerk's keys reads.
    const tpv::LectorTPV& leerLector();
    const tpv::LectorTPV& lector() const { return lector_; }
    // While `dueno` lives, `tomar` is offered each code read, and `tecleo` each clerk's run begun by the prefix, the
    // last window given first.
    void recibir(QObject* dueno, Receptor tomar, ReceptorTecleo tecleo = {});
    // While the program's reader types a code read whole where no window took it, a number of that code (each code its
    // own) for the control its keys reach to tell them one code, whatever their stamps; 0 for any other key.
    static unsigned CodigoTecleado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // What a text or figure box holds. Its cursor is no part of it: the program may move the cursor alone (put it at
    // the start, write the same text back), and a key held meanwhile still belongs to that text, typed where the
    // cursor then stands.
    struct Texto
    {
        QString texto;
        bool operator==(const Texto&) const = default;
    };
    struct Retenida
    {
        tpv::Pulsacion tecla;
        QPointer<QWidget> destino;
        bool alFoco = false;     // it was for the control with the focus: where the focus is once it is given
        bool habilitado = false; // its control took keys when it was typed
        bool editable = false;   // and was not read-only
        unsigned numero = 0;
        std::optional<Texto> texto; // what its control held when it was typed, when it holds text
    };
    // What a key given here did to the text of its control.
    struct Tecleado
    {
        QPointer<QWidget> control;
        Texto antes;
        Texto despues;
    };
    struct Ventana
    {
        QPointer<QObject> dueno;
        Receptor tomar;
        ReceptorTecleo tecleo;
    };

    explicit LectorTeclas(QObject* padre);
    bool tecla(QWidget* destino, const tpv::Pulsacion& p, bool repetida);
    bool cambiaElTeclado(QObject* objeto, const QEvent* evento) const;
    bool dejaLasTeclas(QObject* objeto, const QEvent* evento) const;
    bool propio() const;
    void fijar();
    void vaciar();
    void leer();
    void entregar(const std::vector<Retenida>& codigo, const tpv::LecturaTeclas& l);
    bool tecleoConInicio();
    void dar(const Retenida& r);
    void teclear(QWidget* destino, const Retenida& r, bool soltada);
    std::optional<Texto> textoEsperado(const Retenida& r) const;
    static std::optional<Texto> TextoDe(const QWidget* w);
    void decidir();
    bool puedeSerDeCodigo(const tpv::Pulsacion& p) const;
    std::vector<tpv::Pulsacion> teclas() const;
    std::vector<Ventana> ventanas();

    tpv::LectorTPV lector_;
    std::deque<Retenida> retenidas_; // the keys held, not yet told a code or a clerk's
    std::multiset<int> tragadas_;    // the keys held whose release is yet to come, and goes nowhere
    std::vector<Ventana> ventanas_;
    std::vector<Tecleado> tecleados_; // since the first of the keys held
    // A run that may still become a code is decided once no key has followed it at the scanner's pace, on the window
    // system's clock: the keys held so far are counted, and so are those when it was decided.
    QTimer decision_;
    unsigned llegadas_ = 0;
    unsigned acabadas_ = ~0u;
    // While a key held is given or a code handed over, at the event loop's level then: what it sets off there (an
    // editor it opens, a box it brings up) is its own doing, not input that overtakes the keys still held. A box's own
    // loop is a level deeper: what happens there is the clerk's.
    int dando_ = 0;
    int nivelDando_ = 0;
    unsigned codigos_ = 0;
    unsigned tecleando_ = 0; // the code being typed (CodigoTecleado)
};
