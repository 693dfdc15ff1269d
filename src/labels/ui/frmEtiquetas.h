#pragma once

#include "labels/ui/VentanaEtiquetas.h"

class QComboBox;
class QGroupBox;
class QToolButton;

// The labels window "Etiquetas de ..." in the mode its `tabla` gives for its whole life: address labels of
// "Clientes", "Proveedores", "Dependientes" (or any other table) over a range of codes, free-text labels ("Solo"),
// article labels over a range of references ("Articulos"), or the input of the bank file of customer receipts
// ("Recibos de Clientes"), whose "&Procesar" hands the range, the state, the currency and the folder to the
// writer. With `NombreDocumento` given it prints the labels of that document's lines.
class frmEtiquetas : public VentanaEtiquetas
{
    Q_OBJECT
public:
    explicit frmEtiquetas(QWidget* parent = nullptr);

    QComboBox* comEstado = nullptr;
    QToolButton* btnAbrir = nullptr; // btnAbrir(5)
    QGroupBox* frameModelo = nullptr;

    void btnImprimir_Click() override;
    void btnAbrir_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload() override;
    bool direcciones() const override { return true; }
    std::array<QString, 4> lineasLibres() const override;

private:
    void construir();
    void ConfigurarModo();
    void modoArticulos();
    void modoRecibos();
    void modoSolo();
    void modoDirecciones();
    void LimpiarCampos();
    void ordenControles();
    bool rangoValido();
    void imprimirRango(const etiquetas::PosicionHoja& inicio, int16_t copias);
};
