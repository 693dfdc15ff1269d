#pragma once

#include "records/ui/FichaBase.h"

// The payment methods window: the table "Formas de Pago", its code, number of instalments and name, and twelve
// rows of days and percentage of which only the first "Numero Pagos" are open.
class frmFormasPago : public FichaBase
{
    Q_OBJECT
public:
    explicit frmFormasPago(QWidget* parent = nullptr);
};
