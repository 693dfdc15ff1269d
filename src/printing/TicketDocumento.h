#pragma once

#include "printing/FormatoDocumento.h"
#include "printing/TrabajoTicket.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tpv {
class RejillaTicket;
struct FilaFormato;
} // namespace tpv

// The output of a ticket format to the ticket printer: a detail line composed by character columns and sent as
// a job of its own, and the footer grid sent whole with the paper cut.
namespace impresion {

// One job on the ticket printer along `destino`, from opening its channel to closing it; the printer of a
// "[Windows]" route is the current printer. Any failure of the channel ends the job and is raised as
// FalloTrabajo; the port is closed whatever happens.
void ConTrabajoTicket(const tpv::DestinoTicket& destino, const std::function<void(tpv::TrabajoTicket&)>& enviar);

// The ticket line of a document line: the text of each element (`texto`, in the elements' order) placed at its
// column, left-aligned texts beginning there and right-aligned ones ending there; a text whose column the line
// already covers, or a right-aligned text longer than the room before its column, goes whole onto a further line
// (tpv::ComponerLinea). "Descripcion" is cut to the format's "Longitud Descripcion".
QString ComponerLineaTicket(const std::vector<tpv::FilaFormato>& detalle, const FormatoDocumento& formato,
                            const std::function<QString(const tpv::FilaFormato&)>& texto);

// Sends one ticket line (each of its printed lines) after a pause of 100 ms: on the "[Windows]" route in the font,
// size and styles of `ultimo` (the detail's last element); on a port wrapped in the large-print sequences when its
// size is above 10 (never underline or colour).
void EnviarLineaTicket(const tpv::DestinoTicket& destino, const QString& linea, const tpv::FilaFormato& ultimo);

// The lines of a ticket footer (its elements `pie`, each printing its text of `textos`) that hold the exempt amount
// with nothing exempt (an empty "Exento") and nothing else but fixed texts, its label: a ticket without exempt
// lines leaves them out.
std::vector<int> LineasSinExento(const std::vector<tpv::FilaFormato>& pie, const QStringList& textos);

// Sends every row of the footer grid, then "TicketCortePapel" unless `sinCorte` (on the serial port before
// "TicketFinDatos"; on the file route bare, with no line end; an unset sequence sends nothing).
void EnviarPieTicket(const tpv::DestinoTicket& destino, tpv::RejillaTicket& rejilla, bool sinCorte);

} // namespace impresion
