/*
 * Runs tables of amounts through ImporteEnLetras and compares the Spanish wording character by
 * character. Each test hands its rows to comprobar, which makes one call per row, so the tests
 * share no state and can run in any order. The groups cover whole euros, the gender that pesetas
 * demand, cents, rounding and negative amounts.
 */
#include "common/ImporteEnLetras.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Caso
{
    double importe;
    // In these tables 1 gives PESETAS, while 2 and 0 both give EUROS.
    int16_t moneda;
    bool sinMoneda;
    const char* esperado;
};

// Uses EXPECT, so one wrong row does not hide the rows after it. The amount and currency go into
// the message because a failure is reported at this shared line, not at the row.
void comprobar(const std::vector<Caso>& casos)
{
    for (const auto& c : casos)
        EXPECT_EQ(ImporteEnLetras(c.importe, c.moneda, c.sinMoneda), QString::fromUtf8(c.esperado))
            << c.importe << " moneda " << c.moneda;
}

} // namespace

TEST(ImporteEnLetrasTest, WholeEurosKeepTheProgramWordsAndSpacing)
{
    // Blanks are part of the result: 1 starts with one and 200 has two before EUROS, so tidying a
    // literal breaks its row. Note that 21 gives VEINTI UN but 21000 gives VEINTIUN MIL.
    comprobar({{0, 2, false, "CERO EUROS"},
               {1, 2, false, " UN EUROS"},
               {10, 2, false, "DIEZ EUROS"},
               {16, 2, false, "DIECISEIS EUROS"},
               {17, 2, false, "DIECISIETE EUROS"},
               {20, 2, false, "VEINTE EUROS"},
               {21, 2, false, "VEINTI UN EUROS"},
               {22, 2, false, "VEINTIDOS EUROS"},
               {31, 2, false, "TREINTA Y  UN EUROS"},
               {45, 2, false, "CUARENTA Y CINCO EUROS"},
               {100, 2, false, "CIEN EUROS"},
               {101, 2, false, "CIENTO  UN EUROS"},
               {111, 2, false, "CIENTO ONCE EUROS"},
               {115, 2, false, "CIENTO QUINCE EUROS"},
               {200, 2, false, "DOSCIENTOS  EUROS"},
               {999, 2, false, "NOVECIENTOS NOVENTA Y NUEVE EUROS"},
               {1000, 2, false, " MIL  EUROS"},
               {1001, 2, false, " MIL  UN EUROS"},
               {1100, 2, false, " MIL CIEN EUROS"},
               {2021, 2, false, "DOS MIL VEINTI UN EUROS"},
               {21000, 2, false, "VEINTIUN MIL  EUROS"},
               {101000, 2, false, "CIENTO UN MIL  EUROS"},
               {1000000, 2, false, "UN MILLON  EUROS"},
               {2000000, 2, false, "DOS MILLONES  EUROS"},
               {1000000000, 2, false, " MIL  MILLONES  EUROS"},
               {500, 0, false, "QUINIENTOS  EUROS"}});
}

TEST(ImporteEnLetrasTest, PesetasTakeTheFeminineForms)
{
    // Hundreds change gender as well as the final one: 1500 ends in QUINIENTAS. With sinMoneda
    // set, the text ends at the number, with no trailing blank.
    comprobar({{1, 1, false, " UNA PESETAS"},
               {21, 1, false, "VEINTI UNA PESETAS"},
               {200, 1, false, "DOSCIENTAS  PESETAS"},
               {1500, 1, false, " MIL QUINIENTAS  PESETAS"},
               {25, 1, true, "VEINTICINCO"}});
}

TEST(ImporteEnLetrasTest, CentsAreWrittenAfterTheCurrency)
{
    // Cents take the gender of the currency too, so 12.01 in pesetas ends in UNA CENTIMOS.
    comprobar({{12.25, 2, false, "DOCE EUROS VEINTICINCO CENTIMOS"},
               {12.5, 2, false, "DOCE EUROS CINCUENTA CENTIMOS"},
               {0.99, 2, false, "CERO EUROS NOVENTA Y NUEVE CENTIMOS"},
               {1.05, 2, false, " UN EUROS CINCO CENTIMOS"},
               {12.01, 2, false, "DOCE EUROS  UN CENTIMOS"},
               {12.01, 1, false, "DOCE PESETAS  UNA CENTIMOS"}});
}

TEST(ImporteEnLetrasTest, RoundsToCentsFirstAndKeepsDoublePrecision)
{
    // Half a cent goes up: 0.005 becomes one cent, and 12.995 reaches 13.00 and drops the cents
    // part. A float would turn 16777217.25 into 16777218, so the last row fails if the amount is
    // ever narrowed.
    comprobar({// a fraction that rounds to a whole euro carries into the euros
               {12.999, 2, false, "TRECE EUROS"},
               {12.995, 2, false, "TRECE EUROS"},
               {12.994, 2, false, "DOCE EUROS NOVENTA Y NUEVE CENTIMOS"},
               {0.005, 2, false, "CERO EUROS  UN CENTIMOS"},
               {12.001, 2, false, "DOCE EUROS"},
               // beyond single precision the whole part keeps its digits
               {123456789.5, 2, false,
                "CIENTO VEINTITRES MILLONES CUATROCIENTOS CINCUENTA Y SEIS MIL SETECIENTOS OCHENTA Y NUEVE EUROS "
                "CINCUENTA CENTIMOS"},
               {16777217.25, 2, false,
                "DIECISEIS MILLONES SETECIENTOS SETENTA Y SIETE MIL DOSCIENTOS DIECISIETE EUROS "
                "VEINTICINCO CENTIMOS"}});
}

TEST(ImporteEnLetrasTest, NegativeAmountsAreWrittenByTheirValue)
{
    // The sign leaves no trace: -12.5 reads the same as 12.5, so the words alone cannot tell them
    // apart.
    comprobar({{-12.5, 2, false, "DOCE EUROS CINCUENTA CENTIMOS"}, {-200, 2, false, "DOSCIENTOS  EUROS"}});
}
