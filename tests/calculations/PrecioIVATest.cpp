#include "calculations/PrecioIVA.h"

#include "common/FormatoValores.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "support/EmpresaPrueba.h"

#include <gtest/gtest.h>

using calculos::PrecioConIVA;
using calculos::PrecioSinIVA;

namespace {

QString Dinero(float v)
{
    return Formato(db::Variant(v), FormatoEuros);
}

QString General(float v)
{
    return Formato(db::Variant(v));
}

// Both directions in single precision, as the window shows them with two money decimals.
TEST(PrecioIVA, BothDirectionsInSinglePrecision)
{
    EmpresaPrueba e; // the company's money decimals
    EXPECT_EQ(Dinero(PrecioConIVA(10.0f, 21.0f)), QStringLiteral("12,10"));
    EXPECT_EQ(General(*PrecioSinIVA(12.1f, 21.0f)), QStringLiteral("10"));
    // the quotient keeps every digit of a Single, and leaving PVP 1 with it gives the typed price again
    const float pvp = *PrecioSinIVA(1.0f, 21.0f);
    EXPECT_EQ(pvp, 1.0f / 1.21f);
    EXPECT_EQ(General(pvp), QStringLiteral("0,8264462"));
    EXPECT_EQ(Dinero(PrecioConIVA(ValSimple(General(pvp)), 21.0f)), QStringLiteral("1,00"));
    EXPECT_EQ(PrecioConIVA(10.0f, 0.0f), 10.0f);
    EXPECT_EQ(*PrecioSinIVA(10.0f, 0.0f), 10.0f);
}

TEST(PrecioIVA, ARateOfMinusOneHundredGivesNoPriceWithoutIVA)
{
    EXPECT_EQ(PrecioConIVA(10.0f, -100.0f), 0.0f);
    EXPECT_FALSE(PrecioSinIVA(5.0f, -100.0f).has_value());
    EXPECT_FALSE(PrecioSinIVA(0.0f, -100.0f).has_value());
}

TEST(TasasIVA, AMissingTypeOrRateIsZero)
{
    EmpresaPrueba e;
    e.bd().execute(QStringLiteral("DELETE FROM [Tipos de Impuestos]"));
    e.insertar("Tipos de Impuestos", {{"Codigo", int32_t(1)}, {"Nombre", "General"}, {"IVA", 21.0f}});
    e.insertar("Tipos de Impuestos", {{"Codigo", int32_t(2)}, {"Nombre", "Sin tipo"}});
    e.insertar("Tipos de Impuestos", {{"Codigo", int32_t(3)}, {"Nombre", "Reducido"}, {"IVA", 10.5f}});
    e.insertar("Tipos de Impuestos", {{"Codigo", int32_t(4)}, {"Nombre", "Exento"}, {"IVA", 0.0f}});
    const struct
    {
        db::Variant tipo;
        float tasa;
    } casos[] = {
        {int32_t(1), 21.0f}, {int32_t(2), 0.0f},    {int32_t(3), 10.5f},          {int32_t(4), 0.0f},
        {int32_t(99), 0.0f}, {db::Variant(), 0.0f}, {QStringLiteral("3"), 10.5f},
    };
    calculos::TasasIVA tasas;
    for (const auto& c : casos) {
        EXPECT_EQ(calculos::TasaIVA(c.tipo), c.tasa) << Formato(c.tipo).toStdString();
        EXPECT_EQ(tasas.iva(c.tipo), c.tasa) << Formato(c.tipo).toStdString();
    }
    // each rate is read once: a change after the first read is not seen by the same reader
    e.bd().execute(QStringLiteral("UPDATE [Tipos de Impuestos] SET [IVA] = 7 WHERE [Codigo] = 1"));
    EXPECT_EQ(tasas.iva(db::Variant(int32_t(1))), 21.0f);
    EXPECT_EQ(calculos::TasaIVA(db::Variant(int32_t(1))), 7.0f);
}

TEST(TasasIVA, WithoutACompanyTheReadRaises)
{
    EXPECT_THROW(calculos::TasaIVA(db::Variant(int32_t(1))), ErrorJurn);
    EXPECT_EQ(calculos::TasaIVA(db::Variant()), 0.0f);
}

} // namespace
