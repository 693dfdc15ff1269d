/*
 * Changes a field across many records through the modification window and checks the list of
 * changes, the summary, the refusals and the stored prices. A test opens the window by one of its
 * menu commands, which sets the table and the mode, picks the field, the new value and the
 * records, and presses btnComando[0] with the answers already queued. The static helpers turn
 * combos, list rows and headers into string lists, so that whole screens can be compared at once.
 * Precios reads the table itself, so what the list shows and what was stored are checked
 * separately.
 */
#include "utilities/ui/frmModificar.h"

#include "utilities/EntornoUtilidades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class frmModificarTest : public EntornoUtilidades
{
protected:
    void SetUp() override
    {
        EntornoUtilidades::SetUp();
        // Raised by 10 %, 19,99 gives 21,989, which is rounded to 21,99, and 2 gives 2,2.
        empresa_->insertar("Articulos", {{"Referencia", "A1"}, {"Descripcion", "Tornillo"}, {"PVP 1", 19.99f}});
        empresa_->insertar("Articulos", {{"Referencia", "A2"}, {"Descripcion", "Tuerca"}, {"PVP 1", 2.0f}});
    }

    // A non-date typed in the first range box, on "Fecha Alta", the focus still there.
    static void NoFechaEnUnRango(frmModificar* f)
    {
        // The order matters: the option enables the frame, the tick shows the row's boxes, and a
        // hidden box cannot take the focus. Once the field is a date, the box still accepts the
        // keys of 31 February and judges them later.
        f->optSeleccion->click();
        f->chkSeleccion[0]->click();
        f->comSeleccion[0]->setCurrentText("Fecha Alta");
        f->txtDesde[0]->setFocus();
        QTest::keyClicks(f->txtDesde[0], "31-02-2026");
    }

    static QStringList Items(QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }

    // Hides prueba::Filas inside the class, hence the qualified call in Precios. Each row becomes
    // its cells joined by a bar, for instance A2|Tuerca|2|2,20.
    static QStringList Filas(QTreeWidget* lista)
    {
        QStringList l;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QStringList celdas;
            for (int c = 0; c < lista->columnCount(); ++c)
                celdas << lista->topLevelItem(i)->text(c);
            l << celdas.join(u'|');
        }
        return l;
    }

    static QStringList Cabeceras(QTreeWidget* lista)
    {
        QStringList l;
        for (int c = 0; c < lista->columnCount(); ++c)
            l << lista->headerItem()->text(c);
        return l;
    }

    // Chooses "Aumenta un Porcentaje:" 10 by the keyboard, as a clerk would.
    static void DiezPorCiento(frmModificar* f)
    {
        f->optAumentaPorcentaje->click();
        // The option itself has to put the focus in the percentage box, ready for typing.
        EXPECT_EQ(Foco(), f->bdCampo[0]);
        QTest::keyClicks(f->bdCampo[0], "10");
    }

    // Sorts by the price, not by the article, so A2's 2,2 comes before A1's 21,99 once both are
    // raised.
    QStringList Precios() { return prueba::Filas(empresa_->bd(), "SELECT [PVP 1] FROM [Articulos] ORDER BY 1"); }
};

} // namespace

