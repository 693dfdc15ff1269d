/*
 * Finds the control of a window that answers an Alt key and acts on it as the user would. Both
 * public functions use the same search, so a key reported as present is the one pressed, provided
 * the window does not change in between. No state is kept between calls.
 */
#include "shell/ui/TeclasAcceso.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

namespace shell {

namespace {

// The control that answers an access key, and for a tab bar the tab.
struct Destino
{
    QWidget* control = nullptr;
    int pestana = -1;
};

bool alcanzable(const QWidget* w)
{
    return w->isVisible() && w->isEnabled();
}

Destino buscar(QWidget* ventana, const QKeySequence& tecla)
{
    // A text without "&" has an empty mnemonic, which would equal an empty key, so that key is
    // turned away here.
    if (!ventana || tecla.isEmpty())
        return {};
    const auto tiene = [&tecla](const QString& texto) { return QKeySequence::mnemonic(texto) == tecla; };
    // The first match in child order wins when two controls share a key. Controls on a tab page
    // that is not shown are not visible, so they drop out.
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!alcanzable(w))
            continue;
        if (auto* barra = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < barra->count(); ++i)
                if (barra->isTabVisible(i) && barra->isTabEnabled(i) && tiene(barra->tabText(i)))
                    return {barra, i};
        } else if (auto* etiqueta = qobject_cast<QLabel*>(w)) {
            // A label only stands for its field, so it counts when that buddy exists and can be
            // reached.
            if (etiqueta->buddy() && alcanzable(etiqueta->buddy()) && tiene(etiqueta->text()))
                return {etiqueta};
        } else if (auto* boton = qobject_cast<QAbstractButton*>(w)) {
            if (tiene(boton->text()))
                return {boton};
        } else if (auto* marco = qobject_cast<QGroupBox*>(w)) {
            if (tiene(marco->title()))
                return {marco};
        }
    }
    return {};
}

void darFoco(QWidget* w)
{
    // A button that refuses focus is still clicked by the caller, but the focus stays where it
    // was.
    if (w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::ShortcutFocusReason);
}

} // namespace

bool TieneTeclaAcceso(QWidget* ventana, const QKeySequence& tecla)
{
    return buscar(ventana, tecla).control != nullptr;
}

bool PulsarTeclaAcceso(QWidget* ventana, const QKeySequence& tecla)
{
    const Destino d = buscar(ventana, tecla);
    if (auto* barra = qobject_cast<QTabBar*>(d.control)) {
        barra->setCurrentIndex(d.pestana);
        // as a click on the tab: the window puts the focus on the page, also when it was shown already
        emit barra->tabBarClicked(d.pestana);
    } else if (auto* etiqueta = qobject_cast<QLabel*>(d.control)) {
        QWidget* campo = etiqueta->buddy();
        darFoco(campo);
        // When the label's field is itself a button, the key presses it as well.
        if (auto* boton = qobject_cast<QAbstractButton*>(campo))
            boton->click();
    } else if (auto* boton = qobject_cast<QAbstractButton*>(d.control)) {
        darFoco(boton);
        boton->click();
    } else if (auto* marco = qobject_cast<QGroupBox*>(d.control)) {
        if (marco->isCheckable()) {
            marco->setChecked(!marco->isChecked());
            darFoco(marco);
        } else {
            // The focus chain is a ring, so the walk ends on coming back to the frame; with no
            // reachable field the focus stays put and the key still counts as handled.
            for (QWidget* w = marco->nextInFocusChain(); w && w != marco; w = w->nextInFocusChain())
                if (marco->isAncestorOf(w) && alcanzable(w) && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::ShortcutFocusReason);
                    break;
                }
        }
    } else {
        // A failed search leaves a null control, for which each cast above gives null.
        return false;
    }
    return true;
}

} // namespace shell
