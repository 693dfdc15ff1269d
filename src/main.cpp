#include "shell/ui/VentanasShell.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvoran JURN"));
    RegistrarVentanasShell();
    Main();
    return app.exec();
}
