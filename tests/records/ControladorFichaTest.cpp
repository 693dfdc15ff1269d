/*
 * Checks the controller behind the record windows by calling its actions on a test view and
 * comparing the state, the boxes on screen, the rows stored and the messages shown. Most of the
 * behaviour sits in a table of cases run by one parameterized test: it fills the table, queues the
 * answers, opens the form, runs the steps and compares. The separate tests after it cover what the
 * table does not compare, such as buttons, focus, closing, failed loads and two forms on one
 * table. The company must exist before the form, which loads its table and shows a record when it
 * is built.
 */
#include "FichaPrueba.h"

#include "common/modVariablesPublicas.h"
#include "records/Fichas.h"
#include "support/EmpresaPrueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

using Pasos = std::function<void(FichaPrueba&)>;

// One case: what exists before the form opens, what is done to it and what must be true
// afterwards. The members are filled by position in the table below, so their order must match the
// cases.
struct Transicion
{
    // Becomes part of the test's name, so it has to be unique and made of ASCII letters, digits or
    // underscores, as GoogleTest requires.
    const char* nombre;
    std::vector<std::pair<int, const char*>> filas; // staff already in the table: code and name
    // Taken in order by the boxes that appear, one answer per box, including the Aceptar that
    // dismisses a plain message. The test also fails if an answer is left over.
    std::vector<Respuestas::Contestacion> respuestas;
    Pasos pasos;
    const char* estado;    // afterwards
    const char* codigo;    // in box 0
    const char* nombre_;   // in box 1
    const char* guardados; // "code name" of each row of the table, joined by ","
    QStringList mensajes;  // the boxes shown, in order
};

