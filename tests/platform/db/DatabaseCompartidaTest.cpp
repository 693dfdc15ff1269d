// One company file shared by several copies of the program: waiting for another copy's lock, and the
// messages of files that cannot be written, read or grown.
#include "DbTestSupport.h"
#include "platform/db/Database.h"
#include "support/OtraCopia.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace db;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so its rights must
// allow reading before contents are compared.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DatabaseCompartidaTest : public dbtest::FicheroTest
{
protected:
    // The base SetUp runs first because `bd` is used right after it. The row with Codigo 1 is the
    // one the other copy and the seek below look for.
    void SetUp() override
    {
        FicheroTest::SetUp();
        bd->createTable(dbtest::tablaClientes());
        alta(1, QStringLiteral("Uno"));
    }
};

TEST_F(DatabaseCompartidaTest, AWriteMeetingAnotherCopysLockWaitsSaysSoAndARetrySaves)
{
    OtraCopia otra;
    otra.orden(QStringLiteral("abrir ") + ruta);
    otra.orden(QStringLiteral("empezar"));
    // Run after "empezar" and before "confirmar", this INSERT leaves the other copy with an
    // uncommitted row, and so with the write lock, while this copy tries to save.
    otra.orden(QStringLiteral("sql INSERT INTO Clientes (Codigo, Nombre) VALUES (50, 'De la otra')"));

    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.addNew();
    rs("Codigo") = Variant(int32_t(7));
    rs("Nombre") = QStringLiteral("Mío");
    QString descripcion;
    EXPECT_EQ(numeroDeError([&] { rs.update(); }, &descripcion), ErrBloqueado);
    EXPECT_EQ(descripcion, DescripcionError(ErrBloqueado, QStringLiteral("EMPRESA.MDB")));
    EXPECT_TRUE(descripcion.contains(QStringLiteral("otro usuario u otra ventana"))) << descripcion.toStdString();
    EXPECT_EQ(rs.editMode(), ModoEdicion::AltaNueva); // the record is still there to be saved

    otra.orden(QStringLiteral("confirmar"));
    // The same pending record is saved again with no new addNew or assignments; had the failed
    // update dropped it, row 7 would be missing from the list below.
    rs.update();
    auto todos = bd->openRecordset(QStringLiteral("SELECT Codigo FROM Clientes ORDER BY Codigo"));
    QStringList codigos;
    for (; !todos.eof(); todos.moveNext())
        codigos << todos.field(0).texto();
    EXPECT_EQ(codigos, QStringList({"1", "7", "50"}));
}

// What this copy knows of a table is checked against the file when a transaction starts: a field another copy
// added since is read and written from then on.
TEST_F(DatabaseCompartidaTest, AFieldAnotherCopyAddedIsKnownFromTheNextTransactionOn)
{
    // Asking for the definition here makes this copy learn the table without Zona, so finding the
    // field later shows that its knowledge was renewed.
    ASSERT_FALSE(bd->tableDef(QStringLiteral("Clientes"))->campo(QStringLiteral("Zona")));
    {
        // The block ends the record set before the other copy alters the table, so no open read
        // stands in its way.
        auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
        EXPECT_FALSE(rs.fieldExists(QStringLiteral("Zona")));
    }
    OtraCopia otra;
    otra.orden(QStringLiteral("abrir ") + ruta);
    otra.orden(QStringLiteral("sqlite ALTER TABLE Clientes ADD COLUMN Zona TEXT(10)"));

    // The transaction must start before the definition and the record set are asked for, since its
    // start is what compares them with the file.
    Transaccion t(*bd);
    const auto def = bd->tableDef(QStringLiteral("Clientes"));
    ASSERT_TRUE(def->campo(QStringLiteral("Zona")));
    EXPECT_EQ(def->campo(QStringLiteral("Zona"))->tipo, TipoCampo::Text);
    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.seek(QStringLiteral("="), Variant(int32_t(1)));
    ASSERT_FALSE(rs.noMatch());
    // The row is older than the column, and SQLite gives such rows Null when ADD COLUMN names no
    // default.
    EXPECT_TRUE(rs.field(QStringLiteral("Zona")).isNull());
    rs.edit();
    rs(QStringLiteral("Zona")) = QStringLiteral("Norte");
    rs.update();
    // The commit comes before the question to the other copy, because another connection sees
    // committed data only.
    t.commit();
    EXPECT_EQ(otra.orden(QStringLiteral("valor SELECT Zona FROM Clientes WHERE Codigo = 1")), QStringLiteral("Norte"));
}

