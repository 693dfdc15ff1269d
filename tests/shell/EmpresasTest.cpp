/*
 * Drives the main window, the company selector and the company record window with simulated keys,
 * clicks and menu commands, then checks the messages, files, stored rows and globals that result.
 * A modal window holds up the call that opens it, so its actions are posted with alAbrirModal
 * before the command is given, and the answers to message boxes are queued before the step that
 * shows them. The tests share gRutaBD, gBD, the settings and the dlg::Respuestas queue, which
 * makes the order of these steps matter. Some tests make chosen statements meet a lock or let a
 * second copy change the data.
 */
#include "EntornoShell.h"

#include "common/AbrirEmpresa.h"
#include "common/CrearEmpresa.h"
#include "common/TextoControl.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Reloj.h"
#include "schema/ModeloEmpresa.h"
#include "shell/DatosEmpresa.h"
#include "shell/Inicio.h"
#include "shell/ui/VentanasShell.h"
#include "shell/ui/frmEmpresas.h"
#include "shell/ui/frmMensaje.h"
#include "shell/ui/frmSeleccionEmpresa.h"
#include "support/BloqueoEnSentencia.h"
#include "support/FicheroOcupado.h"
#include "support/OtraCopia.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdlib>

namespace {

// Runs `accion` on the modal window that comes up next, once it has loaded and activated. The first pass of the
// event loop is that window's own; the activation it posted as it showed runs in that pass, and `accion` in the
// next one.
void alAbrirModal(std::function<void(QWidget*)> accion)
{
    // Both timers fire after this function has returned, so each lambda keeps its own copy of
    // `accion`. Whatever the caller's lambda holds by reference must still be alive then, so the
    // test that posts it must also be the one that opens the window.
    QTimer::singleShot(0, [accion] {
        QTimer::singleShot(0, [accion] {
            // The assertion returns from this lambda only: with no modal window the failure is
            // recorded, `accion` is not run and the test itself goes on.
            QWidget* m = QApplication::activeModalWidget();
            ASSERT_NE(m, nullptr) << "no modal window came up";
            accion(m);
        });
    });
}

// One string per row, its four columns joined by bars: number, name, year and file, as in
// "1|Taller|2014|01.MDB".
QStringList filas(QTreeWidget* lista)
{
    QStringList t;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const auto* f = lista->topLevelItem(i);
        t << QStringList{f->text(0), f->text(1), f->text(2), f->text(3)}.join('|');
    }
    return t;
}

// Makes the row of a file the current one, matching the fourth column exactly. It opens nothing,
// and a name that is not listed leaves the current row as it was without failing the test.
void elegir(QWidget* selector, const QString& fichero)
{
    auto* lista = selector->findChild<QTreeWidget*>("lvEmpresas");
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->text(3) == fichero)
            lista->setCurrentItem(lista->topLevelItem(i));
}

QString textoCaja(QWidget* w, int i)
{
    return TextoDe(w->findChild<QWidget*>(QStringLiteral("bdCampo_%1").arg(i)));
}

// Types `texto` over what box `i` of the company window holds, and leaves the focus in it.
QLineEdit* teclear(frmEmpresas* f, int i, const char* texto)
{
    // The cast is not checked, so `i` must be a box that is a QLineEdit. Selecting everything
    // first makes the first key replace the old text instead of adding to it.
    auto* caja = static_cast<QLineEdit*>(f->bdCampo(i));
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    return caja;
}

// The text of a box as the company's stored row gives it back.
QString guardado(int i)
{
    // Reads the database and not the window, so it tells what was really saved in whichever
    // company is open. The row is used without a check: a company must be open and have its row.
    return shell::FichaDesdeFila(*shell::LeerDatosEmpresa()).textos[size_t(i)];
}

} // namespace

// Gives each test a folder with the template in it, plus helpers that make company files, start
// the main window and reach the company window inside it.
class EmpresasTest : public EntornoShell
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, as the rest works on what it prepares. The template written
        // here shares the folder with the companies, and the lists expected below do not include
        // it.
        EntornoShell::SetUp();
        esquema::AsegurarModelo(carpeta_.path());
        RegistrarVentanasShell();
    }

    // A company file of the folder made as the program makes it, with nothing open.
    void empresa(int numero, const QString& nombre, int anio = 2014)
    {
        // The open company's path is put aside while the new file is made and then put back, so
        // making a company leaves gRutaBD as the test had it.
        const QString abierta = gRutaBD;
        gRutaBD.clear();
        // The number is passed without padding, while the file made for it has two digits: 1 gives
        // 01.MDB, the name the tests then use.
        CrearEmpresa(QString::number(numero), {{"Nombre", nombre},
                                               {"Razon Social", nombre + " S.L."},
                                               {"Año", anio},
                                               {"Domicilio", "Calle Mayor 1"},
                                               {"Decimales Euros", uint8_t(2)},
                                               {"Decimales Cantidades", uint8_t(2)},
                                               {"Decimales Descuento", uint8_t(2)},
                                               {"Estado", "Pagado"}});
        gRutaBD = abierta;
    }

    // Company 1, "Taller", open, and a main window whose first activation shows no selector.
    std::unique_ptr<frmJURN> conTallerAbierta()
    {
        empresa(1, "Taller");
        AbrirEmpresa("01.MDB");
        return principal();
    }

    // The main window after the start, with the selector it shows by itself answered by `accion`.
    std::unique_ptr<frmJURN> arrancar(std::function<void(QWidget*)> accion)
    {
        auto w = std::make_unique<frmJURN>();
        // Posted before the activation because MDIForm_Activate does not return while the selector
        // is up. `accion`, or what it sets off, has to end the selector, or the test would stay
        // there.
        alAbrirModal(std::move(accion));
        w->MDIForm_Activate();
        QApplication::processEvents();
        return w;
    }

    // Returns the first company window found among the MDI children, or nullptr. Tests rely on the
    // nullptr as well, to check that the window has closed.
    frmEmpresas* fichaAbierta(frmJURN* w)
    {
        for (QMdiSubWindow* s : w->areaMdi()->subWindowList())
            if (auto* f = qobject_cast<frmEmpresas*>(s->widget()))
                return f;
        return nullptr;
    }

    frmEmpresas* abrirFicha(frmJURN* w, const char* control)
    {
        // The main window is shown first because the focus and visibility checks need it on
        // screen. Work posted during the first pass of the event loop gets its turn in the second.
        // The result is nullptr if no company window came up, so callers assert on it before using
        // it.
        w->show();
        w->Ejecutar(control);
        QApplication::processEvents();
        QApplication::processEvents();
        return fichaAbierta(w);
    }
};

