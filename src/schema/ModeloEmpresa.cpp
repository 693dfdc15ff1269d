/*
 * Builds the company template from the table definitions and initial rows, and finds it on disk
 * whatever its letter case. AsegurarModelo resolves the path through FicheroEnCarpeta and, if
 * nothing exists there, calls CrearModelo, which fills a temporary database through
 * CrearEstructuraEmpresa before giving it its final name.
 */
#include "schema/ModeloEmpresa.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FicheroTemporal.h"
#include "schema/DatosIniciales.h"
#include "schema/Esquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace esquema {

void CrearEstructuraEmpresa(db::Database& bd)
{
    db::Transaccion t(bd);
    for (const auto& def : TablasEmpresa())
        bd.createTable(def);
    // Template rows are few; each table is opened once for its run of rows.
    QString abierta;
    db::Recordset rs;
    for (const auto& fila : DatosIniciales()) {
        // Rows of one table should stand together: a table that comes back later is simply
        // reopened, at extra cost.
        if (fila.tabla.compare(abierta, Qt::CaseInsensitive) != 0) {
            rs = bd.openRecordset(fila.tabla, db::TipoRecordset::Tabla);
            abierta = fila.tabla;
        }
        rs.addNew();
        for (const auto& [campo, valor] : fila.valores)
            rs.setField(campo, valor);
        rs.update();
    }
    rs.close();
    t.commit();
}

void CrearModelo(const QString& ruta)
{
    // Checked early to spare building a whole database in vain; the rename below still decides.
    if (QFileInfo::exists(ruta))
        db::Lanzar(db::ErrBaseDatosExiste, ruta);
    const QFileInfo fi(ruta);
    const db::TemporalBorrado temporal(db::FicheroTemporal(fi.absolutePath(), fi.fileName()));
    {
        // The inner block ends the database's life before the rename, since Windows can refuse to
        // rename an open file.
        auto bd = db::Database::create(temporal.ruta());
        CrearEstructuraEmpresa(*bd);
        bd->close();
    }
    // QFile::rename never replaces a file: a template written meanwhile by another copy stays.
    if (!QFile::rename(temporal.ruta(), ruta))
        db::Lanzar(QFileInfo::exists(ruta) ? db::ErrBaseDatosExiste : db::ErrMotor, ruta);
}

QString FicheroEnCarpeta(const QString& carpeta, const QString& nombre)
{
    const QDir dir(carpeta);
    const QStringList nombres = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The exact spelling wins over name order: with "MODELO.MDB" and "Modelo.mdb" both present,
    // asking for "Modelo.mdb" returns that one.
    if (nombres.contains(nombre))
        return dir.filePath(nombre);
    for (const QString& n : nombres)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return dir.filePath(nombre);
}

bool AsegurarModelo(const QString& carpeta)
{
    const QString ruta = FicheroEnCarpeta(carpeta, kFicheroModelo);
    if (QFileInfo::exists(ruta))
        return false;
    CrearModelo(ruta);
    return true;
}

} // namespace esquema
