#include "schema/TablasDocumentos.h"

#include "schema/ConstructoresCampos.h"
#include "schema/TablaLineas.h"

namespace esquema {

using namespace detalle;

namespace {

// "Gastos" and "Portes" (expenses and freight, money) are read by the document totals and copied by the
// conversion of documents; the editors do not show them.
db::TableDef CabeceraVenta(const QString& tipo)
{
    db::TableDef t;
    t.nombre = QStringLiteral("Cabecera ") + tipo;
    t.campos = {
        ClaveLarga("Numero"),   Fecha("Fecha"),         Largo("Cliente"),       Texto("Razon Social", 40),
        Texto("Domicilio", 40), Largo("Codigo Postal"), Texto("Poblacion", 40), Texto("Provincia", 25),
        Texto("Telefono", 17),  Memo("Observaciones"),  Largo("Forma de Pago"), Simple("Descuento PP"),
        Simple("Gastos"),       Simple("Portes"),       SiNo("Facturado"),      Texto("Documento", 50),
    };
    t.indices = {ClavePrimaria({"Numero"}), Indice("Fecha", {"Fecha"}), Indice("Cliente", {"Cliente"})};
    return t;
}

// campoReferencia: the supplier's own number of the order ("Su Pedido") or delivery note ("Su Albaran").
db::TableDef CabeceraCompra(const QString& tipo, const QString& campoReferencia)
{
    db::TableDef t;
    t.nombre = QStringLiteral("Cabecera ") + tipo;
    t.campos = {
        ClaveLarga("Numero"),  Fecha("Fecha"),         Largo("Proveedor"),     Texto(campoReferencia, 25),
        Memo("Observaciones"), Largo("Forma de Pago"), Simple("Descuento PP"), Simple("Gastos"),
        Simple("Portes"),      SiNo("Facturado"),      Texto("Documento", 50),
    };
    t.indices = {ClavePrimaria({"Numero"}), Indice("Fecha", {"Fecha"}), Indice("Proveedor", {"Proveedor"})};
    return t;
}

} // namespace

std::vector<db::TableDef> TablasDocumentos()
{
    std::vector<db::TableDef> tablas;
    for (const char* tipo :
         {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta"}) {
        tablas.push_back(CabeceraVenta(QString::fromUtf8(tipo)));
        tablas.push_back(TablaLineas(QString::fromUtf8(tipo)));
    }
    tablas.push_back(CabeceraCompra("Pedidos a Proveedores", "Su Pedido"));
    tablas.push_back(TablaLineas("Pedidos a Proveedores"));
    tablas.push_back(CabeceraCompra("Albaranes de Compra", "Su Albaran"));
    tablas.push_back(TablaLineas("Albaranes de Compra"));
    return tablas;
}

} // namespace esquema
