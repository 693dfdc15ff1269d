#include "common/DialogoActivable.h"

#include <QEvent>
#include <QTimer>

DialogoActivable::DialogoActivable(QWidget* parent) : QDialog(parent) {}

void DialogoActivable::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (cargado_)
        return;
    cargado_ = true;
    Form_Load();
    // the first activation waits for the show to end, and the activation it brings is not a second one
    activacionPendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        activacionPendiente_ = false;
        Form_Activate();
    });
}

void DialogoActivable::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && cargado_ && !activacionPendiente_)
        Form_Activate();
}
