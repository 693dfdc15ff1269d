#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// "Seleccionar Carpeta": the folder chooser that ElegirCarpeta opens for a folder box. The drive list
// `driveCarpetas` holds the mounted volumes; the folder list `dirCarpetas` shows the path of its current folder and
// that folder's subfolders, and Enter or a double click on an entry opens it; typing the first letters of a name
// moves to it. "&Aceptar" gives the folder the list is
// opened at (an entry only highlighted is not taken); "&Cancelar", Esc and the close box give no folder. The opener
// sets `carpeta` and reads `Eleccion` and `Resultado` once the dialog has closed.
class frmCarpetas : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString carpeta READ carpeta WRITE setCarpeta)
    Q_PROPERTY(bool Eleccion READ Eleccion)
    Q_PROPERTY(QString Resultado READ Resultado)
public:
    explicit frmCarpetas(QWidget* parent = nullptr);

    QString carpeta() const { return carpeta_; }
    void setCarpeta(const QString& c) { carpeta_ = c; }
    bool Eleccion() const { return eleccion_; }
    QString Resultado() const { return resultado_; }

    // The folder the list is opened at; the empty text before any.
    QString carpetaActual() const { return actual_; }

    QLabel* etiCampo = nullptr;
    QComboBox* driveCarpetas = nullptr;
    QListWidget* dirCarpetas = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void situa_carpeta();
    void driveCarpetas_Change();
    void btnAceptar_Click();
    void btnCancelar_Click();
    // Opens the folder list at `ruta`; false, showing why, when it cannot be read.
    bool abrirCarpeta(const QString& ruta);
    void seleccionarUnidad(const QString& ruta);

    QString carpeta_;
    QString resultado_;
    bool eleccion_ = false;
    QString actual_;
    bool cargada_ = false;
};
