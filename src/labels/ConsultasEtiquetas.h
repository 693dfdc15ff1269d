#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What the label windows read of the company file: the records of a range, the names shown beside a typed code,
// and the article labels of the lines of a document. Every value typed reaches the database bound.
namespace etiquetas {

// The codes of the records of `tabla` whose `campo` lies between `desde` and `hasta` (both included), ascending by
// it, each as Formato writes it ("12", a reference as stored). With `numerico` the bounds are compared as numbers
// (at the field's own precision), otherwise as texts in the database's comparison (a quote is part of the text).
// Raises ErrorJurn when the query fails.
QStringList CodigosEnRango(const QString& tabla, const QString& campo, const QString& desde, const QString& hasta,
                           bool numerico);

// The first field of `tabla`, its code. Raises ErrorJurn for a table that does not exist.
QString CampoCodigo(const QString& tabla);

// A row of the list of available articles: the value of the field listed by and the article's description.
struct ArticuloListado
{
    QString codigo;
    QString descripcion;
    bool operator==(const ArticuloListado&) const = default;
};
// The articles whose `campo` ("Referencia" or "Referencia Proveedor") lies between the bounds, ascending by it;
// the description of a supplier reference is that of the first article in the order of "ART_ZRPRO" that has it.
// Raises ErrorJurn when the query fails.
std::vector<ArticuloListado> ArticulosEnRango(const QString& campo, const QString& desde, const QString& hasta);

// What the name label beside a code box shows once the box is left, or nothing when the look-up fails (the label
// then stays as it was):
// - address labels: the name of the record ("Razon Social" of customers and suppliers, "Nombre" of any other
//   table) or " ¡¡ NO EXISTE !! "; an empty box names nothing;
// - articles: the description of the article whose `campo` is the text, or " ¡¡ NO EXISTE !! ";
// - receipts: "Vcto: " + due date + " Importe: " + amount + " Cliente: " + code - name of the customer.
std::optional<QString> NombreDireccion(const QString& tabla, const QString& texto);
std::optional<QString> NombreArticulo(const QString& campo, const QString& texto);
std::optional<QString> TextoRecibo(const QString& texto);

// One line of a document as its labels print it: the code of its record and how many labels of it a copy takes.
struct LineaEtiquetas
{
    QString codigo;
    int32_t cantidad = 0;
    bool operator==(const LineaEtiquetas&) const = default;
};
// The lines of "Lineas " + `nombreDocumento` numbered `numero`, in "Linea" order, that give labels: the record of
// `tabla` whose code is the line's "Articulo" (a text for "Articulos", a number otherwise; a delivery-note reference,
// a deleted article or an empty code give none), and its quantity shown with the quantity decimals and cut to a
// whole number (2,999 shows as 3,00 and gives 3; 2,5 gives 2; nothing at or below 0). A kind without line table or
// a number that is not a whole number gives no line. Raises ErrorJurn when the lines or the records cannot be read
// (a field missing, a table of the window that does not exist).
std::vector<LineaEtiquetas> LineasDocumentoEtiquetas(const QString& nombreDocumento, const QString& numero,
                                                     const QString& tabla);

} // namespace etiquetas
