/*
 * Adds the designer window to the window registry under its class name.
 */
#include "printformats/ui/VentanasFormatos.h"

#include "common/RegistroVentanas.h"
#include "printformats/ui/frmFormatosImpresion.h"

void RegistrarVentanasFormatos()
{
    ventanas::RegistrarQueSeBorra<frmFormatosImpresion>(QStringLiteral("frmFormatosImpresion"));
}
