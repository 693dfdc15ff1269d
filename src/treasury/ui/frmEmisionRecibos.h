/*
 * Declares a window that is also the view its controller works through. The window owns the
 * controller and passes itself to it, and the two then call each other: the window reports user
 * actions, the controller reads and changes the controls by name. The control pointers are public,
 * so outside code can reach the widgets directly. The load belongs to the first show, so a window
 * that has only been constructed is built but not loaded.
 */
#pragma once

#include "treasury/ControladorRemesa.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The remittance window "Emisión de Recibos": the controls of the remittance of customer receipts, whose state
// and operations are remesa::ControladorRemesa. No menu item opens it.
class frmEmisionRecibos : public QWidget, public remesa::VistaRemesa
{
    Q_OBJECT
public:
    explicit frmEmisionRecibos(QWidget* parent = nullptr);
    ~frmEmisionRecibos() override;

    remesa::ControladorRemesa& controlador() { return controlador_; }

    // The pointers are set while the window is constructed and the widgets belong to their Qt
    // parents, so nobody deletes them through these. Each widget's object name equals its member
    // name, and the two must change together.
    QComboBox* cmbFormato = nullptr;
    QDateEdit* txtFechaInicio = nullptr;
    QDateEdit* txtFechaFin = nullptr;
    QDateEdit* txtFechaVencimiento = nullptr;
    QPushButton* cmdMostrar = nullptr;
    QPushButton* cmdProcesar = nullptr;
    QPushButton* btnSalir = nullptr;
    QProgressBar* pbListados = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QComboBox* comEstado = nullptr;
    QLineEdit* bdCampo = nullptr;
    QPushButton* cmdExaminar = nullptr;
    QListWidget* lstResultados = nullptr;
    QLineEdit* txtNumeroMarcados = nullptr;
    QLineEdit* txtImporteMarcados = nullptr;
    QTableWidget* gridListados = nullptr;
    QCheckBox* chkIdentificadorAcreedor = nullptr;
    QLineEdit* txtIdentificadorAcreedor = nullptr;
    QLineEdit* txtCodigoComercialAcreedor = nullptr;
    QLineEdit* txtNombreAcreedor = nullptr;
    QCheckBox* chk_RellenarBic = nullptr;
    QLineEdit* txtEntidad = nullptr;
    QLineEdit* txtSucursal = nullptr;
    QLineEdit* txtDC = nullptr;
    QLineEdit* txtCuenta = nullptr;
    QLineEdit* txtIban = nullptr;
    QPushButton* cmdCalculoIban = nullptr;

    // VistaRemesa
    QString texto(const QString& control) const override;
    // The view methods that write are meant for the controller; they avoid raising the handlers
    // that a user's action would.
    void ponerTexto(const QString& control, const QString& texto) override;
    bool marcado(const QString& casilla) const override;
    void ponerMarcado(const QString& casilla, bool marcado) override;
    QDate fecha(const QString& control) const override;
    void ponerFecha(const QString& control, const QDate& fecha) override;
    void habilitar(const QString& control, bool habilitado) override;
    void vaciarLista() override;
    void anadirFila(const QString& texto) override;
    int filas() const override;
    bool seleccionada(int fila) const override;
    void seleccionar(int fila, bool seleccionada) override;
    void progreso(bool visible, int valor) override;
    void ponerRejilla(const QList<QStringList>& filas) override;
    void cambiarCuenta(int32_t recibo, const QString& entidad, const QString& sucursal, const QString& dc,
                       const QString& cuenta) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void construir();
    QWidget* paginaRecibos();
    QWidget* paginaConfiguracion();

    // Destroyed before the QWidget base deletes the child widgets, so the controls still exist
    // while the controller is being destroyed.
    remesa::ControladorRemesa controlador_;
    // Set at the first show and never cleared, so the load happens once in the window's life.
    bool cargada_ = false;
    // Set when the close has run the unload, which needs cargada_ to be true first.
    bool descargada_ = false;
};
