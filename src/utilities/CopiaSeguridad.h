#pragma once

#include <QString>

// Backup and restore of the open company's file (gRutaBD): one ZIP archive per company, named after its file, that
// holds the file under its bare name.
namespace utilidades {

// The backup folder: the setting "CarpetaSeguridad" of section "Gestion", "a:\" when it is unset or empty.
QString CarpetaSeguridad();
// Stores the folder as typed (an empty text too).
void GuardarCarpetaSeguridad(const QString& carpeta);

// "Nombre" of the open company's row of "Datos Empresa", by the shared formatter; the empty text without a row.
// Raises ErrorJurn when the file cannot be read.
QString NombreEmpresaAbierta();

// The archive of a company file in a folder: the folder, a separator unless it ends in one ("\" for a folder
// written with "\", "/" otherwise), the file name less its last four characters and ".ZIP". The folder "a:\" and
// "01.MDB" give "a:\01.ZIP"; "C:\Copias" gives "C:\Copias\01.ZIP"; "/copias" gives "/copias/01.ZIP".
QString NombreArchivoCopia(const QString& carpeta, const QString& ficheroEmpresa);

// Writes the archive of the open company into `carpeta` (NombreArchivoCopia) and returns its path: the committed
// state of the company file (what other copies of the program have committed, nothing of a transaction still
// open), under its bare name, replacing an archive already there. The company handle stays open. Raises
// ErrorJurn: no company open, a folder that does not exist (ErrNoSeCreaArchivo), the archive layer's errors.
QString HacerCopia(const QString& carpeta);

// The extraction step of a restore: writes the entry of the archive `archivo` named after the company file
// (found in any letter case; an entry in a folder or stored as a link is not that entry) into a new temporary
// file of `carpeta`, and returns its path; the caller removes it. Nothing else is written. Raises the archive
// layer's errors (a missing or damaged archive, no such entry).
QString Descomprimir(const QString& archivo, const QString& carpeta);

// The code and name of the company row of a restored copy, by the shared formatter, and how its opening went.
struct EmpresaRestaurada
{
    QString codigo;
    QString nombre;
    // False when the company could not be opened again: the restore has taken effect all the same, and the company
    // is read again when it is next opened.
    bool abierta = true;
    // Why it could not, when that was not a file busy in another copy of the program: the error's description.
    QString fallo{};
};

// Puts the extracted copy `copia` in place of the open company's file once it is checked: it must be a sound
// database (integrity) holding the company row of this same company ("Codigo" of "Datos Empresa"). The copy goes
// in through the engine's backup interface, which other copies of the program that have the file open survive;
// the file is never renamed or replaced. Then the company is opened again (the shared handle, the company data of
// the shared state, the schema upgrade) and the code and name of its company row are returned, for the caller's
// caption. A failure of that opening does not undo the restore: a busy file is tried once more and then left
// (`abierta` false), any other failure leaves the company closed (`abierta` false, its reason in `fallo`).
// Raises ErrorJurn when a check fails or the copy cannot be put in, and then the file is as it was:
// ErrNoEsBaseDatos for a damaged copy, one that is no company file, or the file of another company.
EmpresaRestaurada RestaurarEmpresa(const QString& copia);

} // namespace utilidades
