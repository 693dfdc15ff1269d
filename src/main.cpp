#include <QApplication>
#include <QLabel>

// Start of the program. The start routine of the shell replaces this placeholder window.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvoran JURN"));
    QLabel ventana(QStringLiteral("Kelvoran JURN"));
    ventana.resize(480, 200);
    ventana.show();
    return app.exec();
}
