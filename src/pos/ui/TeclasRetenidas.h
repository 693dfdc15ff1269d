#pragma once

#include <QEvent>
#include <QString>

#include <set>
#include <vector>

class QObject;
class QWidget;

// The keys of the till that must not be lost while it is busy, kept apart in their order and given back to it once
// the step that kept them has ended:
// - those the window system queued while the till waited on a busy file, whatever step waited (a scan, a save):
//   taken off the queue before the error's message is shown, which would otherwise drop them (the window under a
//   message box takes no keys);
// - a scanner's codes that reach a message box shown over the till: the characters and the Enter that ends them,
//   which would otherwise answer the box unseen (its Enter, its access keys). An Enter with no character before it,
//   and any other key, answer the box as always.
class TeclasRetenidas
{
public:
    // `tpv`: the till window.
    explicit TeclasRetenidas(QWidget* tpv) : tpv_(tpv) {}

    // Takes the keys queued now off the event queue and keeps them; the rest of the input queued is dropped, as a
    // message box shown now would drop it.
    void recoger();
    // Whether the till is the window the clerk works in: the active one, or the current one of the active window's
    // area (what a message box shown now would be shown over).
    bool enPrimerPlano() const;
    // For the till's event filter, which sees every event of the application: whether event `e` for `objeto` is
    // kept, and goes no further.
    bool retener(QObject* objeto, QEvent* e);
    // Gives the keys kept back to the control of the till that has the focus, in their order, each acted on before
    // the next (those kept meanwhile follow). Nothing while a message box is shown, the keys are being taken off the
    // queue or the till has not the focus: they wait for the next time.
    void devolver();

private:
    struct Tecla
    {
        QEvent::Type tipo;
        int tecla;
        Qt::KeyboardModifiers modificadores;
        QString texto;
    };
    bool actual() const;
    bool sobreMensaje(QObject* objeto) const;
    bool retenerEnMensaje(QEvent* e);

    QWidget* tpv_;
    std::vector<Tecla> retenidas_;
    std::vector<Tecla> codigo_; // the characters of a code at a message box, its Enter yet to come
    std::set<int> pulsadas_;    // the keys kept whose release is yet to come
    bool recogiendo_ = false;
    bool devolviendo_ = false;
};
