#pragma once

#include "common/FilasLeidas.h"
#include "documents/LineasDocumento.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A document as its tables hold it, for the editors that show and store one (quotes, orders, delivery notes,
// invoices and the till): its stored lines read as the line grid shows them, a row of the grid written as a
// stored line, and the save of its header with all that goes with it in one transaction.
namespace documentos {

// A stored line as the grid shows it (the current record of a record set on a line table): article and
// description as stored, cost and price in money format, quantity and discount with the quantity and discount
// decimals, the rates without a code.
FilaLinea LineaGuardada(const db::Recordset& rs);

// A record set (a snapshot) on the stored lines of document `numero` in `tablaLineas`, in "Linea" order. Raises
// ErrorJurn when the table cannot be read.
db::Recordset AbrirLineas(const QString& tablaLineas, int32_t numero);
// The stored lines of document `numero` in `tablaLineas`, in "Linea" order, each as LineaGuardada shows it.
// Raises ErrorJurn when the table cannot be read.
std::vector<FilaLinea> LeerLineas(const QString& tablaLineas, int32_t numero);

// The stored rows of a document as an editor read them (or as its own save wrote them, once committed): every field of
// its header row and of each of its line rows, as the file gave them. The editor's save writes over the stored
// document only while the file still holds these rows (CambioDesdeLectura).
using FilasDocumento = FilasLeidas;

// The header row under `cabecera` (a record set on a header table, on a record), every field, and the lines of
// document `numero` in `tablaLineas` (AbrirLineas), every field, each also handed to `cadaLinea` on its record: what
// is shown of them is read in the same reading. Raises ErrorJurn.
FilasDocumento LeerFilasDocumento(const db::Recordset& cabecera, const QString& tablaLineas, int32_t numero,
                                  const std::function<void(const db::Recordset&)>& cadaLinea = {});

// Stored document `numero` as the file holds it now, against `leidas`, what its editor read of it: `cabecera` (a
// table record set on the header table, on its first index) is left on it when it is stored. The cost of reading
// that one document. Raises ErrorJurn.
CambioAjeno CambioDesdeLectura(db::Recordset& cabecera, const QString& tablaLineas, int32_t numero,
                               const FilasDocumento& leidas);

// Whether a discount a stored record holds (Null: none) may be stored again: DescuentoEscrito of the figure as a box or
// a cell shows it, with the discount decimals, which is what the totals take of it.
bool DescuentoGuardado(const db::Variant& descuento);
// Whether a stored document's prompt-payment percentage and its lines' discounts may be carried into what is made of
// it (DescuentoGuardado): none beyond 100 %, wherever they came from (an older file, the data import).
bool DescuentosGuardados(const db::Variant& descuentoPP, const std::vector<LineaTotales>& lineas);
// The same of stored document `numero` of kind `tipo` ("Albaranes de Venta", "Tickets de Venta"), read from its header
// and line tables; a document that is not stored holds none. Raises ErrorJurn when they cannot be read.
bool DescuentosGuardados(const QString& tipo, int32_t numero);
// The refusal of a stored document's discount beyond 100 % where no box holds it to take the focus, naming the document
// (`documento`: "albarán nº 5", "ticket nº 12"): "El descuento no puede pasar del 100 %. Lo pasa el del albarán nº 5."
QString RechazoDescuentoDe(const QString& documento);
// The refusal of the discount a party's record holds beyond 100 % (an older file's, an import's), which a document
// does not copy, naming the record (`ficha`: "cliente 7"): "El descuento no puede pasar del 100 %. Lo pasa el de la
// ficha del cliente 7, que no se ha copiado."
QString RechazoDescuentoFicha(const QString& ficha);

// Adds `fila` to `rs` (a table record set on a line table) as line `linea` of document `numero`: article and
// description as typed, cost, quantity, price, discount and rates as single-precision numbers (ValSimple, an
// empty cell 0). A write the file refuses leaves no pending record and raises ErrorJurn.
void GrabarLinea(db::Recordset& rs, int32_t numero, int32_t linea, const FilaLinea& fila);

enum class ResultadoGuardar
{
    Guardado,   // written and committed; the document is shown as stored
    SinCambios, // nothing to write
    Rechazado,  // a message said why (a mandatory field, a number in use, an invoiced note, a document changed
                // elsewhere since it was shown); nothing written
    Fallido     // a reading or a write failed (the file refused it, or was busy): everything rolled back and
                // reported, the screen as it was
};

// The save of a document's header: inside one transaction on the company file, `cabecera` (a table record set on
// the header table, on its first index) is put in add mode for a new document (`guardado` empty) or on stored
// document `*guardado` in edit mode (error 3021, no current record, when it has gone), and `escribir` writes the
// header and whatever goes with it. Guardado once committed. `escribir` giving false refuses the save: it is
// rolled back and Rechazado, nothing said (the caller says why, with no transaction open). Any failure rolls it
// all back, leaves `cabecera` with no pending record and is reported with the common error message: Fallido.
// `comprobar`, when given, runs first inside the transaction, before anything is put in add or edit mode: false
// refuses the save as `escribir` does (rolled back, Rechazado, nothing said).
ResultadoGuardar GrabarDocumento(db::Recordset& cabecera, std::optional<int32_t> guardado,
                                 const std::function<bool()>& escribir, const std::function<bool()>& comprobar = {});

} // namespace documentos
