/*
 * Checks what configurar_documento builds from a kind's plural name and a side, sale or purchase,
 * with no window or database involved. A table of kinds is run through it and compared with the
 * names, captions, help numbers and conversion targets expected of each. Two shorter tests cover
 * the word list and the phrase that names another document of the same kind. The name and the side
 * count together: a kind asked for on the other side keeps its names but loses what is particular
 * to it.
 */
#include "documents/TipoDocumento.h"

#include <gtest/gtest.h>

using documentos::configurar_documento;
using documentos::Lado;

// The singular follows the text alone, so Albaranes de Compra gives Albaran de Compra on either
// side. The help number, the targets, the button caption, the reference field and the two flags
// need the matching side as well: that same kind asked for as a sale falls back to 0, no targets,
// Convertir, empty texts and false.
TEST(TipoDocumentoTest, EachKindGetsItsTablesWordsTargetsAndHelp)
{
    const struct
    {
        const char* tipo;
        Lado lado;
        const char* singular;
        int ayuda;
        QStringList destinos;
        const char* boton;
        const char* referencia;
        const char* etiqueta;
        bool albaran;
        // True in one row alone, Albaranes de Compra on the purchase side; Pedidos a Proveedores
        // is a purchase too and has it false, so the side by itself does not decide it.
        bool precios;
    } casos[] = {
        {"Presupuestos de Venta",
         Lado::Venta,
         "Presupuesto de Venta",
         4001,
         {"Pedidos a Proveedores", "Albaranes de Venta", "Facturas de Venta"},
         "Convertir",
         "",
         "",
         false,
         false},
        {"Facturas ProForma", Lado::Venta, "Factura ProForma", 0, {}, "Convertir", "", "", false, false},
        {"Pedidos de Clientes", Lado::Venta, "Pedido de Clientes", 0, {}, "Convertir", "", "", false, false},
        {"Albaranes de Venta",
         Lado::Venta,
         "Albaran de Venta",
         4004,
         {"Facturas de Venta"},
         "Facturar",
         "",
         "",
         true,
         false},
        {"Pedidos a Proveedores",
         Lado::Compra,
         "Pedido a Proveedores",
         5001,
         {"Albaranes de Compra", "Facturas de Compra"},
         "Convertir",
         "Su Pedido",
         "Su Nº Pedido:",
         false,
         false},
        {"Albaranes de Compra",
         Lado::Compra,
         "Albaran de Compra",
         5002,
         {"Facturas de Compra"},
         "Registrar",
         "Su Albaran",
         "Su N Albarán:",
         true,
         true},
        // a text outside the six, and a kind of the other side, get no target, caption or help of their own
        {"Notas de Entrega", Lado::Venta, "Nota de Entrega", 0, {}, "Convertir", "", "", false, false},
        {"Albaranes de Compra", Lado::Venta, "Albaran de Compra", 0, {}, "Convertir", "", "", false, false},
        {"Albaranes de Venta", Lado::Compra, "Albaran de Venta", 0, {}, "Convertir", "", "", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const auto t = configurar_documento(c.tipo, c.lado);
        EXPECT_EQ(t.nombre, c.tipo);
        EXPECT_EQ(t.tablaCabecera(), QStringLiteral("Cabecera ") + c.tipo);
        EXPECT_EQ(t.tablaLineas(), QStringLiteral("Lineas ") + c.tipo);
        EXPECT_EQ(t.singular(), c.singular);
        // The purchase list is five entries longer than the sales one, so code that reads an index
        // from 10 up must know it has a purchase in hand.
        EXPECT_EQ(t.textos.size(), c.lado == Lado::Venta ? 10u : 15u);
        EXPECT_EQ(
            t.textoModificado,
            QStringLiteral("El %1 actual ha sufrido modificaciones. ¿Desea guardar los cambios?").arg(c.singular));
        EXPECT_EQ(t.contextoAyuda, c.ayuda);
        EXPECT_EQ(t.destinos, c.destinos);
        EXPECT_EQ(t.textoConvertir, c.boton);
        EXPECT_EQ(t.campoReferencia(), c.referencia);
        EXPECT_EQ(t.etiquetaReferencia(), c.etiqueta);
        EXPECT_EQ(t.esAlbaran, c.albaran);
        EXPECT_EQ(t.preciosCompra, c.precios);
        EXPECT_EQ(t.campoTercero(), c.lado == Lado::Venta ? "Cliente" : "Proveedor");
    }
}

TEST(TipoDocumentoTest, TheWordsAreTheSameMasculineFormsForEveryKind)
{
    // Facturas ProForma is a feminine name, asked for here as a purchase to get the long list of
    // 15. The articles stay masculine all the same, which is why the question below reads El
    // Factura ProForma, and the last five entries are empty.
    const auto t = configurar_documento("Facturas ProForma", Lado::Compra);
    const std::vector<QString> esperadas = {"Cabecera Facturas ProForma",
                                            "Factura ProForma",
                                            "del ",
                                            "un ",
                                            "el ",
                                            "mostrado ",
                                            "primer ",
                                            "ultimo ",
                                            "nuevo ",
                                            "Numero",
                                            "",
                                            "",
                                            "",
                                            "",
                                            ""};
    EXPECT_EQ(t.textos, esperadas);
    EXPECT_EQ(t.textoModificado, "El Factura ProForma actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
}

// The sales editor's two kinds that the give-way tests of the editors do not save: another of their documents is named
// as a sentence names it, in the singular with its accents.
TEST(TipoDocumentoTest, AnotherDocumentOfAKindIsNamedAsASentenceNamesIt)
{
    // Unlike the word list, this phrase agrees in gender: otra for factura, otro for pedido. It is
    // also in lower case, and de Clientes becomes de cliente.
    EXPECT_EQ(configurar_documento("Facturas ProForma", Lado::Venta).otroDocumento(), "otra factura proforma");
    EXPECT_EQ(configurar_documento("Pedidos de Clientes", Lado::Venta).otroDocumento(), "otro pedido de cliente");
}
