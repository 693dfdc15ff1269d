#pragma once

#include "invoices/TipoFactura.h"

#include <QString>
#include <cstdint>

// The numbers of new invoices, one series per side. A number is taken when an invoice is stored under it, and
// also while receipts or payments kept from a deleted invoice still name it in "Factura": a new invoice under
// that number would show them as its own.
namespace facturas {

// True when `numero` is taken on side `lado`. Raises ErrorJurn on a database failure.
bool NumeroFacturaEnUso(Lado lado, int32_t numero);

// The number to propose for a new invoice: the last stored number plus one (1 for an empty table), passing over
// the numbers that kept receipts or payments name. Raises ErrorJurn on a database failure.
QString SiguienteNumeroFactura(Lado lado);

} // namespace facturas
