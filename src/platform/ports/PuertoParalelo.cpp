/*
 * Writes lines and raw bytes to a parallel printer and queries its status. PuertoParalelo owns a
 * Dispositivo from its constructor on and sends everything through it. ConsultarEstadoParalelo
 * opens the port for itself alone, or calls the substitute query if one is set, and
 * FallosDeEstadoLp translates the printer's lines into FalloParalelo bits.
 */
#include "platform/ports/PuertoParalelo.h"

#include "platform/Error.h"
#include "platform/text/Cp1252.h"

#include <cerrno>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace ports {

PuertoParalelo::PuertoParalelo(const QString& nombre) : dispositivo_(Dispositivo::Abrir(nombre, false))
{
    // A printer behind a terminal line (a USB-serial adapter): no line-end translation of the bytes.
    termios t{};
    // A true printer device is not a terminal and skips this. On a terminal, OPOST could turn each
    // byte 10 into 13 and 10 and spoil the printer's commands.
    if (::isatty(dispositivo_.fd()) && ::tcgetattr(dispositivo_.fd(), &t) == 0) {
        t.c_oflag &= ~tcflag_t(OPOST);
        ::tcsetattr(dispositivo_.fd(), TCSANOW, &t);
    }
}

void PuertoParalelo::EscribirLinea(const QString& texto)
{
    Escribir(cp1252::Codificar(texto) + "\r\n");
}

void PuertoParalelo::Escribir(const QByteArray& bytes)
{
    dispositivo_.Escribir(bytes);
}

// Two of the lines mean a fault when low, so a status of 0 is not "no faults": it gives 0x0400 |
// 0x0800 = 0x0C00. Generico and Timeout are not set here.
unsigned FallosDeEstadoLp(int estado)
{
    unsigned fallos = 0;
    if (!(estado & LP_PERRORP)) // the error line is active low
        fallos |= unsigned(FalloParalelo::EntradaSalida);
    if (!(estado & LP_PSELECD))
        fallos |= unsigned(FalloParalelo::NoSeleccionado);
    if (estado & LP_POUTPA)
        fallos |= unsigned(FalloParalelo::SinPapel);
    return fallos;
}

namespace {

std::function<EstadoParalelo(const QString&)>& consultaSustituta()
{
    static std::function<EstadoParalelo(const QString&)> consulta;
    return consulta;
}

EstadoParalelo consultarDispositivo(const QString& nombre)
{
    EstadoParalelo estado;
    Dispositivo d;
    try {
        d = Dispositivo::Abrir(nombre, false);
    } catch (const ErrorJurn&) {
        // Still with its initial values: abierto false and codigoApertura -1.
        return estado;
    }
    estado.abierto = true;
    estado.codigoApertura = d.fd();
    int lineas = 0;
    // Any failure other than the two below leaves leido false with abierto true. The port is
    // closed on return, when `d` is destroyed.
    if (::ioctl(d.fd(), LPGETSTATUS, &lineas) == 0) {
        estado.leido = true;
        estado.fallos = FallosDeEstadoLp(lineas);
    } else if (errno == ENOTTY || errno == EINVAL) {
        estado.leido = true; // a device without status lines: nothing to report
    }
    return estado;
}

} // namespace

EstadoParalelo ConsultarEstadoParalelo(const QString& nombre)
{
    // An empty std::function tests as false, which is how the device query comes back.
    if (consultaSustituta())
        return consultaSustituta()(nombre);
    return consultarDispositivo(nombre);
}

void UsarConsultaEstadoParalelo(std::function<EstadoParalelo(const QString&)> consulta)
{
    consultaSustituta() = std::move(consulta);
}

} // namespace ports
