#include "pos/GrabacionTicket.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "documents/DocumentoGuardado.h"
#include "documents/StockArticulos.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"

#include <QDate>
#include <QTime>

#include <utility>

namespace tpv {

using namespace documentos;
using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

namespace {

// The till's stock direction: a sale takes units out.
const MovimientoStock& Stock()
{
    static const MovimientoStock stock(-1.0, false);
    return stock;
}

void BorrarLineas(int32_t numero)
{
    Empresa().execute(QStringLiteral("DELETE FROM [Lineas Tickets de Venta] WHERE [Numero]=?"), {db::Variant(numero)});
}

// The stock a sold line takes, as the sales stock step writes it (Stock().tomar): the quantity out of an article
// that moves stock ("No Actualizar Stock" No, an empty stock read as 0); an unknown code moves nothing. One
// statement on the key, so that a ticket of many lines is saved at the cost of its writes.
void TomarStock(const QString& articulo, double cantidad)
{
    if (articulo.isEmpty())
        return;
    Empresa().execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=Nz([Stock],0)-? WHERE [Referencia]=? AND "
                                     "[No Actualizar Stock]=No"),
                      {db::Variant(cantidad), db::Variant(articulo)});
}

void EscribirLineas(int32_t numero, const LineasDocumento& lineas)
{
    db::Recordset rs = Empresa().openRecordset(kLineasTickets, db::TipoRecordset::Tabla);
    for (int f = 1; f <= lineas.filas(); ++f) {
        const FilaLinea& l = lineas.linea(f);
        if (l[ColArticulo].isEmpty() && l[ColDescripcion].isEmpty())
            continue;
        TomarStock(l[ColArticulo], ValDoble(l[ColCantidad]));
        // a ticket carries no surcharge, whatever its hidden column holds
        FilaLinea guardada = l;
        guardada[ColRE].clear();
        GrabarLinea(rs, numero, f, guardada);
    }
}

} // namespace

db::Variant HoraDe(const QDateTime& momento)
{
    return db::Variant::fecha(double(momento.time().msecsSinceStartOfDay() / 1000) / 86400.0);
}

db::Variant HoraActual()
{
    return HoraDe(os::Ahora());
}

void EscribirTicket(db::Recordset& rs, const CabeceraTicket& c, const LineasDocumento& lineas)
{
    rs.setField(QStringLiteral("Numero"), db::Variant(c.numero));
    // date and time from one reading, so that a ticket saved at midnight does not take one day's date and the
    // next day's time
    const QDateTime ahora = os::Ahora();
    rs.setField(QStringLiteral("Fecha"), db::Variant(ahora.date()));
    rs.setField(QStringLiteral("Hora"), HoraDe(ahora));
    rs.setField(QStringLiteral("Cliente"), db::Variant(c.cliente));
    rs.setField(QStringLiteral("Dependiente"), db::Variant(c.dependiente));
    rs.setField(QStringLiteral("Forma de Pago"), db::Variant(c.formaPago));
    rs.setField(QStringLiteral("Entrega"), db::Variant(c.entrega));
    rs.setField(QStringLiteral("Observaciones"), db::Variant(QString()));
    rs.setField(QStringLiteral("Descuento PP"), db::Variant(c.descuentoPP));
    rs.setField(QStringLiteral("Aplazado"), db::Variant(c.aplazado));
    // a ticket just added has no stored lines to give back (a deletion takes its lines with it)
    const bool nuevo = rs.editMode() == db::ModoEdicion::AltaNueva;
    rs.update();
    if (!nuevo)
        Stock().devolver(LineasGuardadas(kLineasTickets, c.numero));
    BorrarLineas(c.numero);
    EscribirLineas(c.numero, lineas);
}

void BorrarTicket(int32_t numero)
{
    Stock().devolver(LineasGuardadas(kLineasTickets, numero));
    BorrarLineas(numero);
    Empresa().execute(QStringLiteral("DELETE FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"),
                      {db::Variant(numero)});
    Empresa().execute(QStringLiteral("DELETE FROM [Tickets Facturados] WHERE [Numero Ticket]=?"),
                      {db::Variant(numero)});
    // a later ticket may take the number again: it must not pass for the copy
    Empresa().execute(QStringLiteral("UPDATE [Tickets Facturados] SET [Numero Abono]=NULL WHERE [Numero Abono]=?"),
                      {db::Variant(numero)});
}

