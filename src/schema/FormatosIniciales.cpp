/*
 * Produces the rows that describe the ready print formats: one row for each format and one for
 * each element printed on it. Small builders make elements, lists of elements form sections, and a
 * Formato object turns them into rows with the format code and a line number. Three layouts use
 * it: the A4 document, the A4 receipt and the 40-column ticket. All rows go into one vector, each
 * format row ahead of its elements.
 */
#include "schema/FormatosIniciales.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace esquema {

namespace {

// Rows of the two tables belong together through "Codigo", which Formato writes in both.
const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString kCampos = QStringLiteral("Campos Impresion Documentos");

// One element of a section: the value it prints ("Campo", or the text of a "Texto Fijo"), where (cm on a page;
// column and row on a ticket) and how.
struct Elemento
{
    // Fijo and Campo fill the first seven members by position, so a change of order here must be
    // repeated in both.
    QString campo;
    QString texto;
    float horizontal = 0;
    float vertical = 0;
    bool derecha = false;
    uint8_t tamano = 9;
    bool negrita = false;
    // The end point matters for strokes only; text elements leave it at 0.
    float finHorizontal = 0;
    float finVertical = 0;
};

// A fixed text goes under the field name "Texto Fijo", with the words to print in texto.
Elemento Fijo(const QString& texto, float h, float v, uint8_t tamano = 9, bool negrita = false, bool derecha = false)
{
    return {QStringLiteral("Texto Fijo"), texto, h, v, derecha, tamano, negrita};
}

// A field element carries no text of its own, only the name of the value to print.
Elemento Campo(const QString& campo, float h, float v, uint8_t tamano = 9, bool negrita = false, bool derecha = false)
{
    return {campo, QString(), h, v, derecha, tamano, negrita};
}

// Campo with right alignment, for amounts and other values that must line up on their last digit.
Elemento Derecha(const QString& campo, float h, float v, uint8_t tamano = 9, bool negrita = false)
{
    return Campo(campo, h, v, tamano, negrita, true);
}

// A line or a box from (h, v) to (h2, v2). The end point is set by name because it comes after the
// type settings, which keep their defaults.
Elemento Trazo(const char* tipo, float h, float v, float h2, float v2)
{
    Elemento e{QString::fromUtf8(tipo), QString(), h, v};
    e.finHorizontal = h2;
    e.finVertical = v2;
    return e;
}

// The rows of one format as the template writes them.
class Formato
{
public:
    // Holds a reference to the caller's vector, which must outlive the object. Use one object for
    // each format, as the code, the font and the line counters belong to it.
    Formato(std::vector<FilaInicial>& filas, int32_t codigo, const QString& fuente)
        : filas_(filas), codigo_(codigo), fuente_(fuente)
    {
    }

    // Call it once and before Seccion, so that the format row comes ahead of its elements.
    void Cabecera(const QString& descripcion, const QString& fichero, bool ticket, float altoCabecera, float altoPie,
                  int32_t longitud = 16)
    {
        // An A4 page is 21.0 by 29.7 cm. A ticket gets 0 for both, and the same flag sets "Pagina
        // Predeterminada" and "Ticket".
        filas_.push_back({kFormatos,
                          {{QStringLiteral("Codigo"), db::Variant(codigo_)},
                           {QStringLiteral("Descripcion"), db::Variant(descripcion)},
                           {QStringLiteral("Fichero"), db::Variant(fichero)},
                           {QStringLiteral("Ancho"), db::Variant(ticket ? 0.0f : 21.0f)},
                           {QStringLiteral("Alto"), db::Variant(ticket ? 0.0f : 29.7f)},
                           {QStringLiteral("Alto Cabecera"), db::Variant(altoCabecera)},
                           {QStringLiteral("Alto Pie"), db::Variant(altoPie)},
                           {QStringLiteral("Pagina Predeterminada"), db::Variant(ticket)},
                           {QStringLiteral("Ticket"), db::Variant(ticket)},
                           {QStringLiteral("Detalle"), db::Variant(true)},
                           {QStringLiteral("Longitud Descripcion"), db::Variant(longitud)}}});
    }

