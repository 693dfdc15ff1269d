#pragma once

#include "printformats/ModeloFormato.h"

#include <QTableView>

class ModeloRejillaFormato;

// The grid of one section of a print format (gridCabecera, gridDetalle, gridPie), drawn from a ModeloFormato and
// handing its keys, double clicks, focus and cell changes to it. The floating editors belong to the window, which
// places them over the cell the model says; after each step the grid says what the model asks with `paso`.
class RejillaFormato : public QTableView
{
    Q_OBJECT

public:
    RejillaFormato(formatos::ModeloFormato& modelo, int seccion, QWidget* padre);

    int seccion() const { return seccion_; }
    // Draws the cells, the captions and the current cell from the model.
    void refrescar();
    // Gives the grid the focus as a step of the model, which has already taken what the focus step takes.
    void darFoco();
    // The rectangle of the model's current cell, in the coordinates of `ventana`.
    QRect rectanguloActual(QWidget* ventana) const;
    // Room for every column and a dozen rows: the window opens with the whole element in view.
    QSize sizeHint() const override;

signals:
    // A key, a double click or the focus changed something: the editor to show, or the grid to redraw.
    void paso(formatos::Foco foco);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;

private:
    // The thirteen columns with their widths, the captions from the model.
    void inicio_rejilla();

    formatos::ModeloFormato& modelo_;
    int seccion_;
    ModeloRejillaFormato* datos_;
    bool sincronizando_ = false;
};
