#include "DisenadorPrueba.h"

#include "common/modVariablesPublicas.h"
#include "platform/settings/Settings.h"
#include "printformats/ModeloFormato.h"
#include "support/DialogosPrueba.h"

#include <gtest/gtest.h>

using namespace formatos;

namespace {

QStringList Campos(const SeccionFormato& s)
{
    QStringList r;
    for (int f = 1; f <= s.filas(); ++f)
        r << s.celda(f, ColCampo);
    return r;
}

SeccionFormato Seccion(std::initializer_list<const char*> campos)
{
    SeccionFormato s;
    std::vector<FilaElemento> filas;
    for (const char* c : campos)
        filas.push_back(Elemento(c, {{ColTexto, c}}));
    s.ponerFilas(filas);
    return s;
}

TEST(SeccionFormato, RowsAreInsertedBelowTheCurrentOneAndDeletedWithTheRowsBelowMovingUp)
{
    const struct
    {
        const char* nombre;
        std::initializer_list<const char*> filas;
        int fila, columna;
        bool insertar;
        QStringList despues;
        int filaDespues, columnaDespues;
    } casos[] = {
        {"insert on row 2 of 4", {"A", "B", "C", "D"}, 2, 5, true, {"A", "B", "", "C", "D"}, 3, 0},
        {"insert on the last row", {"A", "B"}, 2, 3, true, {"A", "B", ""}, 3, 0},
        {"insert on a row without field", {"A", ""}, 2, 4, true, {"A", ""}, 2, 4},
        {"delete row 2 of 4", {"A", "B", "C", "D"}, 2, 6, false, {"A", "C", "D"}, 2, 0},
        {"delete the last of 4", {"A", "B", "C", "D"}, 4, 1, false, {"A", "B", "C"}, 3, 0},
        {"delete the only row", {"A"}, 1, 2, false, {""}, 1, 0},
        {"delete a row without field", {"A", "", "C"}, 2, 0, false, {"A", "C"}, 2, 0},
    };
    for (const auto& c : casos) {
        SeccionFormato s = Seccion(c.filas);
        s.irA(c.fila, c.columna);
        if (c.insertar)
            s.insertar_linea();
        else
            s.eliminar_linea();
        EXPECT_EQ(Campos(s), c.despues) << c.nombre;
        EXPECT_EQ(s.fila(), c.filaDespues) << c.nombre;
        EXPECT_EQ(s.columna(), c.columnaDespues) << c.nombre;
        // the rows moved whole, every cell with them
        for (int f = 1; f <= s.filas(); ++f)
            EXPECT_EQ(s.celda(f, ColTexto), s.celda(f, ColCampo)) << c.nombre;
    }
}

class ModeloFormatoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m.alModificar = [this] { ++marcas; };
        m.seccion(SecCabecera)
            .ponerFilas({Elemento("Texto Fijo", {{ColTexto, "FACTURA"}, {ColHorizontal, "1,5"}}),
                         Elemento("Cuadro", {{ColAlineacion, "Centro"}}), Elemento("Numero")});
    }
    SeccionFormato& s() { return m.seccion(SecCabecera); }
    // Opens the editor of a cell with a typed key, types `texto` into it and presses `tecla`.
    void editar(int fila, int columna, const QString& texto, int tecla = kIntro)
    {
        s().irA(fila, columna);
        ASSERT_EQ(m.dobleClic(), Foco::Editor);
        m.escribirEditor(texto);
        ASSERT_EQ(m.EditKeyCode(tecla), Foco::Rejilla);
    }

    AjustesPrueba ajustes;
    ModeloFormato m;
    int marcas = 0;
};

