#include "calculations/LineasRedondeo.h"

#include "calculations/ApoyoCalculos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

using db::Variant;

namespace {

// One IVA rate of the invoice and what its tickets took at it, in money units.
struct Tipo
{
    float porcentaje = 0;
    long long objetivo = 0; // base + IVA
    long long iva = 0;
    long long holgura = 0; // 1 where no base reaches the target: the rate may miss it by a unit
    double base = 0;       // the rate's base on the document's page as it stands
};

// The base whose IVA at `porcentaje` makes `objetivo` with it: b + b × rate = objetivo once b × rate is rounded,
// without a tie at half a unit (which way that goes is the rounding's); nothing where the rounding skips it.
std::optional<long long> BaseQueAlcanza(long long objetivo, float porcentaje)
{
    const double tasa = double(porcentaje) / 100.0;
    const long long cerca = std::llround(double(objetivo) / (1.0 + tasa));
    for (long long b = cerca - 2; b <= cerca + 2; ++b)
        if (std::fabs(double(objetivo - b) - double(b) * double(porcentaje) / 100.0) < 0.5 - 1e-9)
            return b;
    return std::nullopt;
}

// The rates of the invoice: those of the tickets in the order they come, then any other of the rows of the
// document's page `pie` (as it stands, without rounding lines), the exempt one (0 %) last, which also takes what the
// tickets' shares leave of `total`.
std::vector<Tipo> Tipos(const PieDocumento& pie, long long total, const std::vector<TramoTotales>& tramos,
                        double unidad)
{
    std::vector<Tipo> tipos;
    auto de = [&tipos](float porcentaje) -> Tipo& {
        for (Tipo& t : tipos)
            if (t.porcentaje == porcentaje)
                return t;
        tipos.push_back(Tipo{porcentaje});
        return tipos.back();
    };
    long long repartido = 0;
    for (const TramoTotales& tramo : tramos) {
        Tipo& t = de(tramo.porcentaje);
        const long long base = std::llround(double(tramo.base) / unidad);
        const long long iva = std::llround(double(tramo.importe) / unidad);
        t.objetivo += base + iva;
        t.iva += iva;
        repartido += base + iva;
    }
    for (const FilaImpuestos& fila : pie.filas)
        de(fila.porcentajeIVA);
    for (Tipo& t : tipos)
        t.base = pie.BaseAl(t.porcentaje) / unidad;
    de(0).objetivo += total - repartido;
    std::stable_partition(tipos.begin(), tipos.end(), [](const Tipo& t) { return t.porcentaje != 0; });
    for (Tipo& t : tipos)
        t.holgura = t.porcentaje != 0 && !BaseQueAlcanza(t.objetivo, t.porcentaje) ? 1 : 0;
    return tipos;
}

// How far a set of prices leaves the invoice from what it must state, compared in this order: the units by which
// the TOTAL misses, before anything else; the units the rates miss beyond what they may (each beyond its own unit,
// and all the rows together beyond what they may give to make the TOTAL); the units the exempt row holds beyond the
// tickets' exempt amounts, the units the line at 0 % holds beyond one, all the units the rates miss, the lines, the
// size of their prices, and the units by which the IVA is away from the tickets'.
using Coste = std::array<long long, 8>;

// The price of each rounding line in money units, one per rate in the order of the rates, the exempt one last.
using Precios = std::vector<long long>;

// The most whole units by which a rate's IVA is moved to make a TOTAL that moves of a few units of price leave short.
constexpr long long kVeces = 10;

// The units by which the TOTAL's rounding of a net sum near `total` units moves: a Single is written with seven
// significant digits, so from 10^7 units of their last digit (100 000 with cents) a net sum is rounded to tenths, and
// so on; one unit below.
long long MesetaTotal(long long total, double unidad)
{
    const double importe = std::fabs(double(total) * unidad);
    if (importe < 1)
        return 1;
    const double paso = std::pow(10.0, std::floor(std::log10(importe)) - 6) / unidad;
    return std::max(1LL, std::llround(paso));
}

class Busqueda
{
public:
    Busqueda(const DocumentoTotales& documento, std::vector<Tipo> tipos, long long total, double unidad, double factor)
        : documento_(documento), tipos_(std::move(tipos)), total_(total), unidad_(unidad), factor_(factor),
          meseta_(MesetaTotal(total, unidad)), alcance_(3 + meseta_), pasos_(Pasos()), tolerancia_(Tolerancia())
    {
    }

