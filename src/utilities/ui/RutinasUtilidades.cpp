/*
 * Gives the utilities windows their shared behaviour, mostly through small event filters, each a
 * child of the widget it serves and destroyed with it. InstalarTeclasVentana treats the controls
 * that exist when it is called, so it has to come after they are created; CrearBarra equips its
 * own buttons. The shortcuts of InstalarAtajos watch the whole application but act only while the
 * focus is in their window. Status hints go out through MensajeEstado, and CargarAlMostrar keeps
 * its once-only mark as a property of the window.
 */
#include "utilities/ui/RutinasUtilidades.h"

#include "common/FiltroTeclas.h"
#include "common/IconosBarra.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "platform/Error.h"
#include "platform/os/Escritorio.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Enter on a tool button presses it, as it presses a push button.
class EnterPulsa : public QObject
{
public:
    using QObject::QObject;

protected:
    // Installed on tool buttons only, which is what makes the cast to QWidget valid.
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the numeric keypad carries KeypadModifier, so that one is ignored; with Shift,
        // Ctrl or another modifier the key is left to the button.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() & ~Qt::KeypadModifier)
            return false;
        return IntroEnBoton(static_cast<QWidget*>(objeto));
    }
};

} // namespace

void InstalarTeclasVentana(QWidget* ventana, const QList<QWidget*>& aparte)
{
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (aparte.contains(w))
            continue;
        if (auto* linea = qobject_cast<QLineEdit*>(w)) {
            // The text box inside an editable combo box or a spin box is skipped: the outer
            // control gets the navigation key in the next branch.
            if (qobject_cast<QComboBox*>(linea->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(linea->parentWidget()))
                continue;
            InstalarTeclaNavegacion(linea);
            InstalarSeleccionarTexto(linea);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
                   qobject_cast<QAbstractSpinBox*>(w)) {
            InstalarTeclaNavegacion(w);
        } else if (auto* boton = qobject_cast<QPushButton*>(w)) {
            // In a dialog, an auto-default button that has the focus is the one Enter presses.
            boton->setAutoDefault(true);
        } else if (auto* herramienta = qobject_cast<QToolButton*>(w);
                   herramienta && !qobject_cast<QToolBar*>(herramienta->parentWidget())) {
            // Buttons placed directly on a toolbar do not get here; those of CrearBarra receive
            // this filter there.
            herramienta->installEventFilter(new EnterPulsa(herramienta));
        }
    }
}

namespace {

// The status hint of the button under the mouse.
class PistasBarra : public QObject
{
public:
    PistasBarra(QToolBar* barra, QStringList pistas) : QObject(barra), barra_(barra), pistas_(std::move(pistas)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove) {
            auto* w = static_cast<QWidget*>(objeto);
            // The event may come from the bar or from one of its buttons, each with its own
            // coordinates; mapping to the bar gives one scale for both.
            const int x = w->mapTo(barra_, static_cast<QMouseEvent*>(e)->position().toPoint()).x();
            const int posicion = BotonBajoRaton(barra_, float(x));
            // Positions count from 1 and the list from 0, so position 3 shows pistas_.at(2). A
            // position outside the list sends an empty text, which clears the hint.
            MensajeEstado(posicion >= 1 && posicion <= pistas_.size() ? pistas_.at(posicion - 1) : QString());
        }
        // The event is only observed; the bar and its buttons still handle it.
        return false;
    }

private:
    QToolBar* barra_;
    QStringList pistas_;
};

} // namespace

// The keys in the tool tips here and in BotonSalir are only text: neither these functions nor
// CrearBarra binds F1 or Ctrl+S.
BotonBarra BotonAyuda(QWidget* ventana)
{
    return {QStringLiteral("ayuda"), QStringLiteral("Ayuda (F1)"), QStringLiteral("Ayuda."),
            [ventana] { AyudaVentana(ventana); }};
}

BotonBarra BotonSalir(const QString& pista, std::function<void()> salir)
{
    return {QStringLiteral("salir"), QStringLiteral("Salir (Ctrl+S)"), pista, std::move(salir)};
}