// Run in the other copy as a user without rights over the file (when the tests run as root) or by the
// owner itself, whose permission bits then apply.
TEST_F(DatabaseCompartidaTest, ReadOnlyAndUnreadableFilesGiveTheirOwnMessageAndStayAsTheyWere)
{
    struct Caso
    {
        const char* nombre;
        QFile::Permissions permisos;
        int numero;
        QString texto;
    };
    const QFile::Permissions lectura = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    const Caso casos[] = {
        {"read only", lectura, ErrSoloLectura, DescripcionError(ErrSoloLectura, QStringLiteral("EMPRESA.MDB"))},
        {"unreadable", {}, ErrSinPermiso, DescripcionError(ErrSinPermiso, QStringLiteral("EMPRESA.MDB"))},
    };
    bd->close();
    // QTemporaryDir makes a directory for its owner alone; another user must be able to enter it
    // to reach the file, or both cases would fail for the directory's sake.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther |
                                          QFile::ExeGroup | QFile::ReadGroup);
    const QByteArray antes = leer(ruta);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(QFile::setPermissions(ruta, c.permisos));
        OtraCopia otra;
        if (numeroDeError([&] { otra.orden(QStringLiteral("usuario")); }) != 0)
            GTEST_SKIP() << "The other copy cannot run as a user without rights over the file here";
        QString descripcion;
        // One error is taken from the whole sequence, whichever order raises it. A case that gets
        // as far as the SELECT must still read "Uno" correctly.
        const int numero = numeroDeError(
            [&] {
                otra.orden(QStringLiteral("abrir ") + ruta);
                EXPECT_EQ(otra.orden(QStringLiteral("valor SELECT Nombre FROM Clientes")), "Uno");
                otra.orden(QStringLiteral("sql INSERT INTO Clientes (Codigo, Nombre) VALUES (2, 'Dos')"));
            },
            &descripcion);
        EXPECT_EQ(numero, c.numero);
        EXPECT_EQ(descripcion, c.texto);
        EXPECT_FALSE(descripcion.contains(QStringLiteral("dañado"))); // a sound file is never called damaged
        // The rights come back before the comparison: with the unreadable case still in force, an
        // owner other than root would read nothing.
        QFile::setPermissions(ruta, lectura | QFile::WriteOwner | QFile::WriteUser);
        EXPECT_EQ(leer(ruta), antes);
    }
}

// A small tmpfs of its own, mounted in a mount namespace of this test's process only, so that nothing
// outside it sees the mount and it goes with the process.
class DiscoPequeno
{
public:
    explicit DiscoPequeno(const QString& carpeta) : carpeta_(QFile::encodeName(carpeta))
    {
        if (geteuid() != 0) {
            motivo_ = "mounting a small tmpfs needs root";
            return;
        }
        // The namespace is split off first and its mounts then made private, since a shared mount
        // would still pass the tmpfs on to the rest of the machine.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            motivo_ = "this machine allows no mount namespace";
            return;
        }
        if (mount("tmpfs", carpeta_.constData(), "tmpfs", 0, "size=512k") != 0) {
            motivo_ = "this machine allows no tmpfs mount";
            return;
        }
        montado_ = true;
    }
    ~DiscoPequeno()
    {
        // MNT_DETACH takes the mount out of the tree at once even if a file on it is still open.
        if (montado_)
            umount2(carpeta_.constData(), MNT_DETACH);
    }
    bool montado() const { return montado_; }
    const char* motivo() const { return motivo_; }

    // Fills the disk to the last byte with the file `ruta`.
    static void llenar(const QString& ruta)
    {
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A fatal assertion returns from this function alone, which is why it is void; the calling
        // test goes on.
        ASSERT_GE(fd, 0);
        // Whole blocks go first for speed; when not one more byte of a block is accepted, single
        // bytes take whatever space is left.
        const QByteArray bloque(4096, 'r');
        while (::write(fd, bloque.constData(), bloque.size()) > 0) {
        }
        while (::write(fd, "r", 1) > 0) {
        }
        ::close(fd);
    }

private:
    QByteArray carpeta_;
    const char* motivo_ = "";
    bool montado_ = false;
};

TEST(DiscoLlenoTest, AFullDiskSaysSoLeavesTheFileAsItWasAndTheRecordCanBeSavedLater)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after `dir`, so it is destroyed before it: the tmpfs is unmounted before the
    // directory under it is removed.
    DiscoPequeno disco(dir.path());
    if (!disco.montado())
        GTEST_SKIP() << "The full-disk test does not run: " << disco.motivo();
    const QString ruta = dir.filePath(QStringLiteral("EMPRESA.MDB"));
    auto bd = Database::create(ruta);
    bd->createTable(dbtest::tablaClientes());
    bd->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nombre) VALUES (1, 'Uno')"));
    const QString relleno = dir.filePath(QStringLiteral("relleno"));
    DiscoPequeno::llenar(relleno);
    const QByteArray antes = leer(ruta);

    auto rs = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    rs.addNew();
    rs("Codigo") = Variant(int32_t(2));
    // The text alone needs about 25 pages of 4096 bytes, so it cannot fit on the full disk, yet it
    // fits in the 512k once the filler is gone.
    rs("Notas") = QString(100000, u'n');
    QString descripcion;
    EXPECT_EQ(numeroDeError([&] { rs.update(); }, &descripcion), ErrDiscoLleno);
    EXPECT_EQ(descripcion, DescripcionError(ErrDiscoLleno, QStringLiteral("EMPRESA.MDB")));
    EXPECT_EQ(leer(ruta), antes);

    QFile::remove(relleno);
    // As with a lock, the pending record outlives the error, and the same update succeeds once
    // there is room.
    rs.update();
    rs.close();
    bd->close();
    EXPECT_EQ(Database::integrityCheck(ruta), QString());
    auto otra = Database::open(ruta);
    EXPECT_EQ(otra->openRecordset(QStringLiteral("SELECT count(*) FROM Clientes")).field(0).toLong(), 2);
    otra->close();
}

} // namespace
