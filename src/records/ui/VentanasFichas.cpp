#include "records/ui/VentanasFichas.h"

#include "common/RegistroVentanas.h"
#include "records/ui/frmBuscar.h"
#include "records/ui/frmClientes.h"
#include "records/ui/frmDependientes.h"
#include "records/ui/frmFormasPago.h"
#include "records/ui/frmProveedores.h"

void RegistrarVentanasFichas()
{
    ventanas::RegistrarVentana<frmClientes>(QStringLiteral("frmClientes"));
    ventanas::RegistrarVentana<frmProveedores>(QStringLiteral("frmProveedores"));
    ventanas::RegistrarVentana<frmDependientes>(QStringLiteral("frmDependientes"));
    ventanas::RegistrarVentana<frmFormasPago>(QStringLiteral("frmFormasPago"));
    ventanas::RegistrarVentana<frmBuscar>(QStringLiteral("frmBuscar"));
}
