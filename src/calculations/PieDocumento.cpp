#include "calculations/PieDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/RepartoUnidades.h"
#include "calculations/TotalesDocumento.h"

#include <cmath>

using calculos::RepartirEnProporcion;

namespace {

// Amounts in whole money units and back.
struct Unidades
{
    double unidad = calculos::UnidadMoneda();
    long long operator()(double v) const { return calculos::Unidades(v); }
    double importe(long long u) const { return double(u) * unidad; }
};

// The rounded totals the TOTAL is made of, in units: each as the program has always shown it.
struct Redondeados
{
    long long total, iva, re, retencion, gastos, portes, dtoPP, bruto;
};

Redondeados RedondeadosDe(const TotalesDocumento& t)
{
    using calculos::UnidadesMostradas;
    return {UnidadesMostradas(t.total),        UnidadesMostradas(t.importeIVA), UnidadesMostradas(t.importeRE),
            UnidadesMostradas(t.retencion),    UnidadesMostradas(t.gastos),     UnidadesMostradas(t.portes),
            UnidadesMostradas(t.importeDtoPP), UnidadesMostradas(t.sumaBruto)};
}

// The sums above the bases: "Suma" is the net sum with the prompt-payment discount given back, and the line
// discounts what the gross sum leaves of it, so that each subtraction on the page comes out.
void Sumas(PieDocumento& p, const Redondeados& r, long long sumaNeto, const Unidades& u)
{
    p.total = u.importe(r.total);
    p.retencion = u.importe(r.retencion);
    p.gastos = u.importe(r.gastos);
    p.portes = u.importe(r.portes);
    p.importeDtoPP = u.importe(r.dtoPP);
    p.sumaBruto = u.importe(r.bruto);
    p.sumaNeto = u.importe(sumaNeto);
    p.suma = u.importe(sumaNeto + r.dtoPP);
    p.dtosLineales = u.importe(r.bruto - sumaNeto - r.dtoPP);
}

// `total` shared out over the rows whose rate (IVA or RE) is not 0, in proportion to each row's printed base ×
// rate, into its cuota.
void RepartirCuotas(std::vector<FilaImpuestos>& filas, long long total, const Unidades& u, float FilaImpuestos::*tasa,
                    double FilaImpuestos::*cuota)
{
    std::vector<double> objetivos;
    std::vector<FilaImpuestos*> conTasa;
    for (FilaImpuestos& f : filas)
        if (f.*tasa != 0) {
            conTasa.push_back(&f);
            objetivos.push_back(f.base / u.unidad * double(f.*tasa) / 100.0);
        }
    const std::vector<long long> partes = RepartirEnProporcion(total, objetivos);
    for (size_t i = 0; i < partes.size(); ++i)
        conTasa[i]->*cuota = u.importe(partes[i]);
}

} // namespace

PieDocumento PieDeTotales(const TotalesDocumento& t, const std::vector<BaseTasas>& pares, std::optional<double> exento)
{
    const Unidades u;
    const Redondeados r = RedondeadosDe(t);
    PieDocumento p;
    // What the bases and the exempt amount must come to for the page to reach the TOTAL as it stands.
    const long long bases = r.total - r.iva - r.re + r.retencion - r.gastos - r.portes;
    Sumas(p, r, bases, u);
    p.importeIVA = u.importe(r.iva);
    p.importeRE = u.importe(r.re);

    std::vector<double> objetivos;
    for (const BaseTasas& b : pares)
        objetivos.push_back(b.base / u.unidad);
    if (exento || pares.empty())
        objetivos.push_back(exento.value_or(0) / u.unidad);
    const std::vector<long long> partes = RepartirEnProporcion(bases, objetivos);
    long long imponible = 0;
    for (size_t i = 0; i < pares.size(); ++i) {
        p.filas.push_back({pares[i].porcentajeIVA, pares[i].porcentajeRE, u.importe(partes[i]), 0, 0});
        imponible += partes[i];
    }
    p.baseImponible = u.importe(imponible);
    if (partes.size() > pares.size())
        p.exento = u.importe(partes.back());
    RepartirCuotas(p.filas, r.iva, u, &FilaImpuestos::porcentajeIVA, &FilaImpuestos::cuotaIVA);
    RepartirCuotas(p.filas, r.re, u, &FilaImpuestos::porcentajeRE, &FilaImpuestos::cuotaRE);
    return p;
}

PieDocumento PieDeTicket(const TotalesDocumento& t, const std::vector<ParteTicket>& partes,
                         const std::vector<BaseTasas>& pares)
{
    const Unidades u;
    const Redondeados r = RedondeadosDe(t);
    PieDocumento p;
    Sumas(p, r, r.total - r.gastos - r.portes, u);
    // the RE the lines of an IVA rate carry (the first one that carries any)
    auto reDe = [&pares](float iva) {
        for (const BaseTasas& b : pares)
            if (b.porcentajeIVA == iva && b.porcentajeRE != 0)
                return b.porcentajeRE;
        return 0.0f;
    };
    long long imponible = 0, iva = 0, exento = 0;
    for (const ParteTicket& parte : partes) {
        const float re = reDe(parte.porcentaje);
        if (parte.porcentaje == 0 && re == 0) {
            exento += parte.base + parte.iva;
            continue;
        }
        p.filas.push_back({parte.porcentaje, re, u.importe(parte.base), u.importe(parte.iva), 0});
        imponible += parte.base;
        iva += parte.iva;
    }
    p.baseImponible = u.importe(imponible);
    p.importeIVA = u.importe(iva);
    p.exento = u.importe(exento);
    p.importeRE = u.importe(r.re);
    RepartirCuotas(p.filas, r.re, u, &FilaImpuestos::porcentajeRE, &FilaImpuestos::cuotaRE);
    return p;
}

namespace {

// The sum of one figure of the rows whose rate (IVA or RE) is exactly `porcentaje`.
double SumaFilas(const std::vector<FilaImpuestos>& filas, float FilaImpuestos::*tasa, float porcentaje,
                 double FilaImpuestos::*cifra)
{
    double s = 0;
    for (const FilaImpuestos& f : filas)
        if (f.*tasa == porcentaje)
            s += f.*cifra;
    return s;
}

} // namespace

double PieDocumento::BaseAl(float porcentaje) const
{
    return SumaFilas(filas, &FilaImpuestos::porcentajeIVA, porcentaje, &FilaImpuestos::base);
}

double PieDocumento::IVAAl(float porcentaje) const
{
    return SumaFilas(filas, &FilaImpuestos::porcentajeIVA, porcentaje, &FilaImpuestos::cuotaIVA);
}

double PieDocumento::REAl(float porcentaje) const
{
    return SumaFilas(filas, &FilaImpuestos::porcentajeRE, porcentaje, &FilaImpuestos::cuotaRE);
}
