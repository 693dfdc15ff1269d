#pragma once

#include <QString>

namespace db {
class Database;
}

// The template of a company file, "MODELO.MDB": every table of esquema::TablasEmpresa() with its indexes, and
// the rows of esquema::DatosIniciales(). A new company is a copy of it.
namespace esquema {

// The template's file name in the program folder.
inline const QString kFicheroModelo = QStringLiteral("MODELO.MDB");

// Creates every table of a company file, with its indexes, in an empty database and writes the template rows;
// all in one transaction. Raises the ErrorJurn of the database layer (a table already there: ErrTablaExiste).
void CrearEstructuraEmpresa(db::Database& bd);

// Writes the template to `ruta`: built under a temporary name in the same folder and renamed when complete, so
// a failure leaves no file and no half-built template. An existing file raises ErrBaseDatosExiste and is left
// as it is; a folder that cannot be written raises ErrMotor.
void CrearModelo(const QString& ruta);

// Writes "MODELO.MDB" into `carpeta` when the folder holds no file of that name in any letter case; true when
// it was written. Raises as CrearModelo.
bool AsegurarModelo(const QString& carpeta);

// A file of the folder whose name equals `nombre` without regard to case, as it stands on disk (the full
// path); `nombre` in the folder when there is none. The first in name order when several match.
QString FicheroEnCarpeta(const QString& carpeta, const QString& nombre);

} // namespace esquema
