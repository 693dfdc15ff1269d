/*
 * Tests the general label window in the modes chosen by its "tabla" argument: address labels, free
 * text, articles, and receipts that go to a bank file instead of the printer. The fixture stores
 * customers, and each test opens a window, types into numbered boxes and queues the answers to
 * messages before the action that raises them. Results are read from the recorded print
 * operations, the messages shown, the focus, the stored settings or the written file. Tests that
 * need several windows close one before opening the next, except the menu test, which lets them
 * add up.
 */
#include "EntornoVentanasEtiquetas.h"

#include "common/TextoControl.h"
#include "platform/db/Database.h"
#include "treasury/Csb19.h"

#include <QFile>
#include <QRadioButton>
#include <QTimer>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class frmEtiquetasTest : public EntornoVentanasEtiquetas
{
protected:
    void SetUp() override
    {
        EntornoVentanasEtiquetas::SetUp();
        // The gap between 2 and 5 leaves codes without a customer, so ranges and lookups can also
        // meet missing ones.
        for (int c : {1, 2, 5})
            cliente(c, QStringLiteral("Cliente %1").arg(c), int32_t(8000 + c), "Barcelona");
    }
    // "tabla" decides the mode of the window and overrides any entry of that name in `mas`; the
    // other entries, such as a document name and number, pass through unchanged.
    VentanaEtiquetas* etiquetas(const char* tabla, const QVariantMap& mas = {})
    {
        QVariantMap m = mas;
        m.insert("tabla", QString::fromUtf8(tabla));
        return abrir("frmEtiquetas", m);
    }
    void imprimir() const { QTest::mouseClick(boton("btnImprimir"), Qt::LeftButton); }
    void rango(const char* desde, const char* hasta) const
    {
        teclear(1, QString::fromUtf8(desde));
        teclear(2, QString::fromUtf8(hasta), 0);
    }
};

} // namespace

