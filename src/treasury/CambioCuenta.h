#pragma once

#include <QString>

#include <cstdint>

namespace banco {

// The "IBAN" piece stored with receipt `recibo` of "Recibos de Clientes" ("ES91", "DE89"); empty when it has none or
// the receipt does not exist.
QString IbanRecibo(int32_t recibo);

// The account of receipt `recibo` of "Recibos de Clientes" replaced by the four pieces, each padded on the left
// with zeros to 4, 4, 2 and 10 digits when the account is Spain's (CuentaEspanola of its IBAN; a foreign account's
// pieces are stored as typed), and its "IBAN" recomputed for the country it holds (an empty IBAN stays
// empty; one whose country is not written in letters is left as it was). False, with nothing written, when the
// receipt does not exist. Raises ErrorJurn when the database refuses the change.
bool GuardarCuentaRecibo(int32_t recibo, const QString& entidad, const QString& sucursal, const QString& dc,
                         const QString& cuenta);

} // namespace banco
