/*
 * Checks the conversions between values and the text shown for them: numbers, dates and amounts
 * written out, the same texts read back, and typed or computed amounts rounded to what a Single
 * can show. Most tests run a table of inputs with their expected result through one loop; three
 * others compare the fast numeric routes with a slower reference over large pseudo-random sets.
 * The decimals of a format come from global variables that several tests change, so the fixture
 * resets them before and after each of its tests. The date tests also open windows, queue an
 * answer for the message box and then inspect what was shown.
 */
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/DbError.h"
#include "platform/text/TextoDecimal.h"
#include "support/DialogosPrueba.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using db::Variant;

namespace {

// Tests that read or change the global decimals belong on this fixture: a changed global would
// otherwise carry over into whichever test runs next.
class FormatoTest : public ::testing::Test
{
protected:
    void SetUp() override { RestablecerVariablesPublicas(); }
    // Runs even when an ASSERT has ended the test early, so a failing test can't leave its own
    // decimals behind.
    void TearDown() override { RestablecerVariablesPublicas(); }
};

// One row for comprobar: a value, its format code and the text Formato must give.
struct CasoFormato
{
    Variant valor;
    // Empty means that no code is given, which is not the same as code 0: 1234.5 is written
    // "1234,5" without a code and "1.235" with code 0.
    std::optional<int> tipo;
    const char* esperado;
};

// The same run of numbers on every run of the tests.
struct Azar
{
    // The state of the sequence, overwritten by each draw. Helpers take the generator by reference
    // so that they carry on from the caller's position; adding or removing a draw changes the
    // values that follow it.
    uint32_t semilla;
    uint32_t operator()()
    {
        // Unsigned arithmetic wraps at 2^32 by definition, so the sequence is the same on every
        // platform.
        semilla = semilla * 1664525u + 1013904223u;
        return semilla;
    }
};

// Halves of the seventh figure in every decade from 0,001 to 8.388.608, of either sign, with their binary neighbours,
// where the digits round away from zero and a binary fast path can least tell: the Singles that hold one exactly,
// (2j + 1) / 2^(7 - e) in the decade of 10^e (7.796.286,5 and 656.191,25 among them), and the doubles nearest decimal
// ones, whose fifteen figures are the half (1.234,5675).
struct Empates
{
    std::vector<float> simples;
    std::vector<double> dobles;
};

// For each of the ten decades, porDecada draws give one Single and one double, each kept with its
// two neighbours and in both signs. With 300 draws that makes 10 * 300 * 6 = 18,000 values in each
// list.
Empates EmpatesDeLaSeptimaCifra(Azar& azar, int porDecada)
{
    Empates r;
    // In the lowest decade only four odd multiples of 1/1024 exist (3, 5, 7 and 9), so the Singles
    // drawn there repeat.
    for (int e = -3; e <= 6; ++e) {
        const double paso = std::ldexp(1.0, e - 7); // an odd multiple has 7 - e decimals, the last a 5
        const double desde = std::pow(10.0, e);
        // From 8388608 (2^23) on, neighbouring Singles are at least 1 apart and can't hold a half,
        // hence the cap in the last decade.
        const double hasta = std::min(std::pow(10.0, e + 1), 8388608.0);
        // The smallest j whose odd multiple (2j + 1) * paso is not below the decade. For e = 5,
        // paso is 0.25 and j starts at 200000, which gives 400001 * 0.25 = 100000.25.
        const double primero = std::ceil((desde / paso - 1) / 2);
        // Consecutive odd multiples lie 2 * paso apart, hence the division by 2: for e = 5 there
        // are 900000 / 0.25 / 2 = 1,800,000 to draw from.
        const auto cuantos = uint32_t((hasta - desde) / paso / 2);
        for (int i = 0; i < porDecada; ++i) {
            // The conversion to float loses nothing: below the cap the odd factor stays under
            // 2^24, which a Single's mantissa holds in full.
            const auto simple = float((2 * (primero + azar() % cuantos) + 1) * paso);
            // Builds eight figures ending in 5 and then places the decimal point. For e = 3, a
            // draw of 234567 gives 12345675 / 10^4 = 1234.5675.
            const double doble = double(10 * (1000000 + azar() % 9000000) + 5) / std::pow(10.0, 7 - e);
            // The sign is applied after the neighbours are taken, so the first neighbour is the
            // one nearer to zero for negative values as well.
            for (const float signo : {1.0f, -1.0f}) {
                for (const float f : {simple, std::nextafter(simple, 0.0f), std::nextafter(simple, 1e30f)})
                    r.simples.push_back(signo * f);
                for (const double d : {doble, std::nextafter(doble, 0.0), std::nextafter(doble, 1e300)})
                    r.dobles.push_back(signo * d);
            }
        }
    }
    return r;
}

// Runs each row through Formato and goes on after a mismatch. Failures are reported at this one
// loop, so the message carries the value and its code, with -1 for no code.
void comprobar(const std::vector<CasoFormato>& casos)
{
    for (const auto& c : casos)
        EXPECT_EQ(Formato(c.valor, c.tipo), QString::fromUtf8(c.esperado))
            << "valor " << c.valor.texto().toStdString() << " tipo " << (c.tipo ? *c.tipo : -1);
}

} // namespace

TEST_F(FormatoTest, MissingValuesGiveTheEmptyText)
{
    // Date 0 counts as no date and gives an empty text, and ValFecha of an empty text yields that
    // same date. The next day, 31-12-1899, is already written as a date (see
    // DatesTextsAndBooleans).
    comprobar({{Variant(), std::nullopt, ""},
               {Variant::null(), 2, ""},
               {Variant::fecha(0), std::nullopt, ""},
               {ValFecha(QString()), std::nullopt, ""},
               {Variant(QString()), 2, ""}});
}

