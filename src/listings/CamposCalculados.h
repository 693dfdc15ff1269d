#pragma once

#include <QString>
#include <QStringList>

// The columns a listing offers beyond the fields of its table: the statistic columns of a master table (from
// CalcularCampo) and the columns of a document kind (its totals from TotalDocumento, and its statistics), their
// kinds and what the kind decides. Names compare exactly, letter case and accents included.
namespace listados {

// The statistic columns of a master table, in the order they are offered: "Articulos", "Clientes",
// "Proveedores", "Familias" and "Dependientes"; none for any other table.
QStringList CamposCalculadosTabla(const QString& tabla);

// The columns of a document header listing by its kind (`tabla2`), in the order they are offered; none for an
// empty or unknown kind.
QStringList ColumnasDocumento(const QString& tabla2);

// One of the 21 total columns, whose value is a total of the document ("Suma Bruto" ... "Total", "% Retencion",
// "Importe Retencion").
bool EsColumnaTotal(const QString& nombre);

// A field of a table that a listing shows in the money format and sums: the stocks, the prices and the amounts.
// Its cells, its sum and its typed bounds are written with the money decimals.
bool EsCampoSumado(const QString& nombre);

// The kind of a computed column: "importe", "cantidad", "fecha", or the empty text for any other name (the
// fields of the tables and the total columns, which are amounts by being totals). "Tickets Incluidos", a list
// of ticket numbers, has no kind: it is text, left-aligned, never summed, and a selection on it filters nothing.
QString TipoCampoCalculado(const QString& nombre);

// The kinds.
inline const QString kImporte = QStringLiteral("importe");
inline const QString kCantidad = QStringLiteral("cantidad");
inline const QString kFecha = QStringLiteral("fecha");

// The document kinds whose listing always leads with the document number (tickets are not among them).
bool EsTipoDocumento(const QString& tabla2);

} // namespace listados
