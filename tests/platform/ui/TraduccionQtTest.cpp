/*
 * Installs the translation, then reads texts from widgets that Qt itself fills. The chooser blocks
 * its caller, so a zero timer collects its labels and button tips from inside its event loop and
 * then rejects it, which makes AbrirFichero return an empty text. The edit menu is created and
 * read directly, without being shown.
 */
#include "platform/ui/TraduccionQt.h"
#include "platform/ui/Dialogos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

// Under Qt's Spanish translation, installed as the program installs it at start-up, the file chooser the program
// shows and the context menu of an edit box read Spanish.
TEST(TraduccionQtTest, TheFileChooserAndTheEditMenuReadSpanish)
{
    ASSERT_TRUE(dlg::InstalarTraduccionQt()) << "falta qtbase_es.qm (qt6-translations-l10n)";
    EXPECT_TRUE(dlg::InstalarTraduccionQt()); // a second call changes nothing

    QTemporaryDir carpeta;
    QStringList etiquetas;
    QStringList botones;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Object names from Qt's own file dialog. A label not found is skipped and shows as a
        // shorter list in the comparison below.
        for (const char* nombre : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (auto* l = d->findChild<QLabel*>(QString::fromLatin1(nombre)))
                etiquetas << l->text();
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (!b->toolTip().isEmpty())
                botones << b->toolTip();
        d->reject();
    });
    EXPECT_EQ(dlg::AbrirFichero("Imagen", "Archivos de imagen (*.bmp;*.jpg)|*.bmp;*.jpg", carpeta.path()), "");
    EXPECT_EQ(etiquetas, (QStringList{"Ver en:", "&Nombre de fichero:", "Ficheros de tipo:"}));
    EXPECT_TRUE(botones.contains("Atrás")) << botones.join(" | ").toStdString();

    QLineEdit caja;
    // The caller owns the menu Qt creates here.
    std::unique_ptr<QMenu> menu(caja.createStandardContextMenu());
    QStringList acciones;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            acciones << a->text().section(u'\t', 0, 0);
    // Shortcuts, which follow a tab in the action text, were cut off above.
    for (const char* t : {"&Deshacer", "&Copiar", "&Pegar"})
        EXPECT_TRUE(acciones.contains(QString::fromUtf8(t))) << acciones.join(" | ").toStdString();
}
