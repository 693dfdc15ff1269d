#pragma once

#include "documents/ui/VentanaCabecera.h"
#include "pos/FacturarTicket.h"

class QComboBox;
class QKeyEvent;

// "Facturar un Ticket": a stored ticket turned into a paid sales invoice for a customer chosen now. The window
// holds the two code fields with their labels and searches, the print format and the print option; the rules
// are tpv::ControladorFacturarTicket's. It stays open for the next ticket.
class frmFacturarTicket : public VentanaCabecera
{
    Q_OBJECT
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)

public:
    int CreandoAlta = 0;

    explicit frmFacturarTicket(QWidget* padre = nullptr);

    tpv::ControladorFacturarTicket& controlador() { return c_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    QWidget* campo(int indice, int longitud, QWidget* padre) override;
    QLabel* etiqueta(int indice, QWidget* padre) override;
    void btnBuscar_Click(int indice) override;
    QString tablaTercero() const override { return QStringLiteral("Clientes"); }
    void ejecutar(const QString&) override {}
    QString pistaBoton(const QString&) const override { return QString(); }

    void btnAceptar_Click();
    void bdCampo_LostFocus(int indice);
    bool tecla(QKeyEvent* e, QWidget* foco);
    void mostrar();

    tpv::ControladorFacturarTicket c_;
    QComboBox* comFormatoImpresion = nullptr;
    QComboBox* comOpcionesImpresion = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;
};
