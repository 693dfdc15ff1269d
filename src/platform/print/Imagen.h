#pragma once

#include <QImage>
#include <QString>

namespace print {

// Reads a picture file (BMP, GIF, JPEG, and the other formats Qt reads, PNG among them) to draw it with
// PaintPicture. Error 53 when the file does not exist, 481 when it is not a picture that can be read.
QImage CargarImagen(const QString& ruta);

} // namespace print
