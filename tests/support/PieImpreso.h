#pragma once

#include "platform/print/RecordingPrinter.h"

#include <QString>
#include <QStringList>

#include <cstdint>

#include <map>
#include <vector>

namespace pruebas {

// The footer of a ready A4 format as it reached the recording printer, on the document's last page: the rows of
// the tax table, up to esquema::kFilasImpuestosPie (column 0 base, 1 % IVA, 2 cuota IVA, 3 % RE, 4 cuota RE, by
// where each text ends; an empty or zero value prints nothing and is missing) and the totals beside them, value by
// label ("Suma", "Exento", ...; the TOTAL in its box is not among them).
struct PieLeido
{
    std::map<int, std::map<int, QString>> filas; // row 1.. → column → text
    std::map<QString, QString> totales;          // label → value
};

PieLeido LeerPie(const std::vector<print::Operacion>& textos);

// The texts of document `numero` of kind `tipo` as `grabacion` records them printed with the last format the open
// company keeps for that kind (the template's A4 one); a kind without a format fails the test and prints nothing.
QStringList TextosImpresos(print::Grabacion& grabacion, const QString& tipo, int32_t numero);

} // namespace pruebas
