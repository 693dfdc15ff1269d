/*
 * Drives the article label window with simulated keys and clicks, then checks its two grids, the
 * focus and the texts recorded by the printer. The fixture stores five articles before each test,
 * and the helpers reach the window through the inherited `ventana`, so a test must open it before
 * it lists, moves or reads anything. Rows go from a typed range into the available grid, from
 * there into the selected grid, and then to the labels. Articles of a purchase document take
 * another path, in which the available grid is hidden and the document's lines decide how many
 * labels come out.
 */
#include "EntornoVentanasEtiquetas.h"

#include "labels/ui/frmEtiquetasArticulos.h"

#include <QRadioButton>
#include <QTableWidget>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class frmEtiquetasArticulosTest : public EntornoVentanasEtiquetas
{
protected:
    void SetUp() override
    {
        EntornoVentanasEtiquetas::SetUp();
        // B and D share supplier reference P-1 on purpose, so that one supplier reference stands
        // for two articles. E is stored without a supplier reference.
        articulo("A", "Alfa", 10, 1, "P-3");
        articulo("B", "Beta", 20, 1, "P-1");
        articulo("C", "Gamma", 30, 1, "P-2");
        articulo("D", "Delta", 40, 1, "P-1");
        articulo("E", "Épsilon", 50);
    }
    frmEtiquetasArticulos* abrirArticulos(const QVariantMap& mas = {})
    {
        // The map is copied because the argument is const. "tabla" is inserted last and so
        // replaces any value the caller gave for it.
        QVariantMap m = mas;
        m.insert("tabla", "Articulos");
        return qobject_cast<frmEtiquetasArticulos*>(abrir("frmEtiquetasArticulos", m));
    }
    // The cast is unchecked. It holds only while `ventana` points to a window opened by
    // abrirArticulos; before opening and after closing there is nothing to dereference.
    frmEtiquetasArticulos* v() const { return static_cast<frmEtiquetasArticulos*>(ventana.data()); }
    static QStringList Filas(const QTableWidget* g)
    {
        QStringList f;
        // Joins the first two columns of each row in grid order. item() gives null for a cell that
        // was never filled, so both cells must exist in every row.
        for (int r = 0; r < g->rowCount(); ++r)
            f.append(g->item(r, 0)->text() + " " + g->item(r, 1)->text());
        return f;
    }
    QTableWidget* disponibles() const { return v()->gridAlbaranesDisponibles; }
    QTableWidget* seleccionados() const { return v()->gridAlbaranesSeleccionados; }
    void listar(const char* desde, const char* hasta) const
    {
        teclear(1, QString::fromUtf8(desde));
        teclear(2, QString::fromUtf8(hasta));
        QTest::keyClick(caja(2), Qt::Key_F5);
    }
    QStringList impresos() const
    {
        QStringList l;
        for (const Texto& t : textos())
            l.append(t.texto);
        return l;
    }
};

} // namespace

