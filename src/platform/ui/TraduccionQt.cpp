/*
 * Loads Qt's own Spanish texts and installs them on the application at most once, using a named
 * child object as the mark that it is done.
 */
#include "platform/ui/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace dlg {

bool InstalarTraduccionQt()
{
    const QString nombre = QStringLiteral("traduccionQtEspanol");
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (app->findChild<QTranslator*>(nombre, Qt::FindDirectChildrenOnly))
        return true;
    auto* traduccion = new QTranslator(app);
    traduccion->setObjectName(nombre);
    if (!traduccion->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traduccion)) {
        // A failed attempt must not leave the named child behind, or the next call would take it
        // for an installed translation.
        delete traduccion;
        return false;
    }
    return true;
}

} // namespace dlg
