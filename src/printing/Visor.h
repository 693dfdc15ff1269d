#pragma once

#include <QString>
#include <cstdint>

// The customer display on a serial port: "PuertoVisor" ("COM 1" to "COM 6"; any other text is serial port 2)
// with the parameters of PuertoSettings("Visor") and the sequences "VisorInicioDatos", "VisorFinDatos",
// "VisorJuegoCaracteres", "VisorBorrado", "VisorPosicionar1" and "VisorPosicionar2" of "OpcionesTPV".
// Each command opens the port, empties its input, sends the command and closes the port again; a port held by
// a job still running is left alone (8005).
// Neither routine raises: the till calls them while it sells, and a display that does not answer must not stop
// a sale. A failing command stops the routine with the port closed.

// Sets the display's port and parameters (kept for the lines), then sends start + character set + end and,
// in a second command, start + clear + end, yielding to the event loop around each closing. A failure is
// reported here with the common error message (empty place), once, when the till starts.
void VisorInicializar();

// Shows `texto` on line 1 (`linea` 1) or line 2 (any other value, when "VisorNumLineas" is 2 or more; with
// fewer lines the first line is overwritten): first the positioning command (start + position + end), then the
// text padded with blanks or cut to "VisorCaracteresLinea" characters (0 when unset: the empty text), bare.
// Uses the port and parameters VisorInicializar left; yields once at the end. A failure shows nothing.
void VisorMostrarLinea(QString texto, int16_t linea);