// A position is written back as the shared formatter shows its value; "Texto" and "Tamaño" as typed.
TEST_F(ModeloFormatoTest, TheTextEditorsValueGoesIntoItsCellAndEnterMovesOneColumnRight)
{
    const struct
    {
        int columna;
        const char* escrito;
        const char* celda;
    } casos[] = {
        {ColHorizontal, "2,50", "2,5"},    {ColVertical, "1500", "1.500"}, {ColFinHorizontal, "3", "3"},
        {ColFinVertical, "", "0"},         {ColHorizontal, "-", "0"},      {ColVertical, "--", "0"},
        {ColHorizontal, "-2,25", "-2,25"}, {ColTamano, "12,5", "12,5"},    {ColTexto, "  Total: ", "  Total: "}};
    for (const auto& c : casos) {
        editar(1, c.columna, QString::fromUtf8(c.escrito));
        EXPECT_EQ(s().celda(1, c.columna), QString::fromUtf8(c.celda)) << c.escrito;
        EXPECT_EQ(s().columna(), c.columna + 1) << c.escrito;
        EXPECT_EQ(m.visible(), Editor::Ninguno);
    }
    // Esc leaves the cell as it was; Up and Down write and move within the data rows
    editar(2, ColHorizontal, QStringLiteral("9"), kEscape);
    EXPECT_EQ(s().celda(2, ColHorizontal), QString());
    editar(1, ColVertical, QStringLiteral("4"), kArriba);
    EXPECT_EQ(s().celda(1, ColVertical), QStringLiteral("4"));
    EXPECT_EQ(s().fila(), 1);
    editar(3, ColVertical, QStringLiteral("5"), kAbajo);
    EXPECT_EQ(s().fila(), 3);
    editar(3, ColVertical, QStringLiteral("6"), kArriba);
    EXPECT_EQ(s().celda(3, ColVertical), QStringLiteral("6"));
    EXPECT_EQ(s().fila(), 2);
    EXPECT_EQ(s().columna(), ColVertical);
}

TEST_F(ModeloFormatoTest, TheTextEditorOpensOnTheTextOfAFixedTextOnlyAndWithTheKeyTyped)
{
    s().irA(2, ColTexto); // "Cuadro"
    EXPECT_EQ(m.dobleClic(), Foco::Ninguno);
    EXPECT_EQ(m.teclaRejilla('a'), Foco::Ninguno);
    EXPECT_EQ(m.teclaRejilla(' '), Foco::Ninguno);
    EXPECT_EQ(s().columna(), ColTexto);
    EXPECT_EQ(m.visible(), Editor::Ninguno);
    EXPECT_EQ(marcas, 0);
    // Enter there moves on to the next cell, as from an editor
    EXPECT_EQ(m.teclaRejilla(kIntro), Foco::Ninguno);
    EXPECT_EQ(s().fila(), 2);
    EXPECT_EQ(s().columna(), ColHorizontal);
    EXPECT_EQ(m.visible(), Editor::Ninguno);
    EXPECT_EQ(marcas, 0);

    s().irA(1, ColTexto);
    ASSERT_EQ(m.dobleClic(), Foco::Editor);
    EXPECT_EQ(m.textoEditor(), QStringLiteral("FACTURA"));
    EXPECT_EQ(m.cursorEditor(), 7);
    EXPECT_EQ(marcas, 1); // the seeded text differs from what the editor held

    s().irA(1, ColHorizontal);
    ASSERT_EQ(m.teclaRejilla('7'), Foco::Editor);
    EXPECT_EQ(m.textoEditor(), QStringLiteral("7"));
    EXPECT_EQ(m.cursorEditor(), 1);
    // a letter on a position is refused: the editor opens on the cell's text
    ASSERT_EQ(m.teclaRejilla('x'), Foco::Editor);
    EXPECT_EQ(m.textoEditor(), QStringLiteral("1,5"));
    EXPECT_EQ(m.cursorEditor(), 3);
    // in the editor of a position: "." becomes ",", a second "," and a letter are refused, Enter swallowed
    EXPECT_EQ(m.teclaEditor('.', QStringLiteral("1")), ',');
    EXPECT_EQ(m.teclaEditor(',', QStringLiteral("1,5")), 0);
    EXPECT_EQ(m.teclaEditor('x', QStringLiteral("1")), 0);
    EXPECT_EQ(m.teclaEditor(kIntro, QStringLiteral("1")), 0);
    settings::SaveSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("NoConfiguracionRegional"),
                          QStringLiteral("Si"));
    EXPECT_EQ(m.teclaEditor('.', QStringLiteral("1")), '.');
    // "Tamaño" opened by a letter starts with it; further keys there are filtered
    s().irA(1, ColTamano);
    ASSERT_EQ(m.teclaRejilla('q'), Foco::Editor);
    EXPECT_EQ(m.textoEditor(), QStringLiteral("q"));
    EXPECT_EQ(m.teclaEditor('q', QStringLiteral("q")), 0);
    EXPECT_EQ(m.teclaEditor('q', QString()), 0);
}