// Asked by each action that would leave a record with changes pending; the cases with a Yes, No or
// Cancel to this question share the text.
const QString kModificado =
    QStringLiteral("El dependiente actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

// Unless a case moves first, its steps start on the record with the highest code, since a form
// opened on rows shows the last one in code order. With "1 Ana, 2 Luis" the first thing typed
// therefore changes Luis.
std::vector<Transicion> Transiciones()
{
    using F = FichaPrueba;
    const Respuestas::Contestacion si = Respuesta::Si, no = Respuesta::No, cancelar = Respuesta::Cancelar;
    return {
        {"EmptyTable", {}, {}, [](F&) {}, "vacía", "", "", "", {}},
        {"FirstAddIsCodeOne",
         {},
         {},
         [](F& f) {
             // Only the name is typed: in an empty table the new record already comes with code 1
             // in its box.
             f.c.nuevo_registro();
             f.vista.escribir(1, QStringLiteral("Ana"));
             f.c.guardar_registro();
         },
         "consulta",
         "1",
         "Ana",
         "1 Ana",
         {}},
        {"DuplicateCodeProposesTheNextOne",
         {{1, "Ana"}, {2, "Luis"}},
         {Respuesta::Aceptar},
         [](F& f) {
             // The new record is offered code 3, which the typed 2 replaces. Saving finds 2 taken,
             // reports it and puts 3 back in the box; the name stays and the form keeps adding,
             // with nothing written.
             f.c.nuevo_registro();
             f.vista.escribir(0, QStringLiteral("2"));
             f.vista.escribir(1, QStringLiteral("Otro"));
             f.c.guardar_registro();
         },
         "alta",
         "3",
         "Otro",
         "1 Ana,2 Luis",
         {QStringLiteral("Este código ya existe.")}},
        {"AnEmptyCodeIsProposedAgainBySaving",
         {{1, "Ana"}},
         {},
         [](F& f) {
             // An emptied code is no error while a next one exists: saving fills in 2, after the
             // highest code 1, and stores the row without a message.
             f.c.nuevo_registro();
             f.vista.escribir(0, QString());
             f.vista.escribir(1, QStringLiteral("Otro"));
             f.c.guardar_registro();
         },
         "consulta",
         "2",
         "Otro",
         "1 Ana,2 Otro",
         {}},
        {"CodeRequiredWhenNoneCanBeProposed",
         {{2147483647, "Ana"}},
         {Respuesta::Aceptar},
         [](F& f) {
             // 2147483647 is the largest 32-bit signed value, so there is no next code to offer.
             // The box stays empty and saving reports the code as a required field.
             f.c.nuevo_registro();
             f.vista.escribir(0, QString());
             f.vista.escribir(1, QStringLiteral("Otro"));
             f.c.guardar_registro();
         },
         "alta",
         "",
         "Otro",
         "2147483647 Ana",
         {QStringLiteral("Código:. Campo a rellenar obligatorio.")}},
        {"NameRequired",
         {{1, "Ana"}},
         {Respuesta::Aceptar},
         [](F& f) {
             // The proposed code 2 satisfies the check on the code, so the message is about the
             // name, the next required field.
             f.c.nuevo_registro();
             f.c.guardar_registro();
         },
         "alta",
         "2",
         "",
         "1 Ana",
         {QStringLiteral("Nombre:. Campo a rellenar obligatorio.")}},
        {"CancelAnAddIntoAnEmptyTable",
         {},
         {},
         [](F& f) {
             f.c.nuevo_registro();
             f.vista.escribir(1, QStringLiteral("Ana"));
             f.c.cancelar_edicion();
         },
         "vacía",
         "",
         "",
         "",
         {}},
        {"CancelAnAddShowsTheRecordShownBefore",
         {{1, "Ana"}, {2, "Luis"}},
         {},
         [](F& f) {
             // Moving to the first record tells the two possible returns apart: cancelling must
             // show 1 again, not the last record that the form opens on.
             f.c.ir_primero();
             f.c.nuevo_registro();
             f.c.cancelar_edicion();
         },
         "consulta",
         "1",
         "Ana",
         "1 Ana,2 Luis",
         {}},
        {"EditAndCancelShowsTheStoredValues",
         {{1, "Ana"}},
         {},
         [](F& f) {
             // Typing in a stored record is enough to start editing; there is no separate edit
             // step. Cancelling reads the row again and returns to browsing.
             f.vista.escribir(1, QStringLiteral("Otra"));
             f.c.cancelar_edicion();
         },
         "consulta",
         "1",
         "Ana",
         "1 Ana",
         {}},
        {"QuestionYesSavesAndMoves",
         {{1, "Ana"}, {2, "Luis"}},
         {si},
         [](F& f) {
             // The save must finish before the move. Ana ends up on screen while the table holds
             // "2 Luisa", so the change went to the row being left, not to the one arrived at.
             f.vista.escribir(1, QStringLiteral("Luisa"));
             f.c.ir_primero();
         },
         "consulta",
         "1",
         "Ana",
         "1 Ana,2 Luisa",
         {kModificado}},
        {"QuestionNoDropsAndMoves",
         {{1, "Ana"}, {2, "Luis"}},
         {no},
         [](F& f) {
             // Going on to the next record returns to row 2 and shows the stored "Luis", so the
             // dropped text survives neither in the table nor on screen.
             f.vista.escribir(1, QStringLiteral("Luisa"));
             f.c.ir_primero();
             f.c.ir_siguiente();
         },
         "consulta",
         "2",
         "Luis",
         "1 Ana,2 Luis",
         {kModificado}},
        {"QuestionCancelStaysEditing",
         {{1, "Ana"}, {2, "Luis"}},
         {cancelar},
         [](F& f) {
             // Cancel calls off the move itself: row 2 stays on screen with the typed name, still
             // unsaved.
             f.vista.escribir(1, QStringLiteral("Luisa"));
             f.c.ir_primero();
         },
         "edición",
         "2",
         "Luisa",
         "1 Ana,2 Luis",
         {kModificado}},
        // a Yes whose save is refused stops the move, with what was typed and the flags kept
        {"QuestionYesWithARefusedSaveStaysEditing",
         {{1, "Ana"}, {2, "Luis"}},
         {si, Respuesta::Aceptar},
         [](F& f) {
             // Two boxes appear in turn: the question, answered Yes, and the message about the
             // missing name, which takes the second answer.
             f.vista.escribir(1, QString());
             f.c.ir_primero();
         },
         "edición",
         "2",
         "",
         "1 Ana,2 Luis",
         {kModificado, QStringLiteral("Nombre:. Campo a rellenar obligatorio.")}},
        {"QuestionYesWithARefusedSaveKeepsTheAddition",
         {{1, "Ana"}},
         {si, Respuesta::Aceptar},
         [](F& f) {
             // Nothing has been typed, yet the question comes up: a new record counts as pending
             // even while it holds just its proposed code.
             f.c.nuevo_registro();
             f.c.ir_primero();
         },
         "alta",
         "2",
         "",
         "1 Ana",
         {kModificado, QStringLiteral("Nombre:. Campo a rellenar obligatorio.")}},
        // after No, a search closed without a choice leaves the stored record on screen, not the abandoned one
        {"AnAbandonedNewRecordNeverOverwritesTheCurrentRow",
         {{1, "Ana"}, {2, "Luis"}},
         {no},
         [](F& f) {
             f.c.nuevo_registro();
             f.vista.escribir(0, QStringLiteral("7"));
             f.vista.escribir(1, QStringLiteral("Nuevo"));
             // No choice has been queued for the search, so it closes without one. By then the No
             // has discarded the new record 7.
             f.c.buscar();
             // The typing now starts an edit of record 2, and saving writes that row. Had the
             // abandoned boxes stayed on screen, row 2 would have been saved as "7 Nuevo".
             f.vista.escribir(3, QStringLiteral("Calle"));
             f.c.guardar_registro();
         },
         "consulta",
         "2",
         "Luis",
         "1 Ana,2 Luis",
         {kModificado}},
        {"DeleteTheFirstShowsTheNewFirst",
         {{1, "Ana"}, {2, "Luis"}, {3, "Eva"}},
         {si},
         [](F& f) {
             // With no record before the deleted one, the form goes to the one that takes its
             // place, code 2.
             f.c.ir_primero();
             f.c.eliminar_registro();
         },
         "consulta",
         "2",
         "Luis",
         "2 Luis,3 Eva",
         {QStringLiteral("Confirma la eliminación del dependiente \n1 - Ana")}},
        {"DeleteAMiddleOneShowsTheOneBefore",
         {{1, "Ana"}, {2, "Luis"}, {3, "Eva"}},
         {si},
         [](F& f) {
             // From record 3, one step back reaches 2. After the deletion the form shows 1, the
             // record before it, and not 3, the one after.
             f.c.ir_anterior();
             f.c.eliminar_registro();
         },
         "consulta",
         "1",
         "Ana",
         "1 Ana,3 Eva",
         {QStringLiteral("Confirma la eliminación del dependiente \n2 - Luis")}},
        {"DeleteTheOnlyOneLeavesTheEmptyState",
         {{1, "Ana"}},
         {si},
         [](F& f) { f.c.eliminar_registro(); },
         "vacía",
         "",
         "",
         "",
         {QStringLiteral("Confirma la eliminación del dependiente \n1 - Ana")}},
        {"DeleteAnsweredNoKeepsTheRecord",
         {{1, "Ana"}},
         {no},
         [](F& f) { f.c.eliminar_registro(); },
         "consulta",
         "1",
         "Ana",
         "1 Ana",
         {QStringLiteral("Confirma la eliminación del dependiente \n1 - Ana")}},
        {"CodeZeroCannotBeDeleted",
         {{0, "Caja"}, {1, "Ana"}},
         {Respuesta::Aceptar},
         [](F& f) {
             // Code 0 is refused before any confirmation: a single message appears and its answer
             // is Aceptar, not Yes.
             f.c.ir_primero();
             f.c.eliminar_registro();
         },
         "consulta",
         "0",
         "Caja",
         "0 Caja,1 Ana",
         {QStringLiteral("Imposible eliminar el dependiente con este código.")}},
        {"DeleteOnAnEmptyTableLeavesItEmpty", {}, {}, [](F& f) { f.c.eliminar_registro(); }, "vacía", "", "", "", {}},
        {"PreviousOnTheFirstAndNextOnTheLastStay",
         {{1, "Ana"}, {2, "Luis"}},
         {},
         [](F& f) {
             // The form is already on the last record, so the first call has nowhere to go, and
             // neither has the step back after ir_primero. Both are silent and leave a record on
             // screen.
             f.c.ir_siguiente();
             f.c.ir_primero();
             f.c.ir_anterior();
         },
         "consulta",
         "1",
         "Ana",
         "1 Ana,2 Luis",
         {}},
        // the search seeks the chosen code on the key, so a second "Ana" in name order is found, and the order
        // stays the one chosen
        {"NameOrderThenSearchShowsTheChosenRow",
         {{1, "Zoe"}, {2, "Ana"}, {3, "Ana"}},
         {},
         [](F& f) {
             // The flag plays the part of the button, which has already changed when its handler
             // runs, so it is set before orden_nombre is called.
             f.vista.ordenCodigo = false;
             f.c.orden_nombre();
             f.preguntas.elecciones.push_back(fichas::Eleccion{QStringLiteral("3"), QStringLiteral("Ana")});
             f.c.buscar();
             EXPECT_EQ(f.vista.texto(0), QStringLiteral("3"));
             // By name the rows run 2 Ana, 3 Ana, 1 Zoe, so the step after 3 reaches Zoe. In code
             // order 3 would be the last and the form would stay on it.
             f.c.ir_siguiente();
         },
         "consulta",
         "1",
         "Zoe",
         "1 Zoe,2 Ana,3 Ana",
         {}},
        {"TypingAnExistingCodeWhileAddingShowsIt",
         {{1, "Ana"}, {2, "Luis"}},
         {},
         [](F& f) {
             // Leaving the code box looks the typed code up. Since 1 exists, the addition is
             // dropped without a question and the stored record is shown for browsing.
             f.c.nuevo_registro();
             f.vista.escribir(0, QStringLiteral("1"));
             f.c.campo_perdio_foco(0);
         },
         "consulta",
         "1",
         "Ana",
         "1 Ana,2 Luis",
         {}},
        {"EnterOnTheLastFieldAsksAndSaves",
         {{1, "Ana"}},
         {si},
         [](F& f) {
             // Enter on the last field asks a question of its own, different from the one for
             // leaving a changed record, and a Yes saves at once and stays on the record.
             f.vista.escribir(1, QStringLiteral("Anabel"));
             EXPECT_TRUE(f.c.enter_en_ultimo());
         },
         "consulta",
         "1",
         "Anabel",
         "1 Anabel",
         {QStringLiteral("¿Guardar los datos del dependiente actual?")}},
        {"QuickCreationStartsAddingWithItsCode",
         {{1, "Ana"}},
         {},
         [](F& f) {
             f.c.AltaRapida = QStringLiteral("7");
             f.c.activar();
             // The code is already given, so the focus skips box 0 and starts on the name.
             EXPECT_EQ(f.vista.foco, 1);
         },
         "alta",
         "7",
         "",
         "1 Ana",
         {}},
        // cancelled, it is not started again by the next activation
        {"QuickCreationActsOnce",
         {{1, "Ana"}},
         {},
         [](F& f) {
             f.c.AltaRapida = QStringLiteral("7");
             f.c.activar();
             f.c.cancelar_edicion();
             f.c.activar();
             // Cancelling a quick creation returns to the record shown before and does not close
             // the window; closing is left to a successful save.
             EXPECT_EQ(f.vista.cierres, 0);
         },
         "consulta",
         "1",
         "Ana",
         "1 Ana",
         {}},
        {"OpenOnACodeFound",
         {{1, "Ana"}, {2, "Luis"}, {3, "Eva"}},
         {},
         [](F& f) {
             f.c.CodigoBusqueda = QStringLiteral("2");
             f.c.activar();
             EXPECT_EQ(f.vista.texto(0), QStringLiteral("2"));
             f.c.ir_siguiente();
             // The second activation must not search again: it would go back to 2, but the record
             // reached by the user, 3, has to stay.
             f.c.activar();
         },
         "consulta",
         "3",
         "Eva",
         "1 Ana,2 Luis,3 Eva",
         {}},
        {"OpenOnACodeNotFoundKeepsTheRecordAndItsPosition",
         {{1, "Ana"}, {2, "Luis"}},
         {Respuesta::Aceptar},
         [](F& f) {
             f.c.CodigoBusqueda = QStringLiteral("9");
             f.c.activar();
             // The failed search has to put the position back on 2, the record still on screen.
             // The step back then lands on 1.
             f.c.ir_anterior();
         },
         "consulta",
         "1",
         "Ana",
         "1 Ana,2 Luis",
         {QStringLiteral("No se encontró el dependiente  con código 9")}},
    };
}

class TransicionesFicha : public ::testing::TestWithParam<Transicion>
{
};

// Runs one case from start to finish. The order is fixed: rows first, because the form loads them
// as it opens; then the answers, because a box may already appear during loading; then the form
// and its steps.
TEST_P(TransicionesFicha, LeavesTheWindowInTheStateExpected)
{
    const Transicion& t = GetParam();
    EmpresaPrueba e;
    for (const auto& [codigo, nombre] : t.filas)
        e.insertar(QStringLiteral("Dependientes"),
                   {{QStringLiteral("Codigo"), int32_t(codigo)}, {QStringLiteral("Nombre"), nombre}});
    for (const auto& r : t.respuestas)
        Respuestas::encolar(r);
    FichaPrueba f(fichas::DescriptorDependientes());
    t.pasos(f);

    EXPECT_EQ(f.estado(), QString::fromUtf8(t.estado));
    EXPECT_EQ(f.vista.texto(0), QString::fromUtf8(t.codigo));
    EXPECT_EQ(f.vista.texto(1), QString::fromUtf8(t.nombre_));
    // The two columns are read separately and joined by position, so both reads have to give the
    // rows in the same order.
    const QStringList codigos = Columna(e.bd(), QStringLiteral("Dependientes"), QStringLiteral("Codigo"));
    const QStringList nombres = Columna(e.bd(), QStringLiteral("Dependientes"), QStringLiteral("Nombre"));
    QStringList guardados;
    for (qsizetype i = 0; i < codigos.size(); ++i)
        guardados << codigos[i] + QLatin1Char(' ') + nombres[i];
    EXPECT_EQ(guardados.join(QLatin1Char(',')), QString::fromUtf8(t.guardados));
    // Compares the whole list, so a box too many, one too few or two swapped all fail the case.
    EXPECT_EQ(Respuestas::textos(), t.mensajes);
    EXPECT_EQ(Respuestas::pendientes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dependientes, TransicionesFicha, ::testing::ValuesIn(Transiciones()),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// What each state leaves usable: the toolbar, the code box.
TEST(EstadosFicha, EachStateEnablesItsButtonsAndTheCodeBoxOnlyWhileAdding)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorDependientes());
    // In an empty table there is no record to work on: the fields are locked, and adding, help and
    // leaving remain available.
    EXPECT_FALSE(f.vista.todoHabilitado);
    EXPECT_TRUE(f.vista.boton("añadir") && f.vista.boton("ayuda") && f.vista.boton("salir"));
    EXPECT_FALSE(f.vista.boton("guardar") || f.vista.boton("eliminar"));

    f.c.nuevo_registro();
    EXPECT_TRUE(f.vista.todoHabilitado);
    EXPECT_TRUE(f.vista.habilitada(0));
    EXPECT_TRUE(f.vista.boton("guardar") && f.vista.boton("cancelar"));
    // In an ordinary addition the focus starts on the code, which can still be changed; a quick
    // creation starts on the next field instead.
    EXPECT_EQ(f.vista.foco, 0);
    EXPECT_FALSE(f.c.Modificado()); // the defaults are not a change

    f.vista.escribir(1, QStringLiteral("Ana"));
    f.c.guardar_registro();
    // Once saved, the code is the key of a stored row, so its box is locked again, while the other
    // fields still accept typing.
    EXPECT_FALSE(f.vista.habilitada(0));
    EXPECT_FALSE(f.vista.boton("guardar") || f.vista.boton("cancelar"));
    EXPECT_TRUE(f.vista.boton("eliminar"));

    // Any field other than the code turns browsing into editing, which brings save and cancel back
    // but leaves the code locked.
    f.vista.escribir(3, QStringLiteral("Calle Mayor"));
    EXPECT_TRUE(f.c.Modificado());
    EXPECT_FALSE(f.vista.habilitada(0));
    EXPECT_TRUE(f.vista.boton("guardar") && f.vista.boton("cancelar"));
}

TEST(EstadosFicha, AQuickCreationClosesTheWindowOnceSaved)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorFormasPago());
    f.c.AltaRapida = QStringLiteral("5");
    f.c.activar();
    // This table has another field between the code and the name, so the name is box 2 here and
    // not box 1.
    f.vista.escribir(1, QStringLiteral("0"));
    f.vista.escribir(2, QStringLiteral("Contado"));
    ASSERT_TRUE(f.c.guardar_registro());
    // The window closes itself through the save. The check after it makes sure that the close box
    // would not then ask about the record just stored.
    EXPECT_EQ(f.vista.cierres, 1);
    EXPECT_TRUE(f.c.puedeCerrar()); // closing after the save asks nothing
    EXPECT_EQ(Columna(e.bd(), QStringLiteral("Formas de Pago"), QStringLiteral("Nombre")),
              QStringList{QStringLiteral("Contado")});
}

