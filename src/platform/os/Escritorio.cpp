/*
 * Hands web addresses, mail addresses, pictures and the help page to the desktop, and starts the
 * remote-assistance tool. AbrirConEscritorio sorts its text by scheme and passes it to abrirWeb,
 * abrirCorreo or abrirImagen, which end in abrirUrl unless they refuse it. abrirUrl,
 * iniciarPrograma and Pitido first look at one shared record, prueba(): while an EscritorioPrueba
 * keeps it active they note the request there and go no further. Messages go through dlg::MsgBox
 * in both modes.
 */
#include "platform/os/Escritorio.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace os {

namespace {

struct Prueba
{
    bool activa = false;
    QList<QUrl> abiertos;
    QStringList iniciados;
    int pitidos = 0;
};

// A function-local static, so the record exists from its first use, whatever the order in which
// other globals are built.
Prueba& prueba()
{
    static Prueba p;
    return p;
}

QString gCarpetaInstalacion;

// The recorded branch gives true, so under test the callers follow the same path as when the
// desktop accepts the address.
bool abrirUrl(const QUrl& url)
{
    if (prueba().activa) {
        prueba().abiertos.append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool iniciarPrograma(const QString& programa)
{
    if (prueba().activa) {
        prueba().iniciados.append(programa);
        return true;
    }
    // Started without arguments and with its own folder as working directory, not the one this
    // program happens to be in.
    return QProcess::startDetached(programa, {}, QFileInfo(programa).absolutePath());
}

void avisar(const QString& texto)
{
    dlg::MsgBox(texto, dlg::Icono::Exclamacion);
}

void rechazar(const QString& texto)
{
    avisar(QStringLiteral("No se puede abrir \"%1\": solo se abren direcciones web (http o https), direcciones de "
                          "correo y ficheros de imagen (bmp, gif, jpg o png).")
               .arg(texto));
}

bool esImagen(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Eight bytes are enough for the longest signature, that of PNG. A shorter or empty file
    // simply matches none and gives false.
    const QByteArray c = f.read(8);
    return c.startsWith("BM") || c.startsWith("GIF87a") || c.startsWith("GIF89a") || c.startsWith("\xFF\xD8\xFF") ||
           c.startsWith("\x89PNG\r\n\x1A\n");
}

bool abrirWeb(const QString& texto)
{
    const QUrl url(texto, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // The scheme is checked here too because ConexionRemota passes the text of a setting directly,
    // without going through AbrirConEscritorio.
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"http" && esquema != u"https")) {
        avisar(QStringLiteral("La dirección web \"%1\" no es válida.").arg(texto));
        return false;
    }
    return abrirUrl(url);
}

bool abrirCorreo(const QString& direccion)
{
    const QByteArray codificada = QUrl::toPercentEncoding(direccion, "@");
    return abrirUrl(QUrl::fromEncoded("mailto:" + codificada, QUrl::StrictMode));
}

bool nombreDeImagen(const QFileInfo& fi)
{
    // suffix() is what follows the last dot, so "foto.jpg.exe" counts as "exe" and is refused.
    static const QStringList extensiones{"bmp", "gif", "jpg", "jpeg", "png"};
    return extensiones.contains(fi.suffix().toLower());
}

bool abrirImagen(const QString& texto)
{
    const QFileInfo dado(texto);
    if (!nombreDeImagen(dado)) {
        rechazar(texto);
        return false;
    }
    // Must come before canonicalFilePath, which gives an empty text for a missing file. A link
    // whose target is gone also ends here.
    if (!dado.exists()) {
        avisar(QStringLiteral("No existe el fichero de imagen \"%1\".").arg(texto));
        return false;
    }
    // The desktop opens the file that the links lead to, so that file itself must be a picture by its name and
    // its content; a link named like a picture leads nowhere else.
    const QFileInfo real(dado.canonicalFilePath());
    // isFile turns away a folder called "x.png", which would pass the test of the name.
    if (!real.isFile() || !nombreDeImagen(real)) {
        avisar(QStringLiteral("No se puede abrir \"%1\": lleva a \"%2\", que no es un fichero de imagen bmp, gif, "
                              "jpg o png.")
                   .arg(texto, real.filePath()));
        return false;
    }
    if (!esImagen(real.filePath())) {
        avisar(QStringLiteral("El fichero \"%1\" no es una imagen bmp, gif, jpg o png.").arg(texto));
        return false;
    }
    // The resolved path is handed over, not the text received, so the desktop gets the same path
    // whose name and content were just checked.
    return abrirUrl(QUrl::fromLocalFile(real.filePath()));
}

// The HTML help of the installation folder, or the empty text.
QString ficheroAyuda()
{
    // QDir takes an empty path as the current directory, so without this test the help would be
    // looked for wherever the program was launched.
    if (CarpetaInstalacion().isEmpty())
        return QString();
    const QDir carpeta(CarpetaInstalacion());
    for (const QString& nombre : {QStringLiteral("jurn.html"), QStringLiteral("ayuda/jurn.html")}) {
        const QFileInfo fi(carpeta.filePath(nombre));
        if (fi.isFile())
            return fi.absoluteFilePath();
    }
    return QString();
}

void mostrarAyuda(const QString& ancla)
{
    const QString fichero = ficheroAyuda();
    if (fichero.isEmpty()) {
        dlg::MsgBox(QStringLiteral("La ayuda del programa no está instalada."), dlg::Icono::Informacion);
        return;
    }
    QUrl url = QUrl::fromLocalFile(fichero);
    if (!ancla.isEmpty())
        url.setFragment(ancla);
    abrirUrl(url);
}

} // namespace

bool AbrirConEscritorio(const QString& archivoODireccion)
{
    const QString t = archivoODireccion.trimmed();
    if (t.isEmpty()) {
        avisar(QStringLiteral("No hay ninguna dirección ni fichero que abrir."));
        return false;
    }
    static const QRegularExpression conEsquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = conEsquema.match(t);
    if (m.hasMatch()) {
        const QString esquema = m.captured(1).toLower();
        if (esquema == u"mailto")
            return abrirCorreo(t.mid(m.capturedLength()));
        if (esquema == u"http" || esquema == u"https")
            return abrirWeb(t);
        rechazar(t);
        return false;
    }
    if (t.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return abrirWeb(QStringLiteral("http://") + t);
    return abrirImagen(t);
}

void Esperar(int milisegundos)
{
    if (milisegundos <= 0)
        return;
    QDeadlineTimer fin(milisegundos);
    while (!fin.hasExpired()) {
        // Timers and other events that are not user input are still handled here, so their code
        // can run before the caller's next line. Without an application object the loop only
        // sleeps.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Short sleeps keep the windows repainting and do not overshoot the end: with 12 ms left
        // it sleeps about 5, 5 and 2.
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(fin.remainingTime(), 0, 5)));
    }
}