    // The order of the list becomes the order of the line numbers. A second call for the same
    // section goes on counting where the first stopped.
    void Seccion(const char* ubicacion, const std::vector<Elemento>& elementos)
    {
        for (const Elemento& e : elementos)
            Anadir(QString::fromLatin1(ubicacion), e);
    }

private:
    void Anadir(const QString& ubicacion, const Elemento& e)
    {
        int32_t& linea = lineas_[ubicacion];
        filas_.push_back({kCampos,
                          {{QStringLiteral("Codigo"), db::Variant(codigo_)},
                           {QStringLiteral("Ubicacion"), db::Variant(ubicacion)},
                           {QStringLiteral("Linea"), db::Variant(++linea)},
                           {QStringLiteral("Campo"), db::Variant(e.campo)},
                           {QStringLiteral("Texto"), db::Variant(e.texto)},
                           {QStringLiteral("Horizontal"), db::Variant(e.horizontal)},
                           {QStringLiteral("Vertical"), db::Variant(e.vertical)},
                           {QStringLiteral("Alineacion"),
                            db::Variant(e.derecha ? QStringLiteral("Derecha") : QStringLiteral("Izquierda"))},
                           {QStringLiteral("Fuente"), db::Variant(fuente_)},
                           {QStringLiteral("Tamaño"), db::Variant(e.tamano)},
                           {QStringLiteral("Negrita"), db::Variant(e.negrita)},
                           {QStringLiteral("Cursiva"), db::Variant(false)},
                           {QStringLiteral("Subrayado"), db::Variant(false)},
                           {QStringLiteral("FinHorizontal"), db::Variant(e.finHorizontal)},
                           {QStringLiteral("FinVertical"), db::Variant(e.finVertical)},
                           {QStringLiteral("Color"), db::Variant("Negro")}}});
    }

