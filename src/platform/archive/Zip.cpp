/*
 * Packs one file into a ZIP archive, lists the names in an archive and extracts a single entry,
 * using libzip. Failures leave as ErrorJurn with a Spanish text that names the archive and the
 * reason, built by the motivo functions from libzip, Qt or system error codes. Both directions
 * write to a temporary file first and replace the destination as the last step, so a failure
 * halfway leaves the earlier file in place. Handles are held by guards that release them when an
 * exception passes through.
 */
#include "platform/archive/Zip.h"

#include "platform/db/Conexion.h"
#include "platform/db/Database.h"
#include "platform/db/FicheroTemporal.h"
#include "platform/os/ErrorSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace archivo {

namespace {

// For message texts; the paths passed to the system and to libzip keep their own form.
QString nativo(const QString& ruta)
{
    return QDir::toNativeSeparators(ruta);
}

// Never returns, so the code after a check that calls it can rely on the condition having been
// met.
[[noreturn]] void lanzar(int numero, const QString& descripcion)
{
    throw ErrorJurn(numero, descripcion);
}

// The reason of a failure of the ZIP library in the program's words: its own texts are English.
QString motivoZip(const zip_error_t* e)
{
    const int sistema = zip_error_code_system(e);
    switch (zip_error_code_zip(e)) {
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE:
    case ZIP_ER_TELL:
        // For these codes libzip usually keeps the system's error number, which says more than its
        // own code, such as a full disk or a denied permission. Zero means none was recorded,
        // hence the general text.
        return sistema != 0 ? os::MotivoErrorSistema(sistema)
                            : QStringLiteral("error de lectura o escritura en el disco");
    case ZIP_ER_MEMORY:
        return os::MotivoErrorSistema(ENOMEM);
    case ZIP_ER_NOENT:
        return os::MotivoErrorSistema(ENOENT);
    case ZIP_ER_EXISTS:
        return os::MotivoErrorSistema(EEXIST);
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("los archivos ZIP en varios discos no se admiten");
    case ZIP_ER_NOZIP:
        return QStringLiteral("no es un archivo ZIP");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("el método de compresión no se admite");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("el archivo está cifrado");
    case ZIP_ER_RDONLY:
        return QStringLiteral("el archivo es de solo lectura");
    // A wrong checksum, bad compressed data, an early end and inconsistent headers mean the same
    // to the user, so they share one text.
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_EOF:
    case ZIP_ER_INCONS:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("el archivo está dañado");
    default:
        // The number stays in the text so that a code without its own wording can still be
        // identified.
        return QStringLiteral("error del archivo ZIP nº %1").arg(zip_error_code_zip(e));
    }
}

// A failed zip_open returns no handle to ask, just a code, so a temporary error object is built
// round it. The text is copied into a QString before that object is released.
QString errorDeApertura(int codigo)
{
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString t = motivoZip(&e);
    zip_error_fini(&e);
    return t;
}

// Reads the error stored in the handle, so it must be called while the handle is still open.
QString motivoZip(zip_t* z)
{
    return motivoZip(zip_get_error(z));
}

// The reason of a failed write of a file, from the system's error number when the failing call left one.
QString motivoFichero(const QFileDevice& f, int numeroSistema)
{
    // The system's number is the more exact reason and wins; Qt's broader error category is used
    // when the number is zero.
    if (numeroSistema != 0)
        return os::MotivoErrorSistema(numeroSistema);
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return os::MotivoErrorSistema(EACCES);
    case QFileDevice::ResourceError:
        return QStringLiteral("no queda espacio en el disco o faltan recursos del sistema");
    case QFileDevice::OpenError:
        return QStringLiteral("no se puede crear el fichero");
    case QFileDevice::ReadError:
        return QStringLiteral("error de lectura en el disco");
    case QFileDevice::WriteError:
        return QStringLiteral("error de escritura en el disco");
    case QFileDevice::RenameError:
        return QStringLiteral("no se puede sustituir el fichero anterior");
    default:
        return QStringLiteral("error de lectura o escritura en el disco");
    }
}

