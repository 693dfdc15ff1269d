#pragma once

#include "conversion/FacturarAlbaranes.h"

#include <QWidget>

#include <map>
#include <memory>

class QAction;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolBar;
class QTreeWidget;

// The window that invoices a customer's pending delivery notes (frmFacturarCliente, "Facturar un cliente") or
// registers a supplier's (frmFacturarProveedor, "Registrar Albaranes de un Proveedor"): the header of the new
// invoice, the grids of the available and the selected notes with the buttons between them, their totals, the
// schedule of receipts (payments) and, on the sales side, what to print after saving. One class serves both
// sides; every rule is the controller's (conversion/FacturarAlbaranes.h), which the window mirrors into its
// controls after every call. Its opener sets `NombreDocumento`; it loads when first shown.
class VentanaFacturarAlbaranes : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)

public:
    QString NombreDocumento;

    explicit VentanaFacturarAlbaranes(documentos::Lado lado, QWidget* padre = nullptr);
    ~VentanaFacturarAlbaranes() override;

    // The controller once the window has loaded (nullptr before, or after a failed load).
    conversion::ControladorFacturarAlbaranes* controlador() const { return c_.get(); }

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void construir();
    void construirBarra();
    void construirCabecera(QGridLayout* g);
    QWidget* construirPestanaEnvio();
    QWidget* construirPestanaRecibos();
    QWidget* construirSeleccion();
    QWidget* campo(int indice, int longitud, QWidget* padre);
    QLabel* etiqueta(int indice, QWidget* padre);
    void filaCodigo(QGridLayout* g, int fila, int indice, QWidget* padre);
    QTableWidget* rejilla(const char* nombre, QWidget* padre);

    void Form_Load();
    void Form_Activate();
    void cerrar();
    void FormatearRejillas();
    void mostrar();
    void mostrarRejilla(QTableWidget* g, const std::vector<conversion::FilaAlbaran>& filas, int actual);
    void ponerEstado();
    void Habilitar(bool si);
    void ejecutar(const QString& clave);
    void Anadir();
    void Salir();
    bool teclaVentana(QKeyEvent* evento, QWidget* foco);
    void bdCampo_GotFocus(int indice);
    void bdCampo_LostFocus(int indice);
    void btnBuscar_Click(int indice);
    void tabFichero_Click(int indice);
    void mover(void (conversion::ControladorFacturarAlbaranes::*orden)(), QTableWidget* foco);
    void darFoco();
    QString pistaBoton(const QString& clave) const;

    documentos::Lado lado_;
    std::unique_ptr<conversion::ControladorFacturarAlbaranes> c_;
    bool CargaCorrecta = false;
    bool cargado_ = false;
    bool cerrando_ = false;
    bool volcando_ = false;

    QToolBar* toolFichero = nullptr;
    std::map<QString, QAction*> botones_;
    std::map<int, QWidget*> bdCampo;
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QPushButton*> btnBuscar;
    std::map<int, QLabel*> etiImportes;
    std::map<int, QTimer*> timerBuscar;
    QTabWidget* tabFichero = nullptr;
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
