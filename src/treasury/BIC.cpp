/*
 * Looks up a bank's identifier by its code in the open company's table, making sure the database
 * is open first and giving a filler or an empty text when no row matches.
 */
#include "treasury/BIC.h"

#include "common/AbrirEmpresa.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"

namespace bic {

QString ObtenerBIC(const QString& codigoEntidad, bool rellenarConX)
{
    AsegurarBDEmpresa();
    db::Recordset rs = gBD->openRecordset(QStringLiteral("SELECT * FROM [BIC] WHERE [NRBE] = ?"),
                                          db::TipoRecordset::Snapshot, {db::Variant(codigoEntidad)});
    if (!rs.eof())
        return rs.field(QStringLiteral("Bic")).toString();
    return rellenarConX ? QStringLiteral("XXXXXXXXXXX") : QString();
}

} // namespace bic
