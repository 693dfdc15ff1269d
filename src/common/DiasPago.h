#pragma once

#include <QDate>
#include <cstdint>

// Moves the due date of a receipt onto the customer's payment days ("Dia Pago 1", "Dia Pago 2"; 0 = none).
// With day 1 set: a date up to day 1 goes to day 1 of its month; a later date up to day 2 (when set) to
// day 2 of its month; any later date to day 1 of the next month (December goes to January of the next
// year). With only day 2 set the same is done with day 2 alone. A day the target month lacks (31 in April,
// 29 to 31 in February, any day above 31) gives day 28 of that month. Both days 0, or an invalid date:
// the date comes back unchanged.
QDate AjustarFechaDiasPago(const QDate& fecha, int16_t diaPago1, int16_t diaPago2);
