#include "common/TextoControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>

namespace {

// The typing limit of a line edit, kept apart from its maxLength once a longer text has widened that.
const char* const kLimiteTecleo = "limiteTecleo";

int limiteTecleo(const QLineEdit* e)
{
    const QVariant guardado = e->property(kLimiteTecleo);
    return guardado.isValid() ? guardado.toInt() : e->maxLength();
}

// The limit of typing comes back as soon as the user shortens a longer text the program wrote: what he types
// keeps to it, what stands there is not cut.
void estrechar(QLineEdit* e)
{
    const int largo = static_cast<int>(e->text().size());
    if (e->maxLength() > std::max(limiteTecleo(e), largo))
        e->setMaxLength(std::max(limiteTecleo(e), largo));
}

void guardarLimite(QLineEdit* e, int limite)
{
    if (!e->property(kLimiteTecleo).isValid())
        QObject::connect(e, &QLineEdit::textEdited, e, [e] { estrechar(e); });
    e->setProperty(kLimiteTecleo, limite);
}

// QLineEdit cuts a text longer than its maxLength: a stored code longer than its box would be shown, and then
// saved, cut. The limit is widened first and narrowed after the text has changed, so no cut text is ever shown.
void ponerEnLinea(QLineEdit* e, const QString& texto)
{
    const int limite = limiteTecleo(e);
    const int largo = static_cast<int>(texto.size());
    if (largo > e->maxLength()) {
        guardarLimite(e, limite);
        e->setMaxLength(largo);
    }
    e->setText(texto);
    estrechar(e);
}

} // namespace

void LimitarTecleo(QLineEdit* caja, int limite)
{
    if (!caja)
        return;
    const int tope = limite > 0 ? limite : 32767;
    guardarLimite(caja, tope);
    caja->setMaxLength(std::max(tope, static_cast<int>(caja->text().size())));
}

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
        ponerEnLinea(e, texto);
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
