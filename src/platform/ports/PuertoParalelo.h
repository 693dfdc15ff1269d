#pragma once

#include "platform/ports/Dispositivo.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

namespace ports {

// A port written as a file of lines: "LPT1", "LPT2" or "Impresora" (the same as "LPT1"), opened for writing
// on its device path (Puertos.h) and held by this object alone until it is closed or destroyed. Opening
// raises the errors of Dispositivo: a path that is not a device is refused and left untouched.
class PuertoParalelo
{
public:
    explicit PuertoParalelo(const QString& nombre);

    // The text in Windows-1252 followed by the bytes 13 and 10.
    void EscribirLinea(const QString& texto);
    // The bytes as they are.
    void Escribir(const QByteArray& bytes);
    void Cerrar() noexcept { dispositivo_.Cerrar(); }
    bool abierto() const { return dispositivo_.abierto(); }
    const QString& nombre() const { return dispositivo_.nombre(); }

private:
    Dispositivo dispositivo_;
};

// Faults a parallel ticket printer reports, with the numbers of the error word the ticket-printer check has
// always tested, listed in the order the check reports them.
enum class FalloParalelo : unsigned
{
    Generico = 0x0010,
    Timeout = 0x0200,
    EntradaSalida = 0x0400,
    NoSeleccionado = 0x0800,
    SinPapel = 0x1000,
};
inline constexpr std::array<FalloParalelo, 5> kOrdenFallos = {FalloParalelo::Generico, FalloParalelo::Timeout,
                                                              FalloParalelo::EntradaSalida,
                                                              FalloParalelo::NoSeleccionado, FalloParalelo::SinPapel};

// What the status query of a parallel port found.
struct EstadoParalelo
{
    bool abierto = false;    // false: the port could not be opened ("Error de apertura del puerto")
    int codigoApertura = -1; // the handle value of a failed open, -1
    bool leido = false;      // false (with abierto true): the device did not give its status
    unsigned fallos = 0;     // the FalloParalelo bits found

    bool tiene(FalloParalelo f) const { return (fallos & unsigned(f)) != 0; }
};

// Opens the port (as PuertoParalelo does, so a port held by a job counts as not opened), reads the printer's
// status lines and closes it again. A device that has no status lines to give (not a parallel printer) is
// taken as ready: no faults. Never raises: every failure is in the result.
EstadoParalelo ConsultarEstadoParalelo(const QString& nombre);

// The faults of a status byte of a Linux parallel printer: paper out, not selected, error line.
unsigned FallosDeEstadoLp(int estado);

// Puts another status query in place of the device's (tests of the routines that check the printer); an
// empty function goes back to the device.
void UsarConsultaEstadoParalelo(std::function<EstadoParalelo(const QString&)> consulta);

} // namespace ports
