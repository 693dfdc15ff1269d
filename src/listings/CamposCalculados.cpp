/*
 * Keeps the fixed tables of column names used by the listings and answers questions about them by
 * exact text lookup. Two functions return the columns to offer for a master table or a document
 * kind, and the rest sort a single name into total, summed field or kind. Nothing but the spelling
 * ties the lists together, so a column added or renamed in one must be written identically in the
 * others. The lookup lists are built on first use and only read afterwards.
 */
#include "listings/CamposCalculados.h"

namespace listados {

namespace {

// Built on the first call and handed out by reference. Only EsColumnaTotal reads it, by
// membership, so the order of the names has no effect here.
const QStringList& Totales()
{
    static const QStringList t = QStringList({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto",
                                        "Base Imponible", "Importe IVA", "Importe RE", "Base 4%", "Base 10%",
                                        "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%",
                                        "Gastos", "Portes", "Total", "% Retencion", "Importe Retencion"});
    return t;
}

} // namespace

// Each name returned here also has a kind in TipoCampoCalculado, and a new column needs an entry
// there or it will have none. The same name may serve several tables, as "Saldo Actual" does for
// four of them; its kind does not depend on the table.
QStringList CamposCalculadosTabla(const QString& tabla)
{
    if (tabla == u"Articulos")
        return QStringList({"PVP1 con IVA", "Beneficio Actual", "Stock Vendido", "Importe Total Ventas", "Stock Comprado",
                      "Importe Total Compras", "Fecha Ultima Venta", "Ultimo Precio Venta", "Fecha Ultima Compra",
                      "Valor Ultimo", "Coste Promedio", "Valor Promedio"});
    if (tabla == u"Clientes")
        return QStringList({"Saldo Actual", "Nº Total Tickets", "Importe Total Tickets", "Importe Cobrado en Tickets",
                      "Nº Total Facturas", "Importe Total Facturas", "Nº Total Recibos", "Importe Total Recibos",
                      "Fecha Ultima Factura", "Importe Ultima Factura", "Fecha Primera Factura",
                      "Importe Primera Factura"});
    if (tabla == u"Proveedores")
        return QStringList({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Nº Total Pagos",
                      "Importe Total Pagos", "Fecha Ultima Factura", "Importe Ultima Factura", "Fecha Primera Factura",
                      "Importe Primera Factura"});
    if (tabla == u"Familias")
        return QStringList({"Saldo Actual", "Stock Vendido", "Importe Vendido", "Stock Comprado", "Importe Comprado",
                      "Fecha Ultima Venta", "Fecha Ultima Compra"});
    if (tabla == u"Dependientes")
        return QStringList({"Saldo Actual", "Nº Total Tickets", "Importe Total Tickets", "Nº Total Pagos",
                      "Importe Total Pagos", "Fecha Ultimo Ticket", "Importe Ultimo Ticket", "Fecha Primer Ticket",
                      "Importe Primer Ticket"});
    return {};
}

// Expects the bare kind: "Facturas de Venta" gets its columns, while "Cabecera Facturas de Venta"
// gets the empty list. Only invoices and tickets are split by tax rate, and only the sales kinds
// have "Coste" and "Beneficio".
QStringList ColumnasDocumento(const QString& tabla2)
{
    if (tabla2 == u"Presupuestos de Venta" || tabla2 == u"Facturas ProForma" || tabla2 == u"Pedidos de Clientes" ||
        tabla2 == u"Albaranes de Venta")
        return QStringList({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto", "Base Imponible", "Importe IVA",
                      "Importe RE", "Gastos", "Portes", "Total", "Coste", "Beneficio"});
    if (tabla2 == u"Facturas de Venta")
        return QStringList({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto", "Base Imponible", "Importe IVA",
                      "Importe RE", "Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%",
                      "RE 1%", "RE 4%", "Gastos", "Portes", "Total", "Coste", "Beneficio", "Total Cobrado",
                      "Pendiente Cobro", "Tickets Incluidos"});
    // Tickets have columns here although EsTipoDocumento answers false for them, so a non-empty
    // list does not mean that the kind is a document in that sense.
    if (tabla2 == u"Tickets de Venta")
        return QStringList({"Base Imponible", "Importe IVA", "Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%",
                      "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Total", "Coste", "Beneficio", "Total Cobrado",
                      "Pendiente Cobro"});
    if (tabla2 == u"Pedidos a Proveedores" || tabla2 == u"Albaranes de Compra")
        return QStringList({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto", "Base Imponible", "Importe IVA",
                      "Importe RE", "Gastos", "Portes", "Total"});
    if (tabla2 == u"Facturas de Compra")
        return QStringList({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto", "Base Imponible",
                      "% Retencion", "Importe Retencion", "Importe IVA", "Importe RE", "Base 4%", "Base 10%",
                      "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Gastos", "Portes",
                      "Total", "Total Pagado", "Pendiente Pago"});
    return {};
}

bool EsCampoSumado(const QString& nombre)
{
    // The lambda runs once, on the first call, because part of the list is generated and not
    // written out.
    static const QStringList sumados = [] {
        QStringList s{QStringLiteral("Stock"), QStringLiteral("Stock Minimo"), QStringLiteral("Stock Maximo"),
                      QStringLiteral("Stock Optimo")};
        // Adds "PVP 1" to "PVP 9", with the blank. "PVP1 con IVA", written without it, is a
        // computed column and does not match.
        for (int i = 1; i <= 9; ++i)
            s << QStringLiteral("PVP %1").arg(i);
        s << QStringLiteral("Ultimo Precio Compra") << QStringLiteral("Riesgo") << QStringLiteral("Precio Hora")
          << QStringLiteral("Horas") << QStringLiteral("Precio") << QStringLiteral("Importe")
          << QStringLiteral("Entrega");
        return s;
    }();
    return sumados.contains(nombre);
}

// "Coste", "Beneficio", "Total Cobrado" and "Pendiente Cobro" are not totals in this sense
// although documents offer them; their kind comes from TipoCampoCalculado.
bool EsColumnaTotal(const QString& nombre)
{
    return Totales().contains(nombre);
}

// The three lists share no name, so the order of the tests does not matter. Some names are also
// totals: "Base 4%" to "RE 4%", "% Retencion" and "Importe Retencion" give kImporte here and true
// in EsColumnaTotal, whereas "Suma Bruto" or "Total" give the empty text. "Ultimo Precio Compra"
// is the one name found both here and in EsCampoSumado.
QString TipoCampoCalculado(const QString& nombre)
{
    static const QStringList importes =
        QStringList({"PVP1 con IVA", "Beneficio Actual", "Importe Total Ventas", "Importe Total Compras",
               "Ultimo Precio Venta", "Ultimo Precio Compra", "Valor Ultimo", "Coste Promedio", "Valor Promedio",
               "Saldo Actual", "Importe Total Tickets", "Importe Cobrado en Tickets", "Importe Total Facturas",
               "Importe Total Recibos", "Importe Ultima Factura", "Importe Primera Factura", "Importe Total Pagos",
               "Importe Vendido", "Importe Comprado", "Importe Ultimo Ticket", "Importe Primer Ticket", "Coste",
               "Beneficio", "Total Cobrado", "Pendiente Cobro", "Total Pagado", "Pendiente Pago", "% Retencion",
               "Importe Retencion", "Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%",
               "RE 1%", "RE 4%"});
    // These are counts and stock movements, kept apart from the amounts so that they carry their
    // own kind.
    static const QStringList cantidades = QStringList({"Stock Vendido", "Stock Comprado", "Nº Total Tickets",
                                                 "Nº Total Facturas", "Nº Total Recibos", "Nº Total Pagos"});
    static const QStringList fechas = QStringList({"Fecha Ultima Venta", "Fecha Ultima Compra", "Fecha Ultima Factura",
                                             "Fecha Primera Factura", "Fecha Ultimo Ticket", "Fecha Primer Ticket"});
    if (importes.contains(nombre))
        return kImporte;
    if (cantidades.contains(nombre))
        return kCantidad;
    if (fechas.contains(nombre))
        return kFecha;
    // The empty text is a normal answer, not an error: plain table fields and "Tickets Incluidos"
    // end here.
    return QString();
}

// Holds the kinds known to ColumnasDocumento except "Tickets de Venta". A new document kind has to
// be added in both places.
bool EsTipoDocumento(const QString& tabla2)
{
    static const QStringList tipos =
        QStringList({"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
               "Facturas de Venta", "Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra"});
    return tipos.contains(tabla2);
}

} // namespace listados
