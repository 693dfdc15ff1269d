#pragma once

class FichaBase;
class QGridLayout;
class QWidget;

// The rows that the party windows lay out alike, on a grid of caption and box pairs (columns 0 to 5).
// Each returns the next free row.

// The code and the name above the tab control (or at the top of a window of one page).
int ColocarCodigoNombre(FichaBase& f, QGridLayout* g, int fila);
// Postal code and town; province and country (the boxes of an address, or of a bank's).
int ColocarPoblacion(FichaBase& f, QGridLayout* g, int fila, int codigoPostal, int poblacion, int provincia, int pais);
// "Domicilio"; postal code and town; province and country; the three phones; e-mail and web.
int ColocarDireccion(FichaBase& f, QGridLayout* g, int fila);
// The commercial page of customers and suppliers after its first row: discount, tax regime, payment method,
// the bank's address and the account with "Calcular IBAN".
int ColocarDatosComerciales(FichaBase& f, QGridLayout* g, int fila);
// The account boxes of the descriptor in one row, IBAN, entity, branch, control digits and account, with
// "Calcular IBAN", on `pagina`.
int ColocarCuenta(FichaBase& f, QGridLayout* g, int fila, QWidget* pagina);
// "Archivo Imagen" with its buttons, "Observaciones" below it and the picture on the right of the rows from
// `primeraFila` on.
int ColocarImagenYNotas(FichaBase& f, QGridLayout* g, int fila, int primeraFila);
