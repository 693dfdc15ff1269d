/*
 * Imports records from a second company file into the open one through the import window, and
 * checks the questions asked, the messages and the articles that result. The fixture creates the
 * origin, 02.MDB, beside the target, with one article key in common and one of its own. A test
 * opens the window by its menu command, names the origin with Origen or the file button, queues
 * the answers and presses btnProcesar. Articulos then reads the target table, which shows what was
 * written whatever the messages say.
 */
#include "utilities/ui/frmImportacionDatos.h"

#include "utilities/EntornoUtilidades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class frmImportacionDatosTest : public EntornoUtilidades
{
protected:
    void SetUp() override
    {
        EntornoUtilidades::SetUp();
        empresa_->crearFichero("02.MDB", 2, "Origen");
        // A1 is in both files with different descriptions and B2 just in the origin, so the
        // article list tells the outcomes apart: "Del destino" means that A1 was kept, "Del
        // origen" that it was overwritten, and B2 that new records came in.
        prueba::EnFichero(empresa_->ruta("02.MDB"), [](db::Database& bd) {
            bd.execute("UPDATE [Datos Empresa] SET [Razon Social] = 'Origen S.L.'");
            prueba::Insertar(bd, "Articulos", {{"Referencia", "A1"}, {"Descripcion", "Del origen"}, {"PVP 1", 2.5f}});
            prueba::Insertar(bd, "Articulos", {{"Referencia", "B2"}, {"Descripcion", "Nuevo"}});
        });
        empresa_->insertar("Articulos", {{"Referencia", "A1"}, {"Descripcion", "Del destino"}});
    }

    frmImportacionDatos* abrir()
    {
        auto* f = Menu<frmImportacionDatos>("mnuUtiImportacionDatos");
        // ASSERT cannot be used in a function that returns a value, so the callers check the
        // pointer themselves before they use it.
        EXPECT_NE(f, nullptr);
        return f;
    }

    // The origin typed and left with Enter, as a clerk does.
    static void Origen(frmImportacionDatos* f, const char* fichero)
    {
        f->bdCampo->setFocus();
        QTest::keyClicks(f->bdCampo, fichero);
        // Enter moves the focus on, and by then the labels have been filled from the file.
        Tecla(f->bdCampo, Qt::Key_Return);
    }

    QStringList Articulos()
    {
        return prueba::Filas(empresa_->bd(), "SELECT [Referencia], [Descripcion] FROM [Articulos] ORDER BY 1");
    }
};

} // namespace

TEST_F(frmImportacionDatosTest, TheOriginIsShownAndARunAsksEachExistingKeyBeforeWriting)
{
    auto* f = abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->comFichero->count(), 10);
    EXPECT_EQ(f->comFichero->currentText(), "Articulos");
    EXPECT_EQ(f->comSobreescribir->currentText(), "Si");
    EXPECT_TRUE(f->chkPrecios->isEnabled());
    EXPECT_TRUE(f->chkResumen->isChecked());
    EXPECT_FALSE(f->pbTraspaso->isVisible());
    EXPECT_TRUE(SinRepetir(TeclasAcceso(f)));

    Origen(f, "02.MDB");
    EXPECT_EQ(f->etiNombre[0]->text(), "2");
    EXPECT_EQ(f->etiNombre[1]->text(), "Origen");
    EXPECT_EQ(f->etiNombre[2]->text(), "Origen S.L.");
    EXPECT_EQ(f->etiNombre[3]->text(), "2024");
    EXPECT_NE(Foco(), f->bdCampo); // Enter moved on

    // any other table locks and unticks the prices-only box
    f->chkPrecios->setChecked(true);
    f->comFichero->setCurrentText("Clientes");
    EXPECT_FALSE(f->chkPrecios->isEnabled());
    EXPECT_FALSE(f->chkPrecios->isChecked());
    f->comFichero->setCurrentText("Articulos");
    EXPECT_TRUE(f->chkPrecios->isEnabled());
    EXPECT_FALSE(f->chkPrecios->isChecked());

    f->comSobreescribir->setCurrentText("Preguntar");
    // Si starts the run, No keeps the target's A1, and Aceptar closes the summary. B2 is new to
    // the target and asks nothing, which gives the total of 1.
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::No);
    Respuestas::encolar(Respuesta::Aceptar);
    f->btnProcesar->click();
    Procesar();
    EXPECT_EQ(Respuestas::textos(),
              (QStringList{"¿Confirma el inicio del proceso?",
                           "El registro con código A1 ya existe.\n¿Lo desea sobreescribir?",
                           "Importación finalizada correctamente.\nTotal de Articulos importados: 1"}));
    EXPECT_EQ(Articulos(), (QStringList{"A1|Del destino", "B2|Nuevo"}));
    EXPECT_FALSE(f->pbTraspaso->isVisible());
    EXPECT_EQ(Pista(), "");

    // the shared handle stays open when the window closes
    EXPECT_TRUE(Cerrar(f));
    ASSERT_TRUE(gBD);
    EXPECT_TRUE(gBD->isOpen());
}