TEST_F(FormatoTest, WholeNumbersArePlainDigitsExceptCode99)
{
    // Whole-number types ignore the decimals of the code and are not grouped. Code 99 pads to five
    // digits without counting the sign (-7 gives "-00007") and leaves longer numbers whole; a
    // uint8_t is not padded.
    comprobar({{Variant(int16_t(0)), std::nullopt, "0"},
               {Variant(int32_t(12345)), std::nullopt, "12345"},
               {Variant(int16_t(-12)), std::nullopt, "-12"},
               {Variant(int32_t(42)), 2, "42"},
               {Variant(int32_t(1234567)), 1, "1234567"},
               {Variant(int32_t(42)), 9, "42"},
               {Variant(int32_t(42)), 99, "00042"},
               {Variant(int16_t(7)), 99, "00007"},
               {Variant(int32_t(123456)), 99, "123456"},
               {Variant(int32_t(-7)), 99, "-00007"},
               {Variant(int32_t(0)), 99, "00000"},
               {Variant(uint8_t(5)), 99, "5"}});
}

TEST_F(FormatoTest, CodesWriteGroupedNumbersWithTheirDecimals)
{
    // Codes 0, 7 and 99 write a double without decimals, and 99 does not pad it as it pads
    // whole-number types. Rounding comes before grouping: 999.995 becomes 1000.00 and so gains its
    // separator.
    comprobar({{Variant(1234.5), 2, "1.234,50"},
               {Variant(1234.5), 1, "1.235"},
               {Variant(1234.5), 3, "1.234,50"},
               {Variant(1234.5), 4, "1.234,50"},
               {Variant(1234.5), 5, "1.234,50"},
               {Variant(2.5), 7, "3"},
               {Variant(1234.6), 99, "1.235"},
               {Variant(1234567.891), 2, "1.234.567,89"},
               {Variant(-1234567.891), 3, "-1.234.567,89"},
               {Variant(0.5), 2, "0,50"},
               {Variant(999.995), 2, "1.000,00"},
               {Variant(1e15), 2, "1.000.000.000.000.000,00"},
               {Variant(123.0), 0, "123"},
               {Variant(12.0f), 2, "12,00"}});
}

TEST_F(FormatoTest, Code9WritesTwoToSixDecimals)
{
    // Zeros are filled in up to the second decimal and rounding happens at the sixth: 0.0000005 is
    // half of the last place and goes up to 0,000001, while 0.0000004 falls to "0,00".
    comprobar({{Variant(1.5), 9, "1,50"},
               {Variant(1.23456), 9, "1,23456"},
               {Variant(1.2345678), 9, "1,234568"},
               {Variant(-0.5), 9, "-0,50"},
               {Variant(1234.0), 9, "1.234,00"},
               {Variant(0.0000004), 9, "0,00"},
               {Variant(0.0000005), 9, "0,000001"}});
}

