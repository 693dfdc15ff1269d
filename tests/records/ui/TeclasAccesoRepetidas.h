#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

// The access keys that more than one caption of a window bears (labels of a field, buttons, check boxes, frames,
// tabs), each with the captions that share it: a window whose captions are all reachable by their keys gives
// none.
inline QStringList TeclasAccesoRepetidas(QWidget* ventana)
{
    QMap<QString, QStringList> porTecla;
    auto anotar = [&porTecla](const QString& texto) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (!tecla.isEmpty())
            porTecla[tecla.toString()] << texto;
    };
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            anotar(l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            anotar(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            anotar(g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                anotar(t->tabText(i));
    }
    QStringList repetidas;
    for (auto it = porTecla.cbegin(); it != porTecla.cend(); ++it)
        if (it.value().size() > 1)
            repetidas << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return repetidas;
}
