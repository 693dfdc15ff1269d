#pragma once

#include "printing/FormatoDocumento.h"

#include <QString>

namespace tpv {
struct FilaFormato;
}

namespace impresion {

// The values of the detail field catalogue for one document line (of the document or of a delivery note it
// refers to). Quantities, prices, discounts and the IVA rate are first carried to the decimals the company
// shows (quantities 3, discounts 4, prices and amounts the money type, the rate without a type) and then
// computed in single precision.
//
// A format for the printer of the system takes stored prices as net of IVA ("Precio con IVA" and "Importe con
// IVA" add it); a ticket format takes them as IVA included ("Precio Base" and "Importe Base" take it out). A
// quantity, price, discount or amount that is 0 prints blank; another column prints "0". Article fields ("Familia
// Articulo", "Nombre Familia Articulo", ...) are known to the printer-of-the-system copy only. Any other name is
// the line's column of that name, blank when the line has none. Names are compared exactly.
class CamposDetalle
{
public:
    CamposDetalle(const LineaDocumento& linea, const FormatoDocumento& formato);

    // The text of element `e` for this line. Never fails: a value that cannot be read gives the empty text.
    QString Texto(const tpv::FilaFormato& e) const;

private:
    QString Importe(float precio) const;
    QString Articulo(const QString& campo) const;

    const LineaDocumento& linea_;
    const FormatoDocumento& formato_;
    float cantidad_ = 0, precio_ = 0, descuento_ = 0, iva_ = 0;
};

// The text of a detail element on the one row that stands for a delivery note: a fixed text, the note's
// heading under "Descripcion", its total under "Importe", nothing under any other name.
QString TextoFilaAlbaran(const tpv::FilaFormato& e, const QString& encabezado, const QString& total);

} // namespace impresion
