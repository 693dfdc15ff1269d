/*
 * Ties the two listing window classes to their names in the window registry, each by one template
 * call.
 */
#include "listings/ui/VentanasListados.h"

#include "common/RegistroVentanas.h"
#include "listings/ui/frmListados.h"
#include "listings/ui/frmSeleccionVentas.h"

void RegistrarVentanasListados()
{
    ventanas::RegistrarQueSeBorra<frmListados>(QStringLiteral("frmListados"));
    ventanas::RegistrarQueSeBorra<frmSeleccionVentas>(QStringLiteral("frmSeleccionVentas"));
}
