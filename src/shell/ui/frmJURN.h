#pragma once

#include <QHash>
#include <QMainWindow>

#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QTimer;

namespace shell {
struct ItemMenu;
}

// The main window: a multiple-document window with the menus of the program, the toolbar "toolTramelis"
// and the status bar "PanelMensaje" (panel 1 "PanelMensaje_1", the status hint; panel 2 the program folder;
// then the date and the time). Its menus are built from the command table of shell/ComandosMenu.h; a command whose
// window is not registered yet is shown disabled and is enabled when the window is registered.
class frmJURN : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmJURN(QWidget* parent = nullptr);
    ~frmJURN() override;

    // Runs the command of a menu item by its control name ("mnuFicArticulos"), exactly as choosing it.
    void Ejecutar(const QString& control);
    // The toolbar's click by the button's key; a key not in the toolbar does nothing.
    void toolTramelis_ButtonClick(const QString& clave);
    // The status hint of the toolbar button under the horizontal position `x` of the toolbar.
    void toolTramelis_MouseMove(int x);
    // The activation: status panels, the company menus when a company is open (after opening the till when so
    // configured), or the company selector once per run when none is.
    void MDIForm_Activate();
    // The repair of the open company file, after its confirmation.
    void repararBD();
    // The window of the BIC table as a child window (hourglass while it opens). No menu item or button calls it.
    void AbrirBic();
    // The labels window in its bank-file mode (`tabla` "Recibos de Clientes") as a child window. No menu item or
    // button calls it.
    void EtiquetasRecibos();
    // The reports that no menu item opens, each a listing window with its table, kind and report code.
    void ListadoArticulos8107();
    void ListadoArticulos8108();
    void ListadoClientes8202();
    void ListadoTickets8208();
    void ListadoProveedores8302();
    void ListadoPedidosClientes8504();
    // The bulk change of the articles in its price modes 9002 (composites set to the sum of their components) and
    // 9005 (prices from the margin), as a child window (hourglass while it opens). No menu item or button calls them.
    void ModificarArticulos9002();
    void ModificarArticulos9005();

    QAction* accion(const QString& control) const;
    QMenu* menu(const QString& control) const;
    QMdiArea* areaMdi() const { return area_; }
    QToolBar* barraHerramientas() const { return toolTramelis_; }

    // What ends the program once the user has said Yes to leaving (the tests put a recorder here); by default
    // the event loop ends at once.
    static void EstablecerFin(std::function<void()> fin);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void crearMenus();
    void crearBarraHerramientas();
    void crearBarraEstado();
    void ponerFondo();
    void habilitarComandos();
    bool disponible(const shell::ItemMenu& item) const;
    void abrirVentana(const shell::ItemMenu& item, const std::vector<std::pair<QString, QVariant>>& extra = {});
    void abrirInforme(const QString& tabla, const QString& tabla2, int modelo);
    // Closes every child window through its own close, the last opened first, so that each asks its save
    // question. `pararSiQueda`: the first window that stays open (Cancel, a save refused) stops it and is shown.
    // True when none stays open.
    bool cerrarTodas(bool pararSiQueda);
    bool ventanaTicketsAbierta() const;
    void ayudaContexto();
    void rellenarListaVentanas();
    void programarActivacion();
    void dentroDelArea(QMdiSubWindow* sub);

    QMdiArea* area_ = nullptr;
    QToolBar* toolTramelis_ = nullptr;
    QLabel* panelFecha_ = nullptr;
    QLabel* panelHora_ = nullptr;
    QTimer* reloj_ = nullptr;
    QHash<QString, QAction*> acciones_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> listaVentanas_;
    bool activacionPendiente_ = false;
    bool activando_ = false;
    bool primeraVez_ = true;
};
