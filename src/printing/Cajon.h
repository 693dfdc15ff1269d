#pragma once

// Opens the cash drawer by sending the sequence "Texto" of "OpcionesTPV" to "PuertoCajon":
// - "COM 1" to "COM 6": on the drawer's serial port with the parameters of PuertoSettings("") (the keys
//   "VelocidadPuerto", "ParidadPuerto", "DatosPuerto", "ParadaPuerto"), bare; a yield before and after closing;
// - any other port ("Impresora" is "LPT1"): with no printer installed, only the box "No existe ninguna impresora
//   instalada en este equipo." and nothing sent; otherwise the sequence as one line of the port file (followed
//   by 13 and 10), then a yield.
// Never raises: the till calls it after every sale, and a drawer that does not answer must not stop one. A
// failure (a port that does not open, wrong parameters, a refused write; 8005 when the port is held by a job
// still running) stops the opening, is reported here with the common error message (empty place) and the
// serial port this call opened is closed.
void AbrirCajon();
