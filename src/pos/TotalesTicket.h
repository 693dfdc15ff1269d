#pragma once

#include "documents/LineasDocumento.h"

#include <QString>

#include <vector>

// The totals of the ticket on screen, as the stored ticket will have them (TotalesComoSeGuardara of "Tickets de
// Venta", what TotalDocumento gives once it is saved): the prices hold IVA, the TOTAL is the net sum rounded to
// money, and each rate's base and IVA are its share of that TOTAL, so that they add up to it. Only the rows the save
// stores (an article or a description) count; every row gets its amount. So the TOTAL shown, the change, what the
// display and the printout say and what the cash close later counts are one figure.
namespace tpv {

struct TotalesTicket
{
    std::vector<QString> importes; // the amount column of rows 1 to n (money), also written into the grid
    QString sumaBruto;             // etiImportes(1): quantity × price of the lines
    QString dtosLineales;          // etiImportes(2)
    QString importeDtoPP;          // field 21
    QString sumaNeto;              // etiImportes(4)
    QString base;                  // etiImportes(5): "Base Imponible" (the lines at a rate of 0 have none)
    QString iva;                   // etiImportes(6): "Importe IVA"
    QString total;                 // etiImportes(8), with the document-total decimals
    // gridBases: one row per rate in the order the rates first appear (a rate of 0 too, whose base is its
    // amount), base and IVA in money, the rate without a format code; one empty row without lines.
    std::vector<documentos::FilaBase> bases;
    // The lines hold an amount beyond what a ticket's figures hold (TotalesDocumento::fueraDeLimite): the figures
    // above are empty then, the bases one empty row.
    bool fueraDeLimite = false;
};

// `descuentoPP`: the text of field 20 (the percentage, read with the discount decimals).
TotalesTicket CalcularTotalesTicket(documentos::LineasDocumento& lineas, const QString& descuentoPP);

} // namespace tpv
