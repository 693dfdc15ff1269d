/*
 * Drives the listing window through the application's main window the way a user would: menu
 * items, ticked rows, typed bounds, function keys and header clicks. The fixture fills a company
 * with one family and three articles. The tests open the window on a table, with or without a
 * report number, and read back its lists, labels and focus. Printed output is checked against the
 * operations of a recording printer, and one test goes through a real PDF and a text file. Message
 * boxes and file prompts take their answers from a queue, so an answer has to be queued before the
 * step that raises the question.
 */
#include "EntornoVentanasListados.h"

#include "common/FormatoValores.h"
#include "common/ModeloLista.h"
#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "listings/ui/VentanasListados.h"
#include "listings/ui/frmListados.h"
#include "platform/os/Reloj.h"
#include "platform/print/Printers.h"
#include "platform/print/QtPrinter.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/settings/Settings.h"
#include "shell/ComandosMenu.h"
#include "shell/ui/frmJURN.h"
#include "support/Programas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <map>
#include <algorithm>
#include <cmath>

using namespace listados_pruebas;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// The listing window inside the real main window, on a company with three articles.
class frmListadosTest : public EntornoVentanasListados
{
protected:
    // The base set-up runs first because the rows below go into the company that the base fixture
    // provides. No cost price is set on the articles, which is why the cost columns further down
    // read 0,00.
    void SetUp() override
    {
        EntornoVentanasListados::SetUp();
        empresa.insertar("Familias", {{"Codigo", int32_t(1)}, {"Nombre", QStringLiteral("Bebidas")}});
        // The three stocks add up to 1,5 + 2 + 3 = 6,50, the figure the sums tests look for. The
        // prices sort differently as texts than as numbers, which the header test relies on.
        for (auto [ref, stock, pvp] : {std::tuple{"A1", 1.5, 2.25f}, std::tuple{"B2", 2.0, 10.0f},
                                       std::tuple{"C3", 3.0, 0.5f}})
            empresa.insertar("Articulos", {{"Referencia", QString::fromUtf8(ref)},
                                           {"Descripcion", QStringLiteral("Artículo ") + ref},
                                           {"Stock", stock},
                                           {"PVP 1", pvp},
                                           {"Familia", int32_t(1)},
                                           {"Ubicacion", QStringLiteral("Pasillo")}});
    }
    // Opens the window through the window registry with the same kind of member map a menu item
    // carries. An empty tabla2 and a zero modelo are left out of the map instead of being passed
    // as blanks, so a plain listing is one without a modelo key. The result is null if what opened
    // is not a frmListados, and it turns null by itself if the window is destroyed.
    QPointer<frmListados> Abrir(const QString& tabla, const QString& tabla2 = QString(), int modelo = 0)
    {
        QVariantMap m{{"tabla", tabla}};
        if (!tabla2.isEmpty())
            m.insert("tabla2", tabla2);
        if (modelo)
            m.insert("modelo", modelo);
        QPointer<frmListados> v = qobject_cast<frmListados*>(ventanas::Abrir("frmListados", m));
        Procesar();
        return v;
    }
    // Selection row 0 of `v`, ticked.
    struct Fila
    {
        // The three widgets belong to the window, so a Fila must not be used after its window is
        // gone.
        QComboBox* com;
        QLineEdit* desde;
        QLineEdit* hasta;
        // The field chosen as the user chooses it in the list.
        void elegir(const QString& campo) const
        {
            com->setCurrentText(campo);
            // Qt emits activated for a choice made by the user and not for setCurrentText, so the
            // signal is sent by hand; without it, whatever the window does on that signal would
            // not run.
            emit com->activated(com->currentIndex());
        }
    };
    // The click toggles the tick, so this is meant to be called once on a row that is still
    // unticked; a second call would untick and hide the row again.
    static Fila FilaCero(frmListados* v)
    {
        Control<QCheckBox>(v, "chkSeleccion_0")->click();
        Procesar();
        return {Control<QComboBox>(v, "comSeleccion_0"), Control<QLineEdit>(v, "txtDesde_0"),
                Control<QLineEdit>(v, "txtHasta_0")};
    }
};

} // namespace

