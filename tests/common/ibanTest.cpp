#include "common/iban.h"
#include "platform/settings/Settings.h"
#include "support/DialogosPrueba.h"
#include "support/QtPrinters.h"

#include <QLineEdit>
#include <QSet>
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

// An account given whole splits into the five pieces in the order a clerk types them, an IBAN's letters in capitals; a
// text that is no whole account gives nothing: a piece, a VAT number, an IBAN cut or one character too long for its
// country, a country the boxes cannot hold, digits that are not 20. Blanks, tabs and line breaks are taken out before,
// never kept in a piece.
TEST(PiezasCuentaTest, AnAccountWholeSplitsIntoTheFivePiecesInOrder)
{
    struct Caso
    {
        const char* texto;
        std::array<const char*, 5> piezas; // all null: no whole account
    } casos[] = {
        {"ES91 2100 0418 4502 0005 1332", {"ES91", "2100", "0418", "45", "0200051332"}},
        {"ES9121000418450200051332\r\n", {"ES91", "2100", "0418", "45", "0200051332"}},
        {"es9121000418450200051332", {"ES91", "2100", "0418", "45", "0200051332"}},
        {"\tDE89\t3704 0044\n0532013000", {"DE89", "3704", "0044", "05", "32013000"}},
        {"GB29NWBK60161331926819", {"GB29", "NWBK", "6016", "13", "31926819"}},
        {"nl91abna0417164300", {"NL91", "ABNA", "0417", "16", "4300"}},
        {"NO9386011117947", {"NO93", "8601", "1117", "94", "7"}},
        {"2100 0418 45 0200051332", {"", "2100", "0418", "45", "0200051332"}},
        {"es9121", {}},
        {"ES12345678Z", {}},
        {"ES91 2100", {}},
        {"ES912100041845020000", {}},
        {"DE8937040044053201300", {}},
        {"DE893704004405320130001", {}},
        {"XX89370400440532013000", {}},
        {"DEAB370400440532013000", {}},
        {"IT60X0542811101000000123456", {}},
        {"ES91210004184502000513320", {}},
        {"ES91", {}},
        {"2100041845020005133", {}},
        {"210004184502000513321", {}},
        {"2100041845020005133A", {}},
        {"9121000418450200051332", {}},
        {"", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString limpio = SinBlancos(QString::fromLatin1(c.texto));
        for (QChar blanco : {u' ', u'\t', u'\n', u'\r'})
            EXPECT_FALSE(limpio.contains(blanco));
        const std::optional<std::array<QString, 5>> piezas = PiezasCuenta(limpio);
        if (!c.piezas[0]) {
            EXPECT_FALSE(piezas.has_value());
            continue;
        }
        ASSERT_TRUE(piezas.has_value());
        for (size_t i = 0; i < piezas->size(); ++i)
            EXPECT_EQ((*piezas)[i], QString::fromLatin1(c.piezas[i])) << i;
    }
}

// Every country of the registry whose IBAN the boxes hold (24 characters at most): an IBAN of exactly its length is an
// account whole, in small letters too; one character short or one too many is not. A longer country's never is.
TEST(PiezasCuentaTest, AnIbanOfEachCountryIsWholeAtExactlyItsLength)
{
    int paises = 0;
    for (char16_t a = u'A'; a <= u'Z'; ++a) {
        for (char16_t b = u'A'; b <= u'Z'; ++b) {
            const QString pais = QString(QChar(a)) + QChar(b);
            const int largo = LargoIBAN(pais);
            if (largo == 0)
                continue;
            ++paises;
            SCOPED_TRACE(pais.toStdString());
            const QString iban = pais + QStringLiteral("12") + QString(largo - 4, u'7');
            EXPECT_EQ(PiezasCuenta(iban).has_value(), largo <= 24) << largo;
            EXPECT_EQ(PiezasCuenta(iban.toLower()).has_value(), largo <= 24) << largo;
            EXPECT_FALSE(PiezasCuenta(iban.chopped(1)).has_value());
            EXPECT_FALSE(PiezasCuenta(iban + u'7').has_value());
        }
    }
    EXPECT_EQ(paises, 89);
}

// Spain's control digits belong to an account whose IBAN piece is empty, Spain's, or names no country; one that begins
// with another country's letters (or a letter alone) is foreign.
TEST(CuentaEspanolaTest, TheIbanPieceSaysWhetherTheAccountIsSpains)
{
    const struct
    {
        const char* iban;
        bool espanola;
    } casos[] = {{"", true},      {"ES91", true},  {"es91", true}, {" ES", true}, {"0000", true},
                 {"DE89", false}, {"NL91", false}, {"de", false},  {"E", false},  {"IT", false}};
    for (const auto& c : casos)
        EXPECT_EQ(CuentaEspanola(QString::fromLatin1(c.iban)), c.espanola) << c.iban;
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

namespace {

// The remainder modulo 97 of an IBAN as ISO 13616 takes it, worked out here apart from ValidarIBAN: its first four
// characters moved to its end, each letter written out as its two digits (A = 10 ... Z = 35), and that number read
// seven digits at a time.
int Resto97(const QString& iban)
{
    QString cifras;
    for (QChar c : iban.mid(4) + iban.left(4))
        cifras += c.isDigit() ? QString(c) : QString::number(c.unicode() - u'A' + 10);
    qint64 resto = 0;
    for (qsizetype i = 0; i < cifras.size(); i += 7) {
        const QString trozo = cifras.mid(i, 7);
        qint64 escala = 1;
        for (qsizetype k = 0; k < trozo.size(); ++k)
            escala *= 10;
        resto = (resto * escala + trozo.toLongLong()) % 97;
    }
    return int(resto);
}

// The same IBAN with the check digits its country and account have.
QString ConSuControl(QString iban)
{
    iban[2] = iban[3] = u'0';
    const int control = 98 - Resto97(iban);
    iban[2] = QChar(u'0' + control / 10);
    iban[3] = QChar(u'0' + control % 10);
    return iban;
}

// A shape as the IBAN registry writes it ("4!n4!n12!c"), one letter for each position of the account: n a digit, a a
// capital letter, c either.
QString Posiciones(const char* forma)
{
    QString r;
    for (const char* c = forma; *c;) {
        int n = 0;
        while (*c >= '0' && *c <= '9')
            n = n * 10 + (*c++ - '0');
        ++c; // '!'
        r += QString(n, QChar::fromLatin1(*c++));
    }
    return r;
}

bool DeSuClase(QChar c, QChar clase)
{
    const bool cifra = c >= u'0' && c <= u'9';
    const bool letra = c >= u'A' && c <= u'Z';
    return clase == u'n' ? cifra : clase == u'a' ? letra : cifra || letra;
}

} // namespace

// Every country of the IBAN registry with a published example of its IBANs and its account's shape as the registry
// gives it (the example checked here by its remainder and its shape). The example is taken; and so is every IBAN made
// of it by putting, at one position of its account, a letter for a digit or a digit for a letter, with its check digits
// computed again, where the country has letters or digits ('c'); where it has only digits ('n') or only letters ('a')
// that IBAN is refused: its check digits alone are no sign that a bank takes the account.
TEST(ValidarIBANTest, EveryCountryOfTheRegistryAndTheShapeOfItsAccount)
{
    // clang-format off
    const struct
    {
        const char* iban;
        const char* forma;
    } paises[] = {
        {"AD1200012030200359100100", "4!n4!n12!c"}, {"AE070331234567890123456", "3!n16!n"},
        {"AL47212110090000000235698741", "8!n16!c"}, {"AT611904300234573201", "5!n11!n"},
        {"AZ21NABZ00000000137010001944", "4!a20!c"}, {"BA391290079401028494", "3!n3!n8!n2!n"},
        {"BE68539007547034", "3!n7!n2!n"}, {"BG80BNBG96611020345678", "4!a4!n2!n8!c"},
        {"BH67BMAG00001299123456", "4!a14!c"}, {"BI4210000100010000332045181", "5!n5!n11!n2!n"},
        {"BR1800360305000010009795493C1", "8!n5!n10!n1!a1!c"}, {"BY13NBRB3600900000002Z00AB00", "4!c4!n16!c"},
        {"CH9300762011623852957", "5!n12!c"}, {"CR05015202001026284066", "4!n14!n"},
        {"CY17002001280000001200527600", "3!n5!n16!c"}, {"CZ6508000000192000145399", "4!n6!n10!n"},
        {"DE89370400440532013000", "8!n10!n"}, {"DJ2100010000000154000100186", "5!n5!n11!n2!n"},
        {"DK5000400440116243", "4!n9!n1!n"}, {"DO28BAGR00000001212453611324", "4!c20!n"},
        {"EE382200221020145685", "2!n2!n11!n1!n"}, {"EG380019000500000000263180002", "4!n4!n17!n"},
        {"ES9121000418450200051332", "4!n4!n1!n1!n10!n"}, {"FI2112345600000785", "3!n11!n"},
        {"FK88SC123456789012", "2!a12!n"}, {"FO6264600001631634", "4!n9!n1!n"},
        {"FR1420041010050500013M02606", "5!n5!n11!c2!n"}, {"GB29NWBK60161331926819", "4!a6!n8!n"},
        {"GE29NB0000000101904917", "2!a16!n"}, {"GI75NWBK000000007099453", "4!a15!c"},
        {"GL8964710001000206", "4!n9!n1!n"}, {"GR1601101250000000012300695", "3!n4!n16!c"},
        {"GT82TRAJ01020000001210029690", "4!c20!c"}, {"HN88CABF00000000000250005469", "4!a20!n"},
        {"HR1210010051863000160", "7!n10!n"}, {"HU42117730161111101800000000", "3!n4!n1!n15!n1!n"},
        {"IE29AIBK93115212345678", "4!a6!n8!n"}, {"IL620108000000099999999", "3!n3!n13!n"},
        {"IQ98NBIQ850123456789012", "4!a3!n12!n"}, {"IS140159260076545510730339", "4!n2!n6!n10!n"},
        {"IT60X0542811101000000123456", "1!a5!n5!n12!c"}, {"JO94CBJO0010000000000131000302", "4!a4!n18!c"},
        {"KW81CBKU0000000000001234560101", "4!a22!c"}, {"KZ86125KZT5004100100", "3!n13!c"},
        {"LB62099900000001001901229114", "4!n20!c"}, {"LC55HEMM000100010012001200023015", "4!a24!c"},
        {"LI21088100002324013AA", "5!n12!c"}, {"LT121000011101001000", "5!n11!n"}, {"LU280019400644750000", "3!n13!c"},
        {"LV80BANK0000435195001", "4!a13!c"}, {"LY83002048000020100120361", "3!n3!n15!n"},
        {"MC5811222000010123456789030", "5!n5!n11!c2!n"}, {"MD24AG000225100013104168", "2!c18!c"},
        {"ME25505000012345678951", "3!n13!n2!n"}, {"MK07250120000058984", "3!n10!c2!n"},
        {"MN121234123456789123", "4!n12!n"}, {"MR1300020001010000123456753", "5!n5!n11!n2!n"},
        {"MT84MALT011000012345MTLCAST001S", "4!a5!n18!c"}, {"MU17BOMM0101101030300200000MUR", "4!a2!n2!n12!n3!n3!a"},
        {"NI45BAPR00000013000003558124", "4!a20!n"}, {"NL91ABNA0417164300", "4!a10!n"},
        {"NO9386011117947", "4!n6!n1!n"}, {"OM810180000001299123456", "3!n16!c"},
        {"PK36SCBL0000001123456702", "4!a16!c"}, {"PL61109010140000071219812874", "8!n16!n"},
        {"PS92PALS000000000400123456702", "4!a21!c"}, {"PT50000201231234567890154", "4!n4!n11!n2!n"},
        {"QA58DOHB00001234567890ABCDEFG", "4!a21!c"}, {"RO49AAAA1B31007593840000", "4!a16!c"},
        {"RS35260005601001611379", "3!n13!n2!n"}, {"RU0304452522540817810538091310419", "9!n5!n15!c"},
        {"SA0380000000608010167519", "2!n18!c"}, {"SC18SSCB11010000000000001497USD", "4!a2!n2!n16!n3!a"},
        {"SD2129010501234001", "2!n12!n"}, {"SE4550000000058398257466", "3!n16!n1!n"},
        {"SI56263300012039086", "5!n8!n2!n"}, {"SK3112000000198742637541", "4!n6!n10!n"},
        {"SM86U0322509800000000270100", "1!a5!n5!n12!c"}, {"SO211000001001000100141", "4!n3!n12!n"},
        {"ST68000100010051845310112", "4!n4!n11!n2!n"}, {"SV62CENR00000000000000700025", "4!a20!n"},
        {"TL380080012345678910157", "3!n14!n2!n"}, {"TN5910006035183598478831", "2!n3!n13!n2!n"},
        {"TR330006100519786457841326", "5!n1!n16!c"}, {"UA213223130000026007233566001", "6!n19!c"},
        {"VA59001123000012345678", "3!n15!n"}, {"VG96VPVG0000012345678901", "4!a16!n"},
        {"XK051212012345678906", "4!n10!n2!n"}, {"YE15CBYE0001018861234567891234", "4!a4!n18!c"},
    };
    // clang-format on
    QSet<QString> vistos;
    int refusadas = 0;
    int tomadas = 0;
    for (const auto& p : paises) {
        const QString iban = QString::fromLatin1(p.iban);
        const QString posiciones = Posiciones(p.forma);
        SCOPED_TRACE(p.iban);
        EXPECT_FALSE(vistos.contains(iban.left(2)));
        vistos.insert(iban.left(2));
        ASSERT_EQ(Resto97(iban), 1);
        ASSERT_EQ(iban.size(), 4 + posiciones.size());
        for (qsizetype i = 0; i < posiciones.size(); ++i)
            ASSERT_TRUE(DeSuClase(iban[4 + i], posiciones[i])) << "position " << i;
        EXPECT_EQ(ValidarIBAN(iban), ValidezIBAN::Valido);

        for (qsizetype i = 0; i < posiciones.size(); ++i) {
            QString otro = iban;
            otro[4 + i] = otro[4 + i].isDigit() ? QChar(u'A' + int(i) % 26) : QChar(u'0' + int(i) % 10);
            otro = ConSuControl(otro);
            ASSERT_EQ(Resto97(otro), 1);
            const bool tomada = DeSuClase(otro[4 + i], posiciones[i]);
            (tomada ? tomadas : refusadas) += 1;
            EXPECT_EQ(ValidarIBAN(otro), tomada ? ValidezIBAN::Valido : ValidezIBAN::NoValido)
                << qPrintable(otro) << " position " << i << " of kind " << qPrintable(QString(posiciones[i]));
        }
    }
    // the 80 countries of the earlier table and those the registry took in since: Burundi, Djibouti, the Falkland
    // Islands, Honduras, Mongolia, Nicaragua, Oman, Somalia and Yemen
    EXPECT_EQ(vistos.size(), 89);
    for (const char* nuevo : {"BI", "DJ", "FK", "HN", "MN", "NI", "OM", "SO", "YE"})
        EXPECT_TRUE(vistos.contains(QString::fromLatin1(nuevo))) << nuevo;
    // the positions of only digits or only letters of the 89 accounts, and those of either
    EXPECT_EQ(refusadas, 1216);
    EXPECT_EQ(tomadas, 583);
}

// An account a bank refuses: Andorra's bank and branch are eight digits, and a letter there is refused though the
// check digits are right for it; where Andorra's account takes letters they stand.
TEST(ValidarIBANTest, ALetterWhereTheCountrysAccountHasADigitIsRefused)
{
    EXPECT_EQ(Resto97(QStringLiteral("AD38217Z3377BUITGCG7KXBF")), 1);
    EXPECT_EQ(ValidarIBAN(u"AD38217Z3377BUITGCG7KXBF"), ValidezIBAN::NoValido);
    EXPECT_FALSE(IbanValido(u"AD38217Z3377BUITGCG7KXBF"));
    const QString letras = ConSuControl(QStringLiteral("AD0021703377BUITGCG7KXBF"));
    EXPECT_TRUE(IbanValido(letras)) << qPrintable(letras);
}