TEST_F(frmEtiquetasArticulosTest, ArticlesAreListedMovedOneAndAllAndBackInTheirOrder)
{
    abrirArticulos();
    EXPECT_EQ(ventana->windowTitle(), "Etiquetas de Artículos");
    EXPECT_EQ(disponibles()->horizontalHeaderItem(0)->text(), "Ref.");
    EXPECT_EQ(disponibles()->horizontalHeaderItem(1)->text(), "Descripcion");
    EXPECT_FALSE(v()->btnAgregar->isEnabled());
    EXPECT_TRUE(TeclasRepetidas(ventana).isEmpty()) << TeclasRepetidas(ventana).join("; ").toStdString();

    // The lower-case "a" still finds article A, and the upper bound is included: D is listed and E
    // is not.
    listar("a", "D");
    EXPECT_EQ(Filas(disponibles()), (QStringList{"A Alfa", "B Beta", "C Gamma", "D Delta"}));
    // A new listing leaves the current cell on its last row, index 3 of four, in the description
    // column. The next click therefore moves D first.
    EXPECT_EQ(disponibles()->currentRow(), 3);
    EXPECT_EQ(disponibles()->currentColumn(), 1);
    EXPECT_TRUE(v()->btnAgregar->isEnabled());
    EXPECT_FALSE(v()->btnQuitar->isEnabled());

    QTest::mouseClick(v()->btnAgregar, Qt::LeftButton); // the current row, the last
    EXPECT_EQ(Filas(seleccionados()), QStringList{"D Delta"});
    // With row 3 gone the current row falls back to 2, the last one left.
    EXPECT_EQ(disponibles()->currentRow(), 2);
    EXPECT_EQ(foco(), disponibles()->objectName());
    EXPECT_TRUE(v()->btnQuitar->isEnabled());
    disponibles()->setCurrentCell(0, 0);
    QTest::mouseClick(v()->btnAgregar, Qt::LeftButton);
    // Taking row 0 away keeps index 0 current, which now holds B, so repeated clicks walk down the
    // list.
    EXPECT_EQ(disponibles()->currentRow(), 0);
    QTest::mouseClick(v()->btnAgregarTodos, Qt::LeftButton);
    // The selected grid keeps the order of the moves, not of the references: D, then A, then the
    // remaining B and C together.
    EXPECT_EQ(Filas(seleccionados()), (QStringList{"D Delta", "A Alfa", "B Beta", "C Gamma"}));
    EXPECT_EQ(disponibles()->rowCount(), 0);
    EXPECT_FALSE(v()->btnAgregar->isEnabled());
    EXPECT_FALSE(v()->btnAgregarTodos->isEnabled());

    // Back: behind what is still there, in the order of the list to print.
    listar("E", "E");
    QTest::mouseClick(v()->btnQuitarTodos, Qt::LeftButton);
    EXPECT_EQ(Filas(disponibles()), (QStringList{"E Épsilon", "D Delta", "A Alfa", "B Beta", "C Gamma"}));
    EXPECT_FALSE(v()->btnQuitar->isEnabled());

    // F10 empties the bounds and the available list and goes back to "Desde:".
    QTest::keyClick(disponibles(), Qt::Key_F10);
    EXPECT_EQ(disponibles()->rowCount(), 0);
    // The joined text is empty only if both boxes are.
    EXPECT_EQ(caja(1)->text() + caja(2)->text(), "");
    EXPECT_EQ(foco(), caja(1)->objectName());
}

TEST_F(frmEtiquetasArticulosTest, ListingChecksItsBoundsAndCopiesAndAnArticleListedTwicePrintsTwice)
{
    abrirArticulos();
    // The answer is queued before the key press because the message opens and is answered inside
    // that call.
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(caja(1), Qt::Key_F5);
    EXPECT_EQ(Respuestas::textos().last(), "Desde:. Campo a rellenar obligatorio.");
    EXPECT_EQ(Respuestas::mostrados().last().titulo, "Etiquetas de Artículos");
    teclear(1, "A");
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(caja(1), Qt::Key_F5);
    EXPECT_EQ(Respuestas::textos().last(), "Hasta:. Campo a rellenar obligatorio.");
    // The focus goes to the box that is missing its value, although F5 was pressed in the first
    // one.
    EXPECT_EQ(foco(), caja(2)->objectName());

    listar("X", "Z"); // nothing there
    EXPECT_EQ(disponibles()->rowCount(), 0);
    EXPECT_FALSE(v()->btnAgregar->isEnabled());
    listar("A", "B");
    // C to E would give three rows. Finding A and B still there shows that the copies are checked
    // before the old listing is cleared.
    caja(0)->setText("0");
    listar("C", "E"); // no copies: the lists stay as they were
    EXPECT_EQ(Filas(disponibles()), (QStringList{"A Alfa", "B Beta"}));
    caja(0)->setText("1");

    QTest::mouseClick(v()->btnAgregarTodos, Qt::LeftButton);
    // The same range is listed again after its rows were moved. The second move appends without
    // removing duplicates, so the selection holds A, B, A, B and prints eight texts.
    listar("A", "B");
    QTest::mouseClick(v()->btnAgregarTodos, Qt::LeftButton);
    control<QRadioButton>("optModelo4")->setChecked(true);
    // A cell in the middle is made current so that a run which moved the selection would be
    // noticed afterwards.
    seleccionados()->setCurrentCell(1, 1);
    QTest::mouseClick(boton("btnImprimir"), Qt::LeftButton);
    EXPECT_EQ(impresos(), (QStringList{"Ref: A", "Alfa", "Ref: B", "Beta", "Ref: A", "Alfa", "Ref: B", "Beta"}));
    EXPECT_EQ(seleccionados()->currentRow(), 1); // the row the user was on
    EXPECT_EQ(seleccionados()->currentColumn(), 1);
}

