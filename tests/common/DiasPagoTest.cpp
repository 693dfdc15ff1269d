/*
 * Checks AjustarFechaDiasPago, which moves a date to the next of up to two payment days, through
 * tables of dates and expected results. A payment day of 0 means that day is not used.
 */
#include "common/DiasPago.h"

#include <gtest/gtest.h>

namespace {

struct Caso
{
    QDate fecha;
    int dia1;
    int dia2;
    QDate esperada;
};

// Days are plain int in the tables and narrowed here to the int16_t the function takes. The
// failing case is printed with its date and days.
void comprobar(const std::vector<Caso>& casos)
{
    for (const auto& c : casos)
        EXPECT_EQ(AjustarFechaDiasPago(c.fecha, static_cast<int16_t>(c.dia1), static_cast<int16_t>(c.dia2)), c.esperada)
            << c.fecha.toString("dd-MM-yyyy").toStdString() << " dias " << c.dia1 << "," << c.dia2;
}

} // namespace

TEST(AjustarFechaDiasPagoTest, TwoPaymentDays)
{
    // A date on a payment day stays. From the 6th the next is the 20th; after the 20th it is the
    // 5th of the next month, and December runs into January.
    comprobar({{{2015, 3, 3}, 5, 20, {2015, 3, 5}},
               {{2015, 3, 5}, 5, 20, {2015, 3, 5}},
               {{2015, 3, 6}, 5, 20, {2015, 3, 20}},
               {{2015, 3, 20}, 5, 20, {2015, 3, 20}},
               {{2015, 3, 21}, 5, 20, {2015, 4, 5}},
               {{2015, 12, 21}, 5, 20, {2016, 1, 5}},
               {{2015, 12, 31}, 5, 20, {2016, 1, 5}}});
}

TEST(AjustarFechaDiasPagoTest, OnePaymentDay)
{
    // The single day may be given in either position.
    comprobar({{{2015, 6, 15}, 0, 10, {2015, 7, 10}},
               {{2015, 6, 10}, 0, 10, {2015, 6, 10}},
               {{2015, 12, 21}, 0, 20, {2016, 1, 20}},
               {{2015, 6, 1}, 15, 0, {2015, 6, 15}},
               {{2015, 6, 16}, 15, 0, {2015, 7, 15}}});
}

TEST(AjustarFechaDiasPagoTest, DaysTheMonthLacksFallBackToThe28th)
{
    // The fallback is the 28th even in April, so 30 April with day 31 goes back to 28 April. Day
    // 29 stays 29 in February 2024, a leap year.
    comprobar({{{2015, 2, 10}, 30, 0, {2015, 2, 28}},
               {{2015, 1, 31}, 30, 0, {2015, 2, 28}},
               {{2015, 4, 1}, 31, 0, {2015, 4, 28}},
               {{2015, 4, 30}, 31, 0, {2015, 4, 28}},
               {{2015, 3, 31}, 31, 0, {2015, 3, 31}},
               {{2024, 2, 10}, 30, 0, {2024, 2, 28}},
               {{2024, 2, 10}, 29, 0, {2024, 2, 29}},
               {{2023, 2, 10}, 29, 0, {2023, 2, 28}},
               {{2024, 1, 31}, 29, 0, {2024, 2, 29}},
               {{2015, 3, 10}, 40, 0, {2015, 3, 28}},
               {{2015, 1, 20}, 5, 31, {2015, 1, 31}},
               {{2015, 9, 20}, 5, 31, {2015, 9, 28}}});
}

TEST(AjustarFechaDiasPagoTest, NoPaymentDaysLeavesTheDate)
{
    comprobar({{{2015, 3, 21}, 0, 0, {2015, 3, 21}}});
    // An invalid date comes back invalid, even with payment days set.
    EXPECT_FALSE(AjustarFechaDiasPago(QDate(), 5, 20).isValid());
}
