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

// A stored row as the totals read it, each cell parsed once.
struct Fila
{
    float cantidad, precio, descuento, iva, importe;
};

// The rows of the tax-bases grid: every rate of the stored lines, a rate of 0 too, each base cut by the
// prompt-payment discount rounded to money as the stored totals cut it.
std::vector<FilaBase> Bases(const std::vector<Fila>& filas, float pp)
{
    std::vector<Tramo> tramos;
    for (const Fila& f : filas) {
        auto t = std::find_if(tramos.begin(), tramos.end(), [&f](const Tramo& x) { return x.tasa == f.iva; });
        if (t == tramos.end())
            t = tramos.insert(tramos.end(), Tramo{f.iva, 0});
        t->base += f.importe / (1.0f + f.iva / 100.0f);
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
    TotalesTicket t;
    std::vector<Fila> guardadas;
    for (int f = 1; f <= lineas.filas(); ++f) {
        Fila fila{ValSimple(lineas.celda(f, ColCantidad)), ValSimple(lineas.celda(f, ColPrecio)),
                  ValSimple(lineas.celda(f, ColDescuento)), 0, 0};
        const float g = fila.precio * fila.cantidad;
        t.importes.push_back(Dinero(g - fila.descuento * g / 100.0f));
        lineas.ponerCelda(f, ColImporte, t.importes.back());
        if (!Guardada(lineas, f))
            continue;
        fila.iva = ValSimple(lineas.celda(f, ColIVA));
        fila.importe = ValSimple(t.importes.back());
        guardadas.push_back(fila);
        // what the save writes: the cells as they read
        d.lineas.push_back({std::nullopt, db::Variant(fila.cantidad), db::Variant(fila.precio),
                            db::Variant(fila.descuento), db::Variant(fila.iva), db::Variant(0.0f)});
    }
    const TotalesDocumento g = TotalesComoSeGuardara(d);
    t.sumaBruto = Dinero(g.sumaBruto);
    t.dtosLineales = Dinero(g.dtosLineales);
    t.importeDtoPP = Dinero(g.importeDtoPP);
    t.sumaNeto = Dinero(g.sumaNeto);
    t.base = Dinero(g.baseImponible);
    t.iva = Dinero(g.importeIVA);
    t.total = Formato(db::Variant(g.total), FormatoTotalDocumento);
    t.bases = Bases(guardadas, g.porcentajeDtoPP);
    return t;
}

} // namespace tpv
