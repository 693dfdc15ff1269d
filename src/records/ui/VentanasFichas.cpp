#include "records/ui/VentanasFichas.h"

#include "common/RegistroVentanas.h"
#include "records/ui/frmBuscar.h"
#include "records/ui/frmClientes.h"
#include "records/ui/frmDependientes.h"
#include "records/ui/frmFormasPago.h"
#include "records/ui/frmProveedores.h"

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

void RegistrarVentanasFichas()
{
    registrar<frmClientes>("frmClientes");
    registrar<frmProveedores>("frmProveedores");
    registrar<frmDependientes>("frmDependientes");
    registrar<frmFormasPago>("frmFormasPago");
    registrar<frmBuscar>("frmBuscar");
}
