/*
 * Exercises the general options window against the settings store, from both ends. Each test may
 * seed some keys, opens the window through its menu entry, checks or edits its boxes, and closes
 * it so that it writes. The first two tests then read all twelve keys back as one list, while the
 * last follows a single text key. Seeding has to come before opening, since the boxes are checked
 * right after the window appears.
 */
#include "utilities/ui/frmOpcionesGenerales.h"

#include "platform/settings/Settings.h"
#include "utilities/EntornoUtilidades.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order matters: expected lists are compared by position, nine Si/No values first, then the
// three texts shown in bdCampo 7, 8 and 9.
const QStringList kClaves = {"Opciones/ComprobarNIF",
                             "Opciones/ComprobarDC",
                             "Opciones/ComprobarProvincia",
                             "OpcionesTPV/MostrarIVA",
                             "OpcionesTPV/PedirEntregaTickets",
                             "OpcionesTPV/NoAcumularCantidades",
                             "Opciones/ModificarFacturasAlbaranes",
                             "OpcionesTPV/AbrirTicketsInicio",
                             "OpcionesTPV/NoConfiguracionRegional",
                             "Opciones/TextoImpuesto1",
                             "Opciones/TextoImpuesto2",
                             "Opciones/TextoMonedaPrincipal"};

QStringList Guardadas()
{
    QStringList l;
    // Splits at the first slash, so "OpcionesTPV/MostrarIVA" reads key "MostrarIVA" of section
    // "OpcionesTPV". The fallback makes a key that was never written differ from one stored as
    // "No" or empty.
    for (const QString& c : kClaves)
        l << settings::GetSetting(c.section('/', 0, 0), c.section('/', 1), "<sin valor>");
    return l;
}

class frmOpcionesGeneralesTest : public EntornoUtilidades
{
protected:
    frmOpcionesGenerales* abrir()
    {
        auto* f = Menu<frmOpcionesGenerales>("mnuUtiOpcionesGenerales");
        // ASSERT_NE needs a function returning void, so this only records the failure; callers
        // assert again before they use the pointer.
        EXPECT_NE(f, nullptr);
        return f;
    }
};

} // namespace

TEST_F(frmOpcionesGeneralesTest, AFreshStoreShowsTheDefaultsAndClosingWritesAllTwelve)
{
    auto* f = abrir();
    ASSERT_NE(f, nullptr);
    for (const auto& [nombre, c] : f->casillas)
        EXPECT_FALSE(c->isChecked()) << nombre.toStdString();
    // Without this count, the loop above would pass on an empty map.
    EXPECT_EQ(f->casillas.size(), 9u);
    EXPECT_EQ(f->bdCampo.at(7)->text(), "IVA");
    EXPECT_EQ(f->bdCampo.at(8)->text(), "RE");
    EXPECT_EQ(f->bdCampo.at(9)->text(), "Euros");
    EXPECT_TRUE(SinRepetir(TeclasAcceso(f)));
    EXPECT_TRUE(Cerrar(f)); // the close box writes as "&Aceptar" does
    EXPECT_EQ(Guardadas(), (QStringList{"No", "No", "No", "No", "No", "No", "No", "No", "No", "IVA", "RE", "Euros"}));
}

TEST_F(frmOpcionesGeneralesTest, OnlySiTicksABoxAndAnEmptyTextWritesItsDefault)
{
    // The lower-case "si" leaves the box unticked, so closing rewrites it as "No", the first value
    // expected below.
    settings::SaveSetting("Opciones", "ComprobarNIF", "si");
    settings::SaveSetting("OpcionesTPV", "MostrarIVA", "Si");
    settings::SaveSetting("Opciones", "TextoMonedaPrincipal", "Pesos");
    auto* f = abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->casillas.at("chkNIF")->isChecked());
    EXPECT_TRUE(f->casillas.at("chkIVA")->isChecked());
    EXPECT_EQ(f->bdCampo.at(9)->text(), "Pesos");
    f->bdCampo.at(7)->clear();
    f->bdCampo.at(8)->setFocus();
    f->bdCampo.at(8)->selectAll();
    // Sent as key strokes so the box's length limit applies: "Recargo de" is exactly ten
    // characters.
    QTest::keyClicks(f->bdCampo.at(8), "Recargo de equivalencia");
    EXPECT_EQ(f->bdCampo.at(8)->text(), "Recargo de");
    f->casillas.at("chkAbrir")->setChecked(true);
    f->btnAceptar->setFocus();
    Tecla(f->btnAceptar, Qt::Key_Return);
    EXPECT_EQ(Abierta<frmOpcionesGenerales>(), nullptr);
    // The fourth value comes from the seeded "Si", the eighth from ticking chkAbrir, and "IVA"
    // replaces the cleared text.
    EXPECT_EQ(Guardadas(),
              (QStringList{"No", "No", "No", "Si", "No", "No", "No", "Si", "No", "IVA", "Recargo de", "Pesos"}));
}

TEST_F(frmOpcionesGeneralesTest, AStoredTextLongerThanItsBoxShowsAndIsWrittenBackWhole)
{
    settings::SaveSetting("Opciones", "TextoImpuesto1", "Impuesto General");
    auto* f = abrir();
    ASSERT_NE(f, nullptr);
    QLineEdit* caja = f->bdCampo.at(7);
    EXPECT_EQ(caja->text(), "Impuesto General");
    EXPECT_TRUE(Cerrar(f));
    EXPECT_EQ(settings::GetSetting("Opciones", "TextoImpuesto1"), "Impuesto General");
    // typing over it keeps to ten characters
    f = abrir();
    ASSERT_NE(f, nullptr);
    // Fetched again because the earlier pointer belongs to the window already closed.
    caja = f->bdCampo.at(7);
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, "Impuesto sobre el valor");
    EXPECT_EQ(caja->text(), "Impuesto s");
}
