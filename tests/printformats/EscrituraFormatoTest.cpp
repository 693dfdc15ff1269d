/*
 * Checks what reaches the tables when a format is saved in the designer, and what the grids and
 * boxes show afterwards. A test fills the model's sections, or inserts rows in the tables and
 * loads them, then saves through the controller and compares the stored rows with the cells.
 * Formats are deleted when a fixture is built, so the first one saved gets code 1, the code most
 * of the queries ask for. Edits made straight in the model of a loaded format are announced with
 * cambio() before saving.
 */
#include "DisenadorPrueba.h"

#include <gtest/gtest.h>

using namespace formatos;

namespace {

// A new format of kind `tipo`: its header elements the rows given.
void Nuevo(DisenadorPrueba& d, const QString& tipo, std::vector<FilaElemento> cabecera)
{
    // The record is started before the grid is filled: clearing the view can empty the model too,
    // and rows put in earlier would be lost with it.
    d.c.nuevo_registro();
    d.vista.escribir(1, QStringLiteral("Prueba"));
    // The selection is a position in TiposFormato(), so `tipo` must be spelled as it is there; a
    // name not in the list gives -1.
    d.vista.ponerSeleccion(QStringLiteral("comFichero"), int(TiposFormato().indexOf(tipo)));
    d.modelo.seccion(SecCabecera).ponerFilas(std::move(cabecera));
}

TEST(EscrituraFormato, ElementsAreNumberedInGridOrderSkippingRowsWithoutFieldAndShownInThatOrder)
{
    DisenadorPrueba d;
    d.c.cargar();
    d.c.nuevo_registro();
    d.vista.escribir(1, QStringLiteral("Factura"));
    // Position 3 is the invoice kind, as the "Fichero" read back below confirms.
    d.vista.ponerSeleccion(QStringLiteral("comFichero"), 3);
    d.modelo.seccion(SecCabecera)
        .ponerFilas({Elemento("Numero"), Elemento(""), Elemento("Fecha"), Elemento("Registro Mercantil Empresa")});
    d.modelo.seccion(SecPie).ponerFilas({Elemento("Total")});
    ASSERT_TRUE(d.c.guardar_registro());
    EXPECT_EQ(d.elementos(1, "Cabecera"), (QStringList{"1|Numero", "2|Fecha", "3|Registro Mercantil Empresa"}));
    EXPECT_EQ(d.elementos(1, "Detalle"), QStringList());
    EXPECT_EQ(d.elementos(1, "Pie"), QStringList{"1|Total"});
    EXPECT_EQ(d.campoFormato(1, "Fichero").texto(), QStringLiteral("Facturas de Venta"));
    // After saving, the grid holds what was stored: three rows instead of four, with the last
    // element moved up from row 4 to row 3.
    EXPECT_EQ(d.modelo.seccion(SecCabecera).filas(), 3);
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(3, ColCampo), QStringLiteral("Registro Mercantil Empresa"));

    // a grid left with its empty row deletes the section's elements
    d.modelo.seccion(SecPie).eliminar_linea();
    // The row was removed in the model without going through the view, so the controller is told
    // of the change before it saves.
    d.c.cambio();
    ASSERT_TRUE(d.c.guardar_registro());
    EXPECT_EQ(d.elementos(1, "Pie"), QStringList());
    // Emptying one section must leave the others as they were.
    EXPECT_EQ(d.elementos(1, "Cabecera").size(), 3);
}

