#pragma once

#include <QByteArray>
#include <QString>

namespace ports {

// The check that opening makes of a port's device path, made before a path is kept for port `nombre`: it must
// name an existing character device (links are followed). Error 8002 otherwise, with a Spanish text naming the
// port and the path; nothing is created, opened or changed.
void ComprobarRutaDispositivo(const QString& nombre, const QString& ruta);

// The open device file of a port, held by one job at a time within the program: a second open of the same
// device while this one lives is refused with error 8005. Closed and released when destroyed.
//
// Opening never creates or truncates a file: the port's path (Puertos.h) must name an existing character
// device, else error 8002; no O_CREAT, no O_TRUNC. A device that refuses to open gives 8005 when busy and 8010
// otherwise. Writes wait for the device at most kEsperaEscrituraMs, then fail with 8010.
class Dispositivo
{
public:
    static constexpr int kEsperaEscrituraMs = 10000;

    Dispositivo() = default;
    // Opens the device of port `nombre` ("COM 1", "LPT1", "Impresora", ...) for writing, or for reading and
    // writing when `lecturaYEscritura`.
    static Dispositivo Abrir(const QString& nombre, bool lecturaYEscritura);
    ~Dispositivo();
    Dispositivo(Dispositivo&& otro) noexcept;
    Dispositivo& operator=(Dispositivo&& otro) noexcept;
    Dispositivo(const Dispositivo&) = delete;
    Dispositivo& operator=(const Dispositivo&) = delete;

    bool abierto() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const QString& nombre() const { return nombre_; }
    const QString& ruta() const { return ruta_; }

    // Writes every byte, in order. Error 8010 when the device refuses them or does not take them in time.
    void Escribir(const QByteArray& bytes);
    void Cerrar() noexcept;

private:
    int fd_ = -1;
    QString nombre_;
    QString ruta_;
    QString llave_; // the device as the lock knows it
};

} // namespace ports
