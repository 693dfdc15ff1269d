#pragma once

#include <QString>

// The checks made before printing: whether any printer is installed, whether the ticket printer is driven
// through a printer of the system, and whether a ticket printer on a parallel port is ready.

// Shows "No existe ninguna impresora instalada en este equipo." (information icon, application title).
void AvisoSinImpresora();

// True when at least one printer is installed.
bool HayImpresoras();

// True when the first nine characters of the ticket printer's model are exactly "[Windows]" (case counts): a
// printer of the system's list rather than one fed with raw bytes on a port.
bool EsImpresoraWindows(const QString& modelo);

// Whether the ticket printer of the setting "TicketPuerto" of "OpcionesTPV" may be used ("Impresora" is "LPT1").
// A serial port "COM 1" to "COM 6" is not tested: true. Any other port is opened, its status read and closed
// again; each fault shows its own message (exclamation icon, title "Impresora de tickets"), the port name followed
// by ". Error de apertura del puerto -1", ". Error en ClearCommError", ". Error genérico", ". Timeout de
// impresora", ". Error de entrada/salida", ". Dispositivo no seleccionado" or ". Sin papel", and makes the result
// false. An unexpected failure is reported with the common error message and the result reached so far is given.
bool ComprobarImpresoraTickets();
