#include "articles/ui/VentanasArticulos.h"
#include "cashclose/ui/VentanasCierre.h"
#include "conversion/ui/VentanasConversion.h"
#include "documents/ui/VentanasDocumentos.h"
#include "input/ui/LectorTeclas.h"
#include "invoices/ui/VentanasFacturas.h"
#include "labels/ui/VentanasEtiquetas.h"
#include "listings/ui/VentanasListados.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/TraduccionQt.h"
#include "pos/ui/VentanasTPV.h"
#include "printformats/ui/VentanasFormatos.h"
#include "printing/ui/VentanasImpresion.h"
#include "records/ui/VentanasFichas.h"
#include "shell/ui/IconoPrograma.h"
#include "shell/ui/VentanasShell.h"
#include "treasury/ui/VentanasTesoreria.h"
#include "utilities/ui/VentanasUtilidades.h"

int main(int argc, char* argv[])
{
    dlg::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvoran JURN"));
    dlg::InstalarTraduccionQt();
    PonerIconoPrograma();
    // One reader of the keys ahead of every window: the scanner's codes told from a clerk's keys (InicioLector).
    LectorTeclas::Instalar();
    // Each area registers its windows before the main window builds its menus from them.
    RegistrarVentanasShell();
    RegistrarVentanasImpresion();
    RegistrarVentanasFichas();
    RegistrarVentanasTesoreria();
    RegistrarVentanasArticulos();
    RegistrarVentanasDocumentos();
    RegistrarVentanasFacturas();
    RegistrarVentanasConversion();
    RegistrarVentanasTPV();
    RegistrarVentanasFormatos();
    RegistrarVentanasCierre();
    RegistrarVentanasListados();
    RegistrarVentanasEtiquetas();
    RegistrarVentanasUtilidades();
    Main();
    return app.exec();
}
