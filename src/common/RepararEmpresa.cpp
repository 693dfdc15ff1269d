/*
 * Compacts the open company's file once the shared connection is closed, and rewords just one
 * engine error, the one for a damaged file, so that the message names the company's path.
 */
#include "common/RepararEmpresa.h"

#include "common/EmpresaFicheros.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QFileInfo>

void RepararEmpresa()
{
    if (gBD)
        gBD->close();
    if (gRutaBD.isEmpty())
        throw ErrorJurn(db::ErrFicheroNoEncontrado, QStringLiteral("No hay ninguna empresa abierta"));
    const QString ruta = RutaFicheroEmpresa(gRutaBD);
    if (!QFileInfo(ruta).isFile())
        db::Lanzar(db::ErrFicheroNoEncontrado, gRutaBD);
    try {
        db::Database::compactInPlace(ruta);
    } catch (const ErrorJurn& e) {
        if (e.numero() != db::ErrNoEsBaseDatos)
            throw;
        // The error number is kept, so a caller that tests for ErrNoEsBaseDatos still finds it
        // under the new text.
        throw ErrorJurn(e.numero(), QStringLiteral("No se ha podido reparar '%1': el fichero está dañado y el motor de "
                                                   "base de datos no puede recuperarlo. El fichero queda como estaba.")
                                        .arg(gRutaBD));
    }
}
