#include "pos/TotalesTicket.h"

#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "pos/LineasTicket.h"

namespace tpv {

using namespace documentos;

namespace {

QString Dinero(float valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

// A figure of the page, to the cent.
QString Dinero(double valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

// The rows of the tax-bases grid: every rate of the stored lines, a rate of 0 too, with the base and the IVA
// of the stored ticket, which add up to its TOTAL.
std::vector<FilaBase> Bases(const TotalesDocumento& g)
{
    std::vector<FilaBase> bases;
    for (const TramoTotales& t : g.tramosTicket)
        bases.push_back({Dinero(t.base), Formato(db::Variant(t.porcentaje)), Dinero(t.importe), {}, {}});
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
    for (int f = 1; f <= lineas.filas(); ++f) {
        const float cantidad = ValSimple(lineas.celda(f, ColCantidad));
        const float precio = ValSimple(lineas.celda(f, ColPrecio));
        const float descuento = ValSimple(lineas.celda(f, ColDescuento));
        const float g = precio * cantidad;
        t.importes.push_back(Dinero(g - descuento * g / 100.0f));
        lineas.ponerCelda(f, ColImporte, t.importes.back());
        if (!EsLinea(lineas, f))
            continue;
        // what the save writes: the cells as they read
        d.lineas.push_back({std::nullopt, db::Variant(cantidad), db::Variant(precio), db::Variant(descuento),
                            db::Variant(ValSimple(lineas.celda(f, ColIVA))), db::Variant(0.0f)});
    }
    const TotalesDocumento g = TotalesTomados(d);
    if (g.fueraDeLimite) {
        t.fueraDeLimite = true;
        t.bases.emplace_back();
        return t;
    }
    // the figures of the ticket's page, which add up to its TOTAL
    t.sumaBruto = Dinero(g.pie.sumaBruto);
    t.dtosLineales = Dinero(g.pie.dtosLineales);
    t.importeDtoPP = Dinero(g.pie.importeDtoPP);
    t.sumaNeto = Dinero(g.pie.sumaNeto);
    t.base = Dinero(g.pie.baseImponible);
    t.iva = Dinero(g.pie.importeIVA);
    t.total = TextoTotal(g);
    t.bases = Bases(g);
    return t;
}

} // namespace tpv
