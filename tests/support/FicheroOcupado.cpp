#include "support/FicheroOcupado.h"

#include "platform/db/Database.h"
#include "platform/ui/Respuestas.h"
#include "support/EmpresaPrueba.h"

#include <gtest/gtest.h>

std::unique_ptr<BloqueoEnSentencia> BloqueoEn(const EmpresaPrueba& e, const char* fragmento, int vez, int veces)
{
    return std::make_unique<BloqueoEnSentencia>(e.bd().handle(), e.ruta(), fragmento, vez, veces);
}

void DichoOcupado(const QStringList& antes)
{
    const QStringList t = dlg::Respuestas::textos();
    dlg::Respuestas::limpiar();
    ASSERT_EQ(t.size(), antes.size() + 1) << t.join(" / ").toStdString();
    EXPECT_EQ(t.first(antes.size()), antes);
    EXPECT_TRUE(t.back().contains("3260") && t.back().contains("lo está usando otro usuario"))
        << t.back().toStdString();
}

void NadaDicho()
{
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList()) << dlg::Respuestas::textos().join(" / ").toStdString();
}
