/*
 * Works the backup window from its menu command and checks the archive, the messages and the state
 * of the company after a restore. The usual path is to back up a company with client 1, add client
 * 2, restore, and see client 2 gone and the company open again. Trabajar opens the window modally,
 * hands it to the test's job and closes it. Message boxes take their answers from a queue that has
 * to be filled before the click that raises them, and the texts shown pile up until limpiar is
 * called.
 */
#include "utilities/ui/frmCopiaSeguridad.h"

#include "common/AbrirEmpresa.h"
#include "platform/archive/Zip.h"
#include "platform/settings/Settings.h"
#include "support/AlTerminar.h"
#include "utilities/EntornoUtilidades.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class frmCopiaSeguridadTest : public EntornoUtilidades
{
protected:
    void SetUp() override
    {
        EntornoUtilidades::SetUp();
        ASSERT_TRUE(QDir(empresa_->carpeta()).mkdir("copias"));
        carpeta_ = empresa_->ruta("copias");
        // Client 1 belongs to the state that is backed up; clients added later must be gone after
        // a restore.
        empresa_->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Antes"}});
    }

    // Opens the window by its menu command and works it while it is shown modally.
    void Trabajar(const std::function<void(frmCopiaSeguridad*)>& trabajo)
    {
        // Stays false when no modal window comes up. Without the check at the end, the job's
        // expectations would be skipped and the test would still pass.
        bool trabajado = false;
        EnModal([this] { principal_->Ejecutar("mnuFicCopiasSeguridad"); },
                [&](QWidget* modal) {
                    auto* f = qobject_cast<frmCopiaSeguridad*>(modal);
                    EXPECT_NE(f, nullptr);
                    if (f) {
                        // Qt gives the keyboard focus to widgets of the active window, and one
                        // test depends on a box losing it.
                        f->activateWindow();
                        Procesar();
                        trabajo(f);
                        trabajado = true;
                        f->close();
                    }
                });
        Procesar();
        EXPECT_TRUE(trabajado);
    }

    QStringList Clientes() { return prueba::Filas(empresa_->bd(), "SELECT [Codigo] FROM [Clientes] ORDER BY 1"); }

    QString carpeta_;
};

} // namespace

TEST_F(frmCopiaSeguridadTest, ItOpensOnlyWhenNoOtherWindowIsLoaded)
{
    principal_->Ejecutar("mnuUtiAgenda");
    Procesar();
    Respuestas::encolar(Respuesta::Aceptar);
    // Run directly, not through Trabajar, because no backup window is expected to come up.
    principal_->Ejecutar("mnuFicCopiasSeguridad");
    Procesar();
    EXPECT_EQ(Respuestas::textos(),
              QStringList{"Debe cerrar primero todas las ventanas para hacer copias de seguridad."});
}