// Opens one window per mode and compares it with a table row, so a new mode or control group is
// covered by extending the table.
TEST_F(frmEtiquetasTest, EachModeShowsItsCaptionItsRowsAndItsButtonsWithoutSharedAccessKeys)
{
    const struct
    {
        const char* tabla;
        const char* titulo;
        const char* desde;
        const char* boton;
        // Each flag stands for a group of controls that appear and disappear together; `copias`,
        // for instance, covers the copies, the start row, the printer list and the options button.
        bool busqueda, rango, lineas, recibos, copias, modelo;
        // How many characters can be typed into the first box of the mode: 6 for codes, 13 for
        // articles, 40 for a free line.
        int largo;
    } casos[] = {
        {"Clientes", "Etiquetas de Clientes", "Desde Código:", "&Imprimir", false, true, false, false, true, false, 6},
        {"Dependientes", "Etiquetas de Dependientes", "Desde Código:", "&Imprimir", false, true, false, false, true,
         false, 6},
        {"Solo", "Etiquetas", "", "&Imprimir", false, false, true, false, true, false, 40},
        {"Recibos de Clientes", "Disco para Bancos según norma 19", "Desde Recibo Nº:", "&Procesar", false, true, false,
         true, false, false, 6},
        {"Articulos", "Etiquetas de Artículos", "Desde:", "&Imprimir", true, true, false, false, true, true, 13},
    };
    for (const auto& c : casos) {
        // Names the mode in each failure message, since all rows of the table share the same
        // checks.
        SCOPED_TRACE(c.tabla);
        etiquetas(c.tabla);
        EXPECT_EQ(ventana->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(boton("btnImprimir")->text(), c.boton);
        EXPECT_EQ(control("comCampoBusqueda")->isVisible(), c.busqueda);
        EXPECT_EQ(caja(1)->isVisible(), c.rango);
        EXPECT_EQ(control("btnBuscar_2")->isVisible(), c.rango);
        EXPECT_EQ(caja(6)->isVisible(), c.lineas);
        EXPECT_EQ(caja(9)->isVisible(), c.lineas);
        EXPECT_EQ(control("comEstado")->isVisible(), c.recibos);
        EXPECT_EQ(caja(5)->isVisible(), c.recibos);
        EXPECT_EQ(caja(0)->isVisible(), c.copias);
        EXPECT_EQ(caja(3)->isVisible(), c.copias);
        EXPECT_EQ(control("comImpresora")->isVisible(), c.copias);
        EXPECT_EQ(boton("btnOpciones")->isVisible(), c.copias);
        EXPECT_EQ(control("optModelo1")->isVisible(), c.modelo);
        EXPECT_EQ(control("comPVP3")->isVisible(), c.modelo);
        // The caption is compared only where the range is shown; for "Solo" the expected text is
        // just a filler.
        if (c.rango) {
            EXPECT_EQ(etiqueta(1)->text(), QString::fromUtf8(c.desde));
        }
        EXPECT_TRUE(TeclasRepetidas(ventana).isEmpty()) << TeclasRepetidas(ventana).join("; ").toStdString();

        // Set up alike in every mode: one copy from (1, 1), every state, the currency, the first price.
        EXPECT_EQ(caja(0)->text() + caja(3)->text() + caja(4)->text(), "111");
        EXPECT_EQ(control<QComboBox>("comEstado")->currentText(), "Todos");
        EXPECT_EQ(control<QComboBox>("comEstado")->count(), 3);
        EXPECT_EQ(nombre(0)->text(), "Euros");
        EXPECT_EQ(control<QComboBox>("comPVP2")->count(), 10);
        EXPECT_EQ(control<QComboBox>("comPVP2")->currentText(), "PVP1 con IVA");
        EXPECT_TRUE(control<QRadioButton>("optModelo2")->isChecked());

        // The first field has the focus (the search field of the articles); its length holds for typing only.
        QLineEdit* primera = caja(c.lineas ? 6 : 1);
        // In article mode the search field comes before the range and takes the focus. In "Solo"
        // the range is hidden, so the first box is number 6.
        EXPECT_EQ(foco(), c.busqueda ? QString("comCampoBusqueda") : primera->objectName());
        // Fifty keys exceed the largest limit, 40, so the resulting length is the limit itself.
        QTest::keyClicks(primera, QString(50, u'7'));
        EXPECT_EQ(primera->text().size(), c.largo);
        // QLineEdit::setText cuts text at the maximum length. PonerTexto has to get past that, or
        // a long stored code would be shortened as soon as it was displayed.
        PonerTexto(primera, QString(50, u'8')); // as the program writes a stored value
        EXPECT_EQ(primera->text().size(), 50);
        // Each mode needs a fresh window, because the defaults checked above would otherwise carry
        // typed values.
        cerrar();
    }
}

// Follows one window from its refusals to a correct run: empty bounds, reversed bounds, a range
// without customers, a single customer, then several copies.
TEST_F(frmEtiquetasTest, AnAddressRangeIsCheckedThenPrintedInCopiesFromTheStartPlace)
{
    etiquetas("Clientes");
    Respuestas::encolar(Respuesta::Aceptar);
    imprimir();
    EXPECT_EQ(Respuestas::textos().last(), "Desde Código:. Campo a rellenar obligatorio.");
    EXPECT_EQ(foco(), caja(1)->objectName());
    teclear(1, "1", 0);
    Respuestas::encolar(Respuesta::Aceptar);
    imprimir();
    EXPECT_EQ(Respuestas::textos().last(), "Hasta Código:. Campo a rellenar obligatorio.");
    EXPECT_EQ(Respuestas::mostrados().last().titulo, "Etiquetas de Clientes");
    // The bounds are compared as numbers. As text, "10" sorts before "2" and the reversed range
    // would be accepted.
    rango("10", "2");
    Respuestas::encolar(Respuesta::Aceptar);
    imprimir();
    EXPECT_EQ(Respuestas::textos().last(), "El número final ha de ser mayor que el número inicial.");
    // None of the three refusals may have sent anything to the printer.
    EXPECT_TRUE(grabacion->operaciones().empty());

    // Codes that all are missing print nothing and say nothing; 5 to 5 prints customer 5.
    rango("50", "60");
    imprimir();
    rango("5", "5");
    imprimir();
    // Equal bounds are accepted, although the message asks for a greater final number. The range
    // 50 to 60 added no label.
    EXPECT_EQ(textos("Calle ").size(), 1u);
    // Still the three earlier messages: neither the empty range nor the good one shows any.
    EXPECT_EQ(Respuestas::textos().size(), 3);

    // Three copies of two customers from row 2, column 3: each customer's labels together.
    grabacion->limpiar();
    rango("1", "2");
    teclear(0, "3");
    teclear(3, "2");
    teclear(4, "3", 0);
    imprimir();
    QStringList calles;
    for (const Texto& t : textos("Calle "))
        calles.append(t.texto);
    // The copies are made customer by customer, not by repeating the whole range, which would give
    // 1, 2, 1, 2, 1, 2.
    EXPECT_EQ(calles, (QStringList{"Calle 1", "Calle 1", "Calle 1", "Calle 2", "Calle 2", "Calle 2"}));
    // Starting in column 3 skips two label widths of 3969 twips: 7938 plus 56.7 gives 7994.7.
    EXPECT_TRUE(Twips(2 * 3969 + 56.7, textos("Calle ")[0].x));
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
}

// The sheet has 8 rows and 3 columns. Values just outside these limits and empty boxes are tried,
// each with a good value in the other box so that only one of them can be at fault.
TEST_F(frmEtiquetasTest, AStartPlaceOffTheSheetIsRefusedBeforeAnythingPrintsAndItsBoxGetsTheFocus)
{
    etiquetas("Solo");
    teclear(6, "Hola");
    const struct
    {
        const char* fila;
        const char* columna;
        // The box that must receive the focus: 3 for the row, 4 for the column.
        int caja;
        const char* mensaje;
    } casos[] = {
        {"", "1", 3, "La fila de inicio ha de estar entre 1 y 8."},
        {"0", "1", 3, "La fila de inicio ha de estar entre 1 y 8."},
        {"9", "1", 3, "La fila de inicio ha de estar entre 1 y 8."},
        {"1", "", 4, "La columna de inicio ha de estar entre 1 y 3."},
        {"8", "4", 4, "La columna de inicio ha de estar entre 1 y 3."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.fila, c.columna).toStdString());
        caja(3)->setText(c.fila);
        caja(4)->setText(c.columna);
        Respuestas::encolar(Respuesta::Aceptar);
        imprimir();
        EXPECT_EQ(Respuestas::textos().last(), c.mensaje);
        EXPECT_EQ(foco(), caja(c.caja)->objectName());
        // Recorded operations add up over the loop, so an empty list here also covers the cases
        // before it.
        EXPECT_TRUE(grabacion->operaciones().empty());
    }
    // Copies left empty print nothing and say nothing.
    caja(3)->setText("8");
    // Row 8, column 3 is the last place on the sheet and still valid.
    caja(4)->setText("3");
    caja(0)->setText("");
    // The count is kept so that the end of the test can show that neither the empty copies nor the
    // good run raised a message.
    const auto antes = Respuestas::textos().size();
    imprimir();
    EXPECT_TRUE(grabacion->operaciones().empty());
    caja(0)->setText("2");
    imprimir();
    EXPECT_EQ(textos("Hola").size(), 2u);
    // The first copy fills the last place of page 1, so the second must open page 2.
    EXPECT_EQ(textos("Hola")[1].pagina, 2);
    EXPECT_EQ(Respuestas::textos().size(), antes);
}

