#pragma once

#include "platform/ports/PuertoSerie.h"

#include <QString>

// The serial-port controls of the till's devices and the checks of the ticket printer that the device routines
// make. The three controls live for the whole run and keep the port number and parameter text last given to
// them: the customer display relies on that between its set-up and its lines.
namespace tpv {

// The ticket printer's serial port.
ports::PuertoSerie& comImpresora();
// The customer display's serial port.
ports::PuertoSerie& comVisor();
// The cash drawer's serial port.
ports::PuertoSerie& comTicket();

// Lets the event loop run once (pending repaints and events), as the device jobs do between their steps.
void Ceder();

// The port named by a setting, "Impresora" being "LPT1".
QString NombrePuerto(const QString& puerto);
// The port number 1-6 of "COM 1" to "COM 6" (its last character).
int NumeroPuertoSerie(const QString& puerto);

// Raised when a device job finds its port held by another job that is still running: error 8005 with a
// Spanish text naming the port. The other job is left alone.
[[noreturn]] void PuertoOcupado(const QString& puerto);

} // namespace tpv