TEST_F(frmEtiquetasArticulosTest, ARowListedBySupplierReferenceIsPrintedBySupplierReferenceAfterTheFieldChanges)
{
    abrirArticulos();
    auto* campo = control<QComboBox>("comCampoBusqueda");
    campo->setCurrentText("Referencia Proveedor");
    teclear(1, "p-1");
    teclear(2, "P-2", 0);
    EXPECT_EQ(nombre(1)->text(), "Beta"); // the first article of that supplier reference
    QTest::keyClick(caja(0), Qt::Key_F5);
    // B and D both carry P-1, hence two rows. Both show Beta, since the description comes from the
    // first article with that reference; Delta does not appear.
    EXPECT_EQ(Filas(disponibles()), (QStringList{"P-1 Beta", "P-1 Beta", "P-2 Gamma"}));
    QTest::mouseClick(v()->btnAgregarTodos, Qt::LeftButton);
    // The search field changes while three rows are already selected. Each row must keep the kind
    // of reference it was listed by, or P-1 would be looked up as an article code.
    campo->setCurrentText("Referencia");
    listar("A", "A");
    QTest::mouseClick(v()->btnAgregar, Qt::LeftButton);
    control<QRadioButton>("optModelo3")->setChecked(true);
    QTest::mouseClick(boton("btnImprimir"), Qt::LeftButton);
    // Model 3 adds a price line, 21% above the stored price: 20 gives 24,20, 30 gives 36,30 and 10
    // gives 12,10.
    EXPECT_EQ(impresos(), (QStringList{"Ref: P-1", "Beta", "PVP: 24,20", "Ref: P-1", "Beta", "PVP: 24,20", "Ref: P-2",
                                       "Gamma", "PVP: 36,30", "Ref: A", "Alfa", "PVP: 12,10"}));
}