QToolBar* CrearBarra(QWidget* ventana, const std::vector<BotonBarra>& botones)
{
    auto* barra = new QToolBar(ventana);
    barra->setObjectName(QStringLiteral("toolFichero"));
    barra->setIconSize(QSize(22, 22));
    // Without tracking, moves arrive only while a mouse button is held; the buttons need it as
    // well, below.
    barra->setMouseTracking(true);
    QStringList pistas;
    for (const BotonBarra& b : botones) {
        // Separators add their hint too, which keeps the list in step with the bar's actions. For
        // ayuda, separator, salir, the hint of salir is at index 2, which is position 3.
        pistas << b.pista;
        if (b.clave.isEmpty()) {
            barra->addSeparator();
            continue;
        }
        QAction* a = barra->addAction(IconoBarra(b.clave), QString());
        a->setObjectName(b.clave);
        a->setData(b.clave);
        a->setToolTip(b.tooltip);
        // The action is copied, so `botones` may go away after the call. An entry with a key needs
        // an action, since calling an empty std::function throws. With the window as context, the
        // connection ends when the window does.
        QObject::connect(a, &QAction::triggered, ventana, [accion = b.accion] { accion(); });
    }
    auto* pistasBarra = new PistasBarra(barra, pistas);
    barra->installEventFilter(pistasBarra);
    for (QAction* a : barra->actions()) {
        // A separator has no tool button, so the cast gives null and it is passed over.
        if (auto* boton = qobject_cast<QToolButton*>(barra->widgetForAction(a))) {
            boton->setObjectName(QStringLiteral("btn_") + a->objectName());
            // Tab reaches the button, but a click on it does not take the focus from the control
            // in use.
            boton->setFocusPolicy(Qt::TabFocus);
            boton->setMouseTracking(true);
            boton->installEventFilter(pistasBarra);
            boton->installEventFilter(new EnterPulsa(boton));
        }
    }
    return barra;
}

namespace {

// Runs a window's own keys ahead of the shortcuts. A key is seen first as ShortcutOverride, which
// is only accepted, and then as KeyPress, which runs the action, so one press event runs it once.
class AtajosVentana : public QObject
{
public:
    AtajosVentana(QWidget* ventana, std::vector<Atajo> atajos)
        : QObject(ventana), ventana_(ventana), atajos_(std::move(atajos))
    {
        // Installed on the application because keys are delivered to the focused control, not to
        // the window.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        // A key press that a control ignores is offered to its parents in turn; taking it only at
        // the focus widget avoids handling it again. isAncestorOf is false across windows, so a
        // separate dialog opened from this one keeps its keys.
        if (!w || w != QApplication::focusWidget() || (w != ventana_ && !ventana_->isAncestorOf(w)))
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Modifiers must match exactly, except that the keypad mark is dropped so that a keypad
        // key matches its plain twin.
        const QKeyCombination tecla(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key()));
        for (const Atajo& a : atajos_) {
            if (a.tecla != tecla)
                continue;
            // accepting the override keeps the key from the shortcuts: it comes back here as a key press
            e->accept();
            if (e->type() == QEvent::KeyPress)
                a.accion();
            // Stops the key from reaching the control. The first entry for a key wins; a later
            // duplicate is not reached.
            return true;
        }
        return false;
    }

private:
    QWidget* ventana_;
    std::vector<Atajo> atajos_;
};

} // namespace

void InstalarAtajos(QWidget* ventana, std::vector<Atajo> atajos)
{
    new AtajosVentana(ventana, std::move(atajos));
}

namespace {

class PistaVacia : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove)
            MensajeEstado();
        return false;
    }
};

} // namespace

void InstalarPistaVacia(QWidget* ventana)
{
    // Lets the filter see moves with no mouse button pressed.
    ventana->setMouseTracking(true);
    ventana->installEventFilter(new PistaVacia(ventana));
}

void AyudaVentana(QWidget* ventana)
{
    // A property that was never set converts to 0, which leads to the help contents.
    const int contexto = ventana->property("ContextoAyuda").toInt();
    if (contexto != 0)
        os::AyudaContexto(contexto);
    else
        os::AyudaContenido();
}

void CargarAlMostrar(QWidget* ventana, bool& cargada, const std::function<void()>& cargar)
{
    // Later shows end here and leave `cargada` as it was.
    if (ventana->property("jurnMostrada").toBool())
        return;
    // Set before loading, so a show that arrives while `cargar` runs does not start a second load,
    // and a failed load is not tried again.
    ventana->setProperty("jurnMostrada", true);
    try {
        cargar();
        cargada = true;
    } catch (const ErrorJurn& e) {
        // Set before the message, so code that runs while it is on screen already finds the load
        // marked as failed.
        cargada = false;
        MostrarError(e);
        // The zero timer waits for the event loop, so the window is not closed in the middle of
        // being shown. With the window as context, the call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, ventana, [ventana] { CerrarVentana(ventana); });
    }
}
