#pragma once

#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolBar;
class QWidget;

// What the listing window and the sales and purchase history window build alike: their toolbar, their copies box
// and the controls of a selection row.
namespace listados::ui {

// What the buttons of the toolbar do, by their keys; none runs while `ocupada` says the window is busy.
struct AccionesBarra
{
    std::function<void()> pantalla, impresora, archivo, fuente, seleccion, salir;
    std::function<bool()> ocupada;
};

// The toolbar "toolListados": "pantalla", "impresora", "archivo", "fuente", "seleccion" and "salir", each with its
// tool tip, a button that takes the focus in its turn.
QToolBar* CrearBarraListados(QWidget* padre, AccionesBarra acciones);

// The copies box bdCampo_0 (digits only, "1") with its up-down UpDown1 (0 to `maximo`), laid in `rejilla` at
// `fila` under its caption etiCampo_3 "Copias:".
QLineEdit* CrearCopias(QWidget* padre, QGridLayout* rejilla, int fila, int maximo);
// The copies to print: the box read as a whole number, empty or letters being 0.
int Copias(const QLineEdit* bdCampo0);

// The controls of selection row `i` but the field: its check box, the captions "Desde:" and "Hasta:" and their
// boxes, laid in `rejilla` at `fila` around `campo` (column 1), hidden until the row is ticked.
struct FilaControles
{
    QCheckBox* chk = nullptr;
    QWidget* campo = nullptr;
    QLabel* etiDesde = nullptr;
    QLineEdit* txtDesde = nullptr;
    QLabel* etiHasta = nullptr;
    QLineEdit* txtHasta = nullptr;
    // Shows or hides the row's field and bounds; their texts stay.
    void mostrar(bool visible) const;
};
FilaControles CrearFila(QWidget* padre, QGridLayout* rejilla, int fila, int i, QWidget* campo);

// The Tab order of a list window: `controles` in turn, then the buttons of its toolbar `barra`, then its list.
void OrdenTabulacion(QList<QWidget*> controles, QToolBar* barra, QWidget* lista);

// A run of a list window: the bound being typed is taken first (a refused one runs nothing), then `ejecutar` does
// the busy work; when it succeeds `lista` gets the focus, once the busy work has given it back where it was.
void EjecutarEnLista(QWidget* ventana, QWidget* lista, const std::function<bool()>& ejecutar);

// The leave step of a date bound: ValidarFecha on the box; false when it refused the text (it said so and the
// focus is back in the box).
bool SalirDeFecha(QLineEdit* caja);

// Runs `salida` when a bound box of `cajas` is left, after the focus has moved (so that a refused value can take
// it back), unless a command committed the box already and it has not changed since; it is also the box's step
// for edicion::ConfirmarEdicion, which a run asks first. `ventana` hears the focus events of the boxes.
void InstalarSalidaLimite(QWidget* ventana, const QList<QLineEdit*>& cajas, std::function<bool(QLineEdit*)> salida);

} // namespace listados::ui
