/*
 * Serves cell texts from a shared source of rows and sorts without touching it: orden_ holds a
 * permutation of source row numbers, and texto reads each shown row through it. filas_ is the row
 * count the views have been told, so a source that has grown stays hidden beyond it until
 * filasAnadidas runs. Replacing rows or columns resets the model, whereas sorting is a layout
 * change that carries the persistent indexes along.
 */
#include "common/ModeloLista.h"

#include "platform/db/ColacionJurn.h"

#include <algorithm>
#include <numeric>

ModeloLista::ModeloLista(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloLista::vaciar()
{
    beginResetModel();
    columnas_.clear();
    iconosCabecera_.clear();
    fuente_.reset();
    filas_ = 0;
    orden_.clear();
    endResetModel();
    emit columnasCambiadas();
}

void ModeloLista::vaciarFilas()
{
    beginResetModel();
    fuente_.reset();
    filas_ = 0;
    orden_.clear();
    endResetModel();
}

void ModeloLista::ponerColumnas(QList<ColumnaLista> columnas)
{
    beginResetModel();
    columnas_ = std::move(columnas);
    // Kept as long as columnas_: clicEnCabecera and ponerIcono check an index against the columns
    // alone and then use it here.
    iconosCabecera_.assign(size_t(columnas_.size()), 0);
    endResetModel();
    emit columnasCambiadas();
}

void ModeloLista::ponerAnchoColumna(int columna, double twips)
{
    if (columna < 0 || columna >= columnas_.size())
        return;
    columnas_[columna].anchoTwips = twips;
    emit columnasCambiadas();
}

void ModeloLista::ponerFilas(std::shared_ptr<const FuenteFilas> fuente)
{
    beginResetModel();
    fuente_ = std::move(fuente);
    filas_ = fuente_ ? fuente_->numeroFilas() : 0;
    orden_.clear();
    endResetModel();
}

void ModeloLista::ponerFilas(QList<QStringList> filas)
{
    ponerFilas(std::make_shared<FilasDeTexto>(std::move(filas)));
}

void ModeloLista::filasAnadidas()
{
    const int total = fuente_ ? fuente_->numeroFilas() : 0;
    // A source with no more rows than those announced changes nothing; a smaller count is not
    // reported either.
    if (total <= filas_)
        return;
    beginInsertRows(QModelIndex(), filas_, total - 1);
    // A sorted list does not place the new rows by text: they go last in source order, so {2,0,1}
    // growing to five rows becomes {2,0,1,3,4}. Without these entries filaFuente would read past
    // the end of orden_.
    if (!orden_.empty())
        for (int f = filas_; f < total; ++f)
            orden_.push_back(f);
    filas_ = total;
    endInsertRows();
}

void ModeloLista::clicEnCabecera(int columna)
{
    if (columna < 0 || columna >= columnas_.size())
        return;
    // Only icon 1 leads to descending, so a header with no icon or with icon 2 sorts ascending.
    ordenarPor(columna, iconosCabecera_[size_t(columna)] == 1);
}

void ModeloLista::ordenarPor(int columna, bool descendente)
{
    if (columna < 0 || columna >= columnas_.size())
        return;
    ponerIcono(columna, descendente ? 2 : 1);
    ordenar(columna, descendente);
}

void ModeloLista::ponerIcono(int columna, int icono)
{
    if (columna < 0 || columna >= columnas_.size())
        return;
    std::fill(iconosCabecera_.begin(), iconosCabecera_.end(), 0);
    iconosCabecera_[size_t(columna)] = icono;
    // Covers every header, as the icon just cleared may have been on another column.
    emit headerDataChanged(Qt::Horizontal, 0, int(columnas_.size()) - 1);
}

void ModeloLista::quitarOrden()
{
    if (orden_.empty())
        return;
    ordenar(-1, false);
}

int ModeloLista::icono(int columna) const
{
    return columna >= 0 && size_t(columna) < iconosCabecera_.size() ? iconosCabecera_[size_t(columna)] : 0;
}

int ModeloLista::filaFuente(int fila) const
{
    return orden_.empty() ? fila : orden_[size_t(fila)];
}

QString ModeloLista::texto(int fila, int columna) const
{
    if (!fuente_ || fila < 0 || fila >= filas_)
        return QString();
    return fuente_->texto(filaFuente(fila), columna);
}

// Reorders the rows by the texts of `columna` (-1: the order they were added), keeping the selection and the
// current row on the rows they were on.
void ModeloLista::ordenar(int columna, bool descendente)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList antes = persistentIndexList();
    // The source rows behind the persistent indexes must be read now, while orden_ still holds the
    // old order.
    std::vector<int> fuentesAntes;
    fuentesAntes.reserve(size_t(antes.size()));
    for (const QModelIndex& i : antes)
        fuentesAntes.push_back(filaFuente(i.row()));

    std::vector<int> nuevo(static_cast<size_t>(filas_));
    // Sorting starts from source order, not from the order on screen, so an earlier sort by
    // another column leaves no trace among equal texts.
    std::iota(nuevo.begin(), nuevo.end(), 0);
    if (columna >= 0 && fuente_) {
        // Each text is fetched once here, since the source may build it anew at every call and the
        // sort compares each row many times.
        std::vector<QString> claves(static_cast<size_t>(filas_));
        for (int f = 0; f < filas_; ++f)
            claves[size_t(f)] = fuente_->texto(f, columna);
        std::stable_sort(nuevo.begin(), nuevo.end(), [&](int a, int b) {
            const QString& x = claves[size_t(a)];
            const QString& y = claves[size_t(b)];
            const int c = db::colacion::CompararUtf16(reinterpret_cast<const char16_t*>(x.utf16()), size_t(x.size()),
                                                      reinterpret_cast<const char16_t*>(y.utf16()), size_t(y.size()));
            // Descending turns the comparison round instead of reversing the sorted result, which
            // would also reverse rows of equal text.
            return descendente ? c > 0 : c < 0;
        });
        orden_ = std::move(nuevo);
    } else {
        orden_.clear();
    }

    // The inverse of orden_, from source row to shown place: {2,0,1} gives {1,2,0}, so an index
    // that was on source row 0 moves to place 1.
    std::vector<int> lugar(static_cast<size_t>(filas_));
    for (int f = 0; f < filas_; ++f)
        lugar[size_t(filaFuente(f))] = f;
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (qsizetype i = 0; i < antes.size(); ++i)
        despues.append(index(lugar[size_t(fuentesAntes[size_t(i)])], antes[i].column()));
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ModeloLista::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : filas_;
}

int ModeloLista::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloLista::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    if (rol == Qt::DisplayRole)
        return texto(indice.row(), indice.column());
    // value() yields a default column when the index is out of range, where operator[] would not
    // be allowed.
    if (rol == Qt::TextAlignmentRole && columnas_.value(indice.column()).derecha)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloLista::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= columnas_.size())
        return {};
    switch (rol) {
    case Qt::DisplayRole:
        return columnas_[seccion].texto;
    case Qt::TextAlignmentRole:
        return int((columnas_[seccion].derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::DecorationRole: {
        const int i = icono(seccion);
        return i > 0 ? QVariant(iconos_[size_t(i - 1)]) : QVariant();
    }
    case RolIcono:
        return icono(seccion);
    default:
        return {};
    }
}
