/*
 * Registers frmCierreCaja under the same name its constructor sets as objectName.
 */
#include "cashclose/ui/VentanasCierre.h"

#include "cashclose/ui/frmCierreCaja.h"
#include "common/RegistroVentanas.h"

void RegistrarVentanasCierre()
{
    ventanas::RegistrarQueSeBorra<frmCierreCaja>(QStringLiteral("frmCierreCaja"));
}
