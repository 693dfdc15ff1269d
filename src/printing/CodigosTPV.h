#pragma once

#include <QString>

// Control sequences of the ticket printer, the customer display and the cash drawer, and the parameter text
// of their serial ports, all read from section "OpcionesTPV" of the settings store.

// The settings section of the till's devices.
inline const QString kSeccionTPV = QStringLiteral("OpcionesTPV");

// Decodes a control-sequence text of decimal codes separated by commas ("27,64") into one character per code,
// each the Windows-1252 character of that byte, so that the text leaves for the device as those very bytes.
// Each piece is read as a whole number (blanks around it allowed; an empty or non-numeric piece counts as 0, so
// "27," gives 27 and a NUL); a value outside 0-255 adds nothing. The empty text gives the empty text. Never fails.
QString CodigosACadena(const QString& codigos);

// The decoded control sequence stored under `clave` of "OpcionesTPV"; the empty text when unset.
QString LeerCodigoTPV(const QString& clave);

// The serial parameter text "speed,parity,data,stop" of a device from the keys `prefijo` followed by
// "VelocidadPuerto", "ParidadPuerto", "DatosPuerto" and "ParadaPuerto" of "OpcionesTPV"; an empty value gives
// "9600", "N", "8" and "1". The values are passed on unchecked: the serial port refuses a wrong text.
QString PuertoSettings(const QString& prefijo);

// Reads a key of "OpcionesTPV" (the empty text when unset).
QString OpcionTPV(const QString& clave);
