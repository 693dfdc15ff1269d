/*
 * Measures and shortens text in centimetres. Each function builds metrics for the font on a paint
 * device, works in that device's dots and converts through its logical resolution, so the same
 * text can be measured for a printer or, by default, on a shared in-memory image.
 */
#include "platform/print/Fuente.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

namespace print {

namespace {
constexpr double kCmPorPulgada = 2.54;

QStringList lineas(const QString& texto)
{
    // The pair comes first in the pattern so that "\r\n" counts as one break and not two.
    static const QRegularExpression saltos(QStringLiteral("\r\n|\r|\n"));
    return texto.split(saltos);
}
} // namespace

QFont Fuente::qfont() const
{
    QFont f(nombre);
    f.setPointSizeF(tamano);
    f.setBold(negrita);
    f.setItalic(cursiva);
    f.setUnderline(subrayado);
    return f;
}

const QPaintDevice& DispositivoMedida()
{
    static const QImage imagen = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // Qt takes dots per metre: 1200 / 0.0254 rounds to 47244.
        const int puntosPorMetro = qRound(1200 / 0.0254);
        i.setDotsPerMeterX(puntosPorMetro);
        i.setDotsPerMeterY(puntosPorMetro);
        return i;
    }();
    return imagen;
}

double AnchoTextoCm(const Fuente& fuente, const QString& texto, const QPaintDevice& dispositivo)
{
    const QFontMetricsF fm(fuente.qfont(), &dispositivo);
    double ancho = 0;
    for (const QString& l : lineas(texto))
        ancho = std::max(ancho, fm.horizontalAdvance(l));
    return ancho / dispositivo.logicalDpiX() * kCmPorPulgada;
}

QString TextoCortadoCm(const Fuente& fuente, const QString& texto, double anchoCm, const QPaintDevice& dispositivo)
{
    const QFontMetricsF fm(fuente.qfont(), &dispositivo);
    // A negative width counts as 0. The text is not split at its line breaks here.
    return fm.elidedText(texto, Qt::ElideRight, std::max(0.0, anchoCm) / kCmPorPulgada * dispositivo.logicalDpiX());
}

double AltoTextoCm(const Fuente& fuente, const QString& texto, const QPaintDevice& dispositivo)
{
    const QFontMetricsF fm(fuente.qfont(), &dispositivo);
    // Splitting an empty text still gives one piece, hence the height of one line.
    return lineas(texto).size() * fm.lineSpacing() / dispositivo.logicalDpiY() * kCmPorPulgada;
}

} // namespace print
