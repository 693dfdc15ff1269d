#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// The menu tree of the main window and the buttons of its toolbar, as data: one row per item, in the order
// the items are shown. The main window builds its menus from these rows and runs every command through the
// same few steps (hourglass, new window, public members, help context, modal or not), so no command needs a
// handler of its own beyond the few listed in `Accion`.
namespace shell {

enum class TipoItem
{
    Menu,     // a top menu or a submenu; its items name it as `padre`
    Comando,  // an item that runs a command
    Separador // a separator line
};

// What an item does beyond opening its window.
enum class Accion
{
    AbrirVentana,     // the window command alone
    SeleccionEmpresa, // refused while another window is loaded; else the selector, modal
    CrearEmpresa,     // the company record window with AltaRapida = the first free company number
    CopiasSeguridad,  // the backup window, only when the main window is the only loaded one
    Tickets,          // sets the run-long flag of the till, then opens the till window
    Reparar,          // the repair of the open company file, refused while another window is loaded
    Salir,            // closes the main window (which asks whether to leave)
    CerrarTodas,      // closes every other loaded window
    AyudaContenido,
    AyudaBuscar,
    ConexionRemota,
    Ninguna // switched off: cannot be chosen
};

struct ItemMenu
{
    QString control; // "mnuFicArticulos"
    QString padre;   // the menu it belongs to; empty for a top menu
    TipoItem tipo = TipoItem::Comando;
    QString titulo; // caption with "&" before the access key; empty for a separator
    Accion accion = Accion::AbrirVentana;
    QString clase;                                      // the window class opened, when any
    std::vector<std::pair<QString, QVariant>> miembros; // public members, set in this order
    bool modal = false;
    int contextoAyuda = 0; // 0: the window keeps its own number
    bool relojArena = true;
    QString atajo; // key sequence in portable text ("Ctrl+S"); empty for none
};

// Every item of the menu bar, top menus first-level order preserved: a menu row comes before its items.
const std::vector<ItemMenu>& ItemsMenu();
// The item of a control name; nullptr when there is none.
const ItemMenu* BuscarItem(const QString& control);

// The fourteen controls that are hidden while no company is open and shown once one is: four items of the
// company menu, the nine other top menus and the toolbar "toolTramelis".
const std::vector<QString>& ControlesEmpresa();

// One button of the toolbar "toolTramelis": its 1-based index, the key ("" for a separator), the tooltip, the
// status hint and the menu item whose command the click runs (the help contents, "Salir" and the remote
// assistance run the items of the menu that do the same).
struct BotonHerramienta
{
    int indice = 0;
    QString clave;
    QString tooltip;
    QString pista;
    QString control; // menu item run by the click
};

const std::vector<BotonHerramienta>& BotonesHerramientas();
// The button with exactly this key (case counts); nullptr for an unknown key.
const BotonHerramienta* BuscarBoton(const QString& clave);
// The status hint of the button at a 1-based index: the empty text for a separator, 0 or past the end.
QString PistaBoton(int indice);

} // namespace shell
