/*
 * Drives the dialog functions in two ways. In test mode no window is needed: a test queues
 * answers, each dialog takes one, what it showed is recorded in mostrados(), and a missing, wrong
 * or unused answer is reported to the callback. Outside test mode the real boxes open and block
 * their caller, so a zero timer started just before the call finds the active modal widget and
 * answers it from inside its event loop. The filter translation and the wait cursor have tests of
 * their own, and a death test covers test mode without a callback.
 */
#include "platform/ui/Dialogos.h"
#include "platform/ui/Respuestas.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace dlg;

namespace {

// Test mode whose failures are collected here instead of ending the program.
class DialogosTest : public ::testing::Test
{
protected:
    // Declared before modo because members are destroyed in reverse order: ending the mode can
    // still report unused answers, and the callback then writes into this list.
    QStringList informados;
    // Held in an optional so that a test can end the mode early with reset() and look at what that
    // reports.
    std::optional<Respuestas::ModoPrueba> modo{std::in_place, [this](const QString& f) { informados << f; }};
};

} // namespace

TEST_F(DialogosTest, AMessageBoxTakesTheQueuedButtonAndRecordsWhatItShowed)
{
    struct Caso
    {
        Botones botones;
        // An answer is queued as a button's caption or as a Respuesta value. The caption is taken
        // with or without its accent: "Sí" and "Si" both give Respuesta::Si.
        Respuestas::Contestacion respuesta;
        Respuesta esperada;
    } casos[] = {
        {Botones::SiNo, QString("Sí"), Respuesta::Si},
        {Botones::SiNo, QString("Si"), Respuesta::Si},
        {Botones::SiNo, Respuesta::No, Respuesta::No},
        {Botones::SiNoCancelar, QString("Cancelar"), Respuesta::Cancelar},
        {Botones::AceptarCancelar, QString("Aceptar"), Respuesta::Aceptar},
        {Botones::Aceptar, Respuesta::Aceptar, Respuesta::Aceptar},
    };
    for (const auto& c : casos) {
        Respuestas::encolar(c.respuesta);
        EXPECT_EQ(MsgBox("¿Desea darlo de alta?", Icono::Pregunta, c.botones), c.esperada);
    }
    EXPECT_TRUE(informados.isEmpty()) << informados.join('\n').toStdString();
    // Each box used up exactly one answer; one left here would be reported as unused when the mode
    // ends.
    EXPECT_EQ(Respuestas::pendientes(), 0);

    // Drops the record of the boxes shown by the table above, so that the two boxes below are
    // entries 0 and 1.
    Respuestas::limpiar();
    Respuestas::encolar("Aceptar");
    Respuestas::encolar(Respuesta::No);
    MsgBox("Copia realizada correctamente.", Icono::Informacion);
    MsgBox("¿Guardar?", Icono::Exclamacion, Botones::SiNoCancelar, "Facturas de Venta", Predeterminado::Segundo);
    ASSERT_EQ(Respuestas::mostrados().size(), 2);
    const Mostrado& a = Respuestas::mostrados()[0];
    EXPECT_EQ(a.tipo, TipoDialogo::Mensaje);
    EXPECT_EQ(a.texto, QString("Copia realizada correctamente."));
    // The call gave no title, so the box falls back on the program's name.
    EXPECT_EQ(a.titulo, QString("Kelvoran JURN"));
    EXPECT_EQ(a.icono, Icono::Informacion);
    EXPECT_EQ(a.botones, Botones::Aceptar);
    const Mostrado& b = Respuestas::mostrados()[1];
    EXPECT_EQ(b.titulo, QString("Facturas de Venta"));
    EXPECT_EQ(b.icono, Icono::Exclamacion);
    EXPECT_EQ(b.botones, Botones::SiNoCancelar);
    EXPECT_EQ(b.predeterminado, Predeterminado::Segundo);
    EXPECT_EQ(Respuestas::textos(), (QStringList{"Copia realizada correctamente.", "¿Guardar?"}));
}

