/*
 * Enters the till's three windows in the window registry by name; the customer box goes through a
 * plain factory that makes it without a parent.
 */
#include "pos/ui/VentanasTPV.h"

#include "common/RegistroVentanas.h"
#include "pos/ui/frmClienteTicket.h"
#include "pos/ui/frmFacturarTicket.h"
#include "pos/ui/frmTicketVentas.h"

void RegistrarVentanasTPV()
{
    ventanas::RegistrarQueSeBorra<frmTicketVentas>(QStringLiteral("frmTicketVentas"));
    ventanas::Registrar(QStringLiteral("frmClienteTicket"), [] { return new frmClienteTicket; });
    ventanas::RegistrarQueSeBorra<frmFacturarTicket>(QStringLiteral("frmFacturarTicket"));
}
