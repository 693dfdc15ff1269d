#pragma once

#include "common/DatosLista.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The rows of a list window as a model for its list view: the columns (caption, width, alignment) and rows whose
// cell texts come from a source of rows, which makes each text when the view asks for it. A listing of
// 100 000 rows therefore makes only the texts of the rows on screen; printing and the text export read the rows
// whole through LeerLista (DatosLista.h) when they run.
//
// A click on a column header sorts as the list windows do: every other header loses its icon; the clicked one
// shows icon 1 (ascending) unless it already showed icon 1, then icon 2 (descending); the rows compare as the
// texts of that column (the file's text order: case and accents do not count), rows of equal text keeping
// their order.

// Where the rows of a list come from: their number and the text of one cell, made when asked. A source may
// grow while it is shown (a listing showing its first rows while it reads on): the model is told with
// ModeloLista::filasAnadidas.
class FuenteFilas
{
public:
    virtual ~FuenteFilas() = default;
    virtual int numeroFilas() const = 0;
    virtual QString texto(int fila, int columna) const = 0;
};

// A source of rows held as texts, for the short lists that are built whole.
class FilasDeTexto final : public FuenteFilas
{
public:
    explicit FilasDeTexto(QList<QStringList> filas = {}) : filas_(std::move(filas)) {}
    int numeroFilas() const override { return int(filas_.size()); }
    QString texto(int fila, int columna) const override { return filas_.value(fila).value(columna); }
    void anadir(QStringList fila) { filas_.append(std::move(fila)); }

private:
    QList<QStringList> filas_;
};

// The room a column keeps beside its widest text, in centimetres: the list windows and the listings fit their
// column widths with it.
inline constexpr double kMargenAnchoCm = 0.5;

class ModeloLista : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Header data of this role: the number of the icon the column shows, 0 (none), 1 or 2.
    static constexpr int RolIcono = Qt::UserRole + 1;

    explicit ModeloLista(QObject* padre = nullptr);

    // No rows and no columns (their icons go with them).
    void vaciar();
    // No rows; columns and header icons stay.
    void vaciarFilas();
    void ponerColumnas(QList<ColumnaLista> columnas);
    const QList<ColumnaLista>& columnas() const { return columnas_; }
    // The width of a column (twips), as the window fits it to its texts.
    void ponerAnchoColumna(int columna, double twips);
    // The rows, in the order they were added (sorting off).
    void ponerFilas(std::shared_ptr<const FuenteFilas> fuente);
    void ponerFilas(QList<QStringList> filas);
    // The source has grown: its new rows are shown at the end.
    void filasAnadidas();

    // The click on column header `columna`.
    void clicEnCabecera(int columna);
    // Sorts by `columna` as a click does, in the direction given: icon 2 descending, 1 ascending, the other
    // headers without icon.
    void ordenarPor(int columna, bool descendente);
    // Shows icon `icono` (0, 1 or 2) on header `columna` alone, without sorting: the rows already come in that
    // order.
    void ponerIcono(int columna, int icono);
    // Sorting off: the rows back in the order they were added. The header icons stay as they are.
    void quitarOrden();
    int icono(int columna) const;
    // The text of a cell of the row shown at `fila`.
    QString texto(int fila, int columna) const;
    // The icons of the headers (the image list "listaimg2"): 1 ascending, 2 descending.
    const std::array<QIcon, 2>& iconos() const { return iconos_; }
    void ponerIconos(std::array<QIcon, 2> iconos) { iconos_ = std::move(iconos); }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

signals:
    // The columns were replaced or a width changed: the view takes the widths again.
    void columnasCambiadas();

private:
    int filaFuente(int fila) const;
    void ordenar(int columna, bool descendente);

    QList<ColumnaLista> columnas_;
    std::vector<int> iconosCabecera_;
    std::shared_ptr<const FuenteFilas> fuente_;
    int filas_ = 0;
    std::vector<int> orden_; // the source row shown at each place; empty when sorting is off
    std::array<QIcon, 2> iconos_;
};
