#include "cashclose/MovimientosCaja.h"

#include "calculations/ApoyoCalculos.h"
#include "cashclose/LecturaTickets.h"
#include "cashclose/TicketsPendientes.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "printing/CamposCabecera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace cierre {

namespace {

using db::Variant;

QString Dinero(double importe)
{
    return Formato(Variant(importe), gTipoMoneda);
}

// A stored amount as the list shows it, read back: the money decimals of the company.
double ImporteMostrado(const Variant& v)
{
    return ValorFormateado(v, gTipoMoneda);
}

// The text of a number that must be one: the cost of a ticket (error 13 for a text that is no number).
double NumeroEstricto(const QString& texto)
{
    return Variant(texto).toDouble();
}

// A ticket's cost as CalcularCampo gives "Coste": the sum as its general text shows it, read back, then in money.
// A whole sum reads back as itself, so only the others are written out.
double CosteMostrado(const Variant& suma)
{
    const double v = suma.tipo() == db::TipoVariant::Double ? suma.toDouble() : 0;
    const bool entera =
        suma.tipo() == db::TipoVariant::Double && std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15;
    const double leida = entera ? v : ValDoble(Formato(suma));
    return std::isfinite(leida) ? ValorFormateado(Variant(leida), gTipoMoneda) : NumeroEstricto(Dinero(leida));
}

// A code as its text reads back (ValLargo of Formato): a whole number is itself.
int32_t Codigo(const Variant& v)
{
    if (v.tipo() == db::TipoVariant::Long || v.tipo() == db::TipoVariant::Integer)
        return v.toLong();
    return ValLargo(Formato(v));
}

// Walks a query's records, telling `progreso` the percent position of each.
template <class F>
void Recorrer(const QString& sql, const std::vector<Variant>& parametros, const std::function<void(int)>& progreso,
              F&& cadaRegistro)
{
    db::Recordset rs = busqueda::detalle::Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, parametros);
    if (rs.eof())
        return;
    rs.moveLast();
    rs.moveFirst();
    const long total = rs.recordCount();
    for (long i = 0; i < total && !rs.eof(); ++i) {
        if (progreso)
            progreso(int(std::lround(rs.percentPosition())));
        cadaRegistro(rs);
        rs.moveNext();
    }
}

QString Cuenta(long n, const char* palabras)
{
    return QString::number(n) + QString::fromUtf8(palabras);
}

// The blocks after the tickets, in the order of the list: the table, the first column's word, the key and the
// date field, whether only paid records count, the words of the count, the sign in "Total Disponible:", and
// the description of a record.
struct Bloque
{
    int k;
    const char* tabla;
    const char* documento;
    const char* clave;
    const char* fecha;
    bool pagados;
    const char* palabras;
    int signo;
    QString (*descripcion)(const db::Recordset& rs);
};

QString Causante(const db::Recordset& rs)
{
    return QStringLiteral("Causante: ") + Formato(rs.field(QStringLiteral("Causante")));
}

QString Cliente(const db::Recordset& rs)
{
    return QStringLiteral("Cliente: ") + LeerTextoCodigo(QStringLiteral("Clientes"),
                                                         rs.field(QStringLiteral("Cliente")),
                                                         QStringLiteral("Razon Social"), true, true);
}

QString Proveedor(const db::Recordset& rs)
{
    return QStringLiteral("Prov.: ") + LeerTextoCodigo(QStringLiteral("Proveedores"),
                                                       rs.field(QStringLiteral("Proveedor")),
                                                       QStringLiteral("Razon Social"), true, true);
}

QString Dependiente(const db::Recordset& rs)
{
    return QStringLiteral("Cam.: ") + LeerTextoCodigo(QStringLiteral("Dependientes"),
                                                      rs.field(QStringLiteral("Dependiente")), QStringLiteral("Nombre"),
                                                      true, true);
}

const Bloque kBloques[] = {
    {4, "Recibos de Clientes", "Recibo de Cliente", "Numero Recibo", "Vencimiento", true, " Recibos Clientes:", 1,
     Cliente},
    {5, "Ingresos", "Ingreso", "Numero Ingreso", "Fecha", false, " Ingresos:", 1, Causante},
    {6, "Pagos a Proveedores", "Pago a Proveedor", "Numero Pago", "Vencimiento", true, " Pagos Prov.:", -1, Proveedor},
    {8, "Pagos a Dependientes", "Pago a Dependiente", "Numero Pago", "Vencimiento", true, " Pagos Dep.:", -1,
     Dependiente},
    {9, "Gastos", "Gasto", "Numero Gasto", "Fecha", false, " Gastos:", -1, Causante},
};

