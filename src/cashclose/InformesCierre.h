#pragma once

#include "cashclose/InformeCierre.h"
#include "cashclose/MovimientosCaja.h"
#include "common/DatosLista.h"

#include <QString>

#include <optional>
#include <vector>

// The lines of the close reports, 40 columns wide, made from what the cash-close window shows: the rows of its
// list in the order on screen (their cells "Documento", "Forma de Pago", "Numero" and "Importe", found by their
// captions) and the texts of its totals panel. Amount texts lose a trailing part in parentheses. A field longer
// than its place pushes the rest of its line on (no blanks are put in front), so that a large amount prints
// whole. After the title every report prints the date line (caption and value of pair 1) and an empty line.
namespace cierre {

// "Cierre de Caja" (title after 13 blanks), or with `soloTotales` its totals alone: the heading "Documento
// Numero     Importe" and a rule of 40 "-"; then, when the list has rows, one line per row with its kind word
// ("Ticket Efec.", "Recibo", "Ingreso", "Pago Prov.", "Pago Dep.", "Gasto"), its number in 9 columns and its
// amount in 11 after a blank, a card ticket (any ticket not paid in cash) printing nothing, each row after a
// pause of 100 ms on a port; a rule, "Totales:", the totals of pairs 2, 4, 5, 6, 8, 9 and 11 ending at column
// 33, a rule. It ends with six empty lines, seven on a serial port.
Informe InformeCierreCaja(const DatosLista& lista, const PanelCaja& panel, bool soloTotales);

// "Diario de Caja" (13 blanks) or, with `soloTotales` and `completo`, "Resumen Completo" (11 blanks): the
// heading and its rule unless `soloTotales`; when the list has rows, the ticket rows as "Ticket Efec." (cash) or
// "Ticket Tarj." unless `soloTotales`, then a rule, "Totales:", pairs 2 and 3, "Total Tickets:" (their values
// added in single precision, money format), pairs 4, 5, 6, 8, 9 and 11 for "Resumen Completo", and a rule. Six
// empty lines end it.
Informe InformeDiarioCaja(const DatosLista& lista, const PanelCaja& panel, bool soloTotales, bool completo);

// What the pending tickets sold of one article.
struct VentaArticulo
{
    QString articulo;
    QString descripcionCorta; // empty for an article that is not in "Articulos"
    double cantidad = 0;      // the sum of "Cantidad"
    double importe = 0;       // the sum of "Cantidad" × "Precio" × (1 − "Descuento" / 100), tax included
};

// The lines of every ticket still waiting for the close (any date, kind or state), summed by their "Articulo"
// in its order; "Articulos" only gives the short description, so that a line of a removed article or with no
// reference still counts. Raises ErrorJurn on a database failure.
std::vector<VentaArticulo> VentasPendientes();

// "Diario de Ventas" (12 blanks) of `ventas`: the heading "Articulo            Cant.   Importe" and a rule;
// one line per article whose quantity, to the quantity decimals and then to a whole number (halves to even),
// is above 0: its short description cut or padded to 18, a blank, the quantity in 6 columns and the amount
// (money format) in 9; a quantity of seven digits or more takes the description's room. Then "Total:" with the
// sum of every article's amount (those without a line too) ending at column 34, a rule, six empty lines.
// `total`, when given, is the figure of "Total:" in place of the sum of the articles' amounts: the tickets' own
// totals (TotalVentasPendientes), which take their prompt-payment discounts into account.
Informe InformeDiarioVentas(const PanelCaja& panel, const std::vector<VentaArticulo>& ventas,
                            std::optional<double> total = std::nullopt);

// The sum of the stored totals ("Total" of TotalDocumento) of every ticket still waiting for the close: what the
// close invoices, a ticket paid short for its whole sale. Raises ErrorJurn on a database failure.
double TotalVentasPendientes();

} // namespace cierre
