#include "treasury/CambioCuenta.h"

#include "common/AbrirEmpresa.h"
#include "common/iban.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"

namespace banco {

bool GuardarCuentaRecibo(int32_t recibo, const QString& entidad, const QString& sucursal, const QString& dc,
                         const QString& cuenta)
{
    AsegurarBDEmpresa();
    db::Recordset rs =
        gBD->openRecordset(QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo] = ?"),
                           db::TipoRecordset::Dynaset, {db::Variant(recibo)});
    if (rs.eof())
        return false;
    const QString e = entidad.rightJustified(4, u'0');
    const QString s = sucursal.rightJustified(4, u'0');
    const QString d = dc.rightJustified(2, u'0');
    const QString c = cuenta.rightJustified(10, u'0');
    const QString iban = rs.field(QStringLiteral("IBAN")).texto();
    rs.edit();
    rs.setField(QStringLiteral("Entidad"), db::Variant(e));
    rs.setField(QStringLiteral("Sucursal"), db::Variant(s));
    rs.setField(QStringLiteral("DC"), db::Variant(d));
    rs.setField(QStringLiteral("Cuenta"), db::Variant(c));
    if (!iban.isEmpty()) {
        const QString nuevo = CalculoIBAN(e + s + d + c, iban.left(2));
        if (nuevo != QLatin1String("ZZZZ"))
            rs.setField(QStringLiteral("IBAN"), db::Variant(nuevo));
    }
    rs.update();
    return true;
}

} // namespace banco
