// The "Clientes", "Proveedores", "Zonas" and "Dependientes" branches of CalcularCampo: counts and sums of
// tickets, invoices and paid receipts or payments, the first and last document and the balance.
#include "calculations/ApoyoCalculos.h"
#include "calculations/CalcularCampo.h"
#include "calculations/RamasEstadisticas.h"
#include "calculations/TotalDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

#include <functional>
#include <initializer_list>

using db::Variant;

namespace calculos {

namespace {

// The evaluation patterns; each opens its query with the key bound, reads it and closes it.
enum class Patron
{
    Contar,
    SumaTotales,
    SumaPagados,
    SumaCobrados,
    Fecha,
    Importe
};

// One row of a branch's concept table: Buscar matches `nombre`, and Evaluar runs `consulta` and
// reads the result as `patron` says. A new statistic of an existing pattern therefore needs only a
// new row.
struct Concepto
{
    const char16_t* nombre;
    Patron patron;
    // Holds exactly one `?`, which Evaluar binds to the record's code. The columns it must select
    // depend on the pattern: "Numero" for totals, amounts and collected sums, "Fecha" for dates,
    // the number in first place for paid sums.
    QString consulta;
    // Left empty by the patterns that never read it: Contar, SumaCobrados and Fecha.
    QString tipoOTabla; // the document kind of the totals, or the table of the paid amounts
};

// An empty result is treated in two ways: the count and the sums give a formatted zero, the first
// or last document gives the empty text.
QString Evaluar(const Concepto& c, const Variant& clave)
{
    // The key is made numeric before the query runs, so all four branches expect a numeric code,
    // unlike the articles, which are sought by text.
    db::Recordset rs = Instantanea(c.consulta, {ClaveNumerica(clave)});
    double suma = 0;
    switch (c.patron) {
    case Patron::Contar:
        return Formato(Variant(static_cast<int32_t>(rs.recordCount())));
    case Patron::SumaTotales:
        // Each total is calculated again from its document and read back from its displayed text,
        // so the sum matches a column of printed totals: with two decimals, two documents of
        // 10,004 add up to 20,00 and not 20,01. The cost grows with the number of documents.
        for (; !rs.eof(); rs.moveNext())
            suma += ValDoble(TotalDocumento(rs.field(QStringLiteral("Numero")).toLong(), c.tipoOTabla, QString(),
                                            QStringLiteral("Total")));
        return TextoMoneda(suma);
    case Patron::SumaPagados:
        // The first column is the receipt's or payment's number.
        for (; !rs.eof(); rs.moveNext())
            suma += ValDoble(ImporteRegistro(rs.field(0).toLong(), c.tipoOTabla, QString()));
        return TextoMoneda(suma);
    case Patron::SumaCobrados:
        // Each ticket's collected amount as the ticket itself gives it: the change handed back is no payment.
        for (; !rs.eof(); rs.moveNext())
            suma += ValDoble(CalcularCampo(QStringLiteral("Cabecera Tickets de Venta"),
                                           rs.field(QStringLiteral("Numero")), QStringLiteral("Total Cobrado")));
        return TextoMoneda(suma);
    case Patron::Fecha:
        // Without documents there is no date to show, and the empty text keeps that apart from a
        // real value.
        if (rs.eof())
            return {};
        return Formato(ValFecha(Formato(rs.field(QStringLiteral("Fecha")))));
    case Patron::Importe:
        // The empty text here means that there is no document; a document that totals nothing
        // still shows a formatted zero.
        if (rs.eof())
            return {};
        return TextoMoneda(ValDoble(TotalDocumento(rs.field(QStringLiteral("Numero")).toLong(), c.tipoOTabla, QString(),
                                                   QStringLiteral("Total"))));
    }
    // No enumerator gets here, since each case above returns; a new pattern without its own case
    // would give the empty text.
    return {};
}

// A balance: the terms asked again of the same record, added (+1) or subtracted (-1) as displayed.
struct Termino
{
    // Must be spelled exactly as in the table's concept list: an unknown name raises no error, it
    // just comes back from CalcularCampo as the empty text.
    const char16_t* concepto;
    int signo;
};

// Goes back through CalcularCampo for each term, so a balance agrees to the last decimal with the
// figures shown beside it. A term must not be the balance itself, or the calls would never end.
QString Saldo(const QString& tabla, const Variant& clave, std::initializer_list<Termino> terminos)
{
    double saldo = 0;
    for (const Termino& t : terminos)
        saldo += t.signo * ValDoble(CalcularCampo(tabla, clave, QString::fromUtf16(t.concepto)));
    return TextoMoneda(saldo);
}

// Exact comparison, first match wins; only the matching row's query is run, and an unknown concept
// gives the empty text without touching the database.
QString Buscar(const std::vector<Concepto>& conceptos, const Variant& clave, const QString& concepto)
{
    for (const Concepto& c : conceptos)
        if (concepto == QStringView(c.nombre))
            return Evaluar(c, clave);
    return {};
}

// The four queries of the first and last documents and of all of them, from their select list and origin.
QString Ultimo(const QString& seleccion, const QString& origen, bool ultimo)
{
    // The order clause goes last because `origen` already ends in its WHERE. When several
    // documents share the first or last date, the query does not settle which of them is taken.
    return QStringLiteral("SELECT TOP 1 ") + seleccion + origen +
           (ultimo ? QStringLiteral(" ORDER BY [Fecha] DESC") : QStringLiteral(" ORDER BY [Fecha] ASC"));
}

// Starts with AND, so it can only follow a query that already has a WHERE and names its main table
// M.
const QString kPagado = QStringLiteral(" AND M.[Estado]='Pagado'");
const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
const QString kTickets = QStringLiteral("Tickets de Venta");

// Invoice concepts shared by customers, suppliers and zones.
void ConceptosFacturas(std::vector<Concepto>& v, const QString& seleccion, const QString& origen, const QString& tipo)
{
    // The pieces are joined as they are: `seleccion` must end in a space and `origen` must begin
    // with FROM and carry the key's `?`.
    v.push_back({u"Nº Total Facturas", Patron::Contar, QStringLiteral("SELECT ") + seleccion + origen, {}});
    v.push_back({u"Importe Total Facturas", Patron::SumaTotales, QStringLiteral("SELECT ") + seleccion + origen, tipo});
    // Date and amount use the same query text but run it separately, each when its own concept is
    // asked for.
    v.push_back({u"Fecha Ultima Factura", Patron::Fecha, Ultimo(seleccion, origen, true), {}});
    v.push_back({u"Importe Ultima Factura", Patron::Importe, Ultimo(seleccion, origen, true), tipo});
    v.push_back({u"Fecha Primera Factura", Patron::Fecha, Ultimo(seleccion, origen, false), {}});
    v.push_back({u"Importe Primera Factura", Patron::Importe, Ultimo(seleccion, origen, false), tipo});
}

const std::vector<Concepto>& ConceptosCliente()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Building it inside the function also puts it after the namespace's text constants, which it
    // copies.
    static const std::vector<Concepto> conceptos = [] {
        std::vector<Concepto> v;
        const QString tickets = QStringLiteral("FROM [Cabecera Tickets de Venta] AS M WHERE M.[Cliente]=?");
        const QString seleccion = QStringLiteral("M.[Numero], M.[Fecha], M.[Cliente] ");
        v.push_back({u"Nº Total Tickets", Patron::Contar, QStringLiteral("SELECT ") + seleccion + tickets, {}});
        v.push_back(
            {u"Importe Total Tickets", Patron::SumaTotales, QStringLiteral("SELECT ") + seleccion + tickets, kTickets});
        v.push_back(
            {u"Importe Cobrado en Tickets", Patron::SumaCobrados, QStringLiteral("SELECT ") + seleccion + tickets, {}});
        ConceptosFacturas(v, seleccion, QStringLiteral("FROM [Cabecera Facturas de Venta] AS M WHERE M.[Cliente]=?"),
                          kFacturasVenta);
        // The receipt number must stay the first column, because SumaPagados reads it by position:
        // its name differs between receipts and payments.
        const QString recibos = QStringLiteral("SELECT M.[Numero Recibo], M.[Vencimiento], M.[Cliente] "
                                               "FROM [Recibos de Clientes] AS M WHERE M.[Cliente]=?") +
                                kPagado;
        // Despite its name it counts paid receipts only, the same rows that "Importe Total
        // Recibos" adds up.
        v.push_back({u"Nº Total Recibos", Patron::Contar, recibos, {}});
        // The table name goes to ImporteRegistro, which seeks each number on the table's first
        // field and gives zero for a record it does not find.
        v.push_back({u"Importe Total Recibos", Patron::SumaPagados, recibos, QStringLiteral("Recibos de Clientes")});
        return v;
    }();
    return conceptos;
}

const std::vector<Concepto>& ConceptosProveedor()
{
    static const std::vector<Concepto> conceptos = [] {
        std::vector<Concepto> v;
        // Purchase invoices have the same concepts as sales invoices; only the party's column, the
        // header table and the document kind change.
        ConceptosFacturas(v, QStringLiteral("M.[Numero], M.[Fecha], M.[Proveedor] "),
                          QStringLiteral("FROM [Cabecera Facturas de Compra] AS M WHERE M.[Proveedor]=?"),
                          QStringLiteral("Facturas de Compra"));
        const QString pagos = QStringLiteral("SELECT M.[Numero Pago], M.[Vencimiento], M.[Proveedor] "
                                             "FROM [Pagos a Proveedores] AS M WHERE M.[Proveedor]=?") +
                              kPagado;
        v.push_back({u"Nº Total Pagos", Patron::Contar, pagos, {}});
        v.push_back({u"Importe Total Pagos", Patron::SumaPagados, pagos, QStringLiteral("Pagos a Proveedores")});
        return v;
    }();
    return conceptos;
}

// A document or receipt belongs to a zone through its customer: outer joins filtered on the zone's code.
const QString kUnionZona = QStringLiteral("LEFT JOIN [Clientes] AS C ON M.[Cliente] = C.[Codigo]) "
                                          "LEFT JOIN [Zonas] as Z ON C.[Zona] = Z.[Codigo] WHERE Z.[Codigo]=?");

const std::vector<Concepto>& ConceptosZona()
{
    static const std::vector<Concepto> conceptos = [] {
        std::vector<Concepto> v;
        // The parenthesis opened here is closed inside kUnionZona. Invoices whose customer is
        // missing or has no zone drop out, as their null zone code never equals the key.
        ConceptosFacturas(v, QStringLiteral("M.[Numero], M.[Fecha], M.[Cliente] "),
                          QStringLiteral("FROM ([Cabecera Facturas de Venta] AS M ") + kUnionZona, kFacturasVenta);
        // kPagado has to come after kUnionZona, which supplies the WHERE it extends.
        const QString recibos = QStringLiteral("SELECT M.[Numero Recibo], M.[Vencimiento], M.[Cliente] "
                                               "FROM ([Recibos de Clientes] AS M ") +
                                kUnionZona + kPagado;
        v.push_back({u"Nº Total Recibos", Patron::Contar, recibos, {}});
        v.push_back({u"Importe Total Recibos", Patron::SumaPagados, recibos, QStringLiteral("Recibos de Clientes")});
        return v;
    }();
    return conceptos;
}

// Sales staff are measured by their tickets alone, so the shared invoice concepts are not added;
// the payments are those made to the staff member.
const std::vector<Concepto>& ConceptosDependiente()
{
    static const std::vector<Concepto> conceptos = [] {
        std::vector<Concepto> v;
        const QString seleccion = QStringLiteral("M.[Numero], M.[Fecha], M.[Dependiente] ");
        const QString tickets = QStringLiteral("FROM [Cabecera Tickets de Venta] AS M WHERE M.[Dependiente]=?");
        v.push_back({u"Nº Total Tickets", Patron::Contar, QStringLiteral("SELECT ") + seleccion + tickets, {}});
        v.push_back(
            {u"Importe Total Tickets", Patron::SumaTotales, QStringLiteral("SELECT ") + seleccion + tickets, kTickets});
        v.push_back({u"Fecha Ultimo Ticket", Patron::Fecha, Ultimo(seleccion, tickets, true), {}});
        v.push_back({u"Importe Ultimo Ticket", Patron::Importe, Ultimo(seleccion, tickets, true), kTickets});
        v.push_back({u"Fecha Primer Ticket", Patron::Fecha, Ultimo(seleccion, tickets, false), {}});
        v.push_back({u"Importe Primer Ticket", Patron::Importe, Ultimo(seleccion, tickets, false), kTickets});
        const QString pagos = QStringLiteral("SELECT M.[Numero Pago], M.[Vencimiento], M.[Dependiente] "
                                             "FROM [Pagos a Dependientes] AS M WHERE M.[Dependiente]=?") +
                              kPagado;
        v.push_back({u"Nº Total Pagos", Patron::Contar, pagos, {}});
        v.push_back({u"Importe Total Pagos", Patron::SumaPagados, pagos, QStringLiteral("Pagos a Dependientes")});
        return v;
    }();
    return conceptos;
}

} // namespace

