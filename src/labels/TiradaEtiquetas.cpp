/*
 * Prints a run of labels on one printer, sheet after sheet, and lets the caller handle events
 * between labels. ImprimirEtiquetasDocumento reads the lines of a document and hands them to
 * Tirar, which builds the run, passes it to a callback and then ends it. Within the run, imprimir
 * draws a label, advances the place and yields, and it checks before each label that the run is
 * still alive. Failure and stop are kept in two flags, so a later call to imprimir draws nothing.
 */
#include "labels/TiradaEtiquetas.h"

#include "common/Impresoras.h"
#include "common/MostrarError.h"
#include "common/TrasGuardar.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogos.h"

namespace etiquetas {

// The row is held against porColumna and the column against porFila: with 3 labels across and 8
// down, row 8 and column 3 pass, while row 9 is refused with "entre 1 y 8". The sheet is tested
// first, since a count below 1 leaves no valid range to name.
std::optional<InicioFueraDeHoja> ComprobarInicio(PosicionHoja inicio, int16_t porFila, int16_t porColumna)
{
    const auto sinSitio = [](const char* sentido, bool fila) {
        return InicioFueraDeHoja{QStringLiteral("Con las opciones del papel no cabe ninguna etiqueta a lo %1 de la "
                                                "página.")
                                     .arg(QString::fromUtf8(sentido)),
                                 fila};
    };
    if (porColumna < 1)
        return sinSitio("alto", true);
    if (porFila < 1)
        return sinSitio("ancho", false);
    if (inicio.fila < 1 || inicio.fila > porColumna)
        return InicioFueraDeHoja{QStringLiteral("La fila de inicio ha de estar entre 1 y %1.").arg(porColumna), true};
    if (inicio.columna < 1 || inicio.columna > porFila)
        return InicioFueraDeHoja{QStringLiteral("La columna de inicio ha de estar entre 1 y %1.").arg(porFila), false};
    return std::nullopt;
}

// hoja_ is declared before the two counts, so it has been read by the time they are taken from it.
TiradaEtiquetas::TiradaEtiquetas(SolicitudEtiqueta solicitud, PosicionHoja inicio)
    : solicitud_(std::move(solicitud)), impresora_(&print::CurrentPrinter()), posicion_(inicio),
      hoja_(LeerHojaEtiquetas()), porFila_(hoja_.porFila()), porColumna_(hoja_.porColumna())
{
}

bool TiradaEtiquetas::mismaImpresora() const
{
    try {
        // Only the addresses are compared: the object behind impresora_ may have been replaced and
        // must not be touched here.
        return &print::CurrentPrinter() == impresora_;
    } catch (const ErrorJurn&) {
        return false;
    }
}

bool TiradaEtiquetas::vigente() const
{
    return !fallida_ && !detenida_ && mismaImpresora();
}

void TiradaEtiquetas::fallo(const ErrorJurn& error)
{
    fallida_ = true;
    try {
        impresora_->KillDoc();
    } catch (const ErrorJurn&) {
        // the document is dropped all the same; the failure that ended the run is the one to tell
    }
    MostrarError(error);
}

bool TiradaEtiquetas::imprimir(const QString& codigo, int64_t veces, const std::function<bool()>& ceder)
{
    for (int64_t i = 0; i < veces; ++i) {
        // Tested before each label, because the last yield may have let the printer change, and
        // impresora_ must not be used after that.
        if (!vigente())
            return false;
        try {
            if (ImprimirEtiqueta(*impresora_, solicitud_, codigo, posicion_, datos_, hoja_).sinBarras &&
                !sinBarras_.contains(codigo))
                sinBarras_.append(codigo);
        } catch (const FalloImpresora& e) {
            fallo(e);
            return false;
        } catch (const ErrorJurn& e) {
            // a busy file is no label to pass over: the run ends as on a failure of the printer
            if (EsBloqueo(e)) {
                fallo(e);
                return false;
            }
            // a label the company file fails on is passed over; its place on the sheet stays used
        }
        if (AvanzarHoja(posicion_, porFila_, porColumna_))
            impresora_->NewPage();
        // The parameter hides the method of the same name, hence the explicit this.
        if (ceder && !this->ceder(ceder))
            return false;
    }
    // With veces at 0 the loop does nothing, and the answer still tells whether the run is alive.
    return vigente();
}

bool TiradaEtiquetas::ceder(const std::function<bool()>& ceder)
{
    if (!ceder()) {
        detenida_ = true;
        return false;
    }
    // porFila_ and porColumna_ keep their first values, so the places go on in the grid the run
    // began with.
    hoja_ = LeerHojaEtiquetas();
    return true;
}

void TiradaEtiquetas::terminar(const QString& titulo)
{
    if (fallida_)
        return;
    // A run stopped by ceder also comes through here and ends its document; after a change of
    // printer only the message below remains to be done.
    if (mismaImpresora()) {
        try {
            impresora_->EndDoc();
        } catch (const ErrorJurn& e) {
            fallo(e);
            return;
        }
    }
    if (!sinBarras_.isEmpty())
        dlg::MsgBox(QStringLiteral("Estas etiquetas se han impreso sin código de barras, porque el Código 39 no admite "
                                   "alguno de los caracteres de su código:\n") +
                        sinBarras_.join(QStringLiteral(", ")),
                    dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo);
}

void Tirar(SolicitudEtiqueta solicitud, PosicionHoja inicio, const QString& titulo,
           const std::function<void(TiradaEtiquetas&)>& cuerpo)
{
    // Tested before the run is built, because its constructor raises an error when there is no
    // printer.
    if (!HayImpresoras())
        return;
    dlg::CursorEspera reloj;
    TiradaEtiquetas tirada(std::move(solicitud), inicio);
    cuerpo(tirada);
    tirada.terminar(titulo);
}

void ImprimirEtiquetasDocumento(SolicitudEtiqueta solicitud, const QString& nombreDocumento,
                                const QString& numeroDocumento, int16_t copias, PosicionHoja inicio,
                                const QString& titulo, const std::function<bool()>& ceder)
{
    if (copias < 1)
        return;
    std::vector<LineaEtiquetas> lineas;
    try {
        lineas = LineasDocumentoEtiquetas(nombreDocumento, numeroDocumento, solicitud.tabla);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    if (lineas.empty())
        return;
    solicitud.campoBusqueda = kReferencia;
    Tirar(std::move(solicitud), inicio, titulo, [&](TiradaEtiquetas& tirada) {
        // A quantity of 3 at 2 copies gives 6 labels, multiplied in 64 bits. ceder runs again
        // after the line, so a line without labels yields too; it is tested first because calling
        // an empty std::function throws.
        for (const LineaEtiquetas& l : lineas)
            if (!tirada.imprimir(l.codigo, int64_t(l.cantidad) * copias, ceder) || (ceder && !tirada.ceder(ceder)))
                return;
    });
}

} // namespace etiquetas
