/*
 * Works out figures that belong to a record but are computed on request, such as cost, profit or
 * amount pending, and returns them as formatted text. CalcularCampo chooses the branch by table
 * name; documents go to CampoDocumento, which combines sums over lines, receipts or payments with
 * the document totals. Some figures call CalcularCampo again for another figure and read its text
 * back as a number. ImporteRegistro is separate and reads one stored amount. All of it works on
 * the open company and writes money in the format of gTipoMoneda.
 */
#include "calculations/CalcularCampo.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/RamasEstadisticas.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"

using db::Variant;

namespace calculos {

// The amount goes to the formatter as a double, so it is not first narrowed to a Single.
QString TextoMoneda(double importe)
{
    return Formato(Variant(importe), gTipoMoneda);
}

} // namespace calculos

namespace {

using namespace calculos;

// Decides which concepts a document answers: a purchase invoice only its payments, OtraVenta no
// collections, and tickets and sales invoices their own rules for cost, profit or collection.
enum class Rama
{
    OtraVenta,
    Ticket,
    FacturaVenta,
    FacturaCompra
};

// The one row of an aggregate over the lines of a document: "SELECT <seleccion> FROM [Lineas <tipo>] AS M
// WHERE M.[Numero]=<key>"; its column read back with ValDoble (an empty sum is 0).
double AgregadoLineas(const QString& seleccion, const QString& tipo, const Variant& clave, const QString& columna)
{
    // `seleccion` must end in a space, because FROM is joined straight onto it. The key is bound
    // as a parameter, while the table name is quoted into the text.
    const QString sql = QStringLiteral("SELECT ") + seleccion + QStringLiteral("FROM ") +
                        db::Database::quoteIdentifier(QStringLiteral("Lineas ") + tipo) +
                        QStringLiteral(" AS M WHERE M.[Numero]=?");
    db::Recordset rs = Instantanea(sql, {ClaveNumerica(clave)});
    return LeerDoble(rs.field(columna));
}

double AgregadoConsulta(const QString& sql, const Variant& clave, const QString& columna)
{
    db::Recordset rs = Instantanea(sql, {ClaveNumerica(clave)});
    return LeerDoble(rs.field(columna));
}

// A total of the document read back as a number.
double TotalDe(const QString& tipo, const Variant& clave, const QString& concepto)
{
    // The total comes back as text, so the number read here already carries the rounding of that
    // text.
    return ValDoble(TotalDocumento(clave.toLong(), tipo, QString(), concepto));
}

double CosteFacturaVenta(const Variant& clave)
{
    // Lines are read one by one instead of summed in SQL, because a line that stands for a
    // delivery note takes its cost from that note and its own SumaCoste is ignored.
    db::Recordset rs = Instantanea(QStringLiteral("SELECT M.[Articulo], (M.[Cantidad]*M.[Coste]) AS SumaCoste "
                                                  "FROM [Lineas Facturas de Venta] AS M WHERE M.[Numero]=?"),
                                   {ClaveNumerica(clave)});
    double coste = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const Variant articulo = rs.field(QStringLiteral("Articulo"));
        if (EsLineaAlbaran(articulo)) {
            // A malformed number reads as 0 and so costs nothing.
            const Variant nota(ValLargo(articulo.texto().mid(7)));
            // This goes one level deep: a delivery note's cost is a plain sum over its lines. It
            // arrives rounded to the money format, whereas the invoice's own lines are added
            // unrounded.
            coste +=
                ValDoble(CalcularCampo(QStringLiteral("Cabecera Albaranes de Venta"), nota, QStringLiteral("Coste")));
        } else {
            coste += LeerDoble(rs.field(QStringLiteral("SumaCoste")));
        }
    }
    return coste;
}

// What the customer paid for a ticket: the amount handed over, less the change when the ticket is not on
// account.
double CobradoTicket(const Variant& clave)
{
    db::Recordset rs =
        Instantanea(QStringLiteral("SELECT [Cuenta], [Entrega] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"),
                    {ClaveNumerica(clave)});
    double cobrado = LeerDoble(rs.field(QStringLiteral("Entrega")), gTipoMoneda);
    const Variant cuenta = rs.field(QStringLiteral("Cuenta"));
    // A ticket whose Cuenta has no value is treated like one on account: the amount handed over is
    // not capped.
    if (!cuenta.sinValor() && !cuenta.toBool()) {
        const double total = TotalDe(QStringLiteral("Tickets de Venta"), clave, QStringLiteral("Total"));
        // With a total of 18.50, handing over 20 counts as 18.50 collected, and handing over 10
        // counts as 10.
        if (cobrado - total > 0)
            cobrado = total;
    }
    return cobrado;
}

