/*
 * Keeps the state of the drawing surface and turns each output into calls on the device that an
 * implementation provides. Positions are held in centimetres and converted from and to the current
 * scale at the edges, so changing the scale does not move the current position. Each output passes
 * through asegurarPagina, which begins the document and its pending pages only then; EndDoc and
 * KillDoc close the document and clear the page state, while font, colour and scale stay.
 */
#include "platform/print/Printer.h"

#include "platform/print/PrintError.h"

#include <QRegularExpression>

namespace print {

namespace {
constexpr double kCmPorPulgada = 2.54;
constexpr double kPapelMaximoCm = 100;
constexpr double kHolgura = 1e-9;
} // namespace

double Printer::ScaleWidth() const
{
    return deCm(imprimibleCm().width());
}
double Printer::ScaleHeight() const
{
    return deCm(imprimibleCm().height());
}
double Printer::Width() const
{
    return papelCm().width() * kTwipsPorCm;
}
double Printer::Height() const
{
    return papelCm().height() * kTwipsPorCm;
}

static double papelValido(double twips)
{
    const double cm = twips / kTwipsPorCm;
    // Written as !(cm > 0) so that NaN is refused too. The upper limit of 100 cm is 56700 twips.
    if (!(cm > 0) || cm > kPapelMaximoCm)
        throw ErrorJurn(ErrValorNoValido, QStringLiteral("El tamaño de papel de %1 twips no es válido: debe estar "
                                                         "entre 1 y %2 twips.")
                                              .arg(twips)
                                              .arg(kPapelMaximoCm * kTwipsPorCm));
    return cm;
}

void Printer::setWidth(double twips)
{
    cambiarPapel(QSizeF(papelValido(twips), papelCm().height()));
}
void Printer::setHeight(double twips)
{
    cambiarPapel(QSizeF(papelCm().width(), papelValido(twips)));
}

void Printer::setFontSize(double puntos)
{
    if (!(puntos > 0) || puntos > 2160)
        throw ErrorJurn(
            ErrValorNoValido,
            QStringLiteral("El tamaño de letra %1 no es válido: debe estar entre 1 y 2160 puntos.").arg(puntos));
    fuente_.tamano = puntos;
}

void Printer::setDrawWidth(int puntos)
{
    if (puntos < 1 || puntos > 32767)
        throw ErrorJurn(ErrValorNoValido, QStringLiteral("El grosor de línea %1 no es válido.").arg(puntos));
    grosor_ = puntos;
}

void Printer::asegurarPagina()
{
    // The flag is set only after iniciarDocumento returns: if it throws, no document counts as
    // open and the next output tries again.
    if (!documento_) {
        iniciarDocumento();
        documento_ = true;
        pagina_ = 1;
    }
    // Page 1 comes with the document, so only later pages are started here. Two NewPage calls in a
    // row after output on page 1 leave page 2 blank and draw on page 3.
    for (; paginasPendientes_ > 0; --paginasPendientes_) {
        iniciarPagina();
        ++pagina_;
    }
}

void Printer::Print(const QString& texto)
{
    static const QRegularExpression saltos(QStringLiteral("\r\n|\r|\n"));
    const QStringList lineas = texto.split(saltos);
    const QPaintDevice& dispositivo = dispositivoMedida();
    // The height of the empty text is that of one line.
    const double alto = AltoTextoCm(fuente_, QString(), dispositivo);
    for (const QString& linea : lineas) {
        // With 29.7 cm printable and lines of 0.5 cm, a line at 29.3 would end at 29.8 and goes to
        // a new page. At the top of a page the line is printed even if it is too tall, since
        // another page would not help. The tolerance absorbs rounding in the added heights.
        if (y_ > kHolgura && y_ + alto > imprimibleCm().height() + kHolgura) {
            const double x = x_;
            NewPage();
            // NewPage sets both coordinates to 0, but the line keeps its horizontal position.
            x_ = x;
        }
        asegurarPagina();
        dibujarTexto(QPointF(x_, y_), fuente_, color_, linea);
        x_ = 0;
        y_ += alto;
    }
}

double Printer::TextWidth(const QString& texto) const
{
    return deCm(AnchoTextoCm(fuente_, texto, dispositivoMedida()));
}
double Printer::TextHeight(const QString& texto) const
{
    return deCm(AltoTextoCm(fuente_, texto, dispositivoMedida()));
}

void Printer::Line(double x1, double y1, double x2, double y2, std::optional<QColor> color, Trazo trazo)
{
    asegurarPagina();
    const QPointF desde(aCm(x1), aCm(y1));
    const QPointF hasta(aCm(x2), aCm(y2));
    // From dots to centimetres: 12 dots at 1200 dpi are 0.01 inch, or 0.0254 cm.
    dibujarTrazo(desde, hasta, trazo, color.value_or(color_), grosor_ / resolucionDpi() * kCmPorPulgada);
    x_ = hasta.x();
    y_ = hasta.y();
}

void Printer::PaintPicture(const QImage& imagen, double x, double y, std::optional<double> ancho,
                           std::optional<double> alto)
{
    if (imagen.isNull())
        throw ErrorJurn(ErrImagenNoValida, QStringLiteral("No hay ninguna imagen que imprimir."));
    // A picture 192 pixels wide is 2 inches, or 5.08 cm. Each side is decided on its own, so
    // giving only one does not keep the proportions.
    const double anchoCm = ancho ? aCm(*ancho) : imagen.width() / 96.0 * kCmPorPulgada;
    const double altoCm = alto ? aCm(*alto) : imagen.height() / 96.0 * kCmPorPulgada;
    asegurarPagina();
    dibujarImagen(imagen, QRectF(aCm(x), aCm(y), anchoCm, altoCm));
}

void Printer::NewPage()
{
    ++paginasPendientes_;
    x_ = 0;
    y_ = 0;
}

void Printer::reiniciar()
{
    documento_ = false;
    paginasPendientes_ = 0;
    pagina_ = 0;
    x_ = 0;
    y_ = 0;
}

void Printer::EndDoc()
{
    if (documento_) {
        try {
            terminarDocumento();
        } catch (...) {
            reiniciar(); // the document is over whatever the device answered
            throw;
        }
    }
    reiniciar();
}

void Printer::KillDoc()
{
    if (documento_) {
        try {
            anularDocumento();
        } catch (...) {
            reiniciar();
            throw;
        }
    }
    reiniciar();
}

// Implementations call this from their own destructor, because in the base destructor the virtual
// device calls would no longer reach them. Errors are swallowed, as a destructor must not throw.
void Printer::terminarAlDestruir() noexcept
{
    try {
        EndDoc();
    } catch (...) {
    }
}

} // namespace print
