/*
 * Checks the record screens for families and tax types, and the lookup of the articles linked to a
 * code, each test with its own EmpresaPrueba. The screen tests that act on a record build a
 * FichaPrueba from a descriptor, work through f.c and read the result from f.vista or the tables.
 * Dialog answers are queued in Respuestas before the action that asks, and the texts shown are
 * read back afterwards in order.
 */
#include "articles/ArticulosEnlazados.h"
#include "articles/FichasArticulos.h"

#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/settings/Settings.h"
#include "records/FichaPrueba.h"
#include "support/EmpresaPrueba.h"

#include <gtest/gtest.h>

#include <functional>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// One table under test: deleting the code protegido must be refused, while protegido + 1 stands
// for the other codes. The descriptor is kept as a function so that it is built inside the test,
// after EmpresaPrueba exists.
struct CasoBorrable
{
    const char* nombre;
    std::function<fichas::DescriptorFicha()> descriptor;
    const char* tabla;
    int32_t protegido;
    const char* rechazo;
    const char* confirmacion; // of the other code
};

class Borrables : public ::testing::TestWithParam<CasoBorrable>
{
};

TEST_P(Borrables, OneCodeIsRefusedAndAnyOtherAsksFirst)
{
    const CasoBorrable& caso = GetParam();
    EmpresaPrueba e;
    const QString tabla = QString::fromUtf8(caso.tabla);
    // Leaves just the two rows inserted below, so ir_primero lands on the protected code and
    // ir_ultimo on the other: 0 and 1 for families, 1 and 2 for tax types.
    e.bd().execute(QStringLiteral("DELETE FROM [%1]").arg(tabla));
    e.insertar(tabla, {{"Codigo", caso.protegido}, {"Nombre", "Protegido"}});
    e.insertar(tabla, {{"Codigo", int32_t(caso.protegido + 1)}, {"Nombre", "Otro"}});
    // This article uses the deletable code both as family and as tax type, so the deletion further
    // down also shows that a code in use can be removed.
    e.insertar("Articulos", {{"Referencia", "00001"},
                             {"Descripcion", "Llave"},
                             {"Familia", caso.protegido + 1},
                             {"Tipo Impuesto", caso.protegido + 1}});
    FichaPrueba f(caso.descriptor());
    f.c.ir_primero();
    // The answer must be waiting before the call that opens the dialog. The count of 2 afterwards
    // shows that accepting the refusal deleted nothing.
    Respuestas::encolar(Respuesta::Aceptar);
    f.c.eliminar_registro();
    EXPECT_EQ(Respuestas::textos().value(0), QString::fromUtf8(caso.rechazo));
    EXPECT_EQ(e.contar(tabla), 2);

    f.c.ir_ultimo();
    Respuestas::encolar(Respuesta::Si);
    f.c.eliminar_registro();
    // The texts add up through the test: 0 was the refusal, so the confirmation is 1. value()
    // gives an empty string for a missing index, so a dialog that did not appear fails the
    // comparison instead of crashing.
    EXPECT_EQ(Respuestas::textos().value(1), QString::fromUtf8(caso.confirmacion));
    EXPECT_EQ(e.contar(tabla), 1);
    // the articles that named it are left as they were
    EXPECT_EQ(e.contar("Articulos"), 1);
}

