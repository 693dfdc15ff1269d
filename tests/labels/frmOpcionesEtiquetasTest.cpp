/*
 * Drives the label options dialog with simulated keys and clicks and checks the text it shows and
 * the settings it stores. The fixture fills the shared printer font list, opens the dialog by its
 * name and keeps it in a guarded pointer, so that a test can close it and open a second one that
 * reads the stored settings again. Typing goes through teclear, which ends with Enter, and the
 * last test opens the dialog from a label window, where it runs modally.
 */
#include "EntornoVentanasEtiquetas.h"

#include "labels/ui/frmOpcionesEtiquetas.h"

#include <QCheckBox>

using namespace etiquetas;

namespace {

class frmOpcionesEtiquetasTest : public EntornoVentanasEtiquetas
{
protected:
    void SetUp() override
    {
        EntornoVentanasEtiquetas::SetUp();
        gFuentesImpresora.vaciar(); // a printer whose list begins with another font than Arial
        for (const char* f : {"Courier New", "Arial", "Times New Roman"})
            gFuentesImpresora.agregar(QString::fromLatin1(f));
    }
    void TearDown() override
    {
        delete dialogo.data();
        EntornoVentanasEtiquetas::TearDown();
    }
    frmOpcionesEtiquetas* abrirDialogo()
    {
        // The old dialog goes first, so the new one must take its values from the settings; on the
        // first call the pointer is null and delete does nothing.
        delete dialogo.data();
        dialogo = qobject_cast<frmOpcionesEtiquetas*>(ventanas::Crear("frmOpcionesEtiquetas"));
        // Tests look at the dialog after Aceptar or Esc has closed it; deletion on close would
        // leave the pointer null by then.
        dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
        dialogo->show();
        QApplication::setActiveWindow(dialogo);
        Procesar();
        return dialogo;
    }
    QLineEdit* caja(int i) const { return dialogo->bdCampo[size_t(i)]; }
    // Types into box i and leaves it with Enter, as the clerk does.
    void teclear(int i, const QString& texto) const
    {
        caja(i)->setFocus();
        caja(i)->selectAll();
        // Backspace clears the selected text even when texto is empty, since keyClicks would then
        // send no key at all.
        QTest::keyClick(caja(i), Qt::Key_Backspace);
        QTest::keyClicks(caja(i), texto);
        QTest::keyClick(caja(i), Qt::Key_Return);
        Procesar();
    }
    QPointer<frmOpcionesEtiquetas> dialogo;
};

} // namespace

TEST_F(frmOpcionesEtiquetasTest, WithNothingStoredItShowsTheDefaultsAndArial)
{
    abrirDialogo();
    EXPECT_EQ(dialogo->windowTitle(), "Opciones de Etiquetas");
    QStringList cajas;
    for (int i = 0; i < kCajasHoja; ++i)
        cajas.append(caja(i)->text());
    EXPECT_EQ(cajas, (QStringList{"210", "297", "9", "0", "0", "8", "70", "35", "1", "1", "1", "1", "0", "0", "10"}));
    EXPECT_EQ(dialogo->comFuente->currentText(), "Arial");
    EXPECT_EQ(dialogo->comFuente->count(), 3);
    EXPECT_FALSE(dialogo->chkNegrita->isChecked() || dialogo->chkCursiva->isChecked() ||
                 dialogo->chkSubrayado->isChecked());
    EXPECT_TRUE(TeclasRepetidas(dialogo).isEmpty());
    EXPECT_EQ(foco(), caja(0)->objectName());
}

