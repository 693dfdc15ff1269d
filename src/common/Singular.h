#pragma once

#include <QString>

// The agreement of Spanish words with the name of a table or a kind of document, as the captions are built.

// The word less its last character and then, when the character now last is "e" or "E", less that one too:
// "Proveedores" gives "Proveedor", "Facturas" "Factura", "Clientes" "Client". The empty text stays empty.
QString SingularDe(const QString& palabra);

// SingularDe of the part before the first blank, the blank and the rest unchanged: "Albaranes de Compra" gives
// "Albaran de Compra". A text without a blank gives the empty text.
QString SingularPrimeraPalabra(const QString& texto);

// False when SingularDe of the whole text ends in "a" or "A", true otherwise: "Familias" is false, "Clientes"
// and "Formas de Pago" are true (the end of the whole text decides). The callers write "Todos los " when it is
// true and "Todas las " when it is false.
bool EsMasculino(const QString& palabra);