TEST_F(EmpresasTest, TheFirstSelectorListsTheCompaniesAndOpensTheChosenOne)
{
    empresa(1, "Taller");
    empresa(2, "Bazar", 2015);
    // A file with the right kind of name but plain text inside: the listing must go on past it and
    // show it by its name alone.
    QFile ajeno(ruta("07.MDB"));
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    ajeno.write("no es una base de datos");
    ajeno.close();

    QStringList vistas;
    QString resaltada;
    // The rows are copied to locals because the selector is gone by the time they are compared.
    // Return on the list does here what the accept button does in other tests.
    auto w = arrancar([&](QWidget* s) {
        EXPECT_EQ(s->windowTitle(), "Selección de Empresa");
        auto* lista = s->findChild<QTreeWidget*>("lvEmpresas");
        vistas = filas(lista);
        resaltada = lista->currentItem() ? lista->currentItem()->text(3) : QString();
        elegir(s, "01.MDB");
        QTest::keyClick(lista, Qt::Key_Return);
    });
    EXPECT_EQ(vistas,
              (QStringList{"1|Taller|2014|01.MDB", "2|Bazar|2015|02.MDB", "(07.MDB)|(07.MDB)|(07.MDB)|07.MDB"}));
    EXPECT_EQ(resaltada, "07.MDB") << "the last row is highlighted";
    EXPECT_FALSE(gMostrarSeleccionEmpresa);
    EXPECT_EQ(gRutaBD, "01.MDB");
    EXPECT_EQ(w->windowTitle(), "Kelvoran JURN. Empresa: 1 - Taller");
    EXPECT_EQ(gTipoMoneda, 2);
    EXPECT_TRUE(w->accion("mnuFichero")->isVisible());
    EXPECT_TRUE(w->accion("mnuFicEmpresas")->isVisible());
    EXPECT_TRUE(w->barraHerramientas()->isVisibleTo(w.get()));
    // Only the main window is still loaded, so the selector was unloaded and not just hidden.
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);
}

TEST_F(EmpresasTest, AnEmptyFolderAsksForAChoiceAndCancelLeavesNoCompany)
{
    // With no company in the folder no row is current, so accepting brings up the message and the
    // selector stays. Its answer is queued before the click, since click() does not return until
    // the message has been answered. Escape then ends the selector.
    auto w = arrancar([](QWidget* s) {
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        s->findChild<QPushButton*>("btnAceptar")->click();
        EXPECT_TRUE(s->isVisible());
        QTest::keyClick(s, Qt::Key_Escape);
    });
    ASSERT_EQ(dlg::Respuestas::mostrados().size(), 1);
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].texto, "Debe seleccionar alguna empresa.");
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].icono, dlg::Icono::Critico);
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].titulo, "Selección de Empresa");
    EXPECT_TRUE(gRutaBD.isEmpty());
    EXPECT_EQ(w->windowTitle(), "Kelvoran JURN");
    EXPECT_FALSE(w->accion("mnuFichero")->isVisible());
    EXPECT_EQ(ventanas::VentanasCargadas(), 1);
}

TEST_F(EmpresasTest, AFileThatCannotBeOpenedLeavesTheMainWindowAsItWas)
{
    QFile ajeno(ruta("07.MDB"));
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    ajeno.write("no es una base de datos");
    ajeno.close();
    // The action does not close the selector itself, so this call returns only if the error ends
    // it. That is the difference from a busy file, where the selector stays up for another try.
    auto w = arrancar([](QWidget* s) {
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        elegir(s, "07.MDB");
        s->findChild<QPushButton*>("btnAceptar")->click();
    });
    ASSERT_EQ(dlg::Respuestas::mostrados().size(), 1);
    EXPECT_TRUE(dlg::Respuestas::mostrados()[0].texto.startsWith("Se ha producido el error nº "));
    EXPECT_TRUE(gRutaBD.isEmpty());
    EXPECT_EQ(w->windowTitle(), "Kelvoran JURN");
    EXPECT_FALSE(w->accion("mnuFichero")->isVisible()) << "no company menus for a company not open";
}

