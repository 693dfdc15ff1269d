/*
 * Checks what the program hands to the desktop: web and mail addresses, pictures, the remote tool,
 * help pages, waiting and the beep. Each test calls the os functions and then reads what
 * EscritorioPrueba recorded as opened, started or beeped, and what dlg::Respuestas recorded as
 * shown. A refusal must show exactly one message and open nothing. Two temporary folders play the
 * data folder and the installation folder, and several tests turn on which of them holds a file.
 * Where a message is expected, its answer is queued before the call that shows it.
 */
#include "platform/os/Escritorio.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace os;

namespace {

// Gives each test fresh data and installation folders. The working directory belongs to the whole
// process, so it is saved in SetUp and put back in TearDown.
class EscritorioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without its
        // folders.
        ASSERT_TRUE(datos.isValid() && instalacion.isValid());
        settings::UsarCarpeta(datos.path());
        UsarCarpetaInstalacion(instalacion.path());
        anterior = QDir::currentPath();
        QDir::setCurrent(datos.path()); // the data folder is the working folder, as in the program
    }
    void TearDown() override
    {
        // The process leaves the data folder before the QTemporaryDir members are destroyed and
        // remove it, which happens after TearDown.
        QDir::setCurrent(anterior);
        UsarCarpetaInstalacion(QString());
        settings::UsarCarpeta(QString());
    }

    // Returns the full path. The file is closed when f goes out of scope, so the content is
    // written out before the caller uses it. EXPECT is used because the ASSERT macros cannot stand
    // in a function that returns a value.
    QString escribir(const QTemporaryDir& d, const QString& nombre, const QByteArray& contenido)
    {
        const QString ruta = d.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // The format is passed on its own, so the content does not depend on how the suffix is
    // written, as with "e.Png".
    QString imagen(const QString& nombre, const char* formato)
    {
        QImage i(4, 4, QImage::Format_RGB32);
        i.fill(Qt::red);
        const QString ruta = datos.filePath(nombre);
        EXPECT_TRUE(i.save(ruta, formato)) << nombre.toStdString();
        return ruta;
    }
    // The one message shown since the last call, answered with Aceptar.
    QString mensaje()
    {
        const auto& m = dlg::Respuestas::mostrados();
        // The text is copied before limpiar() empties the record, and the check for an empty list
        // keeps last() from being called on one.
        QString t = m.isEmpty() ? QString() : m.last().texto;
        EXPECT_EQ(m.size(), 1) << t.toStdString();
        dlg::Respuestas::limpiar();
        return t;
    }

    // Declared first and so destroyed last: the folders are still there while the members below
    // are taken down.
    QTemporaryDir datos, instalacion;
    QString anterior;
    // Not used by name: the tests read its records through static functions, and count them from
    // zero in each test.
    EscritorioPrueba escritorio;
    // A text passed to this callback fails the running test.
    dlg::Respuestas::ModoPrueba dialogos{[](const QString& f) { ADD_FAILURE() << f.toStdString(); }};
};

} // namespace

