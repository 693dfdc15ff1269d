#pragma once

// Prints the sample ticket that shows every effect of the ticket-printer settings (large print, underline,
// second colour, paper cut), with rules of "TicketNumeroColumnas" characters (40 when empty), today's date and
// the time, along the route the settings choose:
// - a "[Windows]" model: on that very printer of the system (not on whatever printer is current), in
//   "Courier New" 10 with the title and totals at 20 bold; the document is ended and the printer's previous
//   font given back; with no printer installed only the box "No existe ninguna impresora instalada en este
//   equipo.";
// - otherwise the port is checked first (the warnings of the check, then "Impresora de tickets no conectada o
//   fuera de línea." and nothing printed); "COM 1" to "COM 6" print on the serial port with the start and end
//   sequences, any other port as lines of the port file (with no printer installed, only the box above).
// A failure while printing stops the ticket: on the Windows route the document is dropped and the font given
// back, a port is closed; the error (8005 when the port is held by a job still running) is raised as ErrorJurn
// for the caller to report with the common error message.
void ImprimirTicketPrueba();
