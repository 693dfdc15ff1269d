/*
 * Checks, in whole cents, that an invoice made of tickets agrees with them, and draws random
 * tickets to feed such checks. The check gathers the tickets' shares into one target per rate,
 * reads the same amount off the invoice's page and adds a text for each break. The draws come
 * straight from the caller's generator, so their order decides the result: one draw more or less
 * changes what follows for a given seed.
 */
#include "support/CuadreTickets.h"

#include <cmath>
#include <map>
#include <sstream>
#include <utility>

namespace pruebas {

namespace {

// Rounds instead of truncating: 0.29 * 100 is 28.999999999999996 in double and must count as 29.
long long Centimos(double v)
{
    return std::llround(v * 100);
}

bool HayBaseQueAlcanza(long long objetivo, float porcentaje)
{
    // Tries the seven bases around the quotient. At 21 %, 121 cents is reached by 100 + 21, but 3
    // cents is not: bases 2 and 3 carry 0.42 and 0.63 of IVA, which round to totals of 2 and 4.
    for (long long b = std::llround(double(objetivo) / (1 + porcentaje / 100.0)) - 3, fin = b + 6; b <= fin; ++b)
        if (std::fabs(double(objetivo - b) - double(b) * porcentaje / 100.0) < 0.5 - 1e-9)
            return true;
    return false;
}

// The targets of the rates: the tickets' base + IVA at each, the exempt one (0) taking what their shares leave of
// their TOTALs.
std::map<float, long long> Objetivos(const FacturaDeTickets& f)
{
    std::map<float, long long> objetivos;
    long long repartido = 0;
    for (const TramoTotales& t : f.tramos) {
        objetivos[t.porcentaje] += Centimos(t.base) + Centimos(t.importe);
        repartido += Centimos(t.base) + Centimos(t.importe);
    }
    // This entry exists even without shares at 0. With TOTALs of 1000 cents and shares of 999, the
    // cent left over lands here.
    objetivos[0] += Centimos(f.totalTickets) - repartido;
    return objetivos;
}

long long Pagina(const PieDocumento& p, float tasa)
{
    return tasa == 0 ? Centimos(p.exento) + Centimos(p.BaseAl(0)) : Centimos(p.BaseAl(tasa)) + Centimos(p.IVAAl(tasa));
}

} // namespace

long long CentimosNoAlcanzados(const FacturaDeTickets& f)
{
    long long r = 0;
    for (const auto& [tasa, objetivo] : Objetivos(f))
        if (tasa != 0 && HayBaseQueAlcanza(objetivo, tasa))
            r += std::llabs(Pagina(f.factura.pie, tasa) - objetivo);
    return r;
}

std::string DescuadresFacturaTickets(const FacturaDeTickets& f)
{
    std::ostringstream o;
    const PieDocumento& p = f.factura.pie;
    if (Centimos(f.factura.total) != Centimos(f.totalTickets))
        o << "TOTAL " << Centimos(f.factura.total) << " != " << Centimos(f.totalTickets) << "; ";
    for (const auto& [tasa, objetivo] : Objetivos(f))
        if (std::llabs(Pagina(p, tasa) - objetivo) > 1)
            o << "at " << tasa << " %: " << Pagina(p, tasa) << " != " << objetivo << "; ";
    // Catches what the test of each rate lets through: two reachable rates a cent off each add up
    // to 2.
    if (const long long fuera = CentimosNoAlcanzados(f); fuera > 1)
        o << fuera << " cents off targets a base reaches; ";
    for (const FilaImpuestos& fila : p.filas)
        if (std::fabs(double(Centimos(fila.cuotaIVA)) - double(Centimos(fila.base)) * fila.porcentajeIVA / 100.0) >
            1 + 1e-9)
            o << "IVA " << Centimos(fila.cuotaIVA) << " of " << Centimos(fila.base) << " at " << fila.porcentajeIVA
              << " %; ";
    if (f.redondeoExento && !f.conExentas && std::llabs(Centimos(*f.redondeoExento)) > 1)
        o << "0 % rounding line " << *f.redondeoExento << "; ";
    return o.str();
}

TicketAlAzar SortearTicket(std::mt19937& azar, const std::vector<float>& tipos, float tope)
{
    // A bare remainder, because the standard distributions may give other numbers in another
    // library. `n` must not be 0, so `tipos` cannot be empty.
    auto hasta = [&azar](uint32_t n) { return azar() % n; };
    TicketAlAzar t;
    for (uint32_t i = 0, n = 1 + hasta(8); i < n; ++i) {
        LineaAlAzar l;
        l.iva = tipos[hasta(uint32_t(tipos.size()))];
        l.cantidad = float(1 + hasta(12));
        if (hasta(6) == 0)
            l.cantidad = float(1 + hasta(500)) / 100;
        if (hasta(8) == 0)
            l.cantidad = -l.cantidad;
        // With `tope` at 60 the draw is 0 to 5995, so the price runs from 0.05 to 60.00.
        l.precio = float(5 + hasta(uint32_t(tope * 100) - 4)) / 100;
        static const float kDescuentos[] = {5, 10, 12.5f, 33};
        if (hasta(5) == 0)
            l.descuento = kDescuentos[hasta(4)];
        t.lineas.push_back(l);
    }
    static const float kPP[] = {2, 3, 5, 10};
    if (hasta(4) == 0)
        t.descuentoPP = kPP[hasta(4)];
    return t;
}

std::vector<float> SortearTipos(std::mt19937& azar)
{
    std::vector<float> tipos = {21, 10, 4, 0};
    for (size_t i = tipos.size() - 1; i > 0; --i)
        std::swap(tipos[i], tipos[azar() % (i + 1)]);
    tipos.resize(1 + azar() % 4);
    return tipos;
}

} // namespace pruebas
