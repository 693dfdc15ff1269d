/*
 * Pairs five window classes with text names. The class travels as a template argument, so its full
 * header is included here, and a further window needs both an include and a line below.
 */
#include "records/ui/VentanasFichas.h"

#include "common/RegistroVentanas.h"
#include "records/ui/frmBuscar.h"
#include "records/ui/frmClientes.h"
#include "records/ui/frmDependientes.h"
#include "records/ui/frmFormasPago.h"
#include "records/ui/frmProveedores.h"

void RegistrarVentanasFichas()
{
    ventanas::RegistrarQueSeBorra<frmClientes>(QStringLiteral("frmClientes"));
    ventanas::RegistrarQueSeBorra<frmProveedores>(QStringLiteral("frmProveedores"));
    ventanas::RegistrarQueSeBorra<frmDependientes>(QStringLiteral("frmDependientes"));
    ventanas::RegistrarQueSeBorra<frmFormasPago>(QStringLiteral("frmFormasPago"));
    ventanas::RegistrarQueSeBorra<frmBuscar>(QStringLiteral("frmBuscar"));
}
