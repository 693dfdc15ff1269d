/*
 * Loads a picture from disk, raising one error for a path that is not a file and another for
 * content that cannot be decoded.
 */
#include "platform/print/Imagen.h"

#include "platform/print/PrintError.h"

#include <QFileInfo>
#include <QImageReader>

namespace print {

QImage CargarImagen(const QString& ruta)
{
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        throw ErrorJurn(ErrArchivoNoEncontrado, QStringLiteral("No se encuentra el archivo de imagen «%1».").arg(ruta));
    QImageReader lector(ruta);
    // Goes by the content, so a wrong file extension does no harm.
    lector.setDecideFormatFromContent(true);
    QImage imagen = lector.read();
    if (imagen.isNull())
        throw ErrorJurn(ErrImagenNoValida, QStringLiteral("El archivo «%1» no es una imagen válida.").arg(ruta));
    return imagen;
}

} // namespace print
