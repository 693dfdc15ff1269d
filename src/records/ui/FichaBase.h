#pragma once

#include "records/ControladorFicha.h"
#include "records/DescriptorFicha.h"
#include "records/VistaFicha.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class CajaCodigo;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

// The Qt window of every record form: it builds from the descriptor the record toolbar `toolFichero` (the buttons
// of its keys, by default the twenty of the master windows, with their tooltips and status hints; "imprimir" with
// the menu of the table's print formats), the boxes `bdCampo_<i>` with their captions `etiCampo_<i>`, key filters
// and tags, the selectors, the check boxes, the name labels `etiNombre_<i>` with their look-up buttons
// `btnBuscar_<i>` and hint timers `timerBuscar_<i>`, the picture box with `btnAbrir_<i>` and `btnEditar_<i>`,
// "Calcular IBAN" and the tab control `tabFichero`; it handles the keys (Ctrl shortcuts, F4, Enter and Esc by tags),
// the focus order across the pages, the hints and the close box, and hands every record operation to its
// ControladorFicha. A window only places the controls (see ControladorFicha.h):
//
//     frmProveedores::frmProveedores() : FichaBase(fichas::DescriptorProveedores())
//     {
//         auto* g = rejilla(pagina(0));
//         colocar(g, 0, 0, 17); ...               // caption and box of bdCampo(17)
//         ordenFoco({0, 1, 17, 2, ...});
//     }
//
// Its code is split by idea, a file each: FichaBase.cpp (making, load and closing), FichaBaseBarra.cpp (the toolbar),
// FichaBaseControles.cpp (the controls and the layout helpers), FichaBaseVista.cpp (VistaFicha), FichaBaseFoco.cpp
// (the focus across the pages), FichaBaseTeclas.cpp (the keys and the event filter) and FichaBaseBotonesCampo.cpp
// (the boxes' buttons and links).
class FichaBase : public QWidget, public fichas::VistaFicha
{
    Q_OBJECT
    Q_PROPERTY(QString AltaRapida READ AltaRapida WRITE setAltaRapida)
    Q_PROPERTY(int CreandoAlta READ CreandoAlta WRITE setCreandoAlta)
    Q_PROPERTY(QString CodigoBusqueda READ CodigoBusqueda WRITE setCodigoBusqueda)
public:
    explicit FichaBase(fichas::DescriptorFicha descriptor, QWidget* parent = nullptr);
    ~FichaBase() override;

    QString AltaRapida() const { return controlador_.AltaRapida; }
    void setAltaRapida(const QString& v) { controlador_.AltaRapida = v; }
    int CreandoAlta() const { return controlador_.CreandoAlta; }
    void setCreandoAlta(int v) { controlador_.CreandoAlta = v; }
    QString CodigoBusqueda() const { return controlador_.CodigoBusqueda; }
    void setCodigoBusqueda(const QString& v) { controlador_.CodigoBusqueda = v; }

    void limpia_pestaña_general() { controlador_.limpia_pestaña_general(); }
    void limpia_todo() { controlador_.limpia_todo(); }

    // A window that serves several tables (receipts, payments...) takes the configuration of its kind when the
    // member naming the kind is set, before it is shown: the caption, help number, captions and limits of the
    // new descriptor; a box it does not have is hidden with its caption and left out of the focus order.
    void configurar(fichas::DescriptorFicha descriptor);
    // The items of the print button's menu, "code - description", read from the table's print formats at load.
    QStringList formatosImpresion() const;

    fichas::ControladorFicha& controlador() { return controlador_; }
    const fichas::ControladorFicha& controlador() const { return controlador_; }
    QWidget* bdCampo(int indice) const;
    QLabel* etiCampo(int indice) const;
    QLabel* etiNombre(int indice) const;
    QComboBox* selector(const QString& nombre) const;
    QCheckBox* casilla(const QString& nombre) const;
    QToolBar* toolFichero = nullptr;
    QTabWidget* tabFichero = nullptr; // none in a window of one page
    QLabel* imagen = nullptr;         // the picture box, when the window has one
    QPushButton* cmdCalculoIban = nullptr;

    // VistaFicha
    QString texto(int indice) const override;
    void ponerTexto(int indice, const QString& texto) override;
    QString titulo(int indice) const override;
    void ponerNombre(int indice, const QString& texto) override;
    int seleccion(const QString& selector) const override;
    void ponerSeleccion(const QString& selector, int entrada) override;
    bool marcada(const QString& casilla) const override;
    void ponerMarca(const QString& casilla, bool marcada) override;
    void habilitarCampo(int indice, bool habilitado) override;
    void habilitarControl(const QString& nombre, bool habilitado) override;
    void habilitarControles(bool habilitados) override;
    void estadoBotones(int grupo, bool habilitados) override;
    void limpiarExtras(bool todo) override;
    void ponerImagen(const QString& ruta) override;
    void enfocar(int indice) override;
    int campoActivo() const override;
    bool confirmarEdicion() override;
    void comprobarCodigo(const fichas::CodigoRelacionado& relacionado) override;
    void enfocarPestanas() override;
    void mostrarPestana(int pestana) override;
    void habilitarPestana(int pestana, bool habilitada) override;
    bool ordenCodigoPulsado() const override;
    void pulsarOrden(bool porCodigo) override;
    void cerrar() override;
    void procesarEventos() override;