TEST_F(frmImportacionDatosTest, MissingOriginsAndFailuresGiveTheirMessagesAndNoFinalOne)
{
    auto* f = abrir();
    ASSERT_NE(f, nullptr);
    // With no origin the refusal comes in place of the start question, so one answer is enough.
    Respuestas::encolar(Respuesta::Aceptar);
    f->btnProcesar->click();
    Procesar();
    EXPECT_EQ(Respuestas::textos(), QStringList{"Debe elegir alguna empresa de origen para importar."});

    // a file that is no company: the labels stay empty, the name stays, and the run fails without a final message
    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::Aceptar);
    // The fixture makes no 03.MDB, so the error comes already on leaving the box, before any run.
    Origen(f, "03.MDB");
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith("Se ha producido el error nº"));
    EXPECT_EQ(f->etiNombre[1]->text(), "");
    EXPECT_EQ(f->bdCampo->text(), "03.MDB");
    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::Si);
    // This answer is for the error message. A third text would mean that the final message had
    // been shown in spite of the failure.
    Respuestas::encolar(Respuesta::Aceptar);
    f->btnProcesar->click();
    Procesar();
    ASSERT_EQ(Respuestas::textos().size(), 2);
    EXPECT_TRUE(Respuestas::textos()[1].startsWith("Se ha producido el error nº"));
    EXPECT_EQ(Articulos(), QStringList{"A1|Del destino"});

    // No to the question writes nothing
    Respuestas::limpiar();
    f->bdCampo->setText("02.MDB");
    Respuestas::encolar(Respuesta::No);
    f->btnProcesar->click();
    Procesar();
    EXPECT_EQ(Respuestas::textos(), QStringList{"¿Confirma el inicio del proceso?"});
    EXPECT_EQ(Articulos(), QStringList{"A1|Del destino"});

    // the summary box unticked: the final message alone
    Respuestas::limpiar();
    // Overwriting is still at its default, Si, so A1 is replaced without a question and two
    // answers cover the run.
    f->chkResumen->setChecked(false);
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    f->btnProcesar->click();
    Procesar();
    EXPECT_EQ(Respuestas::textos().last(), "Importación finalizada correctamente.");
    EXPECT_EQ(Articulos(), (QStringList{"A1|Del origen", "B2|Nuevo"}));
}

TEST_F(frmImportacionDatosTest, TheFileButtonTakesTheChosenFileAndMovesOn)
{
    auto* f = abrir();
    ASSERT_NE(f, nullptr);
    // The queued path takes the place of the user's choice in the file dialog.
    Respuestas::encolar(empresa_->ruta("02.MDB"));
    f->btnAbrir->click();
    Procesar();
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(Respuestas::mostrados()[0].titulo, "Abrir Empresa");
    EXPECT_EQ(f->bdCampo->text(), empresa_->ruta("02.MDB"));
    EXPECT_EQ(f->etiNombre[1]->text(), "Origen");
    // Choosing a file must leave the process's current directory at the program folder.
    EXPECT_EQ(QDir::currentPath(), QDir(gCarpetaPrograma).absolutePath());
}
