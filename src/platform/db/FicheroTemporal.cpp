/*
 * Builds temporary file names from a base and a random 32-digit id, recovers the base from such a
 * name, and deletes a temporary file and its journal on destruction.
 */
#include "platform/db/FicheroTemporal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace db {

QString FicheroTemporal(const QString& carpeta, const QString& base)
{
    const QDir dir(carpeta);
    for (;;) {
        const QString nombre = QStringLiteral(".%1.%2.tmp").arg(base, QUuid::createUuid().toString(QUuid::Id128));
        const QString ruta = dir.filePath(nombre);
        if (!QFileInfo::exists(ruta))
            return ruta;
    }
}

std::optional<QString> BaseDeFicheroTemporal(const QString& nombre)
{
    // The greedy group keeps a base with dots whole: ".a.b." plus id and ".tmp" gives "a.b".
    static const QRegularExpression patron(QStringLiteral("^\\.(.+)\\.[0-9a-f]{32}\\.tmp(-journal)?$"));
    const QRegularExpressionMatch m = patron.match(nombre);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

TemporalBorrado::~TemporalBorrado()
{
    QFile::remove(ruta_);
    QFile::remove(ruta_ + QStringLiteral("-journal"));
}

} // namespace db
