#include "calculations/TotalesDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"

#include <set>
#include <utility>
#include <vector>

using calculos::BaseDatos;
using calculos::CampoSeguro;
using calculos::PosicionCampo;
using calculos::Redondear;
using db::Variant;

namespace {

// One tax rate of a document and what its lines bring to it. `baseSinIVA` (RE only) is the part of the base
// that comes from lines entering no IVA rate: the part of the RE base that is not already taxable base.
struct Tramo
{
    float porcentaje = 0;
    float base = 0;
    float importe = 0;
    float baseSinIVA = 0;
};

// The computation of one top-level call and its inner calls: every rate met (the shared slots show the
// first five) and the documents already counted.
struct Calculo
{
    std::vector<Tramo> iva;
    std::vector<Tramo> re;
    std::set<std::pair<QString, int32_t>> contados;
};

Calculo* calculoActual = nullptr;

class CalculoActivo
{
public:
    explicit CalculoActivo(Calculo& calculo) : anterior_(calculoActual) { calculoActual = &calculo; }
    ~CalculoActivo() { calculoActual = anterior_; }
    CalculoActivo(const CalculoActivo&) = delete;
    CalculoActivo& operator=(const CalculoActivo&) = delete;

private:
    Calculo* anterior_;
};

// Runs one step; a failing step leaves what it would have set unchanged.
template <typename F> void Paso(F&& paso)
{
    try {
        paso();
    } catch (const ErrorJurn&) {
    }
}

// A rate of a line: an empty or unreadable one is 0 (no rate).
float Porcentaje(const Variant& valor)
{
    if (valor.sinValor())
        return 0;
    try {
        return valor.toSingle();
    } catch (const ErrorJurn&) {
        return 0;
    }
}

// The tramo of a rate, appended when the rate is new; rates are compared exactly.
Tramo& TramoDe(std::vector<Tramo>& tramos, float porcentaje)
{
    for (Tramo& t : tramos)
        if (t.porcentaje == porcentaje)
            return t;
    tramos.push_back(Tramo{porcentaje});
    return tramos.back();
}

void VaciarTramosCompartidos()
{
    for (auto* arreglo : {&gPorcentajeIVA, &gImporteIVA, &gBaseImponible, &gPorcentajeRE, &gImporteRE, &gBaseRE})
        arreglo->vaciar();
}

void PublicarTramos(const Calculo& c)
{
    VaciarTramosCompartidos();
    for (int i = 1; i <= 5 && i <= static_cast<int>(c.iva.size()); ++i) {
        const Tramo& t = c.iva[static_cast<size_t>(i - 1)];
        gPorcentajeIVA[i] = t.porcentaje;
        gBaseImponible[i] = t.base;
        gImporteIVA[i] = t.importe;
    }
    for (int i = 1; i <= 5 && i <= static_cast<int>(c.re.size()); ++i) {
        const Tramo& t = c.re[static_cast<size_t>(i - 1)];
        gPorcentajeRE[i] = t.porcentaje;
        gBaseRE[i] = t.base;
        gImporteRE[i] = t.importe;
    }
}

// The slots as they are, for an inner call made from outside a computation.
Calculo CalculoDesdeTramosCompartidos()
{
    Calculo c;
    for (int i = 1; i <= 5 && gPorcentajeIVA[i] != 0; ++i)
        c.iva.push_back(Tramo{gPorcentajeIVA[i], gBaseImponible[i], gImporteIVA[i], 0});
    for (int i = 1; i <= 5 && gPorcentajeRE[i] != 0; ++i)
        c.re.push_back(Tramo{gPorcentajeRE[i], gBaseRE[i], gImporteRE[i], 0});
    return c;
}

const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
const QString kTicketsVenta = QStringLiteral("Tickets de Venta");

struct Documento
{
    int32_t numero;
    const QString& tipo;
    bool interna;
    const QString& textoExtra;
    bool sinPrimeraLinea;
};

void Calcular(const Documento& doc, TotalesDocumento& t, Calculo& c);

// Takes the lines in "Linea" order into the sums and the tramos; a reference line brings in its delivery note.
void SumarLineas(const Documento& doc, const QString& campoClave, TotalesDocumento& t, Calculo& c)
{
    const bool ticket = doc.tipo == kTicketsVenta;
    const int moneda = gTipoMoneda;
    const QString sql = QStringLiteral("SELECT * FROM ") +
                        db::Database::quoteIdentifier(QStringLiteral("Lineas ") + doc.tipo) + doc.textoExtra +
                        QStringLiteral(" WHERE ") + db::Database::quoteIdentifier(campoClave) +
                        QStringLiteral("=? ORDER BY [Linea]");
    db::Recordset lineas = calculos::Instantanea(sql, {Variant(doc.numero)});
    const int pArticulo = PosicionCampo(lineas, QStringLiteral("Articulo"));
    const int pCantidad = PosicionCampo(lineas, QStringLiteral("Cantidad"));
    const int pPrecio = PosicionCampo(lineas, QStringLiteral("Precio"));
    const int pDescuento = PosicionCampo(lineas, QStringLiteral("Descuento"));
    const int pIVA = PosicionCampo(lineas, QStringLiteral("IVA"));
    const int pRE = PosicionCampo(lineas, QStringLiteral("RE"));
    const QString tipoNota =
        doc.tipo == kFacturasVenta ? QStringLiteral("Albaranes de Venta") : QStringLiteral("Albaranes de Compra");
    long fila = 0;
    for (; !lineas.eof(); lineas.moveNext()) {
        ++fila;
        const Variant articulo = CampoSeguro(lineas, pArticulo);
        if (EsLineaAlbaran(articulo)) {
            TotalesDocumento nota;
            const Documento interna{ValLargo(articulo.texto().mid(7)), tipoNota, true, doc.textoExtra, false};
            Calcular(interna, nota, c);
            t.sumaBruto += nota.sumaBruto;
            t.dtosLineales += nota.dtosLineales;
            t.importeDtoPP += nota.importeDtoPP;
            continue;
        }
        if (doc.sinPrimeraLinea && fila == 1)
            continue;
        const float cantidad = Redondear(CampoSeguro(lineas, pCantidad), 3);
        const float precio = Redondear(CampoSeguro(lineas, pPrecio), moneda);
        const float bruto = cantidad * precio;
        const float descuento = bruto * Redondear(CampoSeguro(lineas, pDescuento), 4) / 100.0f;
        const float neto = bruto - descuento;
        t.sumaBruto += bruto;
        t.dtosLineales += descuento;

        // A ticket's prices hold IVA: the taxes of its line, RE included, go on the amount without it.
        const float iva = Porcentaje(CampoSeguro(lineas, pIVA));
        const float base = ticket ? Redondear(neto, moneda) / (1.0f + iva / 100.0f) : neto;
        if (iva != 0)
            TramoDe(c.iva, iva).base += base;
        const float re = Porcentaje(CampoSeguro(lineas, pRE));
        if (re != 0) {
            Tramo& tramo = TramoDe(c.re, re);
            tramo.base += base;
            if (iva == 0)
                tramo.baseSinIVA += base;
        }
    }
}

void Calcular(const Documento& doc, TotalesDocumento& t, Calculo& c)
{
    t = TotalesDocumento{};
    // A document already counted in this computation (a loop of references) adds nothing again.
    if (!c.contados.insert({doc.tipo, doc.numero}).second)
        return;

    const bool ticket = doc.tipo == kTicketsVenta;
    const int moneda = gTipoMoneda;
    const QString tablaCabecera = QStringLiteral("Cabecera ") + doc.tipo;
    db::Recordset cabecera;
    QString campoClave;
    try {
        const calculos::ClaveTabla clave = calculos::PrimeraClave(tablaCabecera);
        cabecera = BaseDatos().openRecordset(tablaCabecera, db::TipoRecordset::Tabla);
        cabecera.setIndex(clave.indice);
        cabecera.seek(QStringLiteral("="), Variant(doc.numero));
        if (cabecera.noMatch())
            return;
        campoClave = clave.campo;
    } catch (const ErrorJurn&) {
        return;
    }

    Paso([&] { SumarLineas(doc, campoClave, t, c); });

    // Prompt-payment discount: the header's own, or the one the delivery notes brought, as a percentage.
    float porcentaje = 0;
    Paso([&] {
        if (t.importeDtoPP == 0) {
            porcentaje = Redondear(cabecera.field(QStringLiteral("Descuento PP")), 4);
            t.importeDtoPP = Redondear((t.sumaBruto - t.dtosLineales) * porcentaje / 100.0f, moneda);
        } else {
            const float suma = t.sumaBruto - t.dtosLineales;
            if (suma != 0)
                porcentaje = Redondear(t.importeDtoPP * 100.0f / suma, 4);
        }
    });

    t.sumaNeto = t.sumaBruto - t.dtosLineales - t.importeDtoPP;
    Paso([&] { t.gastos = Redondear(cabecera.field(QStringLiteral("Gastos")), moneda); });
    Paso([&] { t.portes = Redondear(cabecera.field(QStringLiteral("Portes")), moneda); });
    const float provisional = t.sumaNeto + t.gastos + t.portes;

    // The prompt-payment discount on a base: a ticket's rounded to money, an inner call's none (the document
    // that includes it applies its own). The IVA and RE bases of a ticket are one base and take it alike.
    const auto conDescuento = [&](float base) {
        if (ticket)
            return base - Redondear(base * porcentaje / 100.0f, moneda);
        return doc.interna ? base : base - base * porcentaje / 100.0f;
    };
    for (Tramo& tramo : c.iva) {
        tramo.base = conDescuento(tramo.base);
        tramo.importe = tramo.base * tramo.porcentaje / 100.0f;
        t.baseImponible += tramo.base;
        t.importeIVA += tramo.importe;
    }
    for (Tramo& tramo : c.re) {
        tramo.base = conDescuento(tramo.base);
        tramo.baseSinIVA = conDescuento(tramo.baseSinIVA);
        tramo.importe = tramo.base * tramo.porcentaje / 100.0f;
        t.importeRE += tramo.importe;
        // Lines with RE and no IVA are taxable base that no IVA rate has counted.
        t.baseImponible += tramo.baseSinIVA;
    }

    if (ticket) {
        // Ticket prices include IVA.
        t.total = Redondear(provisional, moneda);
        return;
    }
    if (doc.tipo == kFacturasVenta)
        Paso([&] {
            const float porcentajeRetencion = Redondear(cabecera.field(QStringLiteral("Retencion")), 4);
            t.retencion = Redondear(porcentajeRetencion * t.baseImponible / 100.0f, moneda);
        });
    t.total =
        Redondear(provisional, moneda) + Redondear(t.importeIVA, moneda) + Redondear(t.importeRE, moneda) - t.retencion;
}

} // namespace

QString TipoLinea(const QString& articulo)
{
    return EsLineaAlbaran(Variant(articulo)) ? QStringLiteral("albaran") : QStringLiteral("normal");
}

void CalcularTotalesDocumento(int32_t numero, const QString& tipo, TotalesDocumento& totales, bool llamadaInterna,
                              const QString& textoExtra, bool sinPrimeraLinea)
{
    if (llamadaInterna && calculoActual) {
        Calcular(Documento{numero, tipo, true, textoExtra, false}, totales, *calculoActual);
        return;
    }
    Calculo calculo = llamadaInterna ? CalculoDesdeTramosCompartidos() : Calculo{};
    CalculoActivo activo(calculo);
    Calcular(Documento{numero, tipo, llamadaInterna, textoExtra, sinPrimeraLinea}, totales, calculo);
    PublicarTramos(calculo);
}
