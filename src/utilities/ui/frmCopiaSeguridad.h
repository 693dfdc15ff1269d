#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QToolButton;

// "Copias de Seguridad": backs the open company's file up into the archive named after it in a folder, and restores
// it from such an archive. The backup archives what is committed in the file, whoever has it open; the restore takes
// only the entry named after the company file, checks it and puts it in place through the engine, so that other
// copies of the program that have the file open go on with the restored data, and then opens the company again.
// Modal; opened only while no other window is loaded. Ctrl+S closes it.
class frmCopiaSeguridad : public QDialog
{
    Q_OBJECT
public:
    explicit frmCopiaSeguridad(QWidget* parent = nullptr);

    void salir();
    // Shows the company file and its "Nombre".
    void muestra_empresa();

    QToolBar* toolFichero = nullptr;
    std::array<QLabel*, 2> etiNombre{};
    QTabWidget* tabFichero = nullptr;
    std::array<QLineEdit*, 2> bdCampo{};
    std::array<QToolButton*, 2> btnAbrir{};
    QRadioButton* optUnicoFichero = nullptr;
    QRadioButton* optVariosFicheros = nullptr;
    QComboBox* comTamanoMaximo = nullptr; // "comTamañoMaximo"
    QPushButton* btnZip = nullptr;
    QPushButton* btnUnZip = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Form_Load();
    void btnZip_Click();
    void btnUnZip_Click();
    void opciones_Click();

    bool cargada_ = false;
};
