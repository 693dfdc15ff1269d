#pragma once

#include "platform/Error.h"

#include <QString>
#include <QStringList>

// ZIP archives of the backups: one file stored under its bare name, compressed (deflate). Every failure raises
// ErrorJurn with one of the numbers below and a Spanish description, and leaves no partial file behind: the
// archive and the extracted file are written under a temporary name in their own folder and renamed when
// complete, so an existing archive or file stays as it was.
namespace archivo {

enum ErrorArchivo : int
{
    ErrFicheroNoExiste = 9201, // the file to put into the archive is not there
    ErrNoSeCreaArchivo = 9202, // the archive cannot be written (folder missing, no room, no rights)
    ErrNoSeAbreArchivo = 9203, // the archive is missing or is not a ZIP archive
    ErrEntradaNoExiste = 9204, // the archive holds no entry of that name
    ErrNombreEntrada = 9205,   // an entry name with a folder in it ("/", "\", "..", a drive or an absolute path),
                               // or an entry that is a link or a device
    ErrNoSeExtrae = 9206       // the entry cannot be read (damaged) or the file cannot be written
};

// Writes the archive `rutaZip` holding the file `fichero` under its bare name (its folder is not stored),
// replacing an archive already there. A database file (a company file, which other copies of the program
// may be writing) is archived as its committed state (db::Database::snapshot, written for the time being
// beside it under a temporary name), never as its raw bytes. Raises ErrFicheroNoExiste or ErrNoSeCreaArchivo
// (the description saying why, a file busy in another copy included).
void CrearZip(const QString& rutaZip, const QString& fichero);

// The names of the entries of an archive, in their order, as stored (unsafe names included). Raises
// ErrNoSeAbreArchivo.
QStringList EntradasZip(const QString& rutaZip);

// Writes the entry `entrada` of the archive into the file `destino`, replacing a file already there. The name
// is sought exactly and then without regard to case. Raises ErrNombreEntrada for an unsafe name or for an entry
// stored as a link or a device (only plain files are written),
// ErrNoSeAbreArchivo, ErrEntradaNoExiste, or ErrNoSeExtrae when the entry is damaged or `destino` cannot be
// written; then `destino` is as it was.
void ExtraerEntrada(const QString& rutaZip, const QString& entrada, const QString& destino);

// True for a bare file name: not empty, no "/" or "\", no ":", not "." or "..".
bool EsNombreEntradaSeguro(const QString& nombre);

} // namespace archivo