TEST_F(frmModificarTest, EachOpenerShowsItsTableItsFieldsAndItsMode)
{
    auto* clientes = Menu<frmModificar>("mnuUtiModClientes");
    ASSERT_NE(clientes, nullptr);
    EXPECT_EQ(clientes->windowTitle(), "Modificación de Clientes");
    EXPECT_EQ(clientes->optTodos->text(), "Todos los Clientes");
    EXPECT_EQ(clientes->etiCampo(1)->text(), "Clientes donde se producirá la modificación:");
    // The key may pick records but may not be changed or used in the function, so Codigo is
    // missing from two of the lists and comes first in the other two.
    EXPECT_FALSE(Items(clientes->comCampoModificar).contains("Codigo"));
    EXPECT_FALSE(Items(clientes->comFuncion).contains("Codigo"));
    EXPECT_EQ(Items(clientes->comSeleccion[0]).first(), "Codigo");
    EXPECT_EQ(Items(clientes->comBusqueda).first(), "Codigo");
    EXPECT_EQ(clientes->frameNuevoValor->title(),
              "Nuevo valor para el campo " + clientes->comCampoModificar->currentText());
    EXPECT_TRUE(clientes->optEstableceFijo->isChecked());
    EXPECT_TRUE(SinRepetir(TeclasAcceso(clientes))) << TeclasAcceso(clientes).join(",").toStdString();
    // Closed before the next command, so that one window of this class is open at a time.
    EXPECT_TRUE(Cerrar(clientes));

    auto* tarifas = Menu<frmModificar>("mnuUtiModTarifas");
    ASSERT_NE(tarifas, nullptr);
    EXPECT_EQ(tarifas->windowTitle(), "Modificar Tarifas de Precios de Artículos");
    EXPECT_EQ(tarifas->modelo, 9001);
    EXPECT_EQ(Items(tarifas->comCampoModificar).size(), 9);
    EXPECT_FALSE(Items(tarifas->comCampoModificar).contains("Stock"));
    EXPECT_TRUE(Cerrar(tarifas));

    principal_->ModificarArticulos9002();
    Procesar();
    auto* compuestos = Abierta<frmModificar>();
    ASSERT_NE(compuestos, nullptr);
    EXPECT_EQ(compuestos->windowTitle(), "Ajustar Precios de Artículos Compuestos según componentes");
    // In this mode the adjustment is fixed: its box is ticked and locked and the controls for
    // giving a value are disabled, while the field can still be chosen.
    EXPECT_TRUE(compuestos->chkAjustar->isVisible());
    EXPECT_TRUE(compuestos->chkAjustar->isChecked());
    EXPECT_FALSE(compuestos->chkAjustar->isEnabled());
    EXPECT_FALSE(compuestos->chkRedondear->isEnabled());
    EXPECT_FALSE(compuestos->optAumentaPorcentaje->isEnabled());
    EXPECT_FALSE(compuestos->bdCampo[5]->isEnabled());
    EXPECT_TRUE(compuestos->comCampoModificar->isEnabled());
    // Ctrl+S closes the window, not the program
    compuestos->comCampoModificar->setFocus();
    Tecla(compuestos->comCampoModificar, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Abierta<frmModificar>(), nullptr);
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());

    principal_->ModificarArticulos9005();
    Procesar();
    auto* beneficio = Abierta<frmModificar>();
    ASSERT_NE(beneficio, nullptr);
    EXPECT_EQ(beneficio->windowTitle(), "Ajustar Precios de Artículos según Beneficio");
}

TEST_F(frmModificarTest, ARunListsEveryRecordChangedAndItsSummary)
{
    auto* f = Menu<frmModificar>("mnuUtiModArticulos");
    ASSERT_NE(f, nullptr);
    f->comCampoModificar->setCurrentText("PVP 1");
    DiezPorCiento(f);
    // One answer is enough: a run without refusals reports in the list and the label, not in a
    // message.
    Respuestas::encolar(Respuesta::Si);
    f->btnComando[0]->setFocus();
    Tecla(f->btnComando[0], Qt::Key_Return); // a focused button takes Enter as a press
    EXPECT_EQ(Respuestas::textos(), QStringList{"¿Confirma el inicio del proceso?"});
    EXPECT_EQ(Cabeceras(f->lvModificar), (QStringList{"Referencia", "Descripcion", "PVP 1 (Antes)", "(Despues)"}));
    // The column before the change shows the price without padding and the one after it with two
    // decimals, so the same article reads 2 and 2,20 here and 2,2 when read from the table.
    EXPECT_EQ(Filas(f->lvModificar), (QStringList{"A1|Tornillo|19,99|21,99", "A2|Tuerca|2|2,20"}));
    EXPECT_EQ(f->etiCampo(5)->text(), "Articulos modificados: 2");
    EXPECT_TRUE(f->etiCampo(5)->isVisible());
    EXPECT_FALSE(f->pbModificar->isVisible());
    EXPECT_EQ(Foco(), f->lvModificar);
    EXPECT_EQ(Precios(), (QStringList{"2,2", "21,99"}));

    // header clicks sort the list, ascending then descending
    f->lvModificar->header()->sectionClicked(2);
    EXPECT_EQ(f->lvModificar->topLevelItem(0)->text(0), "A1"); // "19,99" before "2": the texts are compared
    EXPECT_EQ(f->lvModificar->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    f->lvModificar->header()->sectionClicked(2);
    EXPECT_EQ(f->lvModificar->topLevelItem(0)->text(0), "A2");

    // No changes nothing and keeps the list
    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::No);
    f->btnComando[0]->click();
    Procesar();
    EXPECT_EQ(f->lvModificar->topLevelItemCount(), 2);
    EXPECT_EQ(Precios(), (QStringList{"2,2", "21,99"}));

    // Tab leaves the list
    f->lvModificar->setFocus();
    Tecla(f->lvModificar, Qt::Key_Tab);
    EXPECT_NE(Foco(), f->lvModificar);
}