// Every column of a row as it is stored, and as it is shown again.
TEST(EscrituraFormato, EachCellIsStoredByItsFieldsRuleAndShownAgainAsTheFormatterWritesIt)
{
    DisenadorPrueba d;
    d.c.cargar();
    // Both texts are longer than what is kept, 40 characters for "Texto" and 64 for "Campo", so
    // the cut shows in the stored row.
    const QString largo = QString(50, QLatin1Char('x'));
    const QString campoLargo = QString(70, QLatin1Char('c'));
    // The toUtf8() temporaries live until this whole call ends, and Elemento copies them into
    // QStrings before that, so the pointers stay valid.
    Nuevo(d, QStringLiteral("Presupuestos de Venta"),
          {Elemento("Texto Fijo", {{ColTexto, largo.toUtf8().constData()},
                                   {ColHorizontal, "12,5"},
                                   {ColVertical, ""},
                                   {ColAlineacion, "Derecha"},
                                   {ColFuente, "DejaVu Sans Condensed Bold Oblique Extra Long Font"},
                                   {ColTamano, "12"},
                                   {ColNegrita, "Si"},
                                   {ColCursiva, "si"},
                                   {ColSubrayado, "SI"},
                                   {ColFinHorizontal, "-"},
                                   {ColFinVertical, "1.500"},
                                   {ColColor, ""}}),
           Elemento(campoLargo.toUtf8().constData(), {{ColColor, "Rojo claro"}, {ColNegrita, "No"}})});
    ASSERT_TRUE(d.c.guardar_registro());
    const QStringList columnas = {"Texto",   "Horizontal", "Vertical",  "Alineacion",    "Fuente",      "Tamaño",
                                  "Negrita", "Cursiva",    "Subrayado", "FinHorizontal", "FinVertical", "Color"};
    // In row 1 "12,5" is read with a decimal comma and "1.500" with a thousands dot, giving 1500;
    // the empty cell and "-" both give 0. Only the exact spelling "Si" is true: "si" and "SI" are
    // stored as false. The 50-character font name is kept whole, and an empty colour stays empty.
    EXPECT_EQ(d.elementos(1, "Cabecera", columnas),
              (QStringList{
                  "1|" + QString(40, QLatin1Char('x')) +
                      "|12,5|0|Derecha|DejaVu Sans Condensed Bold Oblique Extra Long Font|12|Verdadero|Falso|Falso|0|"
                      "1500|",
                  "2||0|0|||0|Falso|Falso|Falso|0|0|Rojo claro"}));
    EXPECT_EQ(d.elementos(1, "Cabecera").at(1), "2|" + campoLargo.left(64));

    const SeccionFormato& s = d.modelo.seccion(SecCabecera);
    EXPECT_EQ(s.celda(1, ColHorizontal), QStringLiteral("12,5"));
    EXPECT_EQ(s.celda(1, ColFinVertical), QStringLiteral("1.500"));
    EXPECT_EQ(s.celda(1, ColNegrita), QStringLiteral("Si"));
    // The cell typed as "si" now reads "No", because the grid shows the stored value and not what
    // was written.
    EXPECT_EQ(s.celda(1, ColCursiva), QStringLiteral("No"));
    EXPECT_EQ(s.celda(1, ColTamano), QStringLiteral("12"));
    // The empty colour is shown as black, although the table still holds an empty text.
    EXPECT_EQ(s.celda(1, ColColor), QStringLiteral("Negro"));
    EXPECT_EQ(s.celda(2, ColColor), QStringLiteral("Rojo claro"));
}

// A ticket's length is brought into the range, so 0 becomes 1 and 55 becomes 40, while an empty
// box means 16 and not 0. An invoice stores 16 and shows an empty, disabled box.
TEST(EscrituraFormato, TheTicketLengthIsOneToFortyAndSixteenWhenLeftEmptyOrNotATicket)
{
    const struct
    {
        const char* tipo;
        const char* escrito;
        int32_t guardado;
        const char* mostrado;
    } casos[] = {{"Tickets de Venta", "0", 1, "1"},
                 {"Tickets de Venta", "", 16, "16"},
                 {"Tickets de Venta", "55", 40, "40"},
                 {"Tickets de Venta", "24", 24, "24"},
                 {"Facturas de Venta", "", 16, ""}};
    // A fixture of its own for each case keeps the new format's code at 1.
    for (const auto& c : casos) {
        DisenadorPrueba d;
        d.c.cargar();
        d.c.nuevo_registro();
        d.vista.escribir(1, QStringLiteral("Ticket"));
        d.vista.ponerSeleccion(QStringLiteral("comFichero"), int(TiposFormato().indexOf(c.tipo)));
        d.vista.escribir(9, QString::fromUtf8(c.escrito));
        ASSERT_TRUE(d.c.guardar_registro());
        EXPECT_EQ(d.campoFormato(1, "Longitud Descripcion").toLong(), c.guardado) << c.escrito;
        EXPECT_EQ(d.vista.texto(9), QString::fromUtf8(c.mostrado)) << c.escrito;
        EXPECT_EQ(d.vista.habilitada(9), QString::fromUtf8(c.tipo) == u"Tickets de Venta");
    }
    // shown for another kind the box is emptied and disabled, and 16 is stored whatever it held
    DisenadorPrueba d;
    d.formato(5, QStringLiteral("Factura"));
    // There is no WHERE because format 5 is the only one; 30 is a valid ticket length, so the 16
    // found later can only come from the save.
    d.empresa.bd().execute(QStringLiteral("UPDATE [Formatos Impresion Documentos] SET [Longitud Descripcion]=30"));
    d.c.cargar();
    EXPECT_EQ(d.vista.texto(9), QString());
    EXPECT_FALSE(d.vista.habilitada(9));
    // Only the description is edited, which shows that the length is replaced even when nobody
    // touches its box.
    d.vista.escribir(1, QStringLiteral("Factura A4"));
    ASSERT_TRUE(d.c.guardar_registro());
    EXPECT_EQ(d.campoFormato(5, "Longitud Descripcion").toLong(), 16);
    // a stored 0 prints 16 and shows as such, so saving it changes nothing
    d.empresa.bd().execute(QStringLiteral(
        "UPDATE [Formatos Impresion Documentos] SET [Longitud Descripcion]=0, [Fichero]='Tickets de Venta'"));
    // The row was changed by SQL behind the controller, so the record has to be shown again before
    // the box is compared.
    d.c.actualizar();
    EXPECT_EQ(d.vista.texto(9), QStringLiteral("16"));
}