TEST_F(DialogosTest, AMissingOrWrongAnswerIsReportedAndTheDialogIsCancelled)
{
    struct Caso
    {
        std::optional<Respuestas::Contestacion> respuesta; // nothing queued when empty
        Botones botones;
        // Without a usable answer the box gives the one that backs out: Cancelar where there is
        // such a button, No when there is only Sí and No, and Aceptar when it is the sole button.
        Respuesta dada;
        // A part of the expected report. "no vale" covers a caption or value the box has no button
        // for, and also answers of another kind, such as a file path or a printer set-up.
        const char* informe;
    } casos[] = {
        {std::nullopt, Botones::SiNo, Respuesta::No, "Sin respuesta en la cola"},
        {std::nullopt, Botones::SiNoCancelar, Respuesta::Cancelar, "Sin respuesta en la cola"},
        {std::nullopt, Botones::Aceptar, Respuesta::Aceptar, "Sin respuesta en la cola"},
        {QString("Sí"), Botones::Aceptar, Respuesta::Aceptar, "no vale"},
        {Respuesta::Cancelar, Botones::SiNo, Respuesta::No, "no vale"},
        {QString("/tmp/01.ZIP"), Botones::AceptarCancelar, Respuesta::Cancelar, "no vale"},
        {ConfiguracionImpresora{"PDF", 1}, Botones::Aceptar, Respuesta::Aceptar, "no vale"},
    };
    for (const auto& c : casos) {
        // Emptied for each row, so that the count of one below belongs to this box alone.
        informados.clear();
        if (c.respuesta)
            Respuestas::encolar(*c.respuesta);
        EXPECT_EQ(MsgBox("Fecha incorrecta.", Icono::Informacion, c.botones, "Agenda"), c.dada);
        // Has to stop the test on failure, as the next lines read entry 0.
        ASSERT_EQ(informados.size(), 1);
        EXPECT_TRUE(informados[0].contains(c.informe)) << informados[0].toStdString();
        EXPECT_TRUE(informados[0].contains("Fecha incorrecta.")) << informados[0].toStdString();
    }
    // fallos() is not emptied between rows as informados is, so it ends with one entry for each of
    // the seven rows.
    EXPECT_EQ(Respuestas::fallos().size(), std::size(casos));

    // The other dialogs are cancelled too.
    informados.clear();
    // The queue is empty from here on, so each of the three calls reports once. The text dialogs
    // show the cancel as an empty text, the printer set-up as nullopt.
    EXPECT_EQ(InputBox("Introduzca Cantidad: "), QString());
    EXPECT_EQ(AbrirFichero("Abrir imagen", ""), QString());
    EXPECT_EQ(ConfigurarImpresora({}), std::nullopt);
    EXPECT_EQ(informados.size(), 3);

    // Answers left over at the end of the test are a failure as well.
    informados.clear();
    Respuestas::encolar("Sí");
    Respuestas::encolar(QString("C:\\Copias"));
    // Ending the mode is what reports the leftovers: one message that lists both answers, not one
    // message for each.
    modo.reset();
    ASSERT_EQ(informados.size(), 1);
    EXPECT_TRUE(informados[0].contains("sin usar")) << informados[0].toStdString();
    EXPECT_TRUE(informados[0].contains("C:\\Copias")) << informados[0].toStdString();
    EXPECT_FALSE(Respuestas::enPrueba());
}

