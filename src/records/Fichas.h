#pragma once

#include "records/DescriptorFicha.h"

#include <QStringList>

// The configurations of the record windows of customers, suppliers, sales staff and payment methods, and the
// rules of their own that run on the controller (ControladorFicha.h).
namespace fichas {

DescriptorFicha DescriptorProveedores();
DescriptorFicha DescriptorClientes();
DescriptorFicha DescriptorDependientes();
DescriptorFicha DescriptorFormasPago();

// The tax regime of customers and suppliers, `comImpuestos`: "Exento" "E", "Solo I.V.A." "I" (the entry of a
// new record), "I.V.A. + R.E." "R".
SelectorFicha SelectorImpuestos(int pestana);

// The payment method's instalment rows: rows 1 to n open (their boxes and captions enabled), the others emptied
// and closed, with their "%" labels `Label23_0` to `Label23_11`. n outside 0 to 12 counts as its nearest bound.
void habilitar_pagos(VistaFicha& vista, int n);
// The percentage test of a save: true when the number of instalments reads as 0, or when the percentages of
// instalments 1 to n, added up one by one as single-precision numbers, give exactly 100.
bool porcentajes_correctos(const QString& numeroPagos, const QStringList& porcentajes);

// The "Calcular IBAN" button of a window with bank boxes: asks the country ("ES" proposed) and writes the
// country code and the two IBAN check digits into the "IBAN" box. A cancelled or empty answer changes nothing;
// so does an account whose parts are not complete (4, 4, 2 and 10 digits), which is said.
void CalcularIBAN(ControladorFicha& c);

} // namespace fichas
