#pragma once

#include "printformats/ModeloFormato.h"
#include "records/ControladorFicha.h"
#include "records/DescriptorFicha.h"

#include <QString>

// The print-format designer as a record window: the format's own row of "Formatos Impresion Documentos" is the
// record of the record-form controller (boxes bdCampo(0) to bdCampo(9), the kind list comFichero and the check
// boxes chkTamaño, chkTicket, chkDetalle), its elements are the sections of a ModeloFormato, and the two are
// stored and deleted together in one transaction. What differs by kind (the tabs, the invoice box, the ticket
// length box) follows the stored format each time it is shown; what differs by page or ticket follows the ticket
// box at once.
//
//     formatos::ModeloFormato modelo;
//     fichas::ControladorFicha c(formatos::DescriptorFormatos(modelo), vista, preguntas);
//     formatos::Conectar(modelo, c);
//     c.cargar(); ... c.guardar_registro(); formatos::duplicar_registro(c, modelo);
namespace formatos {

// The caption of the window and the title of its messages.
inline const QString kTituloFormatos = QStringLiteral("Formatos de Impresión de Documentos");

// The record-form configuration of the designer, bound to `modelo` (which must outlive it): the save checks
// every "Tamaño" first (the message names the section and row, the cell is pointed at, nothing is stored) and
// writes the format's row and its three sections in one transaction; the delete removes the elements and the
// row in one transaction; showing a format loads its sections and applies the switches of its kind.
// A format's elements are read with its row, before anything of it is shown, so that it is shown whole or not at all
// as every record is (ControladorFicha): as it is shown again once saved, a busy file is tried once more and then the
// window keeps what it stores; any other showing that meets one says so and the window keeps what it showed. Any
// other failure while a format is shown, however it came to be shown, names the place "Mostrar documento".
fichas::DescriptorFicha DescriptorFormatos(ModeloFormato& modelo);

// The model's marking step becomes the controller's change rule.
void Conectar(ModeloFormato& modelo, fichas::ControladorFicha& c);

// A kind chosen (or shown): the printable names rebuilt for it and "Detalle de Albaranes en Factura" enabled for
// the two invoice kinds only (its tick kept).
void comFichero_Click(fichas::VistaFicha& vista, ModeloFormato& modelo, const QString& tipo);

// Page or ticket: a ticket format disables the four page sizes with their captions and "cm." units and captions
// the position columns "Columna" and "Linea"; a page format enables them and shows "Horizontal" and "Vertical".
// The sizes typed stay in their boxes and are stored as they stand.
void chkTicket_Click(fichas::VistaFicha& vista, ModeloFormato& modelo, bool ticket);

// Clears what the record's boxes do not hold: the three grids to one empty row, the first kind with its names,
// the page presentation.
void LimpiarFormato(fichas::VistaFicha& vista, ModeloFormato& modelo);

// Stores a copy of what the window shows (unsaved changes included) under a new code asked for, with its three
// sections, and shows the copy; the format shown is not saved. The code is required while adding and the
// description always; a code that is not a whole number is asked again ("Solo se permiten códigos
// numéricos"), an empty answer or Cancel does nothing, an existing code ("Ya existe un formato con ese código.")
// ends it. A failure is reported and the window keeps what it showed, with its flags.
void duplicar_registro(fichas::ControladorFicha& c, ModeloFormato& modelo);

} // namespace formatos
