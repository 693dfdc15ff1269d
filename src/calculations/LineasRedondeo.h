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
// its TOTAL as the stored document shows it (TotalesComoSeGuardara, TotalesDocumento::pie) `total` (the sum of the
// tickets' TOTALs, to the money unit) as a TOTAL writes it (calculos::UnidadesComoTotal), and its page state at each
// IVA rate what the tickets took at that rate. `tramos` are the tickets' shares of their TOTALs
// (TotalesDocumento::tramosTicket of each ticket, one after another); the target of a rate is the sum of their base +
// IVA at that rate, each a whole number of money units.
//
// A rate that needs one gets a line at that rate, so that its page base + page IVA (the rows of that rate) is its
// target; where no base reaches the target (b + b × rate rounded skips some totals) the rate misses it by one unit,
// and two such rates miss in opposite directions. A line at IVA 0, given last, then makes the TOTAL: it holds what
// the exempt lines' amounts lack of the tickets' (a ticket rounds each line's amount, an invoice does not) and at
// most the one unit that no rate could take. The page's "Total I.V.A." is the IVA of the whole bases rounded once:
// where the rates' own roundings come to a unit more or less (the lines' fractions of a unit add to it), one rate
// misses by that unit, whatever the prices. Where several sets of prices do as well, the one whose line at 0 % holds
// least, then the fewest lines, then the smallest prices, then the IVA nearest the tickets'. Nothing when the document
// does all that as it stands.
//
// The TOTAL is reached before anything else, and where it can only be reached at some cost to the rates, the line at
// 0 % holds what they miss:
// - The TOTAL rounds the document's net sum, a sum of Singles: where that sum lies within single precision's error of
//   half a unit (its lines' amounts have fractions of a unit: weights, line and prompt-payment discounts), which way it
//   rounds changes from one price to the next, and it can skip the tickets' TOTAL at every price near the rate's own.
//   Then the rate misses by the few units (up to 4 in a sweep of 13 000 tickets of 22 lines) the line at 0 % holds.
// - From 65 536 a Single's step is 1/128, and the sum of the rounded net sum and the rounded IVA reaches the tickets'
//   TOTAL only for some pairs of the two: the TOTAL is made at the cost of a rate off by less than the base that
//   moves its IVA by a unit (5 units at 21 %, 25 at 4 %).
// - From 100 000 (10^7 units) a document's TOTAL is shown, shared into its page and into its receipts to seven
//   significant figures, as it always was (to ten cents; from 1 000 000, to the euro): `total` is then the tickets'
//   TOTAL as a TOTAL shows it, which the invoice reaches, and its page's rows, which add up to it, differ from what
//   the tickets took by what that rounding leaves (up to 5 cents; from 1 000 000, up to 50).
// - There the TOTAL is the net sum written to tenths and the IVA to cents, added in single precision, and near the
//   rates' own prices that sum can skip the tickets' TOTAL (933.919,65 and 933.919,75 are such sums, 933.919,70 is
//   not): a rate's IVA is then moved by as few whole units as make it (up to 10; a rate's row off by a few tens of
//   cents), the line at 0 % giving back the net sum. The TOTAL is never left a step short where a Single can hold it;
//   from 16 777 216 a Single holds no odd euro.
// A prompt-payment discount of 100 % leaves no price any effect: nothing is given.
std::vector<RedondeoIVA> LineasRedondeo(const DocumentoTotales& documento, double total,
                                        const std::vector<TramoTotales>& tramos);