// Another copy holds the chosen file as it is opened, at start-up and from the menu with a company open: the
// message says the file is busy, the company that was open stays as it was, and the selector stays on the same row
// so that the next Enter opens it.
TEST_F(EmpresasTest, AFileBusyAtTheOpeningSaysSoAndTheSelectorStaysToTryAgain)
{
    empresa(1, "Taller");
    empresa(2, "Bazar");
    for (const bool alArrancar : {true, false}) {
        SCOPED_TRACE(alArrancar ? "at start-up" : "from the menu");
        std::unique_ptr<frmJURN> w;
        // The company is opened before the main window exists, so the caption is set by hand to
        // give the comparison after the error a known text.
        if (!alArrancar) {
            AbrirEmpresa("01.MDB");
            w = principal();
            w->setWindowTitle("Kelvoran JURN. Empresa: 1 - Taller");
        }
        // Empty at start-up and "01.MDB" from the menu: a failed opening has to bring back either
        // one.
        const QString rutaAntes = gRutaBD;
        const QString tituloAntes = alArrancar ? QString("Kelvoran JURN") : w->windowTitle();
        dlg::Respuestas::limpiar();
        bool sigueAbierto = false;
        int bloqueadas = 0;
        QString rutaTrasElError, tituloTrasElError;
        auto intentar = [&](QWidget* s) {
            auto* lista = s->findChild<QTreeWidget*>("lvEmpresas");
            elegir(s, "02.MDB");
            {
                // The lock lasts for this block only. The first Enter meets it, the count is read
                // while the object still exists, and the second Enter below finds the file free.
                BloqueoEnSentencia bloqueo(ruta("02.MDB"), "FROM [Datos Empresa]");
                dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
                QTest::keyClick(lista, Qt::Key_Return);
                bloqueadas = bloqueo.bloqueadas();
            }
            sigueAbierto = s->isVisible();
            rutaTrasElError = gRutaBD;
            tituloTrasElError = gFrmPrincipal->windowTitle();
            EXPECT_EQ(QApplication::focusWidget(), lista);
            EXPECT_EQ(lista->currentItem()->text(3), "02.MDB");
            // The second Enter is sent only if the selector is still up, since the key is meant
            // for its list.
            if (sigueAbierto)
                QTest::keyClick(lista, Qt::Key_Return);
        };
        if (alArrancar) {
            w = arrancar(intentar);
        } else {
            alAbrirModal(intentar);
            w->Ejecutar("mnuEmpSeleccion");
        }
        EXPECT_EQ(bloqueadas, 1);
        ASSERT_EQ(dlg::Respuestas::mostrados().size(), 1);
        EXPECT_EQ(dlg::Respuestas::mostrados()[0].texto,
                  "Se ha producido el error nº 3260.\n" + db::DescripcionError(db::ErrBloqueado, "02.MDB") + ".");
        EXPECT_TRUE(sigueAbierto);
        EXPECT_EQ(rutaTrasElError, rutaAntes);
        EXPECT_EQ(tituloTrasElError, tituloAntes);
        EXPECT_EQ(gRutaBD, "02.MDB") << "opened at the second try";
        EXPECT_EQ(w->windowTitle(), "Kelvoran JURN. Empresa: 2 - Bazar");
        EXPECT_TRUE(w->accion("mnuFichero")->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The next round must start with no main window and no company open, so both are dropped
        // here.
        w.reset();
        gRutaBD.clear();
    }
}

// The listing met the file busy and shows it by its name alone: the caption takes the code and name that the
// opening read.
TEST_F(EmpresasTest, ACompanyListedWhileBusyIsOpenedUnderItsOwnCodeAndName)
{
    empresa(1, "Taller");
    // The lock is tied to the text of the listing's query, and its object lives until the end of
    // the test. The company can still be opened with it in place, and the count below shows that
    // three readings were stopped.
    BloqueoEnSentencia bloqueo(ruta("01.MDB"), "FROM jurn_ext0.[Datos Empresa] AS [M]", 1, 3);
    QStringList vistas;
    auto w = arrancar([&](QWidget* s) {
        vistas = filas(s->findChild<QTreeWidget*>("lvEmpresas"));
        elegir(s, "01.MDB");
        s->findChild<QPushButton*>("btnAceptar")->click();
    });
    EXPECT_EQ(bloqueo.bloqueadas(), 3);
    // A busy company is listed just like a file that is no database, by its name in brackets. The
    // caption checked below therefore cannot come from this row.
    EXPECT_EQ(vistas, QStringList{"(01.MDB)|(01.MDB)|(01.MDB)|01.MDB"});
    EXPECT_EQ(gRutaBD, "01.MDB");
    EXPECT_EQ(w->windowTitle(), "Kelvoran JURN. Empresa: 1 - Taller");
}

TEST_F(EmpresasTest, ListingTheCompaniesKeepsTheOpenCompanysHandle)
{
    empresa(1, "Taller");
    empresa(2, "Bazar");
    AbrirEmpresa("01.MDB");
    ASSERT_TRUE(gBD && gBD->isOpen());
    auto w = principal();
    // By the time this runs the companies have been listed, so closing at once is enough: the test
    // is only about what listing does to the open connection.
    alAbrirModal([](QWidget* s) { s->close(); });
    w->Ejecutar("mnuEmpEliminar");
    ASSERT_TRUE(gBD && gBD->isOpen());
    EXPECT_TRUE(gBD->ruta().endsWith("01.MDB", Qt::CaseInsensitive));
}

TEST_F(EmpresasTest, DeletingAsksFirstAndNeverDeletesTheOpenCompany)
{
    empresa(1, "Taller");
    empresa(2, "Bazar");
    empresa(3, "Kiosco");
    AbrirEmpresa("01.MDB");
    auto w = principal();
    QStringList quedan;
    QString titulo;
    bool abierta = false;
    // The whole sequence runs while the window is up, and each click takes its answers from the
    // queue in the order they were put in. An answer too many or too few would shift the ones
    // after it.
    alAbrirModal([&](QWidget* s) {
        titulo = s->windowTitle();
        EXPECT_EQ(s->findChild<QPushButton*>("btnAceptar")->text(), "&Eliminar");
        EXPECT_EQ(s->findChild<QPushButton*>("btnCancelar")->text(), "&Salir");
        auto* lista = s->findChild<QTreeWidget*>("lvEmpresas");
        EXPECT_EQ(lista->currentItem()->text(3), "01.MDB") << "the first row is highlighted";
        auto* eliminar = s->findChild<QPushButton*>("btnAceptar");
        // the open company: refused
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        eliminar->click();
        // another one, answering No: nothing is deleted
        elegir(s, "02.MDB");
        dlg::Respuestas::encolar(dlg::Respuesta::No);
        eliminar->click();
        EXPECT_TRUE(QFile::exists(ruta("02.MDB")));
        // Yes: deleted, reported, and the window stays for more
        dlg::Respuestas::encolar(dlg::Respuesta::Si);
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        // The row of 02.MDB is still the current one after the No, so it is not chosen again. The
        // two answers are for the question and for the report that follows.
        eliminar->click();
        // a file gone meanwhile: the reason in Spanish, and the row stays
        elegir(s, "03.MDB");
        // Removing the file behind the window's back leaves its row in the list, so the deletion
        // is confirmed and then fails.
        QFile::remove(ruta("03.MDB"));
        dlg::Respuestas::encolar(dlg::Respuesta::Si);
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        eliminar->click();
        quedan = filas(lista);
        abierta = s->isVisible();
        s->findChild<QPushButton*>("btnCancelar")->click();
    });
    w->Ejecutar("mnuEmpEliminar");
    EXPECT_EQ(titulo, "Eliminar Empresa");
    EXPECT_TRUE(abierta);
    EXPECT_FALSE(QFile::exists(ruta("02.MDB")));
    EXPECT_TRUE(QFile::exists(ruta("01.MDB")));
    // Of three rows only that of 02.MDB is gone: 01.MDB was refused and 03.MDB could not be
    // deleted, so its row stays.
    EXPECT_EQ(quedan.size(), 2);
    const QStringList textos = dlg::Respuestas::textos();
    // One refusal, one question answered No, then a question and its result for 02.MDB and again
    // for 03.MDB: 1 + 1 + 2 + 2 = 6. Entries 2 and 4 are the two questions answered Yes.
    ASSERT_EQ(textos.size(), 6);
    EXPECT_EQ(textos[0], "Imposible eliminar la empresa activa.");
    EXPECT_TRUE(textos[1].startsWith("¿Está seguro de que quiere eliminar la empresa 2 - Bazar?"));
    EXPECT_EQ(dlg::Respuestas::mostrados()[1].predeterminado, dlg::Predeterminado::Segundo) << "No by default";
    EXPECT_EQ(textos[3], "Empresa 2 - Bazar eliminada correctamente.");
    EXPECT_EQ(textos[5], "No se ha podido eliminar la empresa 3 - Kiosco: el fichero o la carpeta no existe.");
    EXPECT_EQ(gRutaBD, "01.MDB");
}

TEST_F(EmpresasTest, TheFirstCompanyOfANewInstallationIsCreatedFromABlankWindowAndOpened)
{
    auto w = principal();
    frmEmpresas* f = abrirFicha(w.get(), "mnuEmpCrearNueva");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty()) << dlg::Respuestas::textos().join("|").toStdString();
    // With no company in the folder the number offered is 1. The year comes from the same clock
    // the program uses, so the check holds in any year.
    EXPECT_EQ(textoCaja(f, 0), "1");
    EXPECT_EQ(textoCaja(f, 28), QString::number(os::Hoy().year()));
    EXPECT_EQ(textoCaja(f, 2), "");
    EXPECT_EQ(textoCaja(f, 18), "2");
    EXPECT_EQ(textoCaja(f, 29), "2");
    EXPECT_TRUE(f->bdCampo(0)->isEnabled());
    EXPECT_TRUE(f->bdCampo(1)->hasFocus());
    QTest::keyClicks(f->bdCampo(1), "Taller");
    QTest::keyClick(f->bdCampo(1), Qt::Key_Return);
    EXPECT_TRUE(f->bdCampo(2)->hasFocus());
    static_cast<QLineEdit*>(f->bdCampo(2))->insert("Taller Pérez S.L.");

    // The window is destroyed once the company is created, so `f` must not be used after the save.
    // The guard turns null by itself and can still be asked.
    QPointer<frmEmpresas> guardia(f);
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    QTest::keyClick(f->bdCampo(2), Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(dlg::Respuestas::mostrados().size(), 1);
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].texto, "Nueva Empresa 1 - Taller creada correctamente.");
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].titulo, "Crear Nueva Empresa");
    EXPECT_TRUE(guardia.isNull()) << "the window closes once the company is created";
    EXPECT_TRUE(QFile::exists(ruta("01.MDB")));
    EXPECT_TRUE(gRutaBD.isEmpty()) << "creating does not open it";

    // Creating left no company open, so the new one is chosen from the selector. LeerDatosEmpresa
    // below then reads the new file's own row.
    alAbrirModal([](QWidget* s) {
        elegir(s, "01.MDB");
        s->findChild<QPushButton*>("btnAceptar")->click();
    });
    w->Ejecutar("mnuEmpSeleccion");
    EXPECT_EQ(w->windowTitle(), "Kelvoran JURN. Empresa: 1 - Taller");
    EXPECT_TRUE(w->accion("mnuVentas")->isVisible());
    const auto fila = shell::LeerDatosEmpresa();
    ASSERT_TRUE(fila.has_value());
    EXPECT_EQ(shell::FichaDesdeFila(*fila).textos[2], "Taller Pérez S.L.");
    EXPECT_EQ(gDecimalesEuros, 2);
}