struct Acumulado
{
    double importe = 0;
    double coste = 0;
    long cuenta = 0;
};

// The pending headers from a number on: LeerTickets reads them a batch at a time.
const char* const kPendientesDesde = "C.[Numero]>=? AND %1";

long ContarPendientes()
{
    db::Recordset rs = busqueda::detalle::Empresa().openRecordset(
        QStringLiteral("SELECT Count(*) FROM [Cabecera Tickets de Venta] WHERE ") + CondicionTicketPendiente(),
        db::TipoRecordset::Snapshot);
    return rs.field(0).toLong();
}

// The pending tickets, kTicketsPorLectura at a time by one pair of readings, so that the tills saving meanwhile
// wait on a batch, not on each ticket. `cadaTicket` is given each in "Numero" order; a ticket saved while they are
// read comes in when its number is after those read.
void PorTicketPendiente(
    const std::function<void(int)>& progreso,
    const std::function<void(const db::Lectura&, const PosicionesTicket&, const TicketListado&)>& cadaTicket)
{
    const long total = progreso ? ContarPendientes() : 0;
    long leidos = 0;
    const QString cabeceras = QString::fromLatin1(kPendientesDesde).arg(CondicionTicketPendiente());
    std::optional<int32_t> desde = std::numeric_limits<int32_t>::min();
    while (desde) {
        size_t enLectura = 0;
        const int32_t primero = *desde;
        desde.reset();
        LeerTickets(cabeceras, {Variant(primero)},
                    [&](const db::Lectura& cabecera, const PosicionesTicket& p, std::vector<LineaTotales> lineas) {
                        if (progreso)
                            progreso(leidos < total ? int(std::lround(100.0 * double(leidos) / double(total))) : 100);
                        ++leidos;
                        const TicketListado t = CifrasLeidas(cabecera, p, std::move(lineas));
                        cadaTicket(cabecera, p, t);
                        if (++enLectura < kTicketsPorLectura)
                            return true;
                        if (t.numero < std::numeric_limits<int32_t>::max())
                            desde = t.numero + 1;
                        return false;
                    });
    }
}

void CargarTickets(Movimientos& m, double& disponible, const std::function<void(int)>& progreso)
{
    Acumulado efectivo, tarjeta;
    PorTicketPendiente(progreso, [&](const db::Lectura& cabecera, const PosicionesTicket& p, const TicketListado& t) {
        const QString forma = Formato(cabecera.campo(p.formaPago));
        QString descripcion = QStringLiteral("Hora: ") + tpv::HoraLarga(calculos::CampoSeguro(cabecera, p.hora));
        if (calculos::CampoSeguro(cabecera, p.aplazado).toBool())
            descripcion.prepend(QStringLiteral("APLAZADO. "));
        m.filas.append({QStringLiteral("Ticket de Venta"), forma, Formato(cabecera.campo(p.numero)),
                        Formato(calculos::CampoSeguro(cabecera, p.fecha)), Dinero(t.importe), descripcion});
        m.tickets.push_back(t);
        Acumulado& a = t.efectivo ? efectivo : tarjeta;
        a.importe += t.importe;
        a.coste += t.coste;
        ++a.cuenta;
    });
    disponible += efectivo.importe;
    m.panel.etiNombre[2] = Dinero(efectivo.importe);
    m.panel.etiNombre[3] = Dinero(tarjeta.importe);
    m.panel.etiCampo[2] = Cuenta(efectivo.cuenta, " Tickets Efectivo:");
    m.panel.etiCampo[3] = Cuenta(tarjeta.cuenta, " Tickets Tarjeta:");
    m.panel.etiNombre[14] = Dinero(efectivo.coste);
    m.panel.etiNombre[15] = Dinero(tarjeta.coste);
}

