#pragma once

#include "records/TextosFicha.h"
#include "records/ui/FichaBase.h"

class QLabel;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

// The table of bank codes and their BIC: the code "NRBE", the BIC and the bank name, the list `lvLista` of every
// code (F12 moves between it and the fields; a click shows its record) and the window's own status bar
// `PanelFichero` with the hints of its toolbar. No menu item opens it (the main window's AbrirBic does).
class frmBic : public FichaBase
{
    Q_OBJECT
public:
    explicit frmBic(QWidget* parent = nullptr);

    QTreeWidget* lvLista = nullptr;
    QStatusBar* PanelFichero = nullptr;

    // The words of the window's messages: "BIC", "Codigos BIC ", "de la ", "una ", "la ", "mostrada ", ...
    const fichas::Textos& palabras_registro() const { return controlador().descriptor().textos; }
    // Empties the hint panel.
    void limpia_panel_fichero();
    // The window's own creation of a record from a code asked in an input box (no button calls it).
    void alta_preguntada();

    // VistaFicha
    void registroMostrado() override;
    void registroGuardado(bool nuevo) override;
    void registroEliminado() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void mostrarPista(const QString& texto) override;

private:
    void llenarLista();
    void lvLista_Click(QTreeWidgetItem* fila);
    QTreeWidgetItem* filaDe(const QString& codigo) const;

    QLabel* panel_ = nullptr;
    bool listaLlena_ = false;
};