TEST_F(frmOpcionesEtiquetasTest, WhatIsTypedIsShownAsStoredAndReadBackNextTime)
{
    abrirDialogo();
    teclear(0, "1000");
    EXPECT_EQ(caja(0)->text(), "1.000");
    EXPECT_EQ(foco(), caja(1)->objectName()); // Enter went on to the next box
    teclear(6, "70.5");                              // the point typed becomes a comma
    EXPECT_EQ(caja(6)->text(), "70,5");
    // A lone minus holds no number and becomes 0, while the emptied box below stays empty and is
    // stored so.
    teclear(2, "-");
    EXPECT_EQ(caja(2)->text(), "0");
    teclear(7, "");
    EXPECT_EQ(caja(7)->text(), "");
    teclear(14, "1a2.");
    EXPECT_EQ(caja(14)->text(), "12"); // the font size takes digits only
    dialogo->comFuente->setCurrentText("Courier New");
    dialogo->chkSubrayado->setChecked(true);
    // Aceptar while a box is being typed in: what is typed counts.
    caja(3)->setFocus();
    QTest::keyClicks(caja(3), "5000");
    dialogo->btnAceptar->click();
    Procesar();
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiTamañoPagAncho"), "1.000");
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiMargenPagIzquierdo"), "5.000");
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiTamañoEtiAncho"), "70,5");
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiTamañoEtiAlto"), "");
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiNombreFuente"), "Courier New");
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiSubrayadoFuente"), "Si");
    // The stored "1.000" must be read back as one thousand, its point taken as a separator and not
    // as a decimal sign.
    EXPECT_EQ(LeerHojaEtiquetas().mm[PaginaAncho], 1000.0f);
    EXPECT_EQ(LeerHojaEtiquetas().mm[EtiquetaAncho], 70.5f);

    // Next time: the values as stored, the emptied box with its default, the stored font although it is the first
    // of the printer's list.
    abrirDialogo();
    EXPECT_EQ(caja(0)->text(), "1.000");
    EXPECT_EQ(caja(2)->text(), "0");
    EXPECT_EQ(caja(7)->text(), "35");
    EXPECT_EQ(dialogo->comFuente->currentText(), "Courier New");
    EXPECT_TRUE(dialogo->chkSubrayado->isChecked());

    // A font the printer does not list is shown and kept, not replaced by another one.
    settings::SaveSetting("Etiquetas", "EtiNombreFuente", "Verdana");
    abrirDialogo();
    EXPECT_EQ(dialogo->comFuente->currentText(), "Verdana");

    // Esc closes without storing.
    teclear(0, "300");
    // Enter in box 0 moved the focus to box 1, so Esc goes there.
    QTest::keyClick(caja(1), Qt::Key_Escape);
    Procesar();
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiTamañoPagAncho"), "1.000");
}

TEST_F(frmOpcionesEtiquetasTest, TheSpinButtonsStepWithinTheirRange)
{
    abrirDialogo();
    // A step ends on a whole number inside the limits: 98,5 up gives 99, 70,5 down gives 70, and
    // 999 up stays at 999. Text without a number counts as 0, so x up gives 1.
    const struct
    {
        int caja;
        const char* texto;
        int paso;
        const char* resultado;
    } casos[] = {{0, "999", 1, "999"}, {0, "1", -1, "1"},  {2, "0", -1, "0"},     {2, "98,5", 1, "99"},
                 {6, "70,5", -1, "70"}, {14, "6", -1, "6"}, {14, "10", 1, "11"}, {12, "x", 1, "1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        caja(c.caja)->setText(c.texto);
        caja(c.caja)->setFocus();
        QTest::keyClick(caja(c.caja), c.paso > 0 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(caja(c.caja)->text(), c.resultado);
    }
    caja(7)->setText("35");
    QTest::mouseClick(dialogo->findChild<QWidget*>("updownCampo_7_Arriba"), Qt::LeftButton);
    EXPECT_EQ(caja(7)->text(), "36");
}

TEST_F(frmOpcionesEtiquetasTest, TheOptionsButtonOfALabelWindowOpensTheDialogAndEnterPressesItsFocusedButton)
{
    abrir("frmEtiquetas", {{"tabla", "Solo"}});
    bool visto = false;
    // The click below does not return while the modal dialog is open, so the checks are queued
    // beforehand and run inside its event loop. An ASSERT here leaves just the lambda, which is
    // why visto is checked afterwards.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmOpcionesEtiquetas*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        visto = true;
        EXPECT_EQ(d->focusWidget(), d->bdCampo[0]);
        QTest::keyClicks(d->bdCampo[0], "1500");
        d->btnAceptar->setFocus();
        QTest::keyClick(d->btnAceptar, Qt::Key_Return); // a focused button takes Enter as a press
        if (d->isVisible()) {
            ADD_FAILURE() << "Enter did not press Aceptar";
            // Without this close the modal loop would go on and the test would hang.
            d->reject();
        }
    });
    QTest::mouseClick(boton("btnOpciones"), Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiTamañoPagAncho"), "1.500");
}
