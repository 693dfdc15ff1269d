#pragma once

#include "treasury/ui/FichaTesoreria.h"

// Income and expenses, one window class for the two tables (`NombreDocumento`): number, date, amount, the person
// or firm it came from or went to, description and observations.
class frmIngresosGastos : public FichaTesoreria
{
    Q_OBJECT
public:
    explicit frmIngresosGastos(QWidget* parent = nullptr);
};
