#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// The windows of the program by class name ("frmArticulos", "frmFacVentas", ...). A subsystem registers its
// windows once at start-up; menus, toolbars and the windows themselves open one another through here, by
// name, setting the public members of the new window (its Qt properties: "NombreDocumento",
// "CodigoBusqueda", "AltaRapida", "tabla", "modelo"...), so no subsystem depends on the windows of another.
namespace ventanas {

using Fabrica = std::function<QWidget*()>;

// Registers the factory of a window class; registering a name again replaces its factory.
void Registrar(const QString& clase, Fabrica fabrica);
bool Registrada(const QString& clase);
// Registers a window class whose windows are deleted when they close (the record windows).
template <typename Ventana> void RegistrarQueSeBorra(const QString& clase)
{
    Registrar(clase, [] {
        auto* ventana = new Ventana;
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        return ventana;
    });
}
// Called after each registration with the class name (the main window enables its menu commands).
void AlRegistrar(std::function<void(const QString&)> aviso);

// Creates a window of a registered class and sets its public members; nullptr for an unknown class.
// The window is not shown.
QWidget* Crear(const QString& clase, const QVariantMap& miembros = {});

// Creates the window, sets its members and shows it: modal (MostrarModal: the call returns when it closes) or
// as a child of the main window's MDI area (or a top-level window when there is none). Returns the window
// (already deleted and so nullptr after a modal run that closed with WA_DeleteOnClose), or nullptr for an
// unknown class. A window opened for a quick creation (an "AltaRapida" member) over the current window of the
// area makes that one current again when it closes.
QWidget* Abrir(const QString& clase, const QVariantMap& miembros = {}, bool modal = false);

// Shows `ventana` modal over the whole program and returns once it is hidden or gone, as a dialog's exec()
// does (a dialog runs its own exec()); a window with WA_DeleteOnClose is deleted before the call returns. A
// window that closed while it was being shown (its load, or a timer that ran meanwhile, closed it) ends the wait
// at once: the wait never hangs on a close that has already happened.
void MostrarModal(QWidget* ventana);

// The windows loaded now: the main window plus every window created through here that is still alive,
// hidden ones included.
int VentanasCargadas();
// Those windows (the main window apart), in the order they were created.
QList<QWidget*> Ventanas();

// Forgets every registration (tests).
void OlvidarRegistros();

} // namespace ventanas