TEST_F(EscritorioTest, WebAndMailAddressesAreOpenedEncoded)
{
    struct Caso
    {
        const char* texto;
        const char* url;
    } casos[] = {
        {"https://www.kelvoran.es/soporte?a=1", "https://www.kelvoran.es/soporte?a=1"},
        {" HTTP://ejemplo.es ", "http://ejemplo.es"},
        {"www.ejemplo.es", "http://www.ejemplo.es"},
        {"mailto:ana@ejemplo.es", "mailto:ana@ejemplo.es"},
        {"mailto:", "mailto:"},
        // What follows the address cannot add headers, a body or an attachment: it is part of the address.
        {"mailto:ana@ejemplo.es?subject=Hola&attach=/etc/passwd",
         "mailto:ana@ejemplo.es%3Fsubject%3DHola%26attach%3D%2Fetc%2Fpasswd"},
        {"mailto:a b@c.es%0Abcc:x@y.es", "mailto:a%20b@c.es%250Abcc%3Ax@y.es"},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(AbrirConEscritorio(c.texto)) << c.texto;
        // Fatal, because last() on the next line needs a list that is not empty.
        ASSERT_FALSE(EscritorioPrueba::abiertos().isEmpty());
        const QUrl u = EscritorioPrueba::abiertos().last();
        // The encoded bytes are compared, since a decoded form could hide the difference between
        // "?" and "%3F".
        EXPECT_EQ(QString::fromUtf8(u.toEncoded()), QString::fromUtf8(c.url)) << c.texto;
        // Only mail is held to this: the first web address rightly keeps its query, a=1.
        EXPECT_FALSE(u.hasQuery() && u.scheme() == "mailto") << c.texto;
    }
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

TEST_F(EscritorioTest, AnythingElseIsRefusedWithAMessageAndNothingOpens)
{
    const QString programa = escribir(datos, "programa.exe", "MZ\x90\x00");
    // A shell script under a picture's name, made executable below: the suffix passes, so only a
    // look at the content can refuse it.
    const QString guion = escribir(datos, "foto.jpg", "#!/bin/sh\nrm -rf ~\n");
    QFile::setPermissions(guion, QFile::permissions(guion) | QFile::ExeOwner);
    const QString enlace = datos.filePath("enlace.png");
    ASSERT_TRUE(QFile::link(guion, enlace));
    const QString documento = escribir(datos, "carta.txt", "hola");

    // mensaje is just a part of the expected text. A real file is refused when its name is not a
    // picture's, and a file: address is refused even when it leads to a good PNG.
    struct Caso
    {
        QString texto;
        const char* mensaje;
    } casos[] = {
        {programa, "solo se abren direcciones web"},
        {"programa.exe", "solo se abren direcciones web"},
        {documento, "solo se abren direcciones web"},
        {"/bin/sh", "solo se abren direcciones web"},
        {"file:///etc/passwd", "solo se abren direcciones web"},
        {"FILE:" + imagen("buena.png", "PNG"), "solo se abren direcciones web"},
        {"javascript:alert(1)", "solo se abren direcciones web"},
        {"ftp://ejemplo.es/x", "solo se abren direcciones web"},
        {"http://", "no es válida"},
        {"https://ejemplo .es", "no es válida"},
        {datos.filePath("falta.png"), "No existe el fichero de imagen"},
        {"falta.jpg", "No existe el fichero de imagen"},
        {datos.path() + ".png", "No existe el fichero de imagen"},
        {guion, "no es una imagen"},
        {enlace, "no es una imagen"},
        {"   ", "No hay ninguna dirección ni fichero"},
    };
    for (const auto& c : casos) {
        // The message is shown inside the call, so its answer must be waiting beforehand.
        // mensaje() then clears the record, which lets each round count a single message.
        dlg::Respuestas::encolar("Aceptar");
        EXPECT_FALSE(AbrirConEscritorio(c.texto)) << c.texto.toStdString();
        const QString m = mensaje();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensaje))) << c.texto.toStdString() << ": " << m.toStdString();
    }
    // Checked once after the loop, so it covers all the cases together.
    EXPECT_TRUE(EscritorioPrueba::abiertos().isEmpty());
    EXPECT_TRUE(EscritorioPrueba::iniciados().isEmpty());
}