// The decimals of the code always, and nothing of the value cut: a price bulk-changed to the Single 12,1000003815
// reads 12,10, one worked out from a price with IVA keeps its seven figures, whole numbers stay whole.
TEST_F(FormatoTest, FormatoCompletoWritesTheCodesDecimalsAndEveryFigureBeyond)
{
    // Set here although the fixture has just reset the globals, because the expected texts depend
    // on this number and the end of the test changes it.
    gDecimalesEuros = 2;
    struct Caso
    {
        Variant valor;
        int tipo;
        const char* esperado;
    };
    // A Single is read to seven significant figures and a double to fifteen. The Single nearest
    // 123456.78 is 123456.78125, whose seven figures are 123456.8, and the two decimals of the
    // code make it "123.456,80". The sum 0.1 + 0.2 is 0.3 at fifteen figures.
    const Caso casos[] = {{Variant(11.0f * 1.1f), FormatoEuros, "12,10"},
                          {Variant(0.0f), FormatoEuros, "0,00"},
                          {Variant(-0.0f), FormatoEuros, "0,00"},
                          {Variant(1.0f / 1.21f), FormatoEuros, "0,8264462"},
                          {Variant(12.105f), FormatoEuros, "12,105"},
                          {Variant(1234.5f), FormatoEuros, "1.234,50"},
                          {Variant(123456.78f), FormatoEuros, "123.456,80"},
                          {Variant(123456789.0f), FormatoEuros, "123.456.792,00"},
                          {Variant(0.1 + 0.2), FormatoEuros, "0,30"},
                          {Variant(999999999.0), FormatoEuros, "999.999.999,00"},
                          {Variant(12.5), FormatoCantidades, "12,50"},
                          {Variant::currency(1.2345), FormatoEuros, "1,2345"},
                          {Variant(int32_t(7)), FormatoEuros, "7"},
                          {Variant::null(), FormatoEuros, ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(FormatoCompleto(c.valor, c.tipo), QString::fromUtf8(c.esperado)) << c.valor.texto().toStdString();
    // With no money decimals, a figure behind the comma still shows if the value has one, and a
    // whole value gets no comma.
    gDecimalesEuros = 0;
    EXPECT_EQ(FormatoCompleto(Variant(12.5f), FormatoEuros), QStringLiteral("12,5"));
    EXPECT_EQ(FormatoCompleto(Variant(12.0f), FormatoEuros), QStringLiteral("12"));
}

TEST_F(FormatoTest, HalvesRoundAwayFromZeroOnTheDecimalValueTheUserSees)
{
    // The value is first turned into its decimal figures, seven for a Single and fifteen for a
    // double, and the half is judged on those. So 0.285f counts as 0.2850000 and goes up to 0,29,
    // where rounding the binary value would give 0,28.
    comprobar({// binary values just below the half: 0.285f is 0.28499999..., 1.005 is 1.00499999...
               {Variant(0.285f), 2, "0,29"},
               {Variant(1.005f), 2, "1,01"},
               {Variant(1.005), 2, "1,01"},
               {Variant(2.675), 2, "2,68"},
               {Variant(-0.285f), 2, "-0,29"},
               // exact halves: away from zero, not to even
               {Variant(0.125), 2, "0,13"},
               {Variant(-0.125), 2, "-0,13"},
               {Variant(2.5), 1, "3"},
               {Variant(-2.5), 1, "-3"},
               {Variant(0.5), 1, "1"},
               // a value that rounds to zero carries no sign
               {Variant(-0.001), 2, "0,00"},
               {Variant(-0.4), 1, "0"}});
}

TEST_F(FormatoTest, SinglesKeepTheirWholeDigits)
{
    // 123456792 is the Single nearest to 123456789; its whole part is written as held, not cut to 7 digits.
    comprobar({{Variant(123456789.0f), 1, "123.456.792"},
               {Variant(16777216.0f), 2, "16.777.216,00"},
               {Variant(1234567.0f), std::nullopt, "1.234.567"}});
}

TEST_F(FormatoTest, CurrencyIsExactToItsFourDecimals)
{
    // The same amount looks different with and without a code: 1234.25 without one has neither
    // grouping nor fixed decimals. Code 9 still shows the last of the four decimals, 0,0001.
    comprobar({{Variant::currency(1234.5678), 2, "1.234,57"},
               {Variant::currency(12.345), 2, "12,35"},
               {Variant::currency(-12.345), 2, "-12,35"},
               {Variant::currency(7), std::nullopt, "7"},
               {Variant::currency(1234.25), std::nullopt, "1234,25"},
               {Variant::currency(0.0001), 9, "0,0001"}});
}

TEST_F(FormatoTest, WithoutCodeWholeValuesAreGroupedAndOthersGeneral)
{
    // The grouping depends on the value and not just on its type: the double 1234.0 is written
    // "1.234", while 1234.5 is written "1234,5" with no separator.
    comprobar({{Variant(1234.0), std::nullopt, "1.234"},
               {Variant(-1234567.0), std::nullopt, "-1.234.567"},
               {Variant(1234.5), std::nullopt, "1234,5"},
               {Variant(0.285f), std::nullopt, "0,285"},
               {Variant(0.1 + 0.2), std::nullopt, "0,3"},
               {Variant(0.0), std::nullopt, "0"}});
}

TEST_F(FormatoTest, DatesTextsAndBooleans)
{
    // Dates ignore the code and lose their time of day. Texts come back untouched, spaces
    // included, even when they read as a number: "  12,5 " is not reformatted by code 2.
    const QDateTime conHora(QDate(2015, 2, 15), QTime(10, 30));
    comprobar({{Variant(QDate(2015, 2, 15)), std::nullopt, "15-02-2015"},
               {Variant(conHora), 2, "15-02-2015"},
               {Variant(QDate(1999, 12, 31)), 99, "31-12-1999"},
               {Variant(QDate(1899, 12, 31)), std::nullopt, "31-12-1899"},
               {Variant("abc"), 2, "abc"},
               {Variant("  12,5 "), 2, "  12,5 "},
               {Variant(true), std::nullopt, "Si"},
               {Variant(false), 2, "No"}});
}

TEST_F(FormatoTest, DecimalsFollowTheSharedState)
{
    // Each global gets a different number of decimals, so a code that read the wrong one would
    // show. Code 2 follows the euros, 1 the pesetas, 3 the quantities, 4 the discount and 5 the
    // document total.
    gDecimalesEuros = 3;
    gDecimalesPesetas = 2;
    gDecimalesCantidades = 0;
    gDecimalesDescuento = 1;
    gDecimalesTotalDocumento = 4;
    comprobar({{Variant(1234.5), 2, "1.234,500"},
               {Variant(1234.5), 1, "1.234,50"},
               {Variant(1234.5), 3, "1.235"},
               {Variant(12.25), 4, "12,3"},
               {Variant(1.5), 5, "1,5000"}});
    // The currency type is itself passed as the format code, so 2 picks the euro decimals, still 3
    // at this point.
    gTipoMoneda = 2;
    EXPECT_EQ(Formato(Variant(0.5), gTipoMoneda), QString("0,500"));
}

TEST_F(FormatoTest, BeforeACompanyMoneyHasNoDecimals)
{
    // gTipoMoneda is 0 until a company is opened: an unknown code, whole numbers.
    EXPECT_EQ(gTipoMoneda, 0);
    // Code 0 writes no decimals, and the half goes away from zero: 1234.5 gives "1.235".
    EXPECT_EQ(Formato(Variant(1234.5), gTipoMoneda), QString("1.235"));
}

TEST_F(FormatoTest, IgnoresTheLocaleOfQtAndOfTheMachine)
{
    // The default QLocale belongs to the whole process, so it is kept here and put back on the
    // last line. The checks in between must stay EXPECT: an ASSERT would return before the restore
    // and leave later tests in US English.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Formato(Variant(1234567.5), 2), QString("1.234.567,50"));
    EXPECT_EQ(Formato(Variant(1234.5)), QString("1234,5"));
    // Reading must ignore the locale too: in US English the dot of "1.234,5" would be the decimal
    // point.
    EXPECT_DOUBLE_EQ(ValDoble("1.234,5"), 1234.5);
    QLocale::setDefault(anterior);
}

TEST_F(FormatoTest, FormattingAndReadingBackRoundsToTheShownDecimals)
{
    // ValSimple has to give exactly the Single nearest the shown text, so the comparison is exact:
    // 0.285f is written "0,29" and must come back as 0.29f.
    struct Caso
    {
        float valor;
        float redondeado;
    } casos[] = {{0.285f, 0.29f}, {1234.567f, 1234.57f}, {-12.345f, -12.35f}, {1234567.0f, 1234567.0f}};
    for (const auto& c : casos)
        EXPECT_EQ(ValSimple(Formato(Variant(c.valor), 2)), c.redondeado) << c.valor;
    EXPECT_DOUBLE_EQ(ValDoble(Formato(Variant(98765.4321), 3)), 98765.43);
}

TEST(ParsersTest, FailingTextsGiveZero)
{
    // None of these texts raises an error, unlike with ValByte and ValFecha. "--5x" is there for
    // ValSimple, which drops the double minus and must still refuse the "5x" that remains.
    for (const char* malo : {"", "-", "abc", "12 - x", "1,2,3", "--5x"}) {
        EXPECT_EQ(ValDoble(malo), 0) << malo;
        EXPECT_EQ(ValSimple(malo), 0) << malo;
        EXPECT_EQ(ValEntero(malo), 0) << malo;
        EXPECT_EQ(ValLargo(malo), 0) << malo;
    }
    // A number outside the range of the result gives 0 and is not clamped: one past the lower
    // 16-bit limit, one past the upper 32-bit limit, and a value above the largest Single, about
    // 3.4E38.
    EXPECT_EQ(ValEntero("40000"), 0);
    EXPECT_EQ(ValEntero("-32769"), 0);
    EXPECT_EQ(ValLargo("2147483648"), 0);
    EXPECT_EQ(ValSimple("1E39"), 0);
}

TEST(ParsersTest, ReadNumbersWithTheProgramSeparators)
{
    // A dot groups thousands and a comma starts the decimals, so "1.000" is one thousand.
    // Surrounding spaces are accepted, and the lowest 16-bit and 32-bit values are still in range.
    EXPECT_DOUBLE_EQ(ValDoble("1.234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(ValDoble(" -3,25 "), -3.25);
    EXPECT_DOUBLE_EQ(ValDoble("1.234.567,891"), 1234567.891);
    EXPECT_EQ(ValSimple("1.234,56"), 1234.56f);
    EXPECT_EQ(ValEntero("-32768"), -32768);
    EXPECT_EQ(ValEntero(" 12 "), 12);
    EXPECT_EQ(ValLargo("1.000"), 1000);
    EXPECT_EQ(ValLargo("-2147483648"), INT32_MIN);
}

TEST(ParsersTest, OnlyValSimpleDropsALeadingDoubleMinus)
{
    // Just one pair of signs is dropped: "---5" leaves "-5", and "--" leaves nothing to read,
    // which gives 0. ValDoble and ValLargo keep the pair, fail on it and give 0.
    EXPECT_EQ(ValSimple("--3,5"), 3.5f);
    EXPECT_EQ(ValSimple("--5"), 5.0f);
    EXPECT_EQ(ValSimple("---5"), -5.0f);
    EXPECT_EQ(ValSimple("--"), 0.0f);
    EXPECT_EQ(ValDoble("--5"), 0);
    EXPECT_EQ(ValLargo("--5"), 0);
}

TEST(ParsersTest, WholeNumbersRoundHalfToEven)
{
    // This is the opposite of Formato, which takes halves away from zero: 2,5 reads as the whole
    // number 2, but Formato writes 2.5 without decimals as "3". "2,51" is past the half and goes
    // up to 3.
    struct Caso
    {
        const char* texto;
        int esperado;
    } casos[] = {{"2,5", 2}, {"3,5", 4}, {"-2,5", -2}, {"0,5", 0}, {"1,5", 2}, {"2,51", 3}};
    for (const auto& c : casos) {
        EXPECT_EQ(ValEntero(c.texto), c.esperado) << c.texto;
        EXPECT_EQ(ValLargo(c.texto), c.esperado) << c.texto;
    }
    EXPECT_EQ(ValByte("2,5"), 2);
    EXPECT_EQ(ValByte("3,5"), 4);
}

TEST(ParsersTest, ValByteAndValFechaPassConversionErrorsToTheCaller)
{
    // An empty text is 0 and no error, whereas a lone "-" is a type mismatch.
    EXPECT_EQ(ValByte(""), 0);
    EXPECT_EQ(ValByte("255"), 255);
    struct Caso
    {
        const char* texto;
        // Numbers outside 0 to 255 raise an overflow; texts that are no number raise a type
        // mismatch.
        int error;
    } bytes[] = {{"300", db::ErrDesbordamiento},
                 {"-1", db::ErrDesbordamiento},
                 {"abc", db::ErrTiposNoCoinciden},
                 {"-", db::ErrTiposNoCoinciden}};
    for (const auto& c : bytes)
        EXPECT_EQ(numeroDeError([&] { ValByte(c.texto); }), c.error) << c.texto;
    // A day or month that does not exist is refused, not moved to a neighbouring date. "150215"
    // fails as well: six digits without separators are understood by FechaValidada, not by
    // ValFecha.
    for (const char* malo : {"abc", "-", "31-02-2015", "15-13-2015", "150215"})
        EXPECT_EQ(numeroDeError([&] { ValFecha(malo); }), db::ErrTiposNoCoinciden) << malo;
}

TEST(ParsersTest, ValFechaReadsDayFirstAndTwoDigitYears)
{
    // Two-digit years split between 29 and 30: "1-1-29" is 2029 and "1-1-30" is 1930. Four digits
    // in front are read as the year, so "2015-02-15" is accepted too.
    struct Caso
    {
        const char* texto;
        QDate fecha;
    } casos[] = {{"15-02-2015", {2015, 2, 15}}, {"15/2/15", {2015, 2, 15}},   {"1-1-30", {1930, 1, 1}},
                 {"1-1-29", {2029, 1, 1}},      {"31-12-99", {1999, 12, 31}}, {"29-02-00", {2000, 2, 29}},
                 {"2015-02-15", {2015, 2, 15}}};
    for (const auto& c : casos) {
        const Variant v = ValFecha(c.texto);
        EXPECT_EQ(v.tipo(), db::TipoVariant::Date) << c.texto;
        EXPECT_EQ(v.toDate(), c.fecha) << c.texto;
    }
    // No text is not an error here but date 0, which Formato writes as an empty text.
    EXPECT_EQ(ValFecha("").toFecha(), 0);
}

TEST(ValidarFechaTest, RuleOnTexts)
{
    struct Caso
    {
        const char* texto;
        // nullopt marks a text that is no date. An empty text is valid and stays empty, so the two
        // outcomes must be kept apart.
        std::optional<QString> esperado;
    } casos[] = {{"", QString()},
                 {"010215", QString("01-02-2015")},
                 {"15022015", QString("15-02-2015")},
                 {"15/2/15", QString("15-02-2015")},
                 {"1-1-30", QString("01-01-1930")},
                 {"15-02-2015", QString("15-02-2015")},
                 {"abcdef", std::nullopt},
                 {"32-01-2015", std::nullopt},
                 {"12345", std::nullopt},
                 {"999999", std::nullopt}};
    // Besides dates with separators, six digits are taken as day, month and two-digit year, and
    // eight as day, month and full year. Five digits are refused, and so is "999999", which has no
    // such day or month.
    for (const auto& c : casos)
        EXPECT_EQ(FechaValidada(c.texto), c.esperado) << c.texto;
}

TEST(ValidarFechaTest, RewritesTheFieldOrWarnsAndGivesTheFocusBack)
{
    QWidget ventana;
    ventana.setWindowTitle("Clientes");
    auto* fecha = new QLineEdit(&ventana);
    auto* otro = new QLineEdit(&ventana);
    auto* layout = new QVBoxLayout(&ventana);
    layout->addWidget(fecha);
    layout->addWidget(otro);
    // The window has to be shown and active, because hasFocus() is true only in the active window
    // and the test ends by checking the focus.
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    DialogosPrueba dialogos;
    using dlg::Respuestas;
    fecha->setText("010215");
    ValidarFecha(fecha);
    EXPECT_EQ(fecha->text(), QString("01-02-2015"));
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());

    fecha->setText("abcdef");
    // Puts the focus on the other field, as when the user has left the date, so that the focus
    // found on it at the end can only have been given back.
    otro->setFocus();
    QApplication::processEvents();
    // The answer is queued before the call because ValidarFecha shows its message box while it
    // runs.
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    ValidarFecha(fecha);
    // The events are run before the focus is checked, so the check holds whether it moves at once
    // or through the event loop.
    QApplication::processEvents();
    EXPECT_EQ(fecha->text(), QString("abcdef"));
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(Respuestas::mostrados()[0].texto, QString("Fecha incorrecta."));
    EXPECT_EQ(Respuestas::mostrados()[0].icono, dlg::Icono::Informacion);
    EXPECT_EQ(Respuestas::mostrados()[0].titulo, QString("Clientes"));
    EXPECT_TRUE(fecha->hasFocus());

    fecha->clear();
    ValidarFecha(fecha);
    EXPECT_EQ(fecha->text(), QString());
    // The list of messages keeps growing through the test, so a count that is still 1 means that
    // the empty field brought up no warning.
    EXPECT_EQ(Respuestas::mostrados().size(), 1);
}

TEST(ValidarFechaTest, InsideTheMainWindowTheMessageCarriesTheCaptionOfTheFieldsOwnWindow)
{
    // A window inside a QMdiArea is not a top-level one: QWidget::window() on the field returns
    // the main window, whose title would be the wrong caption.
    QMainWindow principal;
    principal.setWindowTitle("Kelvoran JURN. Empresa: 1 - Taller");
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    // Created without a parent; addSubWindow puts it under the area, which then deletes it along
    // with the main window.
    auto* ficha = new QWidget;
    ficha->setWindowTitle("Datos de Empresa");
    auto* fecha = new QLineEdit(new QWidget(ficha)); // deep inside the window, as on a tab
    area->addSubWindow(ficha);
    principal.show();

    DialogosPrueba dialogos;
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    fecha->setText("31-02-2024");
    ValidarFecha(fecha);
    ASSERT_EQ(dlg::Respuestas::mostrados().size(), 1);
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].texto, QString("Fecha incorrecta."));
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].titulo, QString("Datos de Empresa"));
}

