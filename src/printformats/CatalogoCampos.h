#pragma once

#include <QString>
#include <QStringList>

// The printable names a print-format element can name in its "Campo", by document kind and section: the
// columns of the kind's own table, the fixed lists of company, customer, supplier, article, line and footer
// names, a few names of their own, and the four drawing items last. The header printing and the print engine
// compare these texts exactly, so they are spelled here once, as stored formats hold them.
namespace formatos {

// The sections of a format, by the page of the designer's tab control that shows each.
enum Seccion : int
{
    SecCabecera = 0,
    SecDetalle = 1,
    SecPie = 2
};
inline constexpr int kSecciones = 3;
// "Cabecera", "Detalle", "Pie": the "Ubicacion" of the section's elements.
QString NombreSeccion(int seccion);

// The twelve kinds a format prints, in the order the designer offers them ("Tickets de Venta" first).
const QStringList& TiposFormato();
// The invoice kinds, whose formats may print each included delivery note with its lines.
bool EsTipoFactura(const QString& tipo);
// The five kinds of a single table (receipts, payments, income, expenses): their formats print the header only.
bool EsTipoTesoreria(const QString& tipo);
// The table whose columns a kind offers: "Cabecera <kind>" for a document kind, the kind itself otherwise.
QString TablaDelTipo(const QString& tipo);

// The six fixed lists, in the order they are offered.
const QStringList& campos_empresa();   // 17 names, from "Datos Empresa"
const QStringList& campos_cliente();   // 26 names, from the document's customer
const QStringList& campos_proveedor(); // 12 names, from the document's supplier
const QStringList& campos_articulo();  // 8 names, from the article of a line
const QStringList& campos_linea();     // 6 names, the values of a line
const QStringList& campos_totales();   // 55 names, the totals (the tax table's rows 1 to kFilasImpuestosPie)

// "Texto Fijo", "Cuadro", "Cuadro Sombreado", "Línea": every list ends with them.
const QStringList& ElementosDibujo();

// The names offered for kind `tipo` on section `seccion`, in order: `columnas` (the columns of the kind's table),
// the names of the section for that kind, the drawing items. Names are not made unique: a column that bears a
// fixed name is offered twice.
QStringList CamposOfrecidos(const QString& tipo, int seccion, const QStringList& columnas);

// The column names of `tabla` in the open company, in the table's field order, read at each call so that a
// column added later is offered; empty when there is no company or no such table.
QStringList ColumnasDeTabla(const QString& tabla);

} // namespace formatos
