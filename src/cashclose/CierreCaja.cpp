#include "cashclose/CierreCaja.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/LineasRedondeo.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "cashclose/LecturaTickets.h"
#include "cashclose/TicketsPendientes.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "documents/DocumentoGuardado.h"
#include "invoices/NumeroFactura.h"
#include "invoices/RecibosFactura.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Lectura.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

namespace cierre {

namespace {

using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;
using calculos::Unidades;
using db::Variant;

// What differs between the two invoices of a close.
struct Clase
{
    bool efectivo;
    int kTotal;
    int kCoste;
    int32_t cliente;
    const char* descripcion;
};

float Total(const Movimientos& carga, const Clase& c)
{
    return ValSimple(QuitarParentesis(carga.panel.nombre(c.kTotal)));
}

// The listed tickets of the kinds closed.
std::vector<TicketListado> Llevados(const Movimientos& carga, bool efectivo, bool tarjeta)
{
    std::vector<TicketListado> r;
    for (const TicketListado& t : carga.tickets)
        if (t.efectivo ? efectivo : tarjeta)
            r.push_back(t);
    return r;
}

// Whether two amounts differ in the money unit of the company (amounts read back from their money texts).
bool Distintos(double a, double b)
{
    const double unidad = calculos::UnidadMoneda();
    return std::llround(a / unidad) != std::llround(b / unidad);
}

// The condition on "Numero" that picks the listed tickets [desde, hasta) (in "Numero" order), with its parameters:
// their range when it holds no more than as many other tickets (which are read and passed over), as a range is
// read faster than a list; their list otherwise.
std::pair<QString, std::vector<Variant>> Condicion(const std::vector<TicketListado>& tickets, size_t desde,
                                                   size_t hasta)
{
    const int32_t primero = tickets[desde].numero;
    const int32_t ultimo = tickets[hasta - 1].numero;
    if (int64_t(ultimo) - primero < 2 * int64_t(hasta - desde))
        return {QStringLiteral("BETWEEN ? AND ?"), {Variant(primero), Variant(ultimo)}};
    std::vector<Variant> numeros;
    QStringList marcas;
    for (size_t i = desde; i < hasta; ++i) {
        numeros.emplace_back(tickets[i].numero);
        marcas << QStringLiteral("?");
    }
    return {QStringLiteral("IN (") + marcas.join(u',') + u')', std::move(numeros)};
}

// Why ticket `t`, as it reads now (`ahora`, on the current row of `cabeceras`), can no longer be carried as the
// fill listed it; the empty text when it can.
QString Cambio(const TicketListado& t, const db::Lectura& cabeceras, const PosicionesTicket& p,
               const TicketListado& ahora)
{
    if (cabeceras.campo(p.facturado).toBool())
        return QStringLiteral("El ticket nº %1 ya está facturado (%2).")
            .arg(t.numero)
            .arg(Formato(cabeceras.campo(p.documento)));
    if (ahora.efectivo != t.efectivo)
        return QStringLiteral("La forma de pago del ticket nº %1 ha cambiado.").arg(t.numero);
    if (Distintos(ahora.importe, t.importe) || Distintos(ahora.coste, t.coste) || Distintos(ahora.total, t.total))
        return QStringLiteral("El importe del ticket nº %1 ha cambiado.").arg(t.numero);
    return QString();
}

// The tickets tickets[desde, hasta) (in "Numero" order, as the fill lists them) read again and computed as the fill
// computes them, added to `r`; the reason one can no longer be carried when it cannot (another window invoiced,
// changed or deleted it since the fill).
QString LeerTrozo(const std::vector<TicketListado>& tickets, size_t desde, size_t hasta, std::vector<TicketListado>& r)
{
    const auto [condicion, parametros] = Condicion(tickets, desde, hasta);
    std::optional<int32_t> falta; // the first listed ticket of the batch that no longer exists
    QString rechazo;
    size_t i = desde;
    LeerTickets(QStringLiteral("C.[Numero] ") + condicion, parametros,
                [&](const db::Lectura& cabeceras, const PosicionesTicket& p, std::vector<LineaTotales> lineas) {
                    const int32_t numero = cabeceras.campo(p.numero).toLong();
                    for (; i < hasta && tickets[i].numero < numero; ++i)
                        falta = falta.value_or(tickets[i].numero);
                    if (i == hasta || tickets[i].numero != numero)
                        return true; // not listed: in the range of the listed ones
                    // a discount beyond 100 % an older file or the data import stored is not carried into the invoice
                    if (!documentos::DescuentosGuardados(cabeceras.campo(p.descuentoPP), lineas)) {
                        rechazo = documentos::RechazoDescuentoDe(QStringLiteral("ticket nº %1").arg(numero));
                        return false;
                    }
                    TicketListado ahora = CifrasLeidas(cabeceras, p, std::move(lineas));
                    rechazo = Cambio(tickets[i], cabeceras, p, ahora);
                    if (!rechazo.isEmpty())
                        return false;
                    r.push_back(std::move(ahora));
                    ++i;
                    return true;
                });
    if (!rechazo.isEmpty())
        return rechazo;
    if (i < hasta)
        falta = falta.value_or(tickets[i].numero);
    return falta ? QStringLiteral("El ticket nº %1 ya no existe.").arg(*falta) : QString();
}

// Each listed ticket read again, a few hundred by two readings, with its figures computed as the fill computes
// them: the tickets as they stand now, or the reason one can no longer be carried.
std::vector<TicketListado> LeerDeNuevo(std::vector<TicketListado> tickets, QString& rechazo)
{
    std::sort(tickets.begin(), tickets.end(),
              [](const TicketListado& a, const TicketListado& b) { return a.numero < b.numero; });
    std::vector<TicketListado> r;
    r.reserve(tickets.size());
    for (size_t desde = 0; desde < tickets.size(); desde += kTicketsPorLectura) {
        rechazo = LeerTrozo(tickets, desde, std::min(tickets.size(), desde + kTicketsPorLectura), r);
        if (!rechazo.isEmpty())
            return {};
    }
    return r;
}

int32_t NumeroFactura()
{
    const QString numero = facturas::SiguienteNumeroFactura(documentos::Lado::Venta);
    if (numero.isEmpty())
        throw ErrorJurn(5, QStringLiteral("No se puede proponer el número de la nueva factura de venta: el último "
                                          "número de \"Cabecera Facturas de Venta\" no es un número."));
    return ValLargo(numero);
}

void Grabar(db::Recordset& rs)
{
    try {
        rs.update();
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
}

void EscribirCabecera(int32_t factura, const Variant& fecha, int32_t cliente)
{
    db::Recordset c = AbrirPorClave(QStringLiteral("Clientes"));
    c.seek(QStringLiteral("="), Variant(cliente));
    const bool existe = !c.noMatch();
    auto texto = [&](const char* campo) { return existe ? Formato(c.field(QString::fromLatin1(campo))) : QString(); };
    db::Recordset rs = Empresa().openRecordset(QStringLiteral("Cabecera Facturas de Venta"), db::TipoRecordset::Tabla);
    rs.addNew();
    rs.setField(QStringLiteral("Numero"), Variant(factura));
    rs.setField(QStringLiteral("Fecha"), fecha);
    rs.setField(QStringLiteral("Cliente"), Variant(cliente));
    rs.setField(QStringLiteral("Cierre Caja"), Variant(true));
    rs.setField(QStringLiteral("Observaciones"), Variant(QString()));
    rs.setField(QStringLiteral("Forma de Pago"), Variant(ValLargo(texto("Forma de Pago"))));
    for (const char* campo : {"Razon Social", "Domicilio", "Poblacion", "Provincia"})
        rs.setField(QString::fromLatin1(campo), Variant(texto(campo)));
    rs.setField(QStringLiteral("Codigo Postal"), Variant(ValLargo(texto("Codigo Postal"))));
    rs.setField(QStringLiteral("Telefono"), Variant(texto("Telefono 1")));
    rs.setField(QStringLiteral("Descuento PP"), Variant(0.0f));
    Grabar(rs);
}

// One line of a close invoice, as the totals take it and as it is written.
struct LineaCierre
{
    QString descripcion;
    float coste = 0;
    float precio = 0;
    float iva = 0;
};

void EscribirLinea(int32_t factura, int16_t linea, const LineaCierre& l)
{
    db::Recordset rs = Empresa().openRecordset(QStringLiteral("Lineas Facturas de Venta"), db::TipoRecordset::Tabla);
    rs.addNew();
    rs.setField(QStringLiteral("Numero"), Variant(factura));
    rs.setField(QStringLiteral("Linea"), Variant(linea));
    rs.setField(QStringLiteral("Articulo"), Variant(QString()));
    rs.setField(QStringLiteral("Descripcion"), Variant(l.descripcion));
    rs.setField(QStringLiteral("Coste"), Variant(l.coste));
    rs.setField(QStringLiteral("Cantidad"), Variant(1.0f));
    rs.setField(QStringLiteral("Precio"), Variant(l.precio));
    rs.setField(QStringLiteral("Descuento"), Variant(0.0f));
    rs.setField(QStringLiteral("IVA"), Variant(l.iva));
    rs.setField(QStringLiteral("RE"), Variant(0.0f));
    Grabar(rs);
}

// A link row for each ticket of the kind the fill listed, then the mark of the tickets linked.
void MarcarTickets(const std::vector<TicketListado>& tickets, bool efectivo, int32_t factura)
{
    db::Database& bd = Empresa();
    for (const TicketListado& t : tickets)
        if (t.efectivo == efectivo)
            bd.execute(QStringLiteral("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura], [Numero Ticket]) "
                                      "VALUES (?, ?)"),
                       {Variant(factura), Variant(t.numero)});
    bd.execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=Yes, [Documento]=? WHERE [Numero] IN "
                              "(SELECT [Numero Ticket] FROM [Tickets en Facturas de Venta] WHERE [Numero Factura]=?)"),
               {Variant(QStringLiteral("En Factura nº ") + Formato(Variant(factura))), Variant(factura)});
}

// The lines "Redondeo" that make the invoice of `lineas` state at each IVA rate what `tickets` took at it and total
// what they total: at each rate that needs one, and at IVA 0 the unit no rate could take.
std::vector<LineaCierre> LineasDeRedondeo(const std::vector<LineaCierre>& lineas,
                                          const std::vector<TicketListado>& tickets)
{
    DocumentoTotales doc;
    doc.tipo = QStringLiteral("Facturas de Venta");
    for (const LineaCierre& l : lineas)
        doc.lineas.push_back(
            {std::nullopt, Variant(1.0f), Variant(l.precio), Variant(0.0f), Variant(l.iva), Variant(0.0f)});
    double objetivo = 0;
    std::vector<TramoTotales> tramos;
    for (const TicketListado& t : tickets) {
        objetivo += t.total;
        tramos.insert(tramos.end(), t.tramos.begin(), t.tramos.end());
    }
    std::vector<LineaCierre> redondeos;
    for (const RedondeoIVA& r : LineasRedondeo(doc, objetivo, tramos))
        redondeos.push_back({QStringLiteral("Redondeo"), 0.0f, r.precio, r.iva});
    return redondeos;
}

QString TextoUnidades(long long unidades)
{
    return Formato(Variant(double(unidades) * calculos::UnidadMoneda()), gTipoMoneda);
}

// The most a Single written with seven significant digits shows to its last figure: 10^7 − 1 (99 999,99 in cents).
constexpr long long kMayorMostrado = 9999999;

// `todo` (not negative) in as few equal pieces of at most `mayor` as it takes, each times `factor` (its sign, and
// the units of what it counts), added to `r`.
void PartesIguales(long long todo, long long mayor, long long factor, std::vector<long long>& r)
{
    const long long piezas = std::max(1LL, (todo + mayor - 1) / mayor);
    for (long long i = 0; i < piezas; ++i)
        r.push_back(factor * (todo / piezas + (i < todo % piezas ? 1 : 0)));
}

// An amount of `unidades` as a Single field holds it to its last unit when it is written with seven significant
// digits: whole below 10^7 units (100 000 with cents), otherwise in as many equal pieces below that as it takes.
std::vector<long long> Piezas(long long unidades)
{
    std::vector<long long> r;
    PartesIguales(std::llabs(unidades), kMayorMostrado, unidades < 0 ? -1 : 1, r);
    return r;
}

// A receipt of `unidades` in pieces whose Singles hold it both as each is shown and as they are added up where they
// are stored: whole below 10^7 units; otherwise in whole money, which a Single holds exactly, in equal pieces of at
// most 9 999 999, and its cents, with the whole part's figures below 100 000, in one piece more (66.218,15 of
// 6.466.218,15), the one whose Single is not exact, by less than a unit's hundredth. Pieces of cents each would add
// their Singles' errors up (65 of them made 6.466.219 read 6.466.218,91 where they are stored).
std::vector<long long> PiezasRecibo(long long unidades)
{
    const long long todo = std::llabs(unidades);
    if (todo <= kMayorMostrado)
        return {unidades};
    const long long signo = unidades < 0 ? -1 : 1;
    const long long porEntero = std::llround(1.0 / calculos::UnidadMoneda());
    const long long conCentimos = todo % porEntero == 0 ? 0 : todo % (kMayorMostrado + 1);
    std::vector<long long> r;
    PartesIguales((todo - conCentimos) / porEntero, kMayorMostrado, signo * porEntero, r);
    if (conCentimos != 0)
        r.push_back(signo * conCentimos);
    return r;
}

// The receipts of close invoice `factura`: one paid for what the tickets brought into the till, and one pending for
// the rest of each ticket paid short, owed by that ticket's customer (the one the till asked for). Together they are
// the invoice's TOTAL as it reads (TotalDocumento): where that stands from what the tickets total (a TOTAL of 100 000
// or more, written to seven figures), the paid receipt takes the difference, or the last pending one when the till
// took nothing. One of 100 000 or more is written in pieces (PiezasRecibo).
void EscribirRecibos(int32_t factura, const QString& fecha, const Clase& c, const std::vector<TicketListado>& tickets,
                     const QString& descripcion)
{
    struct Recibo
    {
        int32_t cliente;
        long long importe;
        QString estado, texto;
    };
    std::vector<Recibo> recibos;
    long long cobrado = 0;
    for (const TicketListado& t : tickets)
        cobrado += Unidades(t.importe);
    if (cobrado != 0 || tickets.empty())
        recibos.push_back({c.cliente, cobrado, QStringLiteral("Pagado"), descripcion});
    for (const TicketListado& t : tickets)
        if (Distintos(t.total, t.importe))
            recibos.push_back({t.cliente, Unidades(t.total) - Unidades(t.importe), QStringLiteral("Pendiente"),
                               QStringLiteral("Resto del ticket nº %1 de ").arg(t.numero) + fecha});
    if (recibos.empty())
        return;
    long long suma = 0;
    for (const Recibo& r : recibos)
        suma += r.importe;
    const QString total =
        TotalDocumento(factura, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Total"));
    Recibo& ajuste = recibos.front().estado == u"Pagado" ? recibos.front() : recibos.back();
    ajuste.importe += Unidades(ValDoble(total)) - suma;
    int16_t orden = 0;
    for (const Recibo& r : recibos)
        for (long long pieza : PiezasRecibo(r.importe)) {
            facturas::ExtrasRecibos extras;
            extras.campos = {{QStringLiteral("Descripcion"), Variant(r.texto)}};
            extras.primerOrden = ++orden;
            facturas::GrabarRecibos(documentos::Lado::Venta, factura, fecha, r.cliente,
                                    {{QString(), fecha, TextoUnidades(pieza), r.estado}}, extras);
        }
}

// The lines of a close invoice: one per IVA rate of the tickets (more where the rate's base is 100 000 or more), its
// price the sum of their stored bases at that rate (the amounts of a rate of 0), the kind's cost on the first; then
// the lines "Redondeo" by which the invoice states at each rate what the tickets took at it and totals what they total.
std::vector<LineaCierre> LineasCierre(const std::vector<TicketListado>& tickets, const QString& descripcion,
                                      float coste)
{
    std::vector<std::pair<float, double>> bases; // rate, sum of the bases, in the order the rates come
    for (const TicketListado& t : tickets)
        for (const TramoTotales& tramo : t.tramos) {
            auto it =
                std::find_if(bases.begin(), bases.end(), [&](const auto& b) { return b.first == tramo.porcentaje; });
            if (it == bases.end())
                it = bases.insert(bases.end(), {tramo.porcentaje, 0.0});
            it->second += tramo.base;
        }
    std::vector<LineaCierre> lineas;
    for (const auto& [iva, base] : bases)
        for (long long pieza : Piezas(Unidades(base)))
            lineas.push_back({descripcion, lineas.empty() ? coste : 0.0f, ValSimple(TextoUnidades(pieza)), iva});
    if (lineas.empty())
        lineas.push_back({descripcion, coste, 0.0f, 0.0f});
    const std::vector<LineaCierre> redondeos = LineasDeRedondeo(lineas, tickets);
    lineas.insert(lineas.end(), redondeos.begin(), redondeos.end());
    return lineas;
}

int32_t CerrarClase(const QString& fecha, const Movimientos& carga, const std::vector<TicketListado>& todos,
                    const Clase& c)
{
    std::vector<TicketListado> tickets;
    std::copy_if(todos.begin(), todos.end(), std::back_inserter(tickets),
                 [&c](const TicketListado& t) { return t.efectivo == c.efectivo; });
    const int32_t factura = NumeroFactura();
    const QString descripcion = QString::fromLatin1(c.descripcion) + fecha;
    EscribirCabecera(factura, ValFecha(fecha), c.cliente);
    const std::vector<LineaCierre> lineas = LineasCierre(tickets, descripcion, ValSimple(carga.panel.nombre(c.kCoste)));
    for (size_t i = 0; i < lineas.size(); ++i)
        EscribirLinea(factura, int16_t(i + 1), lineas[i]);
    EscribirRecibos(factura, fecha, c, tickets, descripcion);
    MarcarTickets(tickets, c.efectivo, factura);
    return factura;
}

} // namespace

QString TextoFacturaGenerada(int32_t factura, bool efectivo)
{
    return QStringLiteral("Se ha generado correctamente la factura nº %1\ncomo cierre de caja de los %2")
        .arg(factura)
        .arg(efectivo ? QStringLiteral("Tickets en Efectivo.") : QStringLiteral("Tickets de Tarjeta."));
}

ResultadoCierre RealizarCierre(const QString& fecha, const Movimientos& carga)
{
    const Clase efectivo{true, 2, 14, gClienteTickets, "Tickets en Efectivo "};
    const Clase tarjeta{false, 3, 15, gClienteTarjeta, "Tickets de Tarjeta "};
    // a kind is closed when it brought money, or a ticket of it was paid short: its sale is owed
    auto seCierra = [&carga](const Clase& c) {
        if (Total(carga, c) != 0)
            return true;
        return std::any_of(carga.tickets.begin(), carga.tickets.end(), [&c](const TicketListado& t) {
            return t.efectivo == c.efectivo && Distintos(t.total, t.importe);
        });
    };
    const bool conEfectivo = seCierra(efectivo);
    const bool conTarjeta = seCierra(tarjeta);
    ResultadoCierre r;
    if (!conEfectivo && !conTarjeta)
        return r;

    // read again inside the transaction, so that what is invoiced is what the tickets hold at the commit
    db::Transaccion t(Empresa());
    const std::vector<TicketListado> tickets = LeerDeNuevo(Llevados(carga, conEfectivo, conTarjeta), r.rechazo);
    if (!r.rechazo.isEmpty())
        return r;
    if (conEfectivo)
        r.facturaEfectivo = CerrarClase(fecha, carga, tickets, efectivo);
    if (conTarjeta)
        r.facturaTarjeta = CerrarClase(fecha, carga, tickets, tarjeta);
    t.commit();
    return r;
}

} // namespace cierre
