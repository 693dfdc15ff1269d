// The "Articulos" and "Familias" branches of CalcularCampo: quantities and amounts sold and bought, summed
// over the lines of the stored documents, latest sale and purchase, valuations and the price with IVA.
#include "calculations/ApoyoCalculos.h"
#include "calculations/CalcularCampo.h"
#include "calculations/RamasEstadisticas.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

#include <QCoreApplication>
#include <QStringList>

using db::Variant;

namespace calculos {

namespace {

enum class Rama
{
    Articulo,
    Familia
};

const QString kTickets = QStringLiteral("Tickets de Venta");
const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
const QString kAlbaranesVenta = QStringLiteral("Albaranes de Venta");
const QString kFacturasCompra = QStringLiteral("Facturas de Compra");
const QString kAlbaranesCompra = QStringLiteral("Albaranes de Compra");

// The lines of a kind joined with their header and their article (and its family), filtered on the key.
QString Origen(const QString& tipo, Rama rama)
{
    QString sql = (rama == Rama::Articulo ? QStringLiteral("FROM ([Lineas ") : QStringLiteral("FROM (([Lineas ")) +
                  tipo + QStringLiteral("] AS M ") + QStringLiteral("LEFT JOIN [Cabecera ") + tipo +
                  QStringLiteral("] AS C ") + QStringLiteral("ON M.[Numero] = C.[Numero]) ") +
                  QStringLiteral("LEFT JOIN [Articulos] AS A ");
    if (rama == Rama::Articulo)
        return sql + QStringLiteral("ON M.[Articulo] = A.[Referencia] WHERE A.[Referencia]=?");
    return sql + QStringLiteral("ON M.[Articulo] = A.[Referencia]) ") + QStringLiteral("LEFT JOIN [Familias] as F ") +
           QStringLiteral("ON A.[Familia] = F.[Codigo] WHERE F.[Codigo]=?");
}

QString ConsultaSuma(const QString& tipo, Rama rama)
{
    const QString importe =
        tipo == kTickets
            ? QStringLiteral(
                  "SUM((M.[Cantidad]*M.[Precio]*(1-(M.[Descuento]/100))) / (1+(M.[IVA]/100))) AS SumaImporte ")
            : QStringLiteral("SUM(M.[Cantidad]*M.[Precio]*(1-(M.[Descuento]/100))) AS SumaImporte ");
    return QStringLiteral("SELECT SUM(M.[Cantidad]) AS SumaStock, ") + importe + Origen(tipo, rama);
}

QString ColumnaFecha(const QString& tipo)
{
    return tipo.startsWith(u"Facturas") ? QStringLiteral("FechaFactura") : QStringLiteral("FechaAlbaran");
}

QString ConsultaFecha(const QString& tipo, Rama rama)
{
    const QString precio = rama == Rama::Articulo ? QStringLiteral("M.[Precio], ") : QString();
    return QStringLiteral("SELECT TOP 1 M.[Numero], M.[Articulo], ") + precio +
           QStringLiteral("C.[Numero], C.[Fecha] AS ") + ColumnaFecha(tipo) + QStringLiteral(" ") + Origen(tipo, rama) +
           QStringLiteral(" ORDER BY C.[Fecha] DESC");
}

Variant Clave(Rama rama, const Variant& clave)
{
    return rama == Rama::Articulo ? Variant(clave.texto()) : ClaveNumerica(clave);
}

struct Sumas
{
    int32_t stock = 0;
    double cantidad = 0; // the same quantities at their decimals
    double importe = 0;
};

// Quantities and amounts of the kinds in turn. The stock total is rounded to a whole number (half to even)
// after each kind, as the listings have always shown it; beyond 32 bits raises error 6.
Sumas Sumar(const QStringList& tipos, Rama rama, const Variant& clave)
{
    Sumas s;
    const Variant parametro = Clave(rama, clave);
    for (const QString& tipo : tipos) {
        db::Recordset rs = Instantanea(ConsultaSuma(tipo, rama), {parametro});
        const double cantidad = LeerDoble(rs.field(QStringLiteral("SumaStock")), FormatoCantidades);
        s.stock = Variant(static_cast<double>(s.stock) + cantidad).toLong();
        s.cantidad += cantidad;
        s.importe += LeerDoble(rs.field(QStringLiteral("SumaImporte")));
    }
    return s;
}

// A date field or column as a day count; the engine may hand a computed column back as its stored text.
double Dias(const Variant& valor)
{
    if (valor.sinValor())
        return 0;
    return valor.toFecha();
}

struct Ultimo
{
    QString fecha;
    QString precio;
};

// The latest document date of the kinds (invoices, then delivery notes) and the price of its line; a later
// kind replaces it only when strictly later.
Ultimo UltimaFecha(const QStringList& tipos, Rama rama, const Variant& clave)
{
    Ultimo u;
    const Variant parametro = Clave(rama, clave);
    for (const QString& tipo : tipos) {
        db::Recordset rs = Instantanea(ConsultaFecha(tipo, rama), {parametro});
        if (rs.eof())
            continue;
        const Variant fecha = rs.field(ColumnaFecha(tipo));
        const double dias = Dias(fecha);
        if (u.fecha.isEmpty() || (!fecha.sinValor() && dias > ValFecha(u.fecha).toFecha())) {
            u.fecha = Formato(Variant::fecha(dias));
            if (rama == Rama::Articulo)
                u.precio = Formato(rs.field(QStringLiteral("Precio")), gTipoMoneda);
        }
    }
    return u;
}

QString TextoStock(int32_t stock)
{
    return Formato(Variant(stock), FormatoCantidades);
}

double Parte(const QString& tabla, const Variant& clave, const QString& concepto)
{
    return ValDoble(CalcularCampo(tabla, clave, concepto));
}

// The article record's values for the look-up concepts; 0 when no article has the key.
double ValorArticulo(const Variant& clave, const QString& concepto)
{
    const ClaveTabla primera = PrimeraClave(QStringLiteral("Articulos"));
    db::Recordset rs = BaseDatos().openRecordset(QStringLiteral("Articulos"), db::TipoRecordset::Tabla);
    rs.setIndex(primera.indice);
    rs.seek(QStringLiteral("="), Variant(clave.texto()));
    if (rs.noMatch())
        return 0;
    if (concepto == u"Valor Ultimo")
        return rs.field(QStringLiteral("Stock")).toDouble() *
               LeerDoble(rs.field(QStringLiteral("Ultimo Precio Compra")), gTipoMoneda);
    if (concepto == u"Valor Promedio")
        return rs.field(QStringLiteral("Stock")).toDouble() *
               Parte(QStringLiteral("Articulos"), clave, QStringLiteral("Coste Promedio"));
    // "PVP1 con IVA": the tariff-1 price with the IVA of the article's tax type (no RE).
    const float iva =
        ValSimple(TextoCodigo(QStringLiteral("Tipos de Impuestos"), rs.field(QStringLiteral("Tipo Impuesto")),
                              QStringLiteral("IVA"), false, false));
    const float pvp = rs.field(QStringLiteral("PVP 1")).toSingle();
    return pvp + pvp * iva / 100.0f;
}

} // namespace

QString CampoArticulo(const Variant& clave, const QString& concepto)
{
    const QString tabla = QStringLiteral("Articulos");
    const QStringList ventas{kTickets, kFacturasVenta, kAlbaranesVenta};
    const QStringList compras{kFacturasCompra, kAlbaranesCompra};
    const QStringList fechasVenta{kFacturasVenta, kAlbaranesVenta};
    if (concepto == u"Beneficio Actual")
        return TextoMoneda(Parte(tabla, clave, QStringLiteral("Importe Total Ventas")) -
                           Parte(tabla, clave, QStringLiteral("Importe Total Compras")));
    if (concepto == u"Stock Vendido")
        return TextoStock(Sumar(ventas, Rama::Articulo, clave).stock);
    if (concepto == u"Importe Total Ventas")
        return TextoMoneda(Sumar(ventas, Rama::Articulo, clave).importe);
    if (concepto == u"Stock Comprado")
        return TextoStock(Sumar(compras, Rama::Articulo, clave).stock);
    if (concepto == u"Importe Total Compras")
        return TextoMoneda(Sumar(compras, Rama::Articulo, clave).importe);
    if (concepto == u"Fecha Ultima Venta")
        return UltimaFecha(fechasVenta, Rama::Articulo, clave).fecha;
    if (concepto == u"Ultimo Precio Venta")
        return UltimaFecha(fechasVenta, Rama::Articulo, clave).precio;
    if (concepto == u"Fecha Ultima Compra")
        return UltimaFecha(compras, Rama::Articulo, clave).fecha;
    if (concepto == u"Coste Promedio") {
        // The amount as "Importe Total Compras" shows it, over the quantity at its decimals: the whole number
        // "Stock Comprado" shows would price 1,4 kg as 1 and half a kilo as nothing.
        const Sumas compradas = Sumar(compras, Rama::Articulo, clave);
        const double importe = ValDoble(TextoMoneda(compradas.importe));
        const double cantidad = LeerDoble(Variant(compradas.cantidad), FormatoCantidades);
        QCoreApplication::processEvents();
        return TextoMoneda(cantidad == 0 ? 0.0 : importe / cantidad);
    }
    if (concepto == u"Valor Ultimo" || concepto == u"Valor Promedio" || concepto == u"PVP1 con IVA")
        return TextoMoneda(ValorArticulo(clave, concepto));
    return {};
}

QString CampoFamilia(const Variant& clave, const QString& concepto)
{
    const QStringList ventas{kFacturasVenta, kAlbaranesVenta};
    const QStringList compras{kFacturasCompra, kAlbaranesCompra};
    if (concepto == u"Saldo Actual")
        return TextoMoneda(Parte(QStringLiteral("Familias"), clave, QStringLiteral("Importe Vendido")) -
                           Parte(QStringLiteral("Familias"), clave, QStringLiteral("Importe Comprado")));
    if (concepto == u"Stock Vendido")
        return TextoStock(Sumar(ventas, Rama::Familia, clave).stock);
    if (concepto == u"Importe Vendido")
        return TextoMoneda(Sumar(ventas, Rama::Familia, clave).importe);
    if (concepto == u"Stock Comprado")
        return TextoStock(Sumar(compras, Rama::Familia, clave).stock);
    if (concepto == u"Importe Comprado")
        return TextoMoneda(Sumar(compras, Rama::Familia, clave).importe);
    if (concepto == u"Fecha Ultima Venta")
        return UltimaFecha(ventas, Rama::Familia, clave).fecha;
    if (concepto == u"Fecha Ultima Compra")
        return UltimaFecha(compras, Rama::Familia, clave).fecha;
    return {};
}

} // namespace calculos
