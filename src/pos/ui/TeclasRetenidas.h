#pragma once

#include "input/LectorTPV.h"
#include "pos/EscaneoEnCelda.h"

#include <QEvent>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace cola {
class LecturaTeclasX;
}

class QKeyEvent;
class QDialog;
class QLineEdit;
class QObject;
class QWidget;

// The keys of the till that it cannot act on as they come, kept apart in their order and given back to it once it
// can. Codes are told from a clerk's keys by the scanner the shop has set (tpv::LectorTPV) and by nothing else.
// - While the till waits for a busy file (esperar): every key it is sent, but Esc, which stops the wait; every other
//   window, box and menu has its own keys and clicks as always, and so have the main window's menus and shortcuts
//   (Alt and a menu's letter, F1).
// - Before a message box is shown over the till: the keys the window system still holds for it, which the box would
//   drop (recoger).
// - At a message box over the till (with the keys sent to the till's window while the box had not yet the keyboard):
//   a scanner's code, which would answer the box unseen, begun by the keys kept for the till before the box if they
//   are at its pace; the box says it has been read, and the code goes to the till (one no line can take, longer than
//   an article's reference, the box names as such, and it goes nowhere), as does a digit the shop's end
//   ("FinLector") follows at the scanner's pace (a code of one digit), the digit kept for the till just before the box
//   or typed at it. Every other key is the box's as typed, a clerk's
//   digits too: one that answers no box does nothing, never typed into the till after it. What follows an answer given
//   by a key goes to the till once the box has closed, with no key after it, whether or not the window manager had
//   given the box the keyboard; a box that goes otherwise (its title's close, Alt+F4, a click, the program) has the
//   clerk's keys held for it typed into it as it goes, or nowhere, never into the till.
// - At an input box over the till (F9's "Introduzca Cantidad:"), likewise, but that a clerk types a figure there at any
//   pace a hand keeps: only a run no hand types (LectorTPV::kRitmoSinMano) is a code, and every key of the clerk's,
//   digits too, is the box's.
// - At the till's own box (its customer box, "Cliente para Ticket"), likewise: a scanner's code never reaches its
//   buttons (a scan's Return would be its Aceptar, its digits dropped). A code of the box's own (the digits its code
//   box takes, typed quickly or scanned from a customer's card) is typed into its code box, as a clerk types it there,
//   and is asked for; any other code goes to the till, and the box says so. A clerk's keys, digits too, are the box's.
// - While keys wait to be given back: the keys the till, its frame or the main window around it are sent, behind
//   them.
// Given back in their order, a code among them goes to the till as a code (`escanear`: a line of the ticket being
// made), any other key to the till's control that has the focus, as the clerk typed it. Only key presses are kept:
// the release of a key kept goes nowhere.
class TeclasRetenidas
{
public:
    // `tpv`: the till window. `escanear`: rings up a code kept, or names it as not rung up; false when the till
    // cannot take it now (it keeps its place and is given again). `interrumpir`: the clerk's Esc while the till
    // waits, acted on once the event that brought it has been delivered.
    TeclasRetenidas(QWidget* tpv, std::function<bool(const QString&)> escanear, std::function<void()> interrumpir = {});
    ~TeclasRetenidas();

    // The scanner the settings name now (the till reads them when it loads), as the program's reader of the keys reads
    // it.
    void leerLector();
    const tpv::LectorTPV& lector() const { return lector_; }

