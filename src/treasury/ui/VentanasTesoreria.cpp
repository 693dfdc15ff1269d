/*
 * Registers each treasury window class under a text key equal to its class name. The class is a
 * template argument, so the header of every registered window is included here, and a new window
 * needs both lines.
 */
#include "treasury/ui/VentanasTesoreria.h"

#include "common/RegistroVentanas.h"
#include "treasury/ui/frmBic.h"
#include "treasury/ui/frmCambioCuenta.h"
#include "treasury/ui/frmEmisionRecibos.h"
#include "treasury/ui/frmIngresosGastos.h"
#include "treasury/ui/frmRecibosPagos.h"

void RegistrarVentanasTesoreria()
{
    ventanas::RegistrarQueSeBorra<frmRecibosPagos>(QStringLiteral("frmRecibosPagos"));
    ventanas::RegistrarQueSeBorra<frmIngresosGastos>(QStringLiteral("frmIngresosGastos"));
    ventanas::RegistrarQueSeBorra<frmEmisionRecibos>(QStringLiteral("frmEmisionRecibos"));
    ventanas::RegistrarQueSeBorra<frmCambioCuenta>(QStringLiteral("frmCambioCuenta"));
    ventanas::RegistrarQueSeBorra<frmBic>(QStringLiteral("frmBic"));
}
