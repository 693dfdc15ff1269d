#pragma once

#include "labels/HojaEtiquetas.h"
#include "labels/ImprimirEtiqueta.h"

#include <QWidget>

#include <array>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

// What the two label windows share (frmEtiquetas, frmEtiquetasArticulos): the public members `tabla`,
// `NombreDocumento` and `NumeroDocumento`; the range boxes with their names beside them, the search and the hint;
// the copies, the start row and column, the printer with its set-up and the sheet options; the article models and
// their prices; the keys of the window (Ctrl+S closes, F4 searches, Enter and Esc move, Enter presses a button);
// the labels of a document's lines; the load, the activation and the closing.
class VentanaEtiquetas : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)
    Q_PROPERTY(QString NumeroDocumento MEMBER NumeroDocumento)

public:
    QString tabla;
    QString NombreDocumento;
    QString NumeroDocumento;

    QLabel* etiCampo(int indice) const;
    QLineEdit* bdCampo(int indice) const;

    QComboBox* comCampoBusqueda = nullptr;
    std::array<QLabel*, 3> etiNombre{};
    std::array<QToolButton*, 3> btnBuscar{};
    QWidget* UpDown1 = nullptr;
    QComboBox* comImpresora = nullptr;
    QToolButton* btnPropiedades = nullptr;
    QPushButton* btnOpciones = nullptr;
    QRadioButton* optModelo1 = nullptr;
    QRadioButton* optModelo2 = nullptr;
    QRadioButton* optModelo3 = nullptr;
    QRadioButton* optModelo4 = nullptr;
    QComboBox* comPVP2 = nullptr;
    QComboBox* comPVP3 = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSalir = nullptr;
    QTimer* timerBuscar = nullptr; // timerBuscar(1)

    virtual void btnImprimir_Click() = 0;
    void btnBuscar_Click(int indice);
    void btnOpciones_Click();
    void btnPropiedades_Click();
    void comImpresora_Click(int indice);
    void btnSalir_Click();
    void timerBuscar_Timer();
    // The labels of the lines of the document named by NombreDocumento and NumeroDocumento, with the copies and
    // the start place of the window. The event loop runs after every label; meanwhile the print button and the
    // printer list are disabled and a second run is refused; closing the window ends the run first.
    void ImprimirEtiquetasDocumento();

    // What each label of a run is asked to be: the kind of the window's table, the model, the search field, the
    // prices and the lines the window shows now.
    etiquetas::SolicitudEtiqueta solicitud() const;

protected:
    // `copias`: the index of the caption of the copies box; `opciones`: the caption of the options button.
    VentanaEtiquetas(int copias, const QString& opciones, QWidget* parent);

    // --- the window's own steps ------------------------------------------------------------------------------
    virtual void Form_Load() = 0;
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload() {}
    // Whether the window draws address and free-text labels (frmEtiquetas) or article labels only.
    virtual bool direcciones() const = 0;
    virtual std::array<QString, 4> lineasLibres() const { return {}; }
    // A key the window takes before its controls (F5, F10, Enter in a list); true when taken.
    virtual bool teclaPropia(QObject*, int, Qt::KeyboardModifiers) { return false; }

    // --- shared steps of the load and the runs ---------------------------------------------------------------
    // The window's keys, status hints and the range boxes' look-up on every control; called at the end of the load.
    void instalarTeclas();
    // "1" into the copies and the start row and column.
    void copiasEInicio();
    // The installed printers as "name en port", the current one shown, the set-up enabled when there is one.
    void cargarImpresoras();
    // The rows every label window lays out alike: the search field and the two range rows (the name label spanning
    // `anchoNombre` columns) from the top of `rejilla`; the copies with the start row and column; the printer with
    // its set-up.
    void filasRango(QGridLayout* rejilla, int anchoNombre);
    QHBoxLayout* filaCopias();
    QHBoxLayout* filaImpresora();
    // The model choice and the price lists (`etiCampo(0)` or the frame of the model heads them).
    QGroupBox* grupoModelo(const QString& titulo, const QString& nombre);
    // The Tab order of the window's controls, the first that the mode shows getting the focus when it opens.
    void ordenTabulacion(const std::vector<QWidget*>& orden);
    // The article mode: the two search fields, bounds of 13 characters "Desde:" and "Hasta:", the caption.
    void configurarArticulos();
    // The window (its frame inside the main window) takes the size of what its mode shows.
    void ajustarTamano();
    // The document title in place of the first range row: `titulo` in bold.
    void tituloDocumento(const QString& titulo);
    // The start place typed, refused with a message and the focus in its box when it is off the sheet.
    std::optional<etiquetas::PosicionHoja> inicioValido();
    // The copies typed (ValEntero).
    int16_t copias() const;
    // The hourglass off, the loaded mark set (or cleared and the error shown) around the window's own load.
    void cargar(const std::function<void()>& pasos);

    QLabel* crearEtiqueta(int indice, const QString& texto, QWidget* companero = nullptr);
    QLineEdit* crearCaja(int indice, int largo);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    bool cargado_ = false;

private:
    void activar();
    void enfocarPrimero();
    void bdCampo_GotFocus(int indice);
    void bdCampo_LostFocus(int indice);
    void pista(QObject* objeto);
    void cambiarCopias(int paso);

    std::map<int, QLabel*> etiCampos_;
    std::map<int, QLineEdit*> bdCampos_;
    std::vector<QWidget*> ordenFoco_;
    int indiceCopias_;
    bool mostrada_ = false;
    bool imprimiendo_ = false;
    bool cerrarAlTerminar_ = false;
};
