#pragma once

#include "platform/Error.h"

#include <QString>

struct sqlite3_context;

// Error numbers of the database layer and of the values, with the numbers the program has always shown
// for them, so that a user or a support call recognises them. Each has a Spanish description; the
// raise helpers below fill in the names.
namespace db {

enum ErrorNumero : int
{
    ErrDesbordamiento = 6,             // a number out of the range of its kind
    ErrSinMemoria = 7,                 // the engine ran out of memory
    ErrTiposNoCoinciden = 13,          // a text that does not read as a number or a date
    ErrUsoNoValidoNull = 94,           // a Null read as a number, a date or a Boolean
    ErrSintaxisSql = 3075,             // a statement the engine cannot read
    ErrFicheroNoEncontrado = 3024,     // opening a file that does not exist
    ErrNoEsBaseDatos = 3343,           // a file that is not a company database, or a damaged one
    ErrBaseDatosExiste = 3204,         // creating or compacting onto an existing file
    ErrTablaNoExiste = 3078,           // a table or query that is not there
    ErrTablaExiste = 3010,             // creating a table that is already there
    ErrCampoNoExiste = 3265,           // a field name that is not in the record set
    ErrCampoYaExiste = 3191,           // appending a field that is already there
    ErrIndiceNoExiste = 3800,          // an index name that is not in the table definition
    ErrIndiceExiste = 3284,            // creating an index whose name the table already has
    ErrOperacionNoAdmitida = 3251,     // an operation the kind of record set does not offer (Seek on a dynaset)
    ErrNoRegistroActual = 3021,        // no current record
    ErrSinEdicion = 3020,              // Update or a field set without AddNew or Edit
    ErrSoloLectura = 3027,             // writing through a read-only record set, or into a read-only file (named)
    ErrClaveDuplicada = 3022,          // a duplicate value in a unique index
    ErrCampoDemasiadoPequeno = 3163,   // a text longer than its field
    ErrValorNumericoFueraRango = 3349, // a number out of the range of its field
    ErrCampoRequerido = 3314,          // Null in a required field
    ErrLongitudCero = 3315,            // zero-length text where it is not allowed
    ErrTipoCampo = 3464,               // a value that the field's type cannot hold
    ErrNombreNoValido = 3125,          // a table or field name that cannot be used
    ErrRegistroEliminado = 3167,       // the row a Dynaset moved to was deleted after the set was opened
    ErrBloqueado = 3260,               // the file is busy in another copy of the program or another window
    ErrDiscoLleno = 3026,              // no room left on the disk of the file
    ErrEntradaSalida = 3043,           // the disk or the network failed while reading or writing the file
    ErrSinPermiso = 3051,              // the user may not read (or write) the file or its folder
    ErrTransaccion = 3034,             // commit or rollback with no transaction open
    ErrMotor = 3000                    // any other failure of the engine
};

// The Spanish description of an error number; `nombre` fills the place of a table, field or file name.
QString DescripcionError(int numero, const QString& nombre = QString());

// Raises ErrorJurn with the number and its description.
[[noreturn]] void Lanzar(int numero, const QString& nombre = QString());

// Raises the error of a failed SQLite call `rc` (extended codes) on the file `ruta`, with a Spanish
// description and never SQLite's own English text: busy or locked ErrBloqueado, read only ErrSoloLectura
// (naming the file), disk full ErrDiscoLleno, I/O ErrEntradaSalida, no permission ErrSinPermiso, out of
// memory ErrSinMemoria, not a database or damaged ErrNoEsBaseDatos; anything else ErrMotor with a Spanish
// text of the kind of failure.
[[noreturn]] void LanzarMotor(int rc, const QString& ruta);

// A function of the SQL dialect failing with its own Spanish text: the statement's error then carries
// kErrorFuncion, so that the text reaches the user as it is (as ErrMotor).
void ErrorDeFuncion(sqlite3_context* contexto, const char* texto, int bytes = -1);
// Same for an error of the layer raised inside the function: the statement's error keeps its number and text
// (a value out of its field's range stays ErrValorNumericoFueraRango).
void ErrorDeFuncion(sqlite3_context* contexto, const ErrorJurn& error);
// The number of the last function error of this thread (ErrMotor for one given by its text alone).
int NumeroErrorFuncion();
extern const int kErrorFuncion;

} // namespace db
