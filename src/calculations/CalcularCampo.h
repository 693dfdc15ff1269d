#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <cstdint>

// One computed statistic of one record, as text: the cost, profit, collected and pending amounts, total
// quantity, number of lines or included tickets of a document, and the sales, purchase and balance figures of
// articles, families, customers, suppliers, zones and sales staff. Reads the company file, writes nothing,
// caches nothing.
//
// `tabla` chooses the branch: "Cabecera Presupuestos de Venta", "Cabecera Facturas ProForma", "Cabecera
// Pedidos de Clientes", "Cabecera Albaranes de Venta", "Cabecera Tickets de Venta", "Cabecera Facturas de
// Venta", "Cabecera Facturas de Compra", "Articulos", "Familias", "Clientes", "Proveedores", "Zonas" and
// "Dependientes". `clave` is the document number, the article's "Referencia" or the code of the record (a
// number, a text or a field's value); it is bound to the queries, never written into them. Table and
// concept names are compared exactly; an unknown table or concept gives the empty text.
//
// Amounts are written with the money type gTipoMoneda, quantities and counts of a document's lines with the
// quantity decimals (type 3), whole-number counts and stocks as plain digits, dates as "dd-mm-yyyy".
// Composed statistics work on the displayed values of their parts. Errors are not caught: a failing query,
// a key that is no number where a number is expected (error 13; Null error 94), a stock beyond 32 bits
// (error 6), a document whose amounts no document's figures hold (error 6, calculos::RechazoImporte) reach the
// caller.
QString CalcularCampo(const QString& tabla, const db::Variant& clave, const QString& concepto);

// The "Importe" of record `numero` of table `tabla` (sought on its first field) as money text: zero for a
// record that does not exist, the empty text when gTipoMoneda is neither 1 nor 2. A failing step leaves the
// amount at 0, but a file busy in another copy raises ErrBloqueado. textoExtra goes into the query before its WHERE;
// callers pass the empty text.
QString ImporteRegistro(int32_t numero, const QString& tabla, const QString& textoExtra);