std::optional<int32_t> FacturaDeCierre(int32_t numero)
{
    db::Recordset rs = Empresa().openRecordset(
        QStringLiteral("SELECT [Numero Factura] FROM [Tickets en Facturas de Venta] WHERE [Numero Ticket]=?"),
        db::TipoRecordset::Snapshot, {db::Variant(numero)});
    if (rs.eof())
        return std::nullopt;
    return rs.field(0).toLong();
}

namespace {

// The stored invoice of the record of "Tickets Facturados" whose field `campo` is `numero`, and that record's
// ticket; the invoice deleted since leaves the record standing but holding nothing.
std::optional<std::pair<int32_t, int32_t>> RegistroFacturado(const char* campo, int32_t numero)
{
    db::Recordset rs = Empresa().openRecordset(
        QStringLiteral("SELECT T.[Numero Factura], T.[Numero Ticket] FROM [Tickets Facturados] AS T INNER JOIN "
                       "[Cabecera Facturas de Venta] AS F ON F.[Numero] = T.[Numero Factura] WHERE T.[%1]=?")
            .arg(QString::fromLatin1(campo)),
        db::TipoRecordset::Snapshot, {db::Variant(numero)});
    if (rs.eof())
        return std::nullopt;
    return std::pair{rs.field(0).toLong(), rs.field(1).toLong()};
}

} // namespace

std::optional<int32_t> FacturaPropia(int32_t numero)
{
    if (const auto registro = RegistroFacturado("Numero Ticket", numero))
        return registro->first;
    return std::nullopt;
}

std::optional<FacturaQueRetiene> FacturaQueRetieneTicket(int32_t numero)
{
    if (const auto factura = FacturaDeCierre(numero))
        return FacturaQueRetiene{*factura, true, 0};
    if (const auto factura = FacturaPropia(numero))
        return FacturaQueRetiene{*factura, false, 0};
    if (const auto registro = RegistroFacturado("Numero Abono", numero))
        return FacturaQueRetiene{registro->first, false, registro->second};
    return std::nullopt;
}

namespace {

// Field `buscado` of the record of "Tickets Facturados" whose field `campo` is `numero` and whose negative copy
// is stored.
std::optional<int32_t> EnlaceCopia(const char* campo, const char* buscado, int32_t numero)
{
    db::Recordset rs = Empresa().openRecordset(
        QStringLiteral("SELECT T.[%2] FROM [Tickets Facturados] AS T INNER JOIN [Cabecera Tickets de Venta] AS C "
                       "ON C.[Numero] = T.[Numero Abono] WHERE T.[%1]=?")
            .arg(QString::fromLatin1(campo), QString::fromLatin1(buscado)),
        db::TipoRecordset::Snapshot, {db::Variant(numero)});
    if (rs.eof())
        return std::nullopt;
    return rs.field(0).toLong();
}

} // namespace

std::optional<int32_t> CopiaNegativa(int32_t numero)
{
    return EnlaceCopia("Numero Ticket", "Numero Abono", numero);
}

std::optional<int32_t> OriginalDeCopia(int32_t numero)
{
    return EnlaceCopia("Numero Abono", "Numero Ticket", numero);
}

void RegistrarFacturaPropia(int32_t numero, int32_t factura, int32_t abono)
{
    Empresa().execute(QStringLiteral("DELETE FROM [Tickets Facturados] WHERE [Numero Ticket]=?"),
                      {db::Variant(numero)});
    db::Recordset rs = Empresa().openRecordset(kTicketsFacturados, db::TipoRecordset::Tabla);
    rs.addNew();
    rs.setField(QStringLiteral("Numero Ticket"), db::Variant(numero));
    rs.setField(QStringLiteral("Numero Factura"), db::Variant(factura));
    rs.setField(QStringLiteral("Numero Abono"), db::Variant(abono));
    rs.update();
}

} // namespace tpv