QString CampoCliente(const Variant& clave, const QString& concepto)
{
    // Handled before the lookup because the balance has no row in the list. With tickets of
    // 121,00, collected 100,00, invoices of 242,00 and paid receipts of 200,00 it gives 121 - 100
    // + 242 - 200 = 63,00, what the customer still owes.
    if (concepto == u"Saldo Actual")
        return Saldo(QStringLiteral("Clientes"), clave,
                     {{u"Importe Total Tickets", 1},
                      {u"Importe Cobrado en Tickets", -1},
                      {u"Importe Total Facturas", 1},
                      {u"Importe Total Recibos", -1}});
    return Buscar(ConceptosCliente(), clave, concepto);
}

QString CampoProveedor(const Variant& clave, const QString& concepto)
{
    // Positive while purchases exceed payments: invoices of 1.210,00 with 1.000,00 paid leave
    // 210,00 owed to the supplier.
    if (concepto == u"Saldo Actual")
        return Saldo(QStringLiteral("Proveedores"), clave,
                     {{u"Importe Total Facturas", 1}, {u"Importe Total Pagos", -1}});
    return Buscar(ConceptosProveedor(), clave, concepto);
}

QString CampoZona(const Variant& clave, const QString& concepto)
{
    // Counts invoices and receipts only, so a zone's balance can differ from the sum of its
    // customers' balances, which also include tickets.
    if (concepto == u"Saldo Actual")
        return Saldo(QStringLiteral("Zonas"), clave, {{u"Importe Total Facturas", 1}, {u"Importe Total Recibos", -1}});
    return Buscar(ConceptosZona(), clave, concepto);
}

QString CampoDependiente(const Variant& clave, const QString& concepto)
{
    // Not a debt: it sets what the person sold in tickets against what was paid to them, so
    // tickets of 5.000,00 and payments of 1.200,00 give 3.800,00.
    if (concepto == u"Saldo Actual")
        return Saldo(QStringLiteral("Dependientes"), clave,
                     {{u"Importe Total Tickets", 1}, {u"Importe Total Pagos", -1}});
    return Buscar(ConceptosDependiente(), clave, concepto);
}

} // namespace calculos