TEST(EstadosFicha, TheFocusGoesBackOnceToTheFieldThatAskedForAQuickCreation)
{
    EmpresaPrueba e;
    e.insertar(QStringLiteral("Clientes"), {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    FichaPrueba f(fichas::DescriptorClientes());
    // The first activation belongs to the opening and puts the focus on field 1. The field to
    // return to is set after it, as when the user comes back from another window.
    f.c.activar();
    EXPECT_EQ(f.vista.foco, 1);
    f.c.CreandoAlta = 24;
    f.c.activar();
    EXPECT_EQ(f.vista.foco, 24);
    // The request is cleared once used, so the next activation goes to field 1 and does not jump
    // to 24 again.
    EXPECT_EQ(f.c.CreandoAlta, 0);
    f.c.activar();
    EXPECT_EQ(f.vista.foco, 1);
}

// The close box asks as leaving does: Cancel, and a Yes whose save is refused, keep the window open.
TEST(EstadosFicha, TheCloseBoxAsksAsLeavingDoes)
{
    EmpresaPrueba e;
    e.insertar(QStringLiteral("Dependientes"), {{"Codigo", int32_t(1)}, {"Nombre", "Ana"}});
    FichaPrueba f(fichas::DescriptorDependientes());
    // Nothing is pending yet, so closing is allowed without a question and no answer is queued.
    EXPECT_TRUE(f.c.puedeCerrar());
    f.vista.escribir(1, QString());
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_FALSE(f.c.puedeCerrar());
    // Two answers for two boxes: Yes to the question, then Aceptar for the message about the empty
    // name that stops the save.
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.puedeCerrar());
    // A refused save must leave the change pending; otherwise the next attempt to close would lose
    // it without asking.
    EXPECT_TRUE(f.c.Modificado());
    Respuestas::encolar(Respuesta::No);
    EXPECT_TRUE(f.c.puedeCerrar());
    // No answer is queued for this call: the No above has already dropped the change, so leaving
    // goes straight to the close.
    f.c.salir();
    EXPECT_EQ(f.vista.cierres, 1);
}

// A cancelled question after Ctrl+O or Ctrl+R puts the button back on the order in force.
TEST(EstadosFicha, ACancelledOrderKeepsTheButtonOnTheOrderInForce)
{
    EmpresaPrueba e;
    e.insertar(QStringLiteral("Dependientes"), {{"Codigo", int32_t(1)}, {"Nombre", "Zoe"}});
    e.insertar(QStringLiteral("Dependientes"), {{"Codigo", int32_t(2)}, {"Nombre", "Ana"}});
    FichaPrueba f(fichas::DescriptorDependientes());
    // The order can only be questioned while something is pending, so a field is changed first.
    f.vista.escribir(3, QStringLiteral("Calle"));
    f.vista.ordenCodigo = false;
    Respuestas::encolar(Respuesta::Cancelar);
    f.c.orden_nombre();
    EXPECT_TRUE(f.vista.ordenCodigo);
    // The table's index is checked besides the button, because after a Cancel both must still
    // agree on the code order.
    EXPECT_EQ(f.c.rsTabla().index(), QStringLiteral("PrimaryKey"));

    Respuestas::encolar(Respuesta::No);
    f.vista.ordenCodigo = false;
    f.c.orden_nombre();
    // "Ana" has code 2 and comes first by name. Changing back to code order then shows code 1, so
    // a new order starts at its first record and does not stay on the one that was on screen.
    EXPECT_EQ(f.vista.texto(1), QStringLiteral("Ana"));
    f.vista.ordenCodigo = true;
    f.c.orden_codigo();
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("1"));
}

