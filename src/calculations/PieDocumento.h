#pragma once

#include <optional>
#include <vector>

// The figures of a document's page as a customer, an adviser or an inspector adds them up: the rows of the tax
// table and the totals beside them, each a whole number of money units (cents with two money decimals), so that
//
//   sumaBruto − dtosLineales = suma,   suma − importeDtoPP = sumaNeto = baseImponible + exento,
//   Σ base = baseImponible,   Σ cuotaIVA = importeIVA,   Σ cuotaRE = importeRE,
//   baseImponible + exento + importeIVA + importeRE − retencion + gastos + portes = total,
//
// where `total` is the document's TOTAL as it has always been computed and shown: the single-precision
// TotalesDocumento::total written to its seven significant digits, its whole part never cut, at the money
// decimals (UnidadesMostradas, so the single 105089,84 is 105.089,80). The rounded totals (gross sum, IVA, RE, the
// prompt-payment discount, the withholding, expenses, freight, the TOTAL) are each the figure the program has
// always shown for them, taken the same way; the rows are their shares, by the largest remainder
// (RepartirEnProporcion), so that each printed figure is within a unit of its unrounded value, or, beyond 100 000,
// within its part of the rounding of the total it shares. On a ticket, whose prices hold IVA, the RE takes no part
// in the TOTAL (the till writes none): there base + exempt + IVA is the TOTAL.
struct FilaImpuestos
{
    float porcentajeIVA = 0; // 0: lines that carry RE and no IVA
    float porcentajeRE = 0;  // 0: none
    double base = 0;
    double cuotaIVA = 0;
    double cuotaRE = 0;
};

struct PieDocumento
{
    double sumaBruto = 0;
    double dtosLineales = 0;
    double suma = 0;
    double importeDtoPP = 0;
    double sumaNeto = 0;
    double baseImponible = 0;
    double exento = 0; // the lines at IVA 0 % that carry no RE either
    double importeIVA = 0;
    double importeRE = 0;
    double retencion = 0;
    double gastos = 0;
    double portes = 0;
    double total = 0;
    // One row per IVA rate and the RE rate its lines carry, in the order the lines first bring them (a delivery
    // note's lines at the place of the line that names it), so that each RE stands on the row of its IVA.
    std::vector<FilaImpuestos> filas;

    // The sums of the rows whose IVA (or RE) rate is exactly `porcentaje`.
    double BaseAl(float porcentaje) const;
    double IVAAl(float porcentaje) const;
    double REAl(float porcentaje) const;
};

struct TotalesDocumento;

// What the lines of one IVA rate and one RE rate bring to a document's bases, unrounded and net of the prompt-
// payment discount, as the totals gather it.
struct BaseTasas
{
    float porcentajeIVA = 0;
    float porcentajeRE = 0;
    double base = 0;
};

// The page of a document whose totals are `t` (a top-level computation, not a ticket's): `pares` in the order the
// lines bring them, `exento` what the lines at IVA 0 % without RE bring (nothing when there are none).
PieDocumento PieDeTotales(const TotalesDocumento& t, const std::vector<BaseTasas>& pares, std::optional<double> exento);

// One rate of a ticket: its share of the TOTAL in whole money units, parted into base and IVA.
struct ParteTicket
{
    float porcentaje = 0;
    long long base = 0;
    long long iva = 0;
};

// The page of a ticket: its rows are its rates' shares of the TOTAL (`partes`, whose floats are
// TotalesDocumento::tramosTicket), the rate of 0 % its exempt amount, or a row of its own when those lines carry
// RE; the RE of a row is that of its lines (`pares`), its amount a share of the rounded RE, which the TOTAL of a
// ticket does not hold.
PieDocumento PieDeTicket(const TotalesDocumento& t, const std::vector<ParteTicket>& partes,
                         const std::vector<BaseTasas>& pares);
