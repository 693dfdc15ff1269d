#include "articles/ui/VentanasArticulos.h"

#include "articles/ui/frmArticulos.h"
#include "articles/ui/frmFamilias.h"
#include "articles/ui/frmTarifaDescuento.h"
#include "articles/ui/frmTiposImpuestos.h"
#include "common/RegistroVentanas.h"

void RegistrarVentanasArticulos()
{
    ventanas::RegistrarQueSeBorra<frmArticulos>(QStringLiteral("frmArticulos"));
    ventanas::RegistrarQueSeBorra<frmFamilias>(QStringLiteral("frmFamilias"));
    ventanas::RegistrarQueSeBorra<frmTiposImpuestos>(QStringLiteral("frmTiposImpuestos"));
    // its opener reads the results after it has closed and then deletes it
    ventanas::Registrar(QStringLiteral("frmTarifaDescuento"), [] { return new frmTarifaDescuento; });
}
