/*
 * Puts system error numbers into Spanish words for the user, and deletes files reporting the
 * reason for a failure in those same words.
 */
#include "platform/os/ErrorSistema.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

namespace os {

// The phrases start in lower case and have no full stop, so that they can follow other text in a
// message. Numbers without a case of their own keep the figure in the text. Before adding a case,
// check that its value is not taken: on Linux EWOULDBLOCK equals EAGAIN, and a repeated label does
// not compile.
QString MotivoErrorSistema(int numero)
{
    switch (numero) {
    case EPERM:
    case EACCES:
        return QStringLiteral("no tiene permiso para hacerlo");
    case ENOENT:
        return QStringLiteral("el fichero o la carpeta no existe");
    case ENOTDIR:
        return QStringLiteral("una parte de la ruta no es una carpeta");
    case EISDIR:
        return QStringLiteral("es una carpeta, no un fichero");
    case EEXIST:
        return QStringLiteral("ya existe");
    case ENOTEMPTY:
        return QStringLiteral("la carpeta no está vacía");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("está en uso por otro programa");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("no queda espacio en el disco");
    case EIO:
        return QStringLiteral("error de lectura o escritura en el disco");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case ELOOP:
        return QStringLiteral("la ruta tiene demasiados enlaces");
    case EXDEV:
        return QStringLiteral("no se puede mover a otro disco");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados ficheros abiertos");
    case ENOMEM:
        return QStringLiteral("no queda memoria");
    case EINVAL:
        return QStringLiteral("el nombre o el valor no es válido");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("el dispositivo no está conectado");
    case EAGAIN:
        return QStringLiteral("el recurso no está disponible en este momento");
    default:
        return QStringLiteral("error del sistema nº %1").arg(numero);
    }
}

// motivo is written only on failure; after a success it keeps whatever the caller had in it.
bool EliminarFichero(const QString& ruta, QString& motivo)
{
    if (std::remove(QFile::encodeName(ruta).constData()) == 0)
        return true;
    // Keep this read right after the failed remove, since other library calls may overwrite errno.
    motivo = MotivoErrorSistema(errno);
    return false;
}

} // namespace os