// A ticket's revenue without IVA as its page shows it: the bases of every rate and its exempt amount.
double BaseTicket(const Variant& clave)
{
    TotalesDocumento totales;
    CalcularTotalesDocumento(clave.toLong(), QStringLiteral("Tickets de Venta"), totales, false, QString(), false);
    // An out-of-limit document raises the overflow error here, so no profit is worked out from its
    // totals.
    if (totales.fueraDeLimite)
        RechazarImporte();
    return totales.pie.baseImponible + totales.pie.exento;
}

QString TicketsIncluidos(const Variant& clave)
{
    db::Recordset rs = Instantanea(QStringLiteral("SELECT * FROM [Tickets en Facturas de Venta] "
                                                  "WHERE [Numero Factura]=? ORDER BY [Numero Ticket]"),
                                   {ClaveNumerica(clave)});
    QString texto;
    for (; !rs.eof(); rs.moveNext()) {
        const QString numero = Formato(rs.field(QStringLiteral("Numero Ticket")));
        // The comma goes in only after a first number, so tickets 12 and 15 give "12,15" and an
        // invoice without tickets gives an empty text.
        texto = texto.isEmpty() ? numero : texto + QStringLiteral(",") + numero;
    }
    return texto;
}

const QString kCoste = QStringLiteral("Coste");

QString CampoDocumento(const QString& tabla, Rama rama, const Variant& clave, const QString& concepto)
{
    // Drops the nine characters of "Cabecera ", leaving for example "Tickets de Venta", which
    // names both the lines table and the document type for the totals.
    const QString tipo = tabla.mid(9);
    // Subtracts another figure of the same document, read back from its formatted text: a total of
    // 121.00 with 100.00 paid leaves 21.00. The figures passed as `otro` must not use `restar` on
    // each other, or the calls would not end.
    const auto restar = [&](const QString& total, const QString& otro) {
        return TextoMoneda(TotalDe(tipo, clave, total) - ValDoble(CalcularCampo(tabla, clave, otro)));
    };
    // This block returns in every case, so a purchase invoice gives an empty text for cost, profit
    // and the other sales concepts below.
    if (rama == Rama::FacturaCompra) {
        if (concepto == u"Total Pagado")
            return TextoMoneda(AgregadoConsulta(QStringLiteral("SELECT SUM(M.[Importe]) AS SumaPagos "
                                                               "FROM [Pagos a Proveedores] AS M "
                                                               "WHERE M.[Factura]=? AND M.[Estado]='Pagado'"),
                                                clave, QStringLiteral("SumaPagos")));
        if (concepto == u"Pendiente Pago")
            return restar(QStringLiteral("Total"), QStringLiteral("Total Pagado"));
        return {};
    }

    if (concepto == kCoste) {
        // Only sales invoices need the line-by-line cost; the other sales documents take a single
        // SUM.
        if (rama == Rama::FacturaVenta)
            return TextoMoneda(CosteFacturaVenta(clave));
        return TextoMoneda(AgregadoLineas(QStringLiteral("SUM(M.[Cantidad]*M.[Coste]) AS SumaCoste "), tipo, clave,
                                          QStringLiteral("SumaCoste")));
    }
    if (concepto == u"Beneficio") {
        // Ticket prices include IVA: their profit is taken on the bases, the exempt lines' among them.
        if (rama == Rama::Ticket)
            return TextoMoneda(BaseTicket(clave) - ValDoble(CalcularCampo(tabla, clave, kCoste)));
        return restar(QStringLiteral("Suma Neto"), kCoste);
    }
    if (concepto == u"Total Cantidad")
        return Formato(Variant(AgregadoLineas(QStringLiteral("SUM(M.[Cantidad]) AS SumaCantidad "), tipo, clave,
                                              QStringLiteral("SumaCantidad"))),
                       FormatoCantidades);
    // COUNT skips lines whose Linea is Null, and the count is written with the quantity decimals.
    if (concepto == u"Numero Lineas")
        return Formato(Variant(AgregadoLineas(QStringLiteral("COUNT(M.[Linea]) AS NumeroLinea "), tipo, clave,
                                              QStringLiteral("NumeroLinea"))),
                       FormatoCantidades);
    // Quotes, pro formas, orders and delivery notes stop here; what follows concerns collection
    // and the tickets of an invoice.
    if (rama == Rama::OtraVenta)
        return {};

    if (concepto == u"Total Cobrado") {
        if (rama == Rama::Ticket)
            return TextoMoneda(CobradoTicket(clave));
        // Only receipts in state 'Pagado' count, so the amount of any other receipt remains in
        // "Pendiente Cobro".
        return TextoMoneda(AgregadoConsulta(QStringLiteral("SELECT SUM(M.[Importe]) AS SumaRecibos "
                                                           "FROM [Recibos de Clientes] AS M "
                                                           "WHERE M.[Factura]=? AND M.[Estado]='Pagado'"),
                                            clave, QStringLiteral("SumaRecibos")));
    }
    if (concepto == u"Pendiente Cobro")
        return restar(QStringLiteral("Total"), QStringLiteral("Total Cobrado"));
    if (rama == Rama::FacturaVenta && concepto == u"Tickets Incluidos")
        return TicketsIncluidos(clave);
    return {};
}

} // namespace

