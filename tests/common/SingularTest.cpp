/*
 * Checks how Spanish plural names are cut down to a singular and how their gender is told.
 * SingularDe and EsMasculino go by the end of the whole text, while SingularPrimeraPalabra changes
 * the first word and leaves what follows. Both tests walk a table and print the input on failure,
 * so the failing row can be found.
 */
#include "common/Singular.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(SingularTest, SingularOfNamesAndTheirGender)
{
    struct Caso
    {
        const char* nombre;
        // The rows fit one rule: the last character goes whatever it is, then one final "e".
        // "Clientes" becomes "Cliente" and then "Client".
        const char* singular;
        // False where the singular ends in "a" or "A"; an empty text counts as masculine.
        bool masculino;
    } casos[] = {
        {"Proveedores", "Proveedor", true},
        {"Albaranes", "Albaran", true},
        {"Facturas", "Factura", false},
        {"Clientes", "Client", true},
        {"Familias", "Familia", false},
        {"Dependientes", "Dependient", true},
        {"Articulos", "Articulo", true},
        {"TARIFAS", "TARIFA", false},
        {"PEDIDOS", "PEDIDO", true},
        {"Formas de Pago", "Formas de Pag", true}, // the end of the whole text decides
        {"Cuentas de Cajas", "Cuentas de Caja", false},
        {"Series", "Seri", true}, // only one "e" goes
        {"E", "", true},
        {"", "", true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(SingularDe(c.nombre), QString(c.singular)) << c.nombre;
        EXPECT_EQ(EsMasculino(c.nombre), c.masculino) << c.nombre;
    }
}

TEST(SingularTest, FirstWordOfADocumentKind)
{
    struct Caso
    {
        const char* tipo;
        // Empty when no further word follows the first.
        const char* singular;
    } casos[] = {
        {"Albaranes de Compra", "Albaran de Compra"},
        {"Facturas de Venta", "Factura de Venta"},
        {"Pedidos a Proveedores", "Pedido a Proveedores"},
        {"Tickets de Venta", "Ticket de Venta"},
        {"Presupuestos  de Venta", "Presupuesto  de Venta"}, // the rest is kept as it is
        {"Albaranes", ""},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SingularPrimeraPalabra(c.tipo), QString(c.singular)) << c.tipo;
}
