/*
 * Enters the three label windows in the window registry, each class under a string key spelled the
 * same as the class name.
 */
#include "labels/ui/VentanasEtiquetas.h"

#include "common/RegistroVentanas.h"
#include "labels/ui/frmEtiquetas.h"
#include "labels/ui/frmEtiquetasArticulos.h"
#include "labels/ui/frmOpcionesEtiquetas.h"

void RegistrarVentanasEtiquetas()
{
    ventanas::RegistrarQueSeBorra<frmEtiquetas>(QStringLiteral("frmEtiquetas"));
    ventanas::RegistrarQueSeBorra<frmEtiquetasArticulos>(QStringLiteral("frmEtiquetasArticulos"));
    ventanas::RegistrarQueSeBorra<frmOpcionesEtiquetas>(QStringLiteral("frmOpcionesEtiquetas"));
}
