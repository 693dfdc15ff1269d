/*
 * Produces the text of each detail element, for a document line or for the row that stands for a
 * delivery note. The constructor rounds the line's figures once, and Texto then chooses by element
 * name between those figures, the stored columns and a lookup in the article table. CamposDetalle
 * keeps references to the line and the format, so both must outlive it.
 */
#include "printing/CamposDetalle.h"

#include "calculations/ApoyoCalculos.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "printing/CamposCabecera.h"
#include "printing/ImpresionFormato.h"

#include <array>
#include <utility>

namespace impresion {

namespace {

// A stored number that is 0 (or has no value) prints blank in the columns that say so.
bool EsCero(const db::Variant& v)
{
    if (v.sinValor())
        return true;
    try {
        return v.toDouble() == 0;
    } catch (const ErrorJurn&) {
        // A value that is no number does not count as zero, so it goes on to be formatted instead
        // of printing blank.
        return false;
    }
}

int Moneda()
{
    return gTipoMoneda;
}

// `valor` with the money type, or blank when it is 0.
QString PrecioONada(float valor)
{
    return valor == 0 ? QString() : Formato(db::Variant(valor), Moneda());
}

} // namespace

CamposDetalle::CamposDetalle(const LineaDocumento& linea, const FormatoDocumento& formato)
    : linea_(linea), formato_(formato)
{
    cantidad_ = calculos::Redondear(linea.campo(QStringLiteral("Cantidad")), FormatoCantidades);
    precio_ = calculos::Redondear(linea.campo(QStringLiteral("Precio")), Moneda());
    descuento_ = calculos::Redondear(linea.campo(QStringLiteral("Descuento")), FormatoDescuento);
    iva_ = ValSimple(Formato(linea.campo(QStringLiteral("IVA"))));
}

// For 3 units at 10 with a discount of 5, the gross is 30, the discount 1.5 and the result 28.5.
// The unit price is rounded before it is multiplied, so a derived price enters the product already
// at the money decimals. The zero test reads the formatted text, so an amount of 0.004 shown with
// two decimals prints blank too.
QString CamposDetalle::Importe(float precio) const
{
    const float bruto = cantidad_ * calculos::Redondear(precio, Moneda());
    const float descuento = bruto * descuento_ / 100;
    const QString texto = Formato(db::Variant(bruto - descuento), Moneda());
    return ValSimple(texto) == 0 ? QString() : texto;
}

QString CamposDetalle::Articulo(const QString& campo) const
{
    return tpv::TextoCodigo(QStringLiteral("Articulos"), Formato(linea_.campo(QStringLiteral("Articulo"))), campo);
}

QString CamposDetalle::Texto(const tpv::FilaFormato& e) const
{
    const QString& c = e.campo;
    const bool ticket = formato_.ticket;
    const db::Variant& cantidad = linea_.campo(QStringLiteral("Cantidad"));
    const db::Variant& precio = linea_.campo(QStringLiteral("Precio"));
    // At a rate of 21, a stored price of 100 gives conIva 121, and a stored price of 121 gives
    // base 121 / 1.21 = 100. Which of the two is used depends on the ticket flag.
    const float conIva = precio_ * iva_ / 100 + precio_;
    const float base = precio_ / (iva_ / 100 + 1);

    if (c == u"Texto Fijo")
        return Formato(e.texto);
    if (c == u"Cantidad")
        return EsCero(cantidad) ? QString() : Formato(cantidad, FormatoCantidades);
    // Takes the names for which the stored price is already the right one. The two tests below
    // leave out the ticket flag because of this, so they must stay after it; the three tests for
    // amounts follow the same pattern.
    if (c == u"Precio" || (c == u"Precio Base" && !ticket) || (c == u"Precio con IVA" && ticket))
        return EsCero(precio) ? QString() : Formato(precio, Moneda());
    if (c == u"Precio Base")
        return PrecioONada(base);
    if (c == u"Precio con IVA")
        return PrecioONada(conIva);
    if (c == u"Descuento") {
        // A line with neither price nor quantity prints no discount, even if one is stored.
        if (EsCero(precio) && EsCero(cantidad))
            return QString();
        const QString t = Formato(linea_.campo(QStringLiteral("Descuento")), FormatoDescuento);
        return ValSimple(t) == 0 ? QString() : t;
    }
    if (c == u"Importe" || (c == u"Importe Base" && !ticket) || (c == u"Importe con IVA" && ticket))
        return Importe(precio_);
    if (c == u"Importe Base")
        return Importe(base);
    if (c == u"Importe con IVA")
        return Importe(conIva);

    if (!ticket) {
        static const std::array<std::pair<const char16_t*, const char*>, 7> articulo = {{
            {u"Familia Articulo", "Familia"},
            {u"Ubicacion Articulo", "Ubicacion"},
            {u"Ref. Proveedor Articulo", "Referencia Proveedor"},
            {u"Medida Articulo", "Medida"},
            {u"Peso Articulo", "Peso"},
            {u"Fecha Alta Articulo", "Fecha Alta"},
            {u"Unidades Caja Articulo", "Unidades Caja"},
        }};
        for (const auto& [nombre, campo] : articulo)
            if (c == QStringView(nombre))
                return Articulo(QString::fromLatin1(campo));
        if (c == u"Nombre Familia Articulo") {
            // The family code passes through a whole number, so the key sought in Familias is
            // plain digits.
            const int32_t familia = ValLargo(Articulo(QStringLiteral("Familia")));
            return tpv::TextoCodigo(QStringLiteral("Familias"), QString::number(familia), QStringLiteral("Nombre"));
        }
    }

    // On a ticket the article names end here as well, and print only if the line itself has a
    // column of that name.
    return linea_.tiene(c) ? Formato(linea_.campo(c)) : QString();
}

QString TextoFilaAlbaran(const tpv::FilaFormato& e, const QString& encabezado, const QString& total)
{
    if (e.campo == u"Texto Fijo")
        return Formato(e.texto);
    if (e.campo == u"Descripcion")
        return encabezado;
    if (e.campo == u"Importe")
        return total;
    return QString();
}

} // namespace impresion
