#pragma once

#include "invoices/ui/VentanaFactura.h"

// The sales invoice editor ("Facturas de Venta").
class frmFacVentas : public VentanaFactura
{
    Q_OBJECT

public:
    explicit frmFacVentas(QWidget* padre = nullptr);
};
