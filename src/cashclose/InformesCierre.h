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
// than its place pushes the rest of its line on, so that a large amount prints whole; one that fills its place
// or more keeps a blank from the text before it, so that no text runs into the next column. After the title every
// report prints the date line (caption and value of pair 1) and an empty line.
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
    double importe = 0;       // its lines' shares of their tickets' totals, tax included (see below)
};

// The sales journal of the tickets still waiting for the close (any date, kind or state): the articles in the order
// of their "Articulo" ("Articulos" only gives the short description, so that a line of a removed article or with no
// reference still counts), the tickets' prompt-payment discounts (negative) and the tickets' totals, what the close
// invoices. Each ticket's TOTAL with its discount given back is shared out over its lines by their amounts, to the
// money unit (the largest remainder), so that the articles and the discount add up to the total exactly.
struct DiarioVentas
{
    std::vector<VentaArticulo> ventas;
    double descuentoPP = 0;
    double total = 0;
};
// Raises ErrorJurn on a database failure.
DiarioVentas VentasPendientes();

// "Diario de Ventas" (12 blanks): the heading "Articulo            Cant.   Importe" and a rule; one line per
// article whose quantity (to the quantity decimals and then to a whole number, halves to even) is above 0 or whose
// amount is not 0: its short description cut or padded to 18, a blank, the quantity in 6 columns and the amount
// (money format) in 9; a quantity of seven digits or more takes the description's room. Then "Dto. P.P." with the
// discounts when there are any, "Total:" with the tickets' totals, both ending at column 34, a rule, six empty
// lines. The lines add up to the total.
Informe InformeDiarioVentas(const PanelCaja& panel, const DiarioVentas& diario);

} // namespace cierre
