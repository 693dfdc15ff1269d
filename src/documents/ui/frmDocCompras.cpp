/*
 * Sets up the shared VentanaDocumento editor for the purchase side, adding only arguments.
 */
#include "documents/ui/frmDocCompras.h"

frmDocCompras::frmDocCompras(QWidget* padre)
    : VentanaDocumento(documentos::Lado::Compra, QStringLiteral("frmDocCompras"),
                       QStringLiteral("Documentos de Compra"), padre)
{
}
