#include "utilities/ui/frmUtiAgenda.h"

#include "platform/os/Reloj.h"
#include "support/BloqueoEnSentencia.h"
#include "support/OtraCopia.h"
#include "utilities/EntornoUtilidades.h"
#include "utilities/ui/EditorCeldas.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <sqlite3.h>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

const QDate kLunes(2026, 12, 14);
const QDate kMartes(2026, 12, 15);

class frmUtiAgendaTest : public EntornoUtilidades
{
protected:
    frmUtiAgenda* abrir()
    {
        auto* a = Menu<frmUtiAgenda>("mnuUtiAgenda");
        EXPECT_NE(a, nullptr);
        return a;
    }

    static void Dia(frmUtiAgenda* a, const QDate& d)
    {
        a->mvAgenda->setSelectedDate(d);
        Procesar();
    }

    // Types into a cell of the grid as a clerk does: the cell chosen, the text typed, Enter.
    static void Escribir(frmUtiAgenda* a, int franja, int columna, const QString& texto)
    {
        a->gridAgenda->setFocus();
        a->gridAgenda->setCurrentCell(franja - 1, columna);
        QTest::keyClicks(a->gridAgenda, texto.left(1));
        QTest::keyClicks(a->txtEdit, texto.mid(1));
        Tecla(a->txtEdit, Qt::Key_Return);
    }

    // Empties a description by keys: the box opened with its text, the text selected and deleted, Enter.
    static void Vaciar(frmUtiAgenda* a, int franja)
    {
        a->gridAgenda->setFocus();
        a->gridAgenda->setCurrentCell(franja - 1, 1);
        QTest::keyClick(a->gridAgenda, Qt::Key_Space);
        QTest::keyClick(a->txtEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(a->txtEdit, Qt::Key_Backspace);
        Tecla(a->txtEdit, Qt::Key_Return);
    }

    static QString Celda(frmUtiAgenda* a, int franja, int columna)
    {
        return a->gridAgenda->item(franja - 1, columna)->text();
    }

    QStringList Guardadas()
    {
        return prueba::Filas(empresa_->bd(),
                             "SELECT [Fecha], [Linea], [Hora], [Texto] FROM [Agenda] ORDER BY [Fecha], [Linea]");
    }
};

} // namespace

TEST_F(frmUtiAgendaTest, ADayIsTypedSavedWithItsGapsAndShownAgain)
{
    auto* a = abrir();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->diaMostrado(), os::Hoy());
    Dia(a, kLunes);
    EXPECT_EQ(a->gridAgenda->rowCount(), 35);
    EXPECT_EQ(Celda(a, 1, 0), "7:00");
    EXPECT_EQ(Celda(a, 6, 0), "9:30");
    EXPECT_EQ(Celda(a, 35, 0), "24:00");
    EXPECT_EQ(a->gridAgenda->horizontalHeaderItem(1)->text(), "Descripción");

    Escribir(a, 5, 1, "Banco");
    Escribir(a, 14, 1, "Comida");
    // an hour changed without a description is not stored; Enter in the hour moves to the description
    Escribir(a, 7, 0, "10:15");
    EXPECT_EQ(a->gridAgenda->currentColumn(), 1);
    EXPECT_EQ(Celda(a, 7, 0), "10:15");
    Dia(a, kMartes);
    EXPECT_EQ(Guardadas(), (QStringList{"14/12/2026|5|9:00|Banco", "14/12/2026|14|13:30|Comida"}));
    EXPECT_EQ(Celda(a, 5, 1), "");
    EXPECT_EQ(Celda(a, 7, 0), "10:00");

    Dia(a, kLunes);
    EXPECT_EQ(Celda(a, 5, 1), "Banco");
    EXPECT_EQ(Celda(a, 14, 1), "Comida");
    EXPECT_EQ(Celda(a, 7, 0), "10:00");
    // Ctrl+S closes the window and saves the day shown
    Escribir(a, 1, 1, "Gym");
    Tecla(a->gridAgenda, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Abierta<frmUtiAgenda>(), nullptr);
    EXPECT_EQ(Guardadas().first(), "14/12/2026|1|7:00|Gym");
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
}

