#include "pos/ui/frmTicketVentas.h"

#include "common/FiltroTeclas.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "documents/ui/RejillaLineas.h"
#include "platform/Error.h"
#include "pos/ui/TeclasRetenidas.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

// The till window's keys: each key of its controls seen before them and acted on by the controller, the scanner's codes
// told from the clerk's keys in the lines, the focus given back where the clerk was, and the keys kept while the till
// could not act on them given back after.
using namespace tpv;

namespace {

// The prompt-payment discount, its amount and the amount handed over.
bool EsCifraDelPie(int control)
{
    return control == 20 || control == 21 || control == 22;
}

} // namespace

// A code kept while the till was busy or a box was up over it was scanned for the ticket being made: it is rung up
// there, wherever the focus is.
bool frmTicketVentas::escanearRetenido(const QString& codigo)
{
    if (!c_ || !gridArticulos)
        return true;
    bool tomado = true;
    try {
        tomado = c_->escanear(codigo);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    mostrar();
    return tomado;
}

// A code the scanner sent after its prefix, read by the program's reader of the keys before any control of the till saw
// a key of it: wherever the focus stood in the till, or at a box it has up, it is kept as a code and rung up as one
// kept while the till was busy (an article's price asked, a figure half typed kept).
bool frmTicketVentas::codigoConInicio(QWidget* destino, const QString& codigo, const std::vector<Pulsacion>& teclas)
{
    if (!c_ || !retenidas_->tomarCodigo(destino, codigo, teclas))
        return false;
    escaneo_.olvidar();
    devolverTeclas();
    return true;
}

// A clerk's run begun by the scanner's prefix (too slow for the scanner, or without its end) onto a figure of the
// lines: typed into it whole, the prefix included, so that its Enter refuses it as a figure that is no number, the
// figure as it was; the figure's filter would drop the prefix and keep the rest as a figure nobody meant. Anywhere
// else, or while the till keeps its keys, it is typed key by key as it came.
bool frmTicketVentas::tecleoConInicio(QWidget* destino, const QString& texto)
{
    if (!c_ || !gridArticulos || retenidas_->ocupada() || QApplication::activeModalWidget())
        return false;
    const int control = controlDe(destino);
    if ((control != kFocoRejilla && control != kFocoEditor) ||
        LugarEnLineas(c_->lineas()) != EscaneoEnCelda::Lugar::Cifra)
        return false;
    escaneo_.olvidar();
    gridArticulos->teclearEnCifra(texto);
    mostrar();
    return true;
}

void frmTicketVentas::devolverTeclas()
{
    // within a key the till acts on, those kept follow it once it has been acted on (teclaEntregada)
    if (entregando_)
        return;
    // the codes scanned while an article's price was asked, once it has been given, before any key kept since
    if (c_) {
        const QStringList codigos = c_->lineasTicket().tomarTrasPrecio(false);
        for (auto codigo = codigos.crbegin(); codigo != codigos.crend(); ++codigo)
            retenidas_->retenerCodigo(*codigo, true);
    }
    retenidas_->devolver();
}

bool frmTicketVentas::enElMarco(QObject* objeto, QEvent* evento) const
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress)
        return false;
    QWidget* foco = QApplication::focusWidget();
    return foco && foco == objeto && (foco == this || foco == parentWidget()) && !QApplication::activeModalWidget();
}

int frmTicketVentas::controlDe(QObject* objeto) const
{
    if (gridArticulos && objeto == gridArticulos)
        return kFocoRejilla;
    if (gridArticulos && objeto == gridArticulos->editor())
        return kFocoEditor;
    if (objeto == btnArtNuevo)
        return kFocoNuevaLinea;
    if (objeto == comFormaPago)
        return kFocoFormaPago;
    for (const auto& [indice, w] : bdCampo)
        if (w == objeto)
            return indice;
    return kFocoOtro;
}

bool frmTicketVentas::tecla(QKeyEvent* e, QWidget* foco)
{
    if (c_->teclaAbajo(e->key(), e->modifiers())) {
        mostrar();
        return true;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool intro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!intro && e->key() != Qt::Key_Escape)
        return false;
    // Enter on a focused button presses it; the new-line button's goes through the till
    if (intro && foco != btnArtNuevo && IntroEnBoton(foco))
        return true;
    const int caracter = c_->teclaPulsada(intro ? 13 : 27);
    mostrar();
    return caracter == 0;
}

// A key of the till is acted on and delivered here, not by its own dispatch, so that the keys kept while it was acted
// on (a step that waited on a busy file, a message box that kept a scan off) are given back right after it, before
// any key queued behind them.
bool frmTicketVentas::teclaEntregada(QKeyEvent* e, QWidget* w)
{
    // A scanner's Tab after its code, in the lines or on a figure of the foot: the Return a scan ends with, never a way
    // out of them (the next code would be typed into the discount) nor the foot's next box.
    const int control = controlDe(w);
    const std::optional<EscaneoEnCelda::Celda> celda = celdaDeEscaneo(control);
    if (retenidas_->finDeEscaneo(e, celda ? std::optional(celda->lugar) : std::nullopt)) {
        QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        intro.setTimestamp(e->timestamp());
        e->accept();
        return teclaEntregada(&intro, w);
    }
    if (escaneoEnLineas(e, control)) {
        e->accept();
        devolverTeclas();
        return true;
    }
    if (entregando_)
        return tecla(e, w);
    {
        QScopedValueRollback<bool> entregando(entregando_, true);
        if (!tecla(e, w)) {
            QScopedValueRollback<QEvent*> reenvio(reenviado_, e);
            QCoreApplication::sendEvent(w, e);
        }
    }
    e->accept();
    devolverTeclas();
    return true;
}

