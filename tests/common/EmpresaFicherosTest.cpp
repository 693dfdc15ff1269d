/*
 * Checks the routines that name, list, number and read company files in the program folder. The
 * CarpetaFicheros tests work on empty files, since only names and times matter there, while the
 * DatoFicheroEmpresa tests use real databases from EmpresaPrueba. Listing is a shared iteration:
 * gIndiceFicherosEmpresa must be set to 0, then SiguienteFicheroEmpresa hands out one name per
 * call until it returns an empty text. The folder comes from the global gCarpetaPrograma, which
 * the fixture sets before each test and resets afterwards.
 */
#include "common/EmpresaFicheros.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/FicheroTemporal.h"
#include "platform/os/Reloj.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A program folder of empty files, for the naming and listing routines.
class CarpetaFicheros : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The reset comes first so that it cannot clear the folder set on the next line.
        RestablecerVariablesPublicas();
        gCarpetaPrograma = dir.path();
    }
    void TearDown() override { RestablecerVariablesPublicas(); }

    void Crear(const QStringList& nombres)
    {
        // Each file is closed at the end of its turn, so the listing finds nothing held open. An
        // assertion in this helper only leaves the helper; the calling test goes on.
        for (const QString& n : nombres) {
            QFile f(dir.filePath(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n.toStdString();
        }
    }

    QStringList Listados()
    {
        // Setting the index to 0 starts a new listing; without it a second call would go on from
        // where the last one ended.
        gIndiceFicherosEmpresa = 0;
        QStringList l;
        for (QString f = SiguienteFicheroEmpresa(); !f.isEmpty(); f = SiguienteFicheroEmpresa())
            l << f;
        return l;
    }

    QTemporaryDir dir;
};

} // namespace

