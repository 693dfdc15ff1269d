#pragma once

#include "calculations/TotalesDocumento.h"

#include <vector>

// A line "Redondeo" of an invoice made from tickets: quantity 1, no discount, RE 0, at IVA `iva` (per cent).
struct RedondeoIVA
{
    float iva = 0;
    float precio = 0;
};

// The lines "Redondeo" that, added at the end of `documento` (a sales invoice made from tickets as it will be
// stored: their lines at prices without IVA, and its prompt-payment percentage, which cuts these lines too), make
// its stored TOTAL (TotalesComoSeGuardara) `total` to the money unit, and its page (TotalesDocumento::pie) state at
// each IVA rate what the tickets took at that rate. `tramos` are the tickets' shares of their TOTALs
// (TotalesDocumento::tramosTicket of each ticket, one after another); the target of a rate is the sum of their
// base + IVA at that rate, each a whole number of money units.
//
// A rate that needs one gets a line at that rate, so that its page base + page IVA (the rows of that rate) is its
// target; where no base reaches the target (b + b × rate rounded skips some totals) the rate misses it by one unit,
// and two such rates miss in opposite directions. A line at IVA 0, given last, then makes the TOTAL: it holds what
// the exempt lines' amounts lack of the tickets' (a ticket rounds each line's amount, an invoice does not) and at
// most the one unit that no rate could take. The page's "Total I.V.A." is the IVA of the whole bases rounded once:
// where the rates' own roundings come to a unit more or less (the lines' fractions of a unit add to it), one rate
// misses by that unit, whatever the prices. Where several sets of prices do as well, the fewest lines, then the
// smallest prices, then the IVA nearest the tickets'. Nothing when the document does all that as it stands.
//
// The TOTAL is reached before anything else. Single precision holds it to the cent up to 65 536; from there to
// 131 072 (a Single's step is then 1/128) the sum of the rounded parts misses some cents whatever the parts, and the
// TOTAL is made at the cost of a rate a few cents off, which the line at 0 % takes; beyond, not every cent can be
// held and the TOTAL too may miss. A prompt-payment discount of 100 % leaves no price any effect: nothing is given.
std::vector<RedondeoIVA> LineasRedondeo(const DocumentoTotales& documento, double total,
                                        const std::vector<TramoTotales>& tramos);
