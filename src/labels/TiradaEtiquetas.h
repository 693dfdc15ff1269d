#pragma once

#include "labels/ConsultasEtiquetas.h"
#include "labels/HojaEtiquetas.h"
#include "labels/ImprimirEtiqueta.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace print {
class Printer;
}

namespace etiquetas {

// A start place that no label of the sheet has: the message that says so, and whether the row (or else the
// column) is at fault, so that its box gets the focus.
struct InicioFueraDeHoja
{
    QString mensaje;
    bool fila = false;
};
// Refuses a start row outside 1 to the labels down and a start column outside 1 to the labels across (an empty
// box reads as 0); a sheet that holds no label across or down is refused whatever the start.
std::optional<InicioFueraDeHoja> ComprobarInicio(PosicionHoja inicio, int16_t porFila, int16_t porColumna);

// One print run of labels on the current printer: labels one after another from a start place, the sheet
// advancing after each one and a new page asked for after the last place of a sheet (the printer starts it only
// when something is drawn on it, so that a full last sheet leaves no blank one), and the document ended at the
// end. The labels across and down are those of the sheet stored when the run begins. Each label is drawn on the sheet
// and font stored when it is drawn: the store is read again after every turn of the event loop, the only time
// another window can change it (the sheet options dialog opened during a run).
//
// A label that the company file fails on is passed over and its place used. A failure of the printer, or a reading
// of a label that meets a file busy in another copy, ends the run: the document is dropped and the error shown once
// with the common error message; what follows does nothing.
class TiradaEtiquetas
{
public:
    // On the current printer (raises error 484 when none is installed).
    TiradaEtiquetas(SolicitudEtiqueta solicitud, PosicionHoja inicio);

    SolicitudEtiqueta& solicitud() { return solicitud_; }
    PosicionHoja posicion() const { return posicion_; }
    int16_t porFila() const { return porFila_; }
    int16_t porColumna() const { return porColumna_; }

    // Draws `veces` labels of `codigo`; after each one `ceder` runs when given, and the run stops when it returns
    // false. False once the run has ended: by a failure of the printer, by `ceder`, or because the current
    // printer of the program is no longer the one the run began on (another was chosen meanwhile; its document
    // was ended by that choice).
    bool imprimir(const QString& codigo, int64_t veces, const std::function<bool()>& ceder = {});

    // Lets `ceder` run (a turn of the event loop) and reads the sheet again for the labels that follow; false,
    // and the run stopped, when it returns false.
    bool ceder(const std::function<bool()>& ceder);

    // Ends the document (a run that ended by a failure has nothing to end) and then names, in one message
    // (information icon, `titulo`), the codes whose labels were printed without bars because Code 39 lacks one of
    // their characters.
    void terminar(const QString& titulo);

    bool fallida() const { return fallida_; }
    const QStringList& sinBarras() const { return sinBarras_; }

private:
    // Whether the current printer of the program is still the one the run draws on: choosing another one ends
    // the document and replaces the printer object.
    bool mismaImpresora() const;
    bool vigente() const;
    void fallo(const ErrorJurn& error);

    SolicitudEtiqueta solicitud_;
    print::Printer* impresora_;
    PosicionHoja posicion_;
    HojaEtiquetas hoja_;
    int16_t porFila_;
    int16_t porColumna_;
    DatosEtiquetas datos_;
    QStringList sinBarras_;
    bool fallida_ = false;
    bool detenida_ = false;
};

// One whole run: `cuerpo` prints on a new run on the current printer, which is then ended (TiradaEtiquetas::terminar
// with `titulo`), all under the hourglass. Nothing happens, and nothing is said, when no printer is installed.
void Tirar(SolicitudEtiqueta solicitud, PosicionHoja inicio, const QString& titulo,
           const std::function<void(TiradaEtiquetas&)>& cuerpo);

// The article labels of the lines of the document `numeroDocumento` of kind `nombreDocumento`
// (LineasDocumentoEtiquetas of the records of solicitud.tabla), from `inicio`: each line's quantity × `copias`
// labels together, the lines in order, `ceder` running after every label and every line (the run stops when it
// returns false). The codes of the lines are references, so they are looked up as references whatever search
// field the window shows. Copies below 1, or no line that gives labels, print nothing; lines that cannot be read
// are shown with the common error message and print nothing.
void ImprimirEtiquetasDocumento(SolicitudEtiqueta solicitud, const QString& nombreDocumento,
                                const QString& numeroDocumento, int16_t copias, PosicionHoja inicio,
                                const QString& titulo, const std::function<bool()>& ceder);

} // namespace etiquetas
