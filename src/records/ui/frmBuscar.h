#pragma once

#include "records/ModeloBusqueda.h"

#include "common/DialogoActivable.h"
#include <QString>

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The search dialog over one table: lists all its rows, or those whose chosen field starts with, contains or
// ends with a typed text, and returns the first two column texts of the row the user chooses. The opener sets
// `tabla`, `Campo1`, `Campo2` and as needed `CampoBusqueda`, `Actualiza`, `SeleccionMultiple`, `NoCompuestos`
// and `modelo`, runs it modally and reads `Eleccion`, `Resultado1` and `Resultado2`. The query and the cells
// are the ModeloBusqueda's.
class frmBuscar : public DialogoActivable
{
    Q_OBJECT
    Q_PROPERTY(QString tabla READ tabla WRITE setTabla)
    Q_PROPERTY(QString Campo1 READ Campo1 WRITE setCampo1)
    Q_PROPERTY(QString Campo2 READ Campo2 WRITE setCampo2)
    Q_PROPERTY(bool Actualiza READ Actualiza WRITE setActualiza)
    Q_PROPERTY(QString CampoBusqueda READ CampoBusqueda WRITE setCampoBusqueda)
    Q_PROPERTY(bool SeleccionMultiple READ SeleccionMultiple WRITE setSeleccionMultiple)
    Q_PROPERTY(bool NoCompuestos READ NoCompuestos WRITE setNoCompuestos)
    Q_PROPERTY(int modelo READ modelo WRITE setModelo)
    Q_PROPERTY(bool Eleccion READ Eleccion)
    Q_PROPERTY(QString Resultado1 READ Resultado1)
    Q_PROPERTY(QString Resultado2 READ Resultado2)
public:
    explicit frmBuscar(QWidget* parent = nullptr);
    ~frmBuscar() override;

    QString tabla() const { return tabla_; }
    void setTabla(const QString& v) { tabla_ = v; }
    QString Campo1() const { return campo1_; }
    void setCampo1(const QString& v) { campo1_ = v; }
    QString Campo2() const { return campo2_; }
    void setCampo2(const QString& v) { campo2_ = v; }
    bool Actualiza() const { return actualiza_; }
    void setActualiza(bool v) { actualiza_ = v; }
    QString CampoBusqueda() const { return campoBusqueda_; }
    void setCampoBusqueda(const QString& v) { campoBusqueda_ = v; }
    // Kept; the list lets one row be chosen at a time whatever it says.
    bool SeleccionMultiple() const { return seleccionMultiple_; }
    void setSeleccionMultiple(bool v) { seleccionMultiple_ = v; }
    bool NoCompuestos() const { return noCompuestos_; }
    void setNoCompuestos(bool v) { noCompuestos_ = v; }
    int modelo() const { return modelo_; }
    void setModelo(int v) { modelo_ = v; }
    bool Eleccion() const { return eleccion_; }
    QString Resultado1() const { return resultado1_; }
    QString Resultado2() const { return resultado2_; }

    // Runs the search (Enter in the text, F5, "Actualizar").
    void muestra_registros();

    QRadioButton* optTodos = nullptr;
    QRadioButton* optBusqueda = nullptr;
    QGroupBox* frameBusqueda = nullptr;
    QComboBox* comCampoBusqueda = nullptr;
    QRadioButton* optBusEmpieza = nullptr;
    QRadioButton* optBusContiene = nullptr;
    QRadioButton* optBusTermina = nullptr;
    QLineEdit* texBusqueda = nullptr;
    QTreeWidget* lvRegistros = nullptr;
    QPushButton* btnSeleccionar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnActualizar = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void prepara_columnas();
    void Form_Load() override;
    void Form_Activate() override;
    void elegir();
    void opcionBusqueda();

    QString tabla_;
    QString campo1_;
    QString campo2_;
    bool actualiza_ = false;
    QString campoBusqueda_;
    bool seleccionMultiple_ = false;
    bool noCompuestos_ = false;
    int modelo_ = 0;
    bool eleccion_ = false;
    QString resultado1_;
    QString resultado2_;

    std::unique_ptr<fichas::ModeloBusqueda> columnas_;
};
