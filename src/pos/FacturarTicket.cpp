#include "pos/FacturarTicket.h"

#include "calculations/LineasRedondeo.h"
#include "calculations/PrecioIVA.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "documents/DocumentoGuardado.h"
#include "invoices/NumeroFactura.h"
#include "invoices/RecibosFactura.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Reloj.h"
#include "platform/ui/Dialogos.h"
#include "pos/GrabacionTicket.h"
#include "printing/CamposCabecera.h"
#include "printing/FormatosTickets.h"
#include "printing/ImprimirDocumento.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace tpv {

using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

namespace {

const QString kTitulo = QStringLiteral("Facturar un Ticket");
const QString kTickets = QStringLiteral("Tickets de Venta");

void Mensaje(const QString& texto)
{
    dlg::MsgBox(texto, dlg::Icono::Informacion, dlg::Botones::Aceptar, kTitulo);
}

// A stored line of the ticket, as it is copied.
struct LineaTicket
{
    std::vector<std::pair<QString, db::Variant>> campos; // every field but "Numero", by name
    float cantidad = 0;
    float precio = 0;
    float descuento = 0;
    float iva = 0;
};

float Simple(const db::Variant& v)
{
    return v.sinValor() ? 0.0f : v.toSingle();
}

std::vector<LineaTicket> LeerLineas(int32_t ticket)
{
    db::Recordset rs = Empresa().openRecordset(
        QStringLiteral("SELECT * FROM [Lineas Tickets de Venta] WHERE [Numero]=? ORDER BY [Linea]"),
        db::TipoRecordset::Snapshot, {db::Variant(ticket)});
    std::vector<LineaTicket> lineas;
    for (; !rs.eof(); rs.moveNext()) {
        LineaTicket l;
        for (const char* campo :
             {"Linea", "Articulo", "Descripcion", "Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"})
            l.campos.emplace_back(QString::fromLatin1(campo), rs.field(QString::fromLatin1(campo)));
        l.cantidad = ValSimple(Formato(rs.field(QStringLiteral("Cantidad")), FormatoCantidades));
        l.precio = Simple(rs.field(QStringLiteral("Precio")));
        l.descuento = Simple(rs.field(QStringLiteral("Descuento")));
        l.iva = Simple(rs.field(QStringLiteral("IVA")));
        lineas.push_back(std::move(l));
    }
    return lineas;
}

// Adds one line of `lineas` to table `tabla` under `numero`, with the fields `propios` in place of the copied ones.
void AnadirLinea(db::Recordset& rs, int32_t numero, const LineaTicket& l,
                 const std::vector<std::pair<QString, db::Variant>>& propios)
{
    rs.addNew();
    rs.setField(QStringLiteral("Numero"), db::Variant(numero));
    for (const auto& [campo, valor] : l.campos)
        rs.setField(campo, valor);
    for (const auto& [campo, valor] : propios)
        rs.setField(campo, valor);
    rs.update();
}

// The negative copy of the ticket: its header with the amount handed over less its total, its lines with the
// quantities negated. The copy an earlier invoicing of the ticket left (its invoice deleted since) is written
// again under its own number, so that the cash close never nets the ticket against two copies; it moved no
// stock, so none is given back.
int32_t EscribirAbono(const db::Recordset& fuente, int32_t ticket, const std::vector<LineaTicket>& lineas)
{
    const std::optional<int32_t> anterior = CopiaNegativa(ticket);
    const int32_t abono = anterior ? *anterior : ValLargo(SiguienteCodigo(kCabeceraTickets));
    if (anterior)
        for (const QString& tabla : {kLineasTickets, kCabeceraTickets})
            Empresa().execute(
                QStringLiteral("DELETE FROM %1 WHERE [Numero]=?").arg(db::Database::quoteIdentifier(tabla)),
                {db::Variant(abono)});
    const QString total = TotalDocumento(ticket, kTickets, QString(), QStringLiteral("Total"));
    db::Recordset rs = Empresa().openRecordset(kCabeceraTickets, db::TipoRecordset::Tabla);
    rs.addNew();
    rs.setField(QStringLiteral("Numero"), db::Variant(abono));
    const QDateTime ahora = os::Ahora();
    rs.setField(QStringLiteral("Fecha"), db::Variant(ahora.date()));
    rs.setField(QStringLiteral("Hora"), HoraDe(ahora));
    for (const char* campo : {"Cliente", "Dependiente", "Forma de Pago", "Observaciones", "Descuento PP"})
        rs.setField(QString::fromLatin1(campo), fuente.field(QString::fromLatin1(campo)));
    // "-" before a negative total reads as positive
    rs.setField(QStringLiteral("Entrega"), db::Variant(ValSimple(QStringLiteral("-") + total)));
    rs.setField(QStringLiteral("Aplazado"), db::Variant(false));
    rs.update();
    db::Recordset l = Empresa().openRecordset(kLineasTickets, db::TipoRecordset::Tabla);
    for (const LineaTicket& linea : lineas)
        AnadirLinea(
            l, abono, linea,
            {{QStringLiteral("Cantidad"),
              db::Variant(ValSimple(QStringLiteral("-") + Formato(db::Variant(linea.cantidad), FormatoCantidades)))}});
    return abono;
}

// The lines after the ticket's, at the rates whose amounts the prices without IVA leave a few cents off:
// "Redondeo", one unit, no discount, one line for each of `redondeos`.
std::vector<LineaTicket> LineasRedondeoTicket(const std::vector<LineaTicket>& lineas,
                                              const std::vector<RedondeoIVA>& redondeos)
{
    int32_t ultima = 0;
    for (const LineaTicket& l : lineas)
        for (const auto& [campo, valor] : l.campos)
            if (campo == QLatin1String("Linea") && !valor.sinValor())
                ultima = std::max(ultima, valor.toLong());
    std::vector<LineaTicket> r;
    for (const RedondeoIVA& redondeo : redondeos) {
        LineaTicket l;
        l.campos = {{QStringLiteral("Linea"), db::Variant(++ultima)},
                    {QStringLiteral("Articulo"), db::Variant(QString())},
                    {QStringLiteral("Descripcion"), db::Variant(QStringLiteral("Redondeo"))},
                    {QStringLiteral("Coste"), db::Variant(0.0f)},
                    {QStringLiteral("Cantidad"), db::Variant(1.0f)},
                    {QStringLiteral("Precio"), db::Variant(redondeo.precio)},
                    {QStringLiteral("Descuento"), db::Variant(0.0f)},
                    {QStringLiteral("IVA"), db::Variant(redondeo.iva)},
                    {QStringLiteral("RE"), db::Variant(0.0f)}};
        r.push_back(std::move(l));
    }
    return r;
}

// The invoice for customer `cliente` with the ticket's lines, each price without IVA brought to money.
int32_t EscribirFactura(const db::Recordset& fuente, int32_t ticket, int32_t cliente,
                        const std::vector<LineaTicket>& lineas)
{
    const int32_t factura = ValLargo(facturas::SiguienteNumeroFactura(documentos::Lado::Venta));
    db::Recordset c = AbrirPorClave(QStringLiteral("Clientes"));
    c.seek(QStringLiteral("="), db::Variant(cliente));
    auto delCliente = [&c](const char* campo) {
        return c.noMatch() ? QString() : Formato(c.field(QString::fromLatin1(campo)));
    };
    db::Recordset rs = Empresa().openRecordset(QStringLiteral("Cabecera Facturas de Venta"), db::TipoRecordset::Tabla);
    rs.addNew();
    rs.setField(QStringLiteral("Numero"), db::Variant(factura));
    rs.setField(QStringLiteral("Fecha"), db::Variant(os::Hoy()));
    rs.setField(QStringLiteral("Cliente"), db::Variant(cliente));
    rs.setField(QStringLiteral("Observaciones"), fuente.field(QStringLiteral("Observaciones")));
    rs.setField(QStringLiteral("Forma de Pago"), db::Variant(ValLargo(delCliente("Forma de Pago"))));
    for (const char* campo : {"Razon Social", "Domicilio", "Poblacion", "Provincia"})
        rs.setField(QString::fromLatin1(campo), db::Variant(delCliente(campo)));
    rs.setField(QStringLiteral("Codigo Postal"), db::Variant(ValLargo(delCliente("Codigo Postal"))));
    rs.setField(QStringLiteral("Telefono"), db::Variant(delCliente("Telefono 1")));
    rs.setField(QStringLiteral("Descuento PP"), fuente.field(QStringLiteral("Descuento PP")));
    rs.update();
    db::Recordset l = Empresa().openRecordset(QStringLiteral("Lineas Facturas de Venta"), db::TipoRecordset::Tabla);
    DocumentoTotales doc;
    doc.tipo = QStringLiteral("Facturas de Venta");
    doc.descuentoPP = fuente.field(QStringLiteral("Descuento PP")); // as the invoice stores it
    for (const LineaTicket& linea : lineas) {
        const float sinIVA = calculos::PrecioSinIVA(linea.precio, linea.iva).value_or(0.0f);
        const db::Variant precio(ValSimple(Formato(db::Variant(sinIVA), gTipoMoneda)));
        AnadirLinea(l, factura, linea, {{QStringLiteral("Precio"), precio}});
        doc.lineas.push_back({std::nullopt, db::Variant(linea.cantidad), precio, db::Variant(linea.descuento),
                              db::Variant(linea.iva), db::Variant(0.0f)});
    }
    // the prices without IVA, each brought to money, leave each rate a few cents off what the ticket took at it
    TotalesDocumento delTicket;
    CalcularTotalesDocumento(ticket, kTickets, delTicket, false, QString(), false);
    const double total = ValDoble(TextoConcepto(delTicket, QStringLiteral("Total")));
    for (const LineaTicket& r : LineasRedondeoTicket(lineas, LineasRedondeo(doc, total, delTicket.tramosTicket)))
        AnadirLinea(l, factura, r, {});
    return factura;
}

} // namespace

