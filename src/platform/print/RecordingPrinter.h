#pragma once

#include "platform/print/Printer.h"
#include "platform/print/Printers.h"

#include <QList>
#include <QRectF>

#include <memory>
#include <vector>

namespace print {

// One thing a recording printer was asked to do. Positions are centimetres from the top-left corner of the
// printable area, whatever scale the caller used.
struct Operacion
{
    enum class Tipo
    {
        Texto,
        Linea,
        Cuadro,
        CuadroRelleno,
        Imagen,
        NuevaPagina,
        FinDocumento,
        DocumentoAnulado
    };

    Tipo tipo = Tipo::Texto;
    QString impresora; // device name of the printer that received it
    int pagina = 0;    // page of the document it is on (for NuevaPagina, the page it starts)
    QPointF desde;     // text: left end and top; line and box: first corner; picture: top-left corner
    QPointF hasta;     // line and box: second corner; picture: bottom-right corner
    QString texto;
    print::Fuente fuente; // text
    QColor color;         // text, line and box
    double grosorCm = 0;  // line and box outline
    QSize pixeles;        // picture
};

// The log that the recording printers of one system write into, in order.
class Grabacion
{
public:
    const std::vector<Operacion>& operaciones() const { return ops_; }
    // Only the operations of one kind, in order.
    std::vector<Operacion> de(Operacion::Tipo tipo) const;
    // The texts printed, in order (empty lines included).
    QStringList textos() const;
    // Documents ended with EndDoc.
    int documentosTerminados() const;
    void limpiar() { ops_.clear(); }
    void anotar(Operacion op) { ops_.push_back(std::move(op)); }

private:
    std::vector<Operacion> ops_;
};

// A printer that draws nothing and writes every output into a Grabacion, for tests. Its paper is 21 x 29.7 cm
// unless given, with the printable area `margenCm` inside each edge; text is measured at 1200 dots per inch.
class RecordingPrinter final : public Printer
{
public:
    RecordingPrinter(PrinterInfo info, std::shared_ptr<Grabacion> grabacion, QStringList fuentes = {},
                     QSizeF papelCm = QSizeF(21, 29.7), double margenCm = 0);
    ~RecordingPrinter() override;

    QString DeviceName() const override { return info_.DeviceName; }
    QString Port() const override { return info_.Port; }
    QStringList Fonts() const override { return fuentes_; }

protected:
    QSizeF papelCm() const override { return papel_; }
    QSizeF imprimibleCm() const override;
    void cambiarPapel(const QSizeF& cm) override { papel_ = cm; }
    void iniciarDocumento() override {}
    void iniciarPagina() override;
    void dibujarTexto(const QPointF& cm, const print::Fuente& fuente, const QColor& color,
                      const QString& texto) override;
    void dibujarTrazo(const QPointF& desde, const QPointF& hasta, Trazo trazo, const QColor& color,
                      double grosorCm) override;
    void dibujarImagen(const QImage& imagen, const QRectF& cm) override;
    void terminarDocumento() override;
    void anularDocumento() override;

private:
    Operacion nueva(Operacion::Tipo tipo) const;

    PrinterInfo info_;
    std::shared_ptr<Grabacion> grabacion_;
    QStringList fuentes_;
    QSizeF papel_;
    double margen_;
};

// A made-up list of installed printers, each a RecordingPrinter writing into one shared Grabacion. The first
// printer is the default; an empty list stands for a machine without printers.
class RecordingPrinterSystem final : public PrinterSystem
{
public:
    explicit RecordingPrinterSystem(QList<PrinterInfo> impresoras = {{QStringLiteral("Grabadora"),
                                                                      QStringLiteral("LPT1:")}},
                                    QStringList fuentes = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                                           QStringLiteral("Times New Roman")});
    QList<PrinterInfo> Installed() const override { return impresoras_; }
    int DefaultIndex() const override { return impresoras_.isEmpty() ? -1 : 0; }
    std::unique_ptr<Printer> Open(int indice) override;

    std::shared_ptr<Grabacion> grabacion() const { return grabacion_; }

private:
    QList<PrinterInfo> impresoras_;
    QStringList fuentes_;
    std::shared_ptr<Grabacion> grabacion_ = std::make_shared<Grabacion>();
};

// Puts a RecordingPrinterSystem with these printers in place of the machine's and returns its log.
std::shared_ptr<Grabacion> UseRecordingPrinters(QList<PrinterInfo> impresoras = {
                                                    {QStringLiteral("Grabadora"), QStringLiteral("LPT1:")}});

} // namespace print
