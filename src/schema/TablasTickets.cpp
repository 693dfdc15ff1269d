#include "schema/TablasTickets.h"

#include "schema/ConstructoresCampos.h"
#include "schema/TablaLineas.h"

namespace esquema {

using namespace detalle;
using db::Indice;
using db::Memo;
using db::Texto;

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

std::vector<db::TableDef> TablasTickets()
{
    return {CabeceraTickets(), TablaLineas("Tickets de Venta")};
}

} // namespace esquema