// The price change of Utilidades > Modificaciones (Tarifas de Precios, PVP 1 + 10 %) on an article it would take
// beyond the limit of a price box: the others are changed and listed, the summary counts them, and a message after the
// list names the article left as it was and why.
TEST_F(frmModificarTest, ARunNamesTheArticleItCannotRaiseAndChangesTheRest)
{
    empresa_->insertar("Articulos", {{"Referencia", "A3"}, {"Descripcion", "Grúa"}, {"PVP 1", 950000000000.0f}});
    auto* f = Menu<frmModificar>("mnuUtiModTarifas");
    ASSERT_NE(f, nullptr);
    f->comCampoModificar->setCurrentText("PVP 1");
    DiezPorCiento(f);
    Respuestas::encolar(Respuesta::Si);
    // For the message about the article left unchanged, which a run without refusals does not
    // show.
    Respuestas::encolar(Respuesta::Aceptar);
    f->btnComando[0]->click();
    Procesar();
    EXPECT_EQ(Respuestas::textos(),
              (QStringList{"¿Confirma el inicio del proceso?",
                           "«PVP 1» no se ha modificado en 1 registro: un importe no puede pasar de 10.000.000,00.\n"
                           "A3 Grúa: 1.045.000.028.160,00"}));
    EXPECT_EQ(Filas(f->lvModificar), (QStringList{"A1|Tornillo|19,99|21,99", "A2|Tuerca|2|2,20"}));
    EXPECT_EQ(f->etiCampo(5)->text(), "Articulos modificados: 2");
    EXPECT_EQ(Foco(), f->lvModificar);
    // 9,5E+11 is the Single written as text, too coarse to reveal a small change, so the next
    // check compares the value itself.
    EXPECT_EQ(Precios(), (QStringList{"2,2", "21,99", "9,5E+11"}));
    EXPECT_EQ(prueba::Valor(empresa_->bd(), "SELECT [PVP 1] FROM [Articulos] WHERE [Referencia] = 'A3'").toSingle(),
              950000000000.0f);
}

TEST_F(frmModificarTest, ARefusedRunIsReportedAndLeavesTheListEmpty)
{
    auto* f = Menu<frmModificar>("mnuUtiModArticulos");
    ASSERT_NE(f, nullptr);
    // This first run fills the list, so that finding it empty after the second one proves that it
    // was cleared.
    DiezPorCiento(f);
    Respuestas::encolar(Respuesta::Si);
    f->btnComando[0]->click();
    Procesar();
    ASSERT_EQ(f->lvModificar->topLevelItemCount(), 2);

    f->optFuncion->click();
    f->comOperador->setCurrentText("/");
    // Dividing by 0 makes the run fail after it has been confirmed, and the failure is reported as
    // error 11.
    f->bdCampo[5]->setText("0");
    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    // Read between the two runs, so the comparison at the end is about the failed one alone.
    const QStringList antes = Precios();
    f->btnComando[0]->click();
    Procesar();
    ASSERT_EQ(Respuestas::textos().size(), 2);
    EXPECT_TRUE(Respuestas::textos()[1].startsWith("Se ha producido el error nº 11."))
        << Respuestas::textos()[1].toStdString();
    EXPECT_EQ(f->lvModificar->topLevelItemCount(), 0);
    EXPECT_FALSE(f->etiCampo(5)->isVisible());
    EXPECT_FALSE(f->pbModificar->isVisible());
    EXPECT_EQ(Precios(), antes);
}

