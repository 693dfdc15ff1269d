#include "articles/ui/VentanasArticulos.h"

#include "articles/ui/frmArticulos.h"
#include "articles/ui/frmFamilias.h"
#include "articles/ui/frmTarifaDescuento.h"
#include "articles/ui/frmTiposImpuestos.h"
#include "common/RegistroVentanas.h"

namespace {

template <typename Ventana> void registrar(const char* clase)
{
    ventanas::Registrar(QString::fromLatin1(clase), [] {
        auto* ventana = new Ventana;
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        return ventana;
    });
}

} // namespace

void RegistrarVentanasArticulos()
{
    registrar<frmArticulos>("frmArticulos");
    registrar<frmFamilias>("frmFamilias");
    registrar<frmTiposImpuestos>("frmTiposImpuestos");
    // its opener reads the results after it has closed and then deletes it
    ventanas::Registrar(QStringLiteral("frmTarifaDescuento"), [] { return new frmTarifaDescuento; });
}