TEST_F(EmpresasTest, ANewCompanyStartsFromTheOpenOneAndIsSetUpOnlyOnce)
{
    auto w = conTallerAbierta();
    // Registers a window for the command used further down, so that another child window can take
    // the activation from the company window.
    registrarFalsa("frmArticulos");
    frmEmpresas* f = abrirFicha(w.get(), "mnuEmpCrearNueva");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(textoCaja(f, 0), "2");
    EXPECT_EQ(textoCaja(f, 3), "Calle Mayor 1") << "the open company's address";
    EXPECT_EQ(textoCaja(f, 1), "");
    QTest::keyClicks(f->bdCampo(1), "Sucursal");

    // another window activated and this one again: what was typed stays
    w->Ejecutar("mnuFicArticulos");
    QApplication::processEvents();
    // Coming back activates the company window a second time. Its first activation fills in the
    // starting values, and a repeat of that would wipe the name typed.
    w->areaMdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(textoCaja(f, 1), "Sucursal");
    EXPECT_TRUE(f->Anadiendo());

    // a number already in use and an empty name are refused, and nothing is created
    QLineEdit* numero = static_cast<QLineEdit*>(f->bdCampo(0));
    // Company 1 exists, so the number alone is enough for a refusal here, the name being filled
    // in. Afterwards the number changes to 3, which is free, and the name is emptied, so the
    // second refusal can only come from the name.
    numero->setText("1");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_FALSE(f->guardar_registro());
    static_cast<QLineEdit*>(f->bdCampo(1))->clear();
    numero->setText("3");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_FALSE(f->guardar_registro());
    EXPECT_EQ(dlg::Respuestas::textos(),
              (QStringList{"Este código ya existe.", "Nombre:. Campo a rellenar obligatorio."}));
    EXPECT_FALSE(QFile::exists(ruta("03.MDB")));
    EXPECT_TRUE(f->Anadiendo());
    EXPECT_EQ(gRutaBD, "01.MDB");
}

TEST_F(EmpresasTest, EditingTheRecordSavesItAndReloadsTheSharedState)
{
    auto w = conTallerAbierta();
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(textoCaja(f, 1), "Taller");
    EXPECT_EQ(textoCaja(f, 4), "") << "no postal code is 00000";
    EXPECT_FALSE(f->bdCampo(0)->isEnabled());
    EXPECT_FALSE(f->findChild<QAction*>("guardar")->isEnabled());

    auto* nombre = static_cast<QLineEdit*>(f->bdCampo(1));
    nombre->selectAll();
    QTest::keyClicks(nombre, "Taller Nuevo");
    EXPECT_TRUE(f->Modificado());
    EXPECT_TRUE(f->findChild<QAction*>("guardar")->isEnabled());
    // Box 18 is on the second tab, which has to be showing before the box can take keys and focus.
    // Up then raises the 2 stored by empresa() to 3.
    f->tabFichero->setCurrentIndex(1);
    auto* decimales = static_cast<QLineEdit*>(f->bdCampo(18));
    QTest::keyClick(decimales, Qt::Key_Up);
    EXPECT_EQ(decimales->text(), "3");
    QTest::keyClick(decimales, Qt::Key_Return);
    EXPECT_TRUE(f->bdCampo(19)->hasFocus()) << "Enter moves to the next box";
    QTest::keyClick(f->bdCampo(19), Qt::Key_Escape);
    EXPECT_TRUE(decimales->hasFocus()) << "Esc moves back";
    QTest::keyClick(decimales, Qt::Key_G, Qt::ControlModifier);

    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty()) << dlg::Respuestas::textos().join("|").toStdString();
    EXPECT_FALSE(f->Modificado());
    // After a save the caption holds the name alone, while opening from the selector writes number
    // and name, as in "1 - Taller".
    EXPECT_EQ(w->windowTitle(), "Kelvoran JURN. Empresa: Taller Nuevo");
    EXPECT_EQ(int(gDecimalesEuros), 3);
    const auto fila = shell::LeerDatosEmpresa();
    EXPECT_EQ(shell::FichaDesdeFila(*fila).textos[1], "Taller Nuevo");
    EXPECT_EQ(shell::FichaDesdeFila(*fila).textos[4], "");
    // This setting reads 2 even though the euro decimals have just been saved as 3.
    EXPECT_EQ(settings::GetSetting("Opciones", "DecimalesTotalDocumento"), "2");
}