// Walks the whole menu table, sorts its commands by the class they open and compares the totals.
// The totals are exact, so adding or removing a listing item in the menu means changing them here
// as well. Afterwards three windows are opened to see that the right title reaches each one.
TEST_F(frmListadosTest, RegisteringTheWindowsEnablesEveryListingAndReportItemButTheLabelsAndTheBulkPriceChange)
{
    int listados = 0, informes = 0, selecciones = 0;
    for (const shell::ItemMenu& item : shell::ItemsMenu()) {
        // Entries that are not commands have no listing to open, so they are neither looked up nor
        // counted.
        if (item.tipo != shell::TipoItem::Comando)
            continue;
        QAction* a = principal_->accion(item.control);
        // A missing action ends the test here, before the null pointer could be used by the checks
        // below.
        ASSERT_TRUE(a) << item.control.toStdString();
        if (item.clase == u"frmListados") {
            EXPECT_TRUE(a->isEnabled()) << item.control.toStdString();
            // Both kinds open the same class; what makes an item a report is a modelo among its
            // members.
            const bool informe = std::any_of(item.miembros.begin(), item.miembros.end(),
                                             [](const auto& m) { return m.first == u"modelo"; });
            ++(informe ? informes : listados);
        } else if (item.clase == u"frmSeleccionVentas") {
            EXPECT_TRUE(a->isEnabled()) << item.control.toStdString();
            ++selecciones;
        } else if (item.control.startsWith(u"mnuLisEti") || item.control == u"mnuUtiModTarifas") {
            // These items must be present in the main window but stay disabled, even though the
            // windows have been registered.
            EXPECT_FALSE(a->isEnabled()) << item.control.toStdString();
        }
    }
    EXPECT_EQ(listados, 19);
    EXPECT_EQ(informes, 36);
    EXPECT_EQ(selecciones, 4);

    principal_->accion("mnuInfVenPresuPendientes")->trigger();
    Procesar();
    QMdiSubWindow* sub = principal_->areaMdi()->activeSubWindow();
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->widget()->windowTitle(), "Presupuestos de Venta Pendientes");
    principal_->accion("mnuInfVenBenAlbaranes")->trigger();
    Procesar();
    EXPECT_EQ(principal_->areaMdi()->activeSubWindow()->widget()->windowTitle(), "Beneficio obtenido en Albaranes");
    // This listing is reached through a method of the main window and not through a menu action,
    // and it has to end up as the active subwindow just the same.
    principal_->ListadoClientes8202();
    Procesar();
    EXPECT_EQ(principal_->areaMdi()->activeSubWindow()->widget()->windowTitle(),
              "Clientes que superan su Riesgo Máximo");
}

// Compares how a plain listing and a report open. The plain one has no column selected and no row
// ticked, while report 8105 comes with its first row already shown and an upper bound of 99 filled
// in.
TEST_F(frmListadosTest, APlainListingStartsEmptyAndTheFocusIsOnTheColumnsAReportKeepsItThere)
{
    QPointer<frmListados> v = Abrir("Articulos");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Listado de Articulos");
    EXPECT_EQ(Control<QLabel>(v, "etiCampo_1")->text(), "Selección de Articulos:");
    EXPECT_EQ(Control<QLabel>(v, "etiCampo_5")->text(), "Articulos listados: ");
    EXPECT_TRUE(Control<QListWidget>(v, "listaCampos")->selectedItems().isEmpty());
    EXPECT_FALSE(Control<QCheckBox>(v, "chkSumas")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(v, "chkAsociados")->isChecked());
    EXPECT_EQ(Texto(v, "bdCampo_0"), "1");
    EXPECT_EQ(Control<QComboBox>(v, "comOrden")->currentText(), "Referencia");
    EXPECT_EQ(Control<QComboBox>(v, "comImpresora")->currentText(), "Grabadora en LPT1:");
    EXPECT_TRUE(Control<QListWidget>(v, "listaCampos")->hasFocus());
    EXPECT_FALSE(Control<QLineEdit>(v, "txtDesde_0")->isVisible());

    // a plain listing takes the caret to the row ticked; a report leaves the focus where it was
    Control<QCheckBox>(v, "chkSeleccion_2")->click();
    Procesar();
    EXPECT_TRUE(Control<QLineEdit>(v, "txtDesde_2")->hasFocus());
    QPointer<frmListados> r = Abrir("Articulos", {}, 8105);
    ASSERT_TRUE(r);
    EXPECT_TRUE(Control<QLineEdit>(r, "txtDesde_0")->isVisible());
    EXPECT_EQ(Texto(r, "txtHasta_0"), "99");
    // The length belongs to the field the report puts in the row: two characters, just enough for
    // the 99 above.
    EXPECT_EQ(Control<QLineEdit>(r, "txtDesde_0")->maxLength(), 2);
    EXPECT_TRUE(Control<QListWidget>(r, "listaCampos")->hasFocus());

    // no computed column: the fourth row cannot be ticked
    QPointer<frmListados> f = Abrir("Formas de Pago");
    EXPECT_FALSE(Control<QCheckBox>(f, "chkSeleccion_3")->isEnabled());
    EXPECT_TRUE(Control<QLabel>(f, "etiCampo_6")->isHidden());
    // a ranking keeps its order box showing the first field, disabled
    QPointer<frmListados> k = Abrir("Articulos", {}, 8901);
    EXPECT_FALSE(Control<QComboBox>(k, "comOrden")->isEnabled());
    EXPECT_EQ(Control<QComboBox>(k, "comOrden")->currentText(), "Referencia");
}

