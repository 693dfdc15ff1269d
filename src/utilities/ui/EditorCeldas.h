#pragma once

#include <QObject>
#include <QPointer>
#include <QTableWidget>

#include <cstdint>
#include <map>
#include <vector>

class QLineEdit;
class QTableWidget;
class QWidget;

// The cell editor of the agenda's and the phone book's grids: one text box (`txtEdit`) that floats over the cell
// being edited, hidden otherwise. What is typed in it reaches the grid only when it is committed, and always into
// the cell it was opened for: by Enter (which then moves one column to the right, short of the last), by Tab or
// Shift+Tab (which then leave the grid), by the focus going anywhere else, or by `confirmar` before a save. Esc drops
// it. On a grid, a printable character opens the box with that character alone; Space, Backspace, Enter and the other
// control keys, or a double click, open it with the cell's text and the caret at its end. Tab and Shift+Tab leave a
// grid; the arrows move between its cells.
class EditorCeldas : public QObject
{
    Q_OBJECT
public:
    // `caja` is a child of `ventana`, over which it floats.
    EditorCeldas(QWidget* ventana, QLineEdit* caja);

    // A grid edited through the box (set up by PrepararRejillaEditable), with the box's maximum length for each
    // column (0: no limit).
    void anadirRejilla(QTableWidget* rejilla, std::vector<int> longitudes);

    // Opens the box over the grid's current cell as the key code `tecla` asks: 0 to 32 with the cell's text, the
    // key not applied; any other code with that one character.
    void EditarCeldaRejilla(QTableWidget* rejilla, int16_t tecla);
    // A key pressed in the box: Enter (13) commits and gives the focus back to the grid, one column on; Esc (27)
    // drops the text and gives the focus back to the grid. Any other key is the box's own. True when it was used.
    bool EditKeyCode(QTableWidget* rejilla, int16_t tecla, int16_t shift);

    // Commits the open box into its own cell and hides it; nothing when it is closed.
    void confirmar();
    bool abierto() const { return rejilla_ != nullptr; }
    QLineEdit* caja() const { return caja_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool teclaRejilla(QTableWidget* rejilla, QEvent* e);
    bool teclaCaja(QEvent* e);
    void cerrar();
    void salirDeRejilla(QTableWidget* rejilla, bool adelante);
    void dejarDeVigilar();
    // The box's maximum length in the column of the grid.
    int limite(QTableWidget* rejilla, int columna) const;

    // What the filter knows of a grid, so that telling which grid an event is for reads none of them.
    struct Vigilada
    {
        QWidget* vista; // the grid's viewport, which gets its mouse events
        std::vector<int> longitudes;
    };

    QWidget* ventana_;
    QLineEdit* caja_;
    std::map<QTableWidget*, Vigilada> rejillas_;
    QPointer<QTableWidget> rejilla_; // the grid being edited, null while the box is closed
    int fila_ = -1;
    int columna_ = -1;
};
