/*
 * Reads and replaces the bank account stored with a customer receipt. Both functions find the
 * receipt through the same query, opened as a dynaset so that the row can be edited. Saving looks
 * at the old IBAN first, since its country decides how the new pieces are padded.
 */
#include "treasury/CambioCuenta.h"

#include "common/AbrirEmpresa.h"
#include "common/iban.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"

namespace banco {

namespace {

db::Recordset Recibo(int32_t recibo)
{
    AsegurarBDEmpresa();
    return gBD->openRecordset(QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo] = ?"),
                              db::TipoRecordset::Dynaset, {db::Variant(recibo)});
}

} // namespace

QString IbanRecibo(int32_t recibo)
{
    db::Recordset rs = Recibo(recibo);
    return rs.eof() ? QString() : rs.field(QStringLiteral("IBAN")).texto();
}

bool GuardarCuentaRecibo(int32_t recibo, const QString& entidad, const QString& sucursal, const QString& dc,
                         const QString& cuenta)
{
    db::Recordset rs = Recibo(recibo);
    if (rs.eof())
        return false;
    const QString iban = rs.field(QStringLiteral("IBAN")).texto();
    // Spain's account is 4, 4, 2 and 10 digits; a foreign one's pieces are its own
    const bool espanola = CuentaEspanola(iban);
    // Pads but never cuts: for a Spanish account "49" becomes "0049", while a longer piece stays
    // whole.
    const auto pieza = [espanola](const QString& texto, qsizetype ancho) {
        return espanola ? texto.rightJustified(ancho, u'0') : texto;
    };
    const QString e = pieza(entidad, 4);
    const QString s = pieza(sucursal, 4);
    const QString d = pieza(dc, 2);
    const QString c = pieza(cuenta, 10);
    rs.edit();
    rs.setField(QStringLiteral("Entidad"), db::Variant(e));
    rs.setField(QStringLiteral("Sucursal"), db::Variant(s));
    rs.setField(QStringLiteral("DC"), db::Variant(d));
    rs.setField(QStringLiteral("Cuenta"), db::Variant(c));
    if (!iban.isEmpty()) {
        // Computed from the padded pieces and the old country letters. "ZZZZ" is the answer for a
        // country not written in letters; the old IBAN then stays while the four pieces still
        // change.
        const QString nuevo = CalculoIBAN(e + s + d + c, iban.left(2));
        if (nuevo != QLatin1String("ZZZZ"))
            rs.setField(QStringLiteral("IBAN"), db::Variant(nuevo));
    }
    rs.update();
    return true;
}

} // namespace banco
