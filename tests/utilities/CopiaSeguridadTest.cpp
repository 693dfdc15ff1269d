#include "utilities/CopiaSeguridad.h"

#include "common/AbrirEmpresa.h"
#include "common/modVariablesPublicas.h"
#include "platform/archive/Zip.h"
#include "platform/db/FicheroTemporal.h"
#include "support/BloqueoEnSentencia.h"
#include "support/ErroresPrueba.h"
#include "support/OtraCopia.h"
#include "utilities/EmpresaUtilidades.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>
#include <vector>
#include <zip.h>

using utilidades::CarpetaSeguridad;
using utilidades::Descomprimir;
using utilidades::HacerCopia;
using utilidades::NombreArchivoCopia;
using utilidades::RestaurarEmpresa;

namespace {

QByteArray Leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An archive holding the given entries, each with the bytes given.
void Archivo(const QString& rutaZip, const std::vector<std::pair<QString, QByteArray>>& entradas)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(rutaZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [nombre, datos] : entradas) {
        auto* copia = static_cast<char*>(malloc(size_t(datos.size())));
        memcpy(copia, datos.constData(), size_t(datos.size()));
        zip_source_t* s = zip_source_buffer(z, copia, zip_uint64_t(datos.size()), 1);
        ASSERT_GE(zip_file_add(z, nombre.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// The file with the counters SQLite keeps in its header (change counter, schema cookie, version-valid-for)
// blanked: what stays when the same pages are written by another connection.
QByteArray SinContadores(QByteArray datos)
{
    for (int inicio : {24, 40, 92})
        for (int i = inicio; i < inicio + 4 && i < datos.size(); ++i)
            datos[i] = 0;
    return datos;
}

class CopiaSeguridadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(e.carpeta()).mkdir("copias"));
        carpeta = e.ruta("copias");
        e.insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Antes de la copia"}});
    }

    QStringList clientes() { return prueba::Filas(e.bd(), "SELECT [Codigo] FROM [Clientes] ORDER BY 1"); }

    // The restore as the window runs it: the extraction, then the copy put in place.
    utilidades::EmpresaRestaurada restaurar(const QString& archivo)
    {
        const QString copia = Descomprimir(archivo, e.carpeta());
        db::TemporalBorrado borrar(copia);
        return RestaurarEmpresa(copia);
    }

    EmpresaPrueba e;
    QString carpeta;
};

} // namespace

