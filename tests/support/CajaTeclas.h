#pragma once

#include "pos/ui/TeclasRetenidas.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// A till of one box, whose keys go through the keeper of keys as the till's event filter sends them.
class CajaTeclas : public QWidget
{
public:
    CajaTeclas() : teclas(this), campo(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(campo);
        qApp->installEventFilter(this);
    }
    ~CajaTeclas() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* objeto, QEvent* e) override { return teclas.retener(objeto, e); }

    TeclasRetenidas teclas;
    QLineEdit* campo;
};
