/*
 * Pins down two helpers for address and identity fields: the province found from a postcode, and
 * the Spanish NIF completed with its check letter. Each is tested first as a plain text function
 * over a table of cases and then through the QLineEdit version that writes the result. Input that
 * cannot be used gives an empty province or the NIF text unchanged, and the controls then keep
 * what they held.
 */
#include "common/ProvinciaNIF.h"
#include "support/QtPrinters.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(ProvinciaCodigoPostalTest, ProvinceOfThePrefixAsTyped)
{
    struct Caso
    {
        // The leading zero must be typed: "08001" is Barcelona but "8001" finds nothing. A
        // thousands dot is accepted, as in "28.001", while a letter or a leading space gives an
        // empty result.
        const char* codigo;
        const char* provincia;
    } casos[] = {{"28001", "Madrid"},
                 {"08001", "Barcelona"},
                 {"35001", "Las Palmas"},
                 {"38001", "Santa Cruz de Tenerife"},
                 {"28.001", "Madrid"},
                 {"01001", "Alava"},
                 {"15001", "A Coruña"},
                 {"29001", "Málaga"},
                 {"12001", "Castellón"},
                 {"50001", "Zaragoza"},
                 {"8001", ""},
                 {"51001", ""},
                 {"52001", ""},
                 {"00001", ""},
                 {"", ""},
                 {"28A01", ""},
                 {"abc", ""},
                 {" 28001", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(ProvinciaDeCodigoPostal(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.provincia)) << c.codigo;
}

TEST(ProvinciaCodigoPostalTest, ReplacesTheProvinceOnlyOnAMatch)
{
    QLineEdit cp, provincia;
    provincia.setText("Escrita");
    // Prefix 51 yields no province, so the text already in the field must stay instead of being
    // blanked.
    cp.setText("51001");
    ProvinciaCodigoPostal(&cp, &provincia);
    EXPECT_EQ(provincia.text(), QString("Escrita"));
    cp.setText("28001");
    ProvinciaCodigoPostal(&cp, &provincia);
    EXPECT_EQ(provincia.text(), QString("Madrid"));
    EXPECT_EQ(cp.text(), QString("28001"));
}

// The letter follows from the number modulo 23, looked up in TRWAGMYFPDXBNJZSQVHLCKE: 12345678
// leaves 14, which is Z. Shorter numbers are padded to eight digits, so 1234567 leaves 19 and
// becomes "01234567L"; a nine-digit number stays at nine. A wrong letter is replaced, not
// rejected.
TEST(CompletarNIFTest, CompletesAndCorrectsTheLetter)
{
    struct Caso
    {
        const char* nif;
        const char* esperado;
    } casos[] = {{"12345678", "12345678Z"},   {"1234567", "01234567L"},      {"0", "00000000T"},
                 {"12345678z", "12345678Z"},  {"12345678A", "12345678Z"},    {"12345678-Z", "12345678Z"},
                 {"12345678 Z", "12345678Z"}, {"123456789", "123456789B"},   {"1.234.567", "01234567L"},
                 {"0462617", "00462617H"},    {"12.345.678-z", "12345678Z"}, {"5998777K", "05998777D"}};
    for (const auto& c : casos)
        EXPECT_EQ(NIFCompletado(c.nif), QString(c.esperado)) << c.nif;
}

// Ten digits are too many although nine are accepted, and one hyphen before the letter is allowed
// but two are not.
TEST(CompletarNIFTest, LeavesTextsItCannotUseUnchanged)
{
    // Letters first (companies, foreign residents), empty, and numbers that cannot be read: never overwritten.
    // Only digits are a NIF's number: an E before the last digit is no exponent, a comma no decimal, a dot out of
    // the thousands' places no grouping, whatever the letter after them.
    for (const char* nif :
         {"X1234567L", "B12345678", "",           "9999999999",  "99999999999Z", "12A45678", "1234 5678",
          "5998777E1", "0462617E3", "12345678E1", "12345678e1",  "12345678D1",   "1E3Z",     "1234567,8Z",
          "1234567,8", "1234.567Z", "12.34.567",  "12345678--Z", "12345678+5",   "1-2"})
        EXPECT_EQ(NIFCompletado(nif), QString(nif)) << nif;
}

TEST(CompletarNIFTest, WritesIntoTheControl)
{
    QLineEdit nif;
    nif.setText("1234567");
    CompletarNIF(&nif);
    EXPECT_EQ(nif.text(), QString("01234567L"));
    nif.setText("9999999999");
    CompletarNIF(&nif);
    EXPECT_EQ(nif.text(), QString("9999999999"));
}
