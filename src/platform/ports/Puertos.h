#pragma once

#include <QString>
#include <QStringList>

// The names of the device ports and the device files they stand for. The serial ports are "COM 1" to
// "COM 6" (with a blank), the parallel ports "LPT1" and "LPT2"; "Impresora" is the same port as "LPT1".
// Each port's device path is kept in the settings store, section "Puertos", key the port's name ("COM 1",
// "LPT1"); unset, "COM n" is /dev/ttyS(n-1) and "LPTn" /dev/lp(n-1).
namespace ports {

inline const QString kSeccionPuertos = QStringLiteral("Puertos");
inline constexpr int kPuertosSerie = 6;

// "LPT1" for "Impresora"; any other text unchanged.
QString NombreCanonico(const QString& nombre);
// True for "COM 1" to "COM 6", exactly as written.
bool EsPuertoSerie(const QString& nombre);
// True for "LPT1", "LPT2" and "Impresora".
bool EsPuertoParalelo(const QString& nombre);
// "COM n" for n in 1-6.
QString NombrePuertoSerie(int numero);

// The device path a known port name has when none is kept: /dev/ttyS(n-1) for "COM n", /dev/lp(n-1) for "LPTn".
// Error 8002 for any other name.
QString RutaPredeterminada(const QString& nombre);
// The device path of a known port name (serial or parallel). Error 8002 for any other name, the empty
// text included.
QString RutaDispositivo(const QString& nombre);
// Keeps `ruta` as the device of the port; the empty text goes back to the default. Error 8002 for an
// unknown port name.
void CambiarRutaDispositivo(const QString& nombre, const QString& ruta);

// The devices of this computer a port can stand on, each an existing character device, in this order: serial
// ports with a UART behind them (/dev/ttyS*), USB-serial adapters (/dev/ttyUSB*, /dev/ttyACM*, and their names
// that survive unplugging, /dev/serial/by-id/*), USB printers (/dev/usb/lp*) and parallel ports (/dev/lp*).
QStringList DispositivosPresentes();

} // namespace ports
