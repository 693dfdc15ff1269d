#include "calculations/RepartoUnidades.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace calculos {

std::vector<long long> RepartirUnidades(long long total, const std::vector<double>& objetivos)
{
    const size_t n = objetivos.size();
    std::vector<long long> partes(n);
    std::vector<double> restos(n);
    long long suma = 0;
    for (size_t i = 0; i < n; ++i) {
        // a value a hair below a whole unit (0,29 held as 0,28999…) counts as that unit
        const double v = std::round(objetivos[i] * 1e6) / 1e6;
        partes[i] = static_cast<long long>(std::floor(v));
        restos[i] = v - double(partes[i]);
        suma += partes[i];
    }
    if (n == 0)
        return partes;
    std::vector<size_t> orden(n);
    std::iota(orden.begin(), orden.end(), size_t(0));
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        if (restos[a] != restos[b])
            return restos[a] > restos[b];
        return std::fabs(objetivos[a]) > std::fabs(objetivos[b]);
    });
    long long falta = total - suma;
    // units over the floors go to the largest remainders; units short come off the smallest ones
    for (size_t k = 0; falta > 0; ++k, --falta)
        ++partes[orden[k % n]];
    for (size_t k = 0; falta < 0; ++k, ++falta)
        --partes[orden[n - 1 - k % n]];
    return partes;
}

} // namespace calculos