TEST(TextosTest, CodigoDeTexto)
{
    // The first dash ends the code, so "12 - Caja - 2" gives 12. "1-x", with no space before the
    // dash, gives 0 and not 1, and raises no error.
    EXPECT_EQ(CodigoDeTexto("12 - Clientes"), 12);
    EXPECT_EQ(CodigoDeTexto("7 - Efectivo"), 7);
    EXPECT_EQ(CodigoDeTexto("1-x"), 0);
    EXPECT_EQ(CodigoDeTexto("12 - Caja - 2"), 12);
    // Without a dash, or with one at the very start, there is no code to take and error 5 is
    // raised.
    for (const char* malo : {"Efectivo", "- x", ""})
        EXPECT_EQ(numeroDeError([&] { CodigoDeTexto(malo); }), 5) << malo;
}

TEST(TextosTest, QuitarParentesis)
{
    // Text is cut only if it ends in ")" and has an opening one: the cut runs from the first "("
    // and takes the space before it, so "a (b) (c)" gives "a". "a (b) c" and "x)" stay as they
    // are.
    struct Caso
    {
        const char* texto;
        const char* esperado;
    } casos[] = {{"", ""},     {"abc", "abc"}, {"a (b) c", "a (b) c"}, {"a (b)", "a"}, {"12,50 (2.080 Pts.)", "12,50"},
                 {"x)", "x)"}, {"(b)", ""},    {"a (b) (c)", "a"}};
    for (const auto& c : casos)
        EXPECT_EQ(QuitarParentesis(c.texto), QString(c.esperado)) << c.texto;
}

