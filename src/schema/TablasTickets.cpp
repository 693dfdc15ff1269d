#include "schema/TablasTickets.h"

#include "schema/ConstructoresCampos.h"
#include "schema/TablaLineas.h"

namespace esquema {

using namespace detalle;

namespace {

// "Numero" and "Fecha" are the first two fields. "Forma de Pago" is the text "Efectivo" or "Tarjeta";
// "Hora" holds the time of day of the last save. "Cuenta" is read by the statistics of collected amounts and
// written by no window: a ticket reads it as No.
db::TableDef CabeceraTickets()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Cabecera Tickets de Venta");
    t.campos = {
        ClaveLarga("Numero"), Fecha("Fecha"),        Fecha("Hora"),
        Largo("Cliente"),     Largo("Dependiente"),  Texto("Forma de Pago", 10),
        Simple("Entrega"),    Memo("Observaciones"), Simple("Descuento PP"),
        SiNo("Aplazado"),     SiNo("Facturado"),     Texto("Documento", 50),
        SiNo("Cuenta"),
    };
    t.indices = {ClavePrimaria({"Numero"}), Indice("Fecha", {"Fecha"}), Indice("Cliente", {"Cliente"})};
    return t;
}

} // namespace

db::TableDef TablaTicketsFacturados()
{
    // A ticket invoiced on its own, apart from the cash close: the invoice made for it and the negative copy of
    // the ticket written with it, so that a second invoicing of the same ticket is refused while the invoice
    // stands. The cash close does not read it: the ticket and its copy stay pending there and cancel out.
    db::TableDef t;
    t.nombre = QStringLiteral("Tickets Facturados");
    t.campos = {ClaveLarga("Numero Ticket"), Largo("Numero Factura"), Largo("Numero Abono")};
    t.indices = {ClavePrimaria({"Numero Ticket"}), Indice("Numero Factura", {"Numero Factura"})};
    return t;
}

std::vector<db::TableDef> TablasTickets()
{
    return {CabeceraTickets(), TablaLineas("Tickets de Venta"), TablaTicketsFacturados()};
}

} // namespace esquema
