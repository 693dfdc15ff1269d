#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

// The company selector: the company files of the program folder with their code, name and year. In open mode
// it opens the highlighted company; in delete mode (`modelo` = 1) it deletes the highlighted company's file,
// after asking, and stays open for further deletions.
class frmSeleccionEmpresa : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int modelo READ modelo WRITE setModelo)
public:
    explicit frmSeleccionEmpresa(QWidget* parent = nullptr);

    int modelo() const { return modelo_; }
    void setModelo(int m) { modelo_ = m; }

    void btnAceptar_Click();

    QTreeWidget* lvEmpresas = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void PrepararModoEliminar();
    void abrirSeleccionada();
    void eliminarSeleccionada();
    bool modoEliminar() const { return modelo_ == 1; }

    int modelo_ = 0;
    bool cargada_ = false;
};