TEST(TextosTest, FechaSQLWritesTheEngineDateLiteral)
{
    // The literal puts the month first, whatever the order of the input: "1/2/15" is 1 February
    // and becomes #02/01/2015#.
    EXPECT_EQ(FechaSQL("15-02-2015"), QString("#02/15/2015#"));
    EXPECT_EQ(FechaSQL("1/2/15"), QString("#02/01/2015#"));
    EXPECT_EQ(FechaSQL(Variant(QDate(1999, 12, 31))), QString("#12/31/1999#"));
    EXPECT_EQ(numeroDeError([] { FechaSQL("abc"); }), db::ErrTiposNoCoinciden);
    // A null has an error number of its own, different from that of a text that is no date.
    EXPECT_EQ(numeroDeError([] { FechaSQL(Variant::null()); }), db::ErrUsoNoValidoNull);
}

TEST(FechasTest, LeapYearsFollowTheGregorianRule)
{
    for (int anio : {2000, 2024, 1600, 1996, 2400})
        EXPECT_TRUE(EsBisiesto(static_cast<int16_t>(anio))) << anio;
    // 1900, 2100 and 1800 divide by 100 but not by 400, so they are common years, while 2000, 1600
    // and 2400 above are leap years.
    for (int anio : {1900, 2100, 2023, 1800, 2015})
        EXPECT_FALSE(EsBisiesto(static_cast<int16_t>(anio))) << anio;
}

