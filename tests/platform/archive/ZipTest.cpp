/*
 * Checks that company files survive a round trip through the archive functions, and that names,
 * entry types and failures are handled as the callers expect. Each test works in its own temporary
 * folder: it writes small inputs, makes an archive with CrearZip, with libzip directly or with the
 * zip command, then lists or extracts it. Outcomes are judged by the bytes read back, the error
 * number and text raised, and a listing of the folder that would reveal leftovers. The unzip and
 * zip commands must be installed, since two tests run them.
 */
#include "platform/archive/Zip.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>

#include <sys/stat.h>

using namespace archivo;

namespace {

class ZipTest : public ::testing::Test
{
protected:
    // A fatal assertion in SetUp makes googletest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    // Replaces whatever the file held and returns its full path. A folder within the name must
    // already exist, which is why the first test calls mkdir before writing "programa/01.MDB".
    // EXPECT is used because ASSERT needs a function returning void.
    QString escribir(const QString& nombre, const QByteArray& contenido) const
    {
        QFile f(ruta(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta(nombre);
    }
    // A file that cannot be opened reads as empty, so a comparison with non-empty content also
    // proves that the file exists.
    static QByteArray leer(const QString& r)
    {
        QFile f(r);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A company file stand-in: repetitive like a database, with some noise.
    static QByteArray datosEmpresa()
    {
        // The random last byte of each record makes every call return different data: a test that
        // compares contents must keep the value it wrote. The total length is fixed at 288,890
        // bytes.
        QByteArray b;
        for (int i = 0; i < 20000; ++i)
            b += "Cliente " + QByteArray::number(i) + ';' + char(QRandomGenerator::global()->bounded(256));
        return b;
    }
    // Hidden files are included so that a leftover temporary file shows up; subfolders are not
    // listed. QDir sorts by name, and the expected lists are written in that order.
    QStringList ficheros() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // An archive written by libzip directly, with any entry names.
    void archivoConNombres(const QString& rutaZip, const QStringList& nombres) const
    {
        int e = 0;
        zip_t* z = zip_open(QFile::encodeName(rutaZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
        ASSERT_NE(z, nullptr);
        // libzip does not copy this buffer and reads it only in zip_close, so it has to outlive
        // the loop. The size passed leaves out the terminating zero, which gives 9 bytes.
        static const char contenido[] = "malicioso";
        for (const QString& n : nombres) {
            zip_source_t* s = zip_source_buffer(z, contenido, sizeof contenido - 1, 0);
            ASSERT_GE(zip_file_add(z, n.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0) << n.toStdString();
        }
        ASSERT_EQ(zip_close(z), 0);
    }

    // googletest builds a new fixture for each test, so each gets an empty folder, deleted with
    // its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ZipTest, TheBackupHoldsTheFileUnderItsBareNameCompressed)
{
    const QByteArray datos = datosEmpresa();
    QDir(dir.path()).mkdir("programa");
    QDir(dir.path()).mkdir("Copias");
    escribir("programa/01.MDB", datos);
    const QString zipPath = ruta("Copias/01.ZIP");

    CrearZip(zipPath, ruta("programa/01.MDB"));
    EXPECT_EQ(EntradasZip(zipPath), QStringList{"01.MDB"});

    int e = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &e);
    ASSERT_NE(z, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(st.size, static_cast<zip_uint64_t>(datos.size()));
    EXPECT_LT(st.comp_size, st.size);
    // Closes the archive without writing anything back.
    zip_discard(z);

    // Any unzip reads it.
    QProcess unzip;
    // With -p, unzip sends the bare content to standard output, so it can be compared byte for
    // byte without creating a file.
    unzip.start("unzip", {"-p", zipPath, "01.MDB"});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0);
    EXPECT_TRUE(unzip.readAllStandardOutput() == datos);

    // Restored back over the company file, and nothing else left in the folder.
    escribir("programa/01.MDB", "cambiado");
    ExtraerEntrada(zipPath, "01.MDB", ruta("programa/01.MDB"));
    EXPECT_TRUE(leer(ruta("programa/01.MDB")) == datos);
    EXPECT_EQ(QDir(ruta("programa")).entryList(QDir::Files | QDir::Hidden), QStringList{"01.MDB"});
    EXPECT_EQ(QDir(ruta("Copias")).entryList(QDir::Files | QDir::Hidden), QStringList{"01.ZIP"});
}

TEST_F(ZipTest, ANewBackupReplacesTheOldArchiveWhole)
{
    escribir("01.MDB", "primera copia");
    CrearZip(ruta("01.ZIP"), ruta("01.MDB"));
    escribir("02.MDB", "otra empresa");
    // The second backup has a different source name, so an archive that was added to instead of
    // replaced would list both entries.
    CrearZip(ruta("01.ZIP"), ruta("02.MDB"));
    EXPECT_EQ(EntradasZip(ruta("01.ZIP")), QStringList{"02.MDB"});
    EXPECT_EQ(ficheros(), (QStringList{"01.MDB", "01.ZIP", "02.MDB"}));
}

TEST_F(ZipTest, AnArchiveMadeByTheZipCommandIsReadAndNamesMatchWithoutCase)
{
    escribir("01.MDB", "empresa uno");
    escribir("leeme.txt", "texto");
    QProcess zipCmd;
    // Running inside the folder makes zip store bare names, without a path.
    zipCmd.setWorkingDirectory(dir.path());
    zipCmd.start("zip", {"-q", "hecho.zip", "01.MDB", "leeme.txt"});
    ASSERT_TRUE(zipCmd.waitForFinished(30000));
    ASSERT_EQ(zipCmd.exitCode(), 0) << zipCmd.readAllStandardError().toStdString();

    EXPECT_EQ(EntradasZip(ruta("hecho.zip")), (QStringList{"01.MDB", "leeme.txt"}));
    // Asks in lower case for an entry stored as "01.MDB".
    ExtraerEntrada(ruta("hecho.zip"), "01.mdb", ruta("restaurado.MDB"));
    EXPECT_EQ(leer(ruta("restaurado.MDB")), QByteArray("empresa uno"));
}

TEST_F(ZipTest, EntriesWithAFolderInTheirNameAreRefused)
{
    // Covers parent folders, a subfolder, an absolute path, a drive prefix and a backslash. Even
    // "./01.MDB" counts, although it leads to the same folder.
    const QStringList malos{"../evil", "..", "sub/x.MDB", "/tmp/abs.MDB", "C:evil", "a\\b.MDB", "./01.MDB"};
    archivoConNombres(ruta("malo.zip"), malos);
    EXPECT_EQ(EntradasZip(ruta("malo.zip")), malos); // listed as stored, so that the caller can see them

    // Every name asked for is in the archive, so the error expected is the one for a forbidden
    // name, not the one for a missing entry.
    for (const QString& n : malos) {
        QString descripcion;
        EXPECT_EQ(numeroDeError([&] { ExtraerEntrada(ruta("malo.zip"), n, ruta("salida")); }, &descripcion),
                  ErrNombreEntrada)
            << n.toStdString();
        EXPECT_TRUE(descripcion.contains("nombre no permitido")) << descripcion.toStdString();
    }
    // A bare name does not reach an entry that climbs out of the folder.
    EXPECT_EQ(numeroDeError([&] { ExtraerEntrada(ruta("malo.zip"), "evil", ruta("salida")); }), ErrEntradaNoExiste);
    EXPECT_EQ(ficheros(), QStringList{"malo.zip"});
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath("../evil")));

    for (const char* bueno : {"01.MDB", "copia 2015.zip", "Año.MDB"})
        EXPECT_TRUE(EsNombreEntradaSeguro(QString::fromUtf8(bueno))) << bueno;
    EXPECT_FALSE(EsNombreEntradaSeguro(""));
}

TEST_F(ZipTest, EntriesStoredAsLinksOrDevicesAreRefusedAndNothingIsWritten)
{
    // The second case has no file type bits at all, only permissions, and must be extracted like a
    // regular file.
    const struct
    {
        const char* nombre;
        mode_t tipo;
        bool extrae;
    } casos[] = {
        {"01.MDB", S_IFREG, true},  {"02.MDB", 0, true},        {"03.MDB", S_IFLNK, false}, {"04.MDB", S_IFCHR, false},
        {"05.MDB", S_IFBLK, false}, {"06.MDB", S_IFIFO, false}, {"07.MDB", S_IFDIR, false},
    };
    int e = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta("copia.zip")).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    ASSERT_NE(z, nullptr);
    static const char destino[] = "/etc/passwd"; // what a link entry holds: the path it leads to
    for (const auto& c : casos) {
        zip_source_t* s = zip_source_buffer(z, destino, sizeof destino - 1, 0);
        // The result is the new entry's index, or negative on failure, so it is checked before the
        // cast to unsigned.
        const zip_int64_t i = zip_file_add(z, c.nombre, s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        // For entries marked as Unix, the high 16 bits of the external attributes hold the file
        // mode. A link is 0xA000 with permissions 0x1A4, giving 0xA1A40000.
        ASSERT_EQ(zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (c.tipo | 0644u) << 16), 0);
    }
    ASSERT_EQ(zip_close(z), 0);

    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString salida = ruta(QStringLiteral("restaurado-%1").arg(c.nombre));
        if (c.extrae) {
            ExtraerEntrada(ruta("copia.zip"), c.nombre, salida);
            EXPECT_EQ(leer(salida), QByteArray(destino));
            continue;
        }
        QString descripcion;
        EXPECT_EQ(numeroDeError([&] { ExtraerEntrada(ruta("copia.zip"), c.nombre, salida); }, &descripcion),
                  ErrNombreEntrada);
        EXPECT_TRUE(descripcion.contains("enlace o un dispositivo")) << descripcion.toStdString();
        // exists() follows links, so a link written here would be noticed because its target
        // exists on a Unix system.
        EXPECT_FALSE(QFileInfo::exists(salida));
    }
}

TEST_F(ZipTest, FailuresRaiseTheirErrorAndLeaveNoPartialFile)
{
    escribir("01.MDB", datosEmpresa());
    CrearZip(ruta("01.ZIP"), ruta("01.MDB"));
    // Three of the cases below extract onto this file and fail; its old content must still be
    // there afterwards.
    escribir("destino.MDB", "lo que había");
    escribir("roto.zip", "esto no es un zip");

    // A damaged entry: a byte of the compressed data changed.
    QByteArray danado = leer(ruta("01.ZIP"));
    // The data follows a local header of 30 fixed bytes, the 6 of "01.MDB" and an extra field
    // whose length is stored at offset 28. With no extra field, it starts at 36.
    const int inicioDatos = 30 + 6 + qFromLittleEndian<quint16>(danado.constData() + 28);
    // XOR with a non-zero value always changes the byte. The headers stay intact, so the archive
    // opens and the failure appears only while extracting.
    danado[inicioDatos + 100] = static_cast<char>(danado[inicioDatos + 100] ^ 0x5A);
    escribir("danado.zip", danado);

    struct Caso
    {
        const char* que;
        std::function<void()> hacer;
        int numero;
        const char* motivo; // the reason the user reads, in Spanish
    } casos[] = {
        {"origen que falta", [&] { CrearZip(ruta("nuevo.zip"), ruta("99.MDB")); }, ErrFicheroNoExiste, "No existe"},
        {"carpeta que falta", [&] { CrearZip(ruta("no/hay/nuevo.zip"), ruta("01.MDB")); }, ErrNoSeCreaArchivo,
         "No existe la carpeta"},
        {"archivo que falta", [&] { EntradasZip(ruta("falta.zip")); }, ErrNoSeAbreArchivo, "No existe"},
        {"no es un zip", [&] { ExtraerEntrada(ruta("roto.zip"), "01.MDB", ruta("destino.MDB")); }, ErrNoSeAbreArchivo,
         "(no es un archivo ZIP)"},
        {"entrada que falta", [&] { ExtraerEntrada(ruta("01.ZIP"), "02.MDB", ruta("destino.MDB")); },
         ErrEntradaNoExiste, "no contiene"},
        {"entrada dañada", [&] { ExtraerEntrada(ruta("danado.zip"), "01.MDB", ruta("destino.MDB")); }, ErrNoSeExtrae,
         ": el archivo está dañado."},
        {"destino sin carpeta", [&] { ExtraerEntrada(ruta("01.ZIP"), "01.MDB", ruta("no/hay/x.MDB")); }, ErrNoSeExtrae,
         ": el fichero o la carpeta no existe."},
    };
    // Words of the library's and the system's own English texts, which must never reach the user.
    const QStringList ingles{"No such", "Not a zip", "CRC", "rror", "ermission", "directory", "Zlib", "Invalid"};
    for (const auto& c : casos) {
        QString descripcion;
        EXPECT_EQ(numeroDeError(c.hacer, &descripcion), c.numero) << c.que;
        EXPECT_TRUE(descripcion.contains(QString::fromUtf8(c.motivo))) << c.que << ": " << descripcion.toStdString();
        // The search is case sensitive, so "rror" and "ermission" lack their first letter to match
        // either case. This also bars the Spanish word "error" from these descriptions.
        for (const QString& palabra : ingles)
            EXPECT_FALSE(descripcion.contains(palabra)) << c.que << ": " << descripcion.toStdString();
    }
    EXPECT_EQ(leer(ruta("destino.MDB")), QByteArray("lo que había"));
    // Neither "nuevo.zip" nor any temporary file may appear after the failed calls.
    EXPECT_EQ(ficheros(), (QStringList{"01.MDB", "01.ZIP", "danado.zip", "destino.MDB", "roto.zip"}));
}
