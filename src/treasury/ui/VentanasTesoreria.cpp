#include "treasury/ui/VentanasTesoreria.h"

#include "common/RegistroVentanas.h"
#include "treasury/ui/frmBic.h"
#include "treasury/ui/frmCambioCuenta.h"
#include "treasury/ui/frmEmisionRecibos.h"
#include "treasury/ui/frmIngresosGastos.h"
#include "treasury/ui/frmRecibosPagos.h"

void RegistrarVentanasTesoreria()
{
    ventanas::RegistrarVentana<frmRecibosPagos>(QStringLiteral("frmRecibosPagos"));
    ventanas::RegistrarVentana<frmIngresosGastos>(QStringLiteral("frmIngresosGastos"));
    ventanas::RegistrarVentana<frmEmisionRecibos>(QStringLiteral("frmEmisionRecibos"));
    ventanas::RegistrarVentana<frmCambioCuenta>(QStringLiteral("frmCambioCuenta"));
    ventanas::RegistrarVentana<frmBic>(QStringLiteral("frmBic"));
}
