// Provisional in-memory settings store, so that the shared routines link and can be tested while the real
// store is being written. To be deleted when the real store is merged.
#include "platform/settings/Settings.h"

#include <QHash>

namespace settings {

namespace {
QHash<QString, QString>& almacen()
{
    static QHash<QString, QString> valores;
    return valores;
}
QString clave(const QString& seccion, const QString& nombre)
{
    return seccion + u'/' + nombre;
}
} // namespace

QString GetSetting(const QString& seccion, const QString& nombre, const QString& predeterminado)
{
    return almacen().value(clave(seccion, nombre), predeterminado);
}

void SaveSetting(const QString& seccion, const QString& nombre, const QString& valor)
{
    almacen().insert(clave(seccion, nombre), valor);
}

void DeleteSetting(const QString& seccion, const QString& nombre)
{
    almacen().remove(clave(seccion, nombre));
}

void UsarCarpeta(const QString&)
{
    almacen().clear();
}

} // namespace settings
