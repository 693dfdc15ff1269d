#pragma once

#include "records/DescriptorFicha.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace fichas {
class ControladorFicha;
}

// The treasury record windows as configurations of the record-form controller (records/ControladorFicha.h):
// receipts and payments (one window, three tables), income and expenses (one window, two tables) and the BIC
// table.
namespace tesoreria {

// What a receipts-and-payments window takes from its kind `NombreDocumento` (prepara_documento).
struct TipoReciboPago
{
    QString tabla;            // "Recibos de Clientes", also the window caption
    QString sustantivo;       // "recibo "
    QString campoNumero;      // "Numero Recibo"
    QString tablaParte;       // "Clientes"
    QString campoParte;       // "Cliente"
    QString campoNombreParte; // "Razon Social"
    bool conFactura = true;   // boxes 8 and 9, "Factura" and "Orden" (not for staff payments)
    int contextoAyuda = 0;
};
// "Recibos de Clientes", "Pagos a Proveedores" or "Pagos a Dependientes"; nothing for any other text.
std::optional<TipoReciboPago> TipoRecibosPagos(const QString& nombreDocumento);

// The receipts-and-payments window of a kind: number, amount, party with its name, dates of issue and due date
// (required), state list `comEstado` ("Pagado", "Pendiente"), place, invoice and order, description, clauses,
// the bank with its address, observations (the last box) and the account boxes with "Calcular IBAN"; the
// toolbar of the master windows with the print button and the due-date order. A new record proposes the next
// number, today in both dates and the company's default state. The amount and the state are one figure to a save
// (DescriptorFicha::camposUnidos): one that changed either is refused when another copy changed the other since
// the record was shown. For another kind the words stay empty and the load, which opens the table of that name,
// fails.
fichas::DescriptorFicha DescriptorRecibosPagos(const QString& nombreDocumento);

// The income-and-expenses window of "Ingresos" or "Gastos": number, date (required, today for a new record),
// amount, "Causante", description and observations; the order by date.
fichas::DescriptorFicha DescriptorIngresosGastos(const QString& nombreDocumento);

// The window of the table "BIC": code "NRBE" (digits), the BIC (required) and the bank name; its words are those
// of "Codigos BIC " (feminine); a toolbar of twelve buttons with refresh and no orders or printing, the function
// keys, and a search that lists every row at once.
fichas::DescriptorFicha DescriptorBic();

// The window's own creation of a BIC from a code asked in an input box (no button calls it): the required
// boxes as a save checks them, then "Introduzca el código de la nueva Codigos BIC " (four characters kept,
// digits only: "Solo se permiten códigos numéricos" and the question again); a code already in the table gives
// "Ya existe una Codigos BIC con ese código." and creates nothing; an empty answer ends. Otherwise the code box
// takes the code and a row is added with the three boxes and shown.
void AltaPreguntadaBic(fichas::ControladorFicha& c);

// The rows of the BIC window's list: each code as stored and its bank name, in the order of the table's first
// index. Raises ErrorJurn when the table cannot be read.
std::vector<std::pair<QString, QString>> FilasBic();

// A click on the list row of code `codigo` (its text) and name `nombre`: asks to save and stops when told to;
// seeks the code as text on the first index and shows the record, or says "No se encontró la Codigos BIC " +
// the code + " - " + the name.
void ElegirFilaBic(fichas::ControladorFicha& c, const QString& codigo, const QString& nombre);

} // namespace tesoreria