TEST_F(ModeloFormatoTest, AListOpensOnTheCellsEntryAndEnterOnTheLastColumnStaysThere)
{
    s().irA(3, ColAlineacion); // empty: the first entry
    m.elegir(Editor::Alineacion, 1);
    ASSERT_EQ(m.dobleClic(), Foco::Editor);
    EXPECT_EQ(m.visible(), Editor::Alineacion);
    EXPECT_EQ(m.textoLista(Editor::Alineacion), QStringLiteral("Izquierda"));
    m.elegir(Editor::Alineacion, 1);
    ASSERT_EQ(m.EditComboCode(kEscape), Foco::Rejilla);
    EXPECT_EQ(s().celda(3, ColAlineacion), QString());
    // a text not in the list stays as it is until an entry is chosen; a typed letter chooses nothing and is lost
    s().irA(2, ColAlineacion);
    m.elegir(Editor::Alineacion, 1);
    m.dobleClic();
    EXPECT_EQ(m.eleccion(Editor::Alineacion), -1);
    EXPECT_EQ(m.textoLista(Editor::Alineacion), QStringLiteral("Centro"));
    EXPECT_EQ(m.EditComboCode(kIntro), Foco::Rejilla);
    EXPECT_EQ(s().celda(2, ColAlineacion), QStringLiteral("Centro"));
    s().irA(2, ColAlineacion);
    m.dobleClic();
    m.elegir(Editor::Alineacion, 1);
    EXPECT_EQ(m.textoLista(Editor::Alineacion), QStringLiteral("Derecha"));
    m.EditComboCode(kEscape);
    s().irA(1, ColCampo);
    m.ponerEntradas(Editor::Campo, {QStringLiteral("Numero"), QStringLiteral("Texto Fijo")});
    ASSERT_EQ(m.teclaRejilla('N'), Foco::Editor);
    EXPECT_EQ(m.textoLista(Editor::Campo), QStringLiteral("Numero"));
    EXPECT_EQ(m.EditComboCode('N'), Foco::Ninguno);
    m.EditComboCode(kEscape);
    EXPECT_EQ(s().celda(1, ColCampo), QStringLiteral("Texto Fijo"));

    s().irA(1, ColColor);
    m.dobleClic();
    m.elegir(Editor::Color, 4);
    EXPECT_EQ(m.EditComboCode(kIntro), Foco::Rejilla);
    EXPECT_EQ(s().celda(1, ColColor), QStringLiteral("Rojo"));
    EXPECT_EQ(s().columna(), ColColor);
    EXPECT_TRUE(m.cerrado(Editor::Color));
    // Enter elsewhere moves one column right
    s().irA(1, ColFuente);
    m.ponerEntradas(Editor::Fuente, {QStringLiteral("Arial"), QStringLiteral("Courier New")});
    m.dobleClic();
    m.elegir(Editor::Fuente, 1);
    m.EditComboCode(kIntro);
    EXPECT_EQ(s().celda(1, ColFuente), QStringLiteral("Courier New"));
    EXPECT_EQ(s().columna(), ColTamano);
}

