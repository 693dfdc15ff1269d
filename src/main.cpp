#include "documents/ui/VentanasDocumentos.h"
#include "printing/ui/VentanasImpresion.h"
#include "shell/ui/VentanasShell.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvoran JURN"));
    // Each area registers its windows before the main window builds its menus from them.
    RegistrarVentanasShell();
    RegistrarVentanasImpresion();
    RegistrarVentanasDocumentos();
    Main();
    return app.exec();
}
