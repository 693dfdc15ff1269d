#include "common/TrasGuardar.h"

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Respuestas.h"
#include "support/BloqueoEnSentencia.h"
#include "support/EmpresaPrueba.h"

#include <gtest/gtest.h>

using db::Variant;
using dlg::Respuestas;

namespace {

class TrasGuardarTest : public ::testing::Test
{
protected:
    TrasGuardarTest() { empresa.insertar("Clientes", {{"Codigo", Variant(int32_t(7))}, {"Razon Social", Variant("Ana")}}); }

    int contarClientes()
    {
        db::Recordset rs = empresa.bd().openRecordset("SELECT Count(*) AS n FROM [Clientes]", db::TipoRecordset::Snapshot);
        return rs.field("n").toLong();
    }

    EmpresaPrueba empresa;
};

// The fixture itself: the statement named meets the lock at once, as a lock past the wait does, and the file is
// free again for the next one; a statement of another text passes.
TEST_F(TrasGuardarTest, TheLockIsMetByTheChosenStatementsOnly)
{
    BloqueoEnSentencia bloqueo(empresa.bd().handle(), empresa.ruta(), "AS [n] FROM [Clientes]", 2);
    EXPECT_EQ(contarClientes(), 1) << "the first one passes";
    try {
        contarClientes();
        FAIL() << "the second one meets the lock";
    } catch (const ErrorJurn& e) {
        EXPECT_EQ(e.numero(), db::ErrBloqueado);
        EXPECT_TRUE(EsBloqueo(e));
    }
    EXPECT_EQ(contarClientes(), 1) << "the lock is let go right after";
    empresa.bd().execute("UPDATE [Clientes] SET [Razon Social]='Eva'");
    EXPECT_EQ(bloqueo.bloqueadas(), 1) << bloqueo.sentencias().constData();
}

TEST_F(TrasGuardarTest, AReadingThatMeetsTheLockIsTriedAgainAndThenLeftWithoutAMessage)
{
    struct Caso
    {
        int veces;
        bool leida;
        int intentos;
    };
    for (const Caso c : {Caso{1, true, 2}, Caso{2, false, 2}}) {
        SCOPED_TRACE(c.veces);
        BloqueoEnSentencia bloqueo(empresa.bd().handle(), empresa.ruta(), "AS [n] FROM [Clientes]", 1, c.veces);
        int intentos = 0;
        int leido = 0;
        // an unexpected message box fails the test: nothing is shown either way
        EXPECT_EQ(LeerTrasGuardar([&] {
                      ++intentos;
                      leido = contarClientes();
                  }),
                  c.leida);
        EXPECT_EQ(intentos, c.intentos);
        EXPECT_EQ(leido, c.leida ? 1 : 0);
        EXPECT_EQ(bloqueo.bloqueadas(), c.veces);
    }
}

// Reported naming the place of the reading, when it has one.
TEST_F(TrasGuardarTest, AnyOtherFailureOfTheReadingIsReportedOnce)
{
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    int intentos = 0;
    EXPECT_FALSE(LeerTrasGuardar(
        [&] {
            ++intentos;
            empresa.bd().openRecordset("SELECT * FROM [Tabla Inexistente]", db::TipoRecordset::Snapshot);
        },
        QStringLiteral("Mostrar documento")));
    EXPECT_EQ(intentos, 1);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_EQ(Respuestas::textos().front(),
              QStringLiteral("Se ha producido el error nº 3078.\nNo se encuentra la tabla "
                             "o consulta 'Tabla Inexistente'. en Mostrar documento"));
}

} // namespace