TEST_F(EscritorioTest, PicturesAreOpenedByTheirFullPathWhatEverTheirCase)
{
    struct Caso
    {
        const char* nombre;
        const char* formato;
    } casos[] = {{"a.bmp", "BMP"}, {"b.GIF", nullptr}, {"c.jpg", "JPG"}, {"d.jpeg", "JPG"}, {"e.Png", "PNG"}};
    // The GIF start contains zero bytes, so its length of 10 is given; taken as a plain C string
    // it would end after seven.
    for (const auto& c : casos) {
        // Qt writes no GIF: the start of one stands for it.
        const QString ruta = c.formato ? imagen(c.nombre, c.formato)
                                       : escribir(datos, c.nombre, QByteArray("GIF89a\x01\x00\x01\x00", 10));
        EXPECT_TRUE(AbrirConEscritorio(c.nombre)) << c.nombre; // relative to the working folder
        // The canonical path also resolves links in the temporary folder's own path, so the test
        // holds where that folder is reached through one.
        EXPECT_EQ(EscritorioPrueba::abiertos().last(), QUrl::fromLocalFile(QFileInfo(ruta).canonicalFilePath()));
    }
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

TEST_F(EscritorioTest, LinksAreFollowedFirstAndWhatTheyLeadToMustBeAPictureByNameAndContent)
{
    const QString png = imagen("real.png", "PNG");
    // A true PNG under a name that is not a picture's: a link called d.png must not make up for
    // the name of its target.
    const QString pngSinNombre = datos.filePath("real.dat");
    ASSERT_TRUE(QFile::copy(png, pngSinNombre));
    ASSERT_TRUE(QDir(datos.path()).mkdir("carpeta.jpg"));
    // Makes nombre a link to destino and returns the link's path, so calls can be nested to chain
    // links. The target need not exist, which the g.png case relies on.
    const auto enlace = [&](const QString& destino, const QString& nombre) {
        const QString ruta = datos.filePath(nombre);
        EXPECT_TRUE(QFile::link(destino, ruta)) << nombre.toStdString();
        return ruta;
    };
    // The link to /dev/zero leads to a device whose content never ends, so it has to be refused
    // without being read to its end.
    struct Caso
    {
        QString texto;
        const char* mensaje; // nullptr: opened, at the real file
    } casos[] = {
        {enlace(png, "a.jpg"), nullptr},
        {enlace(enlace(png, "b.gif"), "c.bmp"), nullptr}, // a link to a link
        {enlace(pngSinNombre, "d.png"), "que no es un fichero de imagen"},
        {enlace(datos.filePath("carpeta.jpg"), "e.png"), "que no es un fichero de imagen"},
        {enlace("/dev/zero", "f.jpg"), "que no es un fichero de imagen"},
        {datos.filePath("carpeta.jpg"), "que no es un fichero de imagen"},
        {enlace(datos.filePath("no-esta.png"), "g.png"), "No existe el fichero de imagen"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        if (!c.mensaje) {
            EXPECT_TRUE(AbrirConEscritorio(c.texto));
            ASSERT_FALSE(EscritorioPrueba::abiertos().isEmpty());
            EXPECT_EQ(EscritorioPrueba::abiertos().last(), QUrl::fromLocalFile(QFileInfo(png).canonicalFilePath()));
            continue;
        }
        // Earlier cases have already opened pictures, so a refusal is checked against the count
        // before the call, not against zero.
        const auto abiertos = EscritorioPrueba::abiertos().size();
        dlg::Respuestas::encolar("Aceptar");
        EXPECT_FALSE(AbrirConEscritorio(c.texto));
        const QString m = mensaje();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensaje))) << m.toStdString();
        EXPECT_EQ(EscritorioPrueba::abiertos().size(), abiertos);
    }
}

