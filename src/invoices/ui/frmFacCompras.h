#pragma once

#include "invoices/ui/VentanaFactura.h"

// The purchase invoice editor ("Facturas de Compra").
class frmFacCompras : public VentanaFactura
{
    Q_OBJECT

public:
    explicit frmFacCompras(QWidget* padre = nullptr);
};
