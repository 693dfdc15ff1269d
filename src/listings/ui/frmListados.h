#pragma once

#include "common/VentanaLista.h"
#include "listings/ConfiguracionListado.h"
#include "listings/SeleccionListado.h"
#include "listings/ui/ControlesListados.h"
#include "platform/db/TableDef.h"

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;

namespace listados {
class EjecucionListado;
}

// The listing window: the plain listing of a table and every numbered report of the catalogue ("modelo"). The
// opener sets "tabla", "tabla2" (the document kind of a header table) and "modelo" before showing it; the load
// sets it up once (the listing rules), the user chooses columns, selections, order and options, and F5 runs it.
// Printing, the printed selection and the text file take what the list shows. Every rule is in the listing rules
// (listings/); the window reads its controls into a request and shows the run.
class frmListados : public VentanaLista
{
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)
    Q_PROPERTY(QString tabla2 MEMBER tabla2)
    Q_PROPERTY(int modelo MEMBER modelo)

public:
    explicit frmListados(QWidget* padre = nullptr);
    ~frmListados() override;

    QString tabla;
    QString tabla2;
    int modelo = 0;

    void ListarEnPantalla();
    void Imprimir();
    void ImprimirSeleccion() override;
    void ListarEnArchivo();
    using VentanaLista::CambiarFuente;
    // What a run reads from the controls.
    listados::PeticionListado Peticion() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Llenar() override { ListarEnPantalla(); }
    void ImprimirListado() override { Imprimir(); }
    QList<QTreeView*> listasConFuente() const override { return {lvSumas, lvListados}; }

private:
    void construir();
    bool ejecutar();
    QLayout* construirSeleccion();
    QLayout* construirOpciones();
    void ordenTabulacion();
    void aplicarConfiguracion(const listados::ConfiguracionListado& c);
    void chkSeleccion_Click(int i);
    void comSeleccion_Click(int i);
    int16_t txtLimite_KeyPress(int i, int16_t tecla) const;
    bool txtLimite_LostFocus(QLineEdit* caja);
    int filaDeCaja(const QObject* caja) const;
    listados::ReglasFila reglas(int i) const;
    void mostrarEjecucion(const std::shared_ptr<listados::EjecucionListado>& ejecucion);
    void mostrarSumas(const listados::EjecucionListado& e);
    void vaciarEjecucion();
    void ajustarColumnas(const listados::EjecucionListado& e);
    QString pie() const;

    QToolBar* toolListados = nullptr;
    QListWidget* listaCampos = nullptr;
    std::array<QComboBox*, 4> comSeleccion{};
    std::array<listados::ui::FilaControles, 4> filas_;
    QComboBox* comOrden = nullptr;
    QCheckBox* chkSumas = nullptr;
    QCheckBox* chkAsociados = nullptr;
    QLineEdit* bdCampo0 = nullptr;
    std::array<QLabel*, 7> etiCampo{};
    QTreeView* lvSumas = nullptr;
    ModeloLista* modeloSumas_ = nullptr;
    listados::ConfiguracionListado config_;
    std::optional<db::TableDef> definicion_;
    std::shared_ptr<listados::EjecucionListado> ejecucion_;
    bool primeraActivacion_ = true;
};
