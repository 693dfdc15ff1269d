/*
 * Drives the record windows inside the real main window by keys, mouse moves, toolbar actions and
 * page changes, and checks the focus, the box texts, the controller's state and the rows left in
 * the test company. The rows a window is to show are inserted before it opens, since it loads them
 * on opening, and an answer is queued before the action that asks for it. Boxes are addressed by
 * their index, which is not their place in the focus order. The last test goes further and
 * compares how toolbar buttons are drawn in record, document and article windows.
 */
#include "EntornoFichas.h"

#include "articles/ui/VentanasArticulos.h"
#include "common/RutinasVentana.h"
#include "documents/ui/VentanasDocumentos.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"

#include "records/ui/frmClientes.h"
#include "records/ui/frmDependientes.h"
#include "records/ui/frmFormasPago.h"
#include "records/ui/frmProveedores.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Adds a supply of staff rows to the shared environment; the other tables are filled by the tests
// that need them.
class FichasVentanaTest : public EntornoFichas
{
protected:
    // Inserts staff with the codes 1 to `cuantos`, named in the order of the list: 3 gives Ana 1,
    // Luis 2 and Eva 3. The list has four names, so `cuantos` must not exceed 4. The names are not
    // in alphabetical order by code, which lets a test tell the order by code from the order by
    // name.
    void Dependientes(int cuantos)
    {
        const char* nombres[] = {"Ana", "Luis", "Eva", "Zoe"};
        for (int i = 0; i < cuantos; ++i)
            empresa_->insertar("Dependientes", {{"Codigo", int32_t(i + 1)}, {"Nombre", nombres[i]}});
    }
};

// The commands are found by object name, so a renamed action fails here. One of them is then run
// through the main window itself and not through Abrir, which covers the way from the menu command
// to the open window.
TEST_F(FichasVentanaTest, RegisteringEnablesTheMenuCommandsThatOpenTheWindows)
{
    for (const char* control : {"mnuFicClientes", "mnuFicProveedores", "mnuFicDependientes", "mnuFicFormasPago"}) {
        auto* accion = principal_->findChild<QAction*>(QString::fromLatin1(control));
        ASSERT_NE(accion, nullptr) << control;
        EXPECT_TRUE(accion->isEnabled()) << control;
    }
    principal_->Ejecutar(QStringLiteral("mnuFicProveedores"));
    Procesar();
    ASSERT_NE(Abierta<frmProveedores>(), nullptr);
    EXPECT_EQ(Abierta<frmProveedores>()->windowTitle(), QStringLiteral("Proveedores"));
}

