/*
 * Builds the boxes, captions and spin buttons of the label windows and handles the keys they
 * share. Giro sends both ways of stepping, the arrow buttons and the Up and Down keys, to one
 * callback, the keys through an event filter placed on the box. TeclaEnterEsc is meant to be
 * called from a window's own event filter, and its result tells that filter whether to swallow the
 * key.
 */
#include "labels/ui/ControlesEtiquetas.h"

#include "common/FiltroTeclas.h"
#include "common/TextoControl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace etiquetas {

namespace {

// Turns Up and Down in the watched box into steps of +1 and −1 and swallows them; other events go
// on to the box. Modifiers are not looked at, so Shift+Up steps as well.
class TeclasGiro final : public QObject
{
public:
    TeclasGiro(QObject* padre, std::function<void(int)> paso) : QObject(padre), paso_(std::move(paso)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Up && tecla != Qt::Key_Down)
            return false;
        paso_(tecla == Qt::Key_Up ? 1 : -1);
        return true;
    }

private:
    std::function<void(int)> paso_;
};

QToolButton* Flecha(QWidget* padre, Qt::ArrowType flecha, const QString& nombre)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setArrowType(flecha);
    // Without focus of its own, a clicked arrow does not make the box lose the focus.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setFixedSize(16, 11);
    return b;
}

} // namespace

QLineEdit* Caja(QWidget* padre, const QString& nombre, int largo)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    // Makes mouse moves arrive with no button pressed, which hints shown on hovering depend on.
    c->setMouseTracking(true);
    LimitarTecleo(c, largo);
    return c;
}

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QWidget* companero)
{
    auto* e = new QLabel(texto, padre);
    e->setObjectName(nombre);
    e->setMouseTracking(true);
    if (companero)
        e->setBuddy(companero);
    return e;
}

QWidget* Giro(QWidget* padre, const QString& nombre, QLineEdit* caja, std::function<void(int)> paso)
{
    auto* giro = new QWidget(padre);
    giro->setObjectName(nombre);
    auto* v = new QVBoxLayout(giro);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QToolButton* arriba = Flecha(giro, Qt::UpArrow, nombre + QStringLiteral("_Arriba"));
    QToolButton* abajo = Flecha(giro, Qt::DownArrow, nombre + QStringLiteral("_Abajo"));
    v->addWidget(arriba);
    v->addWidget(abajo);
    // The box is the context object, so the connections end with it. Both lambdas copy paso, and
    // it is moved into the key filter only after them; moved earlier, they would hold an emptied
    // function.
    QObject::connect(arriba, &QToolButton::clicked, caja, [paso] { paso(1); });
    QObject::connect(abajo, &QToolButton::clicked, caja, [paso] { paso(-1); });
    // The box is the parent of the filter and deletes it.
    caja->installEventFilter(new TeclasGiro(caja, std::move(paso)));
    return giro;
}

bool TeclaEnterEsc(QObject* objeto, QEvent* evento, bool escAtras)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    // Shift is not in the mask, so Shift+Enter counts as Enter.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(objeto); combo && combo->view()->isVisible())
        return false;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Tried before the navigation, so that Enter on a button presses it and does not move on.
    if (enter && IntroEnBoton(qobject_cast<QWidget*>(objeto)))
        return true;
    if (enter || (escAtras && k->key() == Qt::Key_Escape)) {
        // Both Enter keys are passed as 13, and Esc as 27.
        TeclaNavegacion(enter ? 13 : 27);
        return true;
    }
    return false;
}

} // namespace etiquetas
