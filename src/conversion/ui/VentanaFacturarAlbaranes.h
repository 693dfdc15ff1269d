#pragma once

#include "conversion/FacturarAlbaranes.h"
#include "documents/ui/VentanaCabecera.h"

#include <memory>

class QComboBox;
class QKeyEvent;
class QTableWidget;
class QTreeWidget;

// The window that invoices a customer's pending delivery notes (frmFacturarCliente, "Facturar un cliente") or
// registers a supplier's (frmFacturarProveedor, "Registrar Albaranes de un Proveedor"): the header of the new
// invoice, the grids of the available and the selected notes with the buttons between them, their totals, the
// schedule of receipts (payments) and, on the sales side, what to print after saving. One class serves both
// sides; every rule is the controller's (conversion/FacturarAlbaranes.h), which the window mirrors into its
// controls after every call. Its opener sets `NombreDocumento`; it loads when first shown (VentanaCabecera).
class VentanaFacturarAlbaranes : public VentanaCabecera
{
    Q_OBJECT

public:
    explicit VentanaFacturarAlbaranes(documentos::Lado lado, QWidget* padre = nullptr);
    ~VentanaFacturarAlbaranes() override;

    // The controller once the window has loaded (nullptr before, or after a failed load).
    conversion::ControladorFacturarAlbaranes* controlador() const { return c_.get(); }

private:
    void construir();
    void construirCabecera(QGridLayout* g);
    QWidget* construirPestanaEnvio();
    QWidget* construirPestanaRecibos();
    QWidget* construirSeleccion();
    QWidget* campo(int indice, int longitud, QWidget* padre) override;
    QLabel* etiqueta(int indice, QWidget* padre) override;
    QTableWidget* rejilla(const char* nombre, QWidget* padre);

    void Form_Load() override;
    void Form_Activate() override;
    void FormatearRejillas();
    void mostrar();
    void mostrarRejilla(QTableWidget* g, const std::vector<conversion::FilaAlbaran>& filas, int actual);
    void ponerEstado() override;
    void Habilitar(bool si);
    void ejecutar(const QString& clave) override;
    void Anadir();
    void Salir();
    bool esTeclaDeVentana(const QKeyEvent* e) const override;
    bool teclaVentana(QKeyEvent* evento, QWidget* foco) override;
    bool conReglas() const override { return c_ != nullptr; }
    void cambiarCampo(int indice, const QString& texto) override;
    void ponerNombre(int indice, const QString& texto) override;
    void campoDejado(int indice) override;
    void bdCampo_GotFocus(int indice) override;
    bool puedeCerrar() override;
    QString tablaTercero() const override;
    void tabFichero_Click(int indice);
    void mover(void (conversion::ControladorFacturarAlbaranes::*orden)(), QTableWidget* foco);
    void darFoco();
    QString pistaBoton(const QString& clave) const override;

    std::unique_ptr<conversion::ControladorFacturarAlbaranes> c_;
    bool volcando_ = false;

    QTreeWidget* lvRecibos = nullptr; // lvPagos on the purchase side
    QTableWidget* gridAlbaranesDisponibles = nullptr;
    QTableWidget* gridAlbaranesSeleccionados = nullptr;
    QPushButton* btnAgregar = nullptr;
    QPushButton* btnAgregarTodos = nullptr;
    QPushButton* btnQuitar = nullptr;
    QPushButton* btnQuitarTodos = nullptr;
    QComboBox* comOpcionesImpresion = nullptr;
    QComboBox* comFormatoImpresion = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
};