TEST(EmpresaFicherosTest, WhichNamesAreCompanyFiles)
{
    // A company file has exactly two characters before the extension, in any case. MODELO.MDB and
    // REPARA.MDB fail on this, as do 1.MDB and 100.MDB, and a second dot or another ending is
    // refused too.
    const struct
    {
        const char* nombre;
        bool es;
    } casos[] = {
        {"01.MDB", true},      {"7a.mdb", true}, {"XX.MDB", true},       {"01.Mdb", true},      {"MODELO.MDB", false},
        {"REPARA.MDB", false}, {"1.MDB", false}, {"100.MDB", false},     {"01.OLD.MDB", false}, {"01.MDB.tmp", false},
        {"01MDB", false},      {"01.", false},   {".01.MDB.tmp", false}, {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EsFicheroEmpresa(QString::fromUtf8(c.nombre)), c.es) << c.nombre;
}

TEST(EmpresaFicherosTest, FileNameOfACompanyNumber)
{
    // Spaces around the number are trimmed and a single digit gets a leading zero, so " 7 " gives
    // 07.MDB. Longer numbers and letters pass unchanged: 100 gives 100.MDB even though the listing
    // does not accept that name.
    const struct
    {
        const char* numero;
        const char* fichero;
    } casos[] = {{"5", "05.MDB"},    {"05", "05.MDB"},  {"42", "42.MDB"},
                 {"100", "100.MDB"}, {" 7 ", "07.MDB"}, {"AB", "AB.MDB"}};
    for (const auto& c : casos)
        EXPECT_EQ(NombreFicheroEmpresa(QString::fromUtf8(c.numero)), QString::fromUtf8(c.fichero)) << c.numero;
}

TEST_F(CarpetaFicheros, TheListingKeepsTheCompanyFilesUpperCaseOnceEach)
{
    // On a file system that tells case apart, 02.mdb and 02.MDB are two files, yet the listing
    // must give 02.MDB once.
    Crear({"01.mdb", "MODELO.MDB", "REPARA.MDB", "AB.MDB", "1.MDB", "100.MDB", "01.OLD.MDB", "notas.txt", "02.mdb",
           "02.MDB"});
    QDir(dir.path()).mkdir("03.MDB"); // a folder is not a company file
    EXPECT_EQ(Listados(), (QStringList{"01.MDB", "02.MDB", "AB.MDB"}));
    // Entries 1 to 3 hold the names found, so entry 4 must be empty.
    EXPECT_EQ(gFicherosEmpresa[4], QString());
    // The iterator hands out nothing more until it is set back to 0.
    EXPECT_EQ(SiguienteFicheroEmpresa(), QString());
}

TEST_F(CarpetaFicheros, TheListingRemovesOnlyTheProgramsOwnOldTemporaryFiles)
{
    // The temporary object lives only to the end of this statement. Just its generated name is
    // kept, and Crear makes the file later.
    const QFileInfo temporal(db::FicheroTemporal(dir.path(), "01.MDB"));
    const QString empresa = temporal.fileName();
    const QString journal = empresa + "-journal";
    const QString modelo = QFileInfo(db::FicheroTemporal(dir.path(), "MODELO.MDB")).fileName();
    const QString reciente = QFileInfo(db::FicheroTemporal(dir.path(), "02.MDB")).fileName();
    const QString ajeno = QFileInfo(db::FicheroTemporal(dir.path(), "FACTURAS.XLS")).fileName();
    // Names that resemble the program's temporary files but are not its own, and one temporary
    // name built for a file that is no company. All must stay, however old they are.
    const QStringList delUsuario = {".01.MDB.notas.tmp", "01.MDB.tmp", ".01.MDB.0123456789ABCDEF0123456789ABCDEF.tmp",
                                    ajeno};
    Crear(QStringList{"01.MDB", empresa, journal, modelo, reciente} + delUsuario);
    const QDateTime hace = os::Ahora().addSecs(-3600);
    // "reciente" is left out of this loop, so it keeps its present time and counts as young. The
    // others become one hour old.
    for (const QString& n : QStringList{"01.MDB", empresa, journal, modelo} + delUsuario) {
        QFile f(dir.filePath(n));
        // Setting the time needs an open file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(hace, QFileDevice::FileModificationTime));
    }

    // The removal happens as part of the listing, so this call has to come before the folder is
    // read.
    EXPECT_EQ(Listados(), QStringList{"01.MDB"});
    QStringList quedan = QStringList{"01.MDB", reciente} + delUsuario; // a young one may be another copy's work
    QStringList presentes = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    quedan.sort();
    presentes.sort();
    EXPECT_EQ(presentes, quedan);
}

TEST_F(CarpetaFicheros, TheListingHoldsAtMostOneHundredFiles)
{
    // Five letters by 25 second characters, 0 to 9 and then A to O, give 125 valid and distinct
    // names, more than the listing holds.
    QStringList nombres;
    for (char a = 'A'; a <= 'E'; ++a)
        for (int n = 0; n < 25; ++n)
            nombres << QStringLiteral("%1%2.MDB").arg(QChar(a)).arg(QChar(n < 10 ? '0' + n : 'A' + n - 10));
    Crear(nombres);
    const QStringList l = Listados();
    EXPECT_EQ(l.size(), 100);
    // The index ends one past the last entry, so the following call returns an empty text.
    EXPECT_EQ(gIndiceFicherosEmpresa, 101);
    EXPECT_EQ(SiguienteFicheroEmpresa(), QString()); // past entry 100
}

TEST_F(CarpetaFicheros, NextFreeCompanyNumber)
{
    // The result is the lowest free number: with only 02.MDB present it is 1. In the last case
    // 1.MDB is not a company file and does not count, so 01 and 03 leave 2.
    const struct
    {
        QStringList presentes;
        const char* siguiente;
    } casos[] = {
        {{}, "1"},
        {{"01.MDB", "02.MDB"}, "3"},
        {{"02.MDB"}, "1"},
        {{"01.mdb", "02.Mdb"}, "3"},
        {{"01.MDB", "MODELO.MDB", "1.MDB", "03.MDB"}, "2"},
    };
    for (const auto& c : casos) {
        // Each case gets a folder of its own, so files of earlier cases do not count.
        QTemporaryDir otra;
        gCarpetaPrograma = otra.path();
        for (const QString& n : c.presentes) {
            QFile f(otra.filePath(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(SiguienteCodigoEmpresa(), QString::fromUtf8(c.siguiente)) << c.presentes.join(",").toStdString();
    }
    QStringList todos;
    for (int n = 1; n <= 99; ++n)
        todos << NombreFicheroEmpresa(QString::number(n));
    Crear(todos);
    EXPECT_EQ(SiguienteCodigoEmpresa(), "1");
}

TEST_F(CarpetaFicheros, ACompanyExistsWhateverTheCaseOfItsFileOnDisk)
{
    // Number 5 must find 05.mdb although the name built for it is 05.MDB.
    Crear({"05.mdb", "100.MDB", "ab.MDB"});
    EXPECT_TRUE(ExisteEmpresa(5));
    EXPECT_TRUE(ExisteEmpresa("5"));
    EXPECT_TRUE(ExisteEmpresa(100));
    EXPECT_TRUE(ExisteEmpresa("AB"));
    EXPECT_FALSE(ExisteEmpresa(6));
    EXPECT_FALSE(ExisteEmpresa("../05"));
    // An existing file gives its path as spelled on disk, which matters where file names are case
    // sensitive. A file not found gives the name as asked.
    EXPECT_EQ(RutaFicheroEmpresa("05.MDB"), dir.filePath("05.mdb"));
    EXPECT_EQ(RutaFicheroEmpresa("07.MDB"), dir.filePath("07.MDB"));
}

TEST(DatoFicheroEmpresaTest, ReadsCodeNameAndYearOfEachListedFile)
{
    EmpresaPrueba e;
    e.crearFichero("02.MDB", 2, "Taller", 2014);
    e.crearFichero("7a.mdb", 7, "", 2015);
    // Fields 1, 2 and 3 are the code, the name and the year, returned as text. An empty name stays
    // empty, and trailing spaces in the file name are ignored.
    const struct
    {
        const char* fichero;
        const char* codigo;
        const char* nombre;
        const char* anio;
    } casos[] = {
        {"02.MDB", "2", "Taller", "2014"},
        {"7A.MDB", "7", "", "2015"}, // listed upper case, lower case on disk
        {"02.MDB  ", "2", "Taller", "2014"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DatoFicheroEmpresa(c.fichero, 1), QString::fromUtf8(c.codigo)) << c.fichero;
        EXPECT_EQ(DatoFicheroEmpresa(c.fichero, 2), QString::fromUtf8(c.nombre)) << c.fichero;
        EXPECT_EQ(DatoFicheroEmpresa(c.fichero, 3), QString::fromUtf8(c.anio)) << c.fichero;
    }
    EXPECT_EQ(DatoFicheroEmpresa("", 1), QString());
    // The shared handle of the open company is not closed by the listing.
    ASSERT_TRUE(gBD);
    EXPECT_TRUE(gBD->isOpen());
    // One more read through the shared handle shows that it still works after the other files were
    // opened.
    EXPECT_EQ(e.contar("Datos Empresa"), 1);
}

TEST(DatoFicheroEmpresaTest, AFileThatYieldsNoCompanyRowShowsItsNameInParentheses)
{
    EmpresaPrueba e;
    {
        QFile texto(e.ruta("TX.MDB"));
        ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
        // The length is given because the text holds zero bytes, at which a plain C string would
        // end. The 28 bytes are 15 + 3 + 9 and the closing zero.
        texto.write("Standard Jet DB\0\0\0 not ours", 28);
    }
    {
        QFile vacio(e.ruta("VA.MDB"));
        ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    }
    db::Database::create(e.ruta("SQ.MDB"))->close();        // a database without "Datos Empresa"
    QFile::copy(EmpresaPrueba::Modelo(), e.ruta("SR.MDB")); // "Datos Empresa" without a row

    // Text content, an empty file, a missing table, a missing row and a missing file all give the
    // same answer for each field: the file name in parentheses, as "(TX.MDB)".
    for (const char* f : {"TX.MDB", "VA.MDB", "SQ.MDB", "SR.MDB", "NO.MDB"})
        for (int campo = 1; campo <= 3; ++campo)
            EXPECT_EQ(DatoFicheroEmpresa(f, campo), QStringLiteral("(%1)").arg(f)) << f << " " << campo;
    EXPECT_TRUE(gBD->isOpen());
    // None of them was changed or created by reading it.
    EXPECT_FALSE(QFile::exists(e.ruta("NO.MDB")));
    // SQLite accepts an empty file as a new database, so a size still at 0 shows that reading
    // wrote nothing into it.
    EXPECT_EQ(QFileInfo(e.ruta("VA.MDB")).size(), 0);
}

TEST(DatoFicheroEmpresaTest, OpeningAFileThatIsNoCompanyGivesAClearMessage)
{
    EmpresaPrueba e;
    // A valid database without company tables, so the refusal comes from its content and not from
    // a failure to open it.
    db::Database::create(e.ruta("SQ.MDB"))->close();
    try {
        AbrirFicheroEmpresa("SQ.MDB");
        FAIL() << "opened";
    } catch (const ErrorJurn& err) {
        EXPECT_EQ(err.numero(), 3343);
        EXPECT_TRUE(err.descripcion().contains("no es un fichero de empresa")) << err.descripcion().toStdString();
        EXPECT_TRUE(err.descripcion().contains("SQ.MDB"));
    }
}
