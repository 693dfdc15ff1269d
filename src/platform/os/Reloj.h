#pragma once

#include <QDate>
#include <QDateTime>

// The program's one clock: today's date and the time of day, both in the local time zone of the machine.
// Every "today" of the program (a new document's date, a ticket's, a report's heading, Date() and Now() in SQL)
// comes from here, and the tests read what they expect from here too, so both agree at any hour.
namespace os {

// Today's local date.
QDate Hoy();

// The local date and time of day, to the millisecond.
QDateTime Ahora();

} // namespace os
