#include "platform/settings/Settings.h"
#include "platform/Error.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace settings;

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        UsarCarpeta(carpeta.path());
    }
    void TearDown() override { UsarCarpeta(QString()); }

    QString fichero() const { return carpeta.filePath(QStringLiteral("Kelvoran JURN.ini")); }

    QTemporaryDir carpeta;
};

} // namespace

TEST_F(SettingsTest, AnUnsetKeyReadsAsTheEmptyTextOrTheDefault)
{
    EXPECT_EQ(GetSetting("OpcionesTPV", "NoConfiguracionRegional"), QString());
    EXPECT_TRUE(GetSetting("OpcionesTPV", "NoConfiguracionRegional").isEmpty());
    EXPECT_EQ(GetSetting("Gestion", "CarpetaSeguridad", "a:\\"), QString("a:\\"));
    // A saved empty text is a value: the default no longer applies.
    SaveSetting("Gestion", "CarpetaSeguridad", "");
    EXPECT_EQ(GetSetting("Gestion", "CarpetaSeguridad", "a:\\"), QString());
}

TEST_F(SettingsTest, SectionsKeysAndValuesRoundTripThroughTheFile)
{
    struct Caso
    {
        const char* seccion;
        const char* clave;
        const char* valor;
    } casos[] = {
        {"OpcionesTPV", "TicketActivaGrande", "27,33,49"},
        {"Etiquetas", "Tamaño Fuente", "  8,25 "},
        {"Opciones", "Año/Ejercicio", "2015"},
        {"Opciones", "/Doble//barra/", "a"},
        {"Opciones", "Carpeta\\Datos", "C:\\JURN\\Datos"},
        {"Opciones", "Porcentaje %2F", "50%"},
        {"Sección ñ / rara", "Clave con ; y = y #", "valor \"entre comillas\"; y más"},
        {"General", "Clave", "@Variant(0)"},
        {"Empresa", "Multilínea", "una\nlínea\tmás"},
    };
    for (const auto& c : casos)
        SaveSetting(c.seccion, c.clave, QString::fromUtf8(c.valor));

    // A fresh store on the same file: what was written is what was read.
    UsarCarpeta(carpeta.path());
    for (const auto& c : casos)
        EXPECT_EQ(GetSetting(c.seccion, c.clave), QString::fromUtf8(c.valor)) << c.seccion << " / " << c.clave;

    // "/" made no group and was not folded away: these are other keys.
    for (const char* otra : {"Año", "Doble/barra", "Doble//barra", "/Doble//barra"})
        EXPECT_EQ(GetSetting("Opciones", QString::fromUtf8(otra)), QString()) << otra;
    EXPECT_EQ(GetSetting("OPCIONES", "año/EJERCICIO"), QString("2015"));
    EXPECT_TRUE(QFileInfo::exists(fichero()));
}

TEST_F(SettingsTest, NamesAreComparedWithoutRegardToCase)
{
    SaveSetting("OpcionesTPV", "TicketPuerto", "COM 3");
    EXPECT_EQ(GetSetting("opcionestpv", "TICKETPUERTO"), QString("COM 3"));
    SaveSetting("Etiquetas", "Tamaño", "1");
    EXPECT_EQ(GetSetting("ETIQUETAS", "TAMAÑO"), QString("1"));

    // Saving under another spelling replaces the one value, it does not add a second.
    SaveSetting("OPCIONESTPV", "ticketpuerto", "LPT1");
    EXPECT_EQ(GetSetting("OpcionesTPV", "TicketPuerto"), QString("LPT1"));
    QSettings crudo(fichero(), QSettings::IniFormat);
    EXPECT_EQ(crudo.childGroups().size(), 2);
    crudo.beginGroup("OpcionesTPV");
    EXPECT_EQ(crudo.childKeys(), QStringList{"TicketPuerto"});

    DeleteSetting("opcionesTPV", "TICKETpuerto");
    EXPECT_EQ(GetSetting("OpcionesTPV", "TicketPuerto"), QString());
}

TEST_F(SettingsTest, DeleteRemovesOnlyThatKeyAndIgnoresMissingOnes)
{
    for (int i = 0; i < 5; ++i)
        SaveSetting("Opciones", QString("UltimaPwd%1").arg(i), "x");
    SaveSetting("Opciones", "UltimaEmpresa", "01");

    for (int i = 0; i < 5; ++i)
        DeleteSetting("Opciones", QString("UltimaPwd%1").arg(i));
    DeleteSetting("Opciones", "UltimaPwd0"); // already gone
    DeleteSetting("NoExiste", "Tampoco");    // nothing there at all
    DeleteSetting("", "");

    UsarCarpeta(carpeta.path());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetSetting("Opciones", QString("UltimaPwd%1").arg(i), "-"), QString("-"));
    EXPECT_EQ(GetSetting("Opciones", "UltimaEmpresa"), QString("01"));
}

