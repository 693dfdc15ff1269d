#pragma once

#include <QEvent>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QKeyEvent;
class QMessageBox;
class QObject;
class QWidget;

// The keys of the till that must not be lost while it is busy, kept apart in their order and given back to it once
// the step that kept them has ended:
// - those the window system queued while the till waited on a busy file, whatever step waited (a scan, a save):
//   taken off the queue before the error's message is shown, which would otherwise drop them (the window under a
//   message box takes no keys);
// - a scanner's codes that reach a message box shown over the till, which would otherwise answer the box unseen
//   (its Enter, its access keys), told from a clerk's keys by their pace: a scanner types its characters a few
//   milliseconds apart (a wireless one up to a hundred), a clerk at a box types one key. The pace is read on the X
//   server's own stamps of the keys, never on this program's clock. Two characters or more, each at a scanner's pace
//   of the one before, are a code, whatever ends it (a Return or a Tab at that pace, or nothing): it is kept for the
//   till as a line, ended by a Return, and the box says so. A digit answers no box: one alone is the till's as typed.
//   Any other key is given to the box as it was typed: a letter answers it (its access key), and what follows an
//   answer goes to the till once the box has closed, as a key typed then;
// - the keys that reach the till, its frame or the main window around it, while kept ones wait to be given back:
//   behind them.
// A code among the keys given back goes to where the till takes a code (`antesDeCodigo`), on a line of its own.
class TeclasRetenidas
{
public:
    // The most apart, in milliseconds of the X server's stamps, two keys of a scanner's code are taken to be. A
    // scanner that types as a keyboard sends its keys a few milliseconds apart, a wireless or Bluetooth one 50 to 100;
    // a loaded machine stamps them later still. A clerk at a message box types one key (its answer), so that a clerk's
    // key is told by standing alone this long; it answers its box once this has gone by.
    static constexpr unsigned kRitmoEscaner = 250;

    // `tpv`: the till window. `antesDeCodigo`: called with a code kept before it is given back, so that the till may
    // take it where a code goes (a line of the ticket being made), wherever its focus is; false when it cannot (it
    // says so), and the code goes nowhere.
    TeclasRetenidas(QWidget* tpv, std::function<bool(const QString&)> antesDeCodigo = {});

    // Takes the keys the window system has for the program now off the queue and keeps them; the rest of the input
    // queued is dropped, as a message box shown now would drop it.
    void recoger();
    // Whether the till is the window the clerk works in: the one a message box shown now would be shown over
    // (dlg::VentanaActiva), or the current one of that window's area.
    bool enPrimerPlano() const;
    // For the till's event filter, which sees every event of the application: whether event `e` for `objeto` is
    // kept, and goes no further.
    bool retener(QObject* objeto, QEvent* e);
    // Gives the keys kept back to the control of the till that has the focus, in their order, each acted on before
    // the next (those kept meanwhile follow). Nothing while a message box is shown, the keys are being taken off the
    // queue or the till has not the focus: they wait for the next time (the till's focus back is one).
    void devolver();
    // Whether keys wait to be given back.
    bool pendientes() const { return !retenidas_.empty(); }
    // Whether key press `e`, which the till is about to act on as it came, is the Tab a scanner set so ends a code
    // typed into the till: two characters or more, each at a scanner's pace of the one before, and the Tab at it, on
    // the X server's stamps (keys without one are a clerk's). Said once of each key.
    bool tomarFinDeEscaneo(const QKeyEvent* e);
    // While the till waits for a busy file in its own window (si): the keys recoger() takes in are kept, but Esc,
    // which says that the clerk stops waiting (esperaInterrumpida) and goes no further.
    void esperar(bool si)
    {
        esperando_ = si;
        interrumpida_ = false;
    }
    bool esperaInterrumpida() const { return interrumpida_; }

private:
    struct Tecla
    {
        QEvent::Type tipo;
        int tecla;
        Qt::KeyboardModifiers modificadores;
        QString texto;
        quint64 sello; // the X server's stamp, in milliseconds (0 for a key posted inside the program)
    };
    // Where the release of a key pressed is to go.
    enum class Destino
    {
        Retenida, // kept for the till with its press
        Tramo,    // held with the code at a box, still undecided
        Caja,     // given to the box with its press
        Ninguno   // a code's end the till takes as a Return: its release goes nowhere
    };
    bool actual() const;
    QMessageBox* mensajeSobreTpv(QObject* objeto) const;
    bool deLaVentana(QObject* objeto) const;
    bool retenerEnMensaje(QMessageBox* caja, const Tecla& t);
    void guardar(const Tecla& t, Destino d);
    quint64 ultimoSello() const;
    bool cerrarTramo(const Tecla* fin);
    void retenerTramo();
    void decidir();
    void darComoTecleado();
    void anunciar(QMessageBox* caja);
    std::optional<QString> codigoAlPrincipio();
    void comoIntro(size_t i);
    void descartarCodigo();
    void seguirTecleo(QObject* objeto, const Tecla& t, const QEvent* e);
    void activarSiTeclea(QObject* objeto, const Tecla& t) const;

    QWidget* tpv_;
    std::function<bool(const QString&)> antesDeCodigo_;
    std::deque<Tecla> retenidas_;
    std::vector<Tecla> tramo_;        // the keys of a code at a message box, its end yet to come
    QPointer<QMessageBox> caja_;      // the box the code is typed at
    QTimer decision_;                 // when a code held can no longer go on at a scanner's pace
    std::map<int, Destino> pulsadas_; // the keys held or kept whose release is yet to come
    QPointer<QMessageBox> anunciada_; // the box that says which codes it kept, with its own text
    QString texto_;
    QStringList leidos_;
    QEvent* dando_ = nullptr; // the key being given back or given to a box
    bool enCodigo_ = false;   // a code kept is being given back, its Enter yet to go
    // the control the characters given back last went to, no Enter after them yet
    QPointer<QWidget> tecleado_;
    bool recogiendo_ = false;
    bool devolviendo_ = false;
    bool esperando_ = false;
    bool interrumpida_ = false;
    // the characters typed into the till as they came, at a scanner's pace, and the stamp of the last
    int seguidos_ = 0;
    quint64 selloSeguido_ = 0;
    const QEvent* finDeEscaneo_ = nullptr; // the Tab that ends one, while it is delivered
    quint64 selloFin_ = 0;
};
