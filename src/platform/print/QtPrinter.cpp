/*
 * Implements the printer device on QPrinter and QPainter, for installed printers and for a PDF
 * file, and lists both kinds as one system. The base class decides when a document or page begins;
 * here centimetres become device dots and are painted. A PDF is painted into a temporary file that
 * takes its final name only when the document ends well, and the path is then given to each
 * registered collector. If no destination is chosen, the document is marked as discarded and its
 * drawing calls do nothing until it ends.
 */
#include "platform/print/QtPrinter.h"

#include "platform/os/Reloj.h"
#include "platform/print/PrintError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>
#include <vector>

namespace print {

namespace {

constexpr double kCmPorPulgada = 2.54;

std::function<QString()>& elegirPdf()
{
    static std::function<QString()> elegir;
    return elegir;
}

// A new file in the user's documents folder; an existing file is never replaced.
QString archivoPdfPredeterminado()
{
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::homePath();
    QDir().mkpath(carpeta);
    const QString base = QStringLiteral("Documento JURN %1")
                             .arg(os::Ahora().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")));
    QString ruta = QDir(carpeta).filePath(base + QStringLiteral(".pdf"));
    // Numbering starts at 2: if "X.pdf" exists, "X (2).pdf" is tried, then "X (3).pdf", until a
    // name is free.
    for (int n = 2; QFileInfo::exists(ruta); ++n)
        ruta = QDir(carpeta).filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    return ruta;
}

// Plain pointers that are not owned: each collector adds itself when constructed and removes
// itself when destroyed, so the list holds only living ones.
std::vector<ArchivosPdf*>& colectores()
{
    static std::vector<ArchivosPdf*> lista;
    return lista;
}

// The port shown for an installed printer: its location when the system gives one.
QString puertoDe(const QPrinterInfo& info)
{
    return info.location().isEmpty() ? QStringLiteral("CUPS") : info.location();
}

} // namespace

ArchivosPdf::ArchivosPdf()
{
    colectores().push_back(this);
}

ArchivosPdf::~ArchivosPdf()
{
    std::erase(colectores(), this);
}

// An empty function brings back the automatic name in the documents folder.
void SetPdfFileChooser(std::function<QString()> elegir)
{
    elegirPdf() = std::move(elegir);
}

QtPrinter::QtPrinter(const QPrinterInfo& info) : nombre_(info.printerName()), puerto_(puertoDe(info))
{
    impresora_.setPrinterName(info.printerName());
}

QtPrinter::QtPrinter() : nombre_(kNombreImpresoraPdf), puerto_(kPuertoImpresoraPdf), pdf_(true)
{
    impresora_.setOutputFormat(QPrinter::PdfFormat);
    impresora_.setPageSize(QPageSize(QPageSize::A4));
    // A file has no strip a printer cannot reach: its origin is the paper's corner, where the positions of labels
    // and print formats are measured from. Margins of its own would move everything by as much again.
    impresora_.setFullPage(true);
    impresora_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Must run here, while the painter, the printer and the overrides of this class still exist.
QtPrinter::~QtPrinter()
{
    terminarAlDestruir();
}

QStringList QtPrinter::Fonts() const
{
    return QFontDatabase::families();
}

QSizeF QtPrinter::papelCm() const
{
    return impresora_.pageLayout().fullRect(QPageLayout::Millimeter).size() / 10.0;
}

QSizeF QtPrinter::imprimibleCm() const
{
    return impresora_.pageLayout().paintRect(QPageLayout::Millimeter).size() / 10.0;
}

void QtPrinter::cambiarPapel(const QSizeF& cm)
{
    // The page size is given upright and the orientation turns it: 29.7 x 21 cm becomes a page of
    // 210 x 297 mm in landscape.
    const bool apaisado = cm.width() > cm.height();
    const QSizeF mm = (apaisado ? cm.transposed() : cm) * 10.0;
    impresora_.setPageOrientation(apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!impresora_.setPageSize(QPageSize(mm, QPageSize::Millimeter)))
        throw ErrorJurn(ErrValorNoValido, QStringLiteral("La impresora «%1» no admite un papel de %2 x %3 cm.")
                                              .arg(nombre_)
                                              .arg(cm.width())
                                              .arg(cm.height()));
}

// Always throws, so callers do their cleaning up before calling it.
void QtPrinter::fallo(const QString& que)
{
    throw ErrorJurn(ErrImpresora, QStringLiteral("No se puede imprimir en «%1»: %2").arg(nombre_, que));
}

QPointF QtPrinter::aPuntos(const QPointF& cm) const
{
    // 5.08 cm at 600 dpi are 1200 dots.
    return cm / kCmPorPulgada * impresora_.resolution();
}
double QtPrinter::aPuntos(double cm) const
{
    return cm / kCmPorPulgada * impresora_.resolution();
}

void QtPrinter::iniciarDocumento()
{
    descartado_ = false;
    if (pdf_) {
        // The chooser is asked once for each document, at its first output.
        destinoPdf_ = elegirPdf() ? elegirPdf()() : archivoPdfPredeterminado();
        if (destinoPdf_.isEmpty()) {
            // Returning normally makes the base class count the document as open, so later outputs
            // are dropped without asking again.
            descartado_ = true;
            return;
        }
        const QFileInfo destino(destinoPdf_);
        // Placed in the destination's own folder, so that the final rename stays within one file
        // system and a folder that cannot be written to is noticed now.
        QTemporaryFile temporal(destino.absolutePath() + QStringLiteral("/.") + destino.fileName() +
                                QStringLiteral(".XXXXXX"));
        // The file must outlive this local object, which only reserves a unique name. From here on
        // the temporary file is removed by hand on failure or cancellation.
        temporal.setAutoRemove(false);
        if (!temporal.open())
            fallo(QStringLiteral("no se puede escribir en la carpeta %1.").arg(destino.absolutePath()));
        temporalPdf_ = temporal.fileName();
        temporal.close();
        impresora_.setOutputFileName(temporalPdf_);
    }
    // Beginning the painter also opens the first page, which is why iniciarPagina is called only
    // for the following ones.
    if (!pintor_.begin(&impresora_)) {
        // After a throw the base class does not count the document as open and will not call
        // anularDocumento, so the temporary file has to go here.
        if (pdf_)
            QFile::remove(temporalPdf_);
        fallo(pdf_ ? QStringLiteral("no se puede escribir el archivo %1.").arg(destinoPdf_)
                   : QStringLiteral("la impresora no acepta el documento."));
    }
}

void QtPrinter::iniciarPagina()
{
    if (descartado_)
        return;
    if (!impresora_.newPage())
        fallo(QStringLiteral("no se puede empezar una página nueva."));
}

void QtPrinter::dibujarTexto(const QPointF& cm, const print::Fuente& fuente, const QColor& color, const QString& texto)
{
    // The base class still moves the position down after an empty line; there is just nothing to
    // paint.
    if (descartado_ || texto.isEmpty())
        return;
    const QFont f = fuente.qfont();
    pintor_.setFont(f);
    pintor_.setPen(color);
    const QFontMetricsF fm(f, &impresora_);
    // drawText takes the baseline, while the position received is the top of the line, so the
    // ascent is added.
    pintor_.drawText(aPuntos(cm) + QPointF(0, fm.ascent()), texto);
}

void QtPrinter::dibujarTrazo(const QPointF& desde, const QPointF& hasta, Trazo trazo, const QColor& color,
                             double grosorCm)
{
    if (descartado_)
        return;
    const QPointF a = aPuntos(desde);
    const QPointF b = aPuntos(hasta);
    // The corners may come in any order; normalizing gives the box a positive width and height.
    const QRectF caja = QRectF(a, b).normalized();
    // At least one dot, so that a thin line does not vanish at low resolution.
    pintor_.setPen(QPen(color, std::max(1.0, aPuntos(grosorCm))));
    pintor_.setBrush(Qt::NoBrush);
    switch (trazo) {
    case Trazo::Linea:
        pintor_.drawLine(a, b);
        break;
    case Trazo::Cuadro:
        pintor_.drawRect(caja);
        break;
    case Trazo::CuadroRelleno:
        pintor_.fillRect(caja, color);
        // The outline is drawn over the fill too, so a filled box covers the same area as an
        // outlined one of the same corners and width.
        pintor_.drawRect(caja);
        break;
    }
}

void QtPrinter::dibujarImagen(const QImage& imagen, const QRectF& cm)
{
    if (descartado_)
        return;
    pintor_.drawImage(QRectF(aPuntos(cm.topLeft()), aPuntos(cm.bottomRight())), imagen);
}

void QtPrinter::terminarDocumento()
{
    if (descartado_) {
        // Cleared so that the next document starts anew. The painter was never begun, so there is
        // nothing to end.
        descartado_ = false;
        return;
    }
    const bool bien = pintor_.end();
    if (!pdf_) {
        if (!bien)
            fallo(QStringLiteral("la impresora no ha aceptado el documento."));
        return;
    }
    // The file is renamed only if the painter closed well. std::rename replaces an existing
    // destination on POSIX systems, whereas QFile::rename would refuse.
    if (!bien ||
        std::rename(QFile::encodeName(temporalPdf_).constData(), QFile::encodeName(destinoPdf_).constData()) != 0) {
        QFile::remove(temporalPdf_);
        fallo(QStringLiteral("no se ha podido escribir el archivo %1.").arg(destinoPdf_));
    }
    const QString completo = QFileInfo(destinoPdf_).absoluteFilePath();
    // Reached only once the file has its final name, so a collector never lists a failed or
    // cancelled document.
    for (ArchivosPdf* c : colectores())
        c->lista_.append(completo);
}

void QtPrinter::anularDocumento()
{
    if (descartado_) {
        descartado_ = false;
        return;
    }
    // Aborted before the painter ends, because ending it normally would complete the job.
    impresora_.abort();
    pintor_.end();
    if (pdf_)
        QFile::remove(temporalPdf_);
}

// The list is read once, so an index from Installed keeps meaning the same printer in Open for the
// life of this object.
QtPrinterSystem::QtPrinterSystem() : instaladas_(QPrinterInfo::availablePrinters()) {}

QList<PrinterInfo> QtPrinterSystem::Installed() const
{
    QList<PrinterInfo> lista;
    for (const QPrinterInfo& i : instaladas_)
        lista.append({i.printerName(), puertoDe(i)});
    // The PDF printer comes last, at the index equal to the number of installed printers: with
    // three installed, it is number 3. DefaultIndex and Open rely on this position.
    lista.append({kNombreImpresoraPdf, kPuertoImpresoraPdf});
    return lista;
}

int QtPrinterSystem::DefaultIndex() const
{
    const QString predeterminada = QPrinterInfo::defaultPrinterName();
    for (int i = 0; i < instaladas_.size(); ++i)
        if (instaladas_[i].printerName() == predeterminada)
            return i;
    // Also the answer when the system names no default or one that is not in the list, so the
    // result is never negative.
    return int(instaladas_.size()); // the PDF printer
}

std::unique_ptr<Printer> QtPrinterSystem::Open(int indice)
{
    if (indice >= 0 && indice < instaladas_.size())
        return std::make_unique<QtPrinter>(instaladas_[indice]);
    return std::make_unique<QtPrinter>();
}

} // namespace print