TEST_F(frmListadosTest, BoundBoxesTakeTheLengthFilterAndFormOfTheirField)
{
    QPointer<frmListados> v = Abrir("Articulos");
    auto* com = Control<QComboBox>(v, "comSeleccion_0");
    auto* desde = Control<QLineEdit>(v, "txtDesde_0");
    auto* hasta = Control<QLineEdit>(v, "txtHasta_0");
    // Unlike Fila::elegir this also empties the lower box, because a bound typed for the previous
    // field stays in place when the field changes.
    const auto elegir = [&](const QString& campo) {
        com->setCurrentText(campo);
        emit com->activated(com->currentIndex());
        desde->clear();
    };
    Control<QCheckBox>(v, "chkSeleccion_0")->click();
    Procesar();

    elegir("Stock");
    EXPECT_EQ(desde->maxLength(), 9);
    desde->setFocus();
    // Key by key: 1 and 2 go in, the point becomes the decimal comma, 5 goes in, the second comma
    // and the x are refused, and the minus is accepted at the end, giving 12,5-.
    QTest::keyClicks(desde, "12.5,x-");
    EXPECT_EQ(desde->text(), "12,5-");
    // Text set by the program does not pass through the key filter; it is formed when the focus
    // moves to the other box.
    desde->setText("1234");
    hasta->setFocus();
    Procesar();
    EXPECT_EQ(desde->text(), "1.234,00") << "a summed field's bound is written as its cells";

    elegir("Familia");
    desde->setFocus();
    // A whole-number field refuses the minus and the comma, so the digits 1 to 9 fill its nine
    // places and the final 0 and 1 no longer fit. Leaving the box adds no thousands points, as the
    // next check shows.
    QTest::keyClicks(desde, "-12,345678901");
    EXPECT_EQ(desde->text(), "123456789");
    hasta->setFocus();
    Procesar();
    EXPECT_EQ(desde->text(), "123456789");

    elegir("Descripcion");
    EXPECT_EQ(desde->maxLength(), 40);
    elegir("Fecha Alta");
    EXPECT_EQ(desde->maxLength(), 10);
    desde->setFocus();
    // Six digits are read as day, month and two-digit year: 010224 turns into 01-02-2024 once the
    // box is left.
    QTest::keyClicks(desde, "010224");
    hasta->setFocus();
    Procesar();
    EXPECT_EQ(desde->text(), "01-02-2024");
    // The answer has to be waiting before the focus moves, since it is that move which raises the
    // message.
    Respuestas::encolar(Respuesta::Aceptar);
    desde->setFocus();
    // February has no day 31, so the text is refused, kept as typed, and the focus comes back for
    // it to be corrected.
    desde->setText("31-02-2024");
    hasta->setFocus();
    Procesar();
    EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha incorrecta."});
    EXPECT_TRUE(desde->hasFocus());
    EXPECT_EQ(desde->text(), "31-02-2024");
    // Left in place, the wrong date would be checked again as the focus moves on to the fourth
    // row, this time with no answer queued.
    desde->clear();

    // the fourth row on an amount filters and forms as a decimal
    Control<QCheckBox>(v, "chkSeleccion_3")->click();
    Procesar();
    auto* d3 = Control<QLineEdit>(v, "txtDesde_3");
    Control<QComboBox>(v, "comSeleccion_3")->setCurrentText("Importe Total Ventas");
    d3->setFocus();
    // The x is dropped and 1234 is grouped to 1.234. No decimals are added, unlike the Stock bound
    // above, which became 1.234,00.
    QTest::keyClicks(d3, "1x234");
    Control<QLineEdit>(v, "txtHasta_3")->setFocus();
    Procesar();
    EXPECT_EQ(d3->text(), "1.234");
}

