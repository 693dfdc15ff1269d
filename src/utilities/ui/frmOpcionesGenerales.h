#pragma once

#include <QWidget>

#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Opciones Generales": the twelve general options that other windows read, shown from the settings store when the
// window opens and all written back whenever it closes (by "&Aceptar" or any other way).
class frmOpcionesGenerales : public QWidget
{
    Q_OBJECT
public:
    explicit frmOpcionesGenerales(QWidget* parent = nullptr);

    QTabWidget* tabFichero = nullptr;
    std::map<QString, QCheckBox*> casillas; // by control name: "chkNIF", ...
    std::map<int, QLineEdit*> bdCampo;      // 7, 8 and 9
    QPushButton* btnAceptar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QCheckBox* casilla(const QString& nombre, const QString& texto, QWidget* padre);
    void Form_Load();
    void guardar();

    bool cargada_ = false;
};
