#pragma once

#include "calculations/TotalesDocumento.h"
#include "common/DatosLista.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// The day's movements of the till: every ticket still waiting for the close, whatever its date, and the
// customer receipts, income, supplier payments, staff payments and expenses of one day, as the rows and the
// totals panel of the cash-close window show them. Reads only.
namespace cierre {

// The indexes of the label pairs of the totals panel: 1 the date, 2 and 3 the cash and the card tickets, 4
// receipts, 5 income, 6 supplier payments, 8 staff payments, 9 expenses, 11 "Total Disponible:", 14 and 15 the
// cost of the cash and of the card tickets.
inline constexpr int kIndicesPanel[] = {1, 2, 3, 4, 5, 6, 8, 9, 11, 14, 15};

// What the panel shows: the caption (etiCampo) and the value (etiNombre) of each pair, by index.
struct PanelCaja
{
    std::map<int, QString> etiCampo;
    std::map<int, QString> etiNombre;

    QString campo(int k) const;
    QString nombre(int k) const;
};

// The captions of the panel before any fill ("Fecha:", "Suma Tickets Efectivo:", ...).
QString CaptionInicial(int k);

// The columns of the list: "Documento", "Forma de Pago", "Numero" (right), "Fecha", "Importe" (right) and
// "Descripción", without widths.
QList<ColumnaLista> ColumnasMovimientos();

// A ticket a fill listed, with the kind it was counted in and its figures as the fill computed them.
struct TicketListado
{
    int32_t numero = 0;
    bool efectivo = false;
    double importe = 0; // what it counts: min("Entrega", its total), to the money decimals
    double coste = 0;   // the sum of quantity × cost of its lines
    double total = 0;   // its stored total ("Total" of TotalDocumento)
    int32_t cliente = 0;
    std::vector<TramoTotales> tramos; // its rates with their stored bases and IVA (TotalesDocumento)
};

// The fields of a ticket's header that its figures take, as "Cabecera Tickets de Venta" holds them.
struct CabeceraTicket
{
    db::Variant numero;
    db::Variant formaPago;
    db::Variant entrega;
    db::Variant cliente;
};

// A pending ticket's figures from its header fields, its totals (TotalesDocumento of its stored lines) and the sum of
// quantity × cost of its lines as SQL gives it (SUM([Cantidad]*[Coste]), Null without lines): what the fill lists and
// the close carries (the readings of many tickets at once, LecturaTickets.h, give them). A ticket whose amounts no
// document's figures hold (TotalesDocumento::fueraDeLimite) raises ErrorJurn 6 with calculos::RechazoImporte.
TicketListado CifrasTicket(const CabeceraTicket& cabecera, TotalesDocumento totales, const db::Variant& sumaCoste);

// The result of one fill.
struct Movimientos
{
    QList<QStringList> filas;           // six texts each, in the order of the blocks
    std::vector<TicketListado> tickets; // the ticket rows, in "Numero" order
    PanelCaja panel;                    // captions 2 to 6, 8 and 9; values 2 to 6, 8, 9, 11, 14 and 15
};

// The message shown when a fill finds no pending ticket.
QString TextoSinTicketsPendientes();

// The movements for `dia`. Rows: "Ticket de Venta" (its payment kind as stored, number, date, amount, "Hora: "
// and the time of its save, after "APLAZADO. " when deferred), "Recibo de Cliente" (paid receipts due that day,
// "Cliente: " code and name), "Ingreso", "Pago a Proveedor" and "Pago a Dependiente" (paid, due that day),
// "Gasto" (of that day), "Causante: " for income and expenses, "Prov.: " and "Cam.: " with code and name.
// A ticket counts min("Entrega", its total) (the rest of a ticket paid short is owed by its customer) and its whole
// cost (sum of quantity × cost of its lines); it is cash by EsEfectivo. The card customer's receipts are listed and
// counted but add nothing. Every amount is the money text of the company (gTipoMoneda), a count the digits before its
// words (" Tickets Efectivo:", ...), and "Total Disponible:" = cash tickets + receipts + income − supplier payments −
// staff payments − expenses.
//
// `progreso` is told the percent position of each record read (0 to 100). Raises ErrorJurn on a failure (a
// query, a name's reading, a cost that is no number; a busy file among them), in which case nothing of the fill is
// to be shown.
Movimientos CargarMovimientos(const QDate& dia, const std::function<void(int)>& progreso = {});

// The notice of an earlier close of `dia`: "Ya existe un cierre de caja con fecha <dd-mm-yyyy>" and, on a line
// of its own, "en la factura de venta nº <n>" for the highest-numbered close invoice of that date; the empty
// text when there is none. Raises ErrorJurn on a database failure.
QString AvisoCierreExistente(const QDate& dia);

} // namespace cierre