    // Takes the keys the window system holds for the program now off its queue and keeps those of the till's window;
    // its clicks meanwhile go nowhere, as a message box shown now would drop them.
    void recoger();
    // Whether the till is the window the clerk works in: the one a message box shown now would be shown over
    // (dlg::VentanaActiva), or the current one of that window's area.
    bool enPrimerPlano() const;
    // For the till's event filter, which sees every event of the application: whether event `e` for `objeto` is
    // kept, and goes no further.
    bool retener(QObject* objeto, QEvent* e);
    // Gives the keys kept back, in their order, each acted on before the next. Nothing while a message box is shown,
    // the till waits or another window of the program has the focus: they wait for the next time (the till's focus
    // back is one). A code kept goes to the lines of a till whose window was not made active again once a box over it
    // went, all the same.
    void devolver();
    bool pendientes() const { return !retenidas_.empty(); }
    // Whether the till keeps its keys now: it waits for a busy file, keys wait to be given back or are held at a box.
    bool ocupada() const { return esperando_ || recogiendo_ || !retenidas_.empty() || !tramo_.empty(); }
    // A scanner's code the till has read from keys it already took (one typed into a cell that held another code): kept
    // as a code, behind the keys kept before it, and given back with them; or before them (`delante`: one that waited
    // for a price the clerk has given since).
    void retenerCodigo(const QString& codigo, bool delante = false)
    {
        if (delante)
            retenidas_.push_front({{}, codigo});
        else
            retenidas_.push_back({{}, codigo});
    }
    // A code the program's reader of the keys read after the scanner's prefix (LectorTeclas), its keys for `objeto`:
    // the till's when they were for the till, the main window around it or a box it has up (`teclas`: its keys without
    // the prefix). Kept as a code and given back with the keys kept; at a box, as a code scanned there is. False when
    // it is not the till's.
    bool tomarCodigo(QObject* objeto, const QString& codigo, const std::vector<tpv::Pulsacion>& teclas);
    // For each key press the till acts on as it came, on place `lugar` of the lines or the foot's figures (none
    // elsewhere): whether it is the Tab a scanner sends after a code typed there, to be taken as the Return a code ends
    // with. It is when it came faster than any hand after characters as quick (tpv::EsTabSinMano), whatever end is set;
    // or, from a scanner set to end its codes with a Tab, when it came at the set pace after characters at it (a
    // one-digit label's one included) that the place takes for a code (tpv::CodigoEnLugar: on a figure, a clerk's
    // figure and its Tab stay the clerk's). Never for a clerk's Tab.
    bool finDeEscaneo(const QKeyEvent* e, std::optional<tpv::EscaneoEnCelda::Lugar> lugar);
    // The till waits for a busy file (si), or no longer.
    void esperar(bool si) { esperando_ = si; }

private:
    struct Retenida
    {
        tpv::Pulsacion tecla;
        QString codigo; // a scanner's code already read (its keys are gone): given back as a code
    };

    bool deLaVentana(QObject* objeto) const;
    bool deLaCaja(QObject* objeto) const;
    QDialog* cajaSobreTpv(QObject* objeto) const;
    QLineEdit* codigoDeLaCaja(const QString& codigo) const;
    bool deLaCajaOSuMarco(QObject* objeto) const;
    bool seQueda(QObject* objeto) const;
    bool propia(const QKeyEvent& e) const;
    bool respondida() const;
    bool guardar(const tpv::Pulsacion& p);
    bool enMensaje(QDialog* caja, const tpv::Pulsacion& p);
    void tomarPrincipio(const tpv::Pulsacion& p);
    bool tecleoAntes(std::deque<Retenida>::const_iterator r) const;
    tpv::LectorTPV lectorEnCaja() const;
    void decidirEnCaja();
    bool unDigitoEscaneado(const tpv::Pulsacion& p, const tpv::LectorTPV& lector) const;
    void codigoEnCaja(const QString& codigo, const std::vector<tpv::Pulsacion>& teclas);
    void alCaja(const tpv::Pulsacion& p);
    void soltarTramo();
    void seVa(QObject* objeto, QEvent::Type tipo);
    void anunciar(const QString& codigo, const QString& rechazo);
    void decidirLuego();
    void decidir();
    std::vector<tpv::Pulsacion> teclasAlPrincipio() const;
    quint64 ultimoSello() const;
    bool acabadas() const { return acabadas_ == llegadas_; }
    bool tomaAhora(bool codigo) const;
    void dar(QWidget* destino, const tpv::Pulsacion& p);
    void activarSiTeclea(QObject* objeto) const;
    void activarSinFoco() const;
    // The till's window made the active one, where Qt holds none active and no box is up.
    void activar() const;
    QWidget* sinTeclado() const;

    QWidget* tpv_;
    std::function<bool(const QString&)> escanear_;
    std::function<void()> interrumpir_;
    tpv::LectorTPV lector_;
    std::unique_ptr<cola::LecturaTeclasX> lecturaX_; // the keys sent to the till's window that Qt drops
    std::deque<Retenida> retenidas_;
    std::vector<tpv::Pulsacion> tramo_; // the keys held at a message box, not yet told a code or a clerk's
    size_t prestadas_ = 0;              // how many of them, at its front, had been kept for the till before it
    QPointer<QDialog> caja_;            // the box over the till a key last reached
    QPointer<QDialog> ida_;             // the box last hidden, once this keeper has seen it go
    bool yendose_ = false;              // the keys held at the box are being decided as it goes
    std::set<int> tragadas_;            // the keys held or kept whose release is yet to come
    // A run of keys that may still become a code is decided once no key has followed it at the scanner's pace, on
    // the window system's clock: the keys held and kept so far are counted, and so are those when it was decided.
    QTimer decision_;
    unsigned llegadas_ = 0;
    unsigned acabadas_ = ~0u;
    QEvent* dando_ = nullptr; // the key being given back or given to a box
    bool recogiendo_ = false;
    bool devolviendo_ = false;
    bool esperando_ = false;
    // the characters typed into the till as they came, each at the scanner's pace of the one before, and the stamp of
    // the last
    int seguidos_ = 0;
    quint64 selloSeguido_ = 0;
    QString textoSeguido_;      // those characters
    unsigned huecoSeguido_ = 0; // the longest gap between two of them, in ms
};
