#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace print {

// The font state of the printer and of the measuring label: name, size in points and the three styles.
struct Fuente
{
    QString nombre = QStringLiteral("Arial");
    double tamano = 10;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;

    QFont qfont() const;
    bool operator==(const Fuente&) const = default;
};

// The paint device that text is measured on when no printer is involved: 1200 dots per inch, so that the
// widths are those of print and not of the screen's coarse pixels.
const QPaintDevice& DispositivoMedida();

// Width of the widest line of `texto` in `fuente`, in centimetres, measured on `dispositivo`.
double AnchoTextoCm(const Fuente& fuente, const QString& texto, const QPaintDevice& dispositivo = DispositivoMedida());
// `texto` cut to `anchoCm` in `fuente`, as a list cuts a cell too wide for its column: the characters that fit
// and "…" in place of the rest; the text itself when it fits. Measured on `dispositivo`, as AnchoTextoCm.
QString TextoCortadoCm(const Fuente& fuente, const QString& texto, double anchoCm,
                       const QPaintDevice& dispositivo = DispositivoMedida());
// Height of `texto` in centimetres: its number of lines (at least one, also for the empty text) times the
// line spacing of the font.
double AltoTextoCm(const Fuente& fuente, const QString& texto, const QPaintDevice& dispositivo = DispositivoMedida());

} // namespace print
