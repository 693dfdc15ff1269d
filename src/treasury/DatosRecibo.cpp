#include "treasury/DatosRecibo.h"

#include "platform/Error.h"
#include "platform/db/Recordset.h"

namespace banco {

namespace {

QString Leer(const db::Recordset& rs, const char* campo)
{
    try {
        return rs.field(QString::fromUtf8(campo)).texto();
    } catch (const ErrorJurn&) {
        return QString(); // a field that cannot be read lists empty, and the receipt is still listed
    }
}

} // namespace

DatosRecibo LeerDatosRecibo(const db::Recordset& rs)
{
    DatosRecibo d;
    d.NumeroRecibo = Leer(rs, "Numero Recibo");
    d.Entidad = Leer(rs, "Entidad");
    d.Sucursal = Leer(rs, "Sucursal");
    d.DC = Leer(rs, "DC");
    d.Cuenta = Leer(rs, "Cuenta");
    d.Importe = Leer(rs, "Importe");
    d.Cliente = Leer(rs, "Cliente");
    d.Factura = Leer(rs, "Factura");
    d.Vencimiento = Leer(rs, "Vencimiento");
    d.Estado = Leer(rs, "Estado");
    d.Iban = Leer(rs, "IBAN");
    return d;
}

} // namespace banco
