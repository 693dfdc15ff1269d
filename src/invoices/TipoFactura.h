#pragma once

#include "documents/TipoDocumento.h"

#include <QString>
#include <cstdint>

// The two invoice kinds and what differs between their sides: tables, party, the receipts (sales) or payments
// (purchases) an invoice produces, the delivery notes it may include. The invoice editor, the invoicing of
// delivery notes and the cash close all take their tables from here.
namespace facturas {

using documentos::Lado;

struct LadoFactura
{
    Lado lado = Lado::Venta;
    QString tipo;          // "Facturas de Venta" / "Facturas de Compra"
    QString tablaRecibos;  // "Recibos de Clientes" / "Pagos a Proveedores"
    QString claveRecibo;   // "Numero Recibo" / "Numero Pago"
    QString campoTercero;  // "Cliente" / "Proveedor", in the header and in the receipts
    QString tablaTercero;  // "Clientes" / "Proveedores"
    QString tipoAlbaranes; // "Albaranes de Venta" / "Albaranes de Compra": the notes an invoice includes
    QString concepto;      // "Cobro " / "Pago ": the start of a receipt's "Descripcion"

    // The "Documento" the invoicing of delivery notes writes into a note that invoice `factura` includes ("En
    // Factura de Venta nº 12", "En Factura Compra nº 12").
    QString marcaAlbaran(int32_t factura) const;
    // Whether a note's "Documento" names invoice `factura` of this side: the invoicing's mark, or the conversion's
    // ("En Facturas de Venta nº 12").
    bool nombraFactura(const QString& documento, int32_t factura) const;

    QString tablaCabecera() const { return QStringLiteral("Cabecera ") + tipo; }
    QString tablaLineas() const { return QStringLiteral("Lineas ") + tipo; }

    static LadoFactura De(Lado lado);
};

// The descriptor of the invoice editor of side `lado` for kind `nombreDocumento` (the window's
// NombreDocumento, "Facturas de Venta" or "Facturas de Compra"): the words of the kind with entries 10 and 11 the
// receipts table and its key, and on the purchase side 12 "Nº Factura:", 13 "Su Num. Factura:" and 14 the
// supplier's invoice number field "Su Factura"; the prompt "La <noun> actual ha sufrido modificaciones. ¿Desea
// guardar los cambios?"; the header fields (sales 0, 1, 4, 5, 8, 11 to 15, 17, 20, 21, 27 and the mark "Cierre
// Caja"; purchases 0, 1, 3, 4, 5, 8, 20 and no mark); the lines move stock, and on the purchase side keep the
// purchase prices; the sales totals show the withholding.
documentos::TipoDocumento configurar_factura(const QString& nombreDocumento, Lado lado);

} // namespace facturas
