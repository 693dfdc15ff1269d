/*
 * Checks which reference is proposed for the next article, one parameterised case per set of
 * references already stored. Each case fills the table, asks for the proposal directly, then reads
 * it from the article form twice: on a new record, and after a save refused because the code
 * exists.
 */
#include "articles/SiguienteReferencia.h"
#include "articles/FichasArticulos.h"

#include "records/FichaPrueba.h"
#include "support/EmpresaPrueba.h"

#include <gtest/gtest.h>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

struct CasoReferencia
{
    const char* nombre;
    std::vector<const char*> existentes;
    // Empty when nothing can be proposed: 00057 stored beside TORN-M8 gives no number.
    const char* propuesta;
};

class SiguienteReferencia : public ::testing::TestWithParam<CasoReferencia>
{
};

// The proposal is the same on both paths that offer one: a new article, and a code that exists already; it is never
// a reference that exists, nor nothing while a free number follows.
TEST_P(SiguienteReferencia, OfferedPaddedAndNeverOneThatExists)
{
    const CasoReferencia& caso = GetParam();
    EmpresaPrueba e;
    for (const char* r : caso.existentes)
        e.insertar("Articulos", {{"Referencia", r}, {"Descripcion", "Artículo"}});
    const QString esperada = QString::fromLatin1(caso.propuesta);
    EXPECT_EQ(articulos::SiguienteReferencia(), esperada);

    FichaPrueba f(articulos::DescriptorArticulos());
    f.c.nuevo_registro();
    EXPECT_EQ(f.vista.texto(0), esperada);
    // An empty table has no code to duplicate, and front() needs at least one element.
    if (caso.existentes.empty())
        return;
    f.vista.escribir(0, QString::fromLatin1(caso.existentes.front()));
    f.vista.escribir(1, QStringLiteral("Otro"));
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos().value(0), QStringLiteral("Este código ya existe."));
    // The refused save replaces the typed duplicate: with 00058, 00059 and 57 stored, the box goes
    // from 00058 to 00060.
    EXPECT_EQ(f.vista.texto(0), esperada);
    EXPECT_EQ(f.vista.foco, 0);
    EXPECT_TRUE(f.c.Anadiendo());
    EXPECT_EQ(e.contar("Articulos"), long(caso.existentes.size()));
}

// Five digits is a minimum width, so 7 gives 00008 but 99999 gives 100000. In the last two cases
// 57 + 1 pads to 00058, already stored, so the next free number is expected.
INSTANTIATE_TEST_SUITE_P(Articulos, SiguienteReferencia,
                         ::testing::Values(CasoReferencia{"EmptyTable", {}, "00001"},
                                           CasoReferencia{"Padded", {"00057"}, "00058"},
                                           CasoReferencia{"SixDigitsUnpadded", {"99999"}, "100000"},
                                           CasoReferencia{"ShortNumberPadded", {"7"}, "00008"},
                                           CasoReferencia{"LettersGiveNothing", {"00057", "TORN-M8"}, ""},
                                           CasoReferencia{"PaddedProposalTaken", {"00058", "57"}, "00059"},
                                           CasoReferencia{"SeveralPaddedTaken", {"00058", "00059", "57"}, "00060"}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

} // namespace
