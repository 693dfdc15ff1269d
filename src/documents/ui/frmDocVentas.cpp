/*
 * Passes the sales side, class name and title to VentanaDocumento's constructor.
 */
#include "documents/ui/frmDocVentas.h"

frmDocVentas::frmDocVentas(QWidget* padre)
    : VentanaDocumento(documentos::Lado::Venta, QStringLiteral("frmDocVentas"), QStringLiteral("Documentos de Venta"),
                       padre)
{
}