TEST_F(frmEtiquetasTest, LeavingACodeBoxShowsItsNameAndF4SearchesWithTheFieldsOfTheTable)
{
    etiquetas("Clientes");
    caja(1)->setFocus();
    EXPECT_TRUE(ventana->timerBuscar->isActive());
    // The slot is called directly, so the hint is checked without waiting for a tick.
    ventana->timerBuscar_Timer(); // what the timer writes every 250 ms
    EXPECT_EQ(pista(), "  F4 Buscar Clientes");
    QTest::keyClicks(caja(1), "5");
    // Moving the focus out of a box is what triggers the lookup, so the name can be read straight
    // afterwards.
    caja(2)->setFocus();
    EXPECT_EQ(nombre(1)->text(), "Cliente 5");
    QTest::keyClicks(caja(2), "77");
    caja(0)->setFocus();
    EXPECT_EQ(nombre(2)->text(), " ¡¡ NO EXISTE !! ");
    // The copies box has no search, so going there stops the timer and clears the hint as well.
    EXPECT_FALSE(ventana->timerBuscar->isActive());
    EXPECT_EQ(pista(), "");

    // A code chosen in the search shows whole, longer than what may be typed.
    BuscarEtiquetas::eleccion() = {"1234567", "Largo"};
    // The choice must be set before F4, because the search returns it without any user.
    caja(1)->setFocus();
    QTest::keyClick(caja(1), Qt::Key_F4);
    Procesar();
    EXPECT_EQ(BuscarEtiquetas::pedido(), (QStringList{"Clientes", "Codigo", "Razon Social", "No"}));
    // Seven digits, one more than can be typed here. Losing the last would turn it into another
    // code.
    EXPECT_EQ(caja(1)->text(), "1234567");
    EXPECT_EQ(nombre(1)->text(), " ¡¡ NO EXISTE !! ");
    cerrar();

    // The staff search lists every member at once; the name is "Nombre".
    empresa.insertar("Dependientes", {{"Codigo", int32_t(4)}, {"Nombre", "Lucía"}});
    etiquetas("Dependientes");
    BuscarEtiquetas::eleccion() = {"4", "Lucía"};
    // The button works for its own box, number 2, without that box having the focus first.
    QTest::mouseClick(control<QWidget>("btnBuscar_2"), Qt::LeftButton);
    Procesar();
    EXPECT_EQ(BuscarEtiquetas::pedido(), (QStringList{"Dependientes", "Codigo", "Nombre", "Si"}));
    EXPECT_EQ(caja(2)->text(), "4");
    EXPECT_EQ(nombre(2)->text(), "Lucía");
}