void ControladorFacturarTicket::cargar()
{
    formatos_ = FormatosImpresion(QStringLiteral("Facturas de Venta"));
    formato_ = formatos_.value(0);
    opcion_ = QStringLiteral("Preguntar");
    LimpiarCampos();
}

QString ControladorFacturarTicket::campo(int indice) const
{
    const auto it = campos_.find(indice);
    return it == campos_.end() ? QString() : it->second;
}

QString ControladorFacturarTicket::nombre(int indice) const
{
    const auto it = nombres_.find(indice);
    return it == nombres_.end() ? QString() : it->second;
}

void ControladorFacturarTicket::LimpiarCampos()
{
    for (auto& [indice, texto] : campos_)
        texto.clear();
    for (auto& [indice, texto] : nombres_)
        texto.clear();
}

void ControladorFacturarTicket::ticketDejado()
{
    try {
        const int32_t numero = ValLargo(campo(1));
        db::Recordset rs = AbrirPorClave(kCabeceraTickets);
        rs.seek(QStringLiteral("="), db::Variant(numero));
        if (rs.noMatch()) {
            nombres_[1] = kNoExiste;
            return;
        }
        nombres_[1] =
            QStringLiteral("Fecha: ") + Formato(rs.field(QStringLiteral("Fecha"))) + QStringLiteral("  Hora: ") +
            HoraLarga(rs.field(QStringLiteral("Hora"))) + QStringLiteral("\nDependiente: ") +
            LeerTextoCodigo(QStringLiteral("Dependientes"), rs.field(QStringLiteral("Dependiente")),
                            QStringLiteral("Nombre"), true, true) +
            QStringLiteral("\nImporte: ") + TotalDocumento(numero, kTickets, QString(), QStringLiteral("Total"));
    } catch (const ErrorJurn& e) {
        // never the description of the ticket typed before
        nombres_[1].clear();
        MostrarError(e);
    }
}

