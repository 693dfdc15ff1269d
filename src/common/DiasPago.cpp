/*
 * Picks a day and, where needed, the following month by comparing the date's day with the payment
 * days, and builds the resulting date only at the end.
 */
#include "common/DiasPago.h"

QDate AjustarFechaDiasPago(const QDate& fecha, int16_t diaPago1, int16_t diaPago2)
{
    if (!fecha.isValid() || (diaPago1 == 0 && diaPago2 == 0))
        return fecha;
    const int d = fecha.day();
    int mes = fecha.month();
    int anio = fecha.year();
    int dia = 0;
    bool mesSiguiente = false;
    if (diaPago1 != 0) {
        if (d <= diaPago1) {
            dia = diaPago1;
        } else if (diaPago2 != 0 && d <= diaPago2) {
            dia = diaPago2;
        } else {
            // With days 10 and 25, 28 December comes here and becomes 10 January.
            dia = diaPago1;
            mesSiguiente = true;
        }
    } else {
        dia = diaPago2;
        mesSiguiente = d > diaPago2;
    }
    if (mesSiguiente) {
        if (++mes > 12) {
            mes = 1;
            ++anio;
        }
    }
    // 30 April with day 31 would be 31 April, an invalid QDate, so the result is 28 April.
    const QDate objetivo(anio, mes, dia);
    return objetivo.isValid() ? objetivo : QDate(anio, mes, 28);
}
