#pragma once

#include "calculations/TotalesDocumento.h"
#include "printing/FormatoDocumento.h"

#include <QString>

#include <optional>
#include <vector>

namespace tpv {
struct FilaFormato;
}

namespace impresion {

// The values of the footer field catalogue for one printed document: its totals, the exempt amount ("Exento"), the
// rows of the tax table ("Base Imponible <n>", "IVA <n>", "Importe IVA <n>", "RE <n>", "Importe RE <n>" for any row n
// from 1), the amounts in the second currency, the amount tendered and the change, withholding, the payment method,
// the customer and bank fields, and any column of the document header by its name.
//
// The ticket copy (format "Ticket" true) knows fewer names than the copy of the printer of the system: only
// row 1 of the IVA rate and amount, no withholding, no "Total PV" or "Total BV" and seven customer fields; any
// other name falls back to the header column of that name. Its exempt amount prints nothing when it is 0, as a
// page leaves any zero blank. Names are compared exactly. The totals are the document's page (PieDocumento, what
// TotalDocumento gives by concept), computed once for the job: its rows and totals add up to the TOTAL, and each
// RE stands on the row of the IVA whose lines carry it.
//
// A footer has as many places for tax rows as the highest row it names (the ticket copy: one, where it names row 1
// of the IVA rate or amount). A document with more rows than that prints its rows up to the last place, and on the
// last place the rest summed: their bases, IVA and RE, and as a rate the one they share or "Varios" where they differ,
// so that the page still adds up and says which row sums several rates.
class CamposPie
{
public:
    // `cabecera`: the header record of document `numero` of the format's kind (null when it was not found);
    // `totales` its totals (CalcularTotalesDocumento, a top-level call) and `pie` the elements of the format's
    // footer.
    CamposPie(const FormatoDocumento& formato, int32_t numero, const db::Recordset* cabecera,
              const TotalesDocumento& totales, const std::vector<tpv::FilaFormato>& pie);

    // The text of element `e`. A value that cannot be read or computed gives the empty text; a reading that meets a
    // file busy in another copy raises ErrBloqueado.
    QString Texto(const tpv::FilaFormato& e);

private:
    const TotalesDocumento& Totales() const { return totales_; }
    QString Total(const QString& concepto);
    std::optional<QString> Tramo(const QString& campo);
    std::optional<QString> Cliente(const QString& campo) const;
    QString Cabecera(const QString& columna, std::optional<int> tipo = std::nullopt) const;
    QString Cambio(int tipo);
    QString ColumnaTotalPV(const QString& columna) const;

    const FormatoDocumento& formato_;
    int32_t numero_;
    const db::Recordset* cabecera_;
    const TotalesDocumento& totales_;
    int plazas_ = 0; // the footer's places for tax rows
};

} // namespace impresion
