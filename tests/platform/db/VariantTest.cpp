/*
 * Checks how db::Variant converts between texts, numbers, dates and null, and which error number a
 * refused conversion gives. Most cases build a Variant from one value, read it through one
 * conversion and compare the result. Refused conversions run inside numeroDeError, whose result is
 * compared with a db::Err constant. Texts follow Spanish habits: a comma for decimals, a point for
 * thousands, the day before the month. The tests share no state and can run in any order.
 */
#include "platform/db/Variant.h"
#include "platform/db/DbError.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using db::Variant;

TEST(VariantTest, ConvertsTextsToNumbersWithTheProgramSeparators)
{
    struct Caso
    {
        const char* texto;
        double valor;
    } casos[] = {{"1.234,5", 1234.5}, {" -3,25 ", -3.25},   {"12", 12},    {"1,5E3", 1500},   {"+7", 7},
                 {",5", 0.5},         {"-1,5e-3", -0.0015}, {"1E+2", 100}, {"1.000.000", 1e6}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Variant(c.texto).toDouble(), c.valor) << c.texto;
    // 1e999 is well formed but beyond the range of a double, and still counts as a type mismatch,
    // not an overflow. The last text holds Arabic-Indic digits, so being a Unicode digit is not
    // enough.
    for (const char* malo : {"", "abc", "1,2,3", "12a", "-", "1e", "+-5", "1e999", "1 2", "\u0661\u0662"})
        EXPECT_EQ(numeroDeError([&] { Variant(malo).toDouble(); }), db::ErrTiposNoCoinciden) << malo;
}

// A typed amount reads as the double nearest to it, to the last bit, whatever its length: the same value as
// the C library reads from the text with a point.
TEST(VariantTest, TypedNumbersReadToTheNearestDouble)
{
    // 9007199254740993 is 2^53 + 1, which no double can hold, so it shows whether rounding matches
    // strtod.
    std::vector<std::string> textos = {"0,1",
                                       "-0,3",
                                       "2,675",
                                       "123456789012345",
                                       "99999999999999,9",
                                       "1234567890,12345",
                                       "0,000000000000001",
                                       "9007199254740993",
                                       "0,1000000000000001",
                                       "00000000000000012,5",
                                       "-0"};
    // The cents are padded to two digits: 105 gives "1,05", where "1,5" would be another amount.
    // The last value, 19999, gives "199,99".
    for (int i = 0; i < 20000; i += 7)
        textos.push_back(std::to_string(i / 100) + "," + (i % 100 < 10 ? "0" : "") + std::to_string(i % 100));
    for (const std::string& t : textos) {
        std::string conPunto = t;
        std::replace(conPunto.begin(), conPunto.end(), ',', '.');
        // strtod obeys the C locale, so the point is read as decimal only while LC_NUMERIC uses
        // one.
        const double esperado = std::strtod(conPunto.c_str(), nullptr);
        const double leido = Variant(QString::fromStdString(t)).toDouble();
        EXPECT_EQ(leido, esperado) << t;
        // -0.0 == 0.0 holds, so the comparison above cannot see a lost sign.
        EXPECT_EQ(std::signbit(leido), std::signbit(esperado)) << t;
    }
}

TEST(VariantTest, WholeNumbersRoundHalfToEvenAndCheckTheirRange)
{
    EXPECT_EQ(Variant(2.5).toLong(), 2);
    EXPECT_EQ(Variant(3.5).toLong(), 4);
    EXPECT_EQ(Variant(-2.5).toLong(), -2);
    EXPECT_EQ(Variant("0,5").toInteger(), 0);
    EXPECT_EQ(numeroDeError([] { Variant(40000).toInteger(); }), db::ErrDesbordamiento);
    EXPECT_EQ(numeroDeError([] { Variant(256).toByte(); }), db::ErrDesbordamiento);
    EXPECT_EQ(numeroDeError([] { Variant(3e10).toLong(); }), db::ErrDesbordamiento);
}

TEST(VariantTest, NullReadsOnlyAsText)
{
    const Variant n = Variant::null();
    EXPECT_EQ(n.texto(), QString());
    EXPECT_EQ(numeroDeError([&] { n.toDouble(); }), db::ErrUsoNoValidoNull);
    EXPECT_EQ(numeroDeError([&] { n.toBool(); }), db::ErrUsoNoValidoNull);
    EXPECT_EQ(numeroDeError([&] { n.toDate(); }), db::ErrUsoNoValidoNull);
    // A default-constructed Variant is not null: it reads as 0 where null raises an error.
    EXPECT_EQ(Variant().toDouble(), 0);
    EXPECT_TRUE(n == Variant::null());
}

TEST(VariantTest, DatesAreDayCountsFromTheLastDayOf1899)
{
    EXPECT_EQ(Variant(QDate(1899, 12, 30)).toFecha(), 0);
    // 1 January 2015 is day 42005, and 15 February comes 45 days later.
    EXPECT_EQ(Variant(QDate(2015, 2, 15)).toFecha(), 42050);
    EXPECT_EQ(Variant("15-02-2015").toDate(), QDate(2015, 2, 15));
    EXPECT_EQ(Variant("2015-02-15").toDate(), QDate(2015, 2, 15));
    // Two-digit years get their century by value: 99 falls in 1999 and 29 in 2029.
    EXPECT_EQ(Variant("15/02/99").toDate(), QDate(1999, 2, 15));
    EXPECT_EQ(Variant("15/02/29").toDate(), QDate(2029, 2, 15));
    EXPECT_EQ(Variant("2015-02-15 10:30:00").toDateTime(), QDateTime(QDate(2015, 2, 15), QTime(10, 30)));
    EXPECT_EQ(Variant(QDateTime(QDate(2015, 2, 15), QTime(10, 30))).toString(), "15/02/2015 10:30:00");
    // An impossible day is refused, not carried over into March.
    EXPECT_EQ(numeroDeError([] { Variant("31-02-2015").toDate(); }), db::ErrTiposNoCoinciden);
    EXPECT_EQ(Variant("15.02.2015").toDate(), QDate(2015, 2, 15));
    EXPECT_EQ(Variant(" 1/2-2015 ").toDate(), QDate(2015, 2, 1));
    for (const char* malo : {"15--02-2015", "15-02-2015-", "-15-02-2015", "15-02", "15-02-2015-01", "15-0x-2015"})
        EXPECT_EQ(numeroDeError([&] { Variant(malo).toDate(); }), db::ErrTiposNoCoinciden) << malo;
}

TEST(VariantTest, NumbersAsTextKeepTheirKindPrecision)
{
    // Widened to double, 0.1f is about 0.100000001490116, so the text must be made with the
    // precision of a float.
    EXPECT_EQ(Variant(0.1f).toString(), "0,1");
    EXPECT_EQ(Variant(1234.5).toString(), "1234,5");
    EXPECT_EQ(Variant(int32_t(-12)).toString(), "-12");
    EXPECT_EQ(Variant::currency(2.34567).toString(), "2,3457");
    EXPECT_EQ(Variant(true).toString(), "Verdadero");
    // True counts as -1, not 1, when read as a number.
    EXPECT_EQ(Variant(true).toLong(), -1);
}
