#pragma once

#include <QStringList>

namespace tpv {

// The print formats of tickets (those whose "Fichero" is "Tickets de Venta"), in code order, each as the
// options window lists it: the code, " - " and the description ("3 - Ticket 80 mm"). Reads the open company
// (opening the company file of gRutaBD when none is open); when no company can be read, or the query fails,
// the list is empty.
QStringList FormatosTickets();

} // namespace tpv
