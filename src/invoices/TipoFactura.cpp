/*
 * Holds in one place the names and texts by which sales and purchase invoices differ.
 * LadoFactura::De fills them in for a side, and configurar_factura starts from the general
 * document descriptor and overrides what an invoice needs, taking the receipts table and key from
 * De. The two note functions write and recognise the text that ties a delivery note to an invoice.
 */
#include "invoices/TipoFactura.h"

namespace facturas {

// RecibosFactura.cpp uses the receipt names as table and field names, so they must match the
// database to the letter. "concepto" ends in a blank because the next word is joined straight to
// it.
LadoFactura LadoFactura::De(Lado lado)
{
    LadoFactura l;
    l.lado = lado;
    if (lado == Lado::Venta) {
        l.tipo = QStringLiteral("Facturas de Venta");
        l.tablaRecibos = QStringLiteral("Recibos de Clientes");
        l.claveRecibo = QStringLiteral("Numero Recibo");
        l.campoTercero = QStringLiteral("Cliente");
        l.tablaTercero = QStringLiteral("Clientes");
        l.tipoAlbaranes = QStringLiteral("Albaranes de Venta");
        l.concepto = QStringLiteral("Cobro ");
    } else {
        l.tipo = QStringLiteral("Facturas de Compra");
        l.tablaRecibos = QStringLiteral("Pagos a Proveedores");
        l.claveRecibo = QStringLiteral("Numero Pago");
        l.campoTercero = QStringLiteral("Proveedor");
        l.tablaTercero = QStringLiteral("Proveedores");
        l.tipoAlbaranes = QStringLiteral("Albaranes de Compra");
        l.concepto = QStringLiteral("Pago ");
    }
    return l;
}

QString LadoFactura::marcaAlbaran(int32_t factura) const
{
    return (lado == Lado::Venta ? QStringLiteral("En Factura de Venta nº ") : QStringLiteral("En Factura Compra nº ")) +
           QString::number(factura);
}

// Compares the whole text, so that invoice 1 is not found in a note marked for invoice 12.
bool LadoFactura::nombraFactura(const QString& documento, int32_t factura) const
{
    return documento == marcaAlbaran(factura) ||
           documento == QStringLiteral("En ") + tipo + QStringLiteral(" nº ") + QString::number(factura);
}

documentos::TipoDocumento configurar_factura(const QString& nombreDocumento, Lado lado)
{
    documentos::TipoDocumento t = documentos::configurar_documento(nombreDocumento, lado);
    const LadoFactura l = LadoFactura::De(lado);
    t.destinos.clear();
    t.contextoAyuda = 0;
    t.esAlbaran = false;
    t.mueveStock = true;
    t.preciosCompra = lado == Lado::Compra;
    // Must come before the assignments below: 12 entries make 11 the last index for sales, 15 make
    // it 14 for purchases.
    t.textos.resize(lado == Lado::Venta ? 12 : 15);
    t.textos[10] = l.tablaRecibos;
    t.textos[11] = l.claveRecibo;
    if (lado == Lado::Venta) {
        t.camposCabecera = {0, 1, 4, 5, 8, 11, 12, 13, 14, 15, 17, 20, 21, 27};
        t.etiquetasPropias = {{27, QStringLiteral("%        Retención")}};
        t.campoMarca = QStringLiteral("Cierre Caja");
        t.conRetencion = true;
    } else {
        t.textos[12] = QStringLiteral("Nº Factura:");
        t.textos[13] = QStringLiteral("Su Num. Factura:");
        t.textos[14] = QStringLiteral("Su Factura");
        t.camposCabecera = {0, 1, 3, 4, 5, 8, 20};
        t.etiquetasPropias = {{3, QStringLiteral("Su Nº Fact.:")}};
        t.campoMarca.clear();
    }
    t.textoModificado = QStringLiteral("La ") + t.singular() +
                        QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    return t;
}

} // namespace facturas
