#include "pos/ui/TeclasRetenidas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

bool EsTecla(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease;
}

// The input a message box keeps from the windows under it.
bool EsEntrada(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

void TeclasRetenidas::recoger()
{
    if (recogiendo_)
        return;
    QScopedValueRollback<bool> recogiendo(recogiendo_, true);
    QCoreApplication::processEvents();
}

bool TeclasRetenidas::retener(QObject* objeto, QEvent* e)
{
    const QEvent::Type tipo = e->type();
    if (recogiendo_) {
        if (EsTecla(tipo)) {
            const auto* k = static_cast<QKeyEvent*>(e);
            retenidas_.push_back({tipo, k->key(), k->modifiers(), k->text()});
            return true;
        }
        // no shortcut of the main window acts on a key kept
        if (tipo == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        return EsEntrada(tipo);
    }
    return EsTecla(tipo) && sobreMensaje(objeto) && retenerEnMensaje(e);
}

bool TeclasRetenidas::enPrimerPlano() const
{
    if (!tpv_->isVisible() || QApplication::activeWindow() != tpv_->window())
        return false;
    return actual();
}

// The till is the window the clerk works in within its own: the current one of its area, when it is in one.
bool TeclasRetenidas::actual() const
{
    const auto* marco = qobject_cast<QMdiSubWindow*>(tpv_->parentWidget());
    return !marco || !marco->mdiArea() || marco->mdiArea()->currentSubWindow() == marco;
}

// A message box shown over the till, while the till is the window the clerk works in.
bool TeclasRetenidas::sobreMensaje(QObject* objeto) const
{
    const auto* w = qobject_cast<QWidget*>(objeto);
    const auto* caja = w ? qobject_cast<QMessageBox*>(w->window()) : nullptr;
    if (!caja || !caja->parentWidget() || caja->parentWidget()->window() != tpv_->window())
        return false;
    return actual();
}

bool TeclasRetenidas::retenerEnMensaje(QEvent* e)
{
    const auto* k = static_cast<QKeyEvent*>(e);
    const Tecla t{e->type(), k->key(), k->modifiers(), k->text()};
    if (t.tipo == QEvent::KeyRelease) {
        // the release of a key kept goes with it
        if (pulsadas_.erase(t.tecla) == 0)
            return false;
        (codigo_.empty() ? retenidas_ : codigo_).push_back(t);
        return true;
    }
    const auto sinShift = t.modificadores & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const bool intro = (t.tecla == Qt::Key_Return || t.tecla == Qt::Key_Enter) && sinShift == Qt::NoModifier;
    // a blank alone is no code (it answers nothing in a box either); within a code it is one of its characters
    const bool caracter = sinShift == Qt::NoModifier && !t.texto.isEmpty() && t.texto.front().isPrint() &&
                          (t.tecla != Qt::Key_Space || !codigo_.empty());
    if (caracter) {
        codigo_.push_back(t);
    } else if (intro && !codigo_.empty()) {
        codigo_.push_back(t);
        retenidas_.insert(retenidas_.end(), codigo_.begin(), codigo_.end());
        codigo_.clear();
    } else {
        return false;
    }
    pulsadas_.insert(t.tecla);
    return true;
}

void TeclasRetenidas::devolver()
{
    // while the queue is being taken in, a key given back would only be kept again, for ever
    if (devolviendo_ || recogiendo_ || QApplication::activeModalWidget())
        return;
    QScopedValueRollback<bool> devolviendo(devolviendo_, true);
    // a code the box closed in the middle of: its rest, queued, follows it
    retenidas_.insert(retenidas_.end(), codigo_.begin(), codigo_.end());
    codigo_.clear();
    pulsadas_.clear();
    while (!retenidas_.empty()) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco || !tpv_->isAncestorOf(foco) || QApplication::activeModalWidget())
            return;
        const Tecla t = retenidas_.front();
        retenidas_.erase(retenidas_.begin());
        QKeyEvent e(t.tipo, t.tecla, t.modificadores, t.texto);
        QCoreApplication::sendEvent(foco, &e);
    }
}