// Once the row is stored the save has succeeded: a busy file met while the window reads it again says nothing and
// leaves the window showing what it stored, saved and ready for the next change.
TEST_F(EmpresasTest, ASaveWhoseReadingAfterwardsMeetsABusyFileIsStillASave)
{
    auto w = conTallerAbierta();
    // Customer 5 is stored as the ticket customer before the window opens, so the window has a
    // name to look up in [Clientes]. That gives the lock below a reading to stop after the save
    // which is not part of the save itself.
    gBD->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (5, 'García')");
    gBD->execute("UPDATE [Datos Empresa] SET [Cliente Tickets]=5");
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    auto* nombre = static_cast<QLineEdit*>(f->bdCampo(1));
    nombre->selectAll();
    QTest::keyClicks(nombre, "Taller Nuevo");
    {
        // the customer's name, read again after the commit, meets the lock twice: the reading is left for later
        BloqueoEnSentencia bloqueo(gBD->handle(), gBD->ruta(), "FROM [Clientes]", 1, 2);
        QTest::keyClick(nombre, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(bloqueo.bloqueadas(), 2) << bloqueo.sentencias().constData();
    }
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
    EXPECT_FALSE(f->Modificado());
    EXPECT_FALSE(f->findChild<QAction*>("guardar")->isEnabled());
    EXPECT_EQ(textoCaja(f, 1), "Taller Nuevo");
    // The name was loaded when the window opened and is still shown, although reading it again was
    // stopped.
    EXPECT_EQ(TextoDe(f->findChild<QWidget*>("etiNombre_21")), "García");
    EXPECT_EQ(guardado(1), "Taller Nuevo");
    // and the next change is saved as any other
    nombre->selectAll();
    QTest::keyClicks(nombre, "Taller Otro");
    QTest::keyClick(nombre, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
    EXPECT_EQ(guardado(1), "Taller Otro");
}

// What the program works with (the decimals, the caption) is the company as saved, though every reading of its row
// after the save meets the lock; and a Cancel whose reading meets it keeps the window as it was, to cancel again.
TEST_F(EmpresasTest, TheSavedCompanyIsWhatTheProgramWorksWithWhateverItsReadingAgainMeets)
{
    auto w = conTallerAbierta();
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    auto* decimales = static_cast<QLineEdit*>(f->bdCampo(18));
    decimales->selectAll();
    QTest::keyClicks(decimales, "3");
    {
        // every reading of the row after the save meets the lock, on this connection and on any opened for it
        BloqueoEnSentencia aqui(gBD->handle(), gBD->ruta(), "FROM [Datos Empresa]", 1, 2);
        BloqueoEnSentencia otra(gBD->ruta(), "FROM [Datos Empresa]", 1, 2);
        QTest::keyClick(decimales, Qt::Key_G, Qt::ControlModifier);
    }
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
    // The locks ended with the block above, so this reading gets through and shows that the 3 was
    // stored while they were in place.
    EXPECT_EQ(guardado(18), "3");
    EXPECT_EQ(int(gDecimalesEuros), 3);

    auto* nombre = static_cast<QLineEdit*>(f->bdCampo(1));
    const QString antes = textoCaja(f, 1);
    nombre->selectAll();
    QTest::keyClicks(nombre, "Otro Nombre");
    {
        // A cancel puts back the stored row, so it has to read it. When that reading is stopped
        // there is nothing to put back, and the typed name, the modified state and the enabled
        // boxes must all remain.
        BloqueoEnSentencia bloqueo(gBD->handle(), gBD->ruta(), "FROM [Datos Empresa]", 1, 2);
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        f->cancelar_edicion();
    }
    DichoOcupado();
    EXPECT_EQ(textoCaja(f, 1), "Otro Nombre");
    EXPECT_TRUE(f->Modificado());
    EXPECT_TRUE(nombre->isEnabled());
    // The same call works now that the lock is gone: the box goes back to "Taller" and the window
    // counts as unmodified.
    f->cancelar_edicion();
    EXPECT_EQ(textoCaja(f, 1), antes);
    EXPECT_FALSE(f->Modificado());
}

// B, another copy of the program, changes the company row A's window shows, committed before A's press or while A's
// save waits for B's lock: A's save is refused with a message saying so, nothing written, A's edit still on screen;
// A's cancel shows the row as B stored it, and the next save stores. B's change of another table leaves A's save as any
// other, and A's own second save stores too.
TEST_F(EmpresasTest, ASaveWritesOverOnlyTheCompanyRowTheWindowShowed)
{
    auto w = conTallerAbierta();
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    auto* nombre = static_cast<QLineEdit*>(f->bdCampo(1));
    // Numbers the four rounds so that their values differ: 1 and 2 for the row, 3 and 4 for the
    // other table. Round 1 stores the telephone 600111221, and the customers added get codes 3 and
    // 4, so no code is inserted twice.
    int vez = 0;
    for (const bool fila : {true, false}) {
        for (const bool alEsperar : {false, true}) {
            SCOPED_TRACE(std::string(fila ? "B changes the row" : "B changes only another table") +
                         (alEsperar ? ", committed while A's save waits" : ", committed before A's press"));
            const QString n = QString::number(++vez);
            const QString antes = guardado(1);
            nombre->selectAll();
            QTest::keyClicks(nombre, "de A " + n);
            OtraCopia otra;
            otra.orden("abrir " + gBD->ruta());
            // B's change stays in an open transaction until "confirmar". Without that command it
            // still holds its lock when A saves, which is the case where A has to wait.
            otra.orden("empezar");
            otra.orden(fila ? "sql UPDATE [Datos Empresa] SET [Telefono 1]='60011122" + n + "'"
                            : "sql INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (" + n + ", 'de B')");
            if (!alEsperar)
                otra.orden("confirmar");
            // Only a change of the row brings up a message. An answer queued in the other case
            // would be left over for a later one.
            if (fila)
                dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
            {
                // Lets B commit once A's save is found waiting. esperado() confirms that the round
                // went the way it was meant to: a wait when B had not committed, none when it had.
                ConfirmarAlEsperar confirmar(otra, gBD->handle());
                QTest::keyClick(nombre, Qt::Key_G, Qt::ControlModifier);
                EXPECT_EQ(confirmar.esperado(), alEsperar);
            }
            if (!fila) {
                EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
                EXPECT_FALSE(f->Modificado());
                EXPECT_EQ(guardado(1), "de A " + n);
                // The second save comes from the same window without reopening it. It passes only
                // if the window takes its own first save as the row it now shows, and not as a
                // change made by somebody else.
                nombre->selectAll();
                QTest::keyClicks(nombre, "otra vez " + n);
                QTest::keyClick(nombre, Qt::Key_G, Qt::ControlModifier);
                EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
                EXPECT_EQ(guardado(1), "otra vez " + n);
                continue;
            }
            EXPECT_EQ(
                dlg::Respuestas::textos(),
                QStringList{"Otro usuario u otra ventana ha cambiado o sustituido los datos de la empresa 1 desde "
                            "que se mostró: no se ha guardado nada. Sus cambios siguen en pantalla."});
            // Emptied so that the check after the next save sees only the messages of that save.
            dlg::Respuestas::limpiar();
            // The name is the one from before and the telephone is B's, so neither the field A
            // changed nor the ones it left alone were written.
            EXPECT_EQ(guardado(1), antes);
            EXPECT_EQ(guardado(8), "60011122" + n);
            EXPECT_TRUE(f->Modificado());
            EXPECT_EQ(textoCaja(f, 1), "de A " + n);

            // The cancel reads the row again, which brings B's telephone into box 8. From here the
            // window shows the row as stored, and that is why the next save is accepted.
            f->cancelar_edicion();
            EXPECT_FALSE(f->Modificado());
            EXPECT_EQ(textoCaja(f, 1), antes);
            EXPECT_EQ(textoCaja(f, 8), "60011122" + n);
            nombre->selectAll();
            QTest::keyClicks(nombre, "revisado " + n);
            QTest::keyClick(nombre, Qt::Key_G, Qt::ControlModifier);
            EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
            EXPECT_EQ(guardado(1), "revisado " + n);
            EXPECT_EQ(guardado(8), "60011122" + n);
        }
    }
}

TEST_F(EmpresasTest, ClosingWithUnsavedChangesAsksAndARefusedSaveKeepsTheWindow)
{
    auto w = conTallerAbierta();
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    QPointer<frmEmpresas> guardia(f);
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    // Emptying the name both marks the record as modified and makes it impossible to save, so one
    // edit serves all three answers.
    static_cast<QLineEdit*>(f->bdCampo(1))->clear();

    // Cancel: nothing changes
    dlg::Respuestas::encolar(dlg::Respuesta::Cancelar);
    sub->close();
    ASSERT_FALSE(guardia.isNull());
    EXPECT_TRUE(f->Modificado());

    // Yes with the name empty: the save is refused and the window stays with the data
    dlg::Respuestas::encolar(dlg::Respuesta::Si);
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    f->salir();
    QApplication::processEvents();
    ASSERT_FALSE(guardia.isNull());
    EXPECT_TRUE(f->Modificado());
    EXPECT_EQ(textoCaja(f, 1), "");
    EXPECT_EQ(dlg::Respuestas::textos().last(), "Nombre:. Campo a rellenar obligatorio.");
    EXPECT_EQ(shell::FichaDesdeFila(*shell::LeerDatosEmpresa()).textos[1], "Taller");

    // No: the changes are dropped and the window closes
    dlg::Respuestas::encolar(dlg::Respuesta::No);
    sub->close();
    QApplication::processEvents();
    EXPECT_TRUE(guardia.isNull());
    // The question with Cancel, the question with Yes, the message about the name and the question
    // with No make four.
    EXPECT_EQ(dlg::Respuestas::textos().size(), 4);
    EXPECT_EQ(dlg::Respuestas::textos()[0],
              "Los datos de la empresa han sufrido modificaciones. ¿Desea guardar los cambios?");
    EXPECT_EQ(shell::FichaDesdeFila(*shell::LeerDatosEmpresa()).textos[1], "Taller");
}

TEST_F(EmpresasTest, EnterOnTheLastBoxAsksOnlyWhenThereIsSomethingToSave)
{
    auto w = conTallerAbierta();
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    f->tabFichero->setCurrentIndex(1);
    QWidget* ultimo = f->bdCampo(25);
    // Box 25 is the last one, where Enter has no next box to go to and offers to save instead.
    // Nothing has been changed yet, so it must stay silent.
    ultimo->setFocus();
    QTest::keyClick(ultimo, Qt::Key_Return);
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());

    f->chkRapidos->setChecked(true);
    // the customer box, empty for the 0 stored (no customer), asks nothing before the question
    dlg::Respuestas::encolar(dlg::Respuesta::Si);
    ultimo->setFocus();
    QTest::keyClick(ultimo, Qt::Key_Return);
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList{"¿Guardar los datos de la empresa actual?"});
    EXPECT_FALSE(f->Modificado());
    // After the save the window returns to its first tab with the focus in box 2, ready to go
    // through the record again.
    EXPECT_EQ(f->tabFichero->currentIndex(), 0);
    EXPECT_TRUE(f->bdCampo(2)->hasFocus());
    EXPECT_TRUE(gTicketsRapidos);
}