TEST(FechasTest, DiasDelMes)
{
    // Months outside 1 to 12 give 30 days and no error, as the rows for 13, 0 and -1 show.
    struct Caso
    {
        int mes;
        int anio;
        int dias;
    } casos[] = {{1, 2015, 31},  {2, 2024, 29},  {2, 2023, 28}, {2, 2100, 28}, {2, 2000, 29},
                 {4, 2015, 30},  {6, 2015, 30},  {7, 2015, 31}, {8, 2015, 31}, {9, 2015, 30},
                 {12, 2015, 31}, {13, 2024, 30}, {0, 2024, 30}, {-1, 2024, 30}};
    for (const auto& c : casos)
        EXPECT_EQ(DiasDelMes(static_cast<int16_t>(c.mes), static_cast<int16_t>(c.anio)), c.dias)
            << c.mes << "/" << c.anio;
}

namespace {

// ValorFormateado must read exactly what the text of Formato reads back, for every kind and code, on values
// drawn across the magnitudes amounts take, on the halves of the shown decimals and on their binary neighbours.
TEST_F(FormatoTest, ValorFormateadoReadsWhatTheTextOfFormatoReadsBack)
{
    // Fixed cases first: values without a number, such as a null, a boolean, a date or "abc",
    // whose text reads back as 0, then Singles and doubles on or near a half.
    std::vector<Variant> valores = {Variant(), Variant::null(), Variant(int16_t(-7)), Variant(int32_t(123456)),
                                    Variant(uint8_t(9)), Variant(true), Variant(QStringLiteral("12,345")),
                                    Variant(QStringLiteral("abc")), Variant::currency(1.23456),
                                    Variant(QDate(2024, 2, 10)), Variant(0.285f), Variant(-0.285f), Variant(0.005f),
                                    Variant(-0.004f), Variant(1.005), Variant(2.675), Variant(1234567.5f),
                                    Variant(999999.95f), Variant(9.9999996f), Variant(1e-30f), Variant(3e12),
                                    Variant(0.1 + 0.2), Variant(-0.0)};
    Azar azar{12345};
    for (int i = 0; i < 20000; ++i) {
        // The remainder is made an int before 5 is taken off: in uint32_t, 0 - 5 would wrap to
        // 4294967291. The exponent runs from -5 to 6.
        const double base = std::pow(10.0, int(azar() % 12) - 5);
        const double x = (double(azar() % 2000000) - 1000000) / 1000000.0 * base;
        valores.push_back(Variant(float(x)));
        valores.push_back(Variant(x));
        // a value with few decimals, as amounts are typed, and the halves between them
        const double centimos = double(int(azar() % 2000000) - 1000000) / 100.0;
        valores.push_back(Variant(float(centimos)));
        valores.push_back(Variant(centimos));
        // Adding 0.005 lands halfway between two cents, where one binary step decides which way a
        // careless rounding goes.
        valores.push_back(Variant(centimos + 0.005));
        valores.push_back(Variant(float(centimos + 0.005)));
        valores.push_back(Variant(std::nextafter(centimos + 0.005, 1e9)));
    }
    const Empates empates = EmpatesDeLaSeptimaCifra(azar, 300);
    for (const float f : empates.simples)
        valores.push_back(Variant(f));
    for (const double d : empates.dobles)
        valores.push_back(Variant(d));
    // With more than 176,000 values and seven codes this makes over a million comparisons, so the
    // ASSERT inside stops at the first mismatch.
    for (int tipo : {1, 2, 3, 5, 9, 0, 99}) {
        for (const Variant& v : valores) {
            const double esperado = ValDoble(Formato(v, tipo));
            // Compared exactly, not within a tolerance: a caller may use the number in place of
            // the text only if both are the same double.
            ASSERT_EQ(ValorFormateado(v, tipo), esperado)
                << v.texto().toStdString() << " tipo " << tipo << " " << Formato(v, tipo).toStdString();
        }
    }
    // Changed after the loops to check that the decimals are read at each call: with three of them
    // 1.0005f shows as "1,001".
    gDecimalesEuros = 3;
    EXPECT_EQ(ValorFormateado(Variant(1.0005f), 2), ValDoble(Formato(Variant(1.0005f), 2)));
    EXPECT_EQ(ValorFormateado(Variant(2.5f), 2), 2.5);
}

} // namespace

