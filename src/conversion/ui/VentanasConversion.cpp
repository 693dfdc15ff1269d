/*
 * Ties two window names to factories that build one class, told apart only by the `Lado` they
 * pass, and hands the document editors their conversion function.
 */
#include "conversion/ui/VentanasConversion.h"

#include "common/RegistroVentanas.h"
#include "conversion/GenerarDocumento.h"
#include "conversion/ui/VentanaFacturarAlbaranes.h"
#include "documents/ConversionDocumentos.h"

void RegistrarVentanasConversion()
{
    ventanas::Registrar(QStringLiteral("frmFacturarCliente"),
                        [] { return new VentanaFacturarAlbaranes(documentos::Lado::Venta); });
    ventanas::Registrar(QStringLiteral("frmFacturarProveedor"),
                        [] { return new VentanaFacturarAlbaranes(documentos::Lado::Compra); });
    // Passes the function itself; nothing is converted here.
    documentos::PonerGeneradorDocumento(conversion::ConvertirDocumento);
}
