#pragma once

// Registers the till's windows: frmTicketVentas, frmClienteTicket and frmFacturarTicket.
void RegistrarVentanasTPV();