TEST_F(DialogosTest, InputBoxesAndChoosersGiveTheQueuedTextOrEmptyOnCancel)
{
    Respuestas::encolar("FR");
    EXPECT_EQ(InputBox("Codigo Del pais España = ES", "Calculo IBAN", "ES"), QString("FR"));
    // Aceptar with no text stands for accepting the box as it opened, so the initial "ES" comes
    // back. A queued text, as in the call before, replaces it.
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(InputBox("Codigo Del pais España = ES", "Calculo IBAN", "ES"), QString("ES"));
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_EQ(InputBox("Codigo Del pais España = ES", "Calculo IBAN", "ES"), QString());

    const QString filtro = "Archivos de texto (*.txt)|*.txt";
    Respuestas::encolar(QString("/tmp/Listado de Articulos.txt"));
    EXPECT_EQ(GuardarFichero("Listado en Fichero", filtro, "Listado de Articulos.txt"),
              QString("/tmp/Listado de Articulos.txt"));
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_EQ(AbrirFichero("Abrir imagen", "Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg", "/img/a.bmp"),
              QString());
    Respuestas::encolar(QString("/datos/copias"));
    EXPECT_EQ(BuscarCarpeta("Seleccione una carpeta", "/datos"), QString("/datos/copias"));
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_EQ(BuscarCarpeta("Seleccione una carpeta", "/datos"), QString());
    EXPECT_TRUE(informados.isEmpty()) << informados.join('\n').toStdString();

    // The seven entries follow the order of the calls: 0 to 2 are the input boxes, 3 the save
    // dialog, 4 the open dialog, 5 and 6 the folder choosers.
    const auto& m = Respuestas::mostrados();
    ASSERT_EQ(m.size(), 7);
    EXPECT_EQ(m[0].tipo, TipoDialogo::Entrada);
    EXPECT_EQ(m[0].texto, QString("Codigo Del pais España = ES"));
    EXPECT_EQ(m[0].titulo, QString("Calculo IBAN"));
    EXPECT_EQ(m[0].inicial, QString("ES"));
    EXPECT_EQ(m[3].tipo, TipoDialogo::GuardarFichero);
    EXPECT_EQ(m[3].titulo, QString("Listado en Fichero"));
    // The filter is recorded as the caller wrote it, with "|" between description and pattern, not
    // in the form FiltroQt makes of it.
    EXPECT_EQ(m[3].filtro, filtro);
    EXPECT_EQ(m[3].inicial, QString("Listado de Articulos.txt"));
    EXPECT_EQ(m[4].tipo, TipoDialogo::AbrirFichero);
    EXPECT_EQ(m[4].inicial, QString("/img/a.bmp"));
    EXPECT_EQ(m[5].tipo, TipoDialogo::Carpeta);
    EXPECT_EQ(m[5].inicial, QString("/datos"));
}

TEST_F(DialogosTest, ThePrinterSetUpGivesTheChosenPrinterAndCopies)
{
    const ConfiguracionImpresora inicial{"Oficina", 1};
    Respuestas::encolar(ConfiguracionImpresora{"Almacén", 3});
    EXPECT_EQ(ConfigurarImpresora(inicial), (ConfiguracionImpresora{"Almacén", 3}));
    // As with the input box, a plain Aceptar gives back the initial set-up, here "Oficina" with 1
    // copy. Cancelling gives nullopt, so the caller can tell it from a set-up accepted unchanged.
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(ConfigurarImpresora(inicial), inicial);
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_EQ(ConfigurarImpresora(inicial), std::nullopt);
    EXPECT_EQ(Respuestas::mostrados().at(0).tipo, TipoDialogo::Impresora);
    // For this dialog the recorded initial value is the name of the printer.
    EXPECT_EQ(Respuestas::mostrados().at(0).inicial, QString("Oficina"));
    EXPECT_TRUE(informados.isEmpty());
}

