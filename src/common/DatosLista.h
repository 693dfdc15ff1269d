#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;
class QTreeView;
class QTreeWidget;

// What the export and the printing of an on-screen list read of it, in the units of the stored layouts: widths
// and heights in twips (1440 an inch, 567 a centimetre), the font size in points.
struct ColumnaLista
{
    QString texto;         // caption
    double anchoTwips = 0; // width on screen
    bool derecha = false;  // right-aligned; left and centre are both laid out from the left
};

struct FilaLista
{
    QStringList textos; // the cell of each column, as shown; a missing cell is the empty text
    bool seleccionada = false;
    double altoTwips = 0; // row height on screen

    QString texto(qsizetype columna) const { return textos.value(columna); }
};

struct DatosLista
{
    QList<ColumnaLista> columnas;
    QList<FilaLista> filas;
    QString fuente = QStringLiteral("MS Sans Serif");
    double tamanoFuente = 8.25; // points
};

// Reads a list view: its header captions, column widths and alignment (that of the header), its top-level
// items with their texts, selection and row height, and its font. Pixels become twips at the widget's dots per
// inch.
DatosLista LeerLista(const QTreeWidget* lista);

// The same for a list view over any model (the list windows' ModeloLista): captions, alignment and texts as the
// model gives them (every cell's text is made here), rows in the order shown, selected as the view's selection
// has them, all as high as the first.
DatosLista LeerLista(const QTreeView* lista);

// Reads a grid: the horizontal header gives the captions, every row of the table is a data row; a column is
// right-aligned when its first cell is (or its header, when the grid has no rows). Selection is not read.
DatosLista LeerRejilla(const QTableWidget* rejilla);
