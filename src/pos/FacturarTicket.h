#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

// The invoicing of one stored ticket (frmFacturarTicket, "Facturar un Ticket") without a window: a ticket number
// (field 1) and a customer code (field 5) become, in one transaction, a negative copy of the ticket (so that the
// ticket and its copy cancel out in the cash close, which still takes both as pending), a sales invoice for the
// customer with the ticket's lines at prices without IVA (and lines "Redondeo" at the rates those prices leave a few
// cents off, so that the invoice states at each IVA rate what the ticket took at it and totals what the ticket
// did: LineasRedondeo), one paid receipt for the invoice's total, and the record that the ticket went into that
// invoice. Then the invoice is confirmed and, by the print option, printed. Nothing of the ticket itself changes
// and no stock moves.
//
// A ticket is invoiced on its own once: while its invoice is stored a second invoicing is refused, naming the
// invoice; deleting the invoice lets the ticket be invoiced again. A ticket stored with a discount beyond 100 % (its
// percentage or a line's: an older file's, the data import's) is refused, naming it, until it is mended at the till.
// The ticket is checked inside the transaction that invoices it, so that two tills on one file invoicing one ticket at
// once invoice it once.
namespace tpv {

class ControladorFacturarTicket
{
public:
    // The load: the print formats of sales invoices ("code - description", in code order), the print option
    // "Preguntar", empty fields.
    void cargar();
    const QStringList& formatos() const { return formatos_; }
    static QStringList OpcionesImpresion()
    {
        return {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")};
    }
    void elegirFormato(const QString& formato) { formato_ = formato; }
    void elegirOpcion(const QString& opcion) { opcion_ = opcion; }
    const QString& formato() const { return formato_; }
    const QString& opcion() const { return opcion_; }

    // Field 1 (the ticket number) and field 5 (the customer code), and the name labels beside them.
    QString campo(int indice) const;
    QString nombre(int indice) const;
    void cambiarCampo(int indice, const QString& texto) { campos_[indice] = texto; }
    void ponerNombre(int indice, const QString& texto) { nombres_[indice] = texto; }
    // The ticket field left: its label describes the ticket on three lines (date and time, the staff member,
    // the total), or reads " ¡¡ NO EXISTE !! "; a reading that fails (the file busy) empties it and is reported.
    void ticketDejado();
    // LimpiarCampos: both fields and both labels empty.
    void LimpiarCampos();

    // btnAceptar_Click. An invoicing, or a refusal of the ticket, empties both fields; a failure (the file busy)
    // rolls everything back, is reported and keeps them. The field to give the focus to afterwards is foco() (1
    // after an invoicing, a failure or a ticket not found, the field of a refusal). The number of the invoice
    // written last, 0 before any.
    void facturar();
    int foco() const { return foco_; }
    int32_t ultimaFactura() const { return factura_; }

private:
    bool comprobar();
    QString rechazoTicket(int32_t ticket) const;
    int32_t escribir(int32_t ticket, int32_t cliente);
    void confirmarEImprimir(int32_t factura);

    QStringList formatos_;
    QString formato_;
    QString opcion_ = QStringLiteral("Preguntar");
    std::map<int, QString> campos_{{1, {}}, {5, {}}};
    std::map<int, QString> nombres_{{1, {}}, {5, {}}};
    int foco_ = 1;
    int32_t factura_ = 0;
};

} // namespace tpv
