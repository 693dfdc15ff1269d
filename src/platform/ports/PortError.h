#pragma once

#include "platform/Error.h"

// Error numbers of the device ports, those the serial-port control has always shown.
namespace ports {

enum ErrorNumero : int
{
    ErrValorNoValido = 380,            // a serial parameter text that cannot be applied; an input count but 0
    ErrPuertoNoValido = 8002,          // a port name or number the program does not know, or whose device
                                       // path is missing or is not a device
    ErrPuertoYaAbierto = 8005,         // the port is already open (by this control, another job or program)
    ErrDispositivoNoDisponible = 8010, // the device refuses to open (permission, hardware) or to take the bytes
    ErrPuertoCerrado = 8018,           // writing to a port that is not open
};

} // namespace ports
