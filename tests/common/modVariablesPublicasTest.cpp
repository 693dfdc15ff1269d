/*
 * Checks the start values of the program's global variables and the bounds of its global arrays.
 * The globals outlive a test, so each test resets them first; the second also resets at the end,
 * to show that written and appended elements are cleared.
 */
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "support/QtPrinters.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(VariablesPublicasTest, StartValues)
{
    RestablecerVariablesPublicas();
    EXPECT_EQ(gFrmPrincipal, nullptr);
    EXPECT_EQ(gBD, nullptr);
    EXPECT_TRUE(gRutaBD.isEmpty());
    EXPECT_EQ(gTipoMoneda, 0);
    EXPECT_EQ(gDecimalesPesetas, 0);
    for (uint8_t d : {gDecimalesEuros, gDecimalesCantidades, gDecimalesDescuento, gDecimalesTotalDocumento})
        EXPECT_EQ(d, 2);
    uint32_t bits = 0;
    // Compares the exact bits of the float, about 166.386, so a rate off by one rounding step
    // fails.
    std::memcpy(&bits, &gCambioPesetas, sizeof bits);
    EXPECT_EQ(bits, 0x432662D1u);
    EXPECT_TRUE(gMostrarSeleccionEmpresa);
    EXPECT_FALSE(gTicketsAbiertos);
    EXPECT_EQ(gFuentesImpresora.superior(), 0);
    EXPECT_EQ(gIndiceFicherosEmpresa, 0);
}

TEST(VariablesPublicasTest, ArraysAreIndexedFromOne)
{
    RestablecerVariablesPublicas();
    EXPECT_EQ(gFicherosEmpresa.inferior(), 1);
    EXPECT_EQ(gFicherosEmpresa.superior(), 100);
    gFicherosEmpresa[1] = "01.MDB";
    gFicherosEmpresa[100] = "99.MDB";
    EXPECT_EQ(gFicherosEmpresa[1], QString("01.MDB"));
    EXPECT_TRUE(gFicherosEmpresa[2].isEmpty());
    EXPECT_EQ(gPorcentajeIVA.superior(), 5);
    gPorcentajeIVA[5] = 21.0f;
    // The nearest indices outside 1 to 100; reaching ADD_FAILURE means nothing was thrown.
    for (int indice : {0, 101}) {
        try {
            (void)gFicherosEmpresa[indice];
            ADD_FAILURE() << indice;
        } catch (const ErrorJurn& e) {
            EXPECT_EQ(e.numero(), 9);
        }
    }
    EXPECT_THROW((void)gBaseRE[6], ErrorJurn);
    // This array starts with upper bound 0, so even index 1 throws until agregar raises the bound
    // to 1.
    EXPECT_THROW((void)gFuentesImpresora[1], ErrorJurn);
    gFuentesImpresora.agregar(QString());
    EXPECT_EQ(gFuentesImpresora.superior(), 1);

    RestablecerVariablesPublicas();
    EXPECT_TRUE(gFicherosEmpresa[1].isEmpty());
    EXPECT_EQ(gPorcentajeIVA[5], 0.0f);
    EXPECT_EQ(gFuentesImpresora.superior(), 0);
}