// The five single tables are printed from the header alone, but their other sections are written like any.
TEST(EscrituraFormato, AReceiptsDetailAndFooterAreRewrittenLikeAnyKinds)
{
    DisenadorPrueba d;
    d.formato(3, QStringLiteral("Recibo"), QStringLiteral("Recibos de Clientes"), {"Importe"});
    // Inserted directly because formato() writes header elements only.
    d.empresa.insertar(kTablaCampos,
                       {{"Codigo", int32_t(3)}, {"Ubicacion", "Pie"}, {"Linea", int32_t(1)}, {"Campo", "Viejo"}});
    d.c.cargar();
    // The tabs of the two sections are off, yet their rows are still loaded in the model, as the
    // footer's "Viejo" shows.
    EXPECT_FALSE(d.vista.pestanas[SecDetalle]);
    EXPECT_FALSE(d.vista.pestanas[SecPie]);
    EXPECT_EQ(d.modelo.seccion(SecPie).celda(1, ColCampo), QStringLiteral("Viejo"));
    d.modelo.seccion(SecDetalle).ponerFilas({Elemento("Importe")});
    d.modelo.seccion(SecPie).ponerFilas({Elemento("Nuevo"), Elemento("Otro")});
    d.c.cambio();
    ASSERT_TRUE(d.c.guardar_registro());
    EXPECT_EQ(d.elementos(3, "Detalle"), QStringList{"1|Importe"});
    EXPECT_EQ(d.elementos(3, "Pie"), (QStringList{"1|Nuevo", "2|Otro"}));
    EXPECT_EQ(d.elementos(3, "Cabecera"), QStringList{"1|Importe"});
}

// Stored numbers with gaps (an older save) close up when shown; a section without elements shows one empty row.
TEST(EscrituraFormato, StoredLinesWithGapsAreShownInOrderWithoutThem)
{
    DisenadorPrueba d;
    d.formato(2, QStringLiteral("Antiguo"), QStringLiteral("Albaranes de Venta"));
    // Inserted as 4, 1, 3 so that neither the order of insertion nor the stored number can pass
    // for the row shown.
    for (const auto& [linea, campo] : {std::pair{4, "Cuatro"}, std::pair{1, "Uno"}, std::pair{3, "Tres"}})
        d.empresa.insertar(kTablaCampos, {{"Codigo", int32_t(2)},
                                          {"Ubicacion", "Detalle"},
                                          {"Linea", int32_t(linea)},
                                          {"Campo", campo},
                                          {"Negrita", true}});
    d.c.cargar();
    const SeccionFormato& s = d.modelo.seccion(SecDetalle);
    ASSERT_EQ(s.filas(), 3);
    EXPECT_EQ(s.celda(1, ColCampo), QStringLiteral("Uno"));
    EXPECT_EQ(s.celda(2, ColCampo), QStringLiteral("Tres"));
    EXPECT_EQ(s.celda(3, ColCampo), QStringLiteral("Cuatro"));
    EXPECT_EQ(s.celda(3, ColNegrita), QStringLiteral("Si"));
    EXPECT_EQ(s.celda(3, ColCursiva), QStringLiteral("No"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).filas(), 1);
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QString());
    // saved again, they are 1, 2, 3
    d.c.cambio();
    ASSERT_TRUE(d.c.guardar_registro());
    EXPECT_EQ(d.elementos(2, "Detalle"), (QStringList{"1|Uno", "2|Tres", "3|Cuatro"}));
}

} // namespace