TEST_F(frmEtiquetasArticulosTest, TabLeavesBothListsAndEnterMovesTheCurrentRow)
{
    abrirArticulos();
    listar("A", "C");
    disponibles()->setFocus();
    // A QTableWidget normally uses Tab to step through its cells, so leaving the grid has to be
    // arranged by the window.
    QTest::keyClick(disponibles(), Qt::Key_Tab);
    EXPECT_EQ(foco(), v()->btnAgregar->objectName());
    QTest::keyClick(v()->btnAgregar, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(foco(), disponibles()->objectName());

    disponibles()->setCurrentCell(1, 0);
    QTest::keyClick(disponibles(), Qt::Key_Return);
    EXPECT_EQ(Filas(seleccionados()), QStringList{"B Beta"});
    EXPECT_EQ(foco(), disponibles()->objectName());

    seleccionados()->setFocus();
    QTest::keyClick(seleccionados(), Qt::Key_Tab);
    EXPECT_EQ(foco(), control("optModelo1")->objectName()); // the model choice, then the arrows choose
    seleccionados()->setFocus();
    QTest::keyClick(seleccionados(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(foco(), v()->btnQuitarTodos->objectName());
    // keyClick sends the key to the widget it is given, even though the focus is on a button here.
    // Key_Enter is the keypad key and must act like Key_Return.
    QTest::keyClick(seleccionados(), Qt::Key_Enter);
    EXPECT_EQ(seleccionados()->rowCount(), 0);

    // Enter on a focused button presses it; in a box it moves to the next control.
    disponibles()->setCurrentCell(0, 0);
    v()->btnAgregarTodos->setFocus();
    QTest::keyClick(v()->btnAgregarTodos, Qt::Key_Return);
    // B went back to the available grid above, so all three listed articles move again.
    EXPECT_EQ(seleccionados()->rowCount(), 3);
    caja(3)->setFocus();
    QTest::keyClick(caja(3), Qt::Key_Return);
    Procesar();
    EXPECT_EQ(foco(), caja(4)->objectName());
}

TEST_F(frmEtiquetasArticulosTest, TheLabelsOfADocumentPrintWithTheButtonDisabledWhileTheRunYields)
{
    // The quantities 2, 1 and 3 make six labels for one copy of the document.
    for (auto [linea, articulo, cantidad] : {std::tuple{1, "A", 2.0f}, {2, "B", 1.0f}, {3, "C", 3.0f}})
        empresa.insertar("Lineas Pedidos a Proveedores", {{"Numero", int32_t(12)},
                                                          {"Linea", int32_t(linea)},
                                                          {"Articulo", articulo},
                                                          {"Cantidad", cantidad}});
    abrirArticulos({{"NombreDocumento", "Pedidos a Proveedores"}, {"NumeroDocumento", "12"}});
    EXPECT_EQ(etiqueta(2)->text(), "Etiquetas del Pedido a Proveedor número 12");
    EXPECT_FALSE(disponibles()->isVisible());
    EXPECT_FALSE(control("toolLista")->isVisible());
    EXPECT_TRUE(control("optModelo1")->isVisible());
    EXPECT_TRUE(TeclasRepetidas(ventana).isEmpty());

    control<QRadioButton>("optModelo4")->setChecked(true);
    caja(0)->setText("2");
    // Records that the queued block ran; without it, the checks inside could be skipped unnoticed.
    bool comprobado = false;
    // Queued before the run starts, so it can execute only when the run itself lets the event loop
    // turn.
    QMetaObject::invokeMethod(
        ventana,
        [&] {
            // the first turn of the event loop inside the run
            comprobado = true;
            EXPECT_FALSE(boton("btnImprimir")->isEnabled());
            EXPECT_FALSE(control("comImpresora")->isEnabled());
            caja(0)->setText("5"); // read once at the start: this changes nothing of the run
            // A second call during the run must do nothing. If it started another run, there would
            // be more than 12 labels or a second finished document.
            v()->btnImprimir_Click();
        },
        Qt::QueuedConnection);
    v()->btnImprimir_Click();
    EXPECT_TRUE(comprobado);
    EXPECT_EQ(textos("Ref: ").size(), 12u); // (2 + 1 + 3) × 2, once
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    EXPECT_TRUE(boton("btnImprimir")->isEnabled());

    // Closing the window while it prints ends the run at the next label, then closes it.
    grabacion->limpiar();
    caja(0)->setText("1");
    QMetaObject::invokeMethod(ventana, [&] { v()->btnSalir_Click(); }, Qt::QueuedConnection);
    v()->btnImprimir_Click();
    // One copy would give six labels. The queued close is handled after the first, and the
    // document is still finished properly.
    EXPECT_EQ(textos("Ref: ").size(), 1u);
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    // The window is destroyed only once the pending events are handled, which turns `ventana`
    // null.
    Procesar();
    EXPECT_TRUE(ventana.isNull());
}
