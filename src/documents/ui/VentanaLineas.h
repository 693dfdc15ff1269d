#pragma once

#include "documents/ControladorDocumento.h"
#include "documents/ui/VentanaCabecera.h"

#include <memory>

class QGridLayout;
class QKeyEvent;
class QMenu;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class RejillaLineas;

// What the editors of documents with lines share: the quotes, orders and delivery notes (VentanaDocumento) and
// the invoices (invoices/ui/VentanaFactura). The record toolbar with its print menu, the header fields number,
// date, supplier's reference, party, payment method and remarks, the tab strip, the line grid with its buttons,
// the totals row, the search hints (the header window's, VentanaCabecera); the keys of the window; the edit
// state.
// The window holds controls and events only: every rule is the controller's (ControladorDocumento or a kind of
// it), which the window mirrors into its controls after every call. Its opener sets `NombreDocumento` (and
// `CodigoBusqueda` to show one document) before showing it; it loads when first shown.
//
// A kind of editor adds its tabs and controls in its constructor and its own parts through the virtual steps.
class VentanaLineas : public VentanaCabecera
{
    Q_OBJECT
    Q_PROPERTY(QString CodigoBusqueda MEMBER CodigoBusqueda)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)

public:
    QString CodigoBusqueda;
    int CreandoAlta = 0;

    ~VentanaLineas() override;

    // The controller of the window once it has loaded (nullptr before, or after a failed load).
    documentos::ControladorDocumento* controlador() const { return doc_.get(); }

    void habilita_todo();
    void inhabilita_todo();
    void limpia_bases();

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
    // A click on tab `indice` of the tab strip.
    virtual void tabFichero_Click(int) {}

    // --- for the kinds -------------------------------------------------------------------------------------
    QWidget* campo(int indice, int longitud, QWidget* padre) override;
    QLabel* etiqueta(int indice, QWidget* padre) override;
    // The controls from the controller again.
    void mostrar();
    // The focus to what a refused save or conversion names (ControladorDocumento::campoFoco): a header field, or the
    // line grid at its current cell.
    void enfocarRechazo();
    void ponerEstado() override;
    // Runs a command of the toolbar by its key.
    void ejecutar(const QString& clave) override;

    std::unique_ptr<documentos::ControladorDocumento> doc_;

    QPushButton* btnArtNuevo = nullptr;
    QPushButton* btnArtEliminar = nullptr;
    RejillaLineas* gridArticulos = nullptr;
    QTableWidget* gridBases = nullptr;

private:
    void construir();
    void construirCabecera(QGridLayout* g);
    void construirTotales(QVBoxLayout* v);
    void construirMenuImprimir();

    void Form_Load() override;
    void Form_Activate() override;
    // The close box asks, as Salir does, whether to save a changed document.
    bool puedeCerrar() override;
    void colocar_controles();
    // A window opens where a clerk starts: on the first tab, in the first header field that takes input.
    void focoInicial();
    void formatear_rejillas();
    void ponerTotales();
    bool esTeclaDeVentana(const QKeyEvent* e) const override;
    bool teclaVentana(QKeyEvent* evento, QWidget* foco) override;
    bool conReglas() const override { return doc_ != nullptr; }
    void cambiarCampo(int indice, const QString& texto) override;
    void ponerNombre(int indice, const QString& texto) override;
    void campoDejado(int indice) override;
    bool campoRechazado(int indice) const override { return doc_->campoRechazado(indice); }
    void bdCampo_GotFocus(int indice) override;
    void habilitar(bool si);
    void pistas(int activa);
    QString pistaBoton(const QString& clave) const override;
    QString tablaTercero() const override;

    documentos::TipoDocumento modelo_;
    Disposicion disposicion_;
    QMenu* menuImprimir_ = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QVBoxLayout* zonaRejilla_ = nullptr; // the line grid goes here once the lines exist, at load
};
