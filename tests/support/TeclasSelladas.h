#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <utility>
#include <vector>

// Keys as the window system gives them to the program, each stamped, posted to a widget: for offscreen tests of what
// tells a scanner's code from a clerk's keys by their stamps.

// A key ("\r" is Return, "\t" Tab, "~" Alt+N) stamped by the window system at `sello` milliseconds.
struct Tecla
{
    QChar ch;
    quint64 sello;
};

inline void Enviar(QWidget* destino, const std::vector<Tecla>& teclas)
{
    for (const Tecla& t : teclas) {
        const bool alt = t.ch == u'~';
        const QChar ch = alt ? QChar(u'n') : t.ch;
        const int tecla = ch == u'\r'     ? int(Qt::Key_Return)
                          : ch == u'\t'   ? int(Qt::Key_Tab)
                          : ch == u'\x1b' ? int(Qt::Key_Escape)
                                          : int(ch.toUpper().unicode());
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            auto* e = new QKeyEvent(tipo, tecla, alt ? Qt::AltModifier : Qt::NoModifier, alt ? QString() : QString(ch));
            e->setTimestamp(t.sello);
            QCoreApplication::postEvent(destino, e);
        }
    }
}

// While it lives, the keys `teclas` reach the next message box shown, once it is shown.
class AlMostrar : public QObject
{
public:
    explicit AlMostrar(std::vector<Tecla> teclas) : teclas_(std::move(teclas)) { qApp->installEventFilter(this); }
    ~AlMostrar() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        auto* caja = qobject_cast<QMessageBox*>(objeto);
        if (caja && e->type() == QEvent::Show && !teclas_.empty()) {
            Enviar(caja, std::exchange(teclas_, {}));
            // a box the keys never answer is given up, for the test to fail rather than wait for ever
            QTimer::singleShot(30000, caja, &QMessageBox::reject);
        }
        if (caja && e->type() == QEvent::Hide)
            texto = caja->text();
        return false;
    }

public:
    QString texto; // the box's, as it closed

private:
    std::vector<Tecla> teclas_;
};
