#include "common/EdicionEnCurso.h"

#include "common/TextoControl.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace edicion {

namespace {

// The leave step of one control, kept as its child, with the text it had when the step last ran for a commit.
class Salida : public QObject
{
public:
    Salida(QWidget* control, std::function<bool()> paso) : QObject(control), paso_(std::move(paso))
    {
        setObjectName(QStringLiteral("SalidaEdicion"));
    }
    bool ejecutar() const { return paso_(); }

    std::optional<QString> confirmado;

private:
    std::function<bool()> paso_;
};

Salida* SalidaDe(const QWidget* w)
{
    return w ? w->findChild<Salida*>(QStringLiteral("SalidaEdicion"), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void RegistrarSalida(QWidget* control, std::function<bool()> salida)
{
    if (!control)
        return;
    delete SalidaDe(control);
    new Salida(control, std::move(salida));
}

bool ConfirmarEdicion(QWidget* ventana)
{
    QWidget* foco = QApplication::focusWidget();
    if (!ventana || !foco || (foco != ventana && !ventana->isAncestorOf(foco)))
        return true;
    for (QWidget* w = foco; w; w = w == ventana ? nullptr : w->parentWidget()) {
        Salida* s = SalidaDe(w);
        if (!s)
            continue;
        QPointer<QWidget> control(w);
        const bool tomado = s->ejecutar();
        // the step may close or rebuild what it ran in
        if (control && tomado)
            if (Salida* viva = SalidaDe(control))
                viva->confirmado = TextoDe(control);
        return tomado;
    }
    return true;
}

bool SalidaPendiente(QWidget* control)
{
    Salida* s = SalidaDe(control);
    if (!s || !s->confirmado)
        return true;
    const bool cambiado = *s->confirmado != TextoDe(control);
    s->confirmado.reset();
    return cambiado;
}

} // namespace edicion
