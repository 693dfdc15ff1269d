#include "common/TextoControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

QString TextoDe(const QWidget* control)
{
    if (!control)
        return QString();
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(control))
        return t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(control))
        return t->toPlainText();
    if (auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(control))
        return b->text();
    return control->property("text").toString();
}

void PonerTexto(QWidget* control, const QString& texto)
{
    if (!control)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(texto);
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        if (c->isEditable())
            c->setEditText(texto);
        else
            c->setCurrentText(texto);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(control)) {
        t->setPlainText(texto);
    } else if (auto* t2 = qobject_cast<QTextEdit*>(control)) {
        t2->setPlainText(texto);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setText(texto);
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        b->setText(texto);
    } else {
        control->setProperty("text", texto);
    }
}
