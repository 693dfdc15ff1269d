#pragma once

#include "pos/ui/TeclasRetenidas.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

// A till of one box, whose keys go through the keeper of keys as the till's event filter sends them. A code the keeper
// gives back is typed into the box as a code rung up would show there, and listed in `codigos`.
class CajaTeclas : public QWidget
{
public:
    CajaTeclas()
        : teclas(
              this,
              [this](const QString& codigo) {
                  codigos << codigo;
                  campo->insert(codigo);
                  return true;
              },
              [this] { ++interrupciones; }),
          campo(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(campo);
        teclas.leerLector();
        qApp->installEventFilter(this);
    }
    ~CajaTeclas() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* objeto, QEvent* e) override { return teclas.retener(objeto, e); }

    TeclasRetenidas teclas;
    QLineEdit* campo;
    QStringList codigos;
    int interrupciones = 0;
};
