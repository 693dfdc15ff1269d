#pragma once

#include "documents/LineasDocumento.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// What the till writes and reads of its tables: a ticket's header and lines with the stock they move, the
// deletion of a ticket, and the two records that say a ticket went into a sales invoice (the cash close's link
// rows, and the invoicing of a single ticket). Every writer runs inside the caller's transaction and raises
// ErrorJurn at the first write the file refuses, so that the caller rolls the whole ticket back.
namespace tpv {

inline const QString kCabeceraTickets = QStringLiteral("Cabecera Tickets de Venta");
inline const QString kLineasTickets = QStringLiteral("Lineas Tickets de Venta");
inline const QString kTicketsEnFacturas = QStringLiteral("Tickets en Facturas de Venta");
inline const QString kTicketsFacturados = QStringLiteral("Tickets Facturados");

// The header fields the till writes.
struct CabeceraTicket
{
    int32_t numero = 0;
    int32_t cliente = 0;
    int32_t dependiente = 0;
    QString formaPago;
    float entrega = 0;
    float descuentoPP = 0;
    bool aplazado = false;
};

// Writes ticket `c` into the current record of `cabecera` (a table record set on the header table, put into
// add or edit mode by the caller): "Fecha" today, "Hora" now, "Observaciones" empty; then gives back the stock of
// the lines stored under its number (a ticket being added has none), deletes them, and stores the rows of `lineas` that
// hold an article or a description, each with its row number as "Linea" and "RE" 0, taking each article's stock ("No
// Actualizar Stock" and unknown codes move nothing; a negative quantity gives stock back).
void EscribirTicket(db::Recordset& cabecera, const CabeceraTicket& c, const documentos::LineasDocumento& lineas);

// Deletes ticket `numero`: gives back the stock of its lines, deletes them, the header and its record of an
// invoicing on its own; a record naming it as a negative copy names none afterwards.
void BorrarTicket(int32_t numero);

// The sales invoice of a cash close that holds ticket `numero` (the first link row read); nothing for none.
std::optional<int32_t> FacturaDeCierre(int32_t numero);

// The sales invoice that ticket `numero` was invoiced into on its own, while that invoice is stored; nothing
// otherwise (never invoiced so, or its invoice deleted since).
std::optional<int32_t> FacturaPropia(int32_t numero);

// A stored sales invoice that holds a ticket: the ticket may be neither changed nor deleted while it stands, or
// the cash close would count it short or twice.
struct FacturaQueRetiene
{
    int32_t factura = 0;
    bool cierre = false;  // the invoice of a cash close; otherwise one ticket invoiced on its own
    int32_t original = 0; // the ticket invoiced on its own whose negative copy this one is; 0 for the ticket itself
};

// The invoice that holds ticket `numero`: its cash close's, else the one it, or the ticket it is the negative copy
// of, was invoiced into on its own while that invoice is stored; nothing when none holds it.
std::optional<FacturaQueRetiene> FacturaQueRetieneTicket(int32_t numero);

// The negative copy that an invoicing on its own of ticket `numero` wrote, while that copy is stored, whether or
// not its invoice still stands; nothing otherwise.
std::optional<int32_t> CopiaNegativa(int32_t numero);

// The ticket whose negative copy ticket `numero` is (written by an invoicing on its own, whether or not its
// invoice still stands); nothing when it is no such copy.
std::optional<int32_t> OriginalDeCopia(int32_t numero);

// Records that ticket `numero` went into invoice `factura` with the negative copy `abono`, in place of an earlier
// record of it.
void RegistrarFacturaPropia(int32_t numero, int32_t factura, int32_t abono);

// The time of day of `momento` as a Date value (day 0 and the time, to the second).
db::Variant HoraDe(const QDateTime& momento);

// The present time of day, as HoraDe.
db::Variant HoraActual();

} // namespace tpv
