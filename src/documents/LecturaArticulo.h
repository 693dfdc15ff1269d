#pragma once

#include <QString>

namespace db {
class Recordset;
class Variant;
} // namespace db

// What a line reads of its article besides its own fields: the rates of its tax type, and the figures of the
// minimum-stock warning, read with the rest of the article so that a line is filled only once all of it has been
// read; the warning itself reads nothing.
namespace documentos {

// The IVA and RE of a line, as the grid shows them (the rate without a format code).
struct TasasLinea
{
    QString iva = QStringLiteral("0");
    QString re = QStringLiteral("0");
};

// The rates of tax type `tipo` under the party's regime: "E" (exempt) gives 0 and 0 without reading; a type that
// does not exist gives 0 and 0; only "R" takes the type's surcharge. Raises ErrorJurn on a failed reading.
TasasLinea LeerTasas(const db::Variant& tipo, const QString& regimen);

// What the warning takes of an article.
struct ExistenciasArticulo
{
    bool avisar = false; // "No Avisar Stock" is not set
    double stock = 0;
    float minimo = 0;
    QString descripcion; // "Descripcion", for the warning's title
};

// The figures of the article on which `rs` stands (a record of "Articulos"). Raises ErrorJurn as the record
// set's field reading does.
ExistenciasArticulo LeerExistencias(const db::Recordset& rs);

// "Stock inferior al mínimo.", titled "Artículo <referencia> - <descripción>", when the stock less `cantidad`
// (rounded to the quantity decimals), taken in single precision, is below the minimum; equal is no warning, and
// an article that does not warn never does. Reads nothing from the file.
void AvisarStock(const QString& referencia, const ExistenciasArticulo& existencias, float cantidad);

} // namespace documentos
