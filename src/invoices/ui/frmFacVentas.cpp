/*
 * Sets up VentanaFactura for sales, with its three extra tabs.
 */
#include "invoices/ui/frmFacVentas.h"

frmFacVentas::frmFacVentas(QWidget* padre)
    : VentanaFactura(documentos::Lado::Venta, QStringLiteral("frmFacVentas"), QStringLiteral("Facturas de Venta"),
                     padre)
{
}
