/*
 * Reads serial parameters from a text, turns them into termios settings and runs a port with them.
 * The number and the parameters can be set while the port is closed; setPortOpen opens the device
 * and applies what is stored, and setSettings applies changes at once if it is open.
 * ParametrosSerie does the parsing and the conversion without touching any device, aplicar carries
 * the result to the line, and Dispositivo does the writing.
 */
#include "platform/ports/PuertoSerie.h"

#include "platform/ports/PortError.h"
#include "platform/ports/Puertos.h"
#include "platform/text/Cp1252.h"

#include <QStringList>

#include <unistd.h>

namespace ports {

namespace {

struct Velocidad
{
    int bps;
    speed_t constante;
};

// The one list of accepted speeds: Leer refuses whatever is not here, so a new speed needs only a
// new entry.
constexpr Velocidad kVelocidades[] = {
    {110, B110},   {300, B300},     {600, B600},     {1200, B1200},   {2400, B2400},     {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
};

[[noreturn]] void malTexto(const QString& texto, const QString& que)
{
    throw ErrorJurn(ErrValorNoValido,
                    QStringLiteral("Los parámetros del puerto serie «%1» no son válidos: %2.").arg(texto, que));
}

speed_t constanteDe(int bps)
{
    for (const Velocidad& v : kVelocidades)
        if (v.bps == bps)
            return v.constante;
    // B0 is no speed of the table, so it can stand for "not found".
    return B0;
}

} // namespace

// " 9600 , n ,8,1.5" gives 9600, 'N', 8 and 1.5. malTexto does not return, so a value that fails
// its test never leaves this function.
ParametrosSerie ParametrosSerie::Leer(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char(','));
    if (partes.size() != 4)
        malTexto(texto, QStringLiteral("deben ser velocidad, paridad, bits de datos y bits de parada separados por "
                                       "comas, como 9600,N,8,1"));
    ParametrosSerie p;
    bool ok = false;
    p.velocidad = partes[0].trimmed().toInt(&ok);
    if (!ok || constanteDe(p.velocidad) == B0)
        malTexto(texto, QStringLiteral("la velocidad %1 no es una de las admitidas").arg(partes[0].trimmed()));
    const QString paridad = partes[1].trimmed().toUpper();
    // The length is tested first because contains looks for a substring: the empty text and "NE"
    // would both be found in "NEOMS".
    if (paridad.size() != 1 || !QStringLiteral("NEOMS").contains(paridad))
        malTexto(texto, QStringLiteral("la paridad debe ser N, E, O, M o S"));
    p.paridad = paridad[0].toLatin1();
    p.datos = partes[2].trimmed().toInt(&ok);
    if (!ok || p.datos < 5 || p.datos > 8)
        malTexto(texto, QStringLiteral("los bits de datos deben ser 5, 6, 7 u 8"));
    const QString parada = partes[3].trimmed();
    if (parada == QLatin1String("1"))
        p.parada = 1;
    else if (parada == QLatin1String("1.5") || parada == QLatin1String("1,5"))
        p.parada = 1.5;
    else if (parada == QLatin1String("2"))
        p.parada = 2;
    else
        malTexto(texto, QStringLiteral("los bits de parada deben ser 1, 1.5 o 2"));
    return p;
}

void PuertoSerie::setCommPort(int numero)
{
    if (numero < 1 || numero > kPuertosSerie)
        throw ErrorJurn(ErrPuertoNoValido, QStringLiteral("El número de puerto serie %1 no es válido: los puertos "
                                                          "son COM 1 a COM %2.")
                                               .arg(numero)
                                               .arg(kPuertosSerie));
    // The open device would stay that of the old number while CommPort and the messages named the
    // new one.
    if (PortOpen())
        throw ErrorJurn(ErrPuertoYaAbierto,
                        QStringLiteral("El puerto %1 está abierto: ciérrelo antes de cambiar de puerto.")
                            .arg(NombrePuertoSerie(puerto_)));
    puerto_ = numero;
}

void PuertoSerie::setSettings(const QString& texto)
{
    // Read, apply, store, in that order: if either of the first two throws, parametros_ and
    // settings_ keep their earlier values.
    const ParametrosSerie p = ParametrosSerie::Leer(texto);
    if (PortOpen())
        aplicar(p);
    parametros_ = p;
    settings_ = texto;
}

termios ParametrosSerie::aplicadoA(termios t) const
{
    ::cfmakeraw(&t);
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | INPCK);
    // Cleared before the new bits are added, since `t` brings the line's former setup and
    // cfmakeraw sets 8 data bits. CS5 is zero on Linux, so adding it over CS8 would change
    // nothing.
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem lines, so a cable without carrier still works; CREAD turns the
    // receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag |= datos == 5 ? CS5 : datos == 6 ? CS6 : datos == 7 ? CS7 : CS8;
    switch (paridad) {
    case 'E':
        t.c_cflag |= PARENB;
        break;
    case 'O':
        t.c_cflag |= PARENB | PARODD;
        break;
    case 'M':
        // CMSPAR makes the parity bit fixed: with PARODD it is 1 (mark), without it 0 (space).
        t.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case 'S':
        t.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    // With "9600,E,7,2" the result is CS7, PARENB and CSTOPB at B9600.
    if (parada > 1)
        t.c_cflag |= CSTOPB;
    ::cfsetispeed(&t, constanteDe(velocidad));
    ::cfsetospeed(&t, constanteDe(velocidad));
    return t;
}

void PuertoSerie::aplicar(const ParametrosSerie& p)
{
    termios t{};
    const int fd = dispositivo_.fd();
    // A character device that is not a terminal fails here with 8010, which is how a wrong device
    // path is noticed. The current setup is the base, so what aplicadoA does not touch is kept.
    if (::tcgetattr(fd, &t) != 0)
        throw ErrorJurn(
            ErrDispositivoNoDisponible,
            QStringLiteral("%1 (%2) no es un puerto serie.").arg(dispositivo_.nombre(), dispositivo_.ruta()));
    t = p.aplicadoA(t);
    if (::tcsetattr(fd, TCSANOW, &t) != 0)
        throw ErrorJurn(
            ErrValorNoValido,
            QStringLiteral("El puerto %1 no admite los parámetros «%2».").arg(dispositivo_.nombre(), settings_));
}

void PuertoSerie::setPortOpen(bool abrir)
{
    if (!abrir) {
        dispositivo_.Cerrar();
        return;
    }
    if (PortOpen())
        throw ErrorJurn(ErrPuertoYaAbierto,
                        QStringLiteral("El puerto %1 ya está abierto.").arg(NombrePuertoSerie(puerto_)));
    // Opened into a local first: if Abrir throws, dispositivo_ is still closed and the call can be
    // repeated.
    Dispositivo d = Dispositivo::Abrir(NombrePuertoSerie(puerto_), true);
    dispositivo_ = std::move(d);
    try {
        aplicar(parametros_);
    } catch (...) {
        // Without this the port would remain open, and its device held, with parameters that were
        // never applied.
        dispositivo_.Cerrar();
        throw;
    }
}

void PuertoSerie::setInBufferCount(int n)
{
    // Checked even when the port is closed; 0 on a closed port does nothing and raises no error.
    if (n != 0)
        throw ErrorJurn(ErrValorNoValido, QStringLiteral("La cuenta del búfer de entrada solo puede ponerse a 0."));
    if (PortOpen())
        ::tcflush(dispositivo_.fd(), TCIFLUSH);
}

void PuertoSerie::Output(const QByteArray& bytes)
{
    // Dispositivo::Escribir would refuse too, but a device that was never opened has no name, and
    // this text can give the port's.
    if (!PortOpen())
        throw ErrorJurn(ErrPuertoCerrado,
                        QStringLiteral("El puerto %1 no está abierto.").arg(NombrePuertoSerie(puerto_)));
    dispositivo_.Escribir(bytes);
}

void PuertoSerie::Output(const QString& texto)
{
    Output(cp1252::Codificar(texto));
}

} // namespace ports
