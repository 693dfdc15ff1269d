#include "printing/FormatosTickets.h"

#include "common/FormatoValores.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

namespace tpv {

QStringList FormatosImpresion(const QString& fichero)
{
    QStringList lista;
    try {
        if (!gBD || !gBD->isOpen()) {
            if (gRutaBD.isEmpty())
                return lista;
            gBD = db::Database::open(gRutaBD);
        }
        db::Recordset rs = gBD->openRecordset(
            QStringLiteral("SELECT * FROM [Formatos Impresion Documentos] WHERE [Fichero]=? ORDER BY [Codigo]"),
            db::TipoRecordset::Snapshot, {db::Variant(fichero)});
        for (; !rs.eof(); rs.moveNext())
            lista << Formato(rs.field(QStringLiteral("Codigo"))) + QStringLiteral(" - ") +
                         Formato(rs.field(QStringLiteral("Descripcion")));
    } catch (const ErrorJurn& e) {
        // a busy file is no company without formats: a window would print nothing all the while it is open
        if (EsBloqueo(e))
            throw;
        lista.clear(); // the window then shows no format, and loads the rest as usual
    }
    return lista;
}

QStringList FormatosTickets()
{
    return FormatosImpresion(QStringLiteral("Tickets de Venta"));
}

} // namespace tpv
