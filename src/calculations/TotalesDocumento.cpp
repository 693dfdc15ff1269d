#include "calculations/TotalesDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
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

// A row of the page: what the lines of one IVA rate and one RE rate bring, and the tramos of those rates that
// take the same bases (-1: none), so that a line's rates are sought once and its base goes into its row and its
// tramos in one step. Both sums stay: the tramos add in single precision, as the TOTAL always has, the rows in double.
struct FilaTasas
{
    BaseTasas bases;
    int tramoIVA = -1;
    int tramoRE = -1;
};

// The computation of one top-level call and its inner calls: every rate met (the shared slots show the
// first five) and the documents already counted.
struct Calculo
{
    std::vector<Tramo> iva;
    std::vector<Tramo> re;
    std::set<std::pair<QString, int32_t>> contados;
    QString textoExtra; // inserted into every line query, the notes' included
    // A ticket's rates, 0 too, in the order of its lines, with the sum of their amounts (tax included, each
    // rounded to money), and then their shares of the TOTAL.
    std::vector<TramoTotales> ticket;
    std::vector<ParteTicket> partesTicket;
    // The rows of the page in the order the lines bring them, and what the lines at neither rate bring.
    std::vector<FilaTasas> filas;
    std::optional<double> exento;
    // What an amount must keep: what the arithmetic holds for a stored document (ImporteAdmitido), the limit of what
    // the program takes for one being made (ImporteEnLimite).
    bool (*admitido)(double) = calculos::ImporteAdmitido;
    // An amount met beyond it: the document is refused.
    bool fueraDeLimite = false;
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

// Runs one step; a failing step leaves what it would have set unchanged. A busy file is no failure of the step: it
// is raised, since a figure made without what the step reads would be shown as the figure.
template <typename F> void Paso(F&& paso)
{
    try {
        paso();
    } catch (const ErrorJurn& e) {
        if (EsBloqueo(e))
            throw;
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

// The place of a rate's tramo, appended when the rate is new; rates are compared exactly.
int IndiceTramo(std::vector<Tramo>& tramos, float porcentaje)
{
    for (size_t i = 0; i < tramos.size(); ++i)
        if (tramos[i].porcentaje == porcentaje)
            return int(i);
    tramos.push_back(Tramo{porcentaje});
    return int(tramos.size() - 1);
}

Tramo& TramoDe(std::vector<Tramo>& tramos, float porcentaje)
{
    return tramos[size_t(IndiceTramo(tramos, porcentaje))];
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

// A reading of `campos` + `resto` (the query after its select list), on its first row; false when it has none.
// The totals read only the fields they use, but a table that lacks one of them fails before its first row, when
// the query is prepared or first run: it is read with every field then, and the missing one reads as empty.
bool PrimeraFila(std::optional<db::Lectura>& lectura, const QString& campos, const QString& resto,
                 const std::vector<Variant>& parametros)
{
    if (!campos.isEmpty()) {
        try {
            lectura.emplace(BaseDatos(), QStringLiteral("SELECT ") + campos + resto, parametros);
            return lectura->siguiente();
        } catch (const ErrorJurn& e) {
            if (EsBloqueo(e))
                throw;
            lectura.reset();
        }
    }
    lectura.emplace(BaseDatos(), QStringLiteral("SELECT *") + resto, parametros);
    return lectura->siguiente();
}

// A document's lines in "Linea" order, read forward.
struct LecturaLineas
{
    std::optional<db::Lectura> lectura;
    bool fila = false; // on a row
    ColumnasLinea columnas;
};

// Begins the reading of the lines. An extra text (a join) may bring more tables into the query: every field is
// read then.
void AbrirLineas(LecturaLineas& l, const QString& tipo, int32_t numero, const QString& textoExtra,
                 const QString& campoClave)
{
    static const QStringList kCampos = {QStringLiteral("Articulo"), QStringLiteral("Cantidad"),
                                        QStringLiteral("Precio"),   QStringLiteral("Descuento"),
                                        QStringLiteral("IVA"),      QStringLiteral("RE")};
    static const QString kLista = QLatin1Char('[') + kCampos.join(QStringLiteral("], [")) + QLatin1Char(']');
    const QString resto = QStringLiteral(" FROM ") + db::Database::quoteIdentifier(QStringLiteral("Lineas ") + tipo) +
                          textoExtra + QStringLiteral(" WHERE ") + db::Database::quoteIdentifier(campoClave) +
                          QStringLiteral("=? ORDER BY [Linea]");
    l.fila = PrimeraFila(l.lectura, textoExtra.isEmpty() ? kLista : QString(), resto, {Variant(numero)});
    // Where the fields were named they stand in the list's order; a whole table's are sought.
    const db::Lectura& r = *l.lectura;
    int* const columnas[] = {&l.columnas.articulo,  &l.columnas.cantidad, &l.columnas.precio,
                             &l.columnas.descuento, &l.columnas.iva,      &l.columnas.re};
    for (int i = 0; i < int(kCampos.size()); ++i)
        *columnas[i] = i < r.numeroCampos() && r.nombreCampo(i) == kCampos[i] ? i : PosicionCampo(r, kCampos[i]);
}

// Takes the lines into the document; a failure after some lines leaves them read.
void LeerLineas(LecturaLineas& l, DocumentoTotales& doc)
{
    if (!l.lectura)
        return;
    doc.lineas.reserve(64); // room for a usual document, so that its lines are not moved as they come
    for (; l.fila; l.fila = l.lectura->siguiente())
        doc.lineas.push_back(LineaLeida(*l.lectura, l.columnas));
}

// The stored document `numero` of kind `tipo` as the totals read it; nothing when its header is not there. A field
// or a line that cannot be read is left out (it counts 0), and the lines read up to a failure stay; a busy file
// raises ErrBloqueado.
std::optional<DocumentoTotales> LeerDocumento(int32_t numero, const QString& tipo, const QString& textoExtra)
{
    const QString tablaCabecera = QStringLiteral("Cabecera ") + tipo;
    db::Recordset cabecera;
    LecturaLineas lineas;
    try {
        const calculos::ClaveTabla clave = calculos::PrimeraClave(tablaCabecera);
        // The lines' reading is begun before the header is sought: while it runs the file stays read-locked, so
        // the whole document is read under one lock, taken once, instead of one per read.
        Paso([&] { AbrirLineas(lineas, tipo, numero, textoExtra, clave.campo); });
        cabecera = BaseDatos().openRecordset(tablaCabecera, db::TipoRecordset::Tabla);
        cabecera.setIndex(clave.indice);
        cabecera.seek(QStringLiteral("="), Variant(numero));
        if (cabecera.noMatch())
            return std::nullopt;
    } catch (const ErrorJurn& e) {
        if (EsBloqueo(e))
            throw;
        return std::nullopt;
    }
    DocumentoTotales doc;
    doc.tipo = tipo;
    doc.numero = numero;
    Paso([&] { doc.descuentoPP = cabecera.field(QStringLiteral("Descuento PP")); });
    Paso([&] { doc.gastos = cabecera.field(QStringLiteral("Gastos")); });
    Paso([&] { doc.portes = cabecera.field(QStringLiteral("Portes")); });
    if (tipo == kFacturasVenta)
        Paso([&] { doc.retencion = cabecera.field(QStringLiteral("Retencion")); });
    Paso([&] { LeerLineas(lineas, doc); });
    return doc;
}

void Calcular(const DocumentoTotales& doc, bool interna, bool sinPrimeraLinea, TotalesDocumento& t, Calculo& c);

float& ImporteTicket(std::vector<TramoTotales>& tramos, float porcentaje)
{
    for (TramoTotales& t : tramos)
        if (t.porcentaje == porcentaje)
            return t.importe;
    tramos.push_back(TramoTotales{porcentaje, 0, 0});
    return tramos.back().importe;
}

// What the TOTAL of a ticket takes off its lines' amounts (the prompt-payment discount, and the cent by which
// rounding the whole differs from the rounded lines), shared out over the rates in proportion to their amounts,
// in money units; the rate with the largest amount takes what the shares leave. A share a double cannot hold in
// units (amounts of opposite sign that nearly cancel) raises as RechazarImporte.
std::vector<long long> Partes(const std::vector<long long>& importes, long long quitar)
{
    std::vector<long long> partes(importes.size(), 0);
    if (importes.empty() || quitar == 0)
        return partes;
    long long suma = 0;
    size_t mayor = 0;
    for (size_t i = 0; i < importes.size(); ++i) {
        suma += importes[i];
        if (std::llabs(importes[i]) > std::llabs(importes[mayor]))
            mayor = i;
    }
    long long repartido = 0;
    if (suma != 0)
        for (size_t i = 0; i < importes.size(); ++i) {
            partes[i] = calculos::UnidadesEnteras(double(quitar) * double(importes[i]) / double(suma));
            repartido += partes[i];
        }
    partes[mayor] += quitar - repartido;
    return partes;
}

// The bases and the IVA of a ticket whose TOTAL is t.total: each rate's share of the TOTAL, its base the share
// without IVA rounded to money and its IVA the rest, into c.partesTicket (units), the IVA tramos and
// t.tramosTicket. Raises as RechazarImporte on a figure the units do not hold.
void RepartirTicket(TotalesDocumento& t, Calculo& c)
{
    using calculos::Unidades;
    const double unidad = calculos::UnidadMoneda();
    std::vector<long long> importes;
    long long suma = 0;
    for (const TramoTotales& tramo : c.ticket) {
        importes.push_back(Unidades(tramo.importe));
        suma += importes.back();
    }
    const std::vector<long long> partes = Partes(importes, suma - calculos::UnidadesMostradas(t.total));
    for (size_t i = 0; i < c.ticket.size(); ++i) {
        const float porcentaje = c.ticket[i].porcentaje;
        const long long cuota = importes[i] - partes[i];
        const long long base = Unidades(double(cuota) * unidad / (1.0 + double(porcentaje) / 100.0));
        const float b = float(double(base) * unidad);
        const float iva = float(double(cuota - base) * unidad);
        c.partesTicket.push_back(ParteTicket{porcentaje, base, cuota - base});
        t.tramosTicket.push_back(TramoTotales{porcentaje, b, iva});
        if (porcentaje == 0)
            continue;
        Tramo& tramo = TramoDe(c.iva, porcentaje);
        tramo.base = b;
        tramo.importe = iva;
        t.baseImponible += b;
        t.importeIVA += iva;
    }
}

// The row of a pair of rates, appended with its tramos when the pair is new (a ticket's IVA tramos are its shares
// of the TOTAL, RepartirTicket, not its lines' bases).
FilaTasas& FilaDe(Calculo& c, float iva, float re, bool ticket)
{
    for (FilaTasas& f : c.filas)
        if (f.bases.porcentajeIVA == iva && f.bases.porcentajeRE == re)
            return f;
    FilaTasas f{BaseTasas{iva, re, 0}};
    if (!ticket && iva != 0)
        f.tramoIVA = IndiceTramo(c.iva, iva);
    if (re != 0)
        f.tramoRE = IndiceTramo(c.re, re);
    c.filas.push_back(f);
    return c.filas.back();
}

// A line's base into the row of its pair of rates and the tramos of those rates, in single precision as the TOTAL
// has always summed them; or into the exempt amount when it carries neither rate.
void SumarBase(Calculo& c, float iva, float re, float base, bool ticket)
{
    if (iva == 0 && re == 0) {
        c.exento = c.exento.value_or(0) + double(base);
        return;
    }
    FilaTasas& f = FilaDe(c, iva, re, ticket);
    f.bases.base += double(base);
    if (f.tramoIVA >= 0)
        c.iva[size_t(f.tramoIVA)].base += base;
    if (f.tramoRE >= 0) {
        Tramo& tramo = c.re[size_t(f.tramoRE)];
        tramo.base += base;
        if (iva == 0)
            tramo.baseSinIVA += base;
    }
}

// The delivery notes a document's reference lines brought in: whether they were all computed at one
// prompt-payment percentage, and whether the document has lines of its own with an amount.
struct NotasIncluidas
{
    int notas = 0;
    bool unPorcentaje = true;
    float porcentaje = 0;
    bool lineasPropias = false;

    void anadir(float p)
    {
        unPorcentaje = unPorcentaje && (notas == 0 || p == porcentaje);
        porcentaje = p;
        ++notas;
    }
    // The percentage the notes share, when the document is nothing but notes that share one.
    std::optional<float> comun() const
    {
        return notas > 0 && unPorcentaje && !lineasPropias ? std::optional(porcentaje) : std::nullopt;
    }
};

// The delivery note a reference line names, computed into the tramos of the document that includes it; nothing
// when it is not stored, or was counted already in this computation (a loop of references).
std::optional<TotalesDocumento> SumarNota(const DocumentoTotales& doc, int32_t nota, Calculo& c)
{
    const QString tipoNota =
        doc.tipo == kFacturasVenta ? QStringLiteral("Albaranes de Venta") : QStringLiteral("Albaranes de Compra");
    if (!c.contados.insert({tipoNota, nota}).second)
        return std::nullopt;
    const auto leida = LeerDocumento(nota, tipoNota, c.textoExtra);
    if (!leida)
        return std::nullopt;
    TotalesDocumento t;
    Calcular(*leida, true, false, t, c);
    return t;
}

bool LineaAdmitida(const ImportesLinea& i, const Calculo& c)
{
    return c.admitido(i.bruto) && c.admitido(i.descuento) && c.admitido(i.neto) && c.admitido(i.base);
}

// Takes the lines in "Linea" order into the sums and the tramos; a reference line brings in its delivery note.
// A line whose amounts a document's figures do not hold marks the computation refused and adds nothing.
NotasIncluidas SumarLineas(const DocumentoTotales& doc, bool sinPrimeraLinea, TotalesDocumento& t, Calculo& c)
{
    const bool ticket = doc.tipo == kTicketsVenta;
    const int moneda = gTipoMoneda;
    NotasIncluidas notas;
    long fila = 0;
    for (const LineaTotales& l : doc.lineas) {
        ++fila;
        if (l.albaran) {
            if (const auto nota = SumarNota(doc, *l.albaran, c)) {
                t.sumaBruto += nota->sumaBruto;
                t.dtosLineales += nota->dtosLineales;
                t.importeDtoPP += nota->importeDtoPP;
                notas.anadir(nota->porcentajeDtoPP);
            }
            continue;
        }
        if (sinPrimeraLinea && fila == 1)
            continue;
        const ImportesLinea importes = ImportesDeLinea(l, ticket);
        if (!LineaAdmitida(importes, c)) {
            c.fueraDeLimite = true;
            continue;
        }
        notas.lineasPropias = notas.lineasPropias || importes.bruto != 0;
        t.sumaBruto += importes.bruto;
        t.dtosLineales += importes.descuento;
        const float iva = Porcentaje(l.iva);
        if (ticket)
            ImporteTicket(c.ticket, iva) += Redondear(importes.neto, moneda);
        SumarBase(c, iva, Porcentaje(l.re), importes.base, ticket);
    }
    return notas;
}

// Whether the header carries the prompt-payment percentage that every delivery note of a document made of notes
// was computed at, as the invoicing of notes writes it: then the bases are cut by that percentage itself. An
// older invoice's header has none (or the percentage worked out again), so it keeps its figures.
bool DelCabecera(const NotasIncluidas& notas, const DocumentoTotales& doc)
{
    const std::optional<float> comun = notas.comun();
    bool igual = false;
    if (comun)
        Paso([&] { igual = *comun == Redondear(doc.descuentoPP, 4); });
    return igual;
}

// Whether every figure is one the computation admits.
bool Admitidos(const Calculo& c, std::initializer_list<double> importes)
{
    return std::all_of(importes.begin(), importes.end(), c.admitido);
}

// The rows' bases as the page takes them.
std::vector<BaseTasas> Pares(const Calculo& c)
{
    std::vector<BaseTasas> pares;
    pares.reserve(c.filas.size());
    for (const FilaTasas& f : c.filas)
        pares.push_back(f.bases);
    return pares;
}

// A ticket's shares of its TOTAL, and the page of a top-level computation (an inner call has none); false when a
// figure of them is one the units do not hold.
bool Paginar(TotalesDocumento& t, Calculo& c, bool ticket, bool interna, float porcentaje)
{
    try {
        if (ticket)
            RepartirTicket(t, c);
        if (interna)
            return true;
        std::vector<BaseTasas> pares = Pares(c);
        if (ticket) {
            t.pie = PieDeTicket(t, c.partesTicket, pares);
            return true;
        }
        // the rows take the same cut as the rates' bases
        for (BaseTasas& par : pares)
            par.base -= par.base * double(porcentaje) / 100.0;
        std::optional<double> exento = c.exento;
        if (exento)
            *exento -= *exento * double(porcentaje) / 100.0;
        t.pie = PieDeTotales(t, pares, exento);
        return true;
    } catch (const ErrorJurn&) {
        return false;
    }
}

void Calcular(const DocumentoTotales& doc, bool interna, bool sinPrimeraLinea, TotalesDocumento& t, Calculo& c)
{
    t = TotalesDocumento{};
    const bool ticket = doc.tipo == kTicketsVenta;
    const int moneda = gTipoMoneda;

    const NotasIncluidas notas = SumarLineas(doc, sinPrimeraLinea, t, c);

    // Prompt-payment discount: the header's own, or the one the delivery notes brought, as a percentage: the
    // notes' own when the header carries the one they all share, else worked out again from their amounts.
    float& porcentaje = t.porcentajeDtoPP;
    Paso([&] {
        if (t.importeDtoPP == 0) {
            porcentaje = Redondear(doc.descuentoPP, 4);
            t.importeDtoPP = Redondear((t.sumaBruto - t.dtosLineales) * porcentaje / 100.0f, moneda);
        } else {
            t.descuentoDeAlbaranes = true;
            const float suma = t.sumaBruto - t.dtosLineales;
            if (DelCabecera(notas, doc))
                porcentaje = *notas.comun();
            else if (suma != 0)
                porcentaje = Redondear(t.importeDtoPP * 100.0f / suma, 4);
        }
    });

    t.sumaNeto = t.sumaBruto - t.dtosLineales - t.importeDtoPP;
    Paso([&] { t.gastos = Redondear(doc.gastos, moneda); });
    Paso([&] { t.portes = Redondear(doc.portes, moneda); });
    const float provisional = t.sumaNeto + t.gastos + t.portes;

    // The prompt-payment discount on a base: a ticket's rounded to money, an inner call's none (the document
    // that includes it applies its own). A ticket's IVA bases are its TOTAL shared out (RepartirTicket, below);
    // only its RE bases take the discount here.
    const auto conDescuento = [&](float base) {
        if (ticket)
            return base - Redondear(base * porcentaje / 100.0f, moneda);
        return interna ? base : base - base * porcentaje / 100.0f;
    };
    if (!ticket)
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

    c.fueraDeLimite =
        c.fueraDeLimite || !Admitidos(c, {t.sumaBruto, t.dtosLineales, t.importeDtoPP, t.sumaNeto, t.gastos, t.portes,
                                          provisional, t.baseImponible, t.importeIVA, t.importeRE});
    if (!c.fueraDeLimite) {
        if (ticket) {
            // Ticket prices include IVA.
            t.total = Redondear(provisional, moneda);
        } else {
            if (doc.tipo == kFacturasVenta)
                Paso([&] {
                    const float porcentajeRetencion = Redondear(doc.retencion, 4);
                    t.retencion = Redondear(porcentajeRetencion * t.baseImponible / 100.0f, moneda);
                });
            // each part to the step the TOTAL is written to at most: a net sum of millions written to the euro
            // would take its cents out of a TOTAL that a withholding leaves to be written to ten cents
            const double total = double(provisional) + t.importeIVA + t.importeRE - t.retencion;
            t.total = calculos::RedondearEnTotal(provisional, total) + calculos::RedondearEnTotal(t.importeIVA, total) +
                      calculos::RedondearEnTotal(t.importeRE, total) - t.retencion;
        }
        c.fueraDeLimite = !Admitidos(c, {t.retencion, t.total}) || !Paginar(t, c, ticket, interna, porcentaje);
    }
    if (c.fueraDeLimite) {
        t = TotalesDocumento{};
        t.fueraDeLimite = true;
    }
}

// A document named by its number: read, then computed; a document already counted, or not stored, gives zero.
void CalcularGuardado(int32_t numero, const QString& tipo, bool interna, bool sinPrimeraLinea, TotalesDocumento& t,
                      Calculo& c)
{
    t = TotalesDocumento{};
    if (!c.contados.insert({tipo, numero}).second)
        return;
    if (const auto doc = LeerDocumento(numero, tipo, c.textoExtra))
        Calcular(*doc, interna, sinPrimeraLinea, t, c);
}

} // namespace

ImportesLinea ImportesDeLinea(const LineaTotales& l, bool ticket)
{
    const int moneda = gTipoMoneda;
    ImportesLinea r;
    try {
        r.bruto = Redondear(l.cantidad, 3) * Redondear(l.precio, moneda);
        r.descuento = r.bruto * Redondear(l.descuento, 4) / 100.0f;
        r.neto = r.bruto - r.descuento;
        // A ticket's prices hold IVA: the taxes of its line, RE included, go on the amount without it.
        r.base = ticket ? Redondear(r.neto, moneda) / (1.0f + Porcentaje(l.iva) / 100.0f) : r.neto;
    } catch (const ErrorJurn&) {
        // a value beyond what a single holds: no amount a document can hold
        const float nada = std::numeric_limits<float>::quiet_NaN();
        r = {nada, nada, nada, nada};
    }
    return r;
}

LineaTotales LineaLeida(const db::Lectura& lectura, const ColumnasLinea& columnas)
{
    LineaTotales l;
    // Only a delivery-note reference needs its code as a text.
    const QByteArrayView codigo = columnas.articulo < 0 ? QByteArrayView() : lectura.utf8(columnas.articulo);
    if (EsLineaAlbaran(codigo)) {
        l.albaran = ValLargo(QString::fromUtf8(codigo).mid(7));
        return l;
    }
    l.cantidad = CampoSeguro(lectura, columnas.cantidad);
    l.precio = CampoSeguro(lectura, columnas.precio);
    l.descuento = CampoSeguro(lectura, columnas.descuento);
    l.iva = CampoSeguro(lectura, columnas.iva);
    l.re = CampoSeguro(lectura, columnas.re);
    return l;
}

QString TipoLinea(const QString& articulo)
{
    return EsLineaAlbaran(Variant(articulo)) ? QStringLiteral("albaran") : QStringLiteral("normal");
}

void CalcularTotalesDocumento(int32_t numero, const QString& tipo, TotalesDocumento& totales, bool llamadaInterna,
                              const QString& textoExtra, bool sinPrimeraLinea)
{
    if (llamadaInterna && calculoActual) {
        CalcularGuardado(numero, tipo, true, false, totales, *calculoActual);
        return;
    }
    Calculo calculo = llamadaInterna ? CalculoDesdeTramosCompartidos() : Calculo{};
    calculo.textoExtra = textoExtra;
    CalculoActivo activo(calculo);
    CalcularGuardado(numero, tipo, llamadaInterna, sinPrimeraLinea, totales, calculo);
    if (calculo.fueraDeLimite)
        VaciarTramosCompartidos();
    else
        PublicarTramos(calculo);
}

namespace {

TotalesDocumento TotalesEnMemoria(const DocumentoTotales& documento, bool sinPrimeraLinea, bool (*admitido)(double))
{
    Calculo calculo;
    calculo.admitido = admitido;
    if (documento.numero != 0)
        calculo.contados.insert({documento.tipo, documento.numero});
    CalculoActivo activo(calculo);
    TotalesDocumento totales;
    Calcular(documento, false, sinPrimeraLinea, totales, calculo);
    return totales;
}

} // namespace

TotalesDocumento TotalesComoSeGuardara(const DocumentoTotales& documento, bool sinPrimeraLinea)
{
    return TotalesEnMemoria(documento, sinPrimeraLinea, calculos::ImporteAdmitido);
}

TotalesDocumento TotalesTomados(const DocumentoTotales& documento, bool sinPrimeraLinea)
{
    return TotalesEnMemoria(documento, sinPrimeraLinea, calculos::ImporteEnLimite);
}

TotalesDocumento TotalesTomados(int32_t numero, const QString& tipo)
{
    const std::optional<DocumentoTotales> documento = LeerDocumento(numero, tipo, QString());
    return documento ? TotalesTomados(*documento) : TotalesDocumento{};
}
