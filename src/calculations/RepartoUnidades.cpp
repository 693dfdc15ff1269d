#include "calculations/RepartoUnidades.h"

#include "calculations/ApoyoCalculos.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace calculos {

namespace {

// Beyond this size in units the tenths of a millionth that tell a hair below a unit are no longer held by a double.
constexpr double kAjusteHasta = 9e9;
// The size in units up to which a total and the objetivos are shared: past 2^53 a double holds no longer every unit.
constexpr double kMaximoUnidades = 9007199254740992.0;
constexpr long long kMaximoEntero = 9007199254740992;

bool Compartible(double unidades)
{
    return std::fabs(unidades) <= kMaximoUnidades; // false for NaN and infinities
}

} // namespace

std::vector<long long> RepartirUnidades(long long total, const std::vector<double>& objetivos)
{
    const size_t n = objetivos.size();
    if (total > kMaximoEntero || total < -kMaximoEntero)
        RechazarImporte();
    std::vector<long long> partes(n);
    std::vector<double> restos(n);
    __int128 suma = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!Compartible(objetivos[i]))
            RechazarImporte();
        // a value a hair below a whole unit (0,29 held as 0,28999…) counts as that unit
        const double v = std::fabs(objetivos[i]) < kAjusteHasta ? std::round(objetivos[i] * 1e6) / 1e6 : objetivos[i];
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
    // Units over the floors go to the largest remainders, units short come off the smallest ones: every share
    // takes the whole rounds at once, then the rest goes one each in that order.
    const __int128 falta = __int128(total) - suma;
    const __int128 vueltas = falta / __int128(n);
    const size_t resto = size_t(falta < 0 ? -(falta % __int128(n)) : falta % __int128(n));
    for (size_t i = 0; i < n; ++i)
        partes[i] += static_cast<long long>(vueltas);
    for (size_t k = 0; k < resto; ++k)
        partes[orden[falta > 0 ? k : n - 1 - k]] += falta > 0 ? 1 : -1;
    return partes;
}

std::vector<long long> RepartirEnProporcion(long long total, std::vector<double> objetivos)
{
    double suma = 0, tamano = 0;
    for (double o : objetivos) {
        suma += o;
        tamano += std::fabs(o);
    }
    const double diferencia = double(total) - suma;
    if (std::fabs(diferencia) > double(objetivos.size()) + 2 && tamano > 0 && std::isfinite(tamano))
        for (double& o : objetivos)
            o += diferencia * (std::fabs(o) / tamano);
    return RepartirUnidades(total, objetivos);
}

} // namespace calculos
