#pragma once

#include "documents/ui/VentanaCabecera.h"
#include "pos/ControladorTicket.h"
#include "pos/EscaneoEnCelda.h"

#include <memory>
#include <optional>

namespace dlg {
class VigiaMensajes;
}

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QVBoxLayout;
class RejillaLineas;
class TeclasRetenidas;

// The till: one ticket rung up line by line, finished with the amount handed over, and the stored tickets to
// browse. The window holds the controls and their events; every rule is the till controller's
// (tpv::ControladorTicket), which the window mirrors into its controls after every call. The opener sets
// `NombreDocumento` ("Tickets de Venta") and, to show one ticket, `CodigoBusqueda`, before showing it; it loads
// when first shown. Its parts stand apart by what they do: the load, the activation, the screen and what the controller
// asks in frmTicketVentas.cpp, the layout in DisenoTicketVentas.cpp, the keys in TeclasTicketVentas.cpp and its waits
// in EsperaTicketVentas.cpp.
class frmTicketVentas : public VentanaCabecera, private tpv::VistaTicket
{
    Q_OBJECT
    Q_PROPERTY(QString CodigoBusqueda MEMBER CodigoBusqueda)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)
    Q_PROPERTY(bool PrimeraVez READ PrimeraVez)

public:
    QString CodigoBusqueda;
    int CreandoAlta = 0;

    explicit frmTicketVentas(QWidget* padre = nullptr);
    ~frmTicketVentas() override;

    // The controller once the window has loaded (nullptr before).
    tpv::ControladorTicket* controlador() const { return c_.get(); }
    bool PrimeraVez() const { return !c_ || c_->PrimeraVez; }

    // The controls from the controller again.
    void mostrar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // --- VentanaCabecera -----------------------------------------------------------------------------------
    void Form_Load() override;
    void Form_Activate() override;
    bool puedeCerrar() override;
    QWidget* campo(int indice, int longitud, QWidget* padre) override;
    QLabel* etiqueta(int indice, QWidget* padre) override;
    void btnBuscar_Click(int indice) override;
    QString tablaTercero() const override { return QStringLiteral("Dependientes"); }
    void ejecutar(const QString& clave) override;
    QString pistaBoton(const QString&) const override { return QString(); }

    // --- tpv::VistaTicket ----------------------------------------------------------------------------------
    void enfocar(int control) override;
    void siguienteControl(bool adelante) override;
    void procesarEventos() override;
    void buscarDependiente() override;
    void cerrar() override;
    bool confirmarCampo(int indice) override;
    bool esperarLectura(const QString& aviso) override;
    void finEsperaLectura() override;
    void trasAlta(std::function<void()> despues) override;

    void construir();
    QLayout* construirPantalla();
    QLayout* construirCabecera();
    QLayout* construirLineas();
    QLayout* construirPie();
    void construirMenuImprimir();
    // The focus back to the control the till last gave it to or the clerk chose.
    void devolverFoco();
    // A window the till opened for a quick creation (an article, the staff member) is the one the clerk works in.
    bool enCreacion() const;
    // The widget of a control the rules name (a header field's index or kFoco...), and the one the focus is to be in:
    // the cell editor where it is open, otherwise the control the till last gave the focus to.
    QWidget* controlPorIndice(int control) const;
    QWidget* controlDelFoco() const;
    void ponerControles();
    // The name labels as the controller names their codes now.
    void ponerNombres();
    void ponerPistas();
    // A key for the till's frame, or the till itself, which hold the focus where no control of theirs does.
    bool enElMarco(QObject* objeto, QEvent* evento) const;
    int controlDe(QObject* objeto) const;
    bool tecla(QKeyEvent* e, QWidget* foco);
    bool teclaEntregada(QKeyEvent* e, QWidget* w);
    bool escaneoEnLineas(const QKeyEvent* e, int control);
    std::optional<tpv::EscaneoEnCelda::Celda> celdaDeEscaneo(int control) const;
    // The keys kept while the till was busy, given back to it once the step it was in has ended.
    void devolverTeclas();
    bool escanearRetenido(const QString& codigo);
    bool codigoConInicio(QWidget* destino, const QString& codigo, const std::vector<tpv::Pulsacion>& teclas);
    bool tecleoConInicio(QWidget* destino, const QString& texto);
    // While the till waits for a busy file: its next try, the try, and the clerk's Esc.
    void programarIntento();
    void intentarLectura();
    void dejarDeEsperar();
    void bdCampo_LostFocus(int indice);
    // The staff field's check (its name, the offer to create a missing code): false when the code stays unknown
    // or is being created in its own window.
    bool comprobarDependiente();
    // A line button's click: what its key `tecla` does.
    void comoTecla(Qt::Key tecla);

    std::unique_ptr<tpv::ControladorTicket> c_;
    RejillaLineas* gridArticulos = nullptr;
    QTableWidget* gridBases = nullptr;
    QComboBox* comFormaPago = nullptr;
    QPushButton* btnArtNuevo = nullptr;
    QPushButton* btnArtEliminar = nullptr;
    QPushButton* btnArtRepetir = nullptr;
    QPushButton* btnArtAbonar = nullptr;
    QStatusBar* PanelTicket = nullptr;
    QLabel* panelTicket_ = nullptr;
    QMenu* menuImprimir_ = nullptr;
    QLabel* etiEspera_ = nullptr;      // what the till waits for, while it waits for a busy file
    std::vector<QWidget*> resumenIVA_; // the tax summary, shown with "MostrarIVA" = "Si"
    QVBoxLayout* zonaRejilla_ = nullptr;
    std::unique_ptr<TeclasRetenidas> retenidas_;
    tpv::EscaneoEnCelda escaneo_; // the scanner's run in the lines, told from what the cell held
    // the keys sent to the till while a message box is on its way over it, kept by retenidas_
    std::unique_ptr<dlg::VigiaMensajes> vigia_;
    QEvent* reenviado_ = nullptr; // the key teclaEntregada delivers
    bool entregando_ = false;     // a key of the till is being acted on
    bool volcando_ = false;
    bool intentoProgramado_ = false;  // the next try of a reading that waits for a busy file is on its way
    bool volviendoSinTeclas_ = false; // back from a quick creation before the main window has the keys again
};
