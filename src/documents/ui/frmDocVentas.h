#pragma once

#include "documents/ui/VentanaDocumento.h"

// The sales document editor: quotes, pro-forma invoices, customer orders and delivery notes, with the delivery
// address of the customer on its first tab.
class frmDocVentas : public VentanaDocumento
{
    Q_OBJECT

public:
    explicit frmDocVentas(QWidget* padre = nullptr);
};