// Ctrl+S is the label window's own key: it closes the window, whichever box has the focus, and the main
// window's "Salir" never asks to leave the program. The mouse over a button shows that button's hint.
TEST_F(frmEtiquetasTest, CtrlSClosesTheLabelWindowAndEachButtonShowsItsHint)
{
    etiquetas("Clientes");
    // the search prompt of the code box that has the focus blinks on a timer of its own, which would write over the
    // hint on a machine slow enough to let it tick between the move and the reading
    ventana->findChild<QTimer*>("timerBuscar_1")->stop();
    for (const auto& [boton_, texto] :
         {std::pair{"btnImprimir", "Pinchar aquí para iniciar el proceso de impresión de etiquetas."},
          std::pair{"btnSalir", "Pincha aquí para salir de esta ventana."}}) {
        QPushButton* b = boton(boton_);
        QTest::mouseMove(b, b->rect().center());
        Procesar();
        EXPECT_EQ(pista(), QString::fromUtf8(texto)) << boton_;
    }

    caja(1)->setFocus();
    QTest::keyClick(caja(1), Qt::Key_S, Qt::ControlModifier);
    Procesar();
    // With no answer queued and no text recorded, the main window was never asked to close.
    EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join(" | ").toStdString();
    // The pointer turns null when the window is destroyed; the main window must still be there.
    EXPECT_FALSE(ventana);
    EXPECT_TRUE(principal->isVisible());
}