// Table and concept names must match exactly, including case; an unknown table gives an empty text
// instead of an error. Errors raised while calculating are not caught here and reach the caller.
QString CalcularCampo(const QString& tabla, const Variant& clave, const QString& concepto)
{
    if (tabla == u"Cabecera Presupuestos de Venta" || tabla == u"Cabecera Facturas ProForma" ||
        tabla == u"Cabecera Pedidos de Clientes" || tabla == u"Cabecera Albaranes de Venta")
        return CampoDocumento(tabla, Rama::OtraVenta, clave, concepto);
    if (tabla == u"Cabecera Tickets de Venta")
        return CampoDocumento(tabla, Rama::Ticket, clave, concepto);
    if (tabla == u"Cabecera Facturas de Venta")
        return CampoDocumento(tabla, Rama::FacturaVenta, clave, concepto);
    if (tabla == u"Cabecera Facturas de Compra")
        return CampoDocumento(tabla, Rama::FacturaCompra, clave, concepto);
    if (tabla == u"Articulos")
        return CampoArticulo(clave, concepto);
    if (tabla == u"Familias")
        return CampoFamilia(clave, concepto);
    if (tabla == u"Clientes")
        return CampoCliente(clave, concepto);
    if (tabla == u"Proveedores")
        return CampoProveedor(clave, concepto);
    if (tabla == u"Zonas")
        return CampoZona(clave, concepto);
    if (tabla == u"Dependientes")
        return CampoDependiente(clave, concepto);
    return {};
}

// Reads the Importe of the record whose first index field equals `numero`. A missing record, or an
// error that is not a lock, leaves the amount at 0, so the caller cannot tell these cases from a
// real zero.
QString ImporteRegistro(int32_t numero, const QString& tabla, const QString& textoExtra)
{
    float importe = 0;
    try {
        const ClaveTabla clave = PrimeraClave(tabla);
        // `textoExtra` enters the statement as SQL between the table name and WHERE; unless empty,
        // it must end in a space.
        const QString sql = QStringLiteral("SELECT * FROM ") + db::Database::quoteIdentifier(tabla) +
                            QStringLiteral(" ") + textoExtra + QStringLiteral("WHERE ") +
                            db::Database::quoteIdentifier(clave.campo) + QStringLiteral("=?");
        db::Recordset rs = Instantanea(sql, {Variant(numero)});
        if (!rs.eof())
            importe = Redondear(rs.field(QStringLiteral("Importe")), gTipoMoneda);
    } catch (const ErrorJurn& e) {
        // a busy file is no amount of 0: a sum of amounts would take it for one
        if (EsBloqueo(e))
            throw;
    }
    // With any other money type the result is empty, but the read has already run, so a lock error
    // is still raised.
    if (gTipoMoneda != FormatoPesetas && gTipoMoneda != FormatoEuros)
        return {};
    return Formato(Variant(importe), gTipoMoneda);
}