namespace {

// Formato writes the usual numbers (whole values, Singles) without going through the text of their decimal digits;
// what it writes must be what those digits give, rounded by textodecimal, for every count of decimals, on values
// across the magnitudes, on the halves of the shown decimals and on their binary neighbours.
TEST_F(FormatoTest, NumbersWrittenInWholeNumbersAreWhatTheirDecimalDigitsGive)
{
    // Signed zeros, limits of the seven figures and very large or very small values come first,
    // since random draws would hardly reach them.
    std::vector<Variant> valores = {Variant(0.0f),       Variant(-0.0f),        Variant(-0.0),
                                    Variant(0.285f),     Variant(-0.285f),      Variant(1.005f),
                                    Variant(0.125f),     Variant(2.5f),         Variant(-2.5f),
                                    Variant(999999.95f), Variant(999999.5f),    Variant(9.9999996f),
                                    Variant(1e-5f),      Variant(9.99999e-6f),  Variant(123456789.0f),
                                    Variant(16777216.0f), Variant(1234567.0f),  Variant(1e12),
                                    Variant(999999999999.0), Variant(-1e12 + 1), Variant(1e15),
                                    Variant(std::numeric_limits<float>::max()), Variant(1e-30f),
                                    // exact halves of the seventh digit: away from zero
                                    Variant(100000.25f), Variant(123456.75f), Variant(12345.125f),
                                    Variant(-54321.375f), Variant(7796286.5f), Variant(656191.25f)};
    Azar azar{2024};
    for (int i = 0; i < 20000; ++i) {
        const double base = std::pow(10.0, int(azar() % 14) - 6);
        valores.push_back(Variant(float((double(azar() % 2000000) - 1000000) / 1000000.0 * base)));
        // amounts as they are typed, the halves between them and their neighbours
        const double centimos = double(int(azar() % 20000000) - 10000000) / 100.0;
        for (double x : {centimos, centimos + 0.005, centimos / 100 + 0.00005})
            for (float f : {float(x), std::nextafter(float(x), 1e9f), std::nextafter(float(x), -1e9f)})
                valores.push_back(Variant(f));
        // A whole number times 0 to 999 gives whole doubles of up to about a hundred million, the
        // kind that can be written without decimal digits.
        valores.push_back(Variant(std::round(centimos) * (azar() % 1000)));
        valores.push_back(Variant(float(std::round(centimos))));
    }
    const Empates empates = EmpatesDeLaSeptimaCifra(azar, 300);
    for (const float f : empates.simples)
        valores.push_back(Variant(f));
    for (const double d : empates.dobles)
        valores.push_back(Variant(d));
    // An ASSERT returns only from the function it stands in, here the lambda. A mismatch ends the
    // run for that count of decimals, and the loop below goes on to the next.
    const auto comprobarCon = [&valores](int tipo, int minimo, int maximo) {
        for (const Variant& v : valores) {
            // The figures a value is trusted to depend on its type: seven for a Single, fifteen
            // for the rest, which here are doubles.
            const int cifras = v.tipo() == db::TipoVariant::Single ? 7 : 15;
            const QString esperado = textodecimal::Texto(textodecimal::DeDouble(v.toDouble(), cifras), minimo, maximo,
                                                         true, QChar(u'.'), QChar(u','));
            ASSERT_EQ(Formato(v, tipo), esperado) << v.texto().toStdString() << " to " << maximo << " decimals";
        }
    };
    // Code 2 takes its decimals from the global, so changing that one variable covers each count
    // from 0 to 7.
    for (int decimales = 0; decimales <= 7; ++decimales) {
        gDecimalesEuros = uint8_t(decimales);
        comprobarCon(FormatoEuros, decimales, decimales);
    }
    comprobarCon(FormatoPrecision, 2, 6);
}

} // namespace

// An amount typed is kept as the typed value rounded once to what its box shows: from 131 072 the Single nearest the
// typed value can stand on the other side of a half of its seventh figure, and writing it rounded it a second time
// (540841,72 read as 540841,75 was written 540.841,80).
TEST_F(FormatoTest, ATypedAmountIsRoundedOnceFromWhatWasTyped)
{
    // "540841,72" has the seven figures 540841.7, kept as the Single 540841.6875 and written
    // "540.841,70". Going through the nearest Single, 540841.75, would make it ,80. Unreadable or
    // too large texts are kept as 0, and "--5" as 5.
    const struct
    {
        const char* tecleado;
        int tipo;
        const char* guardado;
    } casos[] = {
        {"540841,72", 2, "540.841,70"}, // handed over at the till
        {"969494,74", 2, "969.494,70"}, // a price in the invoice editor
        {"540841,75", 2, "540.841,80"}, // a half of the seventh figure typed rounds away from zero
        {"540841,74", 2, "540.841,70"},
        {"540.841,76", 2, "540.841,80"},  // as Formato writes it
        {"-540841,72", 2, "-540.841,70"}, // a return
        {"131072,05", 2, "131.072,10"},   // its Single is 131072,046875
        {"131071,99", 2, "131.072,00"},
        {"-131072,05", 2, "-131.072,10"},
        {"1234567,49", 2, "1.234.567,00"},  // its Single is 1234567,5
        {"12345678,9", 2, "12.345.679,00"}, // the whole part is never cut
        {"99999,99", 2, "99.999,99"},
        {"99999,995", 2, "100.000,00"},
        {"70000,1249", 2, "70.000,12"}, // below 100 000 too, where more decimals are typed than shown
        {"12,345", 2, "12,35"},
        {"1,005", 2, "1,01"},
        {"0,285", 2, "0,29"},
        {"--5", 2, "5,00"},
        {"abc", 2, "0,00"},
        {"", 2, "0,00"},
        {"1E39", 2, "0,00"},
        {"1234,5678", 3, "1.234,57"}, // the quantities' two decimals
        {"123456,78", 1, "123.457"},  // pesetas, without decimals
    };
    for (const auto& c : casos) {
        const float guardado = ValTecleado(c.tecleado, c.tipo);
        EXPECT_EQ(Formato(Variant(guardado), c.tipo), c.guardado) << c.tecleado;
        // What is kept must survive being shown and read again, or saving an untouched box would
        // change the amount.
        EXPECT_EQ(ValSimple(Formato(Variant(guardado), c.tipo)), guardado) << "the text reads back as what is kept";
    }
    // every cent typed near the sizes where it was a step off is its figure rounded once: to ten cents from 100 000,
    // to the euro from 1 000 000, half away from zero
    for (const long long desde : {9999900LL, 13107000LL, 54084100LL, 96949400LL, 99999900LL, 523456700LL})
        for (const long long signo : {1LL, -1LL})
            for (long long centimos = desde; centimos < desde + 400; ++centimos) {
                // The size of the seventh figure, in cents: a euro from 1,000,000.00, ten cents
                // from 100,000.00, and below that one cent, the last decimal shown.
                const long long paso = centimos >= 100000000 ? 100 : centimos >= 10000000 ? 10 : 1;
                // Integer division rounds the half up, and the sign is applied only afterwards, so
                // halves go away from zero: 54084175 gives (54084175 + 5) / 10 * 10 = 54084180.
                // With a step of 1 nothing changes.
                const long long unaVez = (centimos + paso / 2) / paso * paso;
                // The cents are padded to two digits; otherwise five cents would be typed as ",5",
                // which is fifty.
                const QString tecleado = QStringLiteral("%1%2,%3")
                                             .arg(signo < 0 ? "-" : "")
                                             .arg(centimos / 100)
                                             .arg(centimos % 100, 2, 10, QChar(u'0'));
                // The expected side is a double, which Formato reads to fifteen figures, so it
                // shows unaVez as it is and adds no rounding at the seventh.
                ASSERT_EQ(Formato(Variant(ValTecleado(tecleado, 2)), 2),
                          Formato(Variant(double(signo * unaVez) / 100.0), 2))
                    << tecleado.toStdString();
            }
}

