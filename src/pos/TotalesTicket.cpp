#include "pos/TotalesTicket.h"

#include "calculations/TotalesDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

#include <algorithm>

namespace tpv {

using namespace documentos;

namespace {

QString Dinero(float valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

bool Guardada(const LineasDocumento& lineas, int fila)
{
    return !lineas.celda(fila, ColArticulo).isEmpty() || !lineas.celda(fila, ColDescripcion).isEmpty();
}

// A rate and the base its lines take out of their amounts with IVA.
struct Tramo
{
    float tasa = 0;
    float base = 0;
};

// The rows of the tax-bases grid: every rate of the stored lines, a rate of 0 too, each base cut by the
// prompt-payment discount rounded to money as the stored totals cut it.
std::vector<FilaBase> Bases(const LineasDocumento& lineas, float pp)
{
    std::vector<Tramo> tramos;
    for (int f = 1; f <= lineas.filas(); ++f) {
        if (!Guardada(lineas, f))
            continue;
        const float tasa = ValSimple(lineas.celda(f, ColIVA));
        auto t = std::find_if(tramos.begin(), tramos.end(), [tasa](const Tramo& x) { return x.tasa == tasa; });
        if (t == tramos.end())
            t = tramos.insert(tramos.end(), Tramo{tasa, 0});
        t->base += ValSimple(lineas.celda(f, ColImporte)) / (1.0f + tasa / 100.0f);
    }
    std::vector<FilaBase> bases;
    for (Tramo& t : tramos) {
        t.base -= ValSimple(Dinero(t.base * pp / 100.0f));
        bases.push_back({Dinero(t.base), Formato(db::Variant(t.tasa)), Dinero(t.base * t.tasa / 100.0f), {}, {}});
    }
    if (bases.empty())
        bases.emplace_back();
    return bases;
}

} // namespace

TotalesTicket CalcularTotalesTicket(LineasDocumento& lineas, const QString& descuentoPP)
{
    DocumentoTotales d;
    d.tipo = QStringLiteral("Tickets de Venta");
    d.descuentoPP = db::Variant(ValSimple(descuentoPP));
    const std::vector<LineaTotales> todas = lineas.lineasComoSeGuardaran();
    TotalesTicket t;
    for (int f = 1; f <= lineas.filas(); ++f) {
        const float q = ValSimple(lineas.celda(f, ColCantidad));
        const float g = ValSimple(lineas.celda(f, ColPrecio)) * q;
        t.importes.push_back(Dinero(g - ValSimple(lineas.celda(f, ColDescuento)) * g / 100.0f));
        lineas.ponerCelda(f, ColImporte, t.importes.back());
        if (Guardada(lineas, f))
            d.lineas.push_back(todas[size_t(f - 1)]);
    }
    const TotalesDocumento g = TotalesComoSeGuardara(d);
    t.sumaBruto = Dinero(g.sumaBruto);
    t.dtosLineales = Dinero(g.dtosLineales);
    t.importeDtoPP = Dinero(g.importeDtoPP);
    t.sumaNeto = Dinero(g.sumaNeto);
    t.base = Dinero(g.baseImponible);
    t.iva = Dinero(g.importeIVA);
    t.total = Formato(db::Variant(g.total), FormatoTotalDocumento);
    t.bases = Bases(lineas, g.porcentajeDtoPP);
    return t;
}

} // namespace tpv