// Closes by discarding, which drops pending changes and writes nothing. After a successful
// zip_close the handle no longer exists, so the owner has to be released first or it would be
// freed twice.
struct CerrarZip
{
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipAbierto = std::unique_ptr<zip_t, CerrarZip>;

// In ExtraerEntrada this guard is declared after the archive's, so the entry is closed before the
// archive it belongs to.
struct CerrarEntrada
{
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

ZipAbierto abrirParaLeer(const QString& rutaZip)
{
    // Checked first so that a missing file, or a folder, gets its own message instead of being
    // reported as an invalid archive.
    if (!QFileInfo(rutaZip).isFile())
        lanzar(ErrNoSeAbreArchivo, QStringLiteral("No existe el archivo ZIP %1.").arg(nativo(rutaZip)));
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(rutaZip).constData(), ZIP_RDONLY, &codigo);
    if (!z)
        lanzar(ErrNoSeAbreArchivo, QStringLiteral("El fichero %1 no es un archivo ZIP válido (%2).")
                                       .arg(nativo(rutaZip), errorDeApertura(codigo)));
    return ZipAbierto(z);
}

// True unless the entry was stored from a Unix system as something other than a plain file: a link, a device,
// a pipe or a folder, which written out as a file could lead the restore anywhere.
bool esEntradaFichero(zip_t* z, zip_uint64_t i)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    // Without attributes, or with those of another system, there is no Unix mode to judge by, and
    // the entry counts as a file.
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &atributos) != 0 || sistema != ZIP_OPSYS_UNIX)
        return true;
    // The upper 16 bits hold the Unix mode. A mode of octal 0120777, a link, leaves 0120000 and is
    // refused; 0100644 leaves 0100000, S_IFREG, and passes. Zero means the archiver stored no file
    // type, which is accepted.
    const auto tipo = (atributos >> 16) & S_IFMT;
    return tipo == 0 || tipo == S_IFREG;
}

QString nombreEntrada(zip_t* z, zip_uint64_t i)
{
    // libzip may have no name to give, and the result is then empty. Such an entry cannot be
    // picked by ExtraerEntrada, which refuses an empty name before it searches.
    const char* n = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
    return n ? QString::fromUtf8(n) : QString();
}

} // namespace

// Accepts a bare file name and nothing that carries a folder or a drive: "datos.db" passes, while
// "../datos.db", "dir\datos.db" and "C:datos.db" do not. Both kinds of slash are refused on any
// platform, since an archive may come from another one. The null character is refused because it
// would cut the name short in a C string.
bool EsNombreEntradaSeguro(const QString& nombre)
{
    if (nombre.isEmpty() || nombre == u"." || nombre == u"..")
        return false;
    return !nombre.contains(u'/') && !nombre.contains(u'\\') && !nombre.contains(u':') && !nombre.contains(QChar(0));
}