TEST_F(frmCopiaSeguridadTest, ABackupIsWrittenAndRestoredFromTheWindow)
{
    // Stored before the window opens, because both folder boxes are filled from it at the opening.
    settings::SaveSetting("Gestion", "CarpetaSeguridad", carpeta_);
    Trabajar([&](frmCopiaSeguridad* f) {
        EXPECT_EQ(f->windowTitle(), "Copias de Seguridad");
        EXPECT_EQ(f->etiNombre[0]->text(), "01.MDB");
        EXPECT_EQ(f->etiNombre[1]->text(), "Empresa de Prueba");
        EXPECT_EQ(f->bdCampo[0]->text(), carpeta_);
        EXPECT_EQ(f->bdCampo[1]->text(), carpeta_);
        EXPECT_EQ(f->tabFichero->currentIndex(), 0);
        EXPECT_TRUE(f->optVariosFicheros->isChecked());
        EXPECT_TRUE(f->comTamanoMaximo->isEnabled());
        EXPECT_EQ(f->comTamanoMaximo->objectName(), "comTamañoMaximo");
        f->optUnicoFichero->click();
        EXPECT_FALSE(f->comTamanoMaximo->isEnabled());
        EXPECT_TRUE(SinRepetir(TeclasAcceso(f))) << TeclasAcceso(f).join(",").toStdString();

        // Answers are used up in the order they are queued: Si starts the backup and Aceptar
        // dismisses the success message.
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar);
        f->btnZip->click();
        EXPECT_EQ(Respuestas::textos(), (QStringList{"¿Desea iniciar el proceso?", "Copia realizada correctamente."}));
        EXPECT_EQ(archivo::EntradasZip(carpeta_ + "/01.ZIP"), QStringList{"01.MDB"});

        // a second backup asks before it replaces the archive; No writes nothing
        Respuestas::limpiar();
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::No);
        f->btnZip->click();
        // The start question and the replace question make two; a third text would mean that the
        // backup had gone on after the No.
        EXPECT_EQ(Respuestas::textos().size(), 2);
        EXPECT_TRUE(Respuestas::textos()[1].contains("ya existe"));

        // This client is not in the archive, so its absence after the restore proves that the data
        // was really replaced.
        empresa_->insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Después"}});
        const auto principal = prueba::Conservar(gFrmPrincipal);
        // The caption is checked on the fixture's main window, so the global pointer has to lead
        // to that one during the restore.
        gFrmPrincipal = principal_;
        principal_->setWindowTitle("Kelvoran JURN");
        Respuestas::limpiar();
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar);
        f->tabFichero->setCurrentIndex(1);
        f->btnUnZip->click();
        EXPECT_EQ(Respuestas::textos(),
                  (QStringList{"¿Desea iniciar el proceso?", "Restauración realizada correctamente."}));
        EXPECT_EQ(Clientes(), QStringList{"1"});
        EXPECT_TRUE(gBD->isOpen());
        // the caption as the company selector writes it, with the restored company's code and name
        EXPECT_EQ(principal_->windowTitle(), "Kelvoran JURN. Empresa: 1 - Empresa de Prueba");

        // an archive that is not there: the extraction's message, and no success
        Respuestas::limpiar();
        // The archive is in copias, so the company's own folder holds no 01.ZIP.
        f->bdCampo[1]->setText(empresa_->carpeta());
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar);
        f->btnUnZip->click();
        ASSERT_EQ(Respuestas::mostrados().size(), 2);
        EXPECT_TRUE(Respuestas::mostrados()[1].texto.startsWith("Unzip: "));
        EXPECT_EQ(Respuestas::mostrados()[1].icono, dlg::Icono::Exclamacion);
    });
}

TEST_F(frmCopiaSeguridadTest, TheFolderLeftLastIsStoredAndEmptyFoldersAskNothing)
{
    Trabajar([&](frmCopiaSeguridad* f) {
        EXPECT_EQ(f->bdCampo[0]->text(), "a:\\");
        f->bdCampo[0]->clear();
        Respuestas::encolar(Respuesta::Aceptar);
        f->btnZip->click();
        EXPECT_EQ(Respuestas::textos(), QStringList{"Debe especificar una carpeta de destino."});
        f->tabFichero->setCurrentIndex(1);
        f->bdCampo[1]->clear();
        Respuestas::encolar(Respuesta::Aceptar);
        f->btnUnZip->click();
        // The text about the destination folder is still recorded, hence last().
        EXPECT_EQ(Respuestas::textos().last(), "Debe especificar una carpeta de origen.");

        // the origin box, typed and left, is the box that loses the focus last
        f->bdCampo[1]->setFocus();
        f->bdCampo[1]->setText(carpeta_);
        // Moving the focus, without a click, makes the box store its folder and starts no restore.
        // The setting is read while the window is still open, so the storing does not wait for the
        // closing.
        f->btnUnZip->setFocus();
        EXPECT_EQ(settings::GetSetting("Gestion", "CarpetaSeguridad"), carpeta_);
    });
    Respuestas::limpiar();
    // and the next opening shows it in both boxes
    Trabajar([&](frmCopiaSeguridad* f) {
        EXPECT_EQ(f->bdCampo[0]->text(), carpeta_);
        EXPECT_EQ(f->bdCampo[1]->text(), carpeta_);
    });
}