TEST_F(frmUtiAgendaTest, TheCellEditorKeys)
{
    auto* a = abrir();
    ASSERT_NE(a, nullptr);
    Dia(a, kLunes);
    Escribir(a, 3, 1, "Cita");
    // a printable character replaces the text; Space, Backspace and Enter open it with the cell's text
    a->gridAgenda->setCurrentCell(2, 1);
    QTest::keyClicks(a->gridAgenda, "X");
    EXPECT_TRUE(a->txtEdit->isVisible());
    EXPECT_EQ(a->txtEdit->text(), "X");
    Tecla(a->txtEdit, Qt::Key_Escape); // Esc drops it
    EXPECT_FALSE(a->txtEdit->isVisible());
    EXPECT_EQ(Celda(a, 3, 1), "Cita");
    EXPECT_EQ(Foco(), a->gridAgenda);
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Return}) {
        QTest::keyClick(a->gridAgenda, k);
        EXPECT_EQ(a->txtEdit->text(), "Cita") << int(k);
        EXPECT_EQ(a->txtEdit->cursorPosition(), 4);
        Tecla(a->txtEdit, Qt::Key_Escape);
    }
    // Enter in the description commits and stays there; the row does not advance
    QTest::keyClick(a->gridAgenda, Qt::Key_Space);
    QTest::keyClicks(a->txtEdit, " medica");
    Tecla(a->txtEdit, Qt::Key_Return);
    EXPECT_EQ(Celda(a, 3, 1), "Cita medica");
    EXPECT_EQ(a->gridAgenda->currentRow(), 2);
    EXPECT_EQ(a->gridAgenda->currentColumn(), 1);
    // the hour holds five characters
    a->gridAgenda->setCurrentCell(3, 0);
    QTest::keyClicks(a->gridAgenda, "1");
    QTest::keyClicks(a->txtEdit, "0:15:30");
    EXPECT_EQ(a->txtEdit->text(), "10:15");
    // Tab commits and leaves the grid; Shift+Tab comes back
    Tecla(a->txtEdit, Qt::Key_Tab);
    EXPECT_EQ(Celda(a, 4, 0), "10:15");
    EXPECT_NE(Foco(), a->gridAgenda);
    EXPECT_FALSE(a->txtEdit->isVisible());
    a->gridAgenda->setFocus();
    Tecla(a->gridAgenda, Qt::Key_Tab);
    EXPECT_NE(Foco(), a->gridAgenda);
}

TEST_F(frmUtiAgendaTest, AnOpenBoxCommitsToItsOwnDayBeforeTheDayChanges)
{
    auto* a = abrir();
    ASSERT_NE(a, nullptr);
    Dia(a, kLunes);
    a->gridAgenda->setFocus();
    a->gridAgenda->setCurrentCell(0, 1);
    QTest::keyClicks(a->gridAgenda, "S");
    QTest::keyClicks(a->txtEdit, "in Enter");
    ASSERT_TRUE(a->txtEdit->isVisible());
    Dia(a, kMartes); // the calendar changes while the box is open
    EXPECT_FALSE(a->txtEdit->isVisible());
    EXPECT_EQ(Celda(a, 1, 1), "");
    EXPECT_EQ(Guardadas(), QStringList{"14/12/2026|1|7:00|Sin Enter"});
    // the same on closing
    a->gridAgenda->setFocus();
    a->gridAgenda->setCurrentCell(1, 1);
    QTest::keyClicks(a->gridAgenda, "A");
    QTest::keyClicks(a->txtEdit, "l cerrar");
    EXPECT_TRUE(Cerrar(a));
    EXPECT_EQ(Guardadas(), (QStringList{"14/12/2026|1|7:00|Sin Enter", "15/12/2026|2|7:30|Al cerrar"}));
}