TEST(FiltroQtTest, FiltersOfTheChoosersAreTranslated)
{
    struct Caso
    {
        const char* filtro;
        const char* qt;
    } casos[] = {
        {"Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg", "Archivos de imagen (*.bmp *.gif *.jpg)"},
        {"Archivos de empresa (*.mdb)|??.mdb", "Archivos de empresa (??.mdb)"},
        {"Archivos de texto (*.txt)|*.txt|Todos|*.*", "Archivos de texto (*.txt);;Todos (*.*)"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FiltroQt(c.filtro), QString::fromUtf8(c.qt)) << c.filtro;
}

TEST(CursorEsperaTest, TheHourglassIsOneStateAndTheGuardPutsBackWhatWasThere)
{
    // The cursor is shared by the whole application, so this test only means something if nothing
    // before it left the hourglass on.
    ASSERT_FALSE(CursorEsperaActivo());
    {
        CursorEspera espera;
        EXPECT_TRUE(CursorEsperaActivo());
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // Qt keeps override cursors on a stack, where each one set needs its own restore.
            // Neither this guard nor the call after it may add a level, or the end of the outer
            // guard would leave an hourglass behind.
            CursorEspera dentro;
            PonerCursorEspera();
        }
        EXPECT_TRUE(CursorEsperaActivo()); // the inner guard found the hourglass and left it
    }
    EXPECT_FALSE(CursorEsperaActivo());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Put twice and taken off once: the hourglass is on or off, not counted, so a single call
    // clears it.
    PonerCursorEspera();
    PonerCursorEspera();
    QuitarCursorEspera();
    EXPECT_FALSE(CursorEsperaActivo());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Outside test mode the real boxes appear; here they are answered by clicking their buttons.
TEST(DialogosRealesTest, MessageBoxesShowSpanishButtonsWithTheDefaultAndEscapeAsked)
{
    struct Caso
    {
        Botones botones;
        Predeterminado predeterminado;
        QStringList textos;
        const char* porDefecto;
        const char* pulsar; // empty: close with Esc
        // Closing with Esc does not give the default button's answer: in the second row the
        // default is "&Sí" and the result is No. With Aceptar alone, Esc gives Aceptar.
        Respuesta esperada;
    } casos[] = {
        {Botones::SiNo, Predeterminado::Segundo, {"&Sí", "&No"}, "&No", "&Sí", Respuesta::Si},
        {Botones::SiNo, Predeterminado::Primero, {"&Sí", "&No"}, "&Sí", "", Respuesta::No},
        {Botones::SiNoCancelar,
         Predeterminado::Tercero,
         {"&Sí", "&No", "&Cancelar"},
         "&Cancelar",
         "",
         Respuesta::Cancelar},
        {Botones::AceptarCancelar,
         Predeterminado::Primero,
         {"&Aceptar", "&Cancelar"},
         "&Aceptar",
         "&Aceptar",
         Respuesta::Aceptar},
        {Botones::Aceptar, Predeterminado::Primero, {"&Aceptar"}, "&Aceptar", "", Respuesta::Aceptar},
    };
    for (const auto& c : casos) {
        QStringList vistos;
        QString porDefecto, titulo, texto;
        // The timer is started before MsgBox blocks and fires once the box runs its event loop.
        // Capturing by reference is fine here, because MsgBox returns only after the box is
        // answered and the locals outlive it.
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caja, nullptr);
            titulo = caja->windowTitle();
            texto = caja->text();
            for (QAbstractButton* b : caja->buttons())
                vistos << b->text();
            // A box with no default button leaves this empty, which fails the comparison below
            // without reading through a null pointer.
            porDefecto = caja->defaultButton() ? caja->defaultButton()->text() : QString();
            if (QString(c.pulsar).isEmpty()) {
                caja->reject(); // what Esc and the close box do
                return;
            }
            for (QAbstractButton* b : caja->buttons())
                if (b->text() == QString::fromUtf8(c.pulsar))
                    b->click();
        });
        EXPECT_EQ(MsgBox("¿Está seguro?", Icono::Pregunta, c.botones, QString(), c.predeterminado), c.esperada);
        // Both lists are sorted, so the check is on which buttons the box has, not on the order Qt
        // returns them in.
        vistos.sort();
        QStringList esperados = c.textos;
        esperados.sort();
        EXPECT_EQ(vistos, esperados);
        EXPECT_EQ(porDefecto, QString::fromUtf8(c.porDefecto));
        EXPECT_EQ(titulo, QString("Kelvoran JURN"));
        EXPECT_EQ(texto, QString("¿Está seguro?"));
    }
}

