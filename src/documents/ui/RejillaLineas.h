#pragma once

#include "documents/LineasDocumento.h"

#include <QTableView>

class QLineEdit;
class ModeloLineas;

// The line grid of a document window ("gridArticulos") with its floating cell editor ("txtEdit"), drawn from a
// LineasDocumento and handing every key, click and focus step to it. The quotes, orders and delivery notes use
// it, and so can every window whose lines follow the same rules. After each step the grid redraws itself and
// says so with `cambiado`, so that the window shows the totals and the state again. A column of figures is as wide
// as its widest cell, so that no figure is cut.
class RejillaLineas : public QTableView
{
    Q_OBJECT

public:
    RejillaLineas(documentos::LineasDocumento& lineas, QWidget* padre);

    QLineEdit* editor() const { return txtEdit_; }
    // Draws the cells, the current cell and the editor from the model.
    void refrescar();
    // Gives the grid the focus as the model's own step, without running its focus-gain step again; nothing while a
    // quick creation of an article holds the user in its window.
    void darFoco();
    // Opens the editor over the current cell with its text and gives it the focus (the return from a quick
    // creation of an article).
    void reponerEditor();
    // `texto` typed into the current figure whole, none of its characters dropped one by one by the figure's filter:
    // the editor opened on it, or taking it at its cursor (LineasDocumento::abrirConTexto).
    void teclearEnCifra(const QString& texto);

signals:
    // Something of the lines changed: the totals, the hints and the window state are due.
    void cambiado();
    // F12 from a column that ends the line entry: the prompt-payment field gets the focus.
    void terminarLineas();
    // Enter on the RE column: the new-line button gets the focus.
    void irANuevaLinea();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // A quick creation of an article took the user to its window (LineasDocumento::reponer_editor): the lines take
    // no focus until the user comes back, or the window they are in would come back over the new one.
    bool enOtraVentana() const;
    void hacer(documentos::AccionRejilla accion);
    bool teclaDelEditor(QKeyEvent* evento);
    void colocarEditor();
    void ajustarAnchos();

    documentos::LineasDocumento& lineas_;
    ModeloLineas* modelo_;
    QLineEdit* txtEdit_;
    bool sincronizando_ = false;
    std::array<int, documentos::kColumnasLinea> anchos_{}; // each column's own width, in pixels
};
