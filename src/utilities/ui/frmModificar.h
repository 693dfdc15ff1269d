#pragma once

#include "platform/db/TableDef.h"
#include "utilities/ModificacionMasiva.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

// The bulk change of one numeric field of many records of `tabla` ("Articulos", "Clientes", "Proveedores"): the
// field, the operation, the records (all, one or two ranges, or a text search) and the rounding are chosen here,
// and "&Iniciar Proceso" runs utilidades::ModificarRegistros, which writes in one transaction and gives the list of
// every record changed with its value before and after. `modelo` chooses the price modes of the articles (9001 the
// tariffs, 9002 composites from their components, 9003 and 9004 pesetas to euros, 9005 prices from the margin).
// Ctrl+S closes the window.
class frmModificar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString tabla READ tablaModificada WRITE setTabla)
    Q_PROPERTY(int modelo READ modeloModificado WRITE setModelo)
public:
    explicit frmModificar(QWidget* parent = nullptr);

    // The public members, set by the opener before the window is shown.
    QString tabla;
    int32_t modelo = 0;
    QString tablaModificada() const { return tabla; }
    void setTabla(const QString& t) { tabla = t; }
    int modeloModificado() const { return modelo; }
    void setModelo(int m) { modelo = m; }

    QLabel* etiCampo(int i) const { return etiCampo_.at(i); }
    QComboBox* comCampoModificar = nullptr;
    QGroupBox* frameNuevoValor = nullptr;
    QRadioButton* optAumentaPorcentaje = nullptr;
    QRadioButton* optAumentaFijo = nullptr;
    QRadioButton* optDisminuyePorcentaje = nullptr;
    QRadioButton* optDisminuyeFijo = nullptr;
    QRadioButton* optEstableceFijo = nullptr;
    QRadioButton* optFuncion = nullptr;
    std::array<QLineEdit*, 6> bdCampo{};
    std::map<int, QSpinBox*> updownCampo; // 0 and 2
    QComboBox* comFuncion = nullptr;
    QComboBox* comOperador = nullptr;
    QRadioButton* optTodos = nullptr;
    QRadioButton* optSeleccion = nullptr;
    QGroupBox* frameSeleccion = nullptr;
    std::array<QCheckBox*, 2> chkSeleccion{};
    std::array<QComboBox*, 2> comSeleccion{};
    std::array<QLabel*, 2> etiDesde{};
    std::array<QLineEdit*, 2> txtDesde{};
    std::array<QLabel*, 2> etiHasta{};
    std::array<QLineEdit*, 2> txtHasta{};
    QRadioButton* optBusqueda = nullptr;
    QGroupBox* frameBusqueda = nullptr;
    QComboBox* comBusqueda = nullptr;
    QLineEdit* texBusqueda = nullptr;
    QRadioButton* optBusEmpieza = nullptr;
    QRadioButton* optBusContiene = nullptr;
    QRadioButton* optBusTermina = nullptr;
    QCheckBox* chkRedondear = nullptr;
    QCheckBox* chkResumen = nullptr;
    QCheckBox* chkAjustar = nullptr;
    QTreeWidget* lvModificar = nullptr;
    QProgressBar* pbModificar = nullptr;
    std::array<QPushButton*, 2> btnComando{};

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void construir();
    QWidget* construirNuevoValor();
    QWidget* construirSeleccion();
    QWidget* construirBusqueda();
    void Form_Load();
    void prepara_formulario();
    void ajustarModo();
    void procesar();
    void mostrarResultado(const utilidades::ResultadoModificar& r);

    void comCampoModificar_Click();
    void operacion_Click(QRadioButton* opcion);
    void optTodos_Click();
    void optSeleccion_Click();
    void optBusqueda_Click();
    void chkSeleccion_Click(int i);
    bool teclaRango(QLineEdit* caja, QEvent* e);
    // The leave step of a range box: the number tidied, the date checked; false when the date is refused.
    bool salirDeRango(QLineEdit* caja);
    int filaDeRango(QLineEdit* caja) const;
    void avance(int porcentaje);

    std::map<int, QLabel*> etiCampo_;
    QButtonGroup* operaciones_ = nullptr;
    QHash<QString, db::TipoCampo> tipos_;
    bool cargada_ = false;
    bool cerrando_ = false;
};
