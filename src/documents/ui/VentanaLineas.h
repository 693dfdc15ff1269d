#pragma once

#include "documents/ControladorDocumento.h"

#include <QWidget>

#include <map>
#include <memory>

class QAction;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolBar;
class QVBoxLayout;
class RejillaLineas;

// What the editors of documents with lines share: the quotes, orders and delivery notes (VentanaDocumento) and
// the invoices (invoices/ui/VentanaFactura). The record toolbar with its print menu, the header fields number,
// date, supplier's reference, party, payment method and remarks, the tab strip, the line grid with its buttons,
// the totals row, the search hints; loading, activation and closing; the keys of the window; the edit state.
// The window holds controls and events only: every rule is the controller's (ControladorDocumento or a kind of
// it), which the window mirrors into its controls after every call. Its opener sets `NombreDocumento` (and
// `CodigoBusqueda` to show one document) before showing it; it loads when first shown.
//
// A kind of editor adds its tabs and controls in its constructor and its own parts through the virtual steps.
class VentanaLineas : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)
    Q_PROPERTY(QString CodigoBusqueda MEMBER CodigoBusqueda)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)

public:
    QString NombreDocumento;
    QString CodigoBusqueda;
    int CreandoAlta = 0;

    ~VentanaLineas() override;

    // The controller of the window once it has loaded (nullptr before, or after a failed load).
    documentos::ControladorDocumento* controlador() const { return doc_.get(); }

    void habilita_todo();
    void inhabilita_todo();
    void limpia_bases();

    // A value label of the totals (etiImportes(indice)): right-aligned, sunken, on a light grey background. The
    // invoicing of delivery notes shows its totals with it too.
    static QLabel* etiquetaImporte(QWidget* padre, int indice);

protected:
    // Where the kind places the controls the base lays out.
    struct Disposicion
    {
        bool formaPagoEnCabecera = true; // field 8 beside the party (else the kind places it)
        bool retencion = false;          // field 27 and etiImportes(13) in the totals row
    };
    // `modelo`: a descriptor of the kind, for the captions until the window loads.
    VentanaLineas(documentos::Lado lado, const QString& clase, const QString& titulo,
                  const documentos::TipoDocumento& modelo, Disposicion disposicion, QWidget* padre);

    // --- the kind's own parts --------------------------------------------------------------------------------
    virtual std::unique_ptr<documentos::ControladorDocumento> crearControlador() = 0;
    // The load step, once the controller has loaded the document kind (before the first document is shown).
    virtual void alCargar() {}
    // The kind's controls from the controller, after the base ones.
    virtual void mostrarPropio() {}
    virtual void habilitarPropio(bool) {}
    // A key the kind acts on (F6, F7, F8...), seen before the focused control; true when taken.
    virtual bool teclaPropia(QKeyEvent*, QWidget*) { return false; }
    // The search buttons beside the header fields (4, 8) and the kind's own.
    virtual void btnBuscar_Click(int indice);
    // A click on tab `indice` of the tab strip.
    virtual void tabFichero_Click(int) {}

    // --- for the kinds -------------------------------------------------------------------------------------
    QWidget* campo(int indice, int longitud, QWidget* padre);
    QLabel* etiqueta(int indice, QWidget* padre);
    // Caption, code field, search button and name label of field 4 or 8, in row `fila` of `g` from column 0.
    void filaCodigo(QGridLayout* g, int fila, int indice, QWidget* padre);
    // The delivery address and telephone (fields 11 to 15 and 17) from row 0 of `g`; gives the next row.
    int camposEnvio(QGridLayout* g, QWidget* padre);
    // The controls from the controller again.
    void mostrar();
    void ponerEstado();
    // Runs a command of the toolbar by its key.
    void ejecutar(const QString& clave);

    documentos::Lado lado_;
    std::unique_ptr<documentos::ControladorDocumento> doc_;
    bool carga_correcta = false;

    QToolBar* toolFichero = nullptr;
    std::map<QString, QAction*> botones_;
    std::map<int, QWidget*> bdCampo;
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QPushButton*> btnBuscar;
    std::map<int, QLabel*> etiImportes;
    std::map<int, QTimer*> timerBuscar;
    QTabWidget* tabFichero = nullptr;
    QPushButton* btnArtNuevo = nullptr;
    QPushButton* btnArtEliminar = nullptr;
    RejillaLineas* gridArticulos = nullptr;
    QTableWidget* gridBases = nullptr;

    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void construir();
    void construirCabecera(QGridLayout* g);
    void construirTotales(QVBoxLayout* v);
    void construirBarra();

    void Form_Load();
    void Form_Activate();
    void cerrar();
    void colocar_controles();
    void formatear_rejillas();
    void ponerTotales();
    // `foco`: the control the key was typed in.
    bool teclaVentana(QKeyEvent* evento, QWidget* foco);
    void bdCampo_GotFocus(int indice);
    void bdCampo_LostFocus(int indice);
    void habilitar(bool si);
    void pistas(int activa);
    QString pistaBoton(const QString& clave) const;
    QString textoDe(int indice) const;

    documentos::TipoDocumento modelo_;
    Disposicion disposicion_;
    bool cargado_ = false;
    bool cerrando_ = false;
    QMenu* menuImprimir_ = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QVBoxLayout* zonaRejilla_ = nullptr; // the line grid goes here once the lines exist, at load
};