namespace {

// Writes the archive holding the file `leido` under the entry name `entrada`.
void escribirZip(const QString& rutaZip, const QString& leido, const QString& entrada)
{
    const QFileInfo destino(rutaZip);
    // A unique name beside the archive, made as any new file of the folder is made, so that the archive gets the
    // folder's usual permissions (libzip writes it through a temporary of its own and keeps the mode it finds).
    const QString temporal = db::FicheroTemporal(destino.absolutePath(), destino.fileName());
    // O_EXCL makes the call fail if the name already exists, so a file created meanwhile by
    // another process is not taken over.
    const int reserva = ::open(QFile::encodeName(temporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (reserva < 0)
        lanzar(ErrNoSeCreaArchivo, QStringLiteral("No se puede escribir el archivo ZIP %1: %2.")
                                       .arg(nativo(rutaZip), os::MotivoErrorSistema(errno)));
    ::close(reserva);
    // Usable from here on, once the temporary file exists. It deletes that file and always throws,
    // so the steps below go on just after a success.
    auto fallar = [&](const QString& motivo) {
        QFile::remove(temporal);
        lanzar(ErrNoSeCreaArchivo,
               QStringLiteral("No se puede escribir el archivo ZIP %1: %2.").arg(nativo(rutaZip), motivo));
    };

    int codigo = 0;
    // The reserved file is empty; ZIP_TRUNCATE makes libzip start a new archive without trying to
    // read it as one.
    zip_t* z = zip_open(QFile::encodeName(temporal).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z)
        fallar(errorDeApertura(codigo));
    ZipAbierto abierto(z);
    // Start 0 and length -1 mean the whole file. Nothing is read yet: libzip reads it during
    // zip_close, so the file must still exist then.
    zip_source_t* fuente = zip_source_file(z, QFile::encodeName(leido).constData(), 0, -1);
    if (!fuente)
        fallar(motivoZip(z));
    const zip_int64_t indice = zip_file_add(z, entrada.toUtf8().constData(), fuente, ZIP_FL_ENC_UTF_8);
    if (indice < 0) {
        // The archive takes over the source when the entry is added. After a failed add it still
        // belongs to this function, which has to free it.
        zip_source_free(fuente);
        fallar(motivoZip(z));
    }
    if (zip_set_file_compression(z, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 9) < 0)
        fallar(motivoZip(z));
    // The compression and the writing happen here, so a full disk or an unreadable source shows up
    // at this point and not in the calls above.
    if (zip_close(z) < 0)
        fallar(motivoZip(z)); // the handle is still open: the guard discards it
    abierto.release();

    // Both names are in the same folder, so the rename swaps the finished archive in as one step,
    // and an existing archive stays whole until then.
    if (std::rename(QFile::encodeName(temporal).constData(),
                    QFile::encodeName(destino.absoluteFilePath()).constData()) != 0)
        fallar(QStringLiteral("no se puede sustituir el archivo anterior"));
}

} // namespace

// Archives one file under its bare name, without its folder. A plain file is read directly; a
// SQLite database goes through a snapshot first.
void CrearZip(const QString& rutaZip, const QString& fichero)
{
    const QFileInfo origen(fichero);
    if (!origen.isFile())
        lanzar(ErrFicheroNoExiste, QStringLiteral("No existe el fichero %1.").arg(nativo(fichero)));
    const QFileInfo destino(rutaZip);
    // The folder is not created here, and the temporary archive needs it as well as the final one.
    if (!destino.absoluteDir().exists())
        lanzar(ErrNoSeCreaArchivo,
               QStringLiteral("No existe la carpeta %1 para el archivo ZIP.").arg(nativo(destino.absolutePath())));
    if (!db::CabeceraSqlite(origen.absoluteFilePath())) {
        escribirZip(rutaZip, origen.absoluteFilePath(), origen.fileName());
        return;
    }
    // A database (a company file) that other copies of the program may be writing: its committed state is
    // copied first, beside it, and the copy goes into the archive under the file's own name.
    db::TemporalBorrado copia(db::FicheroTemporal(origen.absolutePath(), origen.fileName()));
    try {
        db::Database::snapshot(origen.absoluteFilePath(), copia.ruta());
    } catch (const ErrorJurn& e) {
        // The error is raised again with the archive's number and name, since that is the
        // operation the caller asked for; the original reason stays at the end of the text.
        lanzar(ErrNoSeCreaArchivo,
               QStringLiteral("No se puede escribir el archivo ZIP %1: %2.").arg(nativo(rutaZip), e.descripcion()));
    }
    // The copy has to outlive this call, because libzip reads it when the archive is closed.
    escribirZip(rutaZip, copia.ruta(), origen.fileName());
}

// Gives the names in the order of the archive, unfiltered: names with folders, repeated names and
// empty ones for unreadable entries are included. ExtraerEntrada may therefore refuse a name from
// this list.
QStringList EntradasZip(const QString& rutaZip)
{
    const ZipAbierto z = abrirParaLeer(rutaZip);
    QStringList nombres;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        nombres << nombreEntrada(z.get(), static_cast<zip_uint64_t>(i));
    return nombres;
}

// Checks the name, finds the entry, checks its kind and then copies it to destino, which is
// replaced just at the final commit.
void ExtraerEntrada(const QString& rutaZip, const QString& entrada, const QString& destino)
{
    if (!EsNombreEntradaSeguro(entrada))
        lanzar(ErrNombreEntrada, QStringLiteral("El archivo ZIP %1 contiene un nombre no permitido: \"%2\"; solo se "
                                                "extraen ficheros sin carpeta.")
                                     .arg(nativo(rutaZip), entrada));
    const ZipAbierto z = abrirParaLeer(rutaZip);
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    zip_int64_t encontrada = -1;
    // An exact match anywhere in the archive goes before one that differs in case. With DATOS.DB
    // and datos.db stored in that order, asking for datos.db takes the second, while Datos.db
    // falls through to the next loop and takes the first.
    for (zip_int64_t i = 0; i < n && encontrada < 0; ++i) {
        if (nombreEntrada(z.get(), static_cast<zip_uint64_t>(i)) == entrada)
            encontrada = i;
    }
    for (zip_int64_t i = 0; i < n && encontrada < 0; ++i) {
        if (nombreEntrada(z.get(), static_cast<zip_uint64_t>(i)).compare(entrada, Qt::CaseInsensitive) == 0)
            encontrada = i;
    }
    if (encontrada < 0)
        lanzar(ErrEntradaNoExiste,
               QStringLiteral("El archivo ZIP %1 no contiene el fichero %2.").arg(nativo(rutaZip), entrada));
    const auto indice = static_cast<zip_uint64_t>(encontrada);
    if (!esEntradaFichero(z.get(), indice))
        lanzar(ErrNombreEntrada, QStringLiteral("El archivo ZIP %1 contiene \"%2\" como un enlace o un dispositivo, no "
                                                "como un fichero; solo se extraen ficheros.")
                                     .arg(nativo(rutaZip), entrada));

    auto fallar = [&](const QString& motivo) {
        lanzar(ErrNoSeExtrae,
               QStringLiteral("No se puede extraer %1 del archivo ZIP %2: %3.").arg(entrada, nativo(rutaZip), motivo));
    };
    zip_stat_t datos;
    zip_stat_init(&datos);
    // Read before the copy to learn the size the archive declares, which is compared with the
    // bytes written at the end.
    if (zip_stat_index(z.get(), indice, 0, &datos) < 0)
        fallar(motivoZip(z.get()));
    std::unique_ptr<zip_file_t, CerrarEntrada> leido(zip_fopen_index(z.get(), indice, 0));
    if (!leido)
        fallar(motivoZip(z.get()));

    // Writes to a temporary file of its own; without a commit the destination stays as it was.
    QSaveFile salida(destino);
    // Cleared before the call, here and below, so that a number left by some earlier call is not
    // reported as the reason.
    errno = 0;
    if (!salida.open(QIODevice::WriteOnly))
        fallar(motivoFichero(salida, errno));
    char bloque[64 * 1024];
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t leidos = zip_fread(leido.get(), bloque, sizeof bloque);
        // Damaged data can surface in any read, after earlier blocks have already been written, so
        // the output is cancelled as a whole.
        if (leidos < 0) {
            salida.cancelWriting();
            fallar(motivoZip(zip_file_get_error(leido.get())));
        }
        if (leidos == 0)
            break;
        errno = 0;
        if (salida.write(bloque, leidos) != leidos) {
            // Saved first, because cancelling the output may itself change errno.
            const int numero = errno;
            salida.cancelWriting();
            fallar(motivoFichero(salida, numero));
        }
        total += static_cast<zip_uint64_t>(leidos);
    }
    // Catches an entry that ends early without a read error. A declared size of 100000 bytes
    // needs, for example, one block of 65536 and one of 34464. The test is skipped when the
    // archive gives no size.
    if ((datos.valid & ZIP_STAT_SIZE) && total != datos.size) {
        salida.cancelWriting();
        fallar(QStringLiteral("el archivo está dañado"));
    }
    errno = 0;
    // Data still in the buffer is written and the destination replaced here, so a failure can
    // appear even though each write succeeded.
    if (!salida.commit())
        fallar(motivoFichero(salida, errno));
}

} // namespace archivo
