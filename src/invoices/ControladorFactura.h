#pragma once

#include "documents/ControladorDocumento.h"
#include "invoices/PlazosFactura.h"
#include "invoices/TipoFactura.h"

#include <optional>
#include <vector>

// The invoice on screen of a sales (frmFacVentas) or purchase (frmFacCompras) invoice editor and its commands,
// without a window: the document controller with what an invoice adds, the side given once.
//
// - Showing: each delivery-note reference line ("ALBARAN" + number) is shown as the note: a title row
//   "Albarán nº <n> del <date>", the note's lines and, on the sales side when the note has a prompt-payment
//   discount, a row "Dto. PP: <p>% s/ <gross>" of quantity -1 and the discount as price. Those rows cannot be
//   edited; a line stored after a reference line comes in the row after the note. The receipts (payments) the
//   invoice has stored, and on the sales side the tickets a cash-close invoice includes, are listed.
// - The schedule: while a new invoice is entered or a stored one changed, every computation of the totals and
//   every change of the date, the party or the payment method proposes the receipts again (CalcularPlazos); an
//   invoice shown unchanged keeps its stored ones, whose sums follow its total.
// - Saving: the document save (header, lines, stock, purchase prices) and, for a new invoice, one receipt or
//   payment per row of the schedule, in one transaction; the schedule is computed there again on the TOTAL stored,
//   whatever the one on screen met (a busy file leaves it without rows), so that the receipts add up to it. A stored
//   invoice whose lines include delivery notes is saved only with the setting "ModificarFacturasAlbaranes" = "Si" of
//   "Opciones", each note written back as its one reference line and moving no stock. A new invoice never takes a
//   number that kept receipts name. A stored invoice saved with another total, date, party or payment method than it
//   was shown with (by the values the fields store: a party typed "007" is the customer 7 it showed) has its receipts
//   shared out again by its schedule on the stored total: their amounts (and, after a new date or payment method, their
//   due dates) follow it, each keeping its number and what else it holds (its bank account...); of another party, they
//   are replaced by those a new invoice of that party gets. Unless one of them is paid ("Pagado") or sent to the bank
//   ("Remesa"): then they all stay, and the user is told once the save is committed. Saved with other changes only, it
//   keeps its receipts as they are.
// - Deleting, in one transaction: the stock given back, the included delivery notes whose "Documento" names this
//   invoice and the tickets made pending again ("Facturado" False, "Documento" empty) and the links to the tickets
//   deleted, the receipts deleted when
//   the user says so, then the lines and the header.
// - The totals are those of the invoice as it will be stored, its included notes counted as stored: the
//   prompt-payment discount the notes bring replaces the invoice's own percentage, which field 20 then shows; the
//   sales side takes the withholding of field 27 ("Retencion", per cent of the Base Imponible) off the TOTAL.
//
// The routines are named as the sales editor names them (calcular_recibos...); on the purchase side they act on
// the payments.
namespace facturas {

// A ticket of a cash-close invoice, as `lvTickets` lists it: number, date and total (money format).
struct TicketIncluido
{
    QString numero;
    QString fecha;
    QString total;
};

class ControladorFactura : public documentos::ControladorDocumento
{
public:
    ControladorFactura(const QString& nombreDocumento, Lado lado);

    const LadoFactura& ladoFactura() const { return lado_; }

    // --- the lists -----------------------------------------------------------------------------------------
    // The rows of `lvRecibos` (`lvPagos`): the stored receipts of the shown invoice, or a proposal.
    const std::vector<Plazo>& plazos() const { return plazos_; }
    bool plazosGuardados() const { return plazosGuardados_; }
    // etiImportes(9) and (10): the sum of the rows and what the total leaves.
    const SumaPlazos& sumaPlazos() const { return suma_; }
    // The rows of `lvTickets`: the tickets of an invoice whose "Cierre Caja" is set.
    const std::vector<TicketIncluido>& tickets() const { return tickets_; }

    // The schedule proposed again from the payment method, the date, the party and the TOTAL shown.
    void calcular_recibos();

    // Row `fila` (from 0) of the receipts list opened in the receipts window (frmRecibosPagos), or printed with
    // the first print format of the receipts; the row of the tickets list opened in the till (frmTicketVentas).
    // Only a stored receipt of the shown invoice is opened or printed: a proposed row, or no row, does nothing.
    // Printing while a new invoice is entered says that it must be saved first.
    void lvRecibos_DblClick(int fila);
    void imprimir_recibo(int fila);
    void lvTickets_DblClick(int fila);

    // --- header fields -------------------------------------------------------------------------------------
    // The date and the payment method propose the schedule again (while adding or changed); the withholding
    // is rewritten with the discount decimals and the totals follow, one typed that takes the invoice beyond the
    // limit refused as the prompt-payment percentage is (calcularDevolviendo); the others as in any document.
    void campoDejado(int indice) override;
    void validarRetencion();

protected:
    bool preguntarGuardar() const override { return anadiendo_; }
    void leerLinea(const db::Recordset& linea, std::vector<documentos::FilaLinea>& filas) override;
    void leerAnexos(int32_t numero) override;
    void mostrarAnexos() override;
    void limpiarAnexos() override;
    void trasTotales() override;
    bool cambiosRechazados() override;
    bool numeroEnUso(int32_t numero) override;
    QString siguienteNumero() override;
    void grabarAnexos(int32_t numero) override;
    void anexosGuardados() override;
    void trasGuardar() override;
    bool eliminacionRechazada() override { return false; }
    void prepararEliminacion() override;
    void eliminarAnexos(int32_t numero) override;

private:
    // What the schedule is computed from: the date, the party, the payment method and the TOTAL as shown, and the
    // values the save stores from them, which tell whether they changed (a party typed "007" is customer 7, a
    // date "1-2-24" is 01-02-2024).
    struct DatosPlazos
    {
        QString fecha, tercero, formaPago, total;
        std::optional<double> dia; // nothing for a text that is no date
        int32_t codigoTercero = 0, codigoFormaPago = 0;
        double importe = 0;

        bool mismoTercero(const DatosPlazos& o) const { return codigoTercero == o.codigoTercero; }
        bool mismosVencimientos(const DatosPlazos& o) const
        {
            return dia == o.dia && codigoFormaPago == o.codigoFormaPago;
        }
        bool operator==(const DatosPlazos& o) const
        {
            return mismoTercero(o) && mismosVencimientos(o) && importe == o.importe;
        }
    };
    DatosPlazos datosPlazos() const;
    // Inside the save's transaction, once the header and the lines of invoice `numero` are written: the schedule of
    // `datos` on the TOTAL they make as stored. Raises ErrorJurn, rolling the save back.
    std::vector<Plazo> plazosAlGrabar(int32_t numero, const DatosPlazos& datos) const;
    void expandirNota(const QString& referencia, std::vector<documentos::FilaLinea>& lineas) const;
    void sumar_recibos();

    LadoFactura lado_;
    std::vector<Plazo> plazos_;
    bool plazosGuardados_ = false;
    SumaPlazos suma_;
    std::vector<TicketIncluido> tickets_;
    // read with the invoice, listed once its totals are on screen
    std::vector<Plazo> recibosLeidos_;
    std::vector<TicketIncluido> ticketsLeidos_;
    bool eliminarRecibos_ = false;
    // datosPlazos() of the invoice as it was shown stored; whether the last save kept receipts it could not share
    // out again
    DatosPlazos plazosMostrados_;
    bool recibosConservados_ = false;
    // the receipts the save of a new invoice wrote, until it has committed
    std::optional<std::vector<Plazo>> grabados_;
};

} // namespace facturas
