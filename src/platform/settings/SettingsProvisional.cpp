// Provisional in-memory settings store, so that this branch links before the real store is merged.
#include "platform/settings/Settings.h"

#include <QHash>

namespace settings {

namespace {
QHash<QString, QString>& almacen()
{
    static QHash<QString, QString> valores;
    return valores;
}
QString llave(const QString& seccion, const QString& clave)
{
    return seccion + QChar(0) + clave;
}
} // namespace

QString GetSetting(const QString& seccion, const QString& clave, const QString& predeterminado)
{
    return almacen().value(llave(seccion, clave), predeterminado);
}

void SaveSetting(const QString& seccion, const QString& clave, const QString& valor)
{
    almacen().insert(llave(seccion, clave), valor);
}

void DeleteSetting(const QString& seccion, const QString& clave)
{
    almacen().remove(llave(seccion, clave));
}

void UsarCarpeta(const QString&)
{
    almacen().clear();
}

} // namespace settings