// The two fields filled and a known customer.
bool ControladorFacturarTicket::comprobar()
{
    if (CampoObligatorio(campo(1), QStringLiteral("Num. Ticket:"), kTitulo)) {
        foco_ = 1;
        return false;
    }
    if (CampoObligatorio(campo(5), QStringLiteral("Cliente:"), kTitulo)) {
        foco_ = 5;
        return false;
    }
    // a code with no customer is refused as an empty one is: no invoice without its customer's name
    if (!HayRegistro(QStringLiteral("Clientes"), db::Variant(ValLargo(campo(5))))) {
        Mensaje(QStringLiteral("Cliente no válido."));
        foco_ = 5;
        return false;
    }
    return true;
}

// Why the ticket cannot be invoiced: not stored, a negative copy, invoiced on its own already, or holding a discount
// beyond 100 %; the empty text when it can. Read inside the invoicing's transaction, so that two tills invoicing one
// ticket at once invoice it once.
QString ControladorFacturarTicket::rechazoTicket(int32_t ticket) const
{
    if (!HayRegistro(kCabeceraTickets, db::Variant(ticket)))
        return QStringLiteral("No se han encontrado el ticket num. ") + campo(1);
    if (const auto original = OriginalDeCopia(ticket))
        return QStringLiteral("El ticket nº %1 es la copia negativa del ticket nº %2 y no se puede facturar.")
            .arg(ticket)
            .arg(*original);
    if (const auto factura = FacturaPropia(ticket))
        return QStringLiteral("El ticket nº %1 ya está facturado en la factura de venta nº %2.")
            .arg(ticket)
            .arg(*factura);
    // the invoice takes the ticket's percentage and its lines: a discount beyond 100 % an older file or the data
    // import stored in them is not carried into it
    if (!documentos::DescuentosGuardados(kTickets, ticket))
        return documentos::RechazoDescuentoDe(QStringLiteral("ticket nº %1").arg(ticket));
    return QString();
}