TEST(DialogosRealesTest, AccessLettersAnswerWithOrWithoutAltAndSpaceAnswersNothing)
{
    struct Tecla
    {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
    };
    const struct
    {
        Botones botones;
        // Only the last key of a row may answer the box; those before it must leave it open.
        std::vector<Tecla> teclas; // typed in order while the box is up
        Respuesta esperada;
    } casos[] = {
        {Botones::SiNo, {{Qt::Key_S}}, Respuesta::Si},
        {Botones::SiNo, {{Qt::Key_S, Qt::AltModifier}}, Respuesta::Si},
        {Botones::SiNoCancelar, {{Qt::Key_N}}, Respuesta::No},
        {Botones::SiNoCancelar, {{Qt::Key_C, Qt::AltModifier}}, Respuesta::Cancelar},
        {Botones::AceptarCancelar, {{Qt::Key_C}}, Respuesta::Cancelar},
        {Botones::AceptarCancelar, {{Qt::Key_A, Qt::AltModifier}}, Respuesta::Aceptar},
        {Botones::Aceptar, {{Qt::Key_A}}, Respuesta::Aceptar},
        // a letter of no button does nothing; Space on the focused "Sí" neither
        {Botones::SiNo, {{Qt::Key_X}, {Qt::Key_Space}, {Qt::Key_Escape}}, Respuesta::No},
        {Botones::SiNo, {{Qt::Key_Space}, {Qt::Key_Tab}, {Qt::Key_Space}, {Qt::Key_N}}, Respuesta::No},
        // Enter still presses the default button
        {Botones::SiNo, {{Qt::Key_Space}, {Qt::Key_Return}}, Respuesta::Si},
    };
    for (const auto& c : casos) {
        // Counts the keys, the last one apart, after which the box was still open.
        int abiertaTrasTeclas = 0;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caja, nullptr);
            for (size_t i = 0; i < c.teclas.size(); ++i) {
                // Looked up again for each key because Tab moves the focus: in the row with Tab,
                // the second Space goes to the newly focused widget and must not press it either.
                // The box itself takes the key when nothing in it has the focus.
                QWidget* destino = caja->focusWidget() ? caja->focusWidget() : caja;
                QTest::keyClick(destino, c.teclas[i].tecla, c.teclas[i].mods);
                if (i + 1 < c.teclas.size() && caja->isVisible())
                    ++abiertaTrasTeclas;
            }
            // Closes a box that no key answered; otherwise MsgBox would go on waiting and the test
            // run would hang.
            if (caja->isVisible()) {
                ADD_FAILURE() << "the last key did not answer the box";
                caja->reject();
            }
        });
        EXPECT_EQ(MsgBox("¿Guardar los cambios?", Icono::Pregunta, c.botones), c.esperada);
        // In the row X, Space, Escape the box must survive the first two keys, so the count is 2
        // for 3 keys. An earlier answer gives a lower count, even when the result happens to be
        // the expected one.
        EXPECT_EQ(abiertaTrasTeclas, int(c.teclas.size()) - 1) << "a key before the last one answered the box";
    }
}

TEST(DialogosRealesTest, TheInputBoxGivesTheTypedTextOrEmptyOnCancel)
{
    for (bool aceptar : {true, false}) {
        QTimer::singleShot(0, [aceptar] {
            auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->textValue(), QString("ES"));
            EXPECT_EQ(d->windowTitle(), QString("Calculo IBAN"));
            EXPECT_EQ(d->okButtonText(), QString("Aceptar"));
            EXPECT_EQ(d->cancelButtonText(), QString("Cancelar"));
            // Typed before cancelling as well, so the second round shows that a cancel drops the
            // new text and does not fall back on the initial "ES".
            d->setTextValue("PT");
            aceptar ? d->accept() : d->reject();
        });
        EXPECT_EQ(InputBox("Codigo Del pais España = ES", "Calculo IBAN", "ES"), aceptar ? QString("PT") : QString());
    }
}

TEST(DialogosSinInformadorTest, AnUnansweredDialogEndsTheTestProgramWithWhatItShowed)
{
    // In this style the child process runs the test program afresh up to this test and is not a
    // bare fork, which matters when Qt may already have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process. ModoPrueba gets no callback here, so the unanswered box
    // ends that process, and its error output must hold the reason followed by the text of the
    // box.
    EXPECT_DEATH(
        {
            Respuestas::ModoPrueba modo;
            MsgBox("¿Desea darlo de alta?", Icono::Pregunta, Botones::SiNo);
        },
        "Sin respuesta en la cola.*Desea darlo de alta");
}
