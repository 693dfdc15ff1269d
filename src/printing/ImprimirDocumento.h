#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The document print engine: prints record `numero` of the table that print format `formato` prints, one copy.
//
// A format for the printer of the system ("Ticket" false) prints on the current printer in centimetres, on
// paper of its "Ancho" x "Alto" unless "Pagina Predeterminada": the header section on every page, the lines from
// "Alto Cabecera" down with a page break ("Continua en la siguiente pagina ....") where a row passes "Alto" −
// "Alto Pie", each delivery-note reference line of an invoice as its note (a heading and the note's lines, or
// one row with its total when "Detalle" is false), and the footer below that limit on the last page. A ticket
// format prints on the ticket printer of "TicketModelo" and "TicketPuerto": the header grid, one composed line
// per document line (a delivery note as its one row), and the footer grid followed by the paper cut unless
// `sinCorte`. A record of a single table ("Recibos de Clientes", ...) prints its header only. `soloPie` prints
// the footer alone; `flagCabecera` asks the first page's header for its short form. Page numbers start at 1
// (gNumeroPagina).
//
// Nothing prints, and nothing is said, for a format that does not exist, a "Fichero" that is none of the kinds
// a format prints, or a record that does not exist. No printer installed (for a format of the printer of the
// system or a "[Windows]" ticket model), a "[Windows]" model whose printer is not installed, and a ticket port
// that does not answer are told in a message box and print nothing. A document whose amounts are beyond what its
// figures hold (TotalesDocumento::fueraDeLimite) is refused with calculos::RechazoImporte before anything is printed.
// A value that cannot be read prints empty. A failure of the printer or of the ticket port ends the job: the page
// document is dropped, the port closed, and the error shown with the common error message. So does a reading that
// meets a file busy in another copy (of the format, the record, its lines, its party, its totals, a delivery note it
// includes), at whatever point of the job: nothing of it reaches the printer (a page is dropped, and a ticket is sent
// only once every reading of it is done), and the busy file is said once with the common error message. In every case
// the printer that was current and its font, styles and colour are put back at the end; after the footer alone, which
// ends a ticket printed as it was rung up, the printer its header made way for comes back too
// (DevolverImpresoraTicket).
//
// The job yields to the event loop; a call made while another runs is refused with a message, so that two jobs
// never interleave on one printer.
//
// Returns false when the job was ended by a failure or refused (no printer to print on, the ticket port
// offline, another job running, a busy file, an amount beyond the figures), so that a caller printing several
// copies stops and a print dialog stays open; true otherwise (also when there was nothing to print).
bool ImprimirDocumento(int32_t formato, int32_t numero, bool soloPie = false, bool sinCorte = false,
                       bool flagCabecera = false);

// True while ImprimirDocumento runs.
bool ImprimiendoDocumento();

// The number of copies a copies box asks for: its text as a whole number; the empty text and any text that
// reads as 0 ("0", "00") give one copy.
int32_t NumeroCopias(const QString& texto);

// The key of the record a print dialog prints, from its text ("12"; a fraction rounds half to even); nothing
// for a text that is no number or does not fit 32 bits, so that no copy is printed.
std::optional<int32_t> NumeroRegistro(const QString& texto);
