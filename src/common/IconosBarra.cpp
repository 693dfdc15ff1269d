/*
 * Turns a button key into a QIcon. Pictures drawn here go through Dibujado, which runs a painting
 * function once per pixel size on an already scaled canvas, so those functions work in canvas
 * units and never see the size. Keys shown as letters share one painting function that differs
 * only in its text, and the other known keys lead to a standard icon of the application's style.
 * Only the key table is kept between calls; the icon is built or fetched each time.
 */
#include "common/IconosBarra.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <functional>

namespace {

// An icon drawn on a canvas of 24 × 24 units, at each size a toolbar asks for, so that it stays sharp.
QIcon Dibujado(const std::function<void(QPainter&)>& dibujar)
{
    QIcon icono;
    for (int lado : {16, 20, 22, 24, 32, 48}) {
        QPixmap pm(lado, lado);
        // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn on it.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Pen widths scale along with the shapes: at 48 pixels the factor is 2, and an outline of
        // 1.2 units comes out 2.4 pixels wide.
        p.scale(lado / 24.0, lado / 24.0);
        dibujar(p);
        // Painting ends before the pixmap is handed to the icon, since a pixmap should not be
        // copied while a painter is active on it.
        p.end();
        icono.addPixmap(pm);
    }
    return icono;
}

// A new record: a white page with a dark outline and its corner folded, and a green plus.
void PaginaNueva(QPainter& p)
{
    QPainterPath hoja;
    hoja.moveTo(4.5, 2.5);
    hoja.lineTo(13.5, 2.5);
    hoja.lineTo(18.5, 7.5);
    hoja.lineTo(18.5, 21.5);
    hoja.lineTo(4.5, 21.5);
    hoja.closeSubpath();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hoja);
    p.setBrush(QColor(0xd0, 0xd0, 0xd0));
    // The triangle fills the corner that the outline cuts off between (13.5, 2.5) and (18.5, 7.5),
    // with the same pen as the page.
    p.drawPolygon(QPolygonF({QPointF(13.5, 2.5), QPointF(13.5, 7.5), QPointF(18.5, 7.5)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x8b, 0x32));
    // Drawn after the page so as to cover its lower right corner; centre 17 plus radius 6 reaches
    // 23, still inside the 24 units.
    p.drawEllipse(QPointF(17, 17), 6, 6);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(17, 13.5), QPointF(17, 20.5));
    p.drawLine(QPointF(13.5, 17), QPointF(20.5, 17));
}

// A record deleted: a dark grey bin with its lid and ribs.
void Papelera(QPainter& p)
{
    const QColor oscuro(0x4a, 0x4a, 0x4a);
    p.setPen(QPen(oscuro, 1.4));
    p.setBrush(QColor(0xb0, 0xb4, 0xb8));
    p.drawPolygon(QPolygonF({QPointF(6, 7.5), QPointF(18, 7.5), QPointF(16.8, 21.5), QPointF(7.2, 21.5)}));
    p.setBrush(oscuro);
    p.drawRoundedRect(QRectF(4, 4.5, 16, 2.5), 1, 1);
    p.drawRect(QRectF(9.5, 2.5, 5, 2));
    p.setPen(QPen(oscuro, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (double x : {9.5, 12.0, 14.5})
        p.drawLine(QPointF(x, 10), QPointF(x, 19));
}

// A record stored again under another code: two pages, the copy over the original.
void Copia(QPainter& p)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(QColor(0xe8, 0xee, 0xf6));
    p.drawRect(QRectF(3.5, 2.5, 11, 14));
    p.setBrush(Qt::white);
    // The order matters: this opaque page hides the part of the first one that it overlaps.
    p.drawRect(QRectF(9.5, 7.5, 11, 14));
    p.setPen(QPen(QColor(0x30, 0x50, 0x80), 1.2));
    for (double y : {11.5, 14.5, 17.5})
        p.drawLine(QPointF(12, y), QPointF(18, y));
}

// The order buttons: their letters on a small tile.
QIcon Letras(const QString& texto)
{
    // The one pen colour serves both the tile's outline and the letters.
    return Dibujado([texto](QPainter& p) {
        p.setPen(QColor(0x30, 0x50, 0x80));
        p.setBrush(QColor(0xe8, 0xee, 0xf6));
        p.drawRect(QRectF(1.5, 4.5, 21, 15));
        QFont f = p.font();
        // The size is in canvas units because the painter is scaled: 9 becomes 18 pixels in the 48
        // pixel icon.
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 4, 24, 16), Qt::AlignCenter, texto);
    });
}

QIcon DelEstilo(QStyle::StandardPixmap icono)
{
    return QApplication::style()->standardIcon(icono);
}

} // namespace

QIcon IconoBarra(const QString& clave)
{
    // QStringLiteral is needed for the ñ: QLatin1String would read its two UTF-8 bytes as two
    // characters and the key would not match.
    if (clave == QStringLiteral("añadir"))
        return Dibujado(PaginaNueva);
    if (clave == QLatin1String("eliminar"))
        return Dibujado(Papelera);
    if (clave == QLatin1String("duplicar"))
        return Dibujado(Copia);
    if (clave == QLatin1String("orden codigo"))
        return Letras(QStringLiteral("123"));
    if (clave == QLatin1String("orden nombre"))
        return Letras(QStringLiteral("ABC"));
    if (clave == QLatin1String("fuente"))
        return Letras(QStringLiteral("Aa"));
    // Built once, on the first call that gets this far. It holds the style's identifiers rather
    // than icons, so a later change of application style is followed.
    static const QHash<QString, QStyle::StandardPixmap> delEstilo{
        {QStringLiteral("guardar"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("cancelar"), QStyle::SP_DialogCancelButton},
        {QStringLiteral("primero"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("anterior"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("siguiente"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("ultimo"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("actualizar"), QStyle::SP_BrowserReload},
        {QStringLiteral("buscar"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("ver"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("imprimir"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("impresora"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("pantalla"), QStyle::SP_DesktopIcon},
        {QStringLiteral("archivo"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("seleccion"), QStyle::SP_FileDialogListView},
        {QStringLiteral("imprimir seleccion"), QStyle::SP_FileDialogListView},
        {QStringLiteral("ayuda"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("salir"), QStyle::SP_DialogCloseButton},
    };
    const auto it = delEstilo.constFind(clave);
    return it == delEstilo.constEnd() ? QIcon() : DelEstilo(*it);
}
