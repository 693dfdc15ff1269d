#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// "Importación de Datos de otras Empresas": copies the records of one table at a time from another company file, the
// origin, into the open company (utilidades::ImportarDatos): the overwrite choice for keys the open company holds
// already (the questions of "Preguntar" all come before anything is written), the sale prices alone for the articles,
// and a final message with the count. The shared company handle stays open when the window closes.
class frmImportacionDatos : public QWidget
{
    Q_OBJECT
public:
    explicit frmImportacionDatos(QWidget* parent = nullptr);

    // Shows the origin company's "Codigo", "Nombre", "Razon Social" and "Año" from the file named in bdCampo(0).
    void actualiza_emp_origen();

    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* bdCampo = nullptr; // element 0, the origin file
    QToolButton* btnAbrir = nullptr;
    std::array<QLabel*, 4> etiNombre{};
    QComboBox* comFichero = nullptr;
    QComboBox* comSobreescribir = nullptr;
    QCheckBox* chkPrecios = nullptr;
    QCheckBox* chkResumen = nullptr;
    QProgressBar* pbTraspaso = nullptr;
    QPushButton* btnProcesar = nullptr;
    QPushButton* btnCerrar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void carga_listas();
    void Form_Load();
    void bdCampo_LostFocus();
    void btnAbrir_Click();
    void comFichero_Click();
    void btnProcesar_Click();
    void avance(int porcentaje);

    QString mostrado_; // the file whose company the labels show
    bool cargada_ = false;
};
