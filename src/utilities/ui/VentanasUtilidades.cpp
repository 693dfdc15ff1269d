/*
 * Ties the class of each utilities window to the text by which the window registry knows it, in a
 * single function that makes one registration after another.
 */
#include "utilities/ui/VentanasUtilidades.h"

#include "common/RegistroVentanas.h"
#include "utilities/ui/frmCarpetas.h"
#include "utilities/ui/frmCopiaSeguridad.h"
#include "utilities/ui/frmImportacionDatos.h"
#include "utilities/ui/frmModificar.h"
#include "utilities/ui/frmOpcionesGenerales.h"
#include "utilities/ui/frmTelefonos.h"
#include "utilities/ui/frmUtiAgenda.h"

void RegistrarVentanasUtilidades()
{
    // The compiler checks the class but not the text: a misspelt text still builds and registers
    // the window under the wrong name.
    ventanas::RegistrarQueSeBorra<frmImportacionDatos>(QStringLiteral("frmImportacionDatos"));
    ventanas::RegistrarQueSeBorra<frmModificar>(QStringLiteral("frmModificar"));
    ventanas::RegistrarQueSeBorra<frmCopiaSeguridad>(QStringLiteral("frmCopiaSeguridad"));
    ventanas::RegistrarQueSeBorra<frmCarpetas>(QStringLiteral("frmCarpetas"));
    ventanas::RegistrarQueSeBorra<frmUtiAgenda>(QStringLiteral("frmUtiAgenda"));
    ventanas::RegistrarQueSeBorra<frmTelefonos>(QStringLiteral("frmTelefonos"));
    ventanas::RegistrarQueSeBorra<frmOpcionesGenerales>(QStringLiteral("frmOpcionesGenerales"));
}
