#include "pos/TotalesTicket.h"

#include "calculations/ApoyoCalculos.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

namespace tpv {

using namespace documentos;

namespace {

QString Dinero(float valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

struct Tramo
{
    float tasa = 0;
    float base = 0;
};

Tramo& TramoDe(std::vector<Tramo>& tramos, float tasa)
{
    for (Tramo& t : tramos)
        if (t.tasa == tasa)
            return t;
    tramos.push_back(Tramo{tasa, 0});
    return tramos.back();
}

} // namespace

TotalesTicket CalcularTotalesTicket(const LineasDocumento& lineas, const QString& descuentoPP)
{
    using calculos::Redondear;
    const int moneda = gTipoMoneda;
    TotalesTicket t;
    float bruto = 0;
    float descuentos = 0;
    std::vector<Tramo> tramos;
    for (int f = 1; f <= lineas.filas(); ++f) {
        const float cantidad = Redondear(ValSimple(lineas.celda(f, ColCantidad)), FormatoCantidades);
        const float precio = Redondear(ValSimple(lineas.celda(f, ColPrecio)), moneda);
        const float g = cantidad * precio;
        const float d = g * Redondear(ValSimple(lineas.celda(f, ColDescuento)), FormatoDescuento) / 100.0f;
        t.importes.push_back(Dinero(g - d));
        if (lineas.celda(f, ColArticulo).isEmpty() && lineas.celda(f, ColDescripcion).isEmpty())
            continue; // not stored
        bruto += g;
        descuentos += d;
        const float iva = ValSimple(lineas.celda(f, ColIVA));
        TramoDe(tramos, iva).base += Redondear(g - d, moneda) / (1.0f + iva / 100.0f);
    }
    const float pp = Redondear(ValSimple(descuentoPP), FormatoDescuento);
    const float importePP = Redondear((bruto - descuentos) * pp / 100.0f, moneda);
    const float neto = bruto - descuentos - importePP;
    t.sumaBruto = Dinero(bruto);
    t.dtosLineales = Dinero(descuentos);
    t.importeDtoPP = Dinero(importePP);
    t.sumaNeto = Dinero(neto);
    float bases = 0;
    float cuotas = 0;
    for (Tramo& tramo : tramos) {
        tramo.base -= Redondear(tramo.base * pp / 100.0f, moneda);
        FilaBase fila;
        fila.base = Dinero(tramo.base);
        fila.iva = Formato(db::Variant(tramo.tasa));
        fila.importeIva = Dinero(tramo.base * tramo.tasa / 100.0f);
        bases += ValSimple(fila.base);
        cuotas += ValSimple(fila.importeIva);
        t.bases.push_back(fila);
    }
    if (t.bases.empty())
        t.bases.emplace_back();
    t.base = Dinero(bases);
    t.iva = Dinero(cuotas);
    t.total = Formato(db::Variant(Redondear(neto, moneda)), FormatoTotalDocumento);
    return t;
}

} // namespace tpv
