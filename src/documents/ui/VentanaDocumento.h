#pragma once

#include "documents/ui/VentanaLineas.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The window of the quotes, orders and delivery notes, sales (frmDocVentas) and purchases (frmDocCompras): the
// editor of documents with lines, with the delivery address (sales), the invoiced mark with the document it went
// into, and the conversion into another kind.
class VentanaDocumento : public VentanaLineas
{
    Q_OBJECT

protected:
    VentanaDocumento(documentos::Lado lado, const QString& clase, const QString& titulo, QWidget* padre);

    std::unique_ptr<documentos::ControladorDocumento> crearControlador() override;
    void alCargar() override;
    void mostrarPropio() override;
    void habilitarPropio(bool si) override;
    void tabFichero_Click(int indice) override;

private:
    QWidget* construirPestanaEnvio();
    QWidget* construirPestanaUtiles();

    QCheckBox* chkFacturado = nullptr;
    QComboBox* comConvertir = nullptr;
    QPushButton* btnConvertir = nullptr;
};
