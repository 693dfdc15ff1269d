/*
 * Builds the descriptor of a document kind and answers questions about its words, fields and
 * captions. configurar_documento fills the common values first, then those of the side, and
 * finally those of the kinds it recognises by their exact text. The methods only read the result,
 * and most of them choose by side alone. The positions in textos are a contract between the two:
 * configurar_documento writes by index and the accessors read by the same index.
 */
#include "documents/TipoDocumento.h"

#include "common/Singular.h"

#include <algorithm>
#include <utility>

namespace documentos {

namespace {

// These texts serve both to recognise a kind and as conversion targets. Table names are built from
// a kind's text as well, so a change of spelling here changes what is matched and what is offered.
const QString kPresupuestos = QStringLiteral("Presupuestos de Venta");
const QString kAlbaranesVenta = QStringLiteral("Albaranes de Venta");
const QString kPedidosProveedores = QStringLiteral("Pedidos a Proveedores");
const QString kAlbaranesCompra = QStringLiteral("Albaranes de Compra");
const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
const QString kFacturasCompra = QStringLiteral("Facturas de Compra");

} // namespace

QString TipoDocumento::campoTercero() const
{
    return lado == Lado::Venta ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
}

QString TipoDocumento::tablaTercero() const
{
    return lado == Lado::Venta ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
}

// Sales kinds have 10 entries in textos and purchase kinds 15, so the size test keeps the read in
// range. A purchase kind without a reference of its own has the entry, but empty.
QString TipoDocumento::campoReferencia() const
{
    return textos.size() > 14 ? textos[14] : QString();
}

QString TipoDocumento::etiquetaReferencia() const
{
    return textos.size() > 13 ? textos[13] : QString();
}

// Looks in three places in turn: the kind's own captions, which win even when empty, then the
// captions both sides share, then those of sales alone. Index 12 gives "Domicilio:" in sales and
// nothing in purchases, while 23 gives nothing on either side unless the kind brings its own.
QString TipoDocumento::etiqueta(int indice) const
{
    if (const auto propia = etiquetasPropias.find(indice); propia != etiquetasPropias.end())
        return propia->second;
    switch (indice) {
    case 0:
        return QStringLiteral("Número:");
    case 1:
        return QStringLiteral("Fecha:");
    // This case needs no test of the side: in sales the reference caption is already empty.
    case 3:
        return etiquetaReferencia();
    case 4:
        return lado == Lado::Venta ? QStringLiteral("Cliente:") : QStringLiteral("Proveedor:");
    case 5:
        return QStringLiteral("Obser.:");
    case 8:
        return QStringLiteral("Forma Pago:");
    case 20:
        return QStringLiteral("%        Dto. P. Pago");
    default:
        break;
    }
    // The indexes below belong to the sales header only, so purchases end here with no caption.
    if (lado == Lado::Compra)
        return QString();
    switch (indice) {
    case 11:
        return QStringLiteral("Razón Social:");
    case 12:
        return QStringLiteral("Domicilio:");
    case 13:
        return QStringLiteral("Cod. Postal:");
    case 14:
        return QStringLiteral("Población:");
    case 15:
        return QStringLiteral("Provincia:");
    case 17:
        return QStringLiteral("Tlf:");
    default:
        return QString();
    }
}

bool TipoDocumento::tieneCampo(int indice) const
{
    return std::find(camposCabecera.begin(), camposCabecera.end(), indice) != camposCabecera.end();
}

QString TipoDocumento::destinoFactura() const
{
    return lado == Lado::Venta ? kFacturasVenta : kFacturasCompra;
}

// The side alone picks the wording here and in the next two texts; whether the document is locked
// is for the caller to decide.
QString TipoDocumento::textoNoModificar() const
{
    return lado == Lado::Venta ? QStringLiteral("Imposible modificar un albarán ya facturado.")
                               : QStringLiteral("Imposible modificar un albarán de compra ya registrado.");
}

QString TipoDocumento::textoNoEliminar() const
{
    return lado == Lado::Venta ? QStringLiteral("Imposible eliminar un albarán ya facturado.")
                               : QStringLiteral("Imposible eliminar un albarán de compra ya registrado.");
}

QString TipoDocumento::textoNoConvertir() const
{
    return lado == Lado::Venta ? QStringLiteral("Imposible facturar un albarán ya facturado.")
                               : QStringLiteral("Imposible registrar un albarán de compra ya registrado.");
}

QString TipoDocumento::otroDocumento() const
{
    // The accented words are stored as narrow strings and must go through fromUtf8 to keep their
    // accents.
    static const std::pair<const char*, const char*> kOtros[] = {
        {"Presupuestos de Venta", "otro presupuesto"},     {"Facturas ProForma", "otra factura proforma"},
        {"Pedidos de Clientes", "otro pedido de cliente"}, {"Albaranes de Venta", "otro albarán de venta"},
        {"Facturas de Venta", "otra factura de venta"},    {"Pedidos a Proveedores", "otro pedido a proveedor"},
        {"Albaranes de Compra", "otro albarán de compra"}, {"Facturas de Compra", "otra factura de compra"},
    };
    // The comparison is exact, case included; a name that differs in one letter falls through to
    // the general wording below.
    for (const auto& [tipo, otro] : kOtros)
        if (nombre == QString::fromUtf8(tipo))
            return QString::fromUtf8(otro);
    // a kind of no editor of the program: its own words
    return (EsMasculino(nombre.section(u' ', 0, 0)) ? QStringLiteral("otro ") : QStringLiteral("otra ")) + singular();
}

QString TipoDocumento::elDocumento() const
{
    // "otro " and "otra " are as long
    const QString otro = otroDocumento();
    // Five characters are the word and its space: "otro pedido de cliente" leaves "pedido de
    // cliente", which gets "el " in front.
    return (otro.startsWith(QLatin1String("otra ")) ? QStringLiteral("la ") : QStringLiteral("el ")) + otro.mid(5);
}

TipoDocumento configurar_documento(const QString& nombreDocumento, Lado lado)
{
    TipoDocumento t;
    t.nombre = nombreDocumento;
    t.lado = lado;
    // The order is fixed by the indexes that read it: 0, 1 and 9 through the accessors, 4 directly
    // by the controller. An entry inserted in the middle would shift all those after it.
    t.textos = {QStringLiteral("Cabecera ") + nombreDocumento,
                SingularPrimeraPalabra(nombreDocumento),
                QStringLiteral("del "),
                QStringLiteral("un "),
                QStringLiteral("el "),
                QStringLiteral("mostrado "),
                QStringLiteral("primer "),
                QStringLiteral("ultimo "),
                QStringLiteral("nuevo "),
                QStringLiteral("Numero")};
    t.textoConvertir = QStringLiteral("Convertir");
    // Field 3, the supplier's reference, is in the purchase list only; 11 to 15, 17 and 21 are in
    // the sales list only.
    t.camposCabecera = lado == Lado::Venta ? std::vector<int>{0, 1, 4, 5, 8, 11, 12, 13, 14, 15, 17, 20, 21, 23}
                                           : std::vector<int>{0, 1, 3, 4, 5, 8, 20, 23};
    // A sales kind that matches neither name keeps the defaults: no targets, help context 0 and
    // "Convertir".
    if (lado == Lado::Venta) {
        if (nombreDocumento == kPresupuestos) {
            t.destinos = {kPedidosProveedores, kAlbaranesVenta, kFacturasVenta};
            t.contextoAyuda = 4001;
        } else if (nombreDocumento == kAlbaranesVenta) {
            t.destinos = {kFacturasVenta};
            t.textoConvertir = QStringLiteral("Facturar");
            t.contextoAyuda = 4004;
            t.esAlbaran = t.mueveStock = true;
        }
    } else {
        // Makes room for 13 and 14 before they are assigned. The new entries start empty, and stay
        // so for a purchase kind that matches neither name.
        t.textos.resize(15);
        if (nombreDocumento == kAlbaranesCompra) {
            t.textos[13] = QStringLiteral("Su N Albarán:");
            t.textos[14] = QStringLiteral("Su Albaran");
            t.contextoAyuda = 5002;
            t.destinos = {kFacturasCompra};
            t.textoConvertir = QStringLiteral("Registrar");
            t.esAlbaran = t.mueveStock = true;
            // Of the kinds set up here, only this one keeps purchase prices.
            t.preciosCompra = true;
        } else if (nombreDocumento == kPedidosProveedores) {
            t.textos[13] = QStringLiteral("Su Nº Pedido:");
            t.textos[14] = QStringLiteral("Su Pedido");
            t.contextoAyuda = 5001;
            t.destinos = {kAlbaranesCompra, kFacturasCompra};
        }
    }
    // Built last because singular() reads textos, which must be filled by then.
    t.textoModificado = QStringLiteral("El ") + t.singular() +
                        QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    return t;
}

} // namespace documentos
