#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QTableView;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QWidget;

// What every window of the program does alike: it opens centred in the main window, writes the status hint,
// keeps its record toolbar in step with browsing or editing, sorts its lists by a click on a column header and
// lets the user choose a folder.

// Moves `ventana` so that it stands in the middle of the client area of the main window gFrmPrincipal (its MDI
// area): left = (area width − window width) / 2, top = (area height − window height) / 2, without clamping,
// size unchanged. A window inside an MDI sub-window moves that sub-window; any other window is placed over the
// area on the screen. Nothing happens when `centrar` is false or there is no main window.
void CentrarFormulario(QWidget* ventana, bool centrar);

// The window a control belongs to, whose caption titles the control's messages: the window inside an MDI
// sub-window of the main window, or the control's top-level window. nullptr without a control.
QWidget* VentanaDeControl(QWidget* control);

// Writes `texto` into panel 1 of the status bar "PanelMensaje" of the main window (the status hint); without an
// argument it clears the hint. Panel 1 is the status bar's label "PanelMensaje_1", or the status bar's own
// message when it has no such label. Nothing happens when there is no main window or it has no such status bar.
void MensajeEstado(const QString& texto = QString());

// Shows `texto` in the status bar of the main window as a notice over the status hint (where a printed file went):
// it outlives the activation of the main window and the clearing of the hint, and gives way to the next hint
// written or the next notice. Nothing happens when there is no main window or it has no such status bar.
void AvisoEstado(const QString& texto);

// Enables or disables the buttons of a record toolbar by key (the action's objectName, or its data as text):
// group 1 "añadir", "ayuda" and "salir"; group 2 "guardar" and "cancelar"; any other group changes nothing.
// A toolbar without one of the keys raises ErrorJurn 35601.
void EstadoBotones(QToolBar* barra, int16_t grupo, bool habilitado);

// The position (from 1, separators counted) of the first visible button of `barra`, in button order, whose span
// holds `x` (toolbar coordinates): left < x ≤ left + width, so that the left edge belongs to the button before.
// 0 when no button holds x.
int16_t BotonBajoRaton(const QToolBar* barra, float x);

// Sorts a list by a clicked column (0-based, as the header's sectionClicked gives it): the first click on a
// column sorts it ascending, every further click on it reverses the order; the header's sort mark shows on that
// column alone. Rows compare as the texts they show. The window connects sectionClicked to it and leaves the
// view's own click sorting off.
void OrdenarColumnaLista(QTreeWidget* lista, int columna);
void OrdenarColumnaLista(QTableWidget* lista, int columna);
// A list in report view named `nombre` (rows without a tree, whole rows selected, one at a time unless `varias`)
// that OrdenarColumnaLista sorts by a click on a header.
QTreeWidget* ListaOrdenable(QWidget* padre, const QString& nombre, bool varias = false);

// A grid edited through a floating editor laid over its current cell: no selection, no editing of its own, Tab
// and Shift+Tab leave it, no row captions, rows as high as the font needs.
void PrepararRejillaEditable(QTableView* rejilla);
// The width in pixels of a grid column given in twips for the small system font of old: grown with the font in
// use, never narrower than its caption nor than `muestra`, a widest value.
int AnchoColumna(const QWidget* rejilla, int twips, const QString& titulo, const QString& muestra = QString());

// Lets the user choose a folder for `control`, starting at the folder it holds ("Seleccionar Carpeta"): in the
// folder chooser frmCarpetas (its `carpeta` set, its `Eleccion` and `Resultado` read) once that window is
// registered, in the platform's chooser before. A chosen folder is written into the control, which gets the focus;
// a cancelled choice leaves it unchanged. In both cases the current folder is the program folder gCarpetaPrograma
// afterwards.
void ElegirCarpeta(QWidget* control);

// Calls `activar` each time the MDI frame of `ventana` becomes the active one: inside the main window the
// frame's activation counts, since every widget of the main window hears WindowActivate when a dialog over it
// closes, and that is no activation of the window. Nothing happens for a window outside a frame.
void SeguirActivacionMarco(QWidget* ventana, std::function<void()> activar);
// Whether the window of `control` is the one the user works in within the main window: the current one of its MDI
// area, or one outside any area. A window that has opened another over it (a quick creation) is not, until the user
// goes back to it: a focus it gave to one of its controls meanwhile would take the user back.
bool VentanaAlFrente(const QWidget* control);

// Closes `ventana`: inside the main window it closes with its frame.
void CerrarVentana(QWidget* ventana);
