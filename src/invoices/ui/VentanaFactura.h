#pragma once

#include "documents/ui/VentanaLineas.h"
#include "invoices/ControladorFactura.h"

class QCheckBox;
class QTreeWidget;

// The window of the sales (frmFacVentas) and purchase (frmFacCompras) invoices: the editor of documents with
// lines, with the delivery address and payment method, the receipts and the tickets of a cash close on its
// tabs (sales), or the payments (purchases); the withholding in the totals row of the sales side.
class VentanaFactura : public VentanaLineas
{
    Q_OBJECT

public:
    facturas::ControladorFactura* factura() const { return static_cast<facturas::ControladorFactura*>(doc_.get()); }

protected:
    VentanaFactura(documentos::Lado lado, const QString& clase, const QString& titulo, QWidget* padre);

    std::unique_ptr<documentos::ControladorDocumento> crearControlador() override;
    void mostrarPropio() override;
    void habilitarPropio(bool si) override;
    bool teclaPropia(QKeyEvent* evento, QWidget* foco) override;
    void btnBuscar_Click(int indice) override;
    void tabFichero_Click(int indice) override;

private:
    QWidget* construirPestanaEnvio();
    QWidget* construirPestanaRecibos();
    QWidget* construirPestanaCierre();
    QTreeWidget* lista(const char* nombre, const std::vector<std::pair<QString, int>>& columnas, QWidget* padre);
    QPushButton* botonLista(int indice, const QString& consejo, QWidget* padre);
    static int seleccionada(const QTreeWidget* lista);
    void lvRecibos_DblClick();
    void lvTickets_DblClick();
    void imprimir_recibo();
    // The cash-close box clicked: a change of the invoice.
    void chkCierreCaja_Click(bool marcado);

    QTreeWidget* lvRecibos = nullptr; // lvPagos on the purchase side
    QTreeWidget* lvTickets = nullptr;
    QCheckBox* chkCierreCaja = nullptr;
};
