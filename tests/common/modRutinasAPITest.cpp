/*
 * Tests opening through the shell, file look-up and timed pauses. Openings go to a test desktop
 * that records them, and dialogue answers are queued before each call expected to be refused, so
 * the test can then compare what was opened with the messages shown. Look-ups run on real files in
 * a temporary folder, and pauses are measured with a timer.
 */
#include "common/modRutinasAPI.h"
#include "platform/os/Escritorio.h"
#include "support/DialogosPrueba.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using dlg::Respuestas;

namespace {

// A failed ASSERT_TRUE leaves only this helper, so the calling test would carry on without the
// file.
void escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

} // namespace

TEST(AbrirConShellTest, OnlyWebAddressesMailAndExistingPicturesAreOpened)
{
    DialogosPrueba dialogos;
    os::EscritorioPrueba escritorio;
    QTemporaryDir carpeta;
    const QString foto = carpeta.filePath("foto.png");
    // Just a PNG signature and 16 zero bytes: the file is accepted without holding a picture that
    // could be decoded.
    escribir(foto, QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(16, '\0'));
    const QString guion = carpeta.filePath("borrar.sh");
    escribir(guion, "#!/bin/sh\nrm -rf ~\n");
    QFile::setPermissions(guion, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString falsa = carpeta.filePath("falsa.jpg"); // a program named as a picture
    escribir(falsa, "#!/bin/sh\n");

    AbrirConShell("https://www.kelvoran.es/", "open");
    AbrirConShell("mailto:ventas@kelvoran.es?attach=/etc/passwd", "open");
    AbrirConShell(foto, "open");
    AbrirConShell("www.kelvoran.es", "");
    // ASSERT, because the indexed reads below need the four entries to exist.
    ASSERT_EQ(os::EscritorioPrueba::abiertos().size(), 4);
    EXPECT_EQ(os::EscritorioPrueba::abiertos()[0].toString(), QString("https://www.kelvoran.es/"));
    // The ?, = and / come out as %3F, %3D and %2F, so "attach" stays inside the address and does
    // not become a mail field.
    EXPECT_EQ(os::EscritorioPrueba::abiertos()[1].toEncoded(),
              QByteArray("mailto:ventas@kelvoran.es%3Fattach%3D%2Fetc%2Fpasswd"));
    EXPECT_EQ(os::EscritorioPrueba::abiertos()[2].toLocalFile(), QFileInfo(foto).canonicalFilePath());
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());

    const QString refusados[] = {guion,
                                 falsa,
                                 carpeta.filePath("noexiste.png"),
                                 "/bin/sh",
                                 "file:///etc/passwd",
                                 "javascript:alert(1)",
                                 "cmd.exe /c del *.*",
                                 "\\\\servidor\\recurso\\a.exe"};
    for (const QString& r : refusados) {
        // Each refusal shows one message box, which takes one queued answer.
        Respuestas::encolar(dlg::Respuesta::Aceptar);
        AbrirConShell(r, "open");
    }
    // Both targets were opened above with "open"; here the operation alone is the reason for
    // refusal.
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    AbrirConShell("https://www.kelvoran.es/", "runas");
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    AbrirConShell(foto, "print");

    EXPECT_EQ(os::EscritorioPrueba::abiertos().size(), 4);
    EXPECT_TRUE(os::EscritorioPrueba::iniciados().isEmpty());
    // Eight refused targets plus two refused operations make ten; the four openings added none.
    ASSERT_EQ(Respuestas::mostrados().size(), 10);
    for (const dlg::Mostrado& m : Respuestas::mostrados())
        EXPECT_EQ(m.icono, dlg::Icono::Exclamacion) << m.texto.toStdString();
    // Index 8 is the first message after the loop's eight, the "runas" one.
    EXPECT_EQ(Respuestas::mostrados()[8].texto,
              QString("No se puede abrir \"https://www.kelvoran.es/\": la operación \"runas\" no está permitida."));
}

TEST(BuscarFicheroTest, FirstNormalFileThatMatches)
{
    QTemporaryDir carpeta;
    const QDir d(carpeta.path());
    escribir(d.filePath("JURN.exe"), "x");
    // Created before a.txt, so "*.txt" giving a.txt cannot come from creation order.
    escribir(d.filePath("b.txt"), "x");
    escribir(d.filePath("a.txt"), "x");
    escribir(d.filePath(".oculto.txt"), "x");
    ASSERT_TRUE(d.mkdir("carpeta.txt"));

    // An empty nombre means no match. "?.TXT" finding a.txt shows that case is ignored.
    struct Caso
    {
        QString ruta;
        QString nombre;
    } casos[] = {
        {d.filePath("jurn.EXE"), "JURN.exe"}, // the name as the folder holds it
        {d.filePath("*.txt"), "a.txt"},       // neither the hidden file nor the folder
        {d.filePath("?.TXT"), "a.txt"},       {d.filePath(".oculto.txt"), ""}, {d.filePath("carpeta.txt"), ""},
        {d.filePath("nada.*"), ""},           {d.filePath("falta/a.txt"), ""}, {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BuscarFichero(c.ruta), c.nombre) << c.ruta.toStdString();

    // The current folder is shared by the whole process, so it is restored before the temporary
    // one is removed.
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(carpeta.path());
    EXPECT_EQ(BuscarFichero("b.*"), QString("b.txt"));
    QDir::setCurrent(anterior);
}

TEST(EsperarTest, PausesForTheTimeGiven)
{
    QElapsedTimer reloj;
    reloj.start();
    Esperar(60);
    // Allows 5 ms less than the 60 requested, for timer rounding.
    EXPECT_GE(reloj.elapsed(), 55);
    reloj.restart();
    Esperar(0);
    Esperar(-5);
    // no wait at all; the bound is loose so that a loaded machine descheduling the test cannot fail it
    EXPECT_LT(reloj.elapsed(), 1000);
}
