#include "records/ui/CajaCodigo.h"

#include "common/FiltroTeclas.h"
#include "common/TextoControl.h"
#include "input/ui/ColaVentanas.h"
#include "input/ui/LectorTeclas.h"

#include <QKeyEvent>
#include <QLineEdit>

CajaCodigo::CajaCodigo(QLineEdit* caja, Decir decir)
    : QObject(caja), caja_(caja), decir_(std::move(decir)), lector_(tpv::LectorTPV::DeLosAjustes())
{
    fin_.setSingleShot(true);
    connect(&fin_, &QTimer::timeout, this, [this] { decidir(); });
    AdmitirSoloLoQueCabe(caja_, [this](const QString& pegado) { decir_(pegado, caja_->maxLength()); });
}

bool CajaCodigo::evento(QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
        return tecla(e);
    case QEvent::FocusIn:
        // the scanner as the shop has it set now
        lector_ = tpv::LectorTPV::DeLosAjustes();
        return false;
    case QEvent::FocusOut:
    case QEvent::Hide:
        decirLuego(teclas_.acabar());
        return false;
    default:
        return false;
    }
}

bool CajaCodigo::tecla(const QEvent* e)
{
    const auto* k = static_cast<const QKeyEvent*>(e);
    ++llegadas_;
    if (k->isAutoRepeat()) { // a key held down is a clerk's
        decirLuego(teclas_.acabar());
        return false;
    }
    const tpv::Pulsacion p{k->key(), k->modifiers(), k->text(), k->timestamp()};
    const bool cabe = caja_->text().size() - caja_->selectedText().size() + p.texto.size() <= caja_->maxLength();
    const fichas::TeclasCodigo::Paso paso = teclas_.tecla(p, cabe, LectorTeclas::CodigoTecleado(), lector_);
    decirLuego(paso.decir);
    if (paso.empieza)
        antes_ = estado();
    switch (paso.trato) {
    case fichas::TeclasCodigo::Trato::Tal:
        return false;
    case fichas::TeclasCodigo::Trato::Rechazar:
        largo_ = caja_->maxLength();
        devolver(antes_);
        break;
    case fichas::TeclasCodigo::Trato::Tragar:
        break;
    }
    if (teclas_.rechazando())
        fin_.start(int(lector_.ritmo));
    return true;
}

CajaCodigo::Estado CajaCodigo::estado() const
{
    const bool seleccion = caja_->hasSelectedText();
    return {caja_->text(), caja_->cursorPosition(), seleccion ? caja_->selectionStart() : -1,
            seleccion ? int(caja_->selectedText().size()) : 0};
}

// What the box held, shown whole (PonerTexto): the keys of the run may have narrowed a limit a longer text had widened.
void CajaCodigo::devolver(const Estado& e)
{
    if (caja_->text() != e.texto)
        PonerTexto(caja_, e.texto);
    if (e.desde >= 0)
        caja_->setSelection(e.desde, e.largo);
    else
        caja_->setCursorPosition(e.cursor);
}

// Said once the key that ended the run has been dealt with: a box shown inside its delivery would take the keys still
// on their way to the window.
void CajaCodigo::decirLuego(const QString& texto)
{
    if (texto.isEmpty())
        return;
    QMetaObject::invokeMethod(
        this, [this, texto, largo = largo_] { decir_(texto, largo); }, Qt::QueuedConnection);
}

// The pace has gone by on this program's clock: looked at on the window system's once every key it has stamped by now
// has been delivered.
void CajaCodigo::decidir()
{
    if (!teclas_.rechazando())
        return;
    const unsigned vistas = llegadas_;
    cola::TrasLaCola(caja_->window(), this, [this, vistas](std::optional<quint32> ahora) {
        if (vistas != llegadas_ || !teclas_.rechazando())
            return;
        const quint64 ultimo = teclas_.ultimoSello();
        const unsigned pasado = ahora && ultimo != 0 ? tpv::Hueco(ultimo, *ahora) : lector_.ritmo + 1;
        if (pasado <= lector_.ritmo) {
            fin_.start(int(lector_.ritmo - pasado) + 1);
            return;
        }
        decirLuego(teclas_.acabar());
    });
}
