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

// The published example IBAN of each SEPA country (its check digits verified apart), and what a slip of the clerk's
// makes of it: a digit changed, a letter changed, a character dropped or one too many. Only the example itself is
// valid; a letter changed where the account has none changes the country.
TEST(ValidarIBANTest, TheExampleOfEachSepaCountryAndItsSlips)
{
    const char* const ejemplos[] = {
        "AD1200012030200359100100",     "AL47212110090000000235698741",
        "AT611904300234573201",         "BE68539007547034",
        "BG80BNBG96611020345678",       "CH9300762011623852957",
        "CY17002001280000001200527600", "CZ6508000000192000145399",
        "DE89370400440532013000",       "DK5000400440116243",
        "EE382200221020145685",         "ES9121000418450200051332",
        "FI2112345600000785",           "FR1420041010050500013M02606",
        "GB29NWBK60161331926819",       "GB82WEST12345698765432",
        "GI75NWBK000000007099453",      "GR1601101250000000012300695",
        "HR1210010051863000160",        "HU42117730161111101800000000",
        "IE29AIBK93115212345678",       "IS140159260076545510730339",
        "IT60X0542811101000000123456",  "LI21088100002324013AA",
        "LT121000011101001000",         "LU280019400644750000",
        "LV80BANK0000435195001",        "MC5811222000010123456789030",
        "MD24AG000225100013104168",     "ME25505000012345678951",
        "MK07250120000058984",          "MT84MALT011000012345MTLCAST001S",
        "NL91ABNA0417164300",           "NO9386011117947",
        "PL61109010140000071219812874", "PT50000201231234567890154",
        "RO49AAAA1B31007593840000",     "SE4550000000058398257466",
        "SI56263300012039086",          "SK3112000000198742637541",
        "SM86U0322509800000000270100",  "VA59001123000012345678",
    };
    for (const char* ejemplo : ejemplos) {
        const QString iban = QString::fromLatin1(ejemplo);
        SCOPED_TRACE(ejemplo);
        EXPECT_EQ(ValidarIBAN(iban), ValidezIBAN::Valido);
        EXPECT_TRUE(IbanValido(iban));

        // the last digit of the account, one more
        QString cifra = iban;
        qsizetype i = cifra.size() - 1;
        while (!cifra[i].isDigit())
            --i;
        cifra[i] = QChar(u'0' + (cifra[i].unicode() - u'0' + 1) % 10);
        // the first letter of the account, the next one; or the country's second letter where the account has none
        QString letra = iban;
        qsizetype j = 4;
        while (j < letra.size() && !letra[j].isLetter())
            ++j;
        if (j == letra.size())
            j = 1;
        letra[j] = letra[j] == u'Z' ? u'Y' : QChar(letra[j].unicode() + 1);
        for (const QString& mal : {cifra, letra, iban.chopped(1), iban + u'0', iban.toLower(), FormatoIBAN(iban)})
            EXPECT_EQ(ValidarIBAN(mal), ValidezIBAN::NoValido) << qPrintable(mal);
    }
}

// Beside ISO 13616: a Spanish IBAN is twenty digits of its account whose own control digits are right, and no IBAN has
// the check digits 00, 01 or 99 (which leave the remainder of 97, 98 or 02).
TEST(ValidarIBANTest, ASpanishAccountAndTheCheckDigitsNoIbanHas)
{
    const struct
    {
        const char* iban;
        ValidezIBAN validez;
    } casos[] = {
        {"ES7620770024003102575766", ValidezIBAN::Valido},
        // the IBAN's check digits right for an account whose control digits are not ("46" for "45")
        {"ES2921000418460200051332", ValidezIBAN::DigitosControlCuenta},
        {"ES82210004184502000513", ValidezIBAN::NoValido},             // two digits short
        {"ES24111111111111111111111111111111", ValidezIBAN::NoValido}, // the longest IBAN, not a Spanish one
        {"ES5321000418450200051A00", ValidezIBAN::NoValido},           // a letter where a Spanish account has digits
        {"GB97NWBK60161331926856", ValidezIBAN::Valido},
        {"GB00NWBK60161331926856", ValidezIBAN::NoValido}, // 00 for 97
        {"GB98NWBK60161331926838", ValidezIBAN::Valido},
        {"GB01NWBK60161331926838", ValidezIBAN::NoValido},   // 01 for 98
        {"XX9121000418450200051332", ValidezIBAN::NoValido}, // no country of the registry
        {"E", ValidezIBAN::NoValido},
        {"", ValidezIBAN::NoValido},
        {"ZZZZ", ValidezIBAN::NoValido},
    };
    for (const auto& k : casos)
        EXPECT_EQ(ValidarIBAN(QString::fromLatin1(k.iban)), k.validez) << k.iban;
}
