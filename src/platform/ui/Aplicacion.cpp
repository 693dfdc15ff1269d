#include "platform/ui/Aplicacion.h"

#include <QScopeGuard>

namespace dlg {

namespace {

bool EsTecla(const QEvent* e)
{
    const QEvent::Type t = e->type();
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

} // namespace

bool EsEntradaDeLaPersona(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

namespace {

// What may overtake keys the first filter holds: the user's other input, the focus about to move, a window coming up
// or losing the keyboard; or take their control from them: a window closing, a control hidden, disabled or made
// read-only.
bool EsOtraEntrada(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusAboutToChange:
    case QEvent::WindowDeactivate:
    case QEvent::Show:
    case QEvent::Close:
    case QEvent::Hide:
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
        return true;
    default:
        return EsEntradaDeLaPersona(e->type());
    }
}

} // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

Aplicacion* Aplicacion::Una()
{
    return dynamic_cast<Aplicacion*>(QCoreApplication::instance());
}

bool Aplicacion::EnviarVisto(QObject* destino, QEvent* evento)
{
    Aplicacion* app = Una();
    if (!app)
        return QCoreApplication::sendEvent(destino, evento);
    // a key sent while it is being delivered is still being delivered when this send is over
    const bool nuevo = !app->vistos_.contains(evento);
    app->vistos_.insert(evento);
    const auto olvidar = qScopeGuard([&] {
        if (nuevo)
            app->vistos_.remove(evento);
    });
    return QCoreApplication::sendEvent(destino, evento);
}

bool Aplicacion::notify(QObject* destino, QEvent* evento)
{
    if (primero_ && EsOtraEntrada(evento) && destino->isWidgetType()) {
        primero_->eventFilter(destino, evento);
        return QApplication::notify(destino, evento);
    }
    // a window of the platform (the key's first stop) hands it on to its widget, where the filter sees it
    if (!primero_ || !EsTecla(evento) || !destino->isWidgetType() || vistos_.contains(evento))
        return QApplication::notify(destino, evento);
    vistos_.insert(evento);
    const auto olvidar = qScopeGuard([&] { vistos_.remove(evento); });
    if (primero_->eventFilter(destino, evento))
        return true;
    return QApplication::notify(destino, evento);
}

} // namespace dlg