namespace {

// The reference of a figure worked out and rounded once: its fifteen decimal digits rounded half away from zero where
// a Single shows its seventh figure (at most `maximo` decimals), read back as the nearest Single.
float RedondeadoDeSusCifras(double v, int maximo)
{
    // The value must not be zero: its logarithm is minus infinity, which can't be converted to
    // int. The caller removes the zeros beforehand.
    const double a = std::fabs(v);
    int exponente = int(std::floor(std::log10(a)));
    // log10 can land just across a whole number close to a power of ten, so the exponent is
    // corrected until 10^exponente <= a < 10^(exponente + 1).
    if (std::pow(10.0, exponente) > a)
        --exponente;
    else if (std::pow(10.0, exponente + 1) <= a)
        ++exponente;
    // The decimals that leave seven figures, within 0 and maximo: 131072.05 has exponent 5 and
    // keeps 1, and 12.345 has exponent 1 and would keep 5, cut to 2 when maximo is 2.
    const int decimales = std::clamp(6 - exponente, 0, maximo);
    const textodecimal::Partes p =
        textodecimal::Separar(textodecimal::Redondear(textodecimal::DeDouble(v, 15), decimales), decimales);
    const double r = (p.fraccion.isEmpty() ? p.entero : p.entero + u'.' + p.fraccion).toDouble();
    return float(p.negativo ? -r : r);
}

// A price worked out (a bulk change) is rounded once as its decimal digits show it, not as its binary value lies: 1,265
// (1,26499999...) gives 1,27. Its binary arithmetic must give what the digits give on every figure below the limit, on
// the halves and their binary neighbours; a figure that rounds to nothing is 0, never -0.
TEST_F(FormatoTest, AFigureWorkedOutIsRoundedOnceAsItsDigitsShowIt)
{
    gDecimalesEuros = 2;
    // 1.15 * 1.1 falls just below 1.265 in binary, yet its fifteen figures are 1.265, so it gives
    // 1.27. In 131072.05 the seventh figure comes before the second decimal, hence 131072.1.
    const struct
    {
        double valor;
        float euros; // to the money decimals
    } casos[] = {{1.265, 1.27f},          {2.675, 2.68f},      {1.005, 1.01f},         {0.285, 0.29f},
                 {-1.265, -1.27f},        {1.2649, 1.26f},     {131072.05, 131072.1f}, {999999.95, 1000000.0f},
                 {9999999.4, 9999999.0f}, {1.15 * 1.1, 1.27f}, {-0.004, 0.0f},         {0.8264462, 0.83f},
                 {7796286.5, 7796287.0f}, {656191.25, 656191.3f}, {-656191.25, -656191.3f}};
    for (const auto& c : casos) {
        const float r = RedondeoTecleado(c.valor, FormatoEuros);
        EXPECT_EQ(r, c.euros) << c.valor;
        // -0 and 0 compare equal, so the check above can't tell them apart; the sign bit can.
        EXPECT_FALSE(r == 0 && std::signbit(r)) << c.valor;
    }
    // Without a code just the seven figures limit the result, and the money decimals don't cut it
    // to 0.83.
    EXPECT_EQ(RedondeoTecleado(0.8264462), 0.8264462f);

    Azar azar{7};
    std::vector<double> valores;
    for (int i = 0; i < 20000; ++i) {
        const double base = std::pow(10.0, int(azar() % 20) - 12);
        valores.push_back((double(azar() % 2000000) - 1000000) / 1000.0 * base);
        // The largest remainder, 1,999,999,999, still fits an int, and the amounts run to ten
        // million in either sign.
        const double centimos = double(int(azar() % 2000000000) - 1000000000) / 100.0;
        for (double x : {centimos, centimos * 1.1, centimos + 0.005, centimos / 100 + 0.00005, centimos / 10 + 0.05})
            for (double y : {x, std::nextafter(x, 1e300), std::nextafter(x, -1e300)})
                valores.push_back(y);
    }
    const Empates empates = EmpatesDeLaSeptimaCifra(azar, 300);
    valores.insert(valores.end(), empates.simples.begin(), empates.simples.end());
    valores.insert(valores.end(), empates.dobles.begin(), empates.dobles.end());
    // The reference takes the logarithm of its value and can't handle zero. The comparison with
    // 0.0 removes -0.0 as well.
    std::erase(valores, 0.0);
    for (const int decimales : {0, 2, 3}) {
        gDecimalesEuros = uint8_t(decimales);
        for (const double v : valores)
            ASSERT_EQ(RedondeoTecleado(v, FormatoEuros), RedondeadoDeSusCifras(v, decimales))
                << v << " to " << decimales << " decimals";
    }
    // Without a code there is no cap on the decimals, so the reference gets the largest int as its
    // maximum and keeps whatever seven figures call for.
    for (const double v : valores)
        ASSERT_EQ(RedondeoTecleado(v), RedondeadoDeSusCifras(v, std::numeric_limits<int>::max())) << v;
}

} // namespace