void ControladorFacturarTicket::facturar()
{
    foco_ = 1;
    int32_t factura = 0;
    QString rechazo;
    try {
        if (!comprobar())
            return;
        dlg::CursorEspera espera;
        const int32_t ticket = ValLargo(campo(1));
        db::Transaccion t(Empresa());
        rechazo = rechazoTicket(ticket);
        if (rechazo.isEmpty()) {
            factura = escribir(ticket, ValLargo(campo(5)));
            t.commit();
        }
    } catch (const ErrorJurn& e) {
        // rolled back (a busy file among the causes): the fields stay, so that the clerk invoices again
        MostrarError(e);
        return;
    }
    // a refusal of the ticket, told once the transaction is over, and an invoicing both empty the fields
    LimpiarCampos();
    if (!rechazo.isEmpty()) {
        Mensaje(rechazo);
        return;
    }
    // Confirmed and printed only once it is committed.
    factura_ = factura;
    try {
        confirmarEImprimir(factura);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

int32_t ControladorFacturarTicket::escribir(int32_t ticket, int32_t cliente)
{
    db::Recordset fuente = AbrirPorClave(kCabeceraTickets);
    fuente.seek(QStringLiteral("="), db::Variant(ticket));
    if (fuente.noMatch())
        db::Lanzar(db::ErrNoRegistroActual);
    const std::vector<LineaTicket> lineas = LeerLineas(ticket);
    const int32_t abono = EscribirAbono(fuente, ticket, lineas);
    const int32_t factura = EscribirFactura(fuente, ticket, cliente, lineas);
    const QString hoy = Formato(db::Variant(os::Hoy()));
    const QString importe =
        TotalDocumento(factura, QStringLiteral("Facturas de Venta"), QString(), QStringLiteral("Total"));
    facturas::GrabarRecibos(documentos::Lado::Venta, factura, hoy, cliente,
                            {facturas::Plazo{QString(), hoy, importe, QStringLiteral("Pagado")}});
    RegistrarFacturaPropia(ticket, factura, abono);
    return factura;
}

void ControladorFacturarTicket::confirmarEImprimir(int32_t factura)
{
    const QString texto = QStringLiteral("Factura nº %1 creada correctamente.").arg(factura);
    bool imprimir = false;
    if (opcion_ == QLatin1String("Si") || opcion_ == QLatin1String("No")) {
        Mensaje(texto);
        imprimir = opcion_ == QLatin1String("Si");
    } else if (opcion_ == QLatin1String("Preguntar")) {
        imprimir = dlg::MsgBox(texto + QStringLiteral("\n¿Desea imprimirla ahora?"), dlg::Icono::Pregunta,
                               dlg::Botones::SiNo, kTitulo) == dlg::Respuesta::Si;
    }
    if (imprimir && !formato_.isEmpty())
        ImprimirDocumento(CodigoDeTexto(formato_), factura, false, false, false);
}

} // namespace tpv