TEST_F(frmModificarTest, TheRecordChoiceShowsItsRowsAndTheRangeBoxesFollowTheFieldKind)
{
    auto* f = Menu<frmModificar>("mnuUtiModArticulos");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->frameSeleccion->isEnabled());
    f->optSeleccion->click();
    EXPECT_TRUE(f->frameSeleccion->isEnabled());
    EXPECT_FALSE(f->txtDesde[1]->isVisible());
    // The boxes of a row follow its own tick: row 1 appears while row 0 stays hidden.
    f->chkSeleccion[1]->click();
    EXPECT_TRUE(f->txtDesde[1]->isVisible());
    EXPECT_FALSE(f->txtDesde[0]->isVisible());

    // a Single field: digits only, tidied on leaving
    f->comSeleccion[1]->setCurrentText("PVP 1");
    f->txtDesde[1]->setFocus();
    QTest::keyClicks(f->txtDesde[1], "1a000");
    EXPECT_EQ(f->txtDesde[1]->text(), "1000");
    Tecla(f->txtDesde[1], Qt::Key_Tab);
    EXPECT_EQ(f->txtDesde[1]->text(), "1.000");
    // a Long field keeps what is typed; a text field takes letters
    f->comSeleccion[1]->setCurrentText("Familia");
    f->txtHasta[1]->setFocus();
    QTest::keyClicks(f->txtHasta[1], "1x000");
    Tecla(f->txtHasta[1], Qt::Key_Tab);
    EXPECT_EQ(f->txtHasta[1]->text(), "1000");
    f->comSeleccion[1]->setCurrentText("Descripcion");
    f->txtHasta[1]->clear();
    f->txtHasta[1]->setFocus();
    QTest::keyClicks(f->txtHasta[1], "Tx");
    EXPECT_EQ(f->txtHasta[1]->text(), "Tx");

    // the search unticks and locks the range rows, which keep their texts for later
    f->optBusqueda->click();
    EXPECT_FALSE(f->chkSeleccion[1]->isChecked());
    EXPECT_FALSE(f->chkSeleccion[1]->isEnabled());
    EXPECT_TRUE(f->frameBusqueda->isEnabled());
    EXPECT_EQ(Foco(), f->comBusqueda);
    f->optSeleccion->click();
    f->chkSeleccion[1]->click();
    EXPECT_EQ(f->txtDesde[1]->text(), "1.000");
    EXPECT_FALSE(f->frameBusqueda->isEnabled());

    // a percentage box holds three digits and its spinner steps it
    f->optAumentaPorcentaje->click();
    QTest::keyClicks(f->bdCampo[0], "12345");
    EXPECT_EQ(f->bdCampo[0]->text().size(), 3);
    f->bdCampo[0]->setText("998");
    // The first Up goes from 998 to 999 and the second has to stop there, the most that three
    // digits can hold.
    Tecla(f->bdCampo[0], Qt::Key_Up);
    Tecla(f->bdCampo[0], Qt::Key_Up);
    EXPECT_EQ(f->bdCampo[0]->text(), "999");
}

TEST_F(frmModificarTest, ClosingWithANonDateInADateRangeBoxAsksNothing)
{
    // Four ways out of the same state. Each gets a fresh window with the bad date typed and the
    // focus in its box, because the one before has closed its window.
    const std::pair<const char*, std::function<void(frmModificar*)>> cierres[] = {
        {"Ctrl+S", [](frmModificar* f) { Tecla(f->txtDesde[0], Qt::Key_S, Qt::ControlModifier); }},
        {"Alt+S", [](frmModificar* f) { Tecla(f->txtDesde[0], Qt::Key_S, Qt::AltModifier); }},
        {"a click on Salir",
         [](frmModificar* f) {
             // A real press and release can move the focus to the button before the click takes
             // effect; click() would leave it in the box and miss that change.
             QTest::mouseClick(f->btnComando[1], Qt::LeftButton);
             Procesar();
         }},
        {"the close box", [](frmModificar* f) { Cerrar(f); }},
    };
    for (const auto& [como, cerrar] : cierres) {
        SCOPED_TRACE(como);
        auto* f = Menu<frmModificar>("mnuUtiModArticulos");
        ASSERT_NE(f, nullptr);
        NoFechaEnUnRango(f);
        // leaving the box for another one says so once and keeps the focus there
        Respuestas::encolar(Respuesta::Aceptar);
        Tecla(f->txtDesde[0], Qt::Key_Tab);
        EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha incorrecta."});
        EXPECT_EQ(Foco(), f->txtDesde[0]);
        // Emptied so that the check after the closing sees the texts of the closing alone.
        Respuestas::limpiar();
        cerrar(f);
        EXPECT_EQ(Abierta<frmModificar>(), nullptr);
        EXPECT_EQ(Respuestas::textos(), QStringList());
        Respuestas::limpiar();
    }
}

TEST_F(frmModificarTest, ADateLeftOnTheWayToSalirIsCheckedWhenTheRunStarts)
{
    auto* f = Menu<frmModificar>("mnuUtiModArticulos");
    ASSERT_NE(f, nullptr);
    NoFechaEnUnRango(f);
    f->btnComando[1]->setFocus(); // towards "&Salir": nothing is checked yet
    EXPECT_EQ(Respuestas::textos(), QStringList());
    Respuestas::encolar(Respuesta::Aceptar);
    // click() does not move the focus, so the date check has to come from the start of the run
    // itself. The queued Aceptar answers the date message, and nothing is queued for a start
    // question.
    f->btnComando[0]->click();
    EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha incorrecta."}) << "no run is asked for";
    EXPECT_EQ(Foco(), f->txtDesde[0]);
    f->txtDesde[0]->clear(); // the window closes at the end of the test without a word
}
