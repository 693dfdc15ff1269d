#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// The kinds of commercial document that are not invoices, and everything that differs between them. A kind is
// a text that names it and is also the suffix of its two tables ("Cabecera " + kind, "Lineas " + kind). The
// sales editor serves "Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes" and "Albaranes de
// Venta"; the purchase editor "Pedidos a Proveedores" and "Albaranes de Compra". One descriptor per window
// tells the shared document controller which tables, words, party, header fields, stock direction and prices
// are its own; the invoice editors build theirs on this one (invoices/TipoFactura.h).
namespace documentos {

enum class Lado
{
    Venta,
    Compra
};

struct TipoDocumento
{
    QString nombre; // the kind, also the window caption
    Lado lado = Lado::Venta;

    // The window's words: 0 the header table, 1 the singular noun, 2 to 8 "del " ... "nuevo ", 9 the key
    // field "Numero"; the purchase editor has 15 entries, 13 the caption and 14 the field of the supplier's
    // own reference (10 to 12 stay empty). Entries 2 to 8 are the masculine forms for every kind.
    std::vector<QString> textos;
    // "El <noun> actual ha sufrido modificaciones. ¿Desea guardar los cambios?"
    QString textoModificado;
    int contextoAyuda = 0;  // 0: none
    QStringList destinos;   // conversion targets in list order; empty for a kind that offers none
    QString textoConvertir; // caption of the convert button

    // The side's delivery-note kind: its invoiced (registered) mark locks it against changes, deletion and a
    // second invoice.
    bool esAlbaran = false;
    // Its lines move the articles' stock on saving and deleting (delivery notes and invoices).
    bool mueveStock = false;
    // Its lines also keep the articles' last and average purchase prices (delivery notes received, purchase
    // invoices).
    bool preciosCompra = false;

    // The header fields of the kind, in the order of the `bdCampo` indexes, and the captions that differ from
    // those of the side (etiqueta).
    std::vector<int> camposCabecera;
    std::map<int, QString> etiquetasPropias;
    // The Yes/No field of the header that the window's check box shows and the save writes: "Facturado" in the
    // documents; empty for a kind that has none.
    QString campoMarca = QStringLiteral("Facturado");
    // The totals show the withholding of field 27, taken off the total (sales invoices).
    bool conRetencion = false;

    QString tablaCabecera() const { return textos.at(0); }
    QString tablaLineas() const { return QStringLiteral("Lineas ") + nombre; }
    QString singular() const { return textos.at(1); }
    QString campoClave() const { return textos.at(9); }
    // The party: "Cliente" of "Clientes" (sales), "Proveedor" of "Proveedores" (purchases).
    QString campoTercero() const;
    QString tablaTercero() const;
    // The supplier's reference field ("Su Pedido", "Su Albaran") and its caption; empty in sales and for a
    // purchase kind outside the two.
    QString campoReferencia() const;
    QString etiquetaReferencia() const;
    // The caption of header field `indice` ("Número:", "Fecha:", "Cliente:" ...); empty for a field the side
    // does not have or that has none.
    QString etiqueta(int indice) const;
    // The header fields of the kind, in the order of the `bdCampo` indexes.
    const std::vector<int>& campos() const { return camposCabecera; }
    bool tieneCampo(int indice) const;
    // +1 when a row of this side brings units in (purchases), −1 when it takes them out (sales).
    double signoEntrada() const { return lado == Lado::Compra ? 1.0 : -1.0; }
    // The invoice kind whose conversion an invoiced delivery note refuses, and the refusal texts.
    QString destinoFactura() const;
    QString textoNoModificar() const;
    QString textoNoEliminar() const;
    QString textoNoConvertir() const;
    // Another document of the kind as a sentence names it, in the singular with its accents: "otro albarán de venta",
    // "otro pedido a proveedor", "otra factura de compra".
    QString otroDocumento() const;
    // The same with its article: "el albarán de venta", "la factura de compra".
    QString elDocumento() const;
};

// The descriptor of a kind in the editor of side `lado` (its load step). A text outside the six still gets
// its tables, noun, prompt and caption, but no conversion target, no button caption of its own and no help
// context; a kind of the other side is such a text too.
TipoDocumento configurar_documento(const QString& nombreDocumento, Lado lado);

} // namespace documentos
