/*
 * Turns print output into Operacion records appended to a shared Grabacion, so nothing is drawn.
 * The drawing overrides start from nueva, which stamps the kind, device name and page, then fill
 * in the fields that kind uses and append the record. UseRecordingPrinters installs a system whose
 * printers share one log, and the caller queries that log after printing.
 */
#include "platform/print/RecordingPrinter.h"

namespace print {

std::vector<Operacion> Grabacion::de(Operacion::Tipo tipo) const
{
    std::vector<Operacion> r;
    for (const Operacion& op : ops_)
        if (op.tipo == tipo)
            r.push_back(op);
    return r;
}

QStringList Grabacion::textos() const
{
    QStringList r;
    for (const Operacion& op : ops_)
        if (op.tipo == Operacion::Tipo::Texto)
            r.append(op.texto);
    return r;
}

int Grabacion::documentosTerminados() const
{
    return int(de(Operacion::Tipo::FinDocumento).size());
}

RecordingPrinter::RecordingPrinter(PrinterInfo info, std::shared_ptr<Grabacion> grabacion, QStringList fuentes,
                                   QSizeF papelCm, double margenCm)
    : info_(std::move(info)), grabacion_(std::move(grabacion)), fuentes_(std::move(fuentes)), papel_(papelCm),
      margen_(margenCm)
{
}

RecordingPrinter::~RecordingPrinter()
{
    // Called here because in the base destructor virtual calls no longer reach this class's
    // overrides, and grabacion_ is already destroyed.
    terminarAlDestruir();
}

QSizeF RecordingPrinter::imprimibleCm() const
{
    // The margin comes off both sides and stops at zero: 21 x 29.7 with a margin of 11 gives 0 x
    // 7.7, not a negative width.
    return QSizeF(std::max(0.0, papel_.width() - 2 * margen_), std::max(0.0, papel_.height() - 2 * margen_));
}

Operacion RecordingPrinter::nueva(Operacion::Tipo tipo) const
{
    Operacion op;
    op.tipo = tipo;
    op.impresora = info_.DeviceName;
    op.pagina = Page();
    return op;
}

void RecordingPrinter::iniciarPagina()
{
    Operacion op = nueva(Operacion::Tipo::NuevaPagina);
    // Page() does not count the new page yet, so the first page is recorded as 1, not 0.
    op.pagina = Page() + 1;
    grabacion_->anotar(op);
}

void RecordingPrinter::dibujarTexto(const QPointF& cm, const print::Fuente& fuente, const QColor& color,
                                    const QString& texto)
{
    Operacion op = nueva(Operacion::Tipo::Texto);
    op.desde = cm;
    op.texto = texto;
    op.fuente = fuente;
    op.color = color;
    grabacion_->anotar(op);
}

void RecordingPrinter::dibujarTrazo(const QPointF& desde, const QPointF& hasta, Trazo trazo, const QColor& color,
                                    double grosorCm)
{
    // Whatever is neither Linea nor Cuadro is recorded as CuadroRelleno.
    const Operacion::Tipo tipo = trazo == Trazo::Linea    ? Operacion::Tipo::Linea
                                 : trazo == Trazo::Cuadro ? Operacion::Tipo::Cuadro
                                                          : Operacion::Tipo::CuadroRelleno;
    Operacion op = nueva(tipo);
    op.desde = desde;
    op.hasta = hasta;
    op.color = color;
    op.grosorCm = grosorCm;
    grabacion_->anotar(op);
}

void RecordingPrinter::dibujarImagen(const QImage& imagen, const QRectF& cm)
{
    Operacion op = nueva(Operacion::Tipo::Imagen);
    op.desde = cm.topLeft();
    // For a QRectF this is the exact corner: a 4 x 5 picture at (2, 3) ends at (6, 8).
    op.hasta = cm.bottomRight();
    op.pixeles = imagen.size();
    grabacion_->anotar(op);
}

void RecordingPrinter::terminarDocumento()
{
    grabacion_->anotar(nueva(Operacion::Tipo::FinDocumento));
}
void RecordingPrinter::anularDocumento()
{
    grabacion_->anotar(nueva(Operacion::Tipo::DocumentoAnulado));
}

RecordingPrinterSystem::RecordingPrinterSystem(QList<PrinterInfo> impresoras, QStringList fuentes)
    : impresoras_(std::move(impresoras)), fuentes_(std::move(fuentes))
{
}

std::unique_ptr<Printer> RecordingPrinterSystem::Open(int indice)
{
    // `indice` must be a valid position in the list, so the -1 that DefaultIndex gives for an
    // empty list cannot be opened.
    return std::make_unique<RecordingPrinter>(impresoras_.at(indice), grabacion_, fuentes_);
}

std::shared_ptr<Grabacion> UseRecordingPrinters(QList<PrinterInfo> impresoras)
{
    auto sistema = std::make_unique<RecordingPrinterSystem>(std::move(impresoras));
    // Taken before the move below, which leaves `sistema` null; shared ownership keeps the log
    // alive even after the system is replaced.
    auto grabacion = sistema->grabacion();
    UsePrinterSystem(std::move(sistema));
    return grabacion;
}

} // namespace print
