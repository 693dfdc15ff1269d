/*
 * Reads the machine's local clock in Ahora, from which Hoy takes its date.
 */
#include "platform/os/Reloj.h"

namespace os {

QDate Hoy()
{
    return Ahora().date();
}

QDateTime Ahora()
{
    return QDateTime::currentDateTime();
}

} // namespace os
