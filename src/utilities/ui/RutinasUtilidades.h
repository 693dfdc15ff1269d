#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QToolBar;
class QWidget;

// What the utilities windows do alike: the keys of their controls, their toolbar, their own shortcuts, their help
// and their load.

// The keys every utilities window gives its controls: Enter moves to the next control and Esc to the previous one
// on each text box, list box, check box and option button (the window's key preview of TeclaNavegacion), a text
// box selects its whole text when it gets the focus, and a button that has the focus takes Enter as a press.
// Lists and grids keep their own Enter; `aparte` names further controls left alone (a grid's cell editor).
void InstalarTeclasVentana(QWidget* ventana, const QList<QWidget*>& aparte = {});

// A button of a window's toolbar "toolFichero": its key (the action's name, which gives its picture through
// IconoBarra), tool tip, status hint and action; an entry without a key is a separator.
struct BotonBarra
{
    QString clave;
    QString tooltip;
    QString pista;
    std::function<void()> accion;
};

// The buttons "ayuda" (the window's help, AyudaVentana) and "salir" (`salir`, with its status hint) of the toolbars.
BotonBarra BotonAyuda(QWidget* ventana);
BotonBarra BotonSalir(const QString& pista, std::function<void()> salir);

// The toolbar of the utilities windows: picture buttons in the order given, each taking the focus in the Tab order
// and Enter as a press; the mouse over a button writes its status hint (the button found by BotonBajoRaton), and
// anywhere else on the bar clears it.
QToolBar* CrearBarra(QWidget* ventana, const std::vector<BotonBarra>& botones);

// Keys of a window that come before the shortcuts of the main window and of its boxes (Ctrl+S closes a utilities
// window; it must not end the program): while the focus is inside `ventana`, each key runs its action.
struct Atajo
{
    QKeyCombination tecla;
    std::function<void()> accion;
};
void InstalarAtajos(QWidget* ventana, std::vector<Atajo> atajos);

// The mouse moving over the window itself (not over one of its controls) clears the status hint.
void InstalarPistaVacia(QWidget* ventana);

// The help of a window: the topic of its "ContextoAyuda", the contents without one.
void AyudaVentana(QWidget* ventana);

// The load of a utilities window at its first show: `cargar` runs once; an ErrorJurn it raises is shown with the
// common error message and the window closes itself on the next turn, saving nothing. `cargada` tells afterwards
// whether the load went through.
void CargarAlMostrar(QWidget* ventana, bool& cargada, const std::function<void()>& cargar);
