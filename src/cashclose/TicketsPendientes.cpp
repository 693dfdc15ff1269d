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
    const std::optional<bool> facturado =
        CampoSiNo(QStringLiteral("Cabecera Tickets de Venta"), db::Variant(numero), QStringLiteral("Facturado"));
    return facturado && !*facturado;
}

} // namespace cierre
