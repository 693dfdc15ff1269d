#pragma once

#include "common/DialogoActivable.h"
#include "pos/ClienteTicket.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "Cliente para Ticket": the customer of a ticket, one code with its name, proposed from the last one accepted.
// The opener runs it modally and reads `Resultado1` (empty when cancelled or closed). The rules are
// tpv::ControladorClienteTicket's. A missing code the clerk agrees to create opens the customer's window, which a modal
// box over it would keep from the keys: the box closes, saying which code (`ClienteEnAlta`), and its opener shows it
// again once that window has gone, with the code proposed (`CodigoPropuesto`).
class frmClienteTicket : public DialogoActivable
{
    Q_OBJECT
    Q_PROPERTY(QString Resultado1 READ Resultado1)
    Q_PROPERTY(int CreandoAlta READ creandoAlta WRITE ponerCreandoAlta)
    Q_PROPERTY(QString CodigoPropuesto MEMBER CodigoPropuesto)
    Q_PROPERTY(QString ClienteEnAlta READ ClienteEnAlta)

public:
    int CreandoAlta = 0;
    // The code to propose in place of the last one accepted.
    QString CodigoPropuesto;

    explicit frmClienteTicket(QWidget* padre = nullptr);

    QString Resultado1() const { return c_.Resultado1; }
    int creandoAlta() const { return CreandoAlta; }
    // Set by the code check when the clerk agrees to create the customer typed, whose window opens then.
    void ponerCreandoAlta(int indice)
    {
        CreandoAlta = indice;
        altaAbierta_ = altaAbierta_ || indice != 0;
    }
    // The code whose creation the box left the keys to; empty when it closed otherwise.
    QString ClienteEnAlta() const { return enAlta_; }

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
    void dejarAlAlta();

    tpv::ControladorClienteTicket c_;
    bool cargaCorrecta_ = false;
    QString enAlta_;
    bool altaAbierta_ = false; // the check of the code left has just opened the customer's creation
    QLineEdit* bdCampo_1 = nullptr;
    QLabel* etiNombre_1 = nullptr;
    QPushButton* btnBuscar_1 = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QTimer* timerBuscar_1 = nullptr;
};