TEST_F(CopiaSeguridadTest, TheArchiveIsNamedAfterTheCompanyFileInTheFolder)
{
    const struct
    {
        const char* carpeta;
        const char* archivo;
    } casos[] = {
        {"a:\\", "a:\\01.ZIP"},        {"C:\\Copias", "C:\\Copias\\01.ZIP"}, {"C:\\Copias\\", "C:\\Copias\\01.ZIP"},
        {"/copias", "/copias/01.ZIP"}, {"/copias/", "/copias/01.ZIP"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NombreArchivoCopia(c.carpeta, "01.MDB"), c.archivo) << c.carpeta;

    EXPECT_EQ(CarpetaSeguridad(), "a:\\");
    utilidades::GuardarCarpetaSeguridad(carpeta);
    EXPECT_EQ(CarpetaSeguridad(), carpeta);
    utilidades::GuardarCarpetaSeguridad("");
    EXPECT_EQ(CarpetaSeguridad(), "a:\\");

    EXPECT_EQ(HacerCopia(carpeta), carpeta + "/01.ZIP");
    EXPECT_EQ(archivo::EntradasZip(carpeta + "/01.ZIP"), QStringList{"01.MDB"});
    // a folder that is not there names no file in the program folder
    EXPECT_EQ(numeroDeError([] { HacerCopia("a:\\"); }), archivo::ErrNoSeCreaArchivo);
    EXPECT_FALSE(QFile::exists(e.ruta("a:\\01.ZIP")));
}

TEST_F(CopiaSeguridadTest, TheArchiveHasThePermissionsOfAnyNewFileOfItsFolder)
{
    QFile nuevo(carpeta + "/nuevo.txt");
    ASSERT_TRUE(nuevo.open(QIODevice::WriteOnly));
    nuevo.close();
    const QString archivo = HacerCopia(carpeta);
    EXPECT_EQ(QFileInfo(archivo).permissions(), nuevo.permissions());
    // and so does an archive written over an older one
    HacerCopia(carpeta);
    EXPECT_EQ(QFileInfo(archivo).permissions(), nuevo.permissions());
}

TEST_F(CopiaSeguridadTest, ABackupHoldsWhatIsCommittedAndTheRestoreGoesInUnderAnotherCopy)
{
    OtraCopia otra;
    otra.orden("abrir " + e.ruta());
    otra.orden("empezar");
    otra.orden("sql INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (600, 'Sin confirmar')");
    const QString archivo = HacerCopia(carpeta);
    otra.orden("confirmar");
    e.insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Después de la copia"}});
    EXPECT_EQ(clientes(), (QStringList{"1", "2", "600"}));
    const QByteArray entrada = [&] {
        const QString extraida = e.ruta("entrada.MDB");
        archivo::ExtraerEntrada(archivo, "01.MDB", extraida);
        return Leer(extraida);
    }();

    const utilidades::EmpresaRestaurada restaurada = restaurar(archivo);
    EXPECT_EQ(clientes(), QStringList{"1"});
    EXPECT_TRUE(gBD->isOpen());
    // the code and name of the restored company, for the caption the window writes
    EXPECT_EQ(restaurada.codigo, "1");
    EXPECT_EQ(restaurada.nombre, "Empresa de Prueba");
    const QByteArray restaurado = Leer(e.ruta());
    EXPECT_EQ(restaurado.size(), entrada.size());
    EXPECT_TRUE(SinContadores(restaurado) == SinContadores(entrada));

    // the other copy, which had the file open all along, reads the restored rows and writes on them
    EXPECT_EQ(otra.orden("valor SELECT Count(*) FROM [Clientes]"), "1");
    otra.orden("sql INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (700, 'De la otra')");
    EXPECT_EQ(clientes(), (QStringList{"1", "700"}));
    EXPECT_EQ(db::Database::integrityCheck(e.ruta()), QString());
    EXPECT_EQ(QDir(e.carpeta()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList{});
}

// Once the copy is in, the restore has taken effect: the company opened again meeting a busy file is tried once
// more, and then left for the next opening without turning the restore into a failure; a busy file before the copy
// goes in is the restore's failure, and the file is as it was.
TEST_F(CopiaSeguridadTest, ARestoreWhoseOpeningAfterwardsMeetsABusyFileHasTakenEffect)
{
    const QString archivo = HacerCopia(carpeta);
    e.insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Después de la copia"}});
    const struct
    {
        int veces;
        bool abierta;
    } casos[] = {{1, true}, {2, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.veces);
        e.insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Otra vez"}});
        utilidades::EmpresaRestaurada restaurada;
        {
            // the company row the opening reads after the copy is in (the two readings before are the checks)
            BloqueoEnSentencia bloqueo(e.ruta(), "FROM [Datos Empresa]", 3, c.veces);
            restaurada = restaurar(archivo);
            EXPECT_EQ(bloqueo.bloqueadas(), c.veces) << bloqueo.sentencias().constData();
        }
        EXPECT_EQ(restaurada.abierta, c.abierta);
        EXPECT_EQ(restaurada.fallo, QString()) << "a busy file is no failure";
        EXPECT_EQ(restaurada.nombre, "Empresa de Prueba");
        AsegurarBDEmpresa();
        EXPECT_EQ(clientes(), QStringList{"1"}) << "the copy is in";
    }
}

// Any other failure of that opening leaves the restore standing as well: the company stays closed, and the reason
// is given for the caller to say after the success.
TEST_F(CopiaSeguridadTest, ARestoreWhoseOpeningAfterwardsFailsHasTakenEffectAndGivesTheReason)
{
    // a company row with a Null where the opening needs a number: the checks read only its code and name
    e.bd().execute("UPDATE [Datos Empresa] SET [Decimales Euros] = Null");
    const QString archivo = HacerCopia(carpeta);
    e.bd().execute("UPDATE [Datos Empresa] SET [Decimales Euros] = 2");
    e.insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Después de la copia"}});

    utilidades::EmpresaRestaurada restaurada;
    EXPECT_NO_THROW(restaurada = restaurar(archivo));
    EXPECT_FALSE(restaurada.abierta);
    EXPECT_FALSE(restaurada.fallo.isEmpty());
    EXPECT_EQ(restaurada.codigo, "1");
    EXPECT_EQ(restaurada.nombre, "Empresa de Prueba");
    auto bd = db::Database::open(e.ruta());
    EXPECT_EQ(prueba::Filas(*bd, "SELECT [Codigo] FROM [Clientes] ORDER BY 1"), QStringList{"1"}) << "the copy is in";
    bd->close();
}

TEST_F(CopiaSeguridadTest, ArchivesWithoutThisCompanysSoundFileAreRefusedAndTheFileStaysAsItWas)
{
    QTemporaryDir otra;
    const QString segunda = e.crearFichero("02.MDB", 2, "Otra empresa");
    ASSERT_TRUE(QFile::copy(segunda, otra.filePath("01.MDB")));
    QByteArray danado = Leer(e.ruta());
    for (int i = 4096; i < 4096 * 3 && i < danado.size(); ++i)
        danado[i] = char(0x5a);
    const struct
    {
        const char* caso;
        std::vector<std::pair<QString, QByteArray>> entradas;
        int error;
    } casos[] = {
        {"entry inside a folder", {{"copia/01.MDB", Leer(e.ruta())}}, archivo::ErrEntradaNoExiste},
        {"entry that climbs out", {{"../01.MDB", Leer(e.ruta())}}, archivo::ErrEntradaNoExiste},
        {"another company", {{"01.mdb", Leer(otra.filePath("01.MDB"))}}, db::ErrNoEsBaseDatos},
        {"not a database", {{"01.MDB", QByteArray("no es una base de datos")}}, db::ErrNoEsBaseDatos},
        {"damaged pages", {{"01.MDB", danado}}, db::ErrNoEsBaseDatos},
        {"no company file", {{"notas.txt", QByteArray("hola")}}, archivo::ErrEntradaNoExiste},
    };
    const QByteArray antes = Leer(e.ruta());
    const QStringList ficheros = QDir(e.carpeta()).entryList(QDir::Files | QDir::Hidden);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString archivo = carpeta + "/01.ZIP";
        Archivo(archivo, c.entradas);
        QString descripcion;
        EXPECT_EQ(numeroDeError([&] { restaurar(archivo); }, &descripcion), c.error);
        EXPECT_FALSE(descripcion.isEmpty());
        EXPECT_TRUE(Leer(e.ruta()) == antes);
        EXPECT_EQ(QDir(e.carpeta()).entryList(QDir::Files | QDir::Hidden), ficheros);
        EXPECT_TRUE(gBD->isOpen());
    }
    EXPECT_EQ(numeroDeError([&] { restaurar(carpeta + "/no.ZIP"); }), archivo::ErrNoSeAbreArchivo);
}