    // The prices from the better of `inicios`, those of the taxed rates moved a few units at a time while the
    // invoice gets nearer, the exempt one set each time to make the TOTAL; where that leaves the TOTAL short, a rate's
    // IVA moved by whole units until it is made, and what that leaves moved nearer again.
    Precios Buscar(std::vector<Precios> inicios)
    {
        Precios mejor;
        Coste coste{};
        for (Precios& p : inicios)
            if (const Coste c = ConExento(p); mejor.empty() || c < coste) {
                coste = c;
                mejor = p;
            }
        Acercar(mejor, coste);
        if (coste[0] != 0 && Alcanzable() && AlcanzarTotal(mejor, coste))
            Acercar(mejor, coste);
        return mejor;
    }

    // The first guess: each taxed rate's price that brings its base to the base that reaches its target (or the
    // nearer of those a unit either side), as the prompt-payment discount leaves it.
    Precios Estimacion() const
    {
        Precios p(tipos_.size(), 0);
        for (size_t i = 0; i + 1 < tipos_.size(); ++i) {
            const Tipo& t = tipos_[i];
            const double propia = t.base;
            std::optional<long long> base = BaseQueAlcanza(t.objetivo, t.porcentaje);
            for (long long d = 1; !base && d <= 2; ++d)
                for (long long cerca : {t.objetivo - d, t.objetivo + d})
                    if (const auto b = BaseQueAlcanza(cerca, t.porcentaje);
                        b && (!base || std::fabs(double(*b) - propia) < std::fabs(double(*base) - propia)))
                        base = b;
            if (base)
                p[i] = std::llround((double(*base) - propia) / factor_);
        }
        return p;
    }

private:
    // `mejor` and its `coste`, the taxed rates' prices moved a few units at a time while the invoice gets nearer.
    void Acercar(Precios& mejor, Coste& coste)
    {
        const size_t gravados = tipos_.size() - 1;
        for (int ronda = 0; ronda < 64; ++ronda) {
            bool mejora = false;
            auto probar = [&](Precios p) {
                const Coste c = ConExento(p);
                if (c < coste) {
                    coste = c;
                    mejor = std::move(p);
                    mejora = true;
                }
            };
            for (size_t paso = 0; paso < pasos_.size() && !mejora; ++paso)
                for (size_t i = 0; i < gravados; ++i)
                    for (long long s : {pasos_[paso], -pasos_[paso]}) {
                        Precios p = mejor;
                        p[i] += s;
                        probar(std::move(p));
                    }
            // two rates at once, where a unit one row takes is a unit another gives up
            for (size_t i = 0; !mejora && i < gravados; ++i)
                for (size_t j = i + 1; j < gravados; ++j)
                    for (const auto& [a, b] :
                         {std::pair(1LL, -1LL), std::pair(-1LL, 1LL), std::pair(1LL, 1LL), std::pair(-1LL, -1LL)}) {
                        Precios p = mejor;
                        p[i] += a;
                        p[j] += b;
                        probar(std::move(p));
                    }
            // where single precision's noise in the net sum makes the TOTAL skip the tickets' figure near where the
            // rate stands, a price further away may make it
            for (size_t i = 0; !mejora && i < gravados; ++i)
                for (long long d = 4, hasta = std::max(6LL, UnidadIVA(i)); d <= hasta; ++d)
                    for (long long s : {d, -d}) {
                        Precios p = mejor;
                        p[i] += s;
                        probar(std::move(p));
                    }
            if (!mejora)
                break;
        }
    }

