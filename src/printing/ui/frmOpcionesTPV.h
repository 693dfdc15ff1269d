#pragma once

#include <QDialog>

#include <map>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The options of the ticket printer and the cash drawer ("Dipositivos"): model, port, serial parameters and
// control sequences of each device, the ticket format and whether tickets are printed and the drawer opened
// when a ticket is finished. Everything is kept in section "OpcionesTPV" of the settings store; closing the
// window in any way saves the 26 keys, and each test button saves them before it tests. Each communication frame
// also shows the device the chosen port stands on and lets the user choose another one.
class frmOpcionesTPV : public QDialog
{
    Q_OBJECT

public:
    explicit frmOpcionesTPV(QWidget* parent = nullptr);

    void GuardarOpciones();
    void HabilitarImpresoraTickets(bool habilitar);

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void construir();
    QWidget* construirPestanaImpresora();
    QWidget* construirPestanaCajon();
    QLineEdit* campo(int indice, int longitud, QWidget* padre);
    QLabel* etiqueta(int indice, const QString& texto, QWidget* padre);
    void Form_Load();
    void seleccionar(QComboBox* lista, int indice);
    void seleccionarTexto(QComboBox* lista, const QString& texto);

    void construirDispositivo(QGridLayout* rejilla, int fila, QComboBox*& caja, const char* nombre, QComboBox* puertos);
    QString rutaElegida(const QString& puerto) const;
    void mostrarDispositivo(QComboBox* caja, QComboBox* puertos);
    bool elegirDispositivo(QComboBox* caja, QComboBox* puertos);
    void guardarDispositivos();

    void comTicketPuerto_Click();
    void comPuerto_Click();
    void comTicketModelo_Click();
    void comModelo_Click();
    void btnProbarImpresora_Click();
    void btnProbar_Click();

    QTabWidget* tabTPV = nullptr;
    QComboBox* comTicketModelo = nullptr;
    QComboBox* comFormato1 = nullptr;
    QComboBox* comImprimirTickets = nullptr;
    QComboBox* comTicketPuerto = nullptr;
    QComboBox* comModelo = nullptr;
    QComboBox* comPuerto = nullptr;
    QCheckBox* chkAbrirTickets = nullptr;
    QGroupBox* frameTicket = nullptr;
    QGroupBox* frameComTicket = nullptr;
    QGroupBox* frameCajon = nullptr;
    QGroupBox* frameComCajon = nullptr;
    QPushButton* btnProbarImpresora = nullptr;
    QPushButton* btnProbar = nullptr;
    QPushButton* btnAceptar = nullptr;
    std::map<int, QLineEdit*> bdCampo;
    std::map<int, QLabel*> etiCampo;
    // The device each port stands on, for the port chosen in the list above it: one of the devices present or a
    // typed path, checked as the port layer opens it.
    QComboBox* comDispositivoTicket = nullptr;
    QComboBox* comDispositivoCajon = nullptr;
    std::map<QString, QString> rutasElegidas_; // port -> device chosen here, "" for the default; kept on saving
    std::map<QComboBox*, QString> comprobado_; // the text last checked in each device box
    bool centrado_ = false;
    bool enfocado_ = false; // the first control has had the focus given once, at the first showing
};
