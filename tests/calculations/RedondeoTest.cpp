#include "calculations/ApoyoCalculos.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

uint32_t Bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The rounding of the totals must give exactly the number that formatting and reading back gives, for every
// Single and every format type, ties of the seventh digit and carries included.
TEST(RedondeoTest, IgualQueFormatearYLeer)
{
    std::vector<float> valores = {0.285f, 0.005f, -0.005f, 2.5f, -2.5f, 10000.125f, 1234567.5f, 9999999.f, 9999999.5f,
                                  1e7f, 1.5e7f, 0.0004999f, 0.1f, -0.1f, 33.333f, 145.5f, 30.555f, 1e-30f, -1e-30f,
                                  123.4565f, 5.0000005f, 999.995f, 0.995f, -999.995f, 1e-7f, 2.675f, 1.005f,
                                  // where a value already at its decimals stops being taken as it is
                                  0.001f, 0.0009999f, 0.0009765625f, 0.00125f, 999999.9f, 1e6f, 99999.99f, 9999.999f};
    std::mt19937 azar(12345);
    std::uniform_real_distribution<float> importes(-20000.0f, 20000.0f);
    std::uniform_int_distribution<int> centimos(-2000000, 2000000);
    for (int i = 0; i < 5000; ++i) {
        valores.push_back(importes(azar));
        // Amounts with few binary decimals, where the seventh digit can sit on a tie.
        valores.push_back(static_cast<float>(centimos(azar)) / 8.0f);
        valores.push_back(static_cast<float>(centimos(azar)) / 1000.0f);
        // Amounts already at their decimals, as prices and quantities are stored.
        valores.push_back(static_cast<float>(centimos(azar)) / 100.0f);
        valores.push_back(static_cast<float>(centimos(azar) / 100));
    }
    const int tipos[] = {0, 1, 2, 3, 4, 5, 9, 99};
    for (uint8_t decimales : {uint8_t(0), uint8_t(2), uint8_t(3), uint8_t(4)}) {
        gDecimalesEuros = decimales;
        gDecimalesCantidades = static_cast<uint8_t>(decimales == 0 ? 1 : decimales - 1);
        for (float v : valores)
            for (int tipo : tipos) {
                const float esperado = ValSimple(Formato(db::Variant(v), tipo));
                const float obtenido = calculos::Redondear(v, tipo);
                ASSERT_EQ(Bits(obtenido), Bits(esperado)) << v << " tipo " << tipo << " decimales " << int(decimales);
            }
    }
    RestablecerVariablesPublicas();
}

// A sum of TOTALs in money units written as a TOTAL is written, rounded once: to the cent below 100 000, to ten cents
// from there and to the euro from 1 000 000, its whole part never cut, halves away from zero; in pesetas whole.
TEST(RedondeoTest, ASumOfTotalsIsRoundedOnceAsATotalIsWritten)
{
    const struct
    {
        int16_t moneda;
        long long unidades, total;
    } casos[] = {
        {2, 9999999, 9999999},       // 99.999,99
        {2, 12350812, 12350810},     // 123.508,12 is 123.508,10
        {2, 12350815, 12350820},     // the half goes up
        {2, -12350815, -12350820},   // and away from zero below it
        {2, 99999996, 100000000},    // 999.999,96 is 1.000.000,00
        {2, 646621844, 646621800},   // 6.466.218,44, never 6.466.219 through the single 6466218,5
        {2, 646621850, 646621900},   // its half goes up
        {2, 1234567855, 1234567900}, // 12.345.678,55: eight whole figures stay
        {2, 0, 0},
        {1, 123456789, 123456789}, // pesetas: whole
    };
    for (const auto& c : casos) {
        gTipoMoneda = c.moneda;
        EXPECT_EQ(calculos::UnidadesComoTotal(c.unidades), c.total) << c.unidades;
    }
    RestablecerVariablesPublicas();
}

} // namespace
