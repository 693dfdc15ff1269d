/*
 * Turns an error number of the layer or a result code of SQLite into an ErrorJurn that carries a
 * number and a Spanish text. Failures the layer finds itself go through Lanzar; result codes of
 * the engine go through LanzarMotor, which picks the number and then calls Lanzar too. Errors
 * raised inside an SQL function take another path, since they have to cross SQLite: ErrorDeFuncion
 * hands the text and a marker code to the engine and leaves the number in a variable of the
 * thread. NumeroErrorFuncion gives that number back, and must be called on the same thread before
 * another function error overwrites it.
 */
#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <QFileInfo>

namespace db {

// An extended result code: the low byte is SQLITE_ERROR, so code that masks with 0xff still sees a
// plain error, while the full value, 0x4A01, marks an error set by ErrorDeFuncion. A comparison
// with it needs the extended code, not the primary one.
const int kErrorFuncion = SQLITE_ERROR | (0x4A << 8);

// Builds the text only and throws nothing. Some numbers ignore `nombre`; those that quote it
// without testing it show '' when it is empty.
QString DescripcionError(int numero, const QString& nombre)
{
    switch (numero) {
    case ErrDesbordamiento:
        return QStringLiteral("Desbordamiento");
    case ErrSinMemoria:
        return QStringLiteral("No hay memoria suficiente para terminar la operación");
    case ErrTiposNoCoinciden:
        return QStringLiteral("No coinciden los tipos");
    case ErrUsoNoValidoNull:
        return QStringLiteral("Uso no válido de Null");
    case ErrSintaxisSql:
        return QStringLiteral("Error de sintaxis en la instrucción SQL: %1").arg(nombre);
    case ErrFicheroNoEncontrado:
        return QStringLiteral("No se pudo encontrar el archivo '%1'").arg(nombre);
    case ErrNoEsBaseDatos:
        return QStringLiteral("No se reconoce el formato de la base de datos '%1': no es un fichero de empresa "
                              "o está dañado")
            .arg(nombre);
    case ErrBaseDatosExiste:
        return QStringLiteral("La base de datos '%1' ya existe").arg(nombre);
    case ErrTablaNoExiste:
        return QStringLiteral("No se encuentra la tabla o consulta '%1'").arg(nombre);
    case ErrTablaExiste:
        return QStringLiteral("La tabla '%1' ya existe").arg(nombre);
    case ErrCampoNoExiste:
        return QStringLiteral("Elemento no encontrado en esta colección: '%1'").arg(nombre);
    case ErrCampoYaExiste:
        return QStringLiteral("El campo '%1' ya existe en la tabla").arg(nombre);
    case ErrIndiceNoExiste:
        return QStringLiteral("'%1' no es un índice de esta tabla").arg(nombre);
    case ErrIndiceExiste:
        return QStringLiteral("El índice '%1' ya existe").arg(nombre);
    case ErrOperacionNoAdmitida:
        // The detail is optional: with "X" the text ends in "objeto: X", with an empty name it
        // ends at "objeto", with no colon left over.
        return QStringLiteral("La operación no se admite en este tipo de objeto%1")
            .arg(nombre.isEmpty() ? QString() : QStringLiteral(": %1").arg(nombre));
    case ErrNoRegistroActual:
        return QStringLiteral("No hay ningún registro activo");
    case ErrSinEdicion:
        return QStringLiteral("Actualizar o CancelarActualización sin AgregarNuevo o Modificar");
    case ErrSoloLectura:
        // With a name the text speaks of a file that can't be written; without one it also covers
        // an object that is read only.
        if (!nombre.isEmpty())
            return QStringLiteral("No se puede guardar nada en '%1': el fichero es de sólo lectura").arg(nombre);
        return QStringLiteral("No se puede actualizar. Base de datos u objeto de sólo lectura");
    case ErrRegistroEliminado:
        return QStringLiteral("El registro se ha eliminado");
    case ErrDiscoLleno:
        return QStringLiteral("No queda espacio en el disco de '%1': libere espacio y vuelva a intentarlo").arg(nombre);
    case ErrEntradaSalida:
        return QStringLiteral(
                   "Error del disco o de la red al leer o escribir '%1': compruebe que la carpeta del fichero "
                   "sigue accesible y vuelva a intentarlo")
            .arg(nombre);
    case ErrSinPermiso:
        return QStringLiteral(
                   "No tiene permiso para usar el fichero '%1': pida permiso de lectura y escritura sobre el "
                   "fichero y su carpeta")
            .arg(nombre);
    case ErrClaveDuplicada:
        return QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente porque "
                              "crearían valores duplicados en el índice o clave principal%1")
            .arg(nombre.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(nombre));
    case ErrCampoDemasiadoPequeno:
        return QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que intentó "
                              "agregar")
            .arg(nombre);
    case ErrValorNumericoFueraRango:
        return QStringLiteral("El valor del campo '%1' está fuera del intervalo de su tipo").arg(nombre);
    case ErrCampoRequerido:
        return QStringLiteral("El campo '%1' no puede contener un valor nulo porque su propiedad Requerido está "
                              "establecida en Verdadero")
            .arg(nombre);
    case ErrLongitudCero:
        return QStringLiteral("El campo '%1' no puede ser una cadena de longitud cero").arg(nombre);
    case ErrTipoCampo:
        return QStringLiteral("No coinciden los tipos de datos del campo '%1'").arg(nombre);
    case ErrNombreNoValido:
        return QStringLiteral("'%1' no es un nombre válido").arg(nombre);
    case ErrBloqueado:
        return QStringLiteral("El fichero de empresa '%1' lo está usando otro usuario u otra ventana: espere a que "
                              "termine y vuelva a intentarlo")
            .arg(nombre);
    case ErrTransaccion:
        return QStringLiteral("No hay ninguna transacción abierta");
    default:
        break;
    }
    // Reached by ErrMotor and by any number without a case above; here `nombre` is a ready-made
    // explanation, not the name of an object.
    return nombre.isEmpty() ? QStringLiteral("Error del motor de base de datos")
                            : QStringLiteral("Error del motor de base de datos: %1").arg(nombre);
}