// A scanner's code whose keys reached the lines, wherever the cursor stands: its end gives the cell back what it held
// (the controller's), goes on to end what the clerk was typing there or is taken, and the code scanned is kept for the
// till, rung up right after (or once the till is back from where that ending took it, or once the price the cursor
// waits on is given). True when the key that ended it goes no further.
bool frmTicketVentas::escaneoEnLineas(const QKeyEvent* e, int control)
{
    const std::optional<EscaneoEnCelda::Celda> celda = celdaDeEscaneo(control);
    if (!celda) {
        escaneo_.olvidar();
        return false;
    }
    const Pulsacion p{e->key(), e->modifiers(), e->text(), e->timestamp()};
    const std::optional<EscaneoEnCelda::Codigos> codigos = escaneo_.tecla(p, *celda, retenidas_->lector());
    if (!codigos)
        return false;
    // a figure of the foot keeps what the clerk had there: the code is a line, and its end neither finishes the sale
    // nor goes on to the next box
    const bool enPie = EsCifraDelPie(control);
    if (enPie)
        c_->cambiarCampo(control, codigos->enCelda);
    const bool sigue = !enPie && c_->escaneadoEnLineas(*codigos);
    mostrar();
    retenidas_->retenerCodigo(codigos->escaneado);
    return !sigue;
}

// The place in the lines of control `control` for a scan: the new-line button, or the current cell, its editor's text
// when the editor has the keys; a figure of the foot (the prompt-payment discount, its amount, the amount handed
// over), which takes no code as a figure, with the text it holds; nothing elsewhere.
std::optional<EscaneoEnCelda::Celda> frmTicketVentas::celdaDeEscaneo(int control) const
{
    if (control == kFocoNuevaLinea)
        return EscaneoEnCelda::Celda{};
    if (EsCifraDelPie(control))
        return EscaneoEnCelda::Celda{EscaneoEnCelda::Lugar::Cifra, -1, control, true,
                                     qobject_cast<QLineEdit*>(bdCampo.at(control))->text()};
    QLineEdit* editor = gridArticulos ? gridArticulos->editor() : nullptr;
    if (!editor || (control != kFocoRejilla && control != kFocoEditor))
        return std::nullopt;
    return c_->celdaEnLineas(control == kFocoEditor && editor->isVisible(), editor->text());
}

bool frmTicketVentas::eventFilter(QObject* objeto, QEvent* evento)
{
    // the key being delivered by teclaEntregada, on its way to its control and up to the window
    if (evento == reenviado_)
        return false;
    if (c_ && retenidas_->retener(objeto, evento))
        return true;
    // the keys kept go back as soon as the till has the keys again, before any typed after them
    if (evento->type() == QEvent::FocusIn && retenidas_->pendientes() && isAncestorOf(qobject_cast<QWidget*>(objeto)))
        QTimer::singleShot(0, this, [this] { devolverTeclas(); });
    // The window system gives the keys back to the till's frame when the control that had them went with what a
    // command showed (a cell editor closed while a box was up): none of its controls would see a key. They go back
    // where the clerk works at once, the key that found them on the frame with them.
    if (c_ && enElMarco(objeto, evento)) {
        devolverFoco();
        objeto = QApplication::focusWidget();
    }
    if (evento->type() == QEvent::FocusIn && c_ && (objeto == this || objeto == parentWidget()))
        QTimer::singleShot(0, this, [this] {
            if (QWidget* foco = QApplication::focusWidget(); foco && (foco == this || foco == parentWidget()))
                devolverFoco();
        });
    QWidget* w = c_ ? eventoPropio(objeto, evento) : nullptr;
    if (!w)
        return false;
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress)
        return teclaEntregada(static_cast<QKeyEvent*>(evento), w);
    const int control = controlDe(w);
    if (tipo == QEvent::FocusIn && std::exchange(volviendoSinTeclas_, false) &&
        !CambioPropio(static_cast<QFocusEvent*>(evento))) {
        if (QWidget* destino = controlDelFoco();
            destino && destino != w && destino->isVisible() && destino->isEnabled()) {
            destino->setFocus(Qt::ActiveWindowFocusReason);
            return false;
        }
    }
    if (!CambioPropio(static_cast<QFocusEvent*>(evento))) {
        // the window's own activation: the focus is where it was, and no field was left; the prompt follows it
        // (a field given the focus while a message box was up gets it only now)
        if (tipo == QEvent::FocusIn && control != kFocoOtro) {
            c_->enfocado(control);
            ponerPistas();
        }
        return false;
    }
    if (control == kFocoOtro && tipo == QEvent::FocusIn && !qobject_cast<QMenu*>(w)) {
        c_->enfocado(kFocoOtro);
        ponerPistas();
    } else if (tipo == QEvent::FocusIn && control != kFocoOtro) {
        c_->enfocado(control);
        ponerPistas();
    } else if (tipo == QEvent::FocusOut && bdCampo.count(control)) {
        bdCampo_LostFocus(control);
    }
    return false;
}