    // Whether a single can be the TOTAL at all: from 16 777 216 a Single holds only even whole numbers.
    bool Alcanzable() const
    {
        const double total = double(total_) * unidad_;
        return calculos::ImporteAdmitido(total) && calculos::UnidadesMostradas(float(total)) == total_;
    }

    // Where the moves of a few units leave the TOTAL short: from 100 000 the TOTAL is the sum of the net sum written
    // to tenths and the IVA to cents, in single precision, and near the rates' own prices that sum can skip the
    // tickets' figure (933.919,65 and 933.919,75 are sums of them, 933.919,70 is not). A rate's IVA moved by one
    // whole unit, then two, up to kVeces, the exempt row giving the net sum back, makes it: the fewest units that
    // do, and of those the move that leaves the invoice nearest. False, with `mejor` as it was, where none does.
    bool AlcanzarTotal(Precios& mejor, Coste& coste)
    {
        for (long long veces = 1; veces <= kVeces; ++veces) {
            std::optional<std::pair<Precios, Coste>> hallado;
            for (size_t i = 0; i + 1 < tipos_.size(); ++i)
                for (long long signo : {1LL, -1LL}) {
                    Precios p = mejor;
                    p[i] += signo * veces * UnidadIVA(i);
                    const Coste c = ConExento(p);
                    if (c[0] == 0 && (!hallado || c < hallado->second))
                        hallado.emplace(std::move(p), c);
                }
            if (hallado) {
                mejor = std::move(hallado->first);
                coste = hallado->second;
                return true;
            }
        }
        return false;
    }

    // The price of taxed rate i that moves its IVA by about a unit.
    long long UnidadIVA(size_t i) const
    {
        const double tasa = std::fabs(double(tipos_[i].porcentaje)) / 100.0 * factor_;
        return std::clamp(tasa > 0 ? static_cast<long long>(std::ceil(1.0 / tasa)) : 4LL, 4LL, 100LL);
    }

    // The moves of each taxed rate's price, smallest first: one, two and three units, and where the TOTAL rounds
    // the net sum to tenths or more, the move of that rounding.
    std::vector<long long> Pasos() const
    {
        std::vector<long long> pasos = {1, 2, 3};
        if (meseta_ > 3)
            pasos.push_back(meseta_);
        return pasos;
    }

    // The units all the rows may miss by, the exempt one included, to make the TOTAL: the base that moves the IVA of
    // the rate that moves it most by two units, as much again on the row at 0 % that gives it back, and the units by
    // which the TOTAL's rounding moves.
    long long Tolerancia() const
    {
        long long unidad = 25;
        for (size_t i = 0; i + 1 < tipos_.size(); ++i)
            unidad = std::min(unidad, UnidadIVA(i));
        return 2 * 2 * unidad + meseta_;
    }

    // The cost of `p` with the exempt price that makes the TOTAL, set into `p`: the price the TOTAL's shortfall
    // asks for and those a unit either side, then further ones out to what the rounding of the net sum can skip,
    // and none at all.
    Coste ConExento(Precios& p)
    {
        const long long falta = Evaluar(p).second;
        const long long cerca = p.back() + std::llround(double(falta) / factor_);
        Coste mejor{};
        bool hay = false;
        long long elegido = p.back();
        auto probar = [&](long long precio) {
            p.back() = precio;
            const Coste c = Evaluar(p).first;
            if (!hay || c < mejor) {
                mejor = c;
                elegido = precio;
                hay = true;
            }
        };
        for (long long precio : {cerca, cerca - 1, cerca + 1})
            probar(precio);
        for (long long d = 2; mejor[0] != 0 && d <= alcance_; ++d) {
            probar(cerca - d);
            probar(cerca + d);
        }
        if (mejor[0] != 0)
            probar(0);
        p.back() = elegido;
        return mejor;
    }

