#include "treasury/normaBanco.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using normaBanco::AnadirPiezaCuenta;
using normaBanco::IdentificadorAcreedor;
using normaBanco::LimpiarTexto;
using normaBanco::Rellenar;

namespace {

struct Limpieza
{
    const char* texto;
    int16_t caso;
    const char* quitar;
    const char* pares;
    const char* esperado;
};

TEST(LimpiarTextoTest, RemovesThenReplacesPairByPairThenConvertsTheCaseAndTrims)
{
    const Limpieza casos[] = {
        {"  A-b / c  ", 3, " -/", "", "Abc"},            // case left alone
        {"Muñoz Çaña", 0, "", "ÑNñnÇCçc", "MUNOZ CANA"}, // the creditor name of the remittance
        {"abcab", 3, "", "abbc", "ccccc"},               // each pair acts on the result of the ones before
        {"xyzzy", 3, "", "xyz", "yyy"},                  // an odd last character is removed
        {"b-12.345.678", 0, " ?/-?:().,'+?.", "", "B12345678"},
        {"ñandú", 0, "", "", "ÑANDÚ"}, // Spanish letters keep their accents
        {"ÁRBOL", 1, "", "", "árbol"},
        {"AaA", 3, "a", "", "AA"},         // removal is exact: case counts
        {"\t x \t", 3, "", "", "\t x \t"}, // only blanks are trimmed
        {"  a  b  ", 3, "", "", "a  b"},   // inner blanks stay
    };
    for (const Limpieza& c : casos)
        EXPECT_EQ(
            LimpiarTexto(QString::fromUtf8(c.texto), c.caso, QString::fromUtf8(c.quitar), QString::fromUtf8(c.pares)),
            QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST(RellenarTest, AppendsTheFillWholeUntilTheLengthIsReachedAndNeverCuts)
{
    EXPECT_EQ(Rellenar("abc", 5, " "), QStringLiteral("abc  "));
    EXPECT_EQ(Rellenar("abcdef", 5, " "), QStringLiteral("abcdef"));
    EXPECT_EQ(Rellenar("", 3, "0"), QStringLiteral("000"));
    EXPECT_EQ(Rellenar("ab", 4, "xy"), QStringLiteral("abxyxy")); // appended whole each time
}

struct Identificador
{
    const char* nif;
    const char* sufijo;
    const char* pais;
    bool guiones;
    const char* esperado;
};

TEST(IdentificadorAcreedorTest, CheckDigitsOfTheCleanedTaxNumberAndTheCountry)
{
    const Identificador casos[] = {
        {"B12345678", "000", "es", false, "ES97000B12345678"},
        {"B12345678", "000", "es", true, "ES97-000-B12345678"},
        {"b-12.345.678", "000", "ES", false, "ES97000B12345678"},
        // eight characters get one zero, and a small check value keeps its leading zero
        {"1234567Z", "000", "ES", false, "ES0200001234567Z"},
        // a tax number of removable characters only still makes an identifier
        {" -.", "000", "ES", false, "ES820000"},
        // the suffix takes no part in the check digits and is copied as it is
        {"B12345678", " ab", "ES", false, "ES97 abB12345678"},
        {"", "000", "ES", false, ""},
        {"", "000", "ES", true, ""},
    };
    for (const Identificador& c : casos)
        EXPECT_EQ(IdentificadorAcreedor(QString::fromUtf8(c.nif), QString::fromUtf8(c.sufijo),
                                        QString::fromUtf8(c.pais), c.guiones),
                  QString::fromUtf8(c.esperado))
            << c.nif << " " << c.sufijo;
}

TEST(IdentificadorAcreedorTest, OnlyTheFirstTwentyNineDigitsCountAndALetterOutsideAToZEndsItsPiece)
{
    // a tax number of 35 digits: the 32nd takes no part
    const QString unos(35, u'1');
    QString otro = unos;
    otro[31] = u'2';
    EXPECT_EQ(IdentificadorAcreedor(unos, "000", "ES", false).left(4),
              IdentificadorAcreedor(otro, "000", "ES", false).left(4));
    otro = unos;
    otro[20] = u'2'; // within the first 29: another check value
    EXPECT_NE(IdentificadorAcreedor(unos, "000", "ES", false).left(4),
              IdentificadorAcreedor(otro, "000", "ES", false).left(4));
    // Ñ is copied into the digit text and its piece is read up to it: what follows it in the piece is lost
    EXPECT_EQ(IdentificadorAcreedor(QStringLiteral("Ñ2345678Z"), "000", "ES", false).left(4),
              IdentificadorAcreedor(QStringLiteral("Ñ1111111Z"), "000", "ES", false).left(4));
}

// What a bank takes as a creditor identifier, whatever computed or typed it: the shape, and check digits taken over
// every digit of the national identifier, not cut as the computation cuts them.
TEST(IdentificadorAcreedorTest, ValidOnlyWithItsShapeAndTheCheckDigitsOfItsWholeNationalIdentifier)
{
    const QString largo28 = QString(28, u'1');
    const struct
    {
        QString identificador;
        bool valido;
    } casos[] = {
        {QStringLiteral("ES97000B12345678"), true},
        {QStringLiteral("ES0200001234567Z"), true}, // a small check value with its leading zero
        {QStringLiteral("DE98ZZZ09999999999"), true},
        {QStringLiteral("es97000b12345678"), true},
        {QStringLiteral("ES97000") + largo28, true},   // the longest, 35 characters
        {QStringLiteral("ES110001") + largo28, false}, // 36
        // the computation cuts a long digit text: what it gives for 28 digits is not right
        {IdentificadorAcreedor(largo28, "000", "ES", false), false},
        {QString(), false},
        {QStringLiteral("ZZZZ"), false}, // what a failed computation gives
        {QStringLiteral("ES12000B12345678"), false},
        {QStringLiteral("ES97-000-B12345678"), false}, // the hyphenated form is for the window, not the file
        {QStringLiteral("ES9700B12345678"), false},    // a commercial code of two shifts the tax number
        {QStringLiteral("ES97000 B12345678"), false},
        {QStringLiteral("1297000B12345678"), false},
        {QStringLiteral("ESAB000B12345678"), false},
        // what the computation gives for a tax number it cannot use
        {IdentificadorAcreedor(QStringLiteral(" -."), "000", "ES", false), false}, // a lone "0"
        {IdentificadorAcreedor(QStringLiteral("Ñ2345678Z"), "000", "ES", false), false},
        {IdentificadorAcreedor(QStringLiteral("B12345678"), "01", "ES", false), false},
        {IdentificadorAcreedor(QStringLiteral("B12345678"), "000", "", false), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(normaBanco::IdentificadorAcreedorValido(c.identificador), c.valido) << c.identificador.toStdString();
}

struct PiezaCuenta
{
    const char16_t* pieza;
    qsizetype largo;
    const char* escrita;
};

// What an import, a paste or a hand leaves in a stored piece of an account: only its ASCII letters (in capitals) and
// digits reach the file, and the piece is cut to its length once cleaned, so that nothing shifts the pieces after it.
TEST(AnadirPiezaCuentaTest, OnlyTheLettersAndDigitsOfAPieceAreAppendedInCapitalsThenCut)
{
    const PiezaCuenta casos[] = {
        {u"ES91", 4, "ES91"},
        {u"es91", 4, "ES91"},
        {u" ES 91 ", 4, "ES91"},
        {u"ES-91", 4, "ES91"},
        {u"E.S.9.1", 4, "ES91"},
        {u"ES/91", 4, "ES91"},
        {u"ES\u200B91", 4, "ES91"}, // a zero-width space
        {u"\uFEFFES91", 4, "ES91"}, // a byte-order mark
        {u"ES\u00A091", 4, "ES91"}, // a no-break space
        {u"ES\u00AD91", 4, "ES91"}, // a soft hyphen
        {u"21\t00\r\n", 4, "2100"}, // control characters
        {u"0200-051332", 10, "0200051332"},
        {u"0200.0513.32", 10, "0200051332"},
        {u"0200 0513 32 99", 10, "0200051332"}, // cut once cleaned
        {u"\uFF12\uFF11\uFF10\uFF10", 4, ""},   // full-width digits are no account's
        {u"\u0662\u0661\u0660\u0660", 4, ""},   // nor Arabic-Indic ones
        {u"2\u00B9\u00B200", 4, "200"},         // nor superscripts
        {u"\u00D1ES91", 4, "ES91"},             // Ñ, É: a letter outside ASCII is dropped whatever its capital
        {u"\u00E9S91", 4, "S91"},
        {u"ES91\U0001F600", -1, "ES91"}, // a character beyond the basic plane, both its halves
        {u"ES9121000418450200051332", 4, "ES91"},
        {u"es91 2100 0418 4502 0005 1332", -1, "ES9121000418450200051332"}, // whole
        {u"--", 4, ""},
        {u"", 4, ""},
    };
    for (const PiezaCuenta& c : casos) {
        QString destino = QStringLiteral("<");
        AnadirPiezaCuenta(destino, QStringView(c.pieza), c.largo);
        EXPECT_EQ(destino, QStringLiteral("<") + QString::fromLatin1(c.escrita))
            << QString::fromUtf16(c.pieza).toStdString() << " " << c.largo;
    }
}

} // namespace