TEST_F(SettingsTest, AValueTypedIntoTheFileByHandIsReadAsText)
{
    // Keys that no window writes are set from outside; an unquoted list of codes must read as written.
    QFile f(fichero());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[OpcionesTPV]\nVisorInicializa=27,64\nVisorPuerto=COM 2\n");
    f.close();
    UsarCarpeta(carpeta.path());
    EXPECT_EQ(GetSetting("OpcionesTPV", "VisorInicializa"), QString("27,64"));
    EXPECT_EQ(GetSetting("OpcionesTPV", "VisorPuerto"), QString("COM 2"));
}

TEST_F(SettingsTest, SavingWithoutSectionOrKeyIsRefusedAndAnUnwritableStoreIsReported)
{
    for (auto [seccion, clave] : {std::pair{"", "Clave"}, std::pair{"Opciones", ""}}) {
        try {
            SaveSetting(seccion, clave, "x");
            ADD_FAILURE() << "saved without a name";
        } catch (const ErrorJurn& e) {
            EXPECT_EQ(e.numero(), 5);
        }
        EXPECT_EQ(GetSetting(seccion, clave, "d"), QString("d"));
    }

    // A folder in place of the file: the store cannot be written, and the save says so.
    QDir(carpeta.path()).mkdir("Kelvoran JURN.ini");
    UsarCarpeta(carpeta.path());
    try {
        SaveSetting("Opciones", "Clave", "x");
        ADD_FAILURE() << "a failed write reported as success";
    } catch (const ErrorJurn& e) {
        EXPECT_EQ(e.numero(), 9101);
        EXPECT_TRUE(e.descripcion().startsWith("No se puede escribir la configuración")) << e.what();
    }
}

TEST_F(SettingsTest, AValueAlreadyReadGivesWayToTheNextSaveDeleteOrStore)
{
    // read first, unset and then set, under one spelling and another: every read after a write sees the write
    EXPECT_EQ(GetSetting("OpcionesTPV", "UsarRefProveedor"), QString());
    EXPECT_EQ(GetSetting("OpcionesTPV", "UsarRefProveedor", "No"), QString("No"));
    SaveSetting("OPCIONESTPV", "usarrefproveedor", "Si");
    EXPECT_EQ(GetSetting("OpcionesTPV", "UsarRefProveedor", "No"), QString("Si"));
    EXPECT_EQ(GetSetting("opcionestpv", "USARREFPROVEEDOR"), QString("Si"));
    SaveSetting("OpcionesTPV", "UsarRefProveedor", "No");
    for (const char* seccion : {"OpcionesTPV", "opcionestpv"})
        EXPECT_EQ(GetSetting(seccion, "UsarRefProveedor"), QString("No")) << seccion;
    DeleteSetting("opcionesTPV", "USARrefProveedor");
    EXPECT_EQ(GetSetting("OpcionesTPV", "UsarRefProveedor", "-"), QString("-"));

    // another store: its own values, and this one's again on coming back
    SaveSetting("OpcionesTPV", "TicketInmediato", "Si");
    QTemporaryDir otra;
    ASSERT_TRUE(otra.isValid());
    QFile f(otra.filePath("Kelvoran JURN.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[OpcionesTPV]\nTicketInmediato=No\n");
    f.close();
    UsarCarpeta(otra.path());
    EXPECT_EQ(GetSetting("OpcionesTPV", "TicketInmediato"), QString("No"));
    UsarCarpeta(carpeta.path());
    EXPECT_EQ(GetSetting("OpcionesTPV", "TicketInmediato"), QString("Si"));
}

// What another copy of the program or the user writes into the file while this one runs is taken in when a reader
// asks for the file as it is now (the till, as it opens): a key changed, added or removed there reads so, and the
// next save of this copy writes the file over what it took in, not over what it had read before.
TEST_F(SettingsTest, TheFileAsItIsNowIsTakenInWhenAReaderAsks)
{
    SaveSetting("OpcionesTPV", "RitmoLector", "150");
    SaveSetting("OpcionesTPV", "FinLector", "Tabulador");
    EXPECT_EQ(GetSetting("OpcionesTPV", "FinLector"), QString("Tabulador"));
    const auto escribir = [this](const QByteArray& texto) {
        QFile f(fichero());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    };
    escribir("[OpcionesTPV]\nRitmoLector=80\nMostrarIVA=Si\n");
    ReleerAlmacen();
    EXPECT_EQ(GetSetting("OpcionesTPV", "FinLector", "-"), QString("-"));
    EXPECT_EQ(GetSetting("OpcionesTPV", "RitmoLector"), QString("80"));
    EXPECT_EQ(GetSetting("opcionestpv", "mostrariva"), QString("Si"));

    SaveSetting("Tickets", "UltimoDependiente", "2");
    QSettings crudo(fichero(), QSettings::IniFormat);
    EXPECT_FALSE(crudo.contains("OpcionesTPV/FinLector"));
    EXPECT_EQ(crudo.value("OpcionesTPV/RitmoLector").toString(), QString("80"));
    EXPECT_EQ(crudo.value("Tickets/UltimoDependiente").toString(), QString("2"));

    // a file emptied by hand is an empty store
    escribir("");
    ReleerAlmacen();
    EXPECT_EQ(GetSetting("OpcionesTPV", "RitmoLector"), QString());
    EXPECT_EQ(GetSetting("Tickets", "UltimoDependiente"), QString());
}
