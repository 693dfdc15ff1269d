#pragma once

#include <QString>
#include <cstdint>

// Printing a ticket while it is rung up, on the ticket printer of "TicketModelo" and "TicketPuerto": a printer of
// the system for a "[Windows]" model (that very printer, made current; its document stays open for the lines
// and the footer), else the serial port or the port file. A failing step is skipped without a word, and a port
// held by another job is left alone and nothing is printed. A reading that meets a file busy in another copy is
// said once with the common error message and sends nothing of the header or line it was for: false, so that the
// till prints the ticket whole at its end instead. A line stopped so also drops what the printer of a "[Windows]"
// model holds of the ticket (none of it has reached the paper), or on a port, where it is on paper, sends the paper
// cut ("TicketCortePapel") below it; and the printer it made way for comes back.
//
// The printer that was current before the ticket printer took its place is remembered until the ticket ends:
// DevolverImpresoraTicket, which the footer calls, gives it back.

// The header section of format `formato` for a ticket not yet stored: company data, the customer `cliente`, the
// sales person `dependiente`, the ticket number `numero` as shown, today's date and the time, composed in the
// character grid and sent line by line, every line of the grid. The format's logo is drawn first unless the
// format is a ticket format and the ticket printer is on a port.
bool ImprimirCabeceraTicket(int32_t formato, QString numero, int32_t cliente, int32_t dependiente);

// One detail line of format `formato`: its "Detalle" elements filled with the six texts (as given, neither cut
// nor formatted), in the font and attributes of the last element. The port is opened and closed for the line.
bool ImprimirLineaTicket(int32_t formato, QString articulo, QString descripcion, QString cantidad, QString precio,
                         const QString& descuento, const QString& importe);

// Ends what a ticket printed as it is rung up has sent, for a ticket that is to print whole instead: on the model's
// printer of the system it is dropped (none of it is on paper yet), on a port, where it is on paper, the paper is
// cut below it ("TicketCortePapel"); then the printer it made way for comes back (DevolverImpresoraTicket).
void AnularTicketInmediato();

// Gives back the printer that a header or line made way for, when the ticket printer it made current still is
// (a job or a choice since then is left as it is), and forgets it. Nothing when none was replaced. A printer that
// can no longer be chosen is skipped.
void DevolverImpresoraTicket();