// What a box does on leaving it, typed into and not left, is taken by every command that saves: the NIF
// completed, the province of the postal code, the check of a ticket customer's code.
TEST_F(EmpresasTest, EverySaveCommandTakesTheLeaveStepOfTheFocusedBoxFirst)
{
    auto w = conTallerAbierta();
    // The completion of the NIF and the province lookup depend on these settings, so both are
    // switched on before any window is opened.
    settings::SaveSetting("Opciones", "ComprobarNIF", "Si");
    settings::SaveSetting("Opciones", "ComprobarProvincia", "Si");
    const QString alta = "El código 77 no existe.\n¿Desea darlo de alta?";
    // Each entry gives a box, what is typed, and where the effect shows. For 12345678 the
    // remainder by 23 is 14, which stands for the letter Z, so box 13 is stored as 12345678Z. The
    // postal code 28001 goes into box 4 but is checked in box 6, as its first two digits, 28, are
    // those of Madrid.
    const struct
    {
        int caja;
        const char* tecleado;
        int campo; // the box whose stored field shows the step's effect
        const char* guardado;
    } tecleos[] = {
        {13, "12345678", 13, "12345678Z"},
        {4, "28001", 6, "Madrid"},
        {21, "77", 21, "77"}, // asked about, and stored as typed after No
    };
    enum class Orden
    {
        CtrlG,
        Boton,
        CtrlS,
        Cierre
    };
    // Four ways of saving with three boxes each give twelve rounds, all on the same company and
    // each with a window of its own.
    for (Orden orden : {Orden::CtrlG, Orden::Boton, Orden::CtrlS, Orden::Cierre})
        for (const auto& t : tecleos) {
            SCOPED_TRACE(testing::Message() << "orden " << int(orden) << ", caja " << t.caja);
            // Clears what earlier rounds stored, so a value found afterwards can only come from
            // this one. It has to happen before the window opens and loads the row.
            gBD->execute("UPDATE [Datos Empresa] SET [NIF]='', [Provincia]='', [Codigo Postal]=0, [Cliente Tickets]=0");
            dlg::Respuestas::limpiar();
            frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
            ASSERT_NE(f, nullptr);
            auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
            f->tabFichero->setCurrentIndex(t.caja == 21 ? 1 : 0);
            QLineEdit* caja = teclear(f, t.caja, t.tecleado);
            QStringList esperados;
            // The answers are queued in the order the messages must come: first the one about the
            // customer, from leaving the box, then the one about saving. Ctrl+G and the button
            // save without asking, so they add no second message.
            if (t.caja == 21) {
                dlg::Respuestas::encolar(dlg::Respuesta::No);
                esperados << alta;
            }
            if (orden == Orden::CtrlS || orden == Orden::Cierre) {
                dlg::Respuestas::encolar(dlg::Respuesta::Si);
                esperados << "Los datos de la empresa han sufrido modificaciones. ¿Desea guardar los cambios?";
            }
            switch (orden) {
            case Orden::CtrlG:
                QTest::keyClick(caja, Qt::Key_G, Qt::ControlModifier);
                break;
            case Orden::Boton:
                QTest::mouseClick(f->toolFichero->widgetForAction(f->findChild<QAction*>("guardar")), Qt::LeftButton);
                break;
            case Orden::CtrlS:
                QTest::keyClick(caja, Qt::Key_S, Qt::ControlModifier);
                break;
            case Orden::Cierre:
                sub->close();
                break;
            }
            QApplication::processEvents();
            EXPECT_EQ(guardado(t.campo), t.guardado);
            EXPECT_EQ(dlg::Respuestas::textos(), esperados) << "asked once, before the save";
            // Ctrl+G and the button leave the window open, so it is closed here, without a
            // question as nothing is modified. Ctrl+S and closing have already ended it, which the
            // check after this block confirms for all four.
            if (orden == Orden::CtrlG || orden == Orden::Boton) {
                EXPECT_FALSE(f->Modificado());
                sub->close();
                QApplication::processEvents();
            }
            EXPECT_EQ(fichaAbierta(w.get()), nullptr);
        }
}

