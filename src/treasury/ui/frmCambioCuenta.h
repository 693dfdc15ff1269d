#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;

// The account of one receipt of the remittance, corrected: its four boxes checked with the control digits
// ("ComprobarDC") and stored padded, the receipt's IBAN recomputed. A receipt whose IBAN is foreign has its account
// stored as typed: Spain's control digits are neither checked nor written. The opener sets `Recibo` and the four
// boxes.
class frmCambioCuenta : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int Recibo READ Recibo WRITE setRecibo)
public:
    explicit frmCambioCuenta(QWidget* parent = nullptr);

    int Recibo() const { return recibo_; }
    void setRecibo(int recibo) { recibo_ = recibo; }

    QLineEdit* txtEntidadFila = nullptr;
    QLineEdit* txtSucursalFila = nullptr;
    QLineEdit* txtDCFila = nullptr;
    QLineEdit* txtCuentaFila = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    void btnAceptar_Click();

private:
    int32_t recibo_ = 0;
};
