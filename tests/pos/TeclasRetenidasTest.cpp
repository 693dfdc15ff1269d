#include "pos/ui/TeclasRetenidas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A till of one box, whose keys go through the keeper as the till's event filter sends them.
class Caja : public QWidget
{
public:
    Caja() : teclas(this), campo(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(campo);
        qApp->installEventFilter(this);
    }
    ~Caja() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* objeto, QEvent* e) override { return teclas.retener(objeto, e); }

    TeclasRetenidas teclas;
    QLineEdit* campo;
};

void Enviar(QWidget* destino, const QString& texto)
{
    for (const QChar ch : texto)
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(destino, new QKeyEvent(tipo, ch.toUpper().unicode(), Qt::NoModifier, ch));
}

} // namespace

// The keys queued while the till waited are kept in their order, and a giving back asked for while they are being
// taken off the queue (an earlier box's, the till made active again) waits: they go back to the box after it, each
// once.
TEST(TeclasRetenidasTest, KeysKeptWhileAGivingBackIsAskedForGoBackOnceInTheirOrder)
{
    Caja c;
    c.show();
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.campo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.campo);
    Enviar(c.campo, "a1");
    QMetaObject::invokeMethod(
        &c, [&] { c.teclas.devolver(); }, Qt::QueuedConnection);
    Enviar(c.campo, "b");
    c.teclas.recoger();
    EXPECT_EQ(c.campo->text(), "");
    c.teclas.devolver();
    EXPECT_EQ(c.campo->text(), "a1b");
}