// A restore whose opening of the company afterwards fails has taken effect: the success is said, and then why the
// company is not open again (a busy file in its own words).
TEST_F(frmCopiaSeguridadTest, ARestoreWhoseOpeningAfterwardsFailsIsSaidMadeAndThenWhy)
{
    settings::SaveSetting("Gestion", "CarpetaSeguridad", carpeta_);
    const QString hecha = "Restauración realizada correctamente.\n";
    // Each case pairs the company row that goes into the archive with the locking applied during
    // the restore. In "busy" the row is good (2) but its reading is blocked; in "failing" nothing
    // is blocked and the archived Null makes the opening fail by itself.
    const struct
    {
        const char* caso;
        const char* decimales; // of the company row in the archive
        int bloqueos;          // of the opening's reading of the company row
        QString despues;
    } casos[] = {
        {"busy", "2", 2,
         "El fichero de empresa lo está usando otro usuario u otra ventana: la empresa se leerá de nuevo cuando la "
         "vuelva a abrir."},
        {"failing", "Null", 0, "La empresa no se ha podido abrir de nuevo: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The case before ends with the company not open, and the next statement needs its handle.
        AsegurarBDEmpresa();
        empresa_->bd().execute(QStringLiteral("UPDATE [Datos Empresa] SET [Decimales Euros] = %1").arg(c.decimales));
        // An archive left by the previous case would bring up the replace question, for which no
        // answer is queued.
        QFile::remove(carpeta_ + "/01.ZIP");
        Trabajar([&](frmCopiaSeguridad* f) {
            Respuestas::encolar(Respuesta::Si);
            Respuestas::encolar(Respuesta::Aceptar);
            f->btnZip->click();
            // The live row is mended once the archive is made, so a Null can come back only
            // through the restore.
            empresa_->bd().execute("UPDATE [Datos Empresa] SET [Decimales Euros] = 2");
            empresa_->insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Después"}});
            Respuestas::limpiar();
            Respuestas::encolar(Respuesta::Si);
            Respuestas::encolar(Respuesta::Aceptar);
            f->tabFichero->setCurrentIndex(1);
            {
                // The lock lasts just for the click; with bloqueos at 0 the pointer stays null and
                // nothing is blocked.
                std::unique_ptr<BloqueoEnSentencia> bloqueo;
                if (c.bloqueos)
                    bloqueo =
                        std::make_unique<BloqueoEnSentencia>(empresa_->ruta(), "FROM [Datos Empresa]", 3, c.bloqueos);
                f->btnUnZip->click();
            }
            const QStringList textos = Respuestas::textos();
            ASSERT_EQ(textos.size(), 2) << textos.join("|").toStdString();
            EXPECT_EQ(textos[0], "¿Desea iniciar el proceso?");
            EXPECT_TRUE(textos[1].startsWith(hecha + c.despues)) << textos[1].toStdString();
            // For this case despues ends in a colon and is only the start of the message, so a
            // longer text means that a reason follows.
            if (!c.bloqueos) {
                EXPECT_GT(textos[1].size(), (hecha + c.despues).size()) << "the reason is given";
            }
            Respuestas::limpiar();
        });
        // the copy is in; its company row is mended for the next opening
        auto bd = db::Database::open(empresa_->ruta());
        EXPECT_EQ(prueba::Filas(*bd, "SELECT [Codigo] FROM [Clientes] ORDER BY 1"), QStringList{"1"});
        bd->execute("UPDATE [Datos Empresa] SET [Decimales Euros] = 2");
        bd->close();
    }
    AsegurarBDEmpresa();
}
