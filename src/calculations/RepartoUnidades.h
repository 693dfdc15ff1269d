#pragma once

#include <vector>

// Sharing a rounded amount out to the money unit, so that the shares add up to it exactly.
namespace calculos {

// Shares `total` (whole units) out over `objetivos` (what each share would be unrounded, in units) by the
// largest remainder: each share starts at the floor of its objetivo and the units left over go one each to the
// shares with the largest remainders (equal remainders: the larger objetivo, then the earlier one); when the total
// is below the floors, the shares with the smallest remainders give one back. So the shares add up to `total`
// and, when `total` is the rounded sum of the objetivos, each is its objetivo rounded up or down. A difference
// larger than the number of shares goes round them again. No objetivos: nothing (the total has nowhere to go).
std::vector<long long> RepartirUnidades(long long total, const std::vector<double>& objetivos);

} // namespace calculos
