#pragma once

#include "platform/os/Reloj.h"

#include <QDate>
#include <QString>

namespace banco {

class DestinoFichero;

// What the labels window in its bank-file mode hands to its writer.
struct EntradaNorma19
{
    QString moneda; // the caption of its currency label: "Pesetas" makes a peseta file, anything else euros
    QString desde;  // first and last receipt number, as typed
    QString hasta;
    QString carpeta; // the folder of the bank files
    QString estado;  // "Todos", "Pagado" or "Pendiente"
    QString titulo;  // the window's caption, the title of its input boxes
};

// The CSB 19 file "CSB19_80" of the receipts numbered from `desde` to `hasta` (ascending; with the state of
// `estado` unless it is "Todos"), for the labels window. An empty folder: "Debe especificar una carpeta de
// destino." and nothing more. The company's account is asked piece by piece in four input boxes (entity, office,
// control digits, account): an answer of digits gives the piece (its first characters, blank-filled), any other
// brings "Introduzca solo valores numéricos." and the same box again, an empty one (Cancel) ends the run with
// nothing written. The folder "a:\" brings the disk reminder. A receipt whose amount or customer code does not
// fit stops the run before writing, naming it. The file is written as GrabarFicheroBanco does, without marks:
// no receipt is changed. `hoy` is the date of the file.
void GenerarFicheroNorma19(const EntradaNorma19& entrada, const QDate& hoy = os::Hoy(),
                           DestinoFichero* destino = nullptr);

} // namespace banco