// What the window writes into a bound box, or what was typed for another field, stays whole: the field's length
// holds for typing only, and a number formed on leaving keeps every digit.
TEST_F(frmListadosTest, ABoundIsNeverCutByAnotherFieldOrByTheNumberItBecomes)
{
    QPointer<frmListados> v = Abrir("Articulos");
    const Fila fila = FilaCero(v);
    QLineEdit* desde = fila.desde;
    QLineEdit* hasta = fila.hasta;
    fila.elegir("Descripcion");
    desde->setFocus();
    // Eighteen characters, which fit the forty of Descripcion but not the ten of the date field
    // chosen next. The change of field must not shorten them.
    QTest::keyClicks(desde, "Tornillos de acero");
    fila.elegir("Fecha Alta"); // ten characters from now on
    EXPECT_EQ(desde->text(), "Tornillos de acero");
    desde->setFocus();
    desde->end(false);
    // Deleting is still possible above the limit: 18 characters become 17, and as that is still
    // more than ten, the xyz typed next is refused.
    QTest::keyClick(desde, Qt::Key_Backspace);
    QTest::keyClicks(desde, "xyz");
    EXPECT_EQ(desde->text(), "Tornillos de acer") << "a longer text takes no more typing";
    desde->clear();

    fila.elegir("Stock");
    // The typed figures fit the nine places of Stock, but what they become may not: 12345678 takes
    // 8 characters and 12.345.678,00 takes 13. A length limit applied to the formed text would cut
    // off digits. The last pair shows that a third decimal is kept and not rounded to two.
    for (const auto& [tecleado, formado] :
         {std::pair{"12345678", "12.345.678,00"}, std::pair{"999999999", "999.999.999,00"},
          std::pair{"123456789", "123.456.789,00"}, std::pair{"1234,567", "1.234,567"}}) {
        desde->setFocus();
        desde->clear();
        QTest::keyClicks(desde, tecleado);
        // Moving to the upper box is what makes the lower one form its number.
        hasta->setFocus();
        Procesar();
        EXPECT_EQ(desde->text(), formado);
        // The request built from the window must carry the same complete text as the box, since a
        // cut bound would select different rows.
        EXPECT_EQ(v->Peticion().filas[0].desde, formado);
    }

    // the debtors report's upper bound, tabbed through, keeps its nine nines
    QPointer<frmListados> r = Abrir("Clientes", {}, 8201);
    ASSERT_TRUE(r);
    auto* h3 = Control<QLineEdit>(r, "txtHasta_3");
    EXPECT_EQ(h3->text(), "999999999");
    h3->setFocus();
    // The bound goes from 9 to 11 characters when the points are added, so the typing limit must
    // not apply here either.
    Tecla(h3, Qt::Key_Tab);
    EXPECT_EQ(h3->text(), "999.999.999");
    // Reading the formed text back gives the number the report started with, so tabbing through
    // the box does not change the selection.
    EXPECT_EQ(ValDoble(r->Peticion().filas[3].hasta), 999999999.0);
}

// The first activation puts the focus on the columns; coming back to the window leaves it where the user left it.
TEST_F(frmListadosTest, ComingBackToTheWindowKeepsTheFocusWhereItWas)
{
    QPointer<frmListados> v = Abrir("Articulos");
    ASSERT_TRUE(v);
    EXPECT_TRUE(Control<QListWidget>(v, "listaCampos")->hasFocus());
    auto* orden = Control<QComboBox>(v, "comOrden");
    // Any control other than the column list would do: if coming back ran the opening step again,
    // the focus would jump to that list and the last check would fail.
    orden->setFocus();
    Procesar();
    QPointer<frmListados> otra = Abrir("Clientes");
    ASSERT_TRUE(otra);
    auto* area = principal_->findChild<QMdiArea*>();
    ASSERT_TRUE(area);
    // The main window's area holds subwindows that wrap the listing windows, so the one to
    // activate is found by the widget inside it.
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->widget() == v.data())
            area->setActiveSubWindow(sub);
    Procesar();
    EXPECT_TRUE(orden->hasFocus());
}

