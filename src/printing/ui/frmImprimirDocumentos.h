#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

// The print dialog: the record a window shows printed through the print format chosen there, on the printer
// chosen in its list, in the number of copies typed. The opener sets `tabla` (the header table of a document,
// "Cabecera Facturas de Venta", or the single table of a treasury record), `CodigoFormato`, `CodigoRegistro`
// (the record's key as text) and `etiFormato2` (the format as its menu shows it, "3 - Factura") and shows it
// modally. A print that goes through closes the dialog; after a failure it stays, to choose again. The files a
// print to PDF wrote are named in the main window's status bar and in a message before the dialog closes.
class frmImprimirDocumentos : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString tabla READ tabla WRITE setTabla)
    Q_PROPERTY(int CodigoFormato READ CodigoFormato WRITE setCodigoFormato)
    Q_PROPERTY(QString CodigoRegistro READ CodigoRegistro WRITE setCodigoRegistro)
    Q_PROPERTY(QString etiFormato2 READ textoFormato WRITE setTextoFormato)

public:
    explicit frmImprimirDocumentos(QWidget* parent = nullptr);

    QString tabla() const { return tabla_; }
    void setTabla(const QString& t) { tabla_ = t; }
    int CodigoFormato() const { return codigoFormato_; }
    void setCodigoFormato(int c) { codigoFormato_ = c; }
    QString CodigoRegistro() const { return codigoRegistro_; }
    void setCodigoRegistro(const QString& c) { codigoRegistro_ = c; }
    QString textoFormato() const;
    void setTextoFormato(const QString& t);

    void btnImprimir_Click();

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void construir();
    void Form_Load();
    void btnPropiedades_Click();
    void comImpresora_Click(int indice);
    void cambiarCopias(int paso);

    QLabel* etiFormato1 = nullptr;
    QLabel* etiFormato2_ = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* comImpresora = nullptr;
    QLabel* etiCampo = nullptr;
    QLineEdit* texCopias = nullptr;
    QWidget* updownCopias = nullptr;
    QRadioButton* optActual = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSalir = nullptr;
    QToolButton* btnPropiedades = nullptr;

    QString tabla_;
    int codigoFormato_ = 0;
    QString codigoRegistro_;
    bool cargada_ = false;
    bool imprimiendo_ = false;
    bool cerrarAlTerminar_ = false;
};