TEST_F(frmEtiquetasTest, TheReceiptsModeHandsRangeStateCurrencyAndFolderToTheBankFileWriter)
{
    const QDate vence(2026, 12, 31);
    // Receipts 1 to 4 test both filters: 2 lies in the range but is paid, 4 is pending but lies
    // beyond the range. Only 1 and 3 pass.
    const struct
    {
        int32_t numero;
        float importe;
        const char* estado;
    } recibos[] = {{1, 10.5f, "Pendiente"}, {2, 20, "Pagado"}, {3, 30, "Pendiente"}, {4, 40, "Pendiente"}};
    // the file names the company as its presenter by its tax number
    empresa.bd().execute(QStringLiteral("UPDATE [Datos Empresa] SET [NIF] = 'B12345678'"));
    for (const auto& r : recibos)
        empresa.insertar("Recibos de Clientes", {{"Numero Recibo", r.numero},
                                                 {"Cliente", int32_t(1)},
                                                 {"Importe", r.importe},
                                                 {"Vencimiento", vence},
                                                 {"Estado", r.estado}});
    etiquetas("Recibos de Clientes");
    EXPECT_EQ(caja(5)->text(), "a:\\"); // the folder when none was stored
    teclear(1, "1");
    teclear(2, "3", 5);
    EXPECT_EQ(nombre(1)->text(), "Vcto: 31-12-2026 Importe: 10,50 Cliente: 1 - Cliente 1");
    teclear(2, "9", 5);
    // Receipt 9 does not exist, so the description is built from empty values: no date, amount
    // 0,00, customer 0.
    EXPECT_EQ(nombre(2)->text(), "Vcto:  Importe: 0,00 Cliente: 0 -  ¡¡ NO EXISTE !! ");
    // Puts the upper bound back to 3 after the lookup of the missing receipt.
    teclear(2, "3");
    control<QComboBox>("comEstado")->setCurrentText("Pendiente");
    // Replaces the default folder with the test company's own, so the file is written where the
    // test can read it.
    caja(5)->setText(empresa.carpeta());
    // The run asks for four texts one after another and takes the answers in this order; the last
    // queued answer closes the final message.
    for (const char* pieza : {"2100", "0418", "45", "0200051332"})
        Respuestas::encolar(pieza);
    Respuestas::encolar(Respuesta::Aceptar);
    imprimir();
    EXPECT_EQ(Respuestas::textos().last(), "La generación del fichero fue completada correctamente.");
    EXPECT_EQ(Respuestas::mostrados().first().titulo, "Disco para Bancos según norma 19");
    QFile f(empresa.ruta(banco::kFicheroCsb19));
    // Stops the test if the file is missing, because the line count below would then mean nothing.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = f.readAll().split('\n');
    // Six written lines. Letting the paid receipt through would add one more.
    EXPECT_EQ(lineas.size(), 2 + 2 + 2 + 1); // receipts 1 and 3, pending; an empty piece after the last line
    // This mode uses the same button as the labels but must not touch the printer.
    EXPECT_TRUE(grabacion->operaciones().empty());

    // The folder is stored when the window closes and read again on every activation.
    cerrar();
    EXPECT_EQ(settings::GetSetting("Empresa", "CarpetaBanco"), empresa.carpeta());
    // Changed while no window is open, so the next one can only get it from the settings. The
    // customer mode hides this box but still fills it.
    settings::SaveSetting("Empresa", "CarpetaBanco", "/srv/banco");
    etiquetas("Clientes");
    EXPECT_EQ(caja(5)->text(), "/srv/banco");
}