// The last argument names each case by its nombre; GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Articulos, Borrables,
                         ::testing::Values(CasoBorrable{"FamilyZero", &articulos::DescriptorFamilias, "Familias", 0,
                                                        "Imposible eliminar la familia con este código.",
                                                        "Confirma la eliminación de la familia \n1 - Otro"},
                                           CasoBorrable{"TaxTypeOne", &articulos::DescriptorTiposImpuestos,
                                                        "Tipos de Impuestos", 1,
                                                        "Imposible eliminar el tipo de impuesto con este código.",
                                                        "Confirma la eliminación del tipo de impuesto \n2 - Otro"}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(ArticulosEnlazados, TheArticlesOfOneCodeInReferenceOrder)
{
    EmpresaPrueba e;
    const struct
    {
        const char* referencia;
        int32_t familia;
        int32_t tipo;
    } articulos[] = {{"B-2", 3, 1}, {"A-1", 3, 2}, {"C-3", 4, 2}, {"a-0", 3, 2}};
    // The rows go in out of order and mix the two codes: family 3 selects B-2, A-1 and a-0, while
    // tax type 2 selects A-1, C-3 and a-0.
    for (const auto& a : articulos)
        e.insertar("Articulos", {{"Referencia", a.referencia},
                                 {"Descripcion", QStringLiteral("Art %1").arg(a.referencia)},
                                 {"Familia", a.familia},
                                 {"Tipo Impuesto", a.tipo}});
    using Filas = QList<QStringList>;
    // The order ignores case: by character code a-0 would come after B-2, as lower-case letters
    // follow capitals.
    EXPECT_EQ(articulos::ArticulosEnlazados(QStringLiteral("Familia"), QStringLiteral("3")),
              (Filas{{"a-0", "Art a-0"}, {"A-1", "Art A-1"}, {"B-2", "Art B-2"}}));
    EXPECT_EQ(articulos::ArticulosEnlazados(QStringLiteral("Tipo Impuesto"), QStringLiteral("2")),
              (Filas{{"a-0", "Art a-0"}, {"A-1", "Art A-1"}, {"C-3", "Art C-3"}}));
    // An unknown code gives an empty list. So does the longer text below, which is not cut down to
    // its leading 3: that would return the three articles of family 3.
    EXPECT_EQ(articulos::ArticulosEnlazados(QStringLiteral("Familia"), QStringLiteral("9")), Filas{});
    // the code is a number: nothing typed into it can reach the query
    EXPECT_EQ(articulos::ArticulosEnlazados(QStringLiteral("Familia"), QStringLiteral("3 OR 1=1")), Filas{});
}

TEST(ArticulosEnlazados, AnEmptyCodeRunsNoQuery)
{
    EmpresaPrueba e;
    // With the database closed a query raises ErrorJurn, as the last check confirms with code 1.
    // The empty and blank codes return normally, which shows that they stop before querying.
    gBD->close();
    EXPECT_TRUE(articulos::ArticulosEnlazados(QStringLiteral("Familia"), QString()).isEmpty());
    EXPECT_TRUE(articulos::ArticulosEnlazados(QStringLiteral("Familia"), QStringLiteral("  ")).isEmpty());
    EXPECT_THROW(articulos::ArticulosEnlazados(QStringLiteral("Familia"), QStringLiteral("1")), ErrorJurn);
}

TEST(TiposImpuestos, TheTaxCaptionsFollowTheSettings)
{
    EmpresaPrueba e;
    // Both settings get the same text in each case, to show how each caption treats it. "IVA"
    // becomes "I.V.A:" in the first caption but is kept in the second; "RE" is spelled out only in
    // the second; "iva" is kept in both, so the comparison is case-sensitive. An absent or empty
    // setting gives the default captions.
    const struct
    {
        const char* valor; // nullptr: the key absent
        const char* iva;
        const char* recargo;
    } casos[] = {
        {nullptr, "I.V.A:", "Recargo Equivalencia:"},
        {"", "I.V.A:", "Recargo Equivalencia:"},
        {"IVA", "I.V.A:", "IVA:"},
        {"iva", "iva:", "iva:"},
        {"RE", "RE:", "Recargo Equivalencia:"},
        {"IGIC", "IGIC:", "IGIC:"},
    };
    for (const auto& c : casos) {
        for (const char* clave : {"TextoImpuesto1", "TextoImpuesto2"}) {
            if (c.valor)
                settings::SaveSetting(QStringLiteral("Opciones"), QString::fromLatin1(clave), c.valor);
            else
                settings::DeleteSetting(QStringLiteral("Opciones"), QString::fromLatin1(clave));
        }
        // Built anew for each case, after the settings are written, so that its captions reflect
        // them.
        const fichas::DescriptorFicha d = articulos::DescriptorTiposImpuestos();
        const char* valor = c.valor ? c.valor : "(absent)";
        EXPECT_EQ(d.campo(2)->titulo, QString::fromUtf8(c.iva)) << valor;
        EXPECT_EQ(d.campo(3)->titulo, QString::fromUtf8(c.recargo)) << valor;
        // The etiqueta numbers stay the same whatever the captions say.
        EXPECT_EQ(d.campo(2)->etiqueta, 14);
        EXPECT_EQ(d.campo(3)->etiqueta, 2);
    }
}

TEST(TiposImpuestos, TheIVABoxIsRewrittenOnLeavingAndEmptyRatesAreStoredAsZero)
{
    EmpresaPrueba e;
    FichaPrueba f(articulos::DescriptorTiposImpuestos());
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("4")); // the template's last tax type
    EXPECT_EQ(f.vista.texto(2), QStringLiteral("0"));
    f.c.campo_perdio_foco(2); // already as it shows: no change
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    const struct
    {
        const char* escrito;
        const char* queda;
    } iva[] = {{"16,50", "16,5"}, {"7,0", "7"}, {"1000", "1.000"}, {"-", "0"}, {"", ""}};
    // Leaving box 2 rewrites its number: trailing decimal zeros go, thousands get a point, and a
    // lone "-" becomes 0. An empty box stays empty at this stage.
    for (const auto& c : iva) {
        f.vista.escribir(2, QString::fromUtf8(c.escrito));
        f.c.campo_perdio_foco(2);
        EXPECT_EQ(f.vista.texto(2), QString::fromUtf8(c.queda)) << c.escrito;
    }
    // Box 3 is not rewritten in this way: "4,50" keeps its zero.
    f.vista.escribir(3, QStringLiteral("4,50"));
    f.c.campo_perdio_foco(3);
    EXPECT_EQ(f.vista.texto(3), QStringLiteral("4,50"));
    EXPECT_EQ(f.estado(), QStringLiteral("edición"));
    // The record is still in "edición", so an answer is queued before going to a new one. The new
    // code, 5, follows the last one, 4.
    Respuestas::encolar(Respuesta::No);
    f.c.nuevo_registro();
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("5"));
    // Only the name is typed. The untouched rates must show as 0 once saved, and the IVA must also
    // be 0 in the table. The save is an ASSERT because the checks after it mean nothing if it
    // fails.
    f.vista.escribir(1, QStringLiteral("Canarias"));
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(f.vista.texto(2), QStringLiteral("0"));
    EXPECT_EQ(f.vista.texto(3), QStringLiteral("0"));
    EXPECT_EQ(Columna(e.bd(), QStringLiteral("Tipos de Impuestos"), QStringLiteral("IVA")).last(), QStringLiteral("0"));
}

} // namespace
