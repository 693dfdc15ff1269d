/*
 * Opens character devices for the ports, writes to them and keeps two jobs of the program from
 * sharing one. Abrir turns the port name into a path, checks it, looks it up in the set enUso(),
 * opens it and checks the open descriptor again. The object then owns both the descriptor and its
 * entry in the set; Cerrar gives up the two together, and a move hands them on. System errors
 * become ErrorJurn with a Spanish text.
 */
#include "platform/ports/Dispositivo.h"

#include "platform/ports/PortError.h"
#include "platform/ports/Puertos.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ports {

namespace {

// Canonical paths of the devices now open, shared by the whole program. An entry lives exactly as
// long as the Dispositivo that holds it is open.
QSet<QString>& enUso()
{
    static QSet<QString> dispositivos;
    return dispositivos;
}

// Turns an errno into an exception: EBUSY gives 8005, anything else 8010, with its own text when
// permission is lacking.
[[noreturn]] void errorApertura(int err, const QString& nombre, const QString& ruta)
{
    switch (err) {
    case EBUSY:
        throw ErrorJurn(ErrPuertoYaAbierto,
                        QStringLiteral("El puerto %1 está ocupado por otro programa (%2).").arg(nombre, ruta));
    case EACCES:
    case EPERM:
        throw ErrorJurn(ErrDispositivoNoDisponible, QStringLiteral("No hay permiso para abrir el dispositivo %2 "
                                                                   "del puerto %1.")
                                                        .arg(nombre, ruta));
    default:
        throw ErrorJurn(ErrDispositivoNoDisponible,
                        QStringLiteral("El dispositivo %2 del puerto %1 no está disponible.").arg(nombre, ruta));
    }
}

[[noreturn]] void noEsDispositivo(const QString& nombre, const QString& ruta)
{
    throw ErrorJurn(ErrPuertoNoValido,
                    QStringLiteral("%2 no es un dispositivo: el puerto %1 no se abre sobre un archivo corriente.")
                        .arg(nombre, ruta));
}

} // namespace

void ComprobarRutaDispositivo(const QString& nombre, const QString& ruta)
{
    struct stat st
    {
    };
    if (ruta.isEmpty())
        throw ErrorJurn(ErrPuertoNoValido,
                        QStringLiteral("No se ha indicado el dispositivo del puerto %1.").arg(nombre));
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0) {
        // Only a path that does not exist is a wrong port (8002). Other failures, such as a folder
        // that may not be searched, are reported like a failed open.
        if (errno == ENOENT || errno == ENOTDIR)
            throw ErrorJurn(ErrPuertoNoValido, QStringLiteral("El puerto %1 no está disponible en este equipo: no "
                                                              "existe el dispositivo %2.")
                                                   .arg(nombre, ruta));
        errorApertura(errno, nombre, ruta);
    }
    if (!S_ISCHR(st.st_mode))
        noEsDispositivo(nombre, ruta);
}

Dispositivo Dispositivo::Abrir(const QString& nombre, bool lecturaYEscritura)
{
    const QString canonico = NombreCanonico(nombre);
    const QString ruta = RutaDispositivo(canonico);
    const QByteArray rutaLocal = QFile::encodeName(ruta);
    ComprobarRutaDispositivo(canonico, ruta);

    // The path with its links resolved is the key, so two port names or links that lead to the
    // same device count as one.
    const QString llave = QFileInfo(ruta).canonicalFilePath();
    if (enUso().contains(llave))
        throw ErrorJurn(ErrPuertoYaAbierto, QStringLiteral("El puerto %1 ya está abierto.").arg(canonico));

    const int modo = lecturaYEscritura ? O_RDWR : O_WRONLY;
    // O_NOCTTY keeps a serial line from becoming the program's controlling terminal, O_CLOEXEC
    // keeps started programs from inheriting the descriptor, and O_NONBLOCK makes a full device
    // answer EAGAIN, on which the time limit of Escribir depends.
    const int fd = ::open(rutaLocal.constData(), modo | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        errorApertura(errno, canonico, ruta);
    // what was checked may have been swapped for a file before the open
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        ::close(fd);
        // The descriptor had to be closed by hand just above, since no Dispositivo owns it yet.
        noEsDispositivo(canonico, ruta);
    }

    Dispositivo d;
    d.fd_ = fd;
    d.nombre_ = canonico;
    d.ruta_ = ruta;
    d.llave_ = llave;
    enUso().insert(llave);
    return d;
}

Dispositivo::~Dispositivo()
{
    Cerrar();
}

// The source is left with -1, so its destructor neither closes the descriptor nor frees the key
// that now belong to this object.
Dispositivo::Dispositivo(Dispositivo&& otro) noexcept
    : fd_(std::exchange(otro.fd_, -1)), nombre_(std::move(otro.nombre_)), ruta_(std::move(otro.ruta_)),
      llave_(std::move(otro.llave_))
{
}

Dispositivo& Dispositivo::operator=(Dispositivo&& otro) noexcept
{
    if (this != &otro) {
        // The device held until now is closed and its key released first; otherwise both would be
        // lost when the fields are overwritten.
        Cerrar();
        fd_ = std::exchange(otro.fd_, -1);
        nombre_ = std::move(otro.nombre_);
        ruta_ = std::move(otro.ruta_);
        llave_ = std::move(otro.llave_);
    }
    return *this;
}

void Dispositivo::Cerrar() noexcept
{
    // Makes a second call harmless: the descriptor number may already belong to another file, and
    // the key to another Dispositivo.
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    enUso().remove(llave_);
}

void Dispositivo::Escribir(const QByteArray& bytes)
{
    if (fd_ < 0)
        throw ErrorJurn(ErrPuertoCerrado, QStringLiteral("El puerto %1 no está abierto.").arg(nombre_));
    QElapsedTimer reloj;
    reloj.start();
    qsizetype hechos = 0;
    while (hechos < bytes.size()) {
        // The device may take only part: of 100 bytes it may accept 60, and the next turn offers
        // the remaining 40.
        const ssize_t n = ::write(fd_, bytes.constData() + hechos, size_t(bytes.size() - hechos));
        if (n > 0) {
            hechos += n;
            continue;
        }
        // A signal interrupted the call before any byte was taken; it is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            throw ErrorJurn(ErrDispositivoNoDisponible,
                            QStringLiteral("El dispositivo %2 del puerto %1 no admite los datos.").arg(nombre_, ruta_));
        // Reached when nothing was taken, through EAGAIN or a count of 0. Bytes accepted earlier
        // are not undone by the error, so repeating the whole call could print them twice.
        if (reloj.elapsed() > kEsperaEscrituraMs)
            throw ErrorJurn(ErrDispositivoNoDisponible, QStringLiteral("El puerto %1 no acepta los datos: el "
                                                                       "dispositivo no responde.")
                                                            .arg(nombre_));
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 20);
        ::usleep(2000); // some devices report ready at once without taking more bytes
    }
}

} // namespace ports
