#include "schema/TablasTesoreria.h"

#include "schema/ConstructoresCampos.h"

namespace esquema {

using namespace detalle;

namespace {

// Receipts and payments share one layout; they differ in the number field, the party field and the invoice
// link ("Factura", "Orden"), which staff payments lack. "IBAN" is the last field, where the bank-account
// upgrade of older files appends it.
db::TableDef ReciboOPago(const QString& tabla, const QString& campoNumero, const QString& campoParte, bool conFactura)
{
    db::TableDef t;
    t.nombre = tabla;
    auto& c = t.campos;
    c = {
        ClaveLarga(campoNumero),        Largo(campoParte),          Simple("Importe"),
        Fecha("Fecha Libramiento"),     Fecha("Vencimiento", true), Texto("Estado", 10),
        Texto("Lugar Libramiento", 40),
    };
    if (conFactura) {
        c.push_back(Largo("Factura"));
        c.push_back(Entero("Orden"));
    }
    // The invoicing code writes "Cobro Factura nº <número> del <fecha>" here, longer than the window's 40.
    c.push_back(Texto("Descripcion", 50));
    c.push_back(Texto("Clausulas", 40));
    AnadirBanco(c);
    c.push_back(Memo("Observaciones"));
    c.push_back(CampoIBAN());
    // First index: number order; second: due-date order.
    t.indices = {ClavePrimaria({campoNumero}), Indice("Vencimiento", {"Vencimiento"})};
    return t;
}

db::TableDef IngresoOGasto(const QString& tabla, const QString& campoNumero)
{
    db::TableDef t;
    t.nombre = tabla;
    t.campos = {
        ClaveLarga(campoNumero), Fecha("Fecha", true),     Simple("Importe"),
        Texto("Causante", 40),   Texto("Descripcion", 40), Memo("Observaciones"),
    };
    t.indices = {ClavePrimaria({campoNumero}), Indice("Fecha", {"Fecha"})};
    return t;
}

// "NRBE" is the first stored field (the search returns it as the code); the search lists the first two
// fields and searches the second.
db::TableDef Bic()
{
    db::TableDef t;
    t.nombre = QStringLiteral("BIC");
    t.campos = {ClaveTexto("NRBE", 4), Texto("Nombre", 40), Texto("Bic", 11)};
    t.indices = {ClavePrimaria({"NRBE"}), Indice("Nombre", {"Nombre"})};
    return t;
}

} // namespace

std::vector<db::TableDef> TablasTesoreria()
{
    db::TableDef recibos = ReciboOPago("Recibos de Clientes", "Numero Recibo", "Cliente", true);
    // A second, unique index on the receipt number under its own name, as the company file's layout has it
    // (nothing looks receipts up by this name).
    recibos.indices.push_back(Indice("RDC_NUM", {"Numero Recibo"}, true));
    return {
        recibos,
        ReciboOPago("Pagos a Proveedores", "Numero Pago", "Proveedor", true),
        ReciboOPago("Pagos a Dependientes", "Numero Pago", "Dependiente", false),
        IngresoOGasto("Ingresos", "Numero Ingreso"),
        IngresoOGasto("Gastos", "Numero Gasto"),
        Bic(),
    };
}

} // namespace esquema