// A failing load reports and closes the window on its first activation.
TEST(EstadosFicha, ALoadWithoutACompanyClosesTheWindow)
{
    EmpresaPrueba e;
    // Closing the open database and pointing the path at a file that does not exist makes the load
    // fail while the form is being built.
    gBD->close();
    gRutaBD = QStringLiteral("no-existe.MDB");
    Respuestas::encolar(Respuesta::Aceptar);
    FichaPrueba f(fichas::DescriptorDependientes());
    // The constructor reports the error and returns normally, leaving the failure in this flag.
    // The window is closed later, by the first activation.
    EXPECT_FALSE(f.c.CargaCorrecta());
    f.c.activar();
    EXPECT_EQ(f.vista.cierres, 1);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith(QStringLiteral("Se ha producido el error nº ")));
}

// A company file without the window's table says that the table is missing, not that an index is.
TEST(EstadosFicha, ALoadWithoutTheTableNamesTheMissingTable)
{
    EmpresaPrueba e;
    // The table is removed after the company is set up and before the form is built, so the
    // database opens well and the load fails on the table alone.
    gBD->deleteTable(QStringLiteral("Dependientes"));
    Respuestas::encolar(Respuesta::Aceptar);
    FichaPrueba f(fichas::DescriptorDependientes());
    EXPECT_FALSE(f.c.CargaCorrecta());
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].contains(QStringLiteral("No se encuentra la tabla o consulta 'Dependientes'")))
        << Respuestas::textos()[0].toStdString();
}

} // namespace

