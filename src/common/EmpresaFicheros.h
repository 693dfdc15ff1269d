#pragma once

#include <QString>
#include <memory>

namespace db {
class Database;
}

// The company files of the program folder: "01.MDB" to "99.MDB", found whatever the case of their names on
// disk ("01.mdb" is company 1 too) and opened by the name they have there. None of these routines touches the
// shared handle gBD.

// The folder of the company files: gCarpetaPrograma, or the current folder while it is not set.
QString CarpetaEmpresas();

// The file name of a company number: a whole number written with at least two digits and ".MDB" ("5" gives
// "05.MDB", "100" gives "100.MDB"); a text that is not a whole number is kept as it stands ("AB.MDB").
QString NombreFicheroEmpresa(const QString& numero);

// The full path of a company file of the folder, by a name compared without regard to case, as the file is
// named on disk; the name in the folder when no such file exists.
QString RutaFicheroEmpresa(const QString& fichero);

// True when the company file of that number exists in the folder, in any letter case. Never fails: a number
// whose name could leave the folder ("/", "\") gives false.
bool ExisteEmpresa(const QString& numero);
bool ExisteEmpresa(int numero);

// The first number from 1 to 99 whose company file does not exist, as plain digits ("7", not "07"); "1" when
// all 99 exist (which the creation then refuses as existing).
QString SiguienteCodigoEmpresa();

// True when a file name is a company file: split at its first ".", the part after it is "MDB" in any case and
// the part before it has exactly two characters. "01.MDB", "7a.mdb", "XX.MDB" qualify; "MODELO.MDB",
// "REPARA.MDB", "1.MDB", "100.MDB", "01.OLD.MDB" do not.
bool EsFicheroEmpresa(const QString& fichero);

// Fills gFicherosEmpresa with the company files of the folder, upper case, in name order, at most 100, each
// name once (a folder holding "01.mdb" and "01.MDB" lists "01.MDB" once); the remaining entries empty.
// First removes the temporary files left in the folder by an interrupted creation, repair or backup: only
// names of the program's own pattern (db::FicheroTemporal) made after a company file or the template, with
// the journal SQLite keeps beside them, and only when they were last written more than a quarter of an
// hour ago, since another copy of the program may be writing a younger one right now.
void ListarFicherosEmpresa();

// The next listed file: lists the folder when gIndiceFicherosEmpresa is 0, adds 1 to it and gives that entry;
// the empty text after the last file and after entry 100.
QString SiguienteFicheroEmpresa();

// "Codigo" (1), "Nombre" (2) or "Año" (3) of a file's company row, formatted; the empty text for an empty
// name. A file that cannot be read as a company file (missing, not a database, without "Datos Empresa" or
// with no row in it) gives "(" & name & ")". Opens the file on a handle of its own and closes it; never
// fails.
QString DatoFicheroEmpresa(const QString& fichero, int campo);

// Opens a company file on a handle of its own (the name as DatoFicheroEmpresa takes it). Raises ErrorJurn
// with a clear message: a missing file ErrFicheroNoEncontrado, a file that is not a company database (or one
// without "Datos Empresa") ErrNoEsBaseDatos.
std::shared_ptr<db::Database> AbrirFicheroEmpresa(const QString& fichero);
