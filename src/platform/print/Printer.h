#pragma once

#include "platform/print/Fuente.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QPaintDevice;

namespace print {

// Units of the printer's coordinates and sizes (the printer's scale mode).
enum class ScaleMode
{
    Twips = 1,
    Centimetros = 7
};

// Twips in a centimetre, the conversion every caller uses.
inline constexpr double kTwipsPorCm = 567.0;

// What Line draws between its two corners.
enum class Trazo
{
    Linea,
    Cuadro,
    CuadroRelleno
};

// The printer object: the one surface that documents are drawn on, with a current position, a font and
// a colour, in the coordinates of its scale (twips at first), from the top-left corner of the printable
// area. A document begins with the first output and goes to the printer at EndDoc.
//
// A page asked for with NewPage is only started when something is output on it, so that ending a document
// right after a NewPage leaves no blank sheet. Print continues on a new page by itself when a line would pass
// the bottom of the printable area.
//
// Two implementations: QtPrinter (the installed printers and a PDF file) and RecordingPrinter (tests).
class Printer
{
public:
    virtual ~Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    virtual QString DeviceName() const = 0;
    virtual QString Port() const = 0;
    // Names of the fonts the printer can print, in the order it gives them.
    virtual QStringList Fonts() const = 0;

    print::ScaleMode ScaleMode() const { return escala_; }
    void setScaleMode(print::ScaleMode escala) { escala_ = escala; }
    // Width and height of the printable area in the current scale.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Paper width and height, always in twips. Setting them asks for a paper of that size (a positive number
    // of twips, at most 100 cm, else error 380); in an open document the size applies from the next page.
    double Width() const;
    double Height() const;
    void setWidth(double twips);
    void setHeight(double twips);

    double CurrentX() const { return deCm(x_); }
    double CurrentY() const { return deCm(y_); }
    void setCurrentX(double x) { x_ = aCm(x); }
    void setCurrentY(double y) { y_ = aCm(y); }

    QString FontName() const { return fuente_.nombre; }
    double FontSize() const { return fuente_.tamano; }
    bool FontBold() const { return fuente_.negrita; }
    bool FontItalic() const { return fuente_.cursiva; }
    bool FontUnderline() const { return fuente_.subrayado; }
    void setFontName(const QString& nombre) { fuente_.nombre = nombre; }
    // Points, more than 0 and at most 2160; anything else raises error 380 and keeps the size.
    void setFontSize(double puntos);
    void setFontBold(bool b) { fuente_.negrita = b; }
    void setFontItalic(bool b) { fuente_.cursiva = b; }
    void setFontUnderline(bool b) { fuente_.subrayado = b; }
    const print::Fuente& Fuente() const { return fuente_; }
    // Colour of texts, and of lines and boxes drawn without a colour of their own.
    QColor ForeColor() const { return color_; }
    void setForeColor(const QColor& c) { color_ = c; }
    // Width of lines and box outlines in the printer's dots, 1 to 32767 (else error 380).
    int DrawWidth() const { return grosor_; }
    void setDrawWidth(int puntos);

    // Prints `texto` with its left end at CurrentX and its top at CurrentY, in the current font and colour;
    // then CurrentX goes back to 0 and CurrentY down by the height of the text. A text with line breaks
    // prints one line under the other, the following lines from the left edge. An empty text moves one line.
    void Print(const QString& texto = QString());
    // Width of `texto` (its widest line) and height (its lines) in the current font, in the current scale.
    double TextWidth(const QString& texto) const;
    double TextHeight(const QString& texto) const;

    // A straight line, the outline of a box or a box filled solid between two corners, in `color` or the
    // ForeColor; the current position moves to the second corner.
    void Line(double x1, double y1, double x2, double y2, std::optional<QColor> color = std::nullopt,
              Trazo trazo = Trazo::Linea);
    // Draws `imagen` with its top-left corner at (x, y). Without a width and a height it keeps its own size,
    // one pixel being 1/96 inch. The current position does not move.
    void PaintPicture(const QImage& imagen, double x, double y, std::optional<double> ancho = std::nullopt,
                      std::optional<double> alto = std::nullopt);

    // Ends the page: the next output goes on a new one, at CurrentX = CurrentY = 0.
    void NewPage();
    // Sends the document to the printer; a pending new page with nothing on it is dropped. Nothing happens
    // when no document has begun. The position goes back to 0, 0.
    void EndDoc();
    // Drops the document being drawn: nothing of it is printed.
    void KillDoc();
    // Number of the page being drawn (0 before a document begins).
    int Page() const { return pagina_; }

protected:
    Printer() = default;

    // The device, in centimetres from the top-left corner of the printable area.
    virtual QSizeF papelCm() const = 0;
    virtual QSizeF imprimibleCm() const = 0;
    virtual void cambiarPapel(const QSizeF& cm) = 0;
    virtual const QPaintDevice& dispositivoMedida() const { return DispositivoMedida(); }
    virtual double resolucionDpi() const { return 1200; }
    virtual void iniciarDocumento() = 0;
    virtual void iniciarPagina() = 0;
    virtual void dibujarTexto(const QPointF& cm, const print::Fuente& fuente, const QColor& color,
                              const QString& texto) = 0;
    virtual void dibujarTrazo(const QPointF& desde, const QPointF& hasta, Trazo trazo, const QColor& color,
                              double grosorCm) = 0;
    virtual void dibujarImagen(const QImage& imagen, const QRectF& cm) = 0;
    virtual void terminarDocumento() = 0;
    virtual void anularDocumento() = 0;

    // For the destructors of the implementations: an open document goes to the printer.
    void terminarAlDestruir() noexcept;

private:
    double aCm(double v) const { return escala_ == print::ScaleMode::Twips ? v / kTwipsPorCm : v; }
    double deCm(double cm) const { return escala_ == print::ScaleMode::Twips ? cm * kTwipsPorCm : cm; }
    void asegurarPagina();
    void reiniciar();

    print::ScaleMode escala_ = print::ScaleMode::Twips;
    double x_ = 0, y_ = 0; // current position, cm
    print::Fuente fuente_;
    QColor color_ = Qt::black;
    int grosor_ = 1;
    bool documento_ = false;
    int paginasPendientes_ = 0;
    int pagina_ = 0;
};

} // namespace print