TEST_F(frmEtiquetasTest, AChosenPrinterGetsTheLabelsAndStaysTheProgramsPrinter)
{
    etiquetas("Solo");
    auto* impresoras = control<QComboBox>("comImpresora");
    ASSERT_EQ(impresoras->count(), 2);
    EXPECT_EQ(impresoras->itemText(0), "Grabadora en LPT1:");
    EXPECT_EQ(impresoras->itemText(1), "Laser en USB002");
    EXPECT_EQ(impresoras->currentIndex(), 0);
    impresoras->setFocus();
    // Down on the closed list selects the next printer and makes it current at once, before
    // anything is printed.
    QTest::keyClick(impresoras, Qt::Key_Down);
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");
    teclear(6, "Primera");
    imprimir();
    // front() on an empty list is undefined, so the test has to stop here if nothing was printed.
    ASSERT_FALSE(grabacion->operaciones().empty());
    EXPECT_EQ(grabacion->operaciones().front().impresora, "Laser");
    cerrar();
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");

    // The set-up of the current printer is offered, and what it answers is not read.
    etiquetas("Solo");
    // The new window preselects the current printer, index 1, rather than the first in the list.
    EXPECT_EQ(control<QComboBox>("comImpresora")->currentIndex(), 1);
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::mouseClick(control<QWidget>("btnPropiedades"), Qt::LeftButton);
    EXPECT_EQ(Respuestas::mostrados().last().tipo, dlg::TipoDialogo::Impresora);
    EXPECT_EQ(Respuestas::mostrados().last().inicial, "Laser");
}

TEST_F(frmEtiquetasTest, ArticleLabelsOfARangeAndTheTitleOfADocument)
{
    articulo("A", "Alfa", 10);
    articulo("B", "Beta", 20);
    articulo("C", "Gamma", 30);
    etiquetas("Articulos");
    control<QRadioButton>("optModelo4")->setChecked(true);
    // The lower-case bound finds article A, as in the window with two lists. C lies outside, which
    // leaves two labels.
    rango("a", "B");
    EXPECT_EQ(nombre(1)->text(), "Alfa");
    imprimir();
    EXPECT_EQ(textos("Ref: ").size(), 2u);
    cerrar();

    etiquetas("Articulos", {{"NombreDocumento", "Albaranes de Compra"}, {"NumeroDocumento", "7"}});
    // The title turns the plural document name "Albaranes de Compra" into the singular.
    EXPECT_EQ(etiqueta(2)->text(), "Etiquetas del Albaran de Compra número 7");
    EXPECT_TRUE(etiqueta(2)->font().bold());
    // A document already names its articles, so the range boxes disappear.
    EXPECT_FALSE(caja(1)->isVisible());
    EXPECT_FALSE(caja(2)->isVisible());
}

TEST_F(frmEtiquetasTest, TheFiveLabelCommandsOpenTheirWindowsAndTheReceiptsProcedureTheBankFileOne)
{
    const struct
    {
        const char* comando;
        const char* clase;
        const char* titulo;
    } casos[] = {
        {"mnuLisEtiArticulos", "frmEtiquetasArticulos", "Etiquetas de Artículos"},
        {"mnuLisEtiClientes", "frmEtiquetas", "Etiquetas de Clientes"},
        {"mnuLisEtiProveedores", "frmEtiquetas", "Etiquetas de Proveedores"},
        {"mnuLisEtiDependientes", "frmEtiquetas", "Etiquetas de Dependientes"},
        {"mnuLisEtiSolo", "frmEtiquetas", "Etiquetas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.comando);
        QAction* a = principal->accion(c.comando);
        // Stops before the pointer is used if the menu has no such command.
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        // The window just opened has to become the active one before it can be read as such.
        Procesar();
        QWidget* activa = principal->areaMdi()->activeSubWindow()->widget();
        EXPECT_EQ(activa->objectName(), c.clase);
        EXPECT_EQ(activa->windowTitle(), QString::fromUtf8(c.titulo));
    }
    // Four of the five commands open the same class, so this count also shows that an open window
    // is not reused for another table.
    EXPECT_EQ(principal->areaMdi()->subWindowList().size(), 5); // a new window each time
    // The bank file window is opened by a procedure of the main window rather than by one of the
    // five commands.
    principal->EtiquetasRecibos();
    Procesar();
    EXPECT_EQ(principal->areaMdi()->activeSubWindow()->widget()->windowTitle(), "Disco para Bancos según norma 19");
}
