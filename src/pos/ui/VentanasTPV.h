#pragma once

// Registers the till's windows: frmTicketVentas, frmClienteTicket and frmFacturarTicket; and puts the scanner's reader
// of the keys ahead of every window of the program, the scanner read from the settings as they stand (LectorTeclas).
void RegistrarVentanasTPV();
