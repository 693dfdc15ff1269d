#pragma once

#include "common/CrearEmpresa.h"

#include <QWidget>

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace shell {
struct FichaEmpresa;
}

// The company record window "Datos de Empresa": shows and edits the open company's row of "Datos Empresa";
// with `AltaRapida` set (the number proposed for a new company) it enters a new company, which is created when
// it is saved. Boxes are the array `bdCampo` by the fixed indexes the rest of the program uses.
class frmEmpresas : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString AltaRapida READ AltaRapida WRITE setAltaRapida)
    Q_PROPERTY(int CreandoAlta READ CreandoAlta WRITE setCreandoAlta)
    Q_PROPERTY(QString CodigoBusqueda READ CodigoBusqueda WRITE setCodigoBusqueda)
public:
    explicit frmEmpresas(QWidget* parent = nullptr);
    ~frmEmpresas() override;

    QString AltaRapida() const { return altaRapida_; }
    void setAltaRapida(const QString& v) { altaRapida_ = v; }
    int CreandoAlta() const { return creandoAlta_; }
    void setCreandoAlta(int v) { creandoAlta_ = v; }
    QString CodigoBusqueda() const { return codigoBusqueda_; }
    void setCodigoBusqueda(const QString& v) { codigoBusqueda_ = v; }

    void limpia_pestaña_general();
    void limpia_todo();

    // The commands of the toolbar and of Ctrl+G, Ctrl+C and Ctrl+S. `guardar_registro` first takes the edit in
    // progress (the leave step of the focused box); it is true when the save was done or had nothing to write,
    // false when it was refused or failed.
    bool guardar_registro();
    void cancelar_edicion();
    void salir();

    bool Modificado() const { return modificado_; }
    bool Anadiendo() const { return anadiendo_; }

    // The boxes by their index (nullptr for an index without a box).
    QWidget* bdCampo(int indice) const;

    QTabWidget* tabFichero = nullptr;
    QComboBox* comEstado = nullptr;
    QCheckBox* chkRapidos = nullptr;
    QToolBar* toolFichero = nullptr;
    QTimer* timerBuscar_21 = nullptr;
    std::array<QLabel*, 30> etiCampo{};
    std::array<QLabel*, 30> etiNombre{};
    std::array<QToolButton*, 30> btnBuscar{};

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void construir();
    QWidget* crearPestanaGeneral();
    QWidget* crearPestanaConfiguracion();
    void inicializar_textos();
    void habilitar_controles();
    void deshabilitar_controles();
    // The window without a company to show: emptied, neither editing nor adding, only help and exit enabled.
    void vaciar();
    void controlesHabilitados(bool habilitados);
    void botonesEdicion(bool habilitados);
    bool preguntar_guardar(); // true: cancelled
    bool mostrar_registro();
    std::optional<FilaEmpresa> leerRegistro(std::array<QString, 2>& nombres) const;
    void ponerRegistro(const std::optional<FilaEmpresa>& fila, const std::array<QString, 2>& nombres);
    shell::FichaEmpresa ficha() const;
    void ponerFicha(const shell::FichaEmpresa& f);
    void Form_Load();
    void Form_Activate();
    void entrarNuevaEmpresa();
    void marcarModificado();
    void buscarCliente(int indice);
    bool salirDeCaja(int indice);
    bool alPerderFoco(int indice);
    void alGanarFoco(int indice);
    void tabFichero_Click();
    void mover(QWidget* desde, bool adelante);
    bool teclaEnter(QWidget* w);
    bool teclaEsc(QWidget* w);
    int indiceDe(const QObject* w) const;
    QString texto(int indice) const;
    void ponerTexto(int indice, const QString& t);
    void pistaBarra(int boton);

    std::array<QWidget*, 30> cajas_{};
    QList<QWidget*> orden_;
    QAction* accGuardar_ = nullptr;
    QAction* accCancelar_ = nullptr;
    QAction* accAyuda_ = nullptr;
    QAction* accSalir_ = nullptr;

    // The company row as the window read it, or as its own save stored it: a save writes over only that.
    std::optional<FilaEmpresa> leida_;
    QString altaRapida_;
    int creandoAlta_ = 0;
    QString codigoBusqueda_;
    bool modificado_ = false;
    bool anadiendo_ = false;
    bool cargaCorrecta_ = false;
    bool hayRegistros_ = false;
    bool cargada_ = false;
    bool altaPreparada_ = false;
    bool cargando_ = false;
    bool cerrando_ = false;
};
