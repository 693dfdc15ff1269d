#include "common/iban.h"
#include "platform/settings/Settings.h"
#include "support/DialogosPrueba.h"
#include "support/QtPrinters.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DigitosControlTest, SpanishAccountCodes)
{
    struct Caso
    {
        const char* entidadSucursal;
        const char* cuenta;
        const char* digitos;
    } casos[] = {{"21000418", "0200051332", "45"},
                 {"20770024", "3102575766", "00"},
                 {"00000000", "0000000000", "00"},
                 {"00000000", "0000000001", "05"},
                 {"00000000", "0000000002", "01"},
                 // not right-aligned: a short text is weighted from its first position
                 {"2100", "0200051332", "65"},
                 {"", "", "00"},
                 // a blank counts as nothing: here it stands where a zero would
                 {"2100 418", "0200051332", "45"}};
    for (const auto& c : casos)
        EXPECT_EQ(DigitosControl(c.entidadSucursal, c.cuenta), QString(c.digitos))
            << c.entidadSucursal << " " << c.cuenta;
    QLineEdit dc;
    DigitosControlCCC(&dc, "21000418", "0200051332");
    EXPECT_EQ(dc.text(), QString("45"));
}

class ComprobarDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        settings::UsarCarpeta(carpeta.path());
        settings::DeleteSetting("Opciones", "ComprobarDC");
    }
    void TearDown() override
    {
        settings::DeleteSetting("Opciones", "ComprobarDC");
        settings::UsarCarpeta(QString());
    }
    QTemporaryDir carpeta;
    DialogosPrueba dialogos;
    QLineEdit dc;
};

TEST_F(ComprobarDCTest, ChecksTheTypedDigitsWhenTheSettingIsSi)
{
    settings::SaveSetting("Opciones", "ComprobarDC", "Si");
    dc.setText("5");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_FALSE(ComprobarDC(&dc, "00000000", "0000000001"));
    EXPECT_EQ(dc.text(), QString("5"));
    ASSERT_EQ(dlg::Respuestas::mostrados().size(), 1);
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].texto,
              QString("Error, el dígito de control no es correcto. Revise todos los campos bancarios."));
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].icono, dlg::Icono::Critico);
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].titulo, settings::TituloAplicacion());

    dc.setText("05");
    EXPECT_TRUE(ComprobarDC(&dc, "00000000", "0000000001"));
    EXPECT_EQ(dlg::Respuestas::mostrados().size(), 1);
}

TEST_F(ComprobarDCTest, WritesTheDigitsOtherwise)
{
    for (const char* valor : {"", "No", "si"}) {
        if (*valor)
            settings::SaveSetting("Opciones", "ComprobarDC", valor);
        dc.setText("5");
        EXPECT_TRUE(ComprobarDC(&dc, "00000000", "0000000001")) << valor;
        EXPECT_EQ(dc.text(), QString("05")) << valor;
    }
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

TEST(CalculoIBANTest, CheckDigits)
{
    struct Caso
    {
        const char* cuenta;
        const char* pais;
        const char* iban;
    } casos[] = {{"21000418450200051332", "es", "ES91"},
                 {"21000418450200051332", "ES", "ES91"},
                 {"2100 0418 4502 0005 1332", "ES", "ES91"},
                 {"20770024003102575766", "ES", "ES76"},
                 {"370400440532013000", "DE", "DE89"},
                 // an account longer than 23 digits takes part whole
                 {"109010140000071219812874", "PL", "PL61"},
                 {"21000418450200051332", "", "10"},
                 {"   ", "ES", "ES82"},
                 {"", "ES", ""},
                 {"2100041845020005133A", "ES", "ZZZZ"},
                 {"21000418450200051332", "E1", "ZZZZ"}};
    for (const auto& c : casos)
        EXPECT_EQ(CalculoIBAN(c.cuenta, c.pais), QString(c.iban)) << c.cuenta << " " << c.pais;
}

TEST(FormatoIBANTest, GroupsOfFour)
{
    struct Caso
    {
        const char* texto;
        const char* esperado;
    } casos[] = {{"ES9121000418450200051332", "ES91 2100 0418 4502 0005 1332"},
                 {"ES7620770024003102575766", "ES76 2077 0024 0031 0257 5766"},
                 {"ABCDE", "ABCD E"},
                 {"ABCD", "ABCD"},
                 {"AB", "AB"},
                 {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(FormatoIBAN(c.texto), QString(c.esperado)) << c.texto;
}

TEST(CalculoIBANTest, AccountDigitsAndIbanTogether)
{
    const QString entidadSucursal = "21000418";
    const QString cuenta = "0200051332";
    const QString ccc = entidadSucursal + DigitosControl(entidadSucursal, cuenta) + cuenta;
    EXPECT_EQ(FormatoIBAN(CalculoIBAN(ccc, "ES") + ccc), QString("ES91 2100 0418 4502 0005 1332"));
}