TEST_F(frmListadosTest, F5RunsFromAnyControlTheHeaderSortsAndAFailedRunLeavesTheListEmpty)
{
    QPointer<frmListados> v = Abrir("Articulos", {}, 8103);
    ASSERT_TRUE(v);
    // F5 is sent to a check box and not to the list, to show that the key works wherever the focus
    // is.
    Tecla(Control<QCheckBox>(v, "chkSumas"), Qt::Key_F5);
    EXPECT_EQ(Cabeceras(v), (QStringList{"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP 2",
                                         "Ultimo Precio Compra"}));
    // The three articles share the same Ubicacion, the field this report is ordered by, so that
    // field alone does not decide their order.
    EXPECT_EQ(Columna(v, 0), (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(Columna(v, 4), (QStringList{"2,25", "10,00", "0,50"}));
    EXPECT_EQ(Control<QLabel>(v, "etiCampo_5")->text(), "Articulos listados: 3");
    EXPECT_TRUE(Lista(v)->hasFocus());
    EXPECT_FALSE(Lista(v, "lvSumas")->isVisible());
    // Column 2 is Ubicacion. In these checks icon 1 stands for ascending, 2 for descending and 0
    // for no arrow.
    EXPECT_EQ(Iconos(v).value(2), 1) << "the order field shows the ascending arrow";

    const auto clic = [&](int c) { ClicCabecera(v, c); };
    clic(4);
    EXPECT_EQ(Columna(v, 0), (QStringList{"C3", "B2", "A1"})); // "0,50" < "10,00" < "2,25" as texts
    // The second click on the same header reverses the order: 2,25 then 10,00 then 0,50, which
    // happens to be A1, B2, C3 again. The arrow checks below tell this order apart from the
    // original one.
    clic(4);
    EXPECT_EQ(Columna(v, 0), (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(Iconos(v).value(4), 2);
    EXPECT_EQ(Iconos(v).value(2), 0);

    // a refused run says why, leaves the list empty and the count without a number
    Control<QCheckBox>(v, "chkSeleccion_1")->click();
    Control<QComboBox>(v, "comSeleccion_1")->setCurrentText("Stock");
    Respuestas::encolar(Respuesta::Aceptar);
    // Row 1 is ticked on Stock with nothing in its lower box, and an empty text is not a number,
    // so the run is refused before it lists anything.
    Tecla(Control<QListWidget>(v, "listaCampos"), Qt::Key_F5);
    EXPECT_EQ(Respuestas::textos().value(0), "Escriba un número en «Desde:» de la selección por Stock.");
    EXPECT_EQ(Lista(v)->model()->rowCount(), 0);
    EXPECT_EQ(Control<QLabel>(v, "etiCampo_5")->text(), "Articulos listados: ");
    // a run the engine refuses ends the same way
    Control<QCheckBox>(v, "chkSeleccion_1")->click();
    // Listing three rows again matters for the next step: the empty list after the failure must
    // come from the failed run and not be left over from the refused one.
    Tecla(Lista(v), Qt::Key_F5);
    EXPECT_EQ(Lista(v)->model()->rowCount(), 3);
    // With its table gone the query fails inside the database engine, a different path from the
    // check on the bounds above.
    empresa.bd().deleteTable("Articulos");
    Respuestas::encolar(Respuesta::Aceptar);
    Tecla(Lista(v), Qt::Key_F5);
    // The messages accumulate during the test, so this one is at index 1, after the refusal. The
    // rest of the text depends on the engine and is not compared.
    EXPECT_TRUE(Respuestas::textos().value(1).startsWith("Se ha producido el error nº "));
    EXPECT_EQ(Lista(v)->model()->rowCount(), 0);
    EXPECT_EQ(Control<QLabel>(v, "etiCampo_5")->text(), "Articulos listados: ");
}

// Runs an inventory report limited to family 1, compares the sums list with the main list and then
// follows the same content to the printer, first for one copy and then for other numbers in the
// copies box.
TEST_F(frmListadosTest, AReportWithSumsPrintsItsSelectionLineFooterAndSumsOnOneJobPerCopy)
{
    QPointer<frmListados> v = Abrir("Articulos", {}, 8101);
    ASSERT_TRUE(v);
    Control<QCheckBox>(v, "chkSeleccion_0")->click();
    Control<QComboBox>(v, "comSeleccion_0")->setCurrentText("Familia");
    Control<QLineEdit>(v, "txtDesde_0")->setText("1");
    Control<QLineEdit>(v, "txtHasta_0")->setText("1");
    Tecla(Lista(v), Qt::Key_F5);
    EXPECT_TRUE(Lista(v, "lvSumas")->isVisible());
    // The sums list has two rows, a rule and the total. Column 3 is Stock: 1,50 + 2,00 + 3,00 =
    // 6,50.
    EXPECT_EQ(Columna(v, 3, "lvSumas"), (QStringList{"---------------", "6,50"}));
    // The sums are a separate list under the main one, so equal widths are what keeps each total
    // below its own column.
    EXPECT_EQ(Lista(v, "lvSumas")->header()->sectionSize(3), Lista(v)->header()->sectionSize(3));

    Tecla(Lista(v), Qt::Key_F8);
    const QStringList impreso = grabacion->textos();
    // The copies box has not been touched and still holds the 1 it opens with, hence a single job.
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    EXPECT_TRUE(impreso.contains("Inventario valorado por coste promedio"));
    EXPECT_TRUE(impreso.contains("Familia Desde:1 Hasta:1"));
    EXPECT_TRUE(impreso.contains("Articulos listados: 3"));
    EXPECT_TRUE(impreso.contains("6,50"));
    // The total must come after the line with the count, which closes the rows.
    EXPECT_GT(impreso.indexOf("6,50"), impreso.indexOf("Articulos listados: 3"));
    EXPECT_EQ(impreso.count("Inventario valorado por coste promedio"), 1) << "the sums follow without a header";

    // Each copy is a job of its own, so 3 gives three finished documents. Zero and an empty box
    // both print nothing.
    for (const auto& [copias, trabajos] : {std::pair{"3", 3}, std::pair{"0", 0}, std::pair{"", 0}}) {
        grabacion->limpiar();
        Control<QLineEdit>(v, "bdCampo_0")->setText(copias);
        Tecla(Lista(v), Qt::Key_F8);
        EXPECT_EQ(grabacion->documentosTerminados(), trabajos) << copias;
        // The recording is cleared after this check so that the F9 jobs are counted from zero and
        // not added to those of F8.
        grabacion->limpiar();
        Tecla(Control<QLineEdit>(v, "bdCampo_0"), Qt::Key_F9);
        EXPECT_EQ(grabacion->documentosTerminados(), trabajos) << copias;
    }
}

// A price bound shows the money decimals as the price column does, typed figures beyond them kept; the printed
// selection line writes it so, the bound still being typed included. A decimal field the listing does not sum keeps
// its general form.
TEST_F(frmListadosTest, APriceBoundIsShownAndPrintedWithTheMoneyDecimals)
{
    QPointer<frmListados> v = Abrir("Articulos");
    ASSERT_TRUE(v);
    const Fila fila = FilaCero(v);
    QLineEdit* desde = fila.desde;
    QLineEdit* hasta = fila.hasta;
    // Types a bound into the lower box as a user would, leaves it for the upper box and returns
    // what the text has become. Afterwards the focus is in the upper box, which the printing step
    // at the end makes use of.
    const auto dejar = [&](const char* tecleado) {
        desde->setFocus();
        desde->clear();
        QTest::keyClicks(desde, tecleado);
        hasta->setFocus();
        Procesar();
        return desde->text();
    };
    fila.elegir("PVP 1");
    // The money decimals are a minimum and not a rounding: 12,1 is filled up to 12,10, while
    // 12,105 keeps its third decimal.
    for (const auto& [tecleado, formado] : {std::pair{"12,1", "12,10"}, std::pair{"12,105", "12,105"},
                                            std::pair{"0", "0,00"}, std::pair{"-3", "-3,00"}})
        EXPECT_EQ(dejar(tecleado), QString::fromUtf8(formado)) << tecleado;
    fila.elegir("Beneficio PVP 1");
    // Here the general form drops the closing zero, where the price field would have kept 12,50.
    EXPECT_EQ(dejar("12,50"), "12,5");

    fila.elegir("PVP 1");
    EXPECT_EQ(dejar("2"), "2,00");
    // The upper bound is typed but not left, so F8 itself has to form 12,1 into 12,10 before the
    // selection line is printed, without taking the focus away.
    QTest::keyClicks(hasta, "12,1");
    Tecla(hasta, Qt::Key_F8);
    EXPECT_TRUE(grabacion->textos().contains("PVP 1 Desde:2,00 Hasta:12,10"))
        << grabacion->textos().join(" | ").toStdString();
    EXPECT_EQ(hasta->text(), "12,10");
    EXPECT_TRUE(hasta->hasFocus());
}

// Every column of the screen reaches the paper, with its sum: those that do not fit across go on further pages;
// and every text is printed within its column, none over the next one, whichever row holds the longest.
TEST_F(frmListadosTest, APrintedListingKeepsEveryColumnAndNoTextRunsIntoTheNext)
{
    empresa.bd().beginTrans();
    // The widest description sits in row 75 of 80, far from the first page of rows, so widths
    // taken from the first rows alone would be too narrow and the overlap check below would fail.
    for (int i = 1; i <= 80; ++i)
        empresa.insertar("Articulos", {{"Referencia", QStringLiteral("R%1").arg(i, 3, 10, QChar('0'))},
                                       {"Descripcion", i == 75 ? QStringLiteral("Descripción larga, la más ancha de todas")
                                                               : QStringLiteral("Art %1").arg(i)},
                                       {"Stock", 1.0},
                                       {"PVP 1", 100.0f}});
    empresa.bd().commitTrans();
    QPointer<frmListados> v = Abrir("Articulos");
    ASSERT_TRUE(v);
    auto* campos = Control<QListWidget>(v, "listaCampos");
    // Selects those of the first 24 fields that do not begin with Importe or Fecha Ultima. The
    // skipped ones are left as they are, and a plain listing opens with none selected.
    for (int i = 0; i < campos->count(); ++i)
        if (!campos->item(i)->text().startsWith("Importe") && !campos->item(i)->text().startsWith("Fecha Ultima"))
            campos->item(i)->setSelected(i < 24);
    Control<QCheckBox>(v, "chkSumas")->setChecked(true);
    Tecla(Lista(v), Qt::Key_F5);
    const QStringList cabeceras = Cabeceras(v);
    // The sum checked further down is the one of PVP 1, so the test stops here if the selection
    // did not include that column.
    ASSERT_TRUE(cabeceras.contains("PVP 1"));
    grabacion->limpiar();
    Tecla(Lista(v), Qt::Key_F8);
    const QStringList impreso = grabacion->textos();
    for (const QString& c : cabeceras)
        EXPECT_TRUE(impreso.contains(c)) << c.toStdString();
    // In figures: 80 x 100 = 8.000, plus 2,25 + 10,00 + 0,50 = 12,75 from the fixture.
    EXPECT_TRUE(impreso.contains("8.012,75")) << "the sum of PVP 1"; // 80 x 100 and the three of the fixture
    EXPECT_TRUE(impreso.contains("Página: 2"));

    // Heights are rounded to thousandths of a centimetre for the key, so that texts of one line
    // are not split over two entries by a tiny difference in their coordinates.
    std::map<std::pair<int, long>, std::vector<print::Operacion>> lineas; // by page and height
    for (const print::Operacion& op : grabacion->de(print::Operacion::Tipo::Texto))
        if (!op.texto.isEmpty())
            lineas[{op.pagina, std::lround(op.desde.y() * 1000)}].push_back(op);
    for (auto& [lugar, textos] : lineas) {
        std::sort(textos.begin(), textos.end(),
                  [](const auto& a, const auto& b) { return a.desde.x() < b.desde.x(); });
        // Starts at 1 because each text is compared with the one to its left: where that one
        // begins plus its printed width must not go past where this one begins. The small margin
        // absorbs floating-point error.
        for (size_t i = 1; i < textos.size(); ++i)
            EXPECT_LE(textos[i - 1].desde.x() + print::AnchoTextoCm(textos[i - 1].fuente, textos[i - 1].texto),
                      textos[i].desde.x() + 1e-6)
                << "«" << textos[i - 1].texto.toStdString() << "» over «" << textos[i].texto.toStdString()
                << "» on page " << lugar.first;
    }
}

TEST_F(frmListadosTest, AListingOnThePdfPrinterReadsBackAndItsTextExportHasTheLinesWrittenByHand)
{
    QPointer<frmListados> v = Abrir("Articulos", {}, 8101);
    Control<QLineEdit>(v, "bdCampo_0")->setText("1");
    Tecla(Lista(v), Qt::Key_F5);

    // From here on printing goes through Qt instead of the recorder, because the PDF printer has
    // to write a real file.
    print::UsePrinterSystem(std::make_unique<print::QtPrinterSystem>());
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath("listado.pdf");
    // Stands in for the dialog that asks where to save the PDF, so the test can run unattended.
    print::SetPdfFileChooser([&] { return pdf; });
    ASSERT_TRUE(print::SetCurrentPrinter(print::kNombreImpresoraPdf));
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    Tecla(Lista(v), Qt::Key_F8);
    // The chooser refers to the local path variable, so it must be withdrawn before the test ends.
    print::SetPdfFileChooser({});
    // the window says where the file went
    EXPECT_EQ(Respuestas::textos(),
              QStringList{"El documento se ha guardado en el archivo:\n" + QDir::toNativeSeparators(pdf)});
    // The layout option keeps the words of a row on one line, which the search for the B2 row
    // needs; the final dash sends the text to standard output.
    const QString texto = SalidaDe("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(texto.contains("Inventario valorado por coste promedio"));
    EXPECT_TRUE(texto.contains("Articulos listados: 3"));
    EXPECT_TRUE(texto.contains("6,50"));
    QStringList fila;
    for (const QString& l : texto.split('\n'))
        if (l.contains("B2"))
            fila << l.simplified();
    // One entry means that the row was printed once and unbroken. Runs of spaces have been
    // collapsed, so this compares the contents of the columns and not their positions.
    EXPECT_EQ(fila, QStringList{"B2 Artículo B2 Pasillo 2,00 0,00 0,00"});

    // the text file, with every column 1080 twips wide: ten characters in the list's 9 points
    auto* modelo = qobject_cast<ModeloLista*>(Lista(v)->model());
    for (int c = 0; c < modelo->columnCount(); ++c)
        modelo->ponerAnchoColumna(c, 1080);
    const QString fichero = carpeta.filePath("listado.txt");
    // The queued text answers the prompt for the file name.
    Respuestas::encolar(fichero);
    v->ListarEnArchivo();
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString hoy = os::Hoy().toString("dd-MM-yyyy");
    // The file has one byte per character and CR LF line ends; the empty last entry means that the
    // text finishes with a line end. Texts are padded on the right and numbers on the left to ten
    // places, but a longer text is not cut: Descripcion has eleven characters and pushes the rest
    // of its line along.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).split("\r\n"),
              (QStringList{"",
                           "    Inventario valorado por coste promedio",
                           "",
                           "    ",
                           "    ",
                           "",
                           "    Fecha: " + hoy,
                           "",
                           "ReferenciaDescripcionUbicacion      StockCoste PromedioValor Promedio",
                           "",
                           "A1        Artículo A1Pasillo         1,50      0,00      0,00",
                           "B2        Artículo B2Pasillo         2,00      0,00      0,00",
                           "C3        Artículo C3Pasillo         3,00      0,00      0,00",
                           "",
                           "Articulos listados: 3",
                           ""}));
    // Saving into another folder must not move the working directory away from the program's
    // folder.
    EXPECT_EQ(QDir::currentPath(), QDir(gCarpetaPrograma).absolutePath());
}

// The window paints whole at a desktop's size with the rows and sums of a run (nothing keeps the picture).
TEST_F(frmListadosTest, PendingInvoicesShowTheirPartyAndPendingSumsAndPaintTheirRows)
{
    empresa.insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", QStringLiteral("García")}});
    // Invoice 1 comes to 2 x 50 = 100 plus 21 %, that is 121. The paid receipt below takes off 21
    // and leaves 100,00 pending.
    Documento("Facturas de Venta", 1, QDate(2024, 1, 5), 1, {{"A1", 2, 50}});
    // Invoice 2 comes to 30 x 100 = 3.000 plus 21 %, that is 3.630, with nothing collected. Its
    // customer 7 is not in the table, which brings out the text for a missing customer.
    Documento("Facturas de Venta", 2, QDate(2024, 2, 5), 7, {{"A1", 30, 100}});
    empresa.insertar("Recibos de Clientes", {{"Numero Recibo", int32_t(1)},
                                              {"Cliente", int32_t(1)},
                                              {"Factura", int32_t(1)},
                                              {"Importe", 21.0f},
                                              {"Vencimiento", db::Variant(QDate(2024, 1, 5))},
                                              {"Estado", QStringLiteral("Pagado")}});
    QPointer<frmListados> v = Abrir("Cabecera Facturas de Venta", "Facturas de Venta", 8506);
    ASSERT_TRUE(v);
    Tecla(Lista(v), Qt::Key_F5);
    EXPECT_EQ(Cabeceras(v), (QStringList{"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"}));
    EXPECT_EQ(Columna(v, 2), (QStringList{"1 - García", "7 -  ¡¡ NO EXISTE !! "}));
    EXPECT_EQ(Columna(v, 5), (QStringList{"100,00", "3.630,00"}));
    // Adds up the pending amounts of both invoices: 100,00 + 3.630,00.
    EXPECT_EQ(Columna(v, 5, "lvSumas"), (QStringList{"---------------", "3.730,00"}));
    v->resize(1100, 600);
    Procesar();
    EXPECT_FALSE(v->grab().isNull());
}