    // Layout helpers of the windows. The page of the tab control; -1 is the area above it (the code and the name),
    // and in a window of one page every page is its body.
    QWidget* pagina(int pestana) const;
    // A grid on a page, with the spacing of the record windows.
    static QGridLayout* rejilla(QWidget* pagina);
    // Puts the caption of bdCampo(indice) at (fila, columna) and the box beside it over `ancho` columns.
    void colocar(QGridLayout* g, int fila, int columna, int indice, int ancho = 1);
    // A box with what stands beside it in one row: its look-up button and name label, or its picture buttons.
    QWidget* filaConBotones(int indice);
    QList<QWidget*> cajas(std::initializer_list<int> indices) const;

protected:
    // The order in which Tab, Enter and Esc move, across the pages: boxes and other controls.
    void ordenFoco(const QList<QWidget*>& orden);
    // A control enabled and disabled with the record (a spin button, a list).
    void agregarExtra(QWidget* control);
    // Writes a status hint: the main window's status bar, or a bar of the window's own.
    virtual void mostrarPista(const QString& texto);
    // What a click on a tab focuses (when it is enabled): the first box of the page by default.
    virtual QWidget* focoDePestana(int pestana) const;

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    bool focusNextPrevChild(bool siguiente) override;

private:
    // the toolbar
    void construirBarra();
    QAction* boton(const QString& clave, const QString& ayuda, const QIcon& icono, std::function<void()> accion);
    void crearMenuImprimir(QAction* imprimir);
    void agruparOrden();
    bool tieneBoton(const char* clave) const;
    QString ayudaBoton(const QAction* boton) const;
    void cargarFormatos();
    void imprimirPrimero();
    void toolFichero_MouseMove(QWidget* w, const QPoint& pos);
    // the controls
    void construirCampos();
    void crearCaja(const fichas::CampoFicha& c);
    void crearSelector(const fichas::SelectorFicha& s);
    void crearCasilla(const fichas::CasillaFicha& k);
    void crearBusqueda(const fichas::CodigoRelacionado& r);
    void crearImagen();
    // Every amount box (AlSalir::Importe) made wide enough to show any figure of it whole, in its own font.
    void ensancharImportes();
    // The code boxes (the record's own and those of other tables) never cut what is put in whole (CajaCodigo).
    void protegerCodigos();
    int indiceDe(const QObject* w) const;
    int pestanaDe(int indice) const;
    const fichas::CodigoRelacionado* relacionado(int indice) const;
    // load and closing
    void Form_Activate();
    void cerrarAhora();
    // the focus
    void tabFichero_Click(int pestana);
    // A click on a tab or its access key: shows the page, makes its header current and puts the focus on its
    // first control, together.
    void irAPestana(int pestana);
    void mover(QWidget* desde, bool siguiente, bool saltarBotones = false);
    void bdCampo_GotFocus(int indice);
    void bdCampo_LostFocus(int indice);
    // the keys
    bool teclaEnter(QWidget* w);
    bool teclaEsc(QWidget* w);
    void navegar(int16_t tecla);
    // The window's own action for a key (its Ctrl shortcuts and function keys), or none.
    std::function<void()> atajo(int tecla, Qt::KeyboardModifiers modificadores);
    bool teclaReservada(QObject* objeto, const QKeyEvent* k);
    bool teclaPulsada(QObject* objeto, QWidget* w, const QKeyEvent* k);
    void ratonMovido(QWidget* w, const QMouseEvent* m);
    // the boxes' buttons and links
    void btnBuscar_Click(int indice);
    void btnAbrir_Click();
    void btnEditar_Click();
    void bdCampo_DblClick(int indice);

    fichas::PreguntasFicha preguntas_;
    fichas::ControladorFicha controlador_;
    std::map<int, QWidget*> cajas_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QLabel*> nombres_;
    std::map<int, QToolButton*> botonesCampo_; // btnBuscar, btnAbrir and btnEditar
    std::map<int, QTimer*> temporizadores_;
    QHash<const QObject*, CajaCodigo*> codigos_; // by their boxes
    QHash<QString, QComboBox*> selectores_;
    QHash<QString, QCheckBox*> casillas_;
    QList<QWidget*> extras_;
    QList<QWidget*> orden_;
    QAction* ordenCodigo_ = nullptr;
    QAction* ordenNombre_ = nullptr;
    QMenu* menuImprimir_ = nullptr;
    QWidget* cuerpo_ = nullptr;
    QWidget* superior_ = nullptr; // above the tab control
    QPointF posicionPista_;
    bool formularioCargado_ = true;
    bool cargada_ = false;
    bool activacionPendiente_ = false;
    bool cerrada_ = false;
    bool navegandoConEnter_ = false; // the next move of the focus comes from Enter or Esc
};
