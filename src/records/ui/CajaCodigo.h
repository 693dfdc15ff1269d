#pragma once

#include "input/LectorTPV.h"
#include "records/TeclasCodigo.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QEvent;
class QLineEdit;

// A record window's code box that never cuts what it is given: a text pasted or dropped whole that it cannot hold
// (AdmitirSoloLoQueCabe), and a scanner's run of keys that goes past its length (fichas::TeclasCodigo), are refused
// whole, the box keeping what it held, and said once whole with the box's length. A clerk's typing stops at the length
// as in any box. The window hands the box's events here before it acts on them (its Enter would move on with the end of
// a scan refused).
class CajaCodigo : public QObject
{
public:
    // `decir` says that `texto` does not fit a box of `largo` characters.
    using Decir = std::function<void(const QString& texto, int largo)>;
    CajaCodigo(QLineEdit* caja, Decir decir);

    // An event of the box: true when it goes no further (a key of a scan refused).
    bool evento(QEvent* e);

private:
    // What the box held and where its cursor and selection stood.
    struct Estado
    {
        QString texto;
        int cursor = 0;
        int desde = -1; // the selection's start, -1 with none
        int largo = 0;
    };
    Estado estado() const;
    void devolver(const Estado& e);
    bool tecla(const QEvent* e);
    void decirLuego(const QString& texto);
    void decidir();

    QLineEdit* caja_;
    Decir decir_;
    tpv::LectorTPV lector_;
    fichas::TeclasCodigo teclas_;
    Estado antes_;
    int largo_ = 0;
    // a run refused is over once no key has followed it within the pace, on the window system's clock
    QTimer fin_;
    unsigned llegadas_ = 0;
};