TEST_F(EmpresasTest, EnterOnTheLastBoxAndANewCompanyTakeTheLeaveStepToo)
{
    auto w = conTallerAbierta();
    // Answering Yes to the quick creation opens this window, so it has to be registered first.
    registrarFalsa("frmClientes");
    settings::SaveSetting("Opciones", "ComprobarNIF", "Si");
    const QString alta = "El código 77 no existe.\n¿Desea darlo de alta?";
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    f->tabFichero->setCurrentIndex(1);
    QLineEdit* ultimo = teclear(f, 25, "77");

    // Yes to the quick creation: the customer is being created, and nothing is saved meanwhile
    dlg::Respuestas::encolar(dlg::Respuesta::Si);
    // Leaving the box comes before the save, and a Yes there stops the save. Only one message
    // appears, the edit is still pending and the stored code is still none.
    QTest::keyClick(ultimo, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList{alta});
    EXPECT_TRUE(f->Modificado());
    EXPECT_EQ(guardado(25), "") << "still no customer";

    // back in the box, Enter asks about the code, then about saving
    dlg::Respuestas::limpiar();
    // The customers window took the activation, so the company window is brought back. The
    // assertion below makes sure that Enter goes to the same box.
    w->areaMdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
    QApplication::processEvents();
    ASSERT_TRUE(ultimo->hasFocus());
    dlg::Respuestas::encolar(dlg::Respuesta::No);
    dlg::Respuestas::encolar(dlg::Respuesta::Si);
    QTest::keyClick(ultimo, Qt::Key_Return);
    EXPECT_EQ(dlg::Respuestas::textos(), (QStringList{alta, "¿Guardar los datos de la empresa actual?"}));
    // Answering No to the creation does not undo the code: 77 is stored although no such customer
    // exists.
    EXPECT_EQ(guardado(25), "77");
    EXPECT_FALSE(f->Modificado());
    qobject_cast<QMdiSubWindow*>(f->parentWidget())->close();
    QApplication::processEvents();

    // a new company gets the NIF completed as well
    dlg::Respuestas::limpiar();
    f = abrirFicha(w.get(), "mnuEmpCrearNueva");
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f->bdCampo(1), "Sucursal");
    QLineEdit* nif = teclear(f, 13, "12345678");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    QTest::keyClick(nif, Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList{"Nueva Empresa 2 - Sucursal creada correctamente."});
    // guardado() reads the company that is open, and creating one does not open it, so 02.MDB is
    // opened first.
    AbrirEmpresa("02.MDB");
    EXPECT_EQ(guardado(13), "12345678Z");
}

// A customer box holding 0 names no customer, as an empty one: shown empty, and neither leaving it nor saving asks
// to create customer 0.
TEST_F(EmpresasTest, ACustomerBoxHoldingZeroAsksNothing)
{
    auto w = conTallerAbierta();
    gBD->execute("UPDATE [Datos Empresa] SET [Cliente Tickets]=0, [Cliente Tarjeta]=0");
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    f->tabFichero->setCurrentIndex(1);
    EXPECT_EQ(textoCaja(f, 21), "");
    EXPECT_EQ(textoCaja(f, 25), "");
    // Both texts are the number zero, so the rule has to go by the value and not by one spelling.
    for (const char* cero : {"0", "00"}) {
        SCOPED_TRACE(cero);
        // left with Tab
        QLineEdit* caja = teclear(f, 21, cero);
        QTest::keyClick(caja, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(caja->hasFocus());
        // saved from the box
        caja = teclear(f, 25, cero);
        QTest::keyClick(caja, Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
        EXPECT_FALSE(f->Modificado());
        EXPECT_EQ(guardado(21), "");
        EXPECT_EQ(guardado(25), "");
    }
    // a customer that exists still shows its name
    ASSERT_NO_THROW(gBD->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (5, 'García')"));
    QLineEdit* caja = teclear(f, 21, "5");
    QTest::keyClick(caja, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
    EXPECT_EQ(TextoDe(f->findChild<QWidget*>("etiNombre_21")), "García");
}

TEST_F(EmpresasTest, RepairAsksShowsTheWaitBoxAndLeavesTheHandleClosed)
{
    auto w = conTallerAbierta();
    // The message boxes of the repair take the main window's caption as their title, so it is set
    // to a known text here and compared below.
    w->setWindowTitle("Kelvoran JURN. Empresa: 1 - Taller");

    dlg::Respuestas::encolar(dlg::Respuesta::No);
    w->Ejecutar("mnuHerReparar");
    EXPECT_TRUE(gBD && gBD->isOpen()) << "No changes nothing";

    bool esperaVista = false;
    dlg::Respuestas::encolar(dlg::Respuesta::Si);
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    // Nothing runs the event loop between the repair and the check, so this timer can only fire
    // inside the command. It therefore shows that the wait box was up while events were being
    // handled.
    QTimer::singleShot(0, [&] { esperaVista = frmMensaje::Instancia() != nullptr; });
    w->Ejecutar("mnuHerReparar");
    const auto& m = dlg::Respuestas::mostrados();
    // The list still holds the question answered No, so the second question is entry 1 and the
    // result entry 2.
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[1].texto, "Este proceso puede llevar varios minutos.\n¿Quiere realmente reparar la Base de Datos?");
    EXPECT_EQ(m[1].botones, dlg::Botones::SiNoCancelar);
    EXPECT_EQ(m[1].titulo, "Kelvoran JURN. Empresa: 1 - Taller");
    EXPECT_EQ(m[2].texto, "La base de datos se reparó con éxito.");
    EXPECT_TRUE(esperaVista);
    EXPECT_EQ(frmMensaje::Instancia(), nullptr);
    EXPECT_FALSE(dlg::CursorEsperaActivo());
    // The repair leaves the connection closed but keeps gRutaBD, and that path is what lets the
    // next window open the file again.
    EXPECT_FALSE(gBD && gBD->isOpen());
    EXPECT_EQ(gRutaBD, "01.MDB");
    // the next window opens the file again
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(textoCaja(f, 1), "Taller");
}

TEST_F(EmpresasTest, ACompanyRowWithoutARowShowsEveryInputDisabled)
{
    empresa(1, "Taller");
    AbrirEmpresa("01.MDB");
    // The company stays open with its table empty, so the window finds no row to show.
    gBD->execute("DELETE * FROM [Datos Empresa]");
    auto w = principal();
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    // A sample of boxes from both tabs. The state combo, the help and the exit stay enabled, so
    // the window can still be left.
    for (int i : {0, 1, 16, 18, 25})
        EXPECT_FALSE(f->bdCampo(i)->isEnabled()) << i;
    EXPECT_FALSE(f->chkRapidos->isEnabled());
    EXPECT_TRUE(f->comEstado->isEnabled());
    EXPECT_FALSE(f->findChild<QAction*>("guardar")->isEnabled());
    EXPECT_TRUE(f->findChild<QAction*>("ayuda")->isEnabled());
    EXPECT_TRUE(f->findChild<QAction*>("salir")->isEnabled());
}

TEST(FichaEmpresaTest, BoxesBecomeFieldsWithTheirConversions)
{
    // Only some boxes are filled in. The others keep their empty text and still have to come out
    // as fields, as "Razon Social" does below.
    shell::FichaEmpresa ficha;
    ficha.textos[0] = "3";
    ficha.textos[1] = "Taller";
    ficha.textos[4] = "";
    ficha.textos[16] = "línea 1\nlínea 2";
    ficha.textos[18] = "";
    ficha.textos[19] = "3";
    ficha.textos[21] = "12";
    ficha.estado = "Pendiente";
    ficha.ticketsRapidos = true;
    const FilaEmpresa fila = shell::FilaDesdeFicha(ficha);
    // Finds a converted field by its name. A missing one is recorded as a failure and gives an
    // empty value, so the remaining checks still run.
    auto valor = [&](const char* campo) {
        for (const auto& [n, v] : fila)
            if (n == QString::fromUtf8(campo))
                return v;
        ADD_FAILURE() << campo;
        return db::Variant();
    };
    EXPECT_EQ(valor("Codigo").toLong(), 3);
    EXPECT_EQ(valor("Codigo Postal").toLong(), 0) << "an empty postal code is stored as 0";
    EXPECT_EQ(valor("Decimales Euros").toLong(), 0);
    EXPECT_EQ(valor("Decimales Cantidades").toLong(), 3);
    EXPECT_EQ(valor("Cliente Tickets").toLong(), 12);
    EXPECT_EQ(valor("Observaciones").toString(), "línea 1\nlínea 2");
    EXPECT_EQ(valor("Razon Social").toString(), "");
    EXPECT_TRUE(valor("Tickets Rapidos").toBool());
    EXPECT_EQ(valor("Estado").toString(), "Pendiente");
    // All 26 fields are produced whether or not their box was filled in, so storing the result
    // also overwrites with empty values.
    EXPECT_EQ(fila.size(), 26u);
}

TEST_F(EmpresasTest, InsideTheCompanyWindowItsOwnAccessKeysWinOverTheMainMenus)
{
    auto w = conTallerAbierta();
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    // Focus and access keys work only in an active window, so the test waits for the activation
    // before sending any.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    f->bdCampo(1)->setFocus();
    auto* estado = f->findChild<QComboBox*>("comEstado");
    auto* rapidos = f->findChild<QCheckBox*>("chkRapidos");
    const bool rapidosAntes = rapidos->isChecked();
    // The cases depend on their order. C brings up the second tab, where E and R find their
    // fields; G goes back to the first, and there the same E no longer has a visible field and
    // opens the main menu.
    const struct
    {
        Qt::Key tecla;
        int pestana;             // the company window's tab after the key
        QWidget* foco;           // nullptr: any
        const char* menuAbierto; // the main menu that opens, or nullptr
    } casos[] = {
        {Qt::Key_C, 1, nullptr, nullptr},      // "&Configuración", not "&Compras"
        {Qt::Key_E, 1, estado, nullptr},       // "&Estado Predeterminado...", not "&Empresa"
        {Qt::Key_R, 1, rapidos, nullptr},      // "Tickets &Rapidos"
        {Qt::Key_G, 0, nullptr, nullptr},      // "&General"
        {Qt::Key_E, 0, nullptr, "mnuEmpresa"}, // the field is on a tab not shown: the menu's
        {Qt::Key_V, 0, nullptr, "mnuVentas"},  // a key the window does not have
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QKeySequence(c.tecla).toString().toStdString());
        QTest::keyClick(QApplication::focusWidget(), c.tecla, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(f->tabFichero->currentIndex(), c.pestana);
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), c.foco);
        }
        QWidget* desplegado = QApplication::activePopupWidget();
        EXPECT_EQ(desplegado, c.menuAbierto ? static_cast<QWidget*>(w->menu(c.menuAbierto)) : nullptr);
        // An open menu would take the next key, so it is closed and the focus goes back to a box
        // of the company window.
        if (desplegado) {
            desplegado->close();
            QApplication::processEvents();
            f->bdCampo(1)->setFocus();
        }
    }
    // The key for the check box toggles it as well as giving it the focus. It is pressed once, so
    // the state must be the opposite of the one at the start.
    EXPECT_NE(rapidos->isChecked(), rapidosAntes);
}

