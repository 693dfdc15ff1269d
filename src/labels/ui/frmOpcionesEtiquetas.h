#pragma once

#include "common/DialogoActivable.h"
#include "labels/HojaEtiquetas.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The label sheet options "Opciones de Etiquetas": page, margins, label size, distances and font of the sheet, in
// the settings section "Etiquetas". Modal; "&Aceptar" stores and closes, "&Cancelar", Esc or the close box close
// without storing.
class frmOpcionesEtiquetas : public DialogoActivable
{
    Q_OBJECT
public:
    explicit frmOpcionesEtiquetas(QWidget* parent = nullptr);

    std::array<QLineEdit*, etiquetas::kCajasHoja> bdCampo{};
    std::array<QWidget*, etiquetas::kCajasHoja> updownCampo{};
    std::array<QLabel*, etiquetas::kCajasHoja> etiCampo{};
    std::array<QGroupBox*, 6> frameCampo{};
    QComboBox* comFuente = nullptr;
    QCheckBox* chkNegrita = nullptr;
    QCheckBox* chkCursiva = nullptr;
    QCheckBox* chkSubrayado = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    void btnAceptar_Click();
    void btnCancelar_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    QGroupBox* grupo(int indice, const QString& titulo, std::initializer_list<std::pair<int, const char*>> cajas);
    void CargarFuentes();
    void CargarOpciones();
    void GuardarOpciones();
    void Salir();
    void bdCampo_LostFocus(int indice);
    void updownCampo_Change(int indice, int paso);
    void elegirFuente(const QString& nombre);

    bool cargado_ = false;
};
