#include "common/RepararEmpresa.h"

#include "common/EmpresaFicheros.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "schema/ModeloEmpresa.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

void RepararEmpresa()
{
    if (gBD)
        gBD->close();
    if (gRutaBD.isEmpty())
        throw ErrorJurn(db::ErrFicheroNoEncontrado, QStringLiteral("No hay ninguna empresa abierta"));
    const QString ruta = RutaFicheroEmpresa(gRutaBD);
    if (!QFileInfo(ruta).isFile())
        db::Lanzar(db::ErrFicheroNoEncontrado, gRutaBD);

    // The compaction reads everything the file holds into a new file; the new file's integrity is checked
    // before it takes the place of the old one.
    const QString temporal = esquema::FicheroTemporal(CarpetaEmpresas(), QStringLiteral("REPARA.MDB"));
    try {
        db::Database::compact(ruta, temporal);
        const QString informe = db::Database::integrityCheck(temporal);
        if (!informe.isEmpty())
            throw ErrorJurn(db::ErrNoEsBaseDatos,
                            QStringLiteral("La copia reparada de '%1' no es correcta: %2").arg(gRutaBD, informe));
        QFile::setPermissions(temporal, QFile::permissions(ruta));
        // rename() replaces the file in one step: there is no moment without a company file.
        if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) != 0)
            throw ErrorJurn(db::ErrMotor,
                            QStringLiteral("No se pudo sustituir '%1' por su copia reparada").arg(gRutaBD));
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
}