namespace {

// Two windows on one table: the record shown by one is deleted from the other. Deleting it again finds no
// current row and leaves the window browsing a record that exists, nothing else deleted.
TEST(EstadosFicha, ADeleteThatFindsNoCurrentRowLeavesAWholeBrowsingState)
{
    EmpresaPrueba e;
    for (int32_t c : {1, 2, 3})
        e.insertar(QStringLiteral("Dependientes"), {{"Codigo", c}, {"Nombre", QStringLiteral("D%1").arg(c)}});
    // Both forms open on the last record, 3, before anything is deleted, so the first keeps
    // showing a row that the other then removes.
    FichaPrueba una(fichas::DescriptorDependientes());
    FichaPrueba otra(fichas::DescriptorDependientes());
    Respuestas::encolar(Respuesta::Si);
    otra.c.eliminar_registro(); // record 3, which the first window shows too
    // The second deletion still asks for confirmation, because the form learns that its row is
    // gone only when it tries to delete it.
    Respuestas::encolar(Respuesta::Si);
    una.c.eliminar_registro();
    EXPECT_EQ(una.estado(), QStringLiteral("consulta"));
    EXPECT_EQ(una.vista.texto(0), QStringLiteral("2"));
    EXPECT_FALSE(una.vista.habilitada(0));
    EXPECT_TRUE(una.vista.boton("eliminar"));
    // Two rows are left: the failed deletion moved the form to record 2 and must not have deleted
    // that one in its place.
    EXPECT_EQ(e.contar(QStringLiteral("Dependientes")), 2);
}

// In name order, a code typed while adding is sought on the key and the order stays the one chosen.
TEST(EstadosFicha, ACodeTypedWhileAddingIsFoundInNameOrderToo)
{
    EmpresaPrueba e;
    e.insertar(QStringLiteral("Dependientes"), {{"Codigo", int32_t(1)}, {"Nombre", "Zoe"}});
    e.insertar(QStringLiteral("Dependientes"), {{"Codigo", int32_t(2)}, {"Nombre", "Ana"}});
    FichaPrueba f(fichas::DescriptorDependientes());
    f.vista.ordenCodigo = false;
    f.c.orden_nombre();
    f.c.nuevo_registro();
    f.vista.escribir(0, QStringLiteral("1"));
    // Losing the focus triggers the lookup. A search for "1" on the name index would find nothing,
    // so the key is used for it and the name order is put back afterwards.
    f.c.campo_perdio_foco(0);
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    EXPECT_EQ(f.vista.texto(1), QStringLiteral("Zoe"));
    EXPECT_EQ(f.c.rsTabla().index(), QStringLiteral("Nombre"));
    // By name the first record is Ana, by code it would be Zoe, so this shows that the rows are
    // still walked in name order and not just that the index has its name.
    f.c.ir_primero();
    EXPECT_EQ(f.vista.texto(1), QStringLiteral("Ana"));
}

} // namespace
