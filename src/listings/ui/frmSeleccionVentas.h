#pragma once

#include "common/VentanaLista.h"
#include "listings/ui/ControlesListados.h"

#include <array>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolBar;

namespace listados {
struct PeticionHistorial;
}

// The sales or purchase history of articles ("Selección de Ventas", "Selección de Compras"): the opener sets "tipo"
// ("Ventas" or another side) and, to select by family, "modelo" ("Familia"); F5 lists every line of the side that
// names each article, with subtotals and four sums (the history rules of listings/). A double click or Enter on a
// document row opens its document.
class frmSeleccionVentas : public VentanaLista
{
    Q_OBJECT
    Q_PROPERTY(QString tipo MEMBER tipo)
    Q_PROPERTY(QString modelo MEMBER modelo)

public:
    explicit frmSeleccionVentas(QWidget* padre = nullptr);
    ~frmSeleccionVentas() override;

    QString tipo;
    QString modelo;

    void Listar();
    void ImprimirListado() override;
    void Seleccion();
    void GuardarEnFichero();
    void Fuente() { CambiarFuente(); }
    void AbrirDocumento();
    listados::PeticionHistorial Peticion() const;

protected:
    void Form_Load() override { Inicializar(); }
    void Form_Activate() override;
    void Llenar() override { Listar(); }
    void ImprimirSeleccion() override { Seleccion(); }
    void IntroEnLista() override;

private:
    void construir();
    QLayout* construirSeleccion();
    QLayout* construirSumas();
    void Inicializar();
    bool listar();
    void chkSeleccion_Click(int i);
    void vaciarSumas();
    QString sumasLinea(int a, int b) const;

    QToolBar* toolListados = nullptr;
    std::array<QLabel*, 3> txtSeleccion{};
    std::array<listados::ui::FilaControles, 3> filas_;
    QCheckBox* chkSubtotales = nullptr;
    QLineEdit* bdCampo0 = nullptr;
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLabel*> etiNombre;
    bool primeraActivacion_ = true;
};
