#pragma once

#include <vector>

// Sharing a rounded amount out to the money unit, so that the shares add up to it exactly.
namespace calculos {

// Shares `total` (whole units) out over `objetivos` (what each share would be unrounded, in units) by the
// largest remainder: each share starts at the floor of its objetivo and the units left over go one each to the
// shares with the largest remainders (equal remainders: the larger objetivo, then the earlier one); when the total
// is below the floors, the shares with the smallest remainders give one back. So the shares add up to `total`
// and, when `total` is the rounded sum of the objetivos, each is its objetivo rounded up or down. A difference
// larger than the number of shares goes round them again: each share takes the whole rounds at once, so the time
// grows with the shares, never with the amount. No objetivos: nothing (the total has nowhere to go). A total or an
// objetivo beyond 2^53 units in size, or not finite, raises ErrorJurn 6 with RechazoImporte (ApoyoCalculos.h):
// no share is computed from a figure a double does not hold.
std::vector<long long> RepartirUnidades(long long total, const std::vector<double>& objetivos);

// The same for a `total` that may stand far from the sum of the objetivos, as a TOTAL of seven significant digits
// stands from its rows' exact bases beyond 100 000 (up to half a unit of its seventh digit): when the two differ by
// more than two units over the number of shares, the difference first goes to each objetivo in proportion to its
// size, so that each share takes its part of that rounding instead of an equal one. Otherwise, and so for every
// total that is the rounded sum of its objetivos, it is RepartirUnidades itself. Raises as RepartirUnidades.
std::vector<long long> RepartirEnProporcion(long long total, std::vector<double> objetivos);

} // namespace calculos
