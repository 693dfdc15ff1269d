#pragma once

#include "labels/ui/VentanaEtiquetas.h"

class QGroupBox;
class QTableWidget;
class QToolBar;

// The article labels window "Etiquetas de Artículos": the articles of a range of references (or of supplier
// references) are listed, the wanted ones moved into the list to print, and each row printed in the copies asked,
// looked up by the field it was listed by. With `NombreDocumento` given it prints the labels of that document's
// lines instead, the lists out of view.
class frmEtiquetasArticulos : public VentanaEtiquetas
{
    Q_OBJECT
public:
    explicit frmEtiquetasArticulos(QWidget* parent = nullptr);

    QToolBar* toolLista = nullptr;
    QTableWidget* gridAlbaranesDisponibles = nullptr;
    QTableWidget* gridAlbaranesSeleccionados = nullptr;
    QPushButton* btnAgregar = nullptr;
    QPushButton* btnAgregarTodos = nullptr;
    QPushButton* btnQuitar = nullptr;
    QPushButton* btnQuitarTodos = nullptr;
    QGroupBox* frameModelo = nullptr;

    void btnImprimir_Click() override;
    void ConsultarArticulos();
    void Limpiar();
    void btnAgregar_Click();
    void btnAgregarTodos_Click();
    void btnQuitar_Click();
    void btnQuitarTodos_Click();

protected:
    void Form_Load() override;
    bool direcciones() const override { return false; }
    bool teclaPropia(QObject* objeto, int tecla, Qt::KeyboardModifiers modificadores) override;

private:
    void construir();
    QWidget* listas();
    void ConfigurarModo();
    void ConfigurarRejillas();
    void LimpiarCampos();
    void ActualizarAgregar();
    void ActualizarAgregarTodos();
    void ActualizarQuitar();
    void ActualizarQuitarTodos();
    void actualizarBotones();
    void mover(QTableWidget* desde, QTableWidget* hasta);
    void ordenControles();
};