TEST_F(EscritorioTest, TheRemoteToolStartsOnlyFromTheInstallationFolder)
{
    const QString direccion = "https://descargas.kelvoran.example/teldra";
    // setPermissions replaces the whole set, so passing false leaves the file without any execute
    // permission.
    auto ejecutable = [&](const QTemporaryDir& d, const QString& nombre, bool ejecutar) {
        const QString ruta = escribir(d, nombre, "#!/bin/sh\n");
        QFile::setPermissions(ruta, ejecutar ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                             : QFile::ReadOwner | QFile::WriteOwner);
        return ruta;
    };

    // In the data folder only: not started; no address configured: a message.
    ejecutable(datos, "TELDRA", true);
    ejecutable(datos, "TELDRA.exe", true);
    dlg::Respuestas::encolar("Aceptar");
    ConexionRemota();
    EXPECT_TRUE(mensaje().contains("no está instalado"));
    EXPECT_TRUE(EscritorioPrueba::iniciados().isEmpty());

    // Not executable in the installation folder: the download address is opened instead.
    ejecutable(instalacion, "TELDRA", false);
    // A folder normally carries execute permission too, so a check of that permission alone would
    // take this one for the tool.
    QDir(instalacion.path()).mkdir("TELDRA.exe");
    settings::SaveSetting("Opciones", "DireccionDescargaTeldra", direccion);
    ConexionRemota();
    EXPECT_TRUE(EscritorioPrueba::iniciados().isEmpty());
    ASSERT_EQ(EscritorioPrueba::abiertos().size(), 1);
    EXPECT_EQ(EscritorioPrueba::abiertos()[0], QUrl(direccion));

    // A download address that is not a web address is not opened.
    settings::SaveSetting("Opciones", "DireccionDescargaTeldra", "file:///usr/bin/xterm");
    dlg::Respuestas::encolar("Aceptar");
    ConexionRemota();
    EXPECT_TRUE(mensaje().contains("no es válida"));
    // Still the one address opened in the step before.
    EXPECT_EQ(EscritorioPrueba::abiertos().size(), 1);

    // Executable in the installation folder: started from there.
    const QString herramienta = ejecutable(instalacion, "TELDRA", true);
    ConexionRemota();
    EXPECT_EQ(EscritorioPrueba::iniciados(), QStringList{QFileInfo(herramienta).absoluteFilePath()});
    EXPECT_EQ(EscritorioPrueba::abiertos().size(), 1);
}

TEST_F(EscritorioTest, HelpOpensTheTopicOfTheContextOrSaysItIsNotInstalled)
{
    dlg::Respuestas::encolar("Aceptar");
    AyudaContexto(4001);
    EXPECT_EQ(mensaje(), QString("La ayuda del programa no está instalada."));
    // A help file in the data folder is not the program's.
    escribir(datos, "jurn.html", "<html></html>");
    dlg::Respuestas::encolar("Aceptar");
    AyudaContenido();
    EXPECT_EQ(mensaje(), QString("La ayuda del programa no está instalada."));
    EXPECT_TRUE(EscritorioPrueba::abiertos().isEmpty());

    // Opening a file for writing does not create its folder, so this one has to be made first.
    QDir(instalacion.path()).mkdir("ayuda");
    const QString ayuda = escribir(instalacion, "ayuda/jurn.html", "<html></html>");
    AyudaContexto(1005);
    AyudaContenido();
    AyudaBuscar();
    ASSERT_EQ(EscritorioPrueba::abiertos().size(), 3);
    // The context number becomes the fragment of the page: 1005 gives #contexto1005. Contents and
    // search both open the page without one.
    QUrl tema = QUrl::fromLocalFile(ayuda);
    tema.setFragment("contexto1005");
    EXPECT_EQ(EscritorioPrueba::abiertos()[0], tema);
    EXPECT_EQ(EscritorioPrueba::abiertos()[1], QUrl::fromLocalFile(ayuda));
    EXPECT_EQ(EscritorioPrueba::abiertos()[2], QUrl::fromLocalFile(ayuda));
}

TEST_F(EscritorioTest, WaitingLetsTheWindowsRunAndTheBeepIsRecorded)
{
    bool atendido = false;
    // A timer of zero still fires only when events are processed, so atendido turns true only if
    // Esperar lets them run.
    QTimer::singleShot(0, [&] { atendido = true; });
    QElapsedTimer reloj;
    reloj.start();
    Esperar(60);
    EXPECT_GE(reloj.elapsed(), 60);
    EXPECT_TRUE(atendido);

    reloj.restart();
    Esperar(0);
    Esperar(-5);
    // no wait at all; the bound is loose so that a loaded machine descheduling the test cannot fail it
    EXPECT_LT(reloj.elapsed(), 1000);

    // Two calls, so that a record which only notes that a beep happened would not pass.
    Pitido();
    Pitido();
    EXPECT_EQ(EscritorioPrueba::pitidos(), 2);
}