TEST_F(frmUtiAgendaTest, AWindowThatOnlyShowedADayKeepsAnothersSaveAndAFailedSaveKeepsTheGrid)
{
    empresa_->insertar("Agenda", {{"Fecha", kLunes}, {"Linea", int16_t(2)}, {"Hora", "7:30"}, {"Texto", "Vieja"}});
    auto* mira = abrir();
    ASSERT_NE(mira, nullptr);
    Dia(mira, kLunes);
    principal_->Ejecutar("mnuUtiAgenda");
    Procesar();
    frmUtiAgenda* escribe = nullptr;
    for (QMdiSubWindow* s : principal_->areaMdi()->subWindowList())
        if (auto* v = qobject_cast<frmUtiAgenda*>(s->widget()); v && v != mira)
            escribe = v;
    ASSERT_NE(escribe, nullptr);
    Dia(escribe, kLunes);
    Escribir(escribe, 2, 1, "Nueva");
    EXPECT_TRUE(Cerrar(escribe));
    EXPECT_EQ(Guardadas(), QStringList{"14/12/2026|2|7:30|Nueva"});
    // the window that only showed the day leaves it without writing its older copy over
    Dia(mira, kMartes);
    EXPECT_EQ(Guardadas(), QStringList{"14/12/2026|2|7:30|Nueva"});

    // a row the file refuses: the day stays as stored, the message is shown, the grid keeps what was typed
    ASSERT_EQ(sqlite3_exec(empresa_->bd().handle(),
                           "CREATE TRIGGER Segunda BEFORE INSERT ON \"Agenda\" WHEN NEW.\"Linea\" = 3 BEGIN SELECT "
                           "RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Dia(mira, kLunes);
    Escribir(mira, 1, 1, "Primera");
    Escribir(mira, 3, 1, "Rechazada");
    Respuestas::encolar(Respuesta::Aceptar);
    Dia(mira, kMartes);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith("Se ha producido el error nº"));
    EXPECT_EQ(mira->diaMostrado(), kLunes);
    EXPECT_EQ(mira->mvAgenda->selectedDate(), kLunes);
    EXPECT_EQ(Celda(mira, 3, 1), "Rechazada");
    EXPECT_EQ(Guardadas(), QStringList{"14/12/2026|2|7:30|Nueva"});
    // nor does the window close with the day unsaved
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(Cerrar(mira));
    EXPECT_EQ(Abierta<frmUtiAgenda>(), mira);
}

TEST_F(frmUtiAgendaTest, PrintingTheDayGivesItsTitleAndSavesNothing)
{
    auto* a = abrir();
    ASSERT_NE(a, nullptr);
    Dia(a, QDate(2025, 1, 5));
    Escribir(a, 5, 1, "Reunion");
    a->toolFichero->findChild<QAction*>("imprimir")->trigger();
    Procesar();
    const QStringList textos = grabacion_->textos();
    EXPECT_TRUE(textos.contains("Agenda Día 05-01-2025")) << textos.join(" / ").toStdString();
    EXPECT_TRUE(textos.contains("Reunion"));
    EXPECT_EQ(grabacion_->documentosTerminados(), 1);
    EXPECT_EQ(empresa_->contar("Agenda"), 0);
    EXPECT_TRUE(a->cambiado());
}

// The file busy as the day moved to is read, just after the day left was saved: the saved day stays on screen as it
// is stored, the message says that the file is busy, and the day is moved to whole the next time.
TEST_F(frmUtiAgendaTest, ADayThatCannotBeReadLeavesTheSavedDayOnScreen)
{
    empresa_->insertar("Agenda", {{"Fecha", kMartes}, {"Linea", int16_t(1)}, {"Hora", "7:00"}, {"Texto", "Martes"}});
    auto* a = abrir();
    ASSERT_NE(a, nullptr);
    Dia(a, kLunes);
    Escribir(a, 2, 1, "Lunes");
    {
        // the first reading is the save's own, of the day left under its lock
        BloqueoEnSentencia bloqueo(empresa_->bd().handle(), empresa_->ruta(), "[Texto] FROM [Agenda]", 2);
        Respuestas::encolar(Respuesta::Aceptar);
        Dia(a, kMartes);
        EXPECT_EQ(bloqueo.bloqueadas(), 1);
    }
    DichoOcupado();
    EXPECT_EQ(Guardadas(), (QStringList{"14/12/2026|2|7:30|Lunes", "15/12/2026|1|7:00|Martes"}));
    EXPECT_EQ(a->diaMostrado(), kLunes);
    EXPECT_EQ(a->mvAgenda->selectedDate(), kLunes);
    EXPECT_EQ(Celda(a, 2, 1), "Lunes");
    EXPECT_FALSE(a->cambiado());

    Dia(a, kMartes);
    EXPECT_EQ(a->diaMostrado(), kMartes);
    EXPECT_EQ(Celda(a, 1, 1), "Martes");
    EXPECT_EQ(Celda(a, 2, 1), "");
    EXPECT_TRUE(Cerrar(a));
    EXPECT_EQ(Guardadas(), (QStringList{"14/12/2026|2|7:30|Lunes", "15/12/2026|1|7:00|Martes"}));
}

// The file busy as the window opens: it does not open on an empty day that would be saved over the stored one.
TEST_F(frmUtiAgendaTest, ADayThatCannotBeReadAsTheWindowOpensClosesIt)
{
    empresa_->insertar("Agenda", {{"Fecha", os::Hoy()}, {"Linea", int16_t(1)}, {"Hora", "7:00"}, {"Texto", "Hoy"}});
    NoSeAbreConBloqueo<frmUtiAgenda>("mnuUtiAgenda", "[Texto] FROM [Agenda]");
    EXPECT_EQ(Guardadas().size(), 1);
}

// The file busy as the save of the day left begins: nothing is written, the message says that the file is busy, and
// the window stays on the day with what was typed, which the next move stores.
TEST_F(frmUtiAgendaTest, ASaveThatMeetsABusyFileKeepsTheDayTyped)
{
    auto* a = abrir();
    ASSERT_NE(a, nullptr);
    Dia(a, kLunes);
    Escribir(a, 2, 1, "Lunes");
    {
        BloqueoEnSentencia bloqueo(empresa_->bd().handle(), empresa_->ruta(), "BEGIN IMMEDIATE");
        Respuestas::encolar(Respuesta::Aceptar);
        Dia(a, kMartes);
        EXPECT_EQ(bloqueo.bloqueadas(), 1);
    }
    DichoOcupado();
    EXPECT_EQ(Guardadas(), QStringList());
    EXPECT_EQ(a->diaMostrado(), kLunes);
    EXPECT_EQ(a->mvAgenda->selectedDate(), kLunes);
    EXPECT_EQ(Celda(a, 2, 1), "Lunes");
    EXPECT_TRUE(a->cambiado());
    Dia(a, kMartes);
    EXPECT_EQ(Guardadas(), QStringList{"14/12/2026|2|7:30|Lunes"});
    EXPECT_EQ(a->diaMostrado(), kMartes);
}

// Two copies of the program on one day: this window, and another copy in a program of its own that saves through the
// same rules. Each writes the slots its clerk touched; a day shown again is read again; a slot both changed keeps the
// other's, and the clerk is told what of theirs was not written.
TEST_F(frmUtiAgendaTest, TwoCopiesOnOneDayKeepEachOthersEntries)
{
    const QDate dia(2026, 12, 17);
    auto* a = abrir();
    ASSERT_NE(a, nullptr);
    Dia(a, dia);
    OtraCopia b;
    b.orden("abrir " + empresa_->ruta());
    EXPECT_EQ(b.orden("mostrar Agenda 2026-12-17"), "");

    // a new entry each: A's 9:00 stored as it leaves the day, B's 10:00 over a day B read empty
    Escribir(a, 5, 1, "Visita de A");
    Dia(a, dia.addDays(1));
    b.orden("celda 7 1 Llamada de B");
    EXPECT_EQ(b.orden("guardar"), "");
    EXPECT_EQ(b.orden("mostrar Agenda 2026-12-17"), "5=9:00|Visita de A;7=10:00|Llamada de B");
    Dia(a, dia);
    EXPECT_EQ(Celda(a, 5, 1), "Visita de A");
    EXPECT_EQ(Celda(a, 7, 1), "Llamada de B");

    // B changes A's 9:00 and adds 11:00; A, on the day as it read it, changes the 9:00 too, empties B's 10:00 and
    // adds 12:00
    b.orden("celda 5 1 Visita de A, movida por B");
    b.orden("celda 9 1 Nueva de B");
    EXPECT_EQ(b.orden("guardar"), "");
    Escribir(a, 5, 1, "Visita de A a las 9");
    Vaciar(a, 7);
    Escribir(a, 11, 1, "Nueva de A");
    Respuestas::encolar(Respuesta::Aceptar);
    Dia(a, dia.addDays(1));
    EXPECT_EQ(Respuestas::textos(), QStringList{"Otro usuario u otra ventana ha cambiado la entrada de las 9:00 desde "
                                                "que se mostró: no se ha guardado «Visita de A a las 9»."});
    Respuestas::limpiar();
    EXPECT_EQ(a->diaMostrado(), dia.addDays(1));
    EXPECT_EQ(b.orden("mostrar Agenda 2026-12-17"),
              "5=9:00|Visita de A, movida por B;9=11:00|Nueva de B;11=12:00|Nueva de A");

    // an entry A empties that B changed meanwhile is kept, and named
    Dia(a, dia);
    EXPECT_EQ(Celda(a, 5, 1), "Visita de A, movida por B");
    EXPECT_EQ(Celda(a, 7, 1), "");
    EXPECT_EQ(Celda(a, 9, 1), "Nueva de B");
    b.orden("celda 11 1 Nueva de A, vista por B");
    EXPECT_EQ(b.orden("guardar"), "");
    Vaciar(a, 11);
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_TRUE(Cerrar(a));
    EXPECT_EQ(Respuestas::textos(), QStringList{"Otro usuario u otra ventana ha cambiado la entrada de las 12:00 "
                                                "desde que se mostró: no se ha borrado."});
    EXPECT_EQ(Guardadas(), (QStringList{"17/12/2026|5|9:00|Visita de A, movida por B", "17/12/2026|9|11:00|Nueva de B",
                                        "17/12/2026|11|12:00|Nueva de A, vista por B"}));
}