    std::vector<FilaInicial>& filas_;
    int32_t codigo_;
    QString fuente_;
    std::map<QString, int32_t> lineas_;
};

// The company at the top left of every A4 page.
std::vector<Elemento> Empresa()
{
    // The postal code and the town share the row at 2.25, with the town starting 1.3 cm further
    // right.
    return {Campo("Nombre Empresa", 1.5f, 1.0f, 14, true),
            Campo("Domicilio Empresa", 1.5f, 1.8f),
            Campo("Codigo Postal Empresa", 1.5f, 2.25f),
            Campo("Poblacion Empresa", 2.8f, 2.25f),
            Fijo("NIF:", 1.5f, 2.7f),
            Campo("NIF Empresa", 2.4f, 2.7f),
            Fijo("Tel.:", 1.5f, 3.15f),
            Campo("Telefono 1 Empresa", 2.4f, 3.15f)};
}

// The customer or the supplier in a box at the right ("Cliente" or "Proveedor").
std::vector<Elemento> Tercero(const QString& parte)
{
    // The leading space completes the field names: "NIF" with " Cliente" gives "NIF Cliente".
    // parte must therefore match the ending of the field names exactly.
    const QString sufijo = QStringLiteral(" ") + parte;
    return {Fijo(parte + QStringLiteral(":"), 1.5f, 4.3f),
            Campo(parte, 3.4f, 4.3f),
            Trazo("Cuadro", 11.0f, 4.0f, 19.5f, 7.0f),
            Campo(QStringLiteral("Razon Social") + sufijo, 11.3f, 4.3f, 10, true),
            Campo(QStringLiteral("Domicilio") + sufijo, 11.3f, 4.9f),
            Campo(QStringLiteral("Codigo Postal") + sufijo, 11.3f, 5.35f),
            Campo(QStringLiteral("Poblacion") + sufijo, 12.6f, 5.35f),
            Campo(QStringLiteral("Provincia") + sufijo, 11.3f, 5.8f),
            Fijo("NIF:", 11.3f, 6.25f),
            Campo(QStringLiteral("NIF") + sufijo, 12.2f, 6.25f)};
}

// The first list is taken by value, so the appending works on a copy. The others follow in the
// order given, which also settles their line numbers.
template <class... Listas> std::vector<Elemento> Unir(std::vector<Elemento> primera, const Listas&... resto)
{
    (primera.insert(primera.end(), resto.begin(), resto.end()), ...);
    return primera;
}

// A document kind on A4: the company, the title with number, date and page, the other party, the column
// headings; the lines under them; the taxes by rate and the totals at the foot of the last page.
void DocumentoA4(std::vector<FilaInicial>& filas, int32_t codigo, const char* descripcion, const char* fichero,
                 const char* titulo, bool compra, const char* referencia = nullptr)
{
    Formato f(filas, codigo, QStringLiteral("Arial"));
    // Header and foot take 9.0 and 6.5 cm, which leaves 14.2 of the 29.7 cm for the lines. The
    // column headings at 8.2 and their rule at 8.75 just fit in the header, so moving them down
    // needs a taller one.
    f.Cabecera(QString::fromUtf8(descripcion), QString::fromUtf8(fichero), false, 9.0f, 6.5f);
    // Labels start at 12.5 and values at 15.0, in rows 0.45 cm apart.
    std::vector<Elemento> documento = {Fijo(QString::fromUtf8(titulo), 12.5f, 1.0f, 16, true),
                                       Fijo("Número:", 12.5f, 2.0f),
                                       Campo("Numero", 15.0f, 2.0f, 9, true),
                                       Fijo("Fecha:", 12.5f, 2.45f),
                                       Campo("Fecha", 15.0f, 2.45f),
                                       Fijo("Página:", 12.5f, 2.9f),
                                       Campo("Numero Pagina", 15.0f, 2.9f)};
    // Only the purchase documents pass a reference. Its row at 3.35 is the next free one and stays
    // above the other party's box, which starts at 4.0.
    if (referencia) {
        documento.push_back(Fijo("Su referencia:", 12.5f, 3.35f));
        documento.push_back(Campo(QString::fromUtf8(referencia), 15.0f, 3.35f));
    }
    // Number headings are right-aligned at the same positions as the detail fields below; move a
    // heading and its field together.
    const std::vector<Elemento> columnas = {
        Fijo("Artículo", 1.5f, 8.2f, 9, true),        Fijo("Descripción", 4.5f, 8.2f, 9, true),
        Fijo("Cantidad", 13.0f, 8.2f, 9, true, true), Fijo("Precio", 15.4f, 8.2f, 9, true, true),
        Fijo("Dto. %", 17.0f, 8.2f, 9, true, true),   Fijo("Importe", 19.5f, 8.2f, 9, true, true),
        Trazo("Línea", 1.5f, 8.75f, 19.5f, 8.75f)};
    f.Seccion("Cabecera", Unir(Empresa(), documento,
                               Tercero(compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente")), columnas));
    f.Seccion("Detalle", {Campo("Articulo", 1.5f, 0), Campo("Descripcion", 4.5f, 0), Derecha("Cantidad", 13.0f, 0),
                          Derecha("Precio", 15.4f, 0), Derecha("Descuento", 17.0f, 0), Derecha("Importe", 19.5f, 0)});

    std::vector<Elemento> pie = {
        Trazo("Línea", 1.5f, 0.2f, 19.5f, 0.2f),    Fijo("Base imponible", 4.5f, 0.5f, 8, true, true),
        Fijo("% IVA", 6.3f, 0.5f, 8, true, true),   Fijo("Cuota IVA", 8.8f, 0.5f, 8, true, true),
        Fijo("% R.E.", 10.5f, 0.5f, 8, true, true), Fijo("Cuota R.E.", 13.0f, 0.5f, 8, true, true)};
    // One row for each tax rate, under the headings at 0.5: the first stands at 0.92 and the
    // second at 1.34. The number closes each field name, as in "Base Imponible 1" and "Importe RE
    // 1".
    for (int tramo = 1; tramo <= kFilasImpuestosPie; ++tramo) {
        const float y = 0.5f + 0.42f * float(tramo);
        const QString n = QString::number(tramo);
        pie.push_back(Derecha(QStringLiteral("Base Imponible ") + n, 4.5f, y, 8));
        pie.push_back(Derecha(QStringLiteral("IVA ") + n, 6.3f, y, 8));
        pie.push_back(Derecha(QStringLiteral("Importe IVA ") + n, 8.8f, y, 8));
        pie.push_back(Derecha(QStringLiteral("RE ") + n, 10.5f, y, 8));
        pie.push_back(Derecha(QStringLiteral("Importe RE ") + n, 13.0f, y, 8));
    }
    // The totals in the order they add up: Suma less the discount is the bases and the exempt amount; with the
    // taxes, the expenses and the freight, less the withholding, they make the TOTAL.
    const QString tipo = QString::fromUtf8(fichero);
    // The set of totals hangs on the exact text of fichero, so a name spelled differently in
    // FormatosIniciales would get the general set.
    const bool ticket = tipo == u"Tickets de Venta";
    std::vector<std::pair<const char*, const char*>> totales = {
        {"Suma", "Suma"},     {"Dto. P.P.", "Importe Dto. PP."}, {"Base imponible", "Total Base Imponible"},
        {"Exento", "Exento"}, {"Total I.V.A.", "Total IVA"},     {"Total R.E.", "Total RE"}};
    // A ticket keeps the six rows above, other documents have eight, and the sales invoice has
    // nine with the withholding.
    if (!ticket) {
        totales.push_back({"Gastos", "Gastos"});
        totales.push_back({"Portes", "Portes"});
    }
    if (tipo == u"Facturas de Venta")
        totales.push_back({"Retención", "Importe Retencion"});
    float y = 0.5f;
    for (const auto& [etiqueta, campo] : totales) {
        pie.push_back(Fijo(QString::fromUtf8(etiqueta), 14.0f, y));
        pie.push_back(Derecha(QString::fromUtf8(campo), 19.5f, y));
        // After the loop y is the first free row: 3.2 with six totals, 4.1 with eight and 4.55
        // with nine. The box then starts at 3.3, 4.2 or 4.65, and in the last case ends at 5.45,
        // inside the foot of 6.5.
        y += 0.45f;
    }
    // The TOTAL box stands under the last row of totals, clear of it.
    const float caja = std::max(3.1f, y + 0.1f);
    // A right-aligned value is measured in the measuring label's small font: the total stays near its size.
    pie.push_back(Trazo("Cuadro", 13.8f, caja, 19.8f, caja + 0.8f));
    // Label and amount are placed from the top of the box, so they move with it when totals are
    // added.
    pie.push_back(Fijo("TOTAL", 14.0f, caja + 0.15f, 12, true));
    pie.push_back(Derecha("Total", 19.3f, caja + 0.2f, 10, true));
    // The payment method below the tax table's last row, beside the TOTAL box or under it.
    const float forma = std::max(caja + 0.15f, 0.5f + 0.42f * float(kFilasImpuestosPie + 1));
    // In a sales invoice the box starts at 4.65, so this row falls at 4.8, level with the word
    // TOTAL, unless the tax table reaches further down.
    pie.push_back(Fijo("Forma de pago:", 1.5f, forma));
    // A ticket keeps the way it was paid ("Efectivo", "Tarjeta") in its own column.
    pie.push_back(
        Campo(ticket ? QStringLiteral("Forma de Pago") : QStringLiteral("Nombre Forma de Pago"), 4.3f, forma));
    if (ticket) {
        // The box of a ticket runs from 3.3 to 4.1, so these fixed rows at 4.2 and 4.65 clear it.
        // Another total in the ticket would push the box down over them.
        pie.push_back(Fijo("Entrega", 14.0f, 4.2f));
        pie.push_back(Derecha("Entrega", 19.5f, 4.2f));
        pie.push_back(Fijo("Cambio", 14.0f, 4.65f));
        pie.push_back(Derecha("Cambio", 19.5f, 4.65f));
    }
    f.Seccion("Pie", pie);
}

// A customer's receipt on A4: the header section alone.
void ReciboA4(std::vector<FilaInicial>& filas, int32_t codigo)
{
    // Both heights are 0 because everything is placed in the header section, with no detail or
    // foot.
    Formato f(filas, codigo, QStringLiteral("Arial"));
    f.Cabecera(QStringLiteral("Recibo A4"), QStringLiteral("Recibos de Clientes"), false, 0, 0);
    // The framed part starts at 7.6, below the customer's box that ends at 7.0. Its rows go from
    // 8.0 to 11.2 in steps of 0.8, inside the frame that closes at 12.0.
    const std::vector<Elemento> recibo = {Fijo("RECIBO", 12.5f, 1.0f, 16, true),
                                          Fijo("Nº de recibo:", 12.5f, 2.0f),
                                          Campo("Numero Recibo", 15.0f, 2.0f, 9, true),
                                          Fijo("Fecha:", 12.5f, 2.45f),
                                          Campo("Fecha Libramiento", 15.0f, 2.45f),
                                          Fijo("Vencimiento:", 12.5f, 2.9f),
                                          Campo("Vencimiento", 15.0f, 2.9f, 9, true),
                                          Trazo("Cuadro", 1.2f, 7.6f, 19.8f, 12.0f),
                                          Fijo("Lugar de libramiento:", 1.5f, 8.0f),
                                          Campo("Lugar Libramiento", 5.5f, 8.0f),
                                          Fijo("Importe:", 1.5f, 8.8f, 11, true),
                                          Campo("Importe", 5.5f, 8.8f, 11, true),
                                          Fijo("La cantidad de:", 1.5f, 9.6f),
                                          Campo("Importe en Letra", 4.5f, 9.6f),
                                          Fijo("Factura nº:", 1.5f, 10.4f),
                                          Campo("Factura", 4.5f, 10.4f),
                                          Fijo("Domiciliación:", 1.5f, 11.2f),
                                          Campo("CC Para Imprimir Cliente", 4.5f, 11.2f)};
    f.Seccion("Cabecera", Unir(Empresa(), recibo, Tercero(QStringLiteral("Cliente"))));
}

// A ticket of 40 columns: rows and character columns of the ticket printer.
void Ticket40(std::vector<FilaInicial>& filas, int32_t codigo)
{
    // Forty dashes from column 1 fill the whole width of the ticket.
    const QString raya(40, QLatin1Char('-'));
    Formato f(filas, codigo, QStringLiteral("Courier New"));
    // The description length is 18 instead of the default 16: from column 1 it ends at column 18
    // and leaves 19 to 24 for the quantity.
    f.Cabecera(QStringLiteral("Ticket 40 columnas"), QStringLiteral("Tickets de Venta"), true, 0, 0, 18);
    // Positions are whole columns and rows here, not centimetres. Row 6 is left out to part the
    // company from the ticket's own data.
    f.Seccion("Cabecera", {Campo("Nombre Empresa", 1, 1, 8, true),
                           Campo("Domicilio Empresa", 1, 2, 8),
                           Campo("Codigo Postal Empresa", 1, 3, 8),
                           Campo("Poblacion Empresa", 7, 3, 8),
                           Fijo("NIF:", 1, 4, 8),
                           Campo("NIF Empresa", 6, 4, 8),
                           Fijo("Tel.:", 1, 5, 8),
                           Campo("Telefono 1 Empresa", 7, 5, 8),
                           Fijo("Ticket:", 1, 7, 8),
                           Campo("Numero", 9, 7, 8),
                           Derecha("Fecha", 40, 7, 8),
                           Fijo("Hora:", 1, 8, 8),
                           Campo("Hora", 9, 8, 8),
                           Fijo("Atiende:", 1, 9, 8),
                           Campo("Nombre Dependiente", 10, 9, 8),
                           Fijo(raya, 1, 10, 8),
                           Fijo("Descripción", 1, 11, 8),
                           Fijo("Cant.", 24, 11, 8, false, true),
                           Fijo("Precio", 32, 11, 8, false, true),
                           Fijo("Importe", 40, 11, 8, false, true),
                           Fijo(raya, 1, 12, 8)});
    // Columns 24, 32 and 40 repeat those of the headings in row 11, so the amounts stand under
    // their titles.
    f.Seccion("Detalle", {Campo("Descripcion", 1, 0, 8), Derecha("Cantidad", 24, 0, 8), Derecha("Precio", 32, 0, 8),
                          Derecha("Importe", 40, 0, 8)});
    // Base, exempt amount and IVA add up to the TOTAL.
    f.Seccion("Pie", {Fijo(raya, 1, 1, 8), Fijo("Base imponible", 1, 2, 8), Derecha("Total Base Imponible", 40, 2, 8),
                      Fijo("Exento", 1, 3, 8), Derecha("Exento", 40, 3, 8), Fijo("I.V.A.", 1, 4, 8),
                      Derecha("Total IVA", 40, 4, 8), Fijo("TOTAL", 1, 5, 8, true), Derecha("Total", 40, 5, 8, true),
                      Fijo("Entrega", 1, 6, 8), Derecha("Entrega", 40, 6, 8), Fijo("Cambio", 1, 7, 8),
                      Derecha("Cambio", 40, 7, 8), Fijo("Forma de pago:", 1, 8, 8), Campo("Forma de Pago", 16, 8, 8),
                      Fijo("Gracias por su visita", 10, 10, 8),
                      // The last rows feed the paper past the cutter.
                      Fijo("", 1, 13, 8)});
}

} // namespace

// Each format has its own code, from 1 to 11, and the rows come out in that order.
std::vector<FilaInicial> FormatosIniciales()
{
    std::vector<FilaInicial> filas;
    DocumentoA4(filas, 1, "Presupuesto A4", "Presupuestos de Venta", "PRESUPUESTO", false);
    DocumentoA4(filas, 2, "Factura proforma A4", "Facturas ProForma", "FACTURA PROFORMA", false);
    DocumentoA4(filas, 3, "Pedido de cliente A4", "Pedidos de Clientes", "PEDIDO", false);
    DocumentoA4(filas, 4, "Albarán de venta A4", "Albaranes de Venta", "ALBARÁN", false);
    // Sales tickets have two formats, this page and the 40-column roll under code 11.
    DocumentoA4(filas, 5, "Ticket A4", "Tickets de Venta", "TICKET", false);
    DocumentoA4(filas, 6, "Factura de venta A4", "Facturas de Venta", "FACTURA", false);
    // For purchases the flag prints the supplier instead of the customer, and the last argument
    // names the field with the supplier's own reference.
    DocumentoA4(filas, 7, "Pedido a proveedor A4", "Pedidos a Proveedores", "PEDIDO A PROVEEDOR", true, "Su Pedido");
    DocumentoA4(filas, 8, "Albarán de compra A4", "Albaranes de Compra", "ALBARÁN DE COMPRA", true, "Su Albaran");
    DocumentoA4(filas, 9, "Factura de compra A4", "Facturas de Compra", "FACTURA DE COMPRA", true, "Su Factura");
    ReciboA4(filas, 10);
    Ticket40(filas, 11);
    return filas;
}

} // namespace esquema
