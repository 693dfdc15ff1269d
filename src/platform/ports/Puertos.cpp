/*
 * Turns the names of the ports into device paths and lists the devices the computer has. A name is
 * first brought to its canonical form, then checked against the known ports by working out its
 * default path, and last looked up in the settings store, where a kept path wins over the default.
 * Nothing is cached here, so a change of path counts from the next lookup. The list of devices is
 * built apart from this, from the folders under /dev, and does not look at the settings.
 */
#include "platform/ports/Puertos.h"

#include "platform/ports/PortError.h"
#include "platform/settings/Settings.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace ports {

QString NombreCanonico(const QString& nombre)
{
    return nombre == QLatin1String("Impresora") ? QStringLiteral("LPT1") : nombre;
}

bool EsPuertoSerie(const QString& nombre)
{
    for (int n = 1; n <= kPuertosSerie; ++n)
        if (nombre == NombrePuertoSerie(n))
            return true;
    return false;
}

bool EsPuertoParalelo(const QString& nombre)
{
    const QString c = NombreCanonico(nombre);
    return c == QLatin1String("LPT1") || c == QLatin1String("LPT2");
}

QString NombrePuertoSerie(int numero)
{
    return QStringLiteral("COM %1").arg(numero);
}

QString RutaPredeterminada(const QString& nombre)
{
    // The last character is the port's number, and the device files count from 0: "COM 3" gives
    // /dev/ttyS2 and "LPT2" gives /dev/lp1.
    if (EsPuertoSerie(nombre))
        return QStringLiteral("/dev/ttyS%1").arg(nombre.right(1).toInt() - 1);
    if (EsPuertoParalelo(nombre))
        return QStringLiteral("/dev/lp%1").arg(nombre.right(1).toInt() - 1);
    throw ErrorJurn(ErrPuertoNoValido, nombre.isEmpty()
                                           ? QStringLiteral("No se ha indicado ningún puerto.")
                                           : QStringLiteral("El puerto «%1» no existe: los puertos son COM 1 a "
                                                            "COM 6, LPT1 y LPT2.")
                                                 .arg(nombre));
}

QString RutaDispositivo(const QString& nombre)
{
    // "Impresora" and "LPT1" must share one settings key, and RutaPredeterminada needs a name that
    // ends in its digit.
    const QString canonico = NombreCanonico(nombre);
    // Worked out even when a path is kept, because this call is what refuses an unknown name.
    const QString predeterminada = RutaPredeterminada(canonico);
    const QString guardada = settings::GetSetting(kSeccionPuertos, canonico);
    return guardada.isEmpty() ? predeterminada : guardada;
}

void CambiarRutaDispositivo(const QString& nombre, const QString& ruta)
{
    const QString canonico = NombreCanonico(nombre);
    RutaPredeterminada(canonico); // refuses an unknown name
    if (ruta.isEmpty())
        settings::DeleteSetting(kSeccionPuertos, canonico);
    else
        settings::SaveSetting(kSeccionPuertos, canonico, ruta);
}

namespace {

bool esDispositivo(const QString& ruta)
{
    struct stat st
    {
    };
    // stat follows symbolic links, so a by-id link counts as the device it points to, and a
    // dangling link is left out.
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A legacy serial device node exists whether or not a UART answers behind it; the kernel tells which do.
bool tieneUart(const QString& ruta)
{
    QFile tipo(QStringLiteral("/sys/class/tty/%1/type").arg(QFileInfo(ruta).fileName()));
    // Without a readable type file there is nothing to rule the device out, so it stays in the
    // list.
    if (!tipo.open(QIODevice::ReadOnly))
        return true;
    return tipo.readAll().trimmed() != "0";
}

// The devices of a folder whose names match, in natural order (ttyS2 before ttyS10).
QStringList dispositivos(const QString& carpeta, const QString& patron)
{
    QDir dir(carpeta);
    // QDir leaves device files out unless QDir::System is given. A folder that does not exist
    // gives an empty list.
    QStringList nombres = dir.entryList({patron}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    QCollator orden;
    orden.setNumericMode(true);
    std::sort(nombres.begin(), nombres.end(), orden);
    QStringList rutas;
    for (const QString& n : nombres)
        if (esDispositivo(dir.filePath(n)))
            rutas << dir.filePath(n);
    return rutas;
}

} // namespace

// Only the ttyS nodes need the UART test. One adapter can appear twice, under its ttyUSB or ttyACM
// name and under its by-id link.
QStringList DispositivosPresentes()
{
    QStringList todos;
    for (const QString& r : dispositivos(QStringLiteral("/dev"), QStringLiteral("ttyS*")))
        if (tieneUart(r))
            todos << r;
    todos << dispositivos(QStringLiteral("/dev"), QStringLiteral("ttyUSB*"));
    todos << dispositivos(QStringLiteral("/dev"), QStringLiteral("ttyACM*"));
    todos << dispositivos(QStringLiteral("/dev/serial/by-id"), QStringLiteral("*"));
    todos << dispositivos(QStringLiteral("/dev/usb"), QStringLiteral("lp*"));
    todos << dispositivos(QStringLiteral("/dev"), QStringLiteral("lp*"));
    return todos;
}

} // namespace ports