// Never returns. LanzarMotor relies on this: its cases have no break after the call.
void Lanzar(int numero, const QString& nombre)
{
    throw ErrorJurn(numero, DescripcionError(numero, nombre));
}

namespace {

// What went wrong, for the failures that have no number of their own.
QString TipoDeFallo(int primario)
{
    // Expects the primary code, already masked with 0xff. An extended one such as 2067
    // (SQLITE_CONSTRAINT_UNIQUE) would match no case and get the default text.
    switch (primario) {
    case SQLITE_ERROR:
        return QStringLiteral("la instrucción no se pudo ejecutar");
    case SQLITE_ABORT:
        return QStringLiteral("la operación se anuló");
    case SQLITE_INTERRUPT:
        return QStringLiteral("la operación se interrumpió");
    case SQLITE_SCHEMA:
        return QStringLiteral("la estructura del fichero cambió mientras se usaba");
    case SQLITE_TOOBIG:
        return QStringLiteral("un valor es demasiado grande para guardarlo");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("un valor no cumple una regla de la tabla");
    case SQLITE_MISMATCH:
        return QStringLiteral("un valor no es del tipo del campo");
    case SQLITE_NOLFS:
        return QStringLiteral("el fichero es demasiado grande para este sistema");
    case SQLITE_RANGE:
        return QStringLiteral("falta o sobra un parámetro de la instrucción");
    default:
        return QStringLiteral("fallo interno del motor");
    }
}

} // namespace

// Throws whatever `rc` is, SQLITE_OK included, so call it only once a failure is known.
void LanzarMotor(int rc, const QString& ruta)
{
    // The messages show the file name without its folder; only the file-not-found error below
    // gives the whole path.
    const QString fichero = QFileInfo(ruta).fileName();
    // Extended codes keep their primary code in the low byte, so one case serves a whole family:
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        Lanzar(ErrBloqueado, fichero);
    case SQLITE_READONLY:
        Lanzar(ErrSoloLectura, fichero);
    case SQLITE_FULL:
        Lanzar(ErrDiscoLleno, fichero);
    case SQLITE_IOERR:
        // Compares the whole `rc`, because the masked value is the same for each I/O error.
        // Running out of memory during I/O is told apart only if the caller passes the extended
        // code.
        if (rc == SQLITE_IOERR_NOMEM)
            Lanzar(ErrSinMemoria);
        Lanzar(ErrEntradaSalida, fichero);
    case SQLITE_NOMEM:
        Lanzar(ErrSinMemoria);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        Lanzar(ErrSinPermiso, fichero);
    case SQLITE_CANTOPEN:
        // The file gone, or a file (the journal beside it) that cannot be made in its folder.
        if (!QFileInfo::exists(ruta))
            Lanzar(ErrFicheroNoEncontrado, ruta);
        // The file exists, so the failure is reported as a lack of permission on it or its folder.
        Lanzar(ErrSinPermiso, fichero);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        Lanzar(ErrNoEsBaseDatos, fichero);
    default:
        break;
    }
    // The code shown is the full one, for diagnosis: 2067 gives "un valor no cumple una regla de
    // la tabla (código 2067)", which DescripcionError puts after its general engine text.
    Lanzar(ErrMotor, QStringLiteral("%1 (código %2)").arg(TipoDeFallo(rc & 0xff)).arg(rc));
}

namespace {
// SQLite hands a function's error back as its text and code alone; the number travels beside it, on the thread
// that runs the statement and reads the error right after.
thread_local int numeroFuncion = ErrMotor;
} // namespace

// For a function error with no number of its own. SQLite copies the text, so `texto` need only
// last for the call.
void ErrorDeFuncion(sqlite3_context* contexto, const char* texto, int bytes)
{
    // Clears the number left by an earlier function error on this thread, which would otherwise be
    // read as this one's.
    numeroFuncion = ErrMotor;
    sqlite3_result_error(contexto, texto, bytes);
    // Must follow sqlite3_result_error, which sets the code back to SQLITE_ERROR; setting the code
    // afterwards keeps the text.
    sqlite3_result_error_code(contexto, kErrorFuncion);
}

// Carries an ErrorJurn caught inside an SQL function across the engine, since a C++ exception must
// not unwind through SQLite's C code.
void ErrorDeFuncion(sqlite3_context* contexto, const ErrorJurn& error)
{
    ErrorDeFuncion(contexto, error.what());
    // Set after the call above, which resets it to ErrMotor; in the other order the number would
    // be lost.
    numeroFuncion = error.numero();
}

// Reading doesn't clear the number, so it means something only right after a statement has failed
// with kErrorFuncion; at other times it is the one of an older error, or ErrMotor if there was
// none.
int NumeroErrorFuncion()
{
    return numeroFuncion;
}

} // namespace db
