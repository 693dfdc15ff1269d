#pragma once

#include "calculations/TotalesDocumento.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pruebas {

// An invoice made of tickets, as the test reads it back: its totals as stored (the page that is printed), the
// tickets' shares of their TOTALs (tramosTicket of each, one after another) and the sum of their TOTALs, and the
// price of its line "Redondeo" at IVA 0 when it has one.
struct FacturaDeTickets
{
    TotalesDocumento factura;
    std::vector<TramoTotales> tramos;
    double totalTickets = 0;
    std::optional<double> redondeoExento;
    // It holds lines at IVA 0 of its own (the tickets' exempt lines): its 0 % rounding line corrects their amounts
    // too, so only the exempt row is held to a cent.
    bool conExentas = false;
};

// What the page of such an invoice of up to three IVA rates and an exempt one must state, each break as a text
// (empty when all hold), in cents: its TOTAL is the tickets'; at each IVA rate its base + IVA is what the tickets
// took at that rate within a cent, and to the cent where some base b reaches it (b + b × rate rounded, a tie at half
// a cent counting as no base, since which way it goes is single precision's), but for one cent in all
// (CentimosNoAlcanzados); each row's IVA is within a cent of its base × rate; the exempt row is the tickets' exempt
// amount within a cent; and a 0 % rounding line on an invoice without exempt lines holds no more than a cent.
//
// The one cent: the page's "Total I.V.A." is the IVA of the whole bases rounded once, its rows' IVA shares of it,
// while each rate's target rounds an IVA of its own; where those roundings come to a cent more or less than the
// whole's (the lines' fractions of a cent, a weight, a line or prompt-payment discount, add to it), no price of a
// rounding line changes that, and one rate misses by a cent. Over three rates the roundings leave at most one.
std::string DescuadresFacturaTickets(const FacturaDeTickets& f);

// The cents by which the rates of the page miss targets that some base reaches, over all the rates.
long long CentimosNoAlcanzados(const FacturaDeTickets& f);

// A ticket drawn at random for the sweeps, prices with IVA.
struct LineaAlAzar
{
    float cantidad = 1;
    float precio = 0;
    float descuento = 0;
    float iva = 0;
};
struct TicketAlAzar
{
    std::vector<LineaAlAzar> lineas;
    float descuentoPP = 0;
};

// 1 to 8 lines, each at one of `tipos`: 1 to 12 units, one line in eight negative and one in six weighed (to the
// hundredth), prices from 0,05 to `tope`, a line discount now and then, and a prompt-payment discount on about one
// ticket in four. Drawn from `azar` alone (a fixed seed gives the same tickets everywhere).
TicketAlAzar SortearTicket(std::mt19937& azar, const std::vector<float>& tipos, float tope = 60);

// One to four of the rates 21, 10, 4 and 0 (exempt), in a random order.
std::vector<float> SortearTipos(std::mt19937& azar);

} // namespace pruebas
