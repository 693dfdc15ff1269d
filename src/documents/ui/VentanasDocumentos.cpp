/*
 * Gives the window registry one factory per document editor; each factory call builds a new window
 * without a parent.
 */
#include "documents/ui/VentanasDocumentos.h"

#include "common/RegistroVentanas.h"
#include "documents/ui/frmDocCompras.h"
#include "documents/ui/frmDocVentas.h"

void RegistrarVentanasDocumentos()
{
    ventanas::Registrar(QStringLiteral("frmDocVentas"), [] { return new frmDocVentas; });
    ventanas::Registrar(QStringLiteral("frmDocCompras"), [] { return new frmDocCompras; });
}
