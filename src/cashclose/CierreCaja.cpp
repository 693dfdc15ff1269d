#include "cashclose/CierreCaja.h"

#include "cashclose/TicketsPendientes.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "invoices/NumeroFactura.h"
#include "invoices/RecibosFactura.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace cierre {

namespace {

using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;
using db::Variant;

constexpr float kIVAPorDefecto = 18;

// What differs between the two invoices of a close.
struct Clase
{
    bool efectivo;
    int kTotal;
    int kCoste;
    int32_t cliente;
    const char* descripcion;
};

// The IVA of the close: that of the first tax type in the order of its code, 18 when there is none or it is 0.
float TasaIVA()
{
    db::Recordset rs = AbrirPorClave(QStringLiteral("Tipos de Impuestos"));
    float tasa = 0;
    if (!rs.eof()) {
        rs.moveFirst();
        tasa = ValSimple(Formato(rs.field(QStringLiteral("IVA"))));
    }
    return tasa == 0 ? kIVAPorDefecto : tasa;
}

float Total(const Movimientos& carga, const Clase& c)
{
    return ValSimple(QuitarParentesis(carga.panel.nombre(c.kTotal)));
}

constexpr size_t kTrozo = 200; // tickets read again by one query

// The listed tickets of the kinds closed.
std::vector<TicketListado> Llevados(const Movimientos& carga, bool efectivo, bool tarjeta)
{
    std::vector<TicketListado> r;
    for (const TicketListado& t : carga.tickets)
        if (t.efectivo ? efectivo : tarjeta)
            r.push_back(t);
    return r;
}

// The reason a listed ticket can no longer be carried, or the empty text: each ticket is read again, a few
// hundred by one query.
QString TicketCambiado(const std::vector<TicketListado>& tickets)
{
    for (size_t desde = 0; desde < tickets.size(); desde += kTrozo) {
        const size_t hasta = std::min(tickets.size(), desde + kTrozo);
        std::map<int32_t, const TicketListado*> listados;
        std::vector<Variant> numeros;
        QStringList marcas;
        for (size_t i = desde; i < hasta; ++i) {
            listados.emplace(tickets[i].numero, &tickets[i]);
            numeros.emplace_back(tickets[i].numero);
            marcas << QStringLiteral("?");
        }
        db::Recordset rs = Empresa().openRecordset(
            QStringLiteral(
                "SELECT [Numero], [Facturado], [Documento], [Forma de Pago] FROM [Cabecera Tickets de Venta] "
                "WHERE [Numero] IN (%1)")
                .arg(marcas.join(u',')),
            db::TipoRecordset::Snapshot, numeros);
        for (; !rs.eof(); rs.moveNext()) {
            const auto it = listados.find(rs.field(0).toLong());
            if (it == listados.end())
                continue;
            const TicketListado& t = *it->second;
            listados.erase(it);
            if (rs.field(1).toBool())
                return QStringLiteral("El ticket nº %1 ya está facturado (%2).")
                    .arg(t.numero)
                    .arg(Formato(rs.field(2)));
            if (EsEfectivo(Formato(rs.field(3))) != t.efectivo)
                return QStringLiteral("La forma de pago del ticket nº %1 ha cambiado.").arg(t.numero);
        }
        if (!listados.empty())
            return QStringLiteral("El ticket nº %1 ya no existe.").arg(listados.begin()->first);
    }
    return QString();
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

void EscribirLinea(int32_t factura, const QString& descripcion, float coste, float precio, float iva)
{
    db::Recordset rs = Empresa().openRecordset(QStringLiteral("Lineas Facturas de Venta"), db::TipoRecordset::Tabla);
    rs.addNew();
    rs.setField(QStringLiteral("Numero"), Variant(factura));
    rs.setField(QStringLiteral("Linea"), Variant(int16_t(1)));
    rs.setField(QStringLiteral("Articulo"), Variant(QString()));
    rs.setField(QStringLiteral("Descripcion"), Variant(descripcion));
    rs.setField(QStringLiteral("Coste"), Variant(coste));
    rs.setField(QStringLiteral("Cantidad"), Variant(1.0f));
    rs.setField(QStringLiteral("Precio"), Variant(precio));
    rs.setField(QStringLiteral("Descuento"), Variant(0.0f));
    rs.setField(QStringLiteral("IVA"), Variant(iva));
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

int32_t CerrarClase(const QString& fecha, const Movimientos& carga, const std::vector<TicketListado>& tickets,
                    const Clase& c, float iva)
{
    const float total = Total(carga, c);
    const int32_t factura = NumeroFactura();
    const Variant dia = ValFecha(fecha);
    const QString descripcion = QString::fromLatin1(c.descripcion) + fecha;
    EscribirCabecera(factura, dia, c.cliente);
    const float precio = ValSimple(Formato(Variant(total / (1 + iva / 100)), gTipoMoneda));
    EscribirLinea(factura, descripcion, ValSimple(carga.panel.nombre(c.kCoste)), precio, iva);
    facturas::ExtrasRecibos extras;
    extras.campos = {{QStringLiteral("Descripcion"), Variant(descripcion)}};
    facturas::GrabarRecibos(documentos::Lado::Venta, factura, fecha, c.cliente,
                            {{QString(), fecha, Formato(Variant(total), gTipoMoneda), QStringLiteral("Pagado")}},
                            extras);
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
    const bool conEfectivo = Total(carga, efectivo) != 0;
    const bool conTarjeta = Total(carga, tarjeta) != 0;
    ResultadoCierre r;
    if (!conEfectivo && !conTarjeta)
        return r;

    db::Transaccion t(Empresa());
    const std::vector<TicketListado> tickets = Llevados(carga, conEfectivo, conTarjeta);
    r.rechazo = TicketCambiado(tickets);
    if (!r.rechazo.isEmpty())
        return r;
    const float iva = TasaIVA();
    if (conEfectivo)
        r.facturaEfectivo = CerrarClase(fecha, carga, tickets, efectivo, iva);
    if (conTarjeta)
        r.facturaTarjeta = CerrarClase(fecha, carga, tickets, tarjeta, iva);
    t.commit();
    return r;
}

} // namespace cierre
