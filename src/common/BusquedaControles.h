#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QComboBox;
class QLabel;
class QWidget;

// The look-ups that work on the controls of a window: the name shown for a typed code and the quick creation
// of a missing one, mandatory fields, the search dialog, the field list of a table, and the windows of related
// records. The windows they open belong to other subsystems and are opened by class name through the window
// registry (RegistroVentanas.h), with their public members set as properties.

// Check of a code field when it loses the focus. Empties `nombre`; with a code typed, seeks it on the first
// index of `tabla` and shows the record's `campoNombre` (Formato) in `nombre`. A missing code asks
// "El código <code> no existe." / "¿Desea darlo de alta?" (Yes/No, titled with the table name); Yes sets the
// calling window's `CreandoAlta` to the code field's index, shows the hourglass and opens the record window of
// the table ("Clientes" frmClientes, ...) modeless with `AltaRapida` = the code, without waiting for it.
// Either way an empty `nombre` then shows " ¡¡ NO EXISTE !! ". A failure is shown with the common error
// message (default pointer).
// The index of a control is its "Index" property, or else the number that ends its object name
// ("bdCampo_3" is 3); 0 when it has none.
void ValidarCodigo(QWidget* codigo, QWidget* nombre, const QString& tabla, const QString& campoNombre);

// The record window of a table for quick creation ("Articulos" gives "frmArticulos"); empty for other tables.
QString VentanaAltaRapida(const QString& tabla);

// Quick creation and record search are acted on once: these read the member of a window and clear it, so
// that a later activation of the window does not act on it again. TomarAltaRapida and TomarCodigoBusqueda
// give the empty text when the member is not set; TomarCreandoAlta gives 0 (no field) and leaves 0 behind.
QString TomarAltaRapida(QWidget* ventana);
QString TomarCodigoBusqueda(QWidget* ventana);
int TomarCreandoAlta(QWidget* ventana);

// A mandatory field left empty: shows the caption of `etiqueta` followed by ". Campo a rellenar obligatorio."
// (information icon, `titulo`), gives `control` the focus and returns true. False, showing nothing, when the
// control holds a text.
bool CampoObligatorio(QWidget* control, QLabel* etiqueta, const QString& titulo);
// The same check on a text and a caption, for the rules that hold a field's text without its control; the
// caller gives the focus.
bool CampoObligatorio(const QString& texto, const QString& etiqueta, const QString& titulo);
// A whole-number field (a number, a code) whose text is not one: a letter pasted in, a fraction. Shows the
// caption `etiqueta` followed by ". Campo que solo admite números enteros." (information icon, `titulo`) and
// returns true; the caller gives the focus. Digits, with blanks around them, and the empty text pass.
bool CampoNoEntero(const QString& texto, const QString& etiqueta, const QString& titulo);

// The answer of the search dialog: the texts of the chosen row's first two columns.
struct ResultadoBuscar
{
    QString resultado1;
    QString resultado2;
};

// Runs the search dialog frmBuscar modally with its members `tabla`, `Campo1`, `Campo2`, `Actualiza`,
// `CampoBusqueda` and `SeleccionMultiple`, and deletes it: its `Resultado1` and `Resultado2` when its
// `Eleccion` is true, nothing when the user closed it without choosing. A search dialog that is not
// registered raises ErrorJurn 91.
std::optional<ResultadoBuscar> ElegirEnBuscar(const QString& tabla, const QString& campo1, const QString& campo2,
                                              bool actualiza, const QString& campoBusqueda,
                                              bool seleccionMultiple = false);

// Runs the search dialog as ElegirEnBuscar does. When a row was chosen, `codigo` receives
// `Resultado1` and `nombre` `Resultado2`, pending events run, `codigo` gets the focus and a Tab key is sent
// so that the code field's own check runs. The dialog is deleted in every case. A search dialog that is not
// registered raises ErrorJurn 91.
void Buscar(QWidget* codigo, QWidget* nombre, const QString& tabla, const QString& campo1, const QString& campo2,
            bool actualiza, const QString& campoBusqueda, bool seleccionMultiple = false);

// Runs the dialog window of class `clase` modally with its public members set, and gives back the members named
// in `resultados` as they stand when it closes (a member it never set reads as invalid). The dialog is deleted.
// A class that is not registered, or that is not a dialog, raises ErrorJurn 91.
QVariantMap EjecutarDialogo(const QString& clase, const QVariantMap& miembros, const QStringList& resultados);

// Clears `combo` and fills it with the field names of `tabla` in field order, its text the first of them.
// A table that does not exist leaves it empty and is shown with the common error message.
void CargarCamposTabla(QComboBox* combo, const QString& tabla);

// Opens a new window of class `ventana` (frmArticulos, frmClientes, frmProveedores, frmDependientes,
// frmTicketVentas, frmDocVentas, frmFacVentas, frmDocCompras, frmFacCompras, frmRecibosPagos,
// frmIngresosGastos) modeless, with `CodigoBusqueda` = `codigo` and, when `nombreDocumento` is not empty,
// `NombreDocumento` = it; the window seeks and shows that record when it activates. The kind "[Ninguno]" opens
// nothing. The hourglass is shown until the window has loaded; a window name outside the list is shown with
// the common error message (default pointer) and opens nothing.
void AbrirFichaRelacionada(const QString& ventana, const QString& codigo, const QString& nombreDocumento);
