#pragma once

#include <QStringList>

namespace tpv {

// The print formats of one table or document kind (those whose "Fichero" is `fichero`), in code order, each as
// the print menus and the options window list it: the code, " - " and the description ("3 - Ticket 80 mm").
// Reads the open company (opening the company file of gRutaBD when none is open); when no company can be read,
// or the query fails, the list is empty. A file busy in another copy raises ErrBloqueado.
QStringList FormatosImpresion(const QString& fichero);

// The print formats of tickets: FormatosImpresion of "Tickets de Venta".
QStringList FormatosTickets();

} // namespace tpv
