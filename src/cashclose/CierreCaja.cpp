#include "cashclose/CierreCaja.h"

#include "cashclose/TicketsPendientes.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "invoices/NumeroFactura.h"
#include "invoices/RecibosFactura.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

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

// The reason a listed ticket of the kinds closed can no longer be carried, or the empty text.
QString TicketCambiado(const Movimientos& carga, bool efectivo, bool tarjeta)
{
    db::Recordset rs = AbrirPorClave(QStringLiteral("Cabecera Tickets de Venta"));
    for (const TicketListado& t : carga.tickets) {
        if (t.efectivo ? !efectivo : !tarjeta)
            continue;
        rs.seek(QStringLiteral("="), Variant(t.numero));
        if (rs.noMatch())
            return QStringLiteral("El ticket nº %1 ya no existe.").arg(t.numero);
        if (rs.field(QStringLiteral("Facturado")).toBool())
            return QStringLiteral("El ticket nº %1 ya está facturado (%2).")
                .arg(t.numero)
                .arg(Formato(rs.field(QStringLiteral("Documento"))));
        if (EsEfectivo(Formato(rs.field(QStringLiteral("Forma de Pago")))) != t.efectivo)
            return QStringLiteral("La forma de pago del ticket nº %1 ha cambiado.").arg(t.numero);
    }
    return QString();
}

int32_t NumeroFactura()
{
    const QString numero = facturas::SiguienteNumeroFactura(documentos::Lado::Venta);
    if (numero.isEmpty())
        throw ErrorJurn(3022, QStringLiteral("No se puede proponer el número de la nueva factura de venta: el último "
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

// A link row and the mark of each ticket of the kind the fill listed.
void MarcarTickets(const Movimientos& carga, bool efectivo, int32_t factura)
{
    db::Recordset enlaces =
        Empresa().openRecordset(QStringLiteral("Tickets en Facturas de Venta"), db::TipoRecordset::Tabla);
    db::Recordset tickets = AbrirPorClave(QStringLiteral("Cabecera Tickets de Venta"));
    const Variant documento(QStringLiteral("En Factura nº ") + Formato(Variant(factura)));
    for (const TicketListado& t : carga.tickets) {
        if (t.efectivo != efectivo)
            continue;
        enlaces.addNew();
        enlaces.setField(QStringLiteral("Numero Factura"), Variant(factura));
        enlaces.setField(QStringLiteral("Numero Ticket"), Variant(t.numero));
        Grabar(enlaces);
        tickets.seek(QStringLiteral("="), Variant(t.numero));
        tickets.edit();
        tickets.setField(QStringLiteral("Facturado"), Variant(true));
        tickets.setField(QStringLiteral("Documento"), documento);
        Grabar(tickets);
    }
}

int32_t CerrarClase(const QString& fecha, const Movimientos& carga, const Clase& c, float iva)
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
    MarcarTickets(carga, c.efectivo, factura);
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
    r.rechazo = TicketCambiado(carga, conEfectivo, conTarjeta);
    if (!r.rechazo.isEmpty())
        return r;
    const float iva = TasaIVA();
    if (conEfectivo)
        r.facturaEfectivo = CerrarClase(fecha, carga, efectivo, iva);
    if (conTarjeta)
        r.facturaTarjeta = CerrarClase(fecha, carga, tarjeta, iva);
    t.commit();
    return r;
}

} // namespace cierre
