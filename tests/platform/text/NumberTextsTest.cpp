/*
 * Checks the text escribirNumero gives a number and the separators it puts in. The first test runs
 * a table of values under the fixed comma and point, then single-precision amounts and NaN. The
 * second switches the shared choice of separators to those of the system and back, so it must end
 * with the switch off: the other texts are written out with comma and point.
 */
#include "platform/text/NumberTexts.h"
#include "support/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using namespace numtext;

TEST(NumberTextsTest, NumbersAreRoundedHalfAwayFromZeroOnTheShownValueAndGrouped)
{
    struct Caso
    {
        double valor;
        // minimo is how many decimals are written at least, maximo how many the value is rounded
        // to; ending zeros between the two are dropped. With 2 and 6, 1.5 gives "1,50" and
        // 1.2345678 gives "1,234568".
        int minimo, maximo;
        bool agrupar;
        const char* texto;
    } casos[] = {
        {1234.5, 2, 2, true, "1.234,50"},
        {1234.5, 0, 0, true, "1.235"},
        {2.5, 0, 0, true, "3"},
        {-2.5, 0, 0, true, "-3"},
        {-0.5, 2, 6, true, "-0,50"},
        {1.5, 2, 6, true, "1,50"},
        {1.23456, 2, 6, true, "1,23456"},
        {1.2345678, 2, 6, true, "1,234568"},
        {1.005, 2, 2, true, "1,01"},       // stored just below the half, shown as 1,005
        {999.995, 2, 2, true, "1.000,00"}, // the carry runs into a new group
        {999999.5, 0, 0, true, "1.000.000"},
        {-1234567.891, 2, 2, true, "-1.234.567,89"},
        {1234.5, 0, 15, false, "1234,5"},
        {1234, 0, 0, true, "1.234"},
        {123, 0, 0, true, "123"},
        {-0.001, 2, 2, true, "0,00"},
        {0, 0, 0, true, "0"},
        {0.0001, 0, 2, true, "0"},
        {1e15, 0, 0, true, "1.000.000.000.000.000"},
        {12345678.9, 2, 2, false, "12345678,90"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(escribirNumero(c.valor, c.minimo, c.maximo, c.agrupar), QString(c.texto)) << c.valor;

    // Single-precision amounts are rounded on the value they show, not on their binary expansion.
    EXPECT_EQ(escribirNumero(0.285f, 2, 2, true), QString("0,29"));
    EXPECT_EQ(escribirNumero(42.35f, 2, 2, true), QString("42,35"));
    // 1.15f is stored slightly below 1.15, so rounding the stored value would give "1,1"; rounding
    // the shown 1,15 gives "1,2".
    EXPECT_EQ(escribirNumero(1.15f, 1, 1, true), QString("1,2"));
    EXPECT_EQ(escribirNumero(std::numeric_limits<double>::quiet_NaN(), 2, 2, true), QString("NaN"));
}

TEST(NumberTextsTest, TheSeparatorsFollowTheSystemOnlyWhenAsked)
{
    ASSERT_FALSE(siguiendoConfiguracionSistema());
    EXPECT_EQ(separadorDecimal(), QChar(u','));
    EXPECT_EQ(separadorMiles(), QChar(u'.'));

    seguirConfiguracionSistema(true);
    const QLocale sistema = QLocale::system();
    EXPECT_EQ(separadorDecimal(), sistema.decimalPoint().at(0));
    // Built from the locale's own separators, so no particular system language is assumed.
    const QString esperado = QString("1") + sistema.groupSeparator() + "234" + sistema.decimalPoint() + "50";
    EXPECT_EQ(escribirNumero(1234.5, 2, 2, true), esperado);
    seguirConfiguracionSistema(false);
    EXPECT_EQ(escribirNumero(1234.5, 2, 2, true), QString("1.234,50"));
}
