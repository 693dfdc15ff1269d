#include "schema/TablasFacturas.h"

#include "schema/ConstructoresCampos.h"
#include "schema/TablaLineas.h"

namespace esquema {

using namespace detalle;

namespace {

// "Cierre Caja" marks the invoices made by the cash close; "Retencion" (withholding, per cent) is the last
// field, where the upgrade of older files appends it with the default 0.
db::TableDef CabeceraFacturasVenta()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Cabecera Facturas de Venta");
    t.campos = {
        ClaveLarga("Numero"),   Fecha("Fecha"),         Largo("Cliente"),          Memo("Observaciones"),
        SiNo("Cierre Caja"),    Largo("Forma de Pago"), Texto("Razon Social", 40), Texto("Domicilio", 40),
        Largo("Codigo Postal"), Texto("Poblacion", 40), Texto("Provincia", 25),    Texto("Telefono", 17),
        Simple("Descuento PP"), Simple("Gastos"),       Simple("Portes"),          Simple("Retencion"),
    };
    t.indices = {ClavePrimaria({"Numero"}), Indice("Fecha", {"Fecha"}), Indice("Cliente", {"Cliente"})};
    return t;
}

// "Su Factura": the supplier's own invoice number.
db::TableDef CabeceraFacturasCompra()
{
    db::TableDef t;
    t.nombre = QStringLiteral("Cabecera Facturas de Compra");
    t.campos = {
        ClaveLarga("Numero"),    Fecha("Fecha"),        Largo("Proveedor"),
        Texto("Su Factura", 25), Memo("Observaciones"), Largo("Forma de Pago"),
        Simple("Descuento PP"),  Simple("Gastos"),      Simple("Portes"),
    };
    t.indices = {ClavePrimaria({"Numero"}), Indice("Fecha", {"Fecha"}), Indice("Proveedor", {"Proveedor"})};
    return t;
}

} // namespace

std::vector<db::TableDef> TablasFacturas()
{
    return {CabeceraFacturasVenta(), TablaLineas("Facturas de Venta"), CabeceraFacturasCompra(),
            TablaLineas("Facturas de Compra")};
}

} // namespace esquema
