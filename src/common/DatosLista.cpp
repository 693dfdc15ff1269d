/*
 * Turns a list or grid widget into a plain DatosLista value that no longer depends on the widget.
 * Each reader takes the font first, then the columns, then one FilaLista per row, with the texts
 * appended in column order so that position c of a row belongs to column c. Widths are converted
 * with the horizontal dots per inch and heights with the vertical. The widgets are only read, and
 * nothing is kept between calls.
 */
#include "common/DatosLista.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// 96 pixels at 96 dots per inch give 1440 twips, and 20 pixels give 300. A resolution of 0 or less
// gives 0 instead of dividing by it.
double aTwips(int pixeles, int ppp)
{
    return ppp > 0 ? pixeles * 1440.0 / ppp : 0.0;
}

double puntosDe(const QWidget* w)
{
    const QFont f = w->font();
    // A QFont sized in pixels reports a point size of -1, so its pixel size is converted at 72
    // points an inch: 11 pixels at 96 dots per inch are 8.25 points.
    if (f.pointSizeF() > 0)
        return f.pointSizeF();
    return w->logicalDpiY() > 0 ? f.pixelSize() * 72.0 / w->logicalDpiY() : 0.0;
}

bool esDerecha(QVariant alineacion)
{
    // An item with no alignment set gives an invalid variant, which counts as left. Testing the
    // single flag lets right alignment combined with a vertical one still match.
    return alineacion.isValid() && (Qt::Alignment(alineacion.toInt()) & Qt::AlignRight);
}

} // namespace

DatosLista LeerLista(const QTreeWidget* lista)
{
    DatosLista d;
    d.fuente = lista->font().family();
    d.tamanoFuente = puntosDe(lista);
    const int ppp = lista->logicalDpiX();
    const QTreeWidgetItem* cabecera = lista->headerItem();
    for (int c = 0; c < lista->columnCount(); ++c) {
        d.columnas.append({cabecera->text(c), aTwips(lista->header()->sectionSize(c), ppp),
                           esDerecha(cabecera->data(c, Qt::TextAlignmentRole))});
    }
    const int alturaTexto = lista->fontMetrics().height();
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lista->topLevelItem(i);
        FilaLista fila;
        for (int c = 0; c < lista->columnCount(); ++c)
            fila.textos.append(item->text(c));
        fila.seleccionada = item->isSelected();
        const int alto = lista->visualItemRect(item).height();
        // An item that is not laid out, such as a hidden one, has an empty rectangle; the font
        // height stands in so the row keeps a height.
        fila.altoTwips = aTwips(alto > 0 ? alto : alturaTexto, lista->logicalDpiY());
        d.filas.append(std::move(fila));
    }
    return d;
}

DatosLista LeerLista(const QTreeView* lista)
{
    DatosLista d;
    d.fuente = lista->font().family();
    d.tamanoFuente = puntosDe(lista);
    const QAbstractItemModel* m = lista->model();
    if (!m)
        return d;
    const int ppp = lista->logicalDpiX();
    const int columnas = m->columnCount();
    for (int c = 0; c < columnas; ++c)
        d.columnas.append({m->headerData(c, Qt::Horizontal).toString(), aTwips(lista->header()->sectionSize(c), ppp),
                           esDerecha(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole))});
    const int filas = m->rowCount();
    int alto = filas > 0 ? lista->visualRect(m->index(0, 0)).height() : 0;
    if (alto <= 0)
        alto = lista->fontMetrics().height();
    const double altoTwips = aTwips(alto, lista->logicalDpiY());
    const QItemSelectionModel* seleccion = lista->selectionModel();
    d.filas.reserve(filas);
    for (int f = 0; f < filas; ++f) {
        FilaLista fila;
        fila.textos.reserve(columnas);
        for (int c = 0; c < columnas; ++c)
            fila.textos.append(m->index(f, c).data().toString());
        // isRowSelected asks for the whole row, so a row with only some of its cells selected is
        // read as not selected.
        fila.seleccionada = seleccion && seleccion->isRowSelected(f, QModelIndex());
        fila.altoTwips = altoTwips;
        d.filas.append(std::move(fila));
    }
    return d;
}

DatosLista LeerRejilla(const QTableWidget* rejilla)
{
    DatosLista d;
    d.fuente = rejilla->font().family();
    d.tamanoFuente = puntosDe(rejilla);
    const int ppp = rejilla->logicalDpiX();
    for (int c = 0; c < rejilla->columnCount(); ++c) {
        const QTableWidgetItem* titulo = rejilla->horizontalHeaderItem(c);
        const QTableWidgetItem* primera = rejilla->rowCount() > 0 ? rejilla->item(0, c) : nullptr;
        // item() is null for a cell that was never filled, so the header's alignment also serves
        // when row 0 exists but lacks this cell.
        const QTableWidgetItem* alineada = primera ? primera : titulo;
        d.columnas.append({titulo ? titulo->text() : QString(), aTwips(rejilla->columnWidth(c), ppp),
                           alineada && esDerecha(alineada->data(Qt::TextAlignmentRole))});
    }
    for (int r = 0; r < rejilla->rowCount(); ++r) {
        FilaLista fila;
        for (int c = 0; c < rejilla->columnCount(); ++c) {
            const QTableWidgetItem* celda = rejilla->item(r, c);
            fila.textos.append(celda ? celda->text() : QString());
        }
        fila.altoTwips = aTwips(rejilla->rowHeight(r), rejilla->logicalDpiY());
        d.filas.append(std::move(fila));
    }
    return d;
}