// A list left by the mouse (no key closed it) goes into the cell it was opened on when the grid gets the focus,
// wherever the current cell is then; a later editor still commits normally.
TEST_F(ModeloFormatoTest, AListLeftByTheMouseGoesIntoTheCellItWasOpenedOn)
{
    s().irA(2, ColCursiva);
    ASSERT_EQ(m.dobleClic(), Foco::Editor);
    EXPECT_FALSE(m.cerrado(Editor::SiNo));
    EXPECT_EQ(m.celda(Editor::SiNo).fila, 2);
    m.elegir(Editor::SiNo, 1);
    s().irA(3, ColHorizontal); // the click lands on another cell
    m.recibirFocoRejilla();
    EXPECT_EQ(s().celda(2, ColCursiva), QStringLiteral("Si"));
    EXPECT_EQ(s().celda(3, ColHorizontal), QString());
    EXPECT_EQ(s().fila(), 3);
    EXPECT_TRUE(m.cerrado(Editor::SiNo));
    EXPECT_EQ(m.visible(), Editor::Ninguno);

    ASSERT_EQ(m.dobleClic(), Foco::Editor);
    m.escribirEditor(QStringLiteral("8"));
    m.EditKeyCode(kIntro);
    EXPECT_EQ(s().celda(3, ColHorizontal), QStringLiteral("8"));
    EXPECT_EQ(s().columna(), ColVertical);
    EXPECT_GE(marcas, 2);
}

// Whatever moves away from an open editor (a tab change, a row button, a save) takes its value into the cell it
// was opened on, in its own section.
TEST_F(ModeloFormatoTest, AnOpenEditorGoesIntoItsOwnSectionBeforeTheTabOrTheRowsChange)
{
    s().irA(1, ColHorizontal);
    m.dobleClic();
    m.escribirEditor(QStringLiteral("7,25"));
    m.tabFichero_Click(SecPie);
    EXPECT_EQ(s().celda(1, ColHorizontal), QStringLiteral("7,25"));
    EXPECT_EQ(m.seccion(SecPie).celda(1, ColHorizontal), QString());
    EXPECT_EQ(m.visible(), Editor::Ninguno);

    m.tabFichero_Click(SecCabecera);
    s().irA(3, ColVertical);
    m.dobleClic();
    m.escribirEditor(QStringLiteral("2"));
    m.insertar_linea(SecCabecera);
    EXPECT_EQ(s().celda(3, ColVertical), QStringLiteral("2"));
    EXPECT_EQ(Campos(s()), (QStringList{"Texto Fijo", "Cuadro", "Numero", ""}));

    s().irA(1, ColTexto);
    m.dobleClic();
    m.escribirEditor(QStringLiteral("ALBARÁN"));
    m.confirmarEditor();
    EXPECT_EQ(s().celda(1, ColTexto), QStringLiteral("ALBARÁN"));
    EXPECT_EQ(s().columna(), ColTexto);
}

TEST_F(ModeloFormatoTest, TheCaptionsOfThePositionsFollowTheTicketBox)
{
    EXPECT_EQ(m.tituloColumna(ColHorizontal), QStringLiteral("Horizontal"));
    m.ponerTicket(true);
    EXPECT_EQ(m.tituloColumna(ColHorizontal), QStringLiteral("Columna"));
    EXPECT_EQ(m.tituloColumna(ColVertical), QStringLiteral("Linea"));
    EXPECT_EQ(m.tituloColumna(ColFinHorizontal), QStringLiteral("Fin Horizontal"));
    m.ponerTicket(false);
    EXPECT_EQ(m.tituloColumna(ColVertical), QStringLiteral("Vertical"));
    EXPECT_EQ(m.entradas(Editor::Color).size(), 16);
    EXPECT_EQ(m.entradas(Editor::SiNo), (QStringList{"No", "Si"}));
    // the fonts are the printer's, in its order
    gFuentesImpresora.agregar(QStringLiteral("Courier New"));
    gFuentesImpresora.agregar(QStringLiteral("Arial"));
    m.inicializar_formulario();
    gFuentesImpresora.vaciar();
    EXPECT_EQ(m.entradas(Editor::Fuente), (QStringList{"Courier New", "Arial"}));
    EXPECT_EQ(m.textoLista(Editor::Fuente), QStringLiteral("Courier New"));
}

} // namespace
