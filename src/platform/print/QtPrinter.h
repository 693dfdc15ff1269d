#pragma once

#include "platform/print/Printer.h"
#include "platform/print/Printers.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <functional>
#include <memory>

namespace print {

// The device name and port under which the PDF printer is listed, after the installed printers.
inline const QString kNombreImpresoraPdf = QStringLiteral("PDF");
inline const QString kPuertoImpresoraPdf = QStringLiteral("FILE:");

// Chooses the file a PDF document is written to, when the document begins; the empty text cancels it
// (nothing is written). The application installs one that asks the user, and asks before an existing file is
// replaced; tests give a fixed path. Without one, each document goes to a new file "Documento JURN <date and
// time>.pdf" in the user's documents folder.
void SetPdfFileChooser(std::function<QString()> elegir);

// Collects, for its lifetime, the full paths of the PDF files written meanwhile, each once its file is complete,
// in order: whoever prints can then tell the user where the documents went. Collectors may be nested; each
// one sees every file.
class ArchivosPdf
{
public:
    ArchivosPdf();
    ~ArchivosPdf();
    ArchivosPdf(const ArchivosPdf&) = delete;
    ArchivosPdf& operator=(const ArchivosPdf&) = delete;

    const QStringList& lista() const { return lista_; }

private:
    friend class QtPrinter;
    QStringList lista_;
};

// The printer object on a printer installed in the machine (through QPrinter and QPainter), or on the PDF
// printer. A PDF document is written to a temporary file next to the chosen one and renamed over it at
// EndDoc; KillDoc or a failure leaves no file behind. The PDF page is A4 and all of it is printable: its
// coordinates start at the paper's top-left corner, so that what is placed at a stated distance from the edges
// lands there, as a printer puts it at that distance from the corner of the area it prints.
class QtPrinter final : public Printer
{
public:
    // On the installed printer `info`.
    explicit QtPrinter(const QPrinterInfo& info);
    // On the PDF printer.
    QtPrinter();
    ~QtPrinter() override;

    QString DeviceName() const override { return nombre_; }
    QString Port() const override { return puerto_; }
    QStringList Fonts() const override;

protected:
    QSizeF papelCm() const override;
    QSizeF imprimibleCm() const override;
    void cambiarPapel(const QSizeF& cm) override;
    const QPaintDevice& dispositivoMedida() const override { return impresora_; }
    double resolucionDpi() const override { return impresora_.resolution(); }
    void iniciarDocumento() override;
    void iniciarPagina() override;
    void dibujarTexto(const QPointF& cm, const print::Fuente& fuente, const QColor& color,
                      const QString& texto) override;
    void dibujarTrazo(const QPointF& desde, const QPointF& hasta, Trazo trazo, const QColor& color,
                      double grosorCm) override;
    void dibujarImagen(const QImage& imagen, const QRectF& cm) override;
    void terminarDocumento() override;
    void anularDocumento() override;

private:
    QPointF aPuntos(const QPointF& cm) const;
    double aPuntos(double cm) const;
    [[noreturn]] void fallo(const QString& que);

    QString nombre_;
    QString puerto_;
    bool pdf_ = false;
    QPrinter impresora_{QPrinter::HighResolution};
    QPainter pintor_;
    bool descartado_ = false; // a PDF document whose file choice was cancelled
    QString destinoPdf_;
    QString temporalPdf_;
};

// The printers installed in the machine (QPrinterInfo), then the PDF printer, always present.
class QtPrinterSystem final : public PrinterSystem
{
public:
    QtPrinterSystem();
    QList<PrinterInfo> Installed() const override;
    int DefaultIndex() const override;
    std::unique_ptr<Printer> Open(int indice) override;

private:
    QList<QPrinterInfo> instaladas_;
};

} // namespace print
