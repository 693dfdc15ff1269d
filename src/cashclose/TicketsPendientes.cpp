/*
 * Tells cash from card by the payment text, and pending tickets by Facturado, as an SQL condition
 * or a keyed seek.
 */
#include "cashclose/TicketsPendientes.h"

#include "common/BusquedaRegistros.h"
#include "platform/db/Recordset.h"

namespace cierre {

bool EsEfectivo(const QString& formaPago)
{
    return formaPago == QLatin1String("Efectivo");
}

QString CondicionTicketPendiente()
{
    return QStringLiteral("[Facturado]=No");
}

bool TicketPendiente(int32_t numero)
{
    db::Recordset rs = busqueda::detalle::AbrirPorClave(QStringLiteral("Cabecera Tickets de Venta"));
    rs.seek(QStringLiteral("="), db::Variant(numero));
    // noMatch goes first: a missing ticket has no field to read.
    return !rs.noMatch() && !rs.field(QStringLiteral("Facturado")).toBool();
}

} // namespace cierre
