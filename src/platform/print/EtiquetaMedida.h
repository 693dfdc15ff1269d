#pragma once

#include "platform/print/Fuente.h"

#include <QString>

namespace print {

// The hidden label that measures printed text: it holds a font of its own (the one last copied into it,
// "MS Sans Serif" 8 at first) and a caption, and gives the caption's width and height in that font, in
// centimetres, measured at print resolution. No printer is needed.
class EtiquetaMedida
{
public:
    print::Fuente& fuente() { return fuente_; }
    const print::Fuente& fuente() const { return fuente_; }
    void setCaption(const QString& texto) { caption_ = texto; }
    const QString& Caption() const { return caption_; }
    // Width of the widest line of the caption, cm.
    double Width() const { return AnchoTextoCm(fuente_, caption_); }
    // Height of the caption's lines, cm.
    double Height() const { return AltoTextoCm(fuente_, caption_); }

private:
    print::Fuente fuente_{QStringLiteral("MS Sans Serif"), 8};
    QString caption_;
};

} // namespace print
