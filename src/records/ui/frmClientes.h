#pragma once

#include "records/ui/FichaBase.h"

// The customers window: the table "Clientes" on two pages, general data and commercial data, with the tariff
// and its spin buttons `updownCampo_20`.
class frmClientes : public FichaBase
{
    Q_OBJECT
public:
    explicit frmClientes(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void pasoTarifa(int paso);
};