    // The cost of the document with the rounding lines of `p`, and the units its TOTAL lacks.
    std::pair<Coste, long long> Evaluar(const Precios& p)
    {
        if (const auto it = vistas_.find(p); it != vistas_.end())
            return it->second;
        DocumentoTotales con = documento_;
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i] != 0)
                con.lineas.push_back({std::nullopt, Variant(1.0f), Variant(float(double(p[i]) * unidad_)),
                                      Variant(0.0f), Variant(tipos_[i].porcentaje), Variant(0.0f)});
        const TotalesDocumento t = TotalesComoSeGuardara(con);
        const auto u = [this](double v) { return std::llround(v / unidad_); };
        const PieDocumento& pie = t.pie;
        Coste c{};
        // the TOTAL as the document shows it, which its page and receipts take
        const long long falta = total_ - u(pie.total);
        c[0] = std::llabs(falta);
        for (size_t i = 0; i + 1 < tipos_.size(); ++i) {
            const Tipo& tipo = tipos_[i];
            const long long iva = u(pie.IVAAl(tipo.porcentaje));
            const long long fuera = std::llabs(u(pie.BaseAl(tipo.porcentaje)) + iva - tipo.objetivo);
            c[1] += std::max(0LL, fuera - tipo.holgura);
            c[4] += fuera;
            c[7] += std::llabs(iva - tipo.iva);
        }
        c[2] = std::llabs(u(pie.exento) + u(pie.BaseAl(0)) - tipos_.back().objetivo);
        c[3] = std::max(0LL, std::llabs(p.back()) - 1);
        // a TOTAL made is never given up for the rows, but of the ways to make it, the one whose rows miss least
        c[1] += std::max(0LL, c[4] + c[2] - tolerancia_);
        for (long long precio : p) {
            c[5] += precio != 0 ? 1 : 0;
            c[6] += std::llabs(precio);
        }
        return vistas_[p] = {c, falta};
    }

    const DocumentoTotales& documento_;
    const std::vector<Tipo> tipos_;
    const long long total_;
    const double unidad_;
    const double factor_;     // what the prompt-payment discount leaves of a line
    const long long meseta_;  // the units by which the TOTAL's rounding of the net sum moves
    const long long alcance_; // how far from the price the TOTAL's shortfall asks for an exempt price is sought
    const std::vector<long long> pasos_; // the moves of a taxed rate's price, by size
    const long long tolerancia_;         // what the rows may miss by in all to make the TOTAL
    std::map<Precios, std::pair<Coste, long long>> vistas_;
};

} // namespace

std::vector<RedondeoIVA> LineasRedondeo(const DocumentoTotales& documento, double total,
                                        const std::vector<TramoTotales>& tramos)
{
    const double unidad = calculos::UnidadMoneda();
    const double factor = 1.0 - double(calculos::Redondear(documento.descuentoPP, 4)) / 100.0;
    if (factor <= 0)
        return {};
    // what the tickets total, as a document's TOTAL shows it (from 100 000, to seven figures), rounded once from
    // their exact sum
    const long long objetivo = calculos::UnidadesComoTotal(calculos::Unidades(total));
    std::vector<Tipo> tipos = Tipos(TotalesComoSeGuardara(documento).pie, objetivo, tramos, unidad);
    Busqueda busqueda(documento, tipos, objetivo, unidad, factor);
    const Precios precios = busqueda.Buscar({Precios(tipos.size(), 0), busqueda.Estimacion()});
    std::vector<RedondeoIVA> lineas;
    for (size_t i = 0; i < precios.size(); ++i)
        if (precios[i] != 0)
            lineas.push_back({tipos[i].porcentaje, float(double(precios[i]) * unidad)});
    return lineas;
}
