/*
 * Gives the registry one factory per invoice editor; a window is built only when its factory runs,
 * without a parent.
 */
#include "invoices/ui/VentanasFacturas.h"

#include "common/RegistroVentanas.h"
#include "invoices/ui/frmFacCompras.h"
#include "invoices/ui/frmFacVentas.h"

void RegistrarVentanasFacturas()
{
    ventanas::Registrar(QStringLiteral("frmFacVentas"), [] { return new frmFacVentas; });
    ventanas::Registrar(QStringLiteral("frmFacCompras"), [] { return new frmFacCompras; });
}
