/*
 * Fixes the side, class name and title; VentanaFactura does the rest.
 */
#include "invoices/ui/frmFacCompras.h"

frmFacCompras::frmFacCompras(QWidget* padre)
    : VentanaFactura(documentos::Lado::Compra, QStringLiteral("frmFacCompras"), QStringLiteral("Facturas de Compra"),
                     padre)
{
}
