/*
 * Builds the lists of names that a print-format element can point to, and classifies the document
 * kinds those lists depend on. The fixed lists are static locals handed out by reference, and the
 * functions that assemble a list for a kind and section append to their own copy, so the shared
 * ones never change. A kind leads to its table through TablaDelTipo, the table to its columns
 * through ColumnasDeTabla, and CamposOfrecidos joins columns it is given with the fixed names and
 * the drawing items. Only ColumnasDeTabla touches the database; the rest depends on its arguments
 * and the constant lists alone.
 */
#include "printformats/CatalogoCampos.h"

#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "printing/ImpresionFormato.h"
#include "schema/FormatosIniciales.h"

#include <array>

namespace formatos {

namespace {

const QStringList& TiposVenta()
{
    // Built on the first call, so TiposFormato can add this list to its own whatever order the
    // program's globals are initialised in. Its size also counts in EsTipoTesoreria.
    static const QStringList t =
        QStringList({"Tickets de Venta", "Presupuestos de Venta", "Albaranes de Venta", "Facturas de Venta"});
    return t;
}

const QStringList& TiposCompra()
{
    static const QStringList t = QStringList({"Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra"});
    return t;
}

// Every kind starts with the company names, and the branches add the other party and the extras. A
// sale ends with 17 + 26 + 3 = 46 names, a purchase with 17 + 12 + 2 = 31. A kind that matches no
// branch keeps the company names alone.
QStringList NombresCabecera(const QString& tipo)
{
    const QString letra = QStringLiteral("Importe en Letra");
    const QString dual = QStringLiteral("Importe Dual");
    const QString dependiente = QStringLiteral("Nombre Dependiente");
    const QString formaPago = QStringLiteral("Nombre Forma de Pago");
    const QString pagina = QStringLiteral("Numero Pagina");
    QStringList n = campos_empresa();
    if (TiposVenta().contains(tipo))
        n << campos_cliente() << dependiente << formaPago << pagina;
    else if (TiposCompra().contains(tipo))
        n << campos_proveedor() << formaPago << pagina;
    else if (tipo == u"Recibos de Clientes")
        n << letra << dual << campos_cliente();
    else if (tipo == u"Pagos a Proveedores")
        n << letra << dual << campos_proveedor();
    else if (tipo == u"Pagos a Dependientes")
        n << letra << dual << dependiente;
    else if (tipo == u"Ingresos" || tipo == u"Gastos")
        n << letra << dual;
    return n;
}

// A ticket's stored price includes IVA: what its lines lack is the base; every other kind lacks the price with IVA.
QStringList NombresDetalle(const QString& tipo)
{
    // A copy of the shared list: appending to it detaches it, and campos_linea() keeps its six
    // names. The result has 6 + 2 + 8 = 16 names for any kind.
    QStringList n = campos_linea();
    if (tipo == u"Tickets de Venta")
        n << QStringLiteral("Precio Base") << QStringLiteral("Importe Base");
    else
        n << QStringLiteral("Precio con IVA") << QStringLiteral("Importe con IVA");
    return n << campos_articulo();
}

QStringList NombresPie(const QString& tipo)
{
    QStringList n = campos_totales();
    // The retention names exist for sales invoices only. Tickets and purchase kinds fall through
    // both branches and offer just the totals, without customer names.
    if (tipo == u"Facturas de Venta")
        n << QStringLiteral("% Retencion") << QStringLiteral("Importe Retencion") << campos_cliente();
    else if (tipo == u"Presupuestos de Venta" || tipo == u"Albaranes de Venta")
        n << campos_cliente();
    return n;
}

} // namespace

QString NombreSeccion(int seccion)
{
    static const std::array<QString, kSecciones> nombres = {QStringLiteral("Cabecera"), QStringLiteral("Detalle"),
                                                            QStringLiteral("Pie")};
    // The range is tested before the array is indexed, so a section outside 0 to 2 gives a null
    // string instead of reading past the end.
    return seccion >= 0 && seccion < kSecciones ? nombres[size_t(seccion)] : QString();
}

const QStringList& TiposFormato()
{
    // The order carries meaning: the first entry is the kind a cleared format starts with, and
    // EsTipoTesoreria takes everything after the sales and purchase kinds as the single-table
    // ones. A new document kind therefore belongs in one of the first two lists, not at the end.
    static const QStringList t =
        TiposVenta() + TiposCompra() +
        QStringList({"Recibos de Clientes", "Pagos a Proveedores", "Pagos a Dependientes", "Ingresos", "Gastos"});
    return t;
}

bool EsTipoFactura(const QString& tipo)
{
    return tipo == u"Facturas de Venta" || tipo == u"Facturas de Compra";
}

bool EsTipoTesoreria(const QString& tipo)
{
    // Four sales and three purchase kinds come first, so positions 7 to 11 are the single-table
    // kinds: "Recibos de Clientes" is at 7 and gives true. An unknown kind has index -1 and gives
    // false, which leaves its detail and footer tabs enabled in the designer.
    return TiposFormato().indexOf(tipo) >= TiposVenta().size() + TiposCompra().size();
}

QString TablaDelTipo(const QString& tipo)
{
    return tpv::EsTipoDocumento(tipo) ? QStringLiteral("Cabecera ") + tipo : tipo;
}

const QStringList& campos_empresa()
{
    static const QStringList l =
        QStringList({"Nombre Empresa", "Razon Social Empresa", "Actividad Empresa", "Domicilio Empresa",
                     "Codigo Postal Empresa", "Poblacion Empresa", "Provincia Empresa", "Pais Empresa",
                     "Telefono 1 Empresa", "Telefono 2 Empresa", "Fax Empresa", "E-Mail Empresa", "Web Empresa",
                     "NIF Empresa", "Afiliacion Empresa", "Registro Mercantil Empresa", "Observaciones Empresa"});
    return l;
}

const QStringList& campos_cliente()
{
    static const QStringList l = QStringList({"Razon Social Cliente",
                                              "Titular Cliente",
                                              "Domicilio Cliente",
                                              "Codigo Postal Cliente",
                                              "Poblacion Cliente",
                                              "Provincia Cliente",
                                              "Pais Cliente",
                                              "Telefono 1 Cliente",
                                              "Telefono 2 Cliente",
                                              "Fax Cliente",
                                              "E-Mail Cliente",
                                              "Web Cliente",
                                              "NIF Cliente",
                                              "Zona Cliente",
                                              "Persona Contacto Cliente",
                                              "Telefono Contacto Cliente",
                                              "Banco Cliente",
                                              "Domicilio Banco Cliente",
                                              "Poblacion Banco Cliente",
                                              "Provincia Banco Cliente",
                                              "Entidad Banco Cliente",
                                              "Sucursal Banco Cliente",
                                              "DC Banco Cliente",
                                              "Cuenta Banco Cliente",
                                              "IBAN Banco Cliente",
                                              "CC Para Imprimir Cliente"});
    return l;
}

const QStringList& campos_proveedor()
{
    static const QStringList l =
        QStringList({"Razon Social Proveedor", "Domicilio Proveedor", "Codigo Postal Proveedor", "Poblacion Proveedor",
                     "Provincia Proveedor", "Pais Proveedor", "Telefono 1 Proveedor", "Telefono 2 Proveedor",
                     "Fax Proveedor", "E-Mail Proveedor", "Web Proveedor", "NIF Proveedor"});
    return l;
}

const QStringList& campos_articulo()
{
    static const QStringList l =
        QStringList({"Familia Articulo", "Nombre Familia Articulo", "Ubicacion Articulo", "Ref. Proveedor Articulo",
                     "Medida Articulo", "Peso Articulo", "Fecha Alta Articulo", "Unidades Caja Articulo"});
    return l;
}

const QStringList& campos_linea()
{
    static const QStringList l = QStringList({"Articulo", "Descripcion", "Cantidad", "Precio", "Descuento", "Importe"});
    return l;
}

const QStringList& campos_totales()
{
    // The lambda runs once, when the static is first initialised. The list is 8 general totals,
    // five families of numbered rows and 7 closing names: with 8 tax rows, 8 + 5 × 8 + 7 = 55.
    static const QStringList l = [] {
        QStringList n = {"Suma",   "% Dto. PP.", "Importe Dto. PP.", "Total Base Imponible",
                         "Exento", "Total IVA",  "Total RE",         "Total"};
        // Each family keeps its trailing space because the row number is glued to it, as in "Base
        // Imponible 1". All the rows of one family come before the next family begins.
        for (const char* familia : {"Base Imponible ", "IVA ", "Importe IVA ", "RE ", "Importe RE "})
            for (int fila = 1; fila <= esquema::kFilasImpuestosPie; ++fila)
                n << QString::fromLatin1(familia) + QString::number(fila);
        return n << QStringList({"Total Dual", "Total Cantidad", "Nombre Forma de Pago", "Cambio", "Entrega Dual",
                                 "Cambio Dual", "Numero Lineas"});
    }();
    return l;
}

const QStringList& ElementosDibujo()
{
    static const QStringList l = QStringList({"Texto Fijo", "Cuadro", "Cuadro Sombreado", "Línea"});
    return l;
}

QStringList CamposOfrecidos(const QString& tipo, int seccion, const QStringList& columnas)
{
    // Works on a copy of the caller's columns, which stay first. A section that is none of the
    // three adds no fixed names, so only the columns and the drawing items are offered.
    QStringList n = columnas;
    if (seccion == SecCabecera)
        n << NombresCabecera(tipo);
    else if (seccion == SecDetalle)
        n << NombresDetalle(tipo);
    else if (seccion == SecPie)
        n << NombresPie(tipo);
    return n << ElementosDibujo();
}

QStringList ColumnasDeTabla(const QString& tabla)
{
    // Declared outside the try so that it can still be returned after a caught error. Only
    // ErrorJurn is absorbed; any other exception reaches the caller.
    QStringList n;
    try {
        if (!gBD || !gBD->isOpen() || tabla.isEmpty())
            return n;
        // A table without a definition skips the loop and leaves the list empty, the same result
        // as having no open company.
        if (const auto def = gBD->tableDef(tabla))
            for (const db::FieldDef& f : def->campos)
                n << f.nombre;
    } catch (const ErrorJurn&) {
        // a table that cannot be read offers no columns
    }
    return n;
}

} // namespace formatos
