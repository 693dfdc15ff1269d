/*
 * Drives the folder chooser as a user does, by keys and clicks, and checks the folder it gives
 * back. The fixture makes a temporary tree with dos and uno/dentro, and Elegir passes EnModal two
 * callables: one runs the dialog, the other works it while it is up. What the dialog returned
 * comes back as a map holding Eleccion and Resultado. One test goes through ElegirCarpeta instead,
 * where the choice shows up in a line edit.
 */
#include "utilities/ui/frmCarpetas.h"

#include "common/BusquedaControles.h"
#include "common/RutinasVentana.h"
#include "utilities/EntornoUtilidades.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class frmCarpetasTest : public EntornoUtilidades
{
protected:
    void SetUp() override
    {
        EntornoUtilidades::SetUp();
        // The names sort as dos, uno, which lets the tests address rows from the end of the list;
        // dentro gives uno something to show once it is opened.
        ASSERT_TRUE(QDir(raiz_.path()).mkpath("dos"));
        ASSERT_TRUE(QDir(raiz_.path()).mkpath("uno/dentro"));
    }

    // The chooser shown as ElegirCarpeta shows it, worked by `trabajo` while it is up.
    QVariantMap Elegir(const QString& carpeta, const std::function<void(frmCarpetas*)>& trabajo)
    {
        QVariantMap r;
        EnModal(
            [&] {
                r = EjecutarDialogo("frmCarpetas", {{"carpeta", carpeta}}, {"Eleccion", "Resultado"});
            },
            [&](QWidget* modal) {
                auto* c = qobject_cast<frmCarpetas*>(modal);
                EXPECT_NE(c, nullptr);
                if (c)
                    trabajo(c);
                // The dialog is still running its modal loop here. A job that did not close it,
                // perhaps because an ASSERT ended the job early, would leave the test waiting;
                // rejecting ends the loop.
                if (modal->isVisible())
                    static_cast<QDialog*>(modal)->reject();
            });
        return r;
    }

    static QStringList Lista(frmCarpetas* c)
    {
        QStringList l;
        for (int i = 0; i < c->dirCarpetas->count(); ++i)
            l << c->dirCarpetas->item(i)->text().trimmed();
        return l;
    }

    QTemporaryDir raiz_;
};

} // namespace

TEST_F(frmCarpetasTest, EnterOpensAFolderAndAcceptGivesTheFolderTheListIsOpenedAt)
{
    const QString raiz = QDir(raiz_.path()).absolutePath();
    const QVariantMap r = Elegir(raiz, [&](frmCarpetas* c) {
        EXPECT_EQ(c->windowTitle(), "Seleccionar Carpeta");
        EXPECT_EQ(c->carpetaActual(), raiz);
        // The opened folder comes right before its subfolders at the end of the list. Rows ahead
        // of these three are left out, as they depend on where the temporary folder lies.
        EXPECT_EQ(Lista(c).mid(Lista(c).size() - 3), (QStringList{QFileInfo(raiz).fileName(), "dos", "uno"}));
        EXPECT_GT(c->driveCarpetas->count(), 0);
        // highlighting a folder does not open it
        c->dirCarpetas->setCurrentRow(c->dirCarpetas->count() - 1);
        EXPECT_EQ(c->carpetaActual(), raiz);
        Tecla(c->dirCarpetas, Qt::Key_Return);
        EXPECT_EQ(c->carpetaActual(), raiz + "/uno");
        EXPECT_TRUE(c->isVisible()); // Enter in the list opens; it does not accept
        EXPECT_EQ(Lista(c).last(), "dentro");
        c->btnAceptar->click();
    });
    EXPECT_TRUE(r.value("Eleccion").toBool());
    EXPECT_EQ(r.value("Resultado").toString(), QDir::toNativeSeparators(raiz + "/uno"));

    // Esc gives no folder
    const QVariantMap cancelado = Elegir(raiz, [&](frmCarpetas* c) { Tecla(c->dirCarpetas, Qt::Key_Escape); });
    EXPECT_FALSE(cancelado.value("Eleccion").toBool());
    EXPECT_EQ(cancelado.value("Resultado").toString(), "");
}

TEST_F(frmCarpetasTest, AFolderThatIsNotThereIsSaidAndTheChooserStaysUsable)
{
    // Queued before the dialog opens, since the message comes up during the opening, ahead of the
    // job.
    Respuestas::encolar(Respuesta::Aceptar);
    const QVariantMap r = Elegir("a:\\", [&](frmCarpetas* c) {
        ASSERT_EQ(Respuestas::textos().size(), 1);
        EXPECT_TRUE(Respuestas::textos()[0].contains("No se encuentra la carpeta a:\\"));
        EXPECT_GT(c->dirCarpetas->count(), 0);
        c->btnCancelar->click();
    });
    EXPECT_FALSE(r.value("Eleccion").toBool());
}

TEST_F(frmCarpetasTest, ElegirCarpetaPutsTheChosenFolderIntoTheBox)
{
    QLineEdit caja;
    caja.setText(QDir(raiz_.path()).absolutePath());
    caja.show();
    EnModal([&] { ElegirCarpeta(&caja); },
            [&](QWidget* modal) {
                auto* c = qobject_cast<frmCarpetas*>(modal);
                ASSERT_NE(c, nullptr);
                // The rows end in the folder itself, dos and uno, so count - 2 is dos.
                c->dirCarpetas->setCurrentRow(c->dirCarpetas->count() - 2); // "dos"
                Tecla(c->dirCarpetas, Qt::Key_Return);
                c->btnAceptar->click();
            });
    EXPECT_EQ(caja.text(), QDir::toNativeSeparators(QDir(raiz_.path()).absolutePath() + "/dos"));
    // Browsing must leave the process's current directory at the program folder.
    EXPECT_EQ(QDir::currentPath(), QDir(gCarpetaPrograma).absolutePath());
}

TEST_F(frmCarpetasTest, TypingTheFirstLetterOfAFolderMovesToIt)
{
    ASSERT_TRUE(QDir(raiz_.path()).mkpath("gamma"));
    const QString raiz = QDir(raiz_.path()).absolutePath();
    const QVariantMap r = Elegir(raiz, [&](frmCarpetas* c) {
        c->dirCarpetas->setFocus();
        // Of the subfolders dos, gamma and uno, gamma is the one that begins with this letter.
        Tecla(c->dirCarpetas, Qt::Key_G);
        ASSERT_NE(c->dirCarpetas->currentItem(), nullptr);
        EXPECT_EQ(c->dirCarpetas->currentItem()->text(), "gamma");
        Tecla(c->dirCarpetas, Qt::Key_Return);
        c->btnAceptar->click();
    });
    EXPECT_EQ(r.value("Resultado").toString(), QDir::toNativeSeparators(raiz + "/gamma"));
}
