#include "articles/TarifasArticulo.h"

#include "support/EmpresaPrueba.h"

#include <gtest/gtest.h>

namespace {

QStringList Precios(const QList<articulos::FilaTarifa>& filas)
{
    QStringList p;
    for (const auto& f : filas)
        p << f.precio;
    return p;
}

// The till sees the price with the IVA of the article's tax type, the other editors without; a tax type that
// is missing or has no rate adds nothing.
TEST(FilasTarifa, NineRowsWithAndWithoutIVA)
{
    EmpresaPrueba e;
    e.insertar("Tipos de Impuestos", {{"Codigo", int32_t(7)}, {"Nombre", "Sin tipo"}});
    const struct
    {
        const char* referencia;
        int32_t tipo;
        const char* conIVA;
    } casos[] = {{"GENERAL", 1, "12,10"}, {"SIN-TIPO", 99, "10,00"}, {"SIN-TASA", 7, "10,00"}, {"CERO", 4, "10,00"}};
    for (const auto& c : casos) {
        e.insertar("Articulos", {{"Referencia", c.referencia},
                                 {"Descripcion", "Artículo"},
                                 {"Tipo Impuesto", c.tipo},
                                 {"PVP 1", 10.0f},
                                 {"PVP 3", 2.345f}});
        const auto sin = articulos::FilasTarifa(QString::fromLatin1(c.referencia), false);
        const auto con = articulos::FilasTarifa(QString::fromLatin1(c.referencia), true);
        ASSERT_EQ(sin.size(), 9);
        ASSERT_EQ(con.size(), 9);
        for (int n = 0; n < 9; ++n) {
            EXPECT_EQ(sin[n].tarifa, QStringLiteral("PVP %1").arg(n + 1));
            EXPECT_EQ(con[n].tarifa, sin[n].tarifa);
        }
        EXPECT_EQ(Precios(sin), (QStringList{"10,00", "0,00", "2,35", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}))
            << c.referencia;
        EXPECT_EQ(con[0].precio, QString::fromLatin1(c.conIVA)) << c.referencia;
    }
    // the price is rounded to the money decimals before the IVA goes on: 2,35 + 21 % = 2,8435
    EXPECT_EQ(articulos::FilasTarifa(QStringLiteral("GENERAL"), true)[2].precio, QStringLiteral("2,84"));
}

TEST(FilasTarifa, AnUnknownArticleGivesTheSingleRowNinguno)
{
    EmpresaPrueba e;
    for (const char* referencia : {"NO-EXISTE", "", "' OR 1=1 --"}) {
        const auto filas = articulos::FilasTarifa(QString::fromLatin1(referencia), true);
        ASSERT_EQ(filas.size(), 1) << referencia;
        EXPECT_EQ(filas[0].tarifa, QStringLiteral("[Ninguno]"));
        EXPECT_EQ(filas[0].precio, QString());
    }
}

} // namespace
