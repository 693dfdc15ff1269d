#pragma once

#include "treasury/ui/FichaTesoreria.h"

// Customer receipts, payments to suppliers and payments to sales staff, one window class for the three tables
// (`NombreDocumento`): the receipt or payment with its party, dates and state, the bank with its address, the
// observations and the account with "Calcular IBAN".
class frmRecibosPagos : public FichaTesoreria
{
    Q_OBJECT
public:
    explicit frmRecibosPagos(QWidget* parent = nullptr);
};
