#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Stock and purchase prices of the articles, as the documents move them. Every save or deletion of a document
// (delivery notes, invoices, tickets, the conversion of documents) goes through here, inside its own
// transaction: each step reads the article as it is at that moment and writes through ModificarCampo, and
// every failure raises ErrorJurn, so that the caller rolls the whole document back instead of going on
// without a step.
namespace documentos {

// A line as the stock sees it: its article, its quantity and, for the purchase prices, its price and
// discount in percent.
struct LineaStock
{
    QString articulo;
    double cantidad = 0;
    float precio = 0;
    float descuento = 0;
};

// The net unit price of a line, price less its discount, in single precision: 8 at 25 % gives 6.
float PrecioNeto(float precio, float descuento);

// Whether `referencia` moves stock: an article with that "Referencia" exists and its "No Actualizar Stock"
// reads "No" (a flag set, or empty in an old file, moves nothing). An empty or unknown code moves nothing.
bool MueveStock(const QString& referencia);

// The stored lines of document `numero` in `tablaLineas`, in "Linea" order, each quantity rounded to the
// company's quantity decimals (formatted with code 3 and read back), as the give-back takes it.
std::vector<LineaStock> LineasGuardadas(const QString& tablaLineas, int32_t numero);

class MovimientoStock
{
public:
    // `entrada`: +1 when the lines bring units in (purchases), −1 when they take them out (sales).
    // `preciosCompra`: the lines also keep the articles' last and average purchase prices (delivery notes
    // received).
    MovimientoStock(double entrada, bool preciosCompra);

    // A new line: "Stock" gains entrada × cantidad when the article moves stock. With purchase prices, then
    // "Ultimo Precio Compra" := the net price for every existing article, and for an article that moves stock
    // "Precio Medio Compra" := (R(S − q) × P + net × R(q)) / S, R being the quantity rounded to the quantity
    // decimals, S the new stock and P the average; the net price when P was 0 or when the stock it would be
    // weighed over, R(S − q) or S, is 0 or less. Example: stock 10 at 5, a row of 10 at 8 less 25 %: net 6, S 20,
    // average 5,5.
    void tomar(const LineaStock& linea) const;

    // A stored line undone: "Stock" loses entrada × cantidad when the article moves stock. With purchase
    // prices the line's net price is taken back out of "Precio Medio Compra" (the inverse of `tomar`, so that
    // a note saved again with the same rows leaves the average as it was); when the stock before or after the
    // give-back is 0 or less, or the result would be negative, the average stays. "Ultimo Precio Compra" is never
    // touched here.
    void devolver(const LineaStock& linea) const;

    // Every stored line of a document undone, in "Linea" order.
    void devolver(const std::vector<LineaStock>& lineas) const;

    // A stored document saved again: its stored lines `guardadas` given back, then its lines `nuevas` taken, in
    // their orders. A new line with the article, quantity, price and discount of a stored one (each stored line
    // standing for one new line at most) is the same line: neither moves the stock, which it would leave as it
    // is, nor the average purchase price, whatever was sold since; the new one still sets the last purchase
    // price in its turn.
    void rehacer(const std::vector<LineaStock>& guardadas, const std::vector<LineaStock>& nuevas) const;

private:
    double entrada_;
    bool preciosCompra_;
};

} // namespace documentos