// The keys are followed through one table that grows from 3 rows to 4 and shrinks back to 3, so
// each step depends on the record the one before it left current.
TEST_F(FichasVentanaTest, CtrlKeysRunTheRecordOperationsOnlyWithTheirExactModifiers)
{
    Dependientes(3);
    auto* f = Abrir<frmDependientes>("frmDependientes");
    ASSERT_NE(f, nullptr);
    // The window opens on the last record, code 3, with the focus on the name and not on the code.
    EXPECT_EQ(f->texto(0), QStringLiteral("3"));
    EXPECT_TRUE(f->bdCampo(1)->hasFocus());
    QWidget* nombre = f->bdCampo(1);
    // With Shift the arrow jumps to the end of the table, from 3 to 1; with Ctrl alone it goes one
    // record, from 1 to 2. Adding Alt matches neither, so the record stays at 2.
    Tecla(nombre, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f->texto(0), QStringLiteral("1"));
    Tecla(nombre, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f->texto(0), QStringLiteral("2"));
    Tecla(nombre, Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(f->texto(0), QStringLiteral("2"));

    // The new record is offered the code after the highest, 4 after 3, and the focus goes to the
    // code box so that it can be changed.
    Tecla(nombre, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(f->controlador().Anadiendo());
    EXPECT_EQ(f->texto(0), QStringLiteral("4"));
    EXPECT_TRUE(f->bdCampo(0)->hasFocus());
    QTest::keyClicks(f->bdCampo(1), QStringLiteral("Zoe"));
    Tecla(f->bdCampo(1), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl alone: nothing
    EXPECT_TRUE(f->controlador().Anadiendo());
    Tecla(f->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(f->controlador().Anadiendo());
    EXPECT_EQ(empresa_->contar("Dependientes"), 4);

    // Deleting asks first, so the Yes must be waiting before the key is sent. The row just added
    // goes, and the window falls back to code 3.
    Respuestas::encolar(Respuesta::Si);
    Tecla(f->bdCampo(1), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(empresa_->contar("Dependientes"), 3);
    EXPECT_EQ(f->texto(0), QStringLiteral("3"));

    // Changing to the order by name also moves to its first record. With Ana, Luis and Eva left,
    // the next one is Eva; in the order by code it would have been Luis.
    Tecla(f->bdCampo(1), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(f->toolFichero->findChild<QAction*>(QStringLiteral("orden nombre"))->isChecked());
    EXPECT_EQ(f->texto(1), QStringLiteral("Ana"));
    Tecla(f->bdCampo(1), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f->texto(1), QStringLiteral("Eva"));
}

TEST_F(FichasVentanaTest, EnterAndEscMoveAcrossThePagesByTheirTags)
{
    empresa_->insertar("Proveedores", {{"Codigo", int32_t(1)}, {"Razon Social", "Sur"}});
    auto* f = Abrir<frmProveedores>("frmProveedores");
    ASSERT_NE(f, nullptr);
    // Enter in the empty notes moves on to the first box of the commercial page and brings it up
    f->enfocar(19);
    Tecla(f->bdCampo(19), Qt::Key_Return);
    EXPECT_EQ(f->tabFichero->currentIndex(), 1);
    EXPECT_EQ(Foco(), f->bdCampo(42));
    // Esc there goes back to the notes on the first page
    Tecla(f->bdCampo(42), Qt::Key_Escape);
    EXPECT_EQ(f->tabFichero->currentIndex(), 0);
    EXPECT_EQ(Foco(), f->bdCampo(19));
    // with text, Enter is a new line of the notes
    QTest::keyClicks(f->bdCampo(19), QStringLiteral("Nota"));
    Tecla(f->bdCampo(19), Qt::Key_Return);
    // The key is taken by the box as text, so the focus stays and the record counts as changed.
    EXPECT_EQ(f->texto(19), QStringLiteral("Nota\n"));
    EXPECT_EQ(Foco(), f->bdCampo(19));
    EXPECT_TRUE(f->controlador().Modificado());
    // Esc on the name while editing drops the change and keeps the focus
    f->enfocar(1);
    Tecla(f->bdCampo(1), Qt::Key_Escape);
    EXPECT_FALSE(f->controlador().Modificado());
    // The stored row has no notes, so dropping the change empties the box again.
    EXPECT_EQ(f->texto(19), QString());
    EXPECT_EQ(Foco(), f->bdCampo(1));
    // Enter on a box moves to the next in the focus order, Esc back
    Tecla(f->bdCampo(1), Qt::Key_Return);
    // From box 1 the focus goes to box 17: the focus order does not follow the indices.
    EXPECT_EQ(Foco(), f->bdCampo(17));
    Tecla(f->bdCampo(17), Qt::Key_Escape);
    EXPECT_EQ(Foco(), f->bdCampo(1));
}

TEST_F(FichasVentanaTest, TheCustomersTabTagAndTheTabClickPlaceTheFocus)
{
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    f->enfocar(19);
    // Tab in box 19 crosses to the second page, and Esc in the box it reaches crosses back.
    Tecla(f->bdCampo(19), Qt::Key_Tab);
    EXPECT_EQ(f->tabFichero->currentIndex(), 1);
    EXPECT_EQ(Foco(), f->bdCampo(20));
    Tecla(f->bdCampo(20), Qt::Key_Escape);
    EXPECT_EQ(f->tabFichero->currentIndex(), 0);
    EXPECT_EQ(Foco(), f->bdCampo(19));
    // A page change made on the tabs themselves puts the focus on a fixed box of the page: coming
    // back gives box 2, not box 19, where the focus was before.
    f->tabFichero->setCurrentIndex(1);
    Procesar();
    EXPECT_EQ(Foco(), f->bdCampo(20));
    f->tabFichero->setCurrentIndex(0);
    Procesar();
    EXPECT_EQ(Foco(), f->bdCampo(2));
    // the tariff steps with the arrow keys between 1 and 9; the digits filter refuses letters
    f->enfocar(20);
    Tecla(f->bdCampo(20), Qt::Key_Up);
    EXPECT_EQ(f->texto(20), QStringLiteral("2"));
    // From 2 the first step gives 1, and the other two stay at that lower limit.
    for (int i = 0; i < 3; ++i)
        Tecla(f->bdCampo(20), Qt::Key_Down);
    EXPECT_EQ(f->texto(20), QStringLiteral("1"));
    f->enfocar(22);
    // The letter is refused, the leading minus kept, the point turned into the decimal comma and
    // the second separator dropped: "a-1.5,2" leaves "-1,52".
    QTest::keyClicks(f->bdCampo(22), QStringLiteral("a-1.5,2"));
    EXPECT_EQ(f->texto(22), QStringLiteral("-1,52"));
}

// With "ComprobarNIF" on, a NIF typed with an E before its last digit is left and stored as typed, never read as a
// number with an exponent; one of digits gets its letter.
TEST_F(FichasVentanaTest, TheCustomersNIFIsCompletedOnlyFromDigits)
{
    settings::SaveSetting("Opciones", "ComprobarNIF", "Si");
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    // Reads the stored value from the database and not from the box, so the checks after Ctrl+G
    // prove what was saved.
    const auto guardado = [this] {
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT [NIF] FROM [Clientes] WHERE [Codigo] = 1"), db::TipoRecordset::Snapshot);
        return rs.field(0).texto();
    };
    TeclearYSalir(f, 13, QStringLiteral("5998777E1"));
    EXPECT_EQ(f->texto(13), QStringLiteral("5998777E1"));
    Tecla(Foco(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(guardado(), QStringLiteral("5998777E1"));
    // The seven digits are padded to eight and the typed letter is replaced by the right one:
    // 5998777 leaves 9 when divided by 23, and 9 stands for D in the NIF's table of letters.
    TeclearYSalir(f, 13, QStringLiteral("5998777k"));
    EXPECT_EQ(f->texto(13), QStringLiteral("05998777D"));
    Tecla(Foco(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(guardado(), QStringLiteral("05998777D"));
    // Neither value brought up a message, so no answer had to be queued.
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
}

// The same key is pressed twice in box 19: on an unchanged record it asks nothing, and after a
// change in another box it asks, saves on Yes and leaves the focus where it was.
TEST_F(FichasVentanaTest, EnterOnTheLastBoxOfTheStaffAsksToSave)
{
    Dependientes(1);
    auto* f = Abrir<frmDependientes>("frmDependientes");
    ASSERT_NE(f, nullptr);
    f->enfocar(19);
    Tecla(f->bdCampo(19), Qt::Key_Return);
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    f->ponerTexto(3, QStringLiteral("Calle Mayor"));
    Respuestas::encolar(Respuesta::Si);
    Tecla(f->bdCampo(19), Qt::Key_Return);
    EXPECT_EQ(Respuestas::textos(), QStringList{QStringLiteral("¿Guardar los datos del dependiente actual?")});
    EXPECT_FALSE(f->controlador().Modificado());
    EXPECT_EQ(Foco(), f->bdCampo(19));
}

// Covers the three ways to a code's name: read with the record, chosen with F4 and chosen with the
// button beside the box. BuscarFalso stands in for the search dialog and counts its openings.
TEST_F(FichasVentanaTest, F4AndTheLookUpButtonFillTheCodeAndTheName)
{
    empresa_->insertar("Formas de Pago", {{"Codigo", int32_t(3)}, {"Numero Pagos", int16_t(0)}, {"Nombre", "Giro"}});
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}, {"Forma de Pago", int32_t(3)}});
    BuscarDevuelve(QStringLiteral("3"), QStringLiteral("Giro"));
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->etiNombre(24)->text(), QStringLiteral("Giro"));

    // Box 2 holds no code to look up, so F4 there opens nothing.
    f->enfocar(2);
    Tecla(f->bdCampo(2), Qt::Key_F4);
    EXPECT_EQ(BuscarFalso::abiertos(), 0);

    // The box's timer runs while the focus is in it and is stopped once the focus has left.
    f->enfocar(24);
    EXPECT_TRUE(f->findChild<QTimer*>(QStringLiteral("timerBuscar_24"))->isActive());
    // Emptied first, so that the 3 found afterwards can come from the search and not from the
    // record.
    f->ponerTexto(24, QString());
    Tecla(f->bdCampo(24), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(BuscarFalso::abiertos(), 1);
    EXPECT_EQ(f->texto(24), QStringLiteral("3"));
    EXPECT_EQ(f->etiNombre(24)->text(), QStringLiteral("Giro"));
    EXPECT_EQ(Foco(), f->bdCampo(27)); // the Tab sent after the choice left the box, which checked the code
    EXPECT_FALSE(f->findChild<QTimer*>(QStringLiteral("timerBuscar_24"))->isActive());
    EXPECT_EQ(Pista(), QString());

    f->findChild<QToolButton*>(QStringLiteral("btnBuscar_24"))->click();
    Procesar();
    EXPECT_EQ(BuscarFalso::abiertos(), 2);
}

// The road of a missing payment method: the question, the payment methods window adding that code, its save
// closing it, and the focus back in the customer's box.
TEST_F(FichasVentanaTest, AQuickCreationFromThePaymentMethodBoxReturnsTheFocusToIt)
{
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    // Becomes null if the customer window is destroyed along the way, so it is checked before `f`
    // is used again.
    QPointer<frmClientes> clientes(f);
    f->enfocar(24);
    f->ponerTexto(24, QStringLiteral("5"));
    Respuestas::encolar(Respuesta::Si);
    Tecla(f->bdCampo(24), Qt::Key_Tab);
    EXPECT_EQ(Respuestas::textos().value(0), QStringLiteral("El código 5 no existe.\n¿Desea darlo de alta?"));
    auto* formas = Abierta<frmFormasPago>();
    ASSERT_NE(formas, nullptr);
    // The window comes up already adding, with the missing code filled in and the focus past it.
    EXPECT_TRUE(formas->controlador().Anadiendo());
    EXPECT_EQ(formas->texto(0), QStringLiteral("5"));
    EXPECT_EQ(Foco(), formas->bdCampo(1));
    QTest::keyClicks(formas->bdCampo(1), QStringLiteral("0"));
    QTest::keyClicks(formas->bdCampo(2), QStringLiteral("Contado"));
    Tecla(formas->bdCampo(2), Qt::Key_G, Qt::ControlModifier);
    Procesar();
    EXPECT_EQ(Abierta<frmFormasPago>(), nullptr);
    ASSERT_TRUE(clientes);
    EXPECT_EQ(Foco(), f->bdCampo(24));
    // The code exists now, so leaving the box again passes the check and fills in the name.
    Tecla(f->bdCampo(24), Qt::Key_Tab);
    EXPECT_EQ(f->etiNombre(24)->text(), QStringLiteral("Contado"));
}

TEST_F(FichasVentanaTest, TheToolbarWritesTheHintOfTheButtonUnderThePointer)
{
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    const QList<QAction*> acciones = f->toolFichero->actions();
    // The positions used below count from 1 over this whole list, so an action added or taken out
    // would shift them; the exact size stops the test before that can mislead.
    ASSERT_EQ(acciones.size(), 20);
    // Sends a mouse move to the button at a position and returns the hint then showing. sendEvent
    // delivers the event before it returns, so the hint can be read at once.
    auto sobre = [&](int posicion) {
        QWidget* b = f->toolFichero->widgetForAction(acciones[posicion - 1]);
        QMouseEvent mov(QEvent::MouseMove, QPointF(b->width() / 2.0, b->height() / 2.0), b->mapToGlobal(QPointF(1, 1)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &mov);
        return Pista();
    };
    EXPECT_EQ(sobre(2), QStringLiteral("Guarda los datos del cliente actual en disco."));
    EXPECT_EQ(sobre(5), QStringLiteral("Permite añadir un cliente nuevo."));
    EXPECT_EQ(sobre(10), QStringLiteral("Muestra los datos del siguiente cliente "));
    // A position without a hint clears the one left by the button before it.
    EXPECT_EQ(sobre(7), QString());
    EXPECT_EQ(sobre(19), QStringLiteral("Cierra esta ventana y vuelve al menu principal."));
    // Leaving the toolbar for a box clears the hint as well.
    QMouseEvent mov(QEvent::MouseMove, QPointF(2, 2), f->bdCampo(1)->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->bdCampo(1), &mov);
    EXPECT_EQ(Pista(), QString());
}

// In the empty state the IBAN button and the tariff's spin buttons are off like everything else.
TEST_F(FichasVentanaTest, TheEmptyStateSwitchesOffTheIbanButtonAndTheSpinButtons)
{
    // No customer has been inserted, which is what puts the window in its empty state.
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    auto* arriba = f->findChild<QToolButton*>(QStringLiteral("updownCampo_20_arriba"));
    EXPECT_FALSE(f->cmdCalculoIban->isEnabled());
    EXPECT_FALSE(arriba->isEnabled());
    EXPECT_FALSE(f->bdCampo(1)->isEnabled());
    EXPECT_FALSE(f->toolFichero->findChild<QAction*>(QStringLiteral("eliminar"))->isEnabled());
    EXPECT_TRUE(f->toolFichero->findChild<QAction*>(QStringLiteral("añadir"))->isEnabled());
    // Adding is still possible in the empty state and is the way out of it: the new record
    // switches the controls on and brings its default tax choice.
    f->toolFichero->findChild<QAction*>(QStringLiteral("añadir"))->trigger();
    Procesar();
    EXPECT_TRUE(f->cmdCalculoIban->isEnabled());
    EXPECT_TRUE(arriba->isEnabled());
    EXPECT_EQ(f->selector(QStringLiteral("comImpuestos"))->currentText(), QStringLiteral("Solo I.V.A."));
}

// The close box asks as "salir" does; Cancel keeps the window.
TEST_F(FichasVentanaTest, TheCloseBoxAsksBeforeDroppingAChange)
{
    Dependientes(1);
    auto* f = Abrir<frmDependientes>("frmDependientes");
    ASSERT_NE(f, nullptr);
    // `f` may no longer be used once the window is gone; this pointer turns null then and tells
    // whether it still exists.
    QPointer<frmDependientes> guardia(f);
    f->ponerTexto(3, QStringLiteral("Calle"));
    // The record window sits inside an MDI subwindow, and the close box belongs to that, so that
    // is what gets closed.
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(sub, nullptr);
    Respuestas::encolar(Respuesta::Cancelar);
    sub->close();
    Procesar();
    ASSERT_TRUE(guardia);
    // No drops the change and lets the window close. Together with the cancelled attempt that
    // makes two questions, one for each close.
    Respuestas::encolar(Respuesta::No);
    sub->close();
    Procesar();
    EXPECT_FALSE(guardia);
    EXPECT_EQ(Respuestas::textos().size(), 2);
}

} // namespace

namespace {

// The pixels of a drawn button that read as ink: dark or coloured, not the pale grey of a disabled look.
int PixelesTintados(const QImage& imagen)
{
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            // Both measures run from 0 to 255. A grey of 160 has lightness 160 and saturation 0
            // and is not counted; pure blue has lightness 127, too light for the first test, but
            // full saturation, so it is.
            if (c.lightness() < 110 || c.hslSaturation() > 90)
                ++n;
        }
    return n;
}

} // namespace

// Every toolbar button that is enabled looks enabled: drawn with ink, and plainly apart from its own disabled
// look. The record windows, the document windows and the article lists of the family window alike.
TEST_F(FichasVentanaTest, EnabledToolbarButtonsLookEnabled)
{
    // The environment registers the record windows alone; without these two calls the document and
    // family windows could not be opened by class name.
    RegistrarVentanasDocumentos();
    RegistrarVentanasArticulos();
    // Each window needs a record, since in the empty state buttons are switched off and the loop
    // would pass over them. The quotation refers to customer 1, inserted first.
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    empresa_->insertar("Familias", {{"Codigo", int32_t(1)}, {"Nombre", "Tornillería"}});
    empresa_->insertar("Cabecera Presupuestos de Venta", {{"Numero", int32_t(1)}, {"Cliente", int32_t(1)}});
    const struct
    {
        // The class to open, the members set on it, and the object name of the toolbar to examine.
        const char* clase;
        QVariantMap miembros;
        const char* barra;
    } casos[] = {{"frmClientes", {}, "toolFichero"},
                 {"frmDocVentas", {{"NombreDocumento", "Presupuestos de Venta"}}, "toolFichero"},
                 {"frmFamilias", {}, "toolArticulos"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        QWidget* v = Abrir<QWidget>(c.clase, c.miembros);
        ASSERT_NE(v, nullptr);
        auto* barra = v->findChild<QToolBar*>(QString::fromLatin1(c.barra));
        ASSERT_NE(barra, nullptr);
        QStringList vistos;
        for (QAction* a : barra->actions()) {
            auto* boton = qobject_cast<QToolButton*>(barra->widgetForAction(a));
            // Separators, disabled actions and those without a tool button have no enabled look to
            // judge.
            if (a->isSeparator() || !a->isEnabled() || !boton)
                continue;
            vistos << a->objectName();
            const int activo = PixelesTintados(boton->grab().toImage());
            // The same button is drawn again switched off, so the two counts differ by its state
            // alone, and it is switched back on before the next one.
            a->setEnabled(false);
            const int inactivo = PixelesTintados(boton->grab().toImage());
            a->setEnabled(true);
            EXPECT_GE(activo, 40) << a->objectName().toStdString();
            // The count must also stand clear of the disabled one: 45 inked pixels pass the first
            // check, but this one fails if the disabled look has more than 15.
            EXPECT_GE(activo, inactivo + 30) << a->objectName().toStdString();
        }
        // Guards against a pass with nothing examined: had the buttons all been skipped, the loop
        // would have checked none.
        EXPECT_TRUE(vistos.contains(QStringLiteral("añadir")) || vistos.contains("imprimir"))
            << vistos.join(" ").toStdString();
        // Closed before the next case, so that each window is opened without the one before it.
        CerrarVentana(v);
        Procesar();
    }
}
