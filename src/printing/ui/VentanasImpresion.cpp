/*
 * Gives the window registry two functions, each building a new window per call; with
 * WA_DeleteOnClose Qt deletes that window once closed, so its pointer must not be used afterwards.
 */
#include "printing/ui/VentanasImpresion.h"

#include "common/RegistroVentanas.h"
#include "printing/ui/frmImprimirDocumentos.h"
#include "printing/ui/frmOpcionesTPV.h"

void RegistrarVentanasImpresion()
{
    ventanas::Registrar(QStringLiteral("frmOpcionesTPV"), [] {
        auto* ventana = new frmOpcionesTPV;
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        return ventana;
    });
    ventanas::Registrar(QStringLiteral("frmImprimirDocumentos"), [] {
        auto* ventana = new frmImprimirDocumentos;
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        return ventana;
    });
}
