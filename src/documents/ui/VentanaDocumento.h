#pragma once

#include "documents/ControladorDocumento.h"

#include <QWidget>

#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolBar;
class QVBoxLayout;
class QGridLayout;
class RejillaLineas;

// The window of the quotes, orders and delivery notes, sales (frmDocVentas) and purchases (frmDocCompras): its
// controls, their events and the calls into the document controller. Its opener sets `NombreDocumento` (and
// `CodigoBusqueda` to show one document) before showing it; it loads when first shown.
class VentanaDocumento : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)
    Q_PROPERTY(QString CodigoBusqueda MEMBER CodigoBusqueda)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)

public:
    QString NombreDocumento;
    QString CodigoBusqueda;
    int CreandoAlta = 0;

    ~VentanaDocumento() override;

    // The controller of the window once it has loaded (nullptr before, or after a failed load).
    documentos::ControladorDocumento* controlador() const { return doc_.get(); }

    void habilita_todo();
    void inhabilita_todo();
    void limpia_bases();

protected:
    VentanaDocumento(documentos::Lado lado, const QString& clase, const QString& titulo, QWidget* padre);

    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void construir();
    void construirCabecera(QGridLayout* g);
    QWidget* construirPestanaEnvio();
    QWidget* construirPestanaUtiles();
    void construirTotales(QVBoxLayout* v);
    void construirBarra();
    QWidget* campo(int indice, int longitud, QWidget* padre);
    QLabel* etiqueta(int indice, QWidget* padre);

    void Form_Load();
    void Form_Activate();
    void cerrar();
    void colocar_controles();
    void formatear_rejillas();
    void mostrar();
    void ponerEstado();
    void ponerTotales();
    void ejecutar(const QString& clave);
    // `foco`: the control the key was typed in.
    bool teclaVentana(QKeyEvent* evento, QWidget* foco);
    void bdCampo_GotFocus(int indice);
    void bdCampo_LostFocus(int indice);
    void btnBuscar_Click(int indice);
    void habilitar(bool si);
    void pistas(int activa);
    QString pistaBoton(const QString& clave) const;
    QString textoDe(int indice) const;

    documentos::Lado lado_;
    std::unique_ptr<documentos::ControladorDocumento> doc_;
    bool cargado_ = false;
    bool carga_correcta = false;
    bool cerrando_ = false;

    QToolBar* toolFichero = nullptr;
    std::map<QString, QAction*> botones_;
    QMenu* menuImprimir_ = nullptr;
    std::map<int, QWidget*> bdCampo;
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QPushButton*> btnBuscar;
    std::map<int, QLabel*> etiImportes;
    std::map<int, QTimer*> timerBuscar;
    QCheckBox* chkFacturado = nullptr;
    QTabWidget* tabFichero = nullptr;
    QComboBox* comConvertir = nullptr;
    QPushButton* btnConvertir = nullptr;
    QPushButton* btnArtNuevo = nullptr;
    QPushButton* btnArtEliminar = nullptr;
    RejillaLineas* gridArticulos = nullptr;
    QTableWidget* gridBases = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QVBoxLayout* zonaRejilla_ = nullptr; // the line grid goes here once the lines exist, at load
};
