#pragma once

#include "common/DialogoActivable.h"
#include "pos/ClienteTicket.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "Cliente para Ticket": the customer of a ticket, one code with its name, proposed from the last one accepted.
// The opener runs it modally and reads `Resultado1` (empty when cancelled or closed). The rules are
// tpv::ControladorClienteTicket's.
class frmClienteTicket : public DialogoActivable
{
    Q_OBJECT
    Q_PROPERTY(QString Resultado1 READ Resultado1)
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)

public:
    int CreandoAlta = 0;

    explicit frmClienteTicket(QWidget* padre = nullptr);

    QString Resultado1() const { return c_.Resultado1; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void btnAceptar_Click();
    void buscar();
    void mostrar();

    tpv::ControladorClienteTicket c_;
    bool cargaCorrecta_ = false;
    QLineEdit* bdCampo_1 = nullptr;
    QLabel* etiNombre_1 = nullptr;
    QPushButton* btnBuscar_1 = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QTimer* timerBuscar_1 = nullptr;
};