void CargarBloque(const Bloque& b, const QDate& dia, Movimientos& m, double& disponible,
                  const std::function<void(int)>& progreso)
{
    const QString tabla = QString::fromLatin1(b.tabla);
    const QString clave = QString::fromLatin1(b.clave);
    const QString fecha = QString::fromLatin1(b.fecha);
    QString sql = QStringLiteral("SELECT * FROM [%1] WHERE [%2]=?").arg(tabla, fecha);
    if (b.pagados)
        sql += QStringLiteral(" AND [Estado]='Pagado'");
    sql += QStringLiteral(" ORDER BY [%1]").arg(clave);
    Acumulado a;
    Recorrer(sql, {Variant(dia)}, progreso, [&](const db::Recordset& rs) {
        const double importe = ImporteMostrado(rs.field(QStringLiteral("Importe")));
        m.filas.append({QString::fromUtf8(b.documento), QString(), Formato(rs.field(clave)), Formato(rs.field(fecha)),
                        Dinero(importe), b.descripcion(rs)});
        ++a.cuenta;
        // the card customer's receipts are collected by the card invoice: no cash of the day
        const bool deTarjeta = b.k == 4 && ValLargo(Formato(rs.field(QStringLiteral("Cliente")))) == gClienteTarjeta;
        if (!deTarjeta)
            a.importe += importe;
    });
    disponible += b.signo * a.importe;
    m.panel.etiNombre[b.k] = Dinero(a.importe);
    m.panel.etiCampo[b.k] = Cuenta(a.cuenta, b.palabras);
}

} // namespace

TicketListado CifrasTicket(const CabeceraTicket& cabecera, TotalesDocumento totales, const Variant& sumaCoste)
{
    // a ticket whose amounts no document's figures hold would count as nothing: the reading is refused instead
    if (totales.fueraDeLimite)
        calculos::RechazarImporte();
    TicketListado t;
    t.numero = cabecera.numero.toLong();
    t.efectivo = EsEfectivo(Formato(cabecera.formaPago));
    // as TotalDocumento gives "Total"
    t.total = gTipoMoneda == FormatoPesetas || gTipoMoneda == FormatoEuros
                  ? ValorFormateado(Variant(totales.total), FormatoTotalDocumento)
                  : 0;
    t.tramos = std::move(totales.tramosTicket);
    const double entrega = ImporteMostrado(cabecera.entrega);
    t.importe = entrega < t.total ? entrega : t.total;
    t.coste = CosteMostrado(sumaCoste);
    t.cliente = Codigo(cabecera.cliente);
    return t;
}

QString PanelCaja::campo(int k) const
{
    const auto it = etiCampo.find(k);
    return it == etiCampo.end() ? QString() : it->second;
}

QString PanelCaja::nombre(int k) const
{
    const auto it = etiNombre.find(k);
    return it == etiNombre.end() ? QString() : it->second;
}

QString CaptionInicial(int k)
{
    static const std::map<int, QString> captions = {
        {1, QStringLiteral("Fecha:")},
        {2, QStringLiteral("Suma Tickets Efectivo:")},
        {3, QStringLiteral("Suma Tickets Tarjeta:")},
        {4, QStringLiteral("Suma Recibos Clientes:")},
        {5, QStringLiteral("Suma Ingresos:")},
        {6, QStringLiteral("Suma Pagos Proveed.:")},
        {8, QStringLiteral("Suma Pagos Depend.:")},
        {9, QStringLiteral("Suma Gastos:")},
        {11, QStringLiteral("Total Disponible:")},
        {14, QStringLiteral("Coste Efectivo:")},
        {15, QStringLiteral("Coste Tarjeta:")},
    };
    const auto it = captions.find(k);
    return it == captions.end() ? QString() : it->second;
}

QList<ColumnaLista> ColumnasMovimientos()
{
    return {{QStringLiteral("Documento"), 0, false}, {QStringLiteral("Forma de Pago"), 0, false},
            {QStringLiteral("Numero"), 0, true},     {QStringLiteral("Fecha"), 0, false},
            {QStringLiteral("Importe"), 0, true},    {QStringLiteral("Descripción"), 0, false}};
}

QString TextoSinTicketsPendientes()
{
    return QStringLiteral("No existe ningún ticket pendiente de facturar.\n ");
}

Movimientos CargarMovimientos(const QDate& dia, const std::function<void(int)>& progreso)
{
    Movimientos m;
    double disponible = 0;
    CargarTickets(m, disponible, progreso);
    for (const Bloque& b : kBloques)
        CargarBloque(b, dia, m, disponible, progreso);
    m.panel.etiNombre[11] = Dinero(disponible);
    return m;
}

QString AvisoCierreExistente(const QDate& dia)
{
    db::Recordset rs = busqueda::detalle::Empresa().openRecordset(
        QStringLiteral("SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Fecha]=? AND [Cierre Caja]=-1 "
                       "ORDER BY [Numero]"),
        db::TipoRecordset::Snapshot, {Variant(dia)});
    if (rs.eof())
        return QString();
    rs.moveLast();
    return QStringLiteral("Ya existe un cierre de caja con fecha ") + Formato(Variant(dia)) +
           QStringLiteral("\nen la factura de venta nº ") + Formato(rs.field(QStringLiteral("Numero")));
}

} // namespace cierre