TEST_F(EmpresasTest, AWindowLargerThanTheWorkAreaIsReachedByScrolling)
{
    auto w = conTallerAbierta();
    w->resize(800, 560);
    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    QMdiArea* area = w->areaMdi();
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(sub, nullptr);
    // If the window fitted, there would be nothing to scroll and the rest would prove nothing, so
    // the test stops here instead.
    ASSERT_GT(sub->height(), area->viewport()->height()) << "the window must be taller than the area for this test";
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QApplication::processEvents();
    // Scrolling moves the child window inside the viewport, so its bottom edge is compared with
    // the viewport's own, in the same coordinates.
    EXPECT_LE(sub->geometry().bottom(), area->viewport()->rect().bottom()) << "its lower edge comes into view";
}

TEST_F(EmpresasTest, StatusHintsOfTheSelectorButtonsAndTheRecordToolbar)
{
    auto w = conTallerAbierta();
    w->show();
    QStringList pistas;
    alAbrirModal([&pistas](QWidget* s) {
        for (const char* nombre : {"btnAceptar", "btnCancelar"}) {
            // a move over a button, which the button passes on to the window
            auto* boton = s->findChild<QPushButton*>(nombre);
            const QPoint centro = boton->rect().center();
            QMouseEvent movimiento(QEvent::MouseMove, centro, boton->mapToGlobal(centro), Qt::NoButton, Qt::NoButton,
                                   Qt::NoModifier);
            QApplication::sendEvent(boton, &movimiento);
            // Read straight after each move and while the selector is still open, so every hint is
            // matched with its own button.
            pistas << shell::TextoPanelEstado(1);
        }
        s->close();
    });
    w->Ejecutar("mnuEmpSeleccion");
    EXPECT_EQ(pistas, (QStringList{"Seleciona los datos de la empresa resaltada de la lista.",
                                   "Finaliza este cuadro de diálogo sin seleccionar ninguna empresa."}));

    frmEmpresas* f = abrirFicha(w.get(), "mnuFicEmpresas");
    ASSERT_NE(f, nullptr);
    auto* barra = f->findChild<QToolBar*>("toolFichero");
    ASSERT_NE(barra, nullptr);
    QWidget* guardar = barra->widgetForAction(f->findChild<QAction*>("guardar"));
    QTest::mouseMove(guardar);
    EXPECT_EQ(shell::TextoPanelEstado(1), "Guarda los datos de la empresa actual en disco.");
    // The leave event is sent directly, so clearing the hint does not depend on where the real
    // pointer is.
    QEvent salida(QEvent::Leave);
    QApplication::sendEvent(guardar, &salida);
    EXPECT_EQ(shell::TextoPanelEstado(1), "") << "leaving the button clears its hint";
}

TEST_F(EmpresasTest, TheFirstSelectorStaysInTheMiddleOfTheMainWindowWhereverThatIsPlaced)
{
    empresa(1, "Taller");
    auto w = std::make_unique<frmJURN>();
    // Stands for "not measured yet": the wait further down ends once the action has replaced it.
    QPoint desvio(-1, -1);
    alAbrirModal([&](QWidget* s) {
        // the window system places the main window only now, after the first activation
        w->move(w->pos() + QPoint(120, 70));
        QApplication::processEvents();
        QWidget* area = w->areaMdi()->viewport();
        // Both centres are taken in screen coordinates, as the selector is a window of its own and
        // the work area is a widget inside another.
        desvio = s->frameGeometry().center() - area->mapToGlobal(area->rect().center());
        s->close();
    });
    // Here the selector comes from the activation that showing the window brings about, not from a
    // direct call as in arrancar(). It arrives through the event loop, hence the wait.
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desvio != QPoint(-1, -1); }));
    // Centres are whole pixels, and halving odd sizes rounds them, so a difference of up to 2 is
    // accepted.
    EXPECT_LE(std::abs(desvio.x()), 2);
    EXPECT_LE(std::abs(desvio.y()), 2);
}