void Pitido()
{
    if (prueba().activa) {
        ++prueba().pitidos;
        return;
    }
    QApplication::beep();
}

void AyudaContenido()
{
    mostrarAyuda(QString());
}

void AyudaBuscar()
{
    mostrarAyuda(QString());
}

void AyudaContexto(int contexto)
{
    // Context 120 opens "#contexto120"; 0 gets an anchor as well, "#contexto0", unlike the
    // contents and the search.
    mostrarAyuda(QStringLiteral("contexto%1").arg(contexto));
}

void ConexionRemota()
{
    const QDir carpeta(CarpetaInstalacion());
    for (const QString& nombre : {QStringLiteral("TELDRA"), QStringLiteral("TELDRA.exe")}) {
        // As in ficheroAyuda, an empty folder would mean the current directory, and a TELDRA found
        // there must not be started.
        if (CarpetaInstalacion().isEmpty())
            break;
        const QFileInfo fi(carpeta.filePath(nombre));
        if (fi.isFile() && fi.isExecutable()) {
            iniciarPrograma(fi.absoluteFilePath());
            return;
        }
    }
    const QString direccion =
        settings::GetSetting(QStringLiteral("Opciones"), QStringLiteral("DireccionDescargaTeldra"));
    if (direccion.trimmed().isEmpty()) {
        dlg::MsgBox(QStringLiteral("El programa de conexión remota no está instalado y no hay ninguna dirección "
                                   "de descarga configurada."),
                    dlg::Icono::Informacion);
        return;
    }
    abrirWeb(direccion.trimmed());
}

QString CarpetaInstalacion()
{
    if (!gCarpetaInstalacion.isEmpty())
        return gCarpetaInstalacion;
    // applicationDirPath needs the application object; before it exists the folder is empty, and
    // the callers must test for that.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void UsarCarpetaInstalacion(const QString& carpeta)
{
    gCarpetaInstalacion = carpeta;
}

EscritorioPrueba::EscritorioPrueba()
{
    // Starts from a clean record. The state is one for the whole program, so these objects must
    // not overlap: the end of either one switches recording off for both.
    prueba() = Prueba();
    prueba().activa = true;
}

EscritorioPrueba::~EscritorioPrueba()
{
    prueba() = Prueba();
}

// The reference is to the shared record itself: it grows with later requests and is emptied when
// the object ends, so copy it to keep it longer.
const QList<QUrl>& EscritorioPrueba::abiertos()
{
    return prueba().abiertos;
}

const QStringList& EscritorioPrueba::iniciados()
{
    return prueba().iniciados;
}

int EscritorioPrueba::pitidos()
{
    return prueba().pitidos;
}

} // namespace os
