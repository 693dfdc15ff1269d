// Registers on a connection the "JURN" collation and the SQLite functions that compute the dialect's operators,
// functions and aggregates, family by family (JetArgumentos.h).
#include "platform/db/ColacionJurn.h"
#include "platform/db/DbError.h"
#include "platform/db/Huella.h"
#include "platform/db/JetArgumentos.h"
#include "platform/db/JetSql.h"

#include <sqlite3.h>

namespace db {

namespace {

// SQLite gives the lengths in bytes, and the texts need not end in a null character. Indexes built
// with this collation are stored in its order, so changing the comparison means rebuilding them.
int Colacion(void*, int na, const void* a, int nb, const void* b)
{
    return colacion::CompararUtf8(static_cast<const unsigned char*>(a), std::size_t(na),
                                  static_cast<const unsigned char*>(b), std::size_t(nb));
}

// Raises ErrMotor with the name that could not be registered, which ends the registration at that
// point.
void Comprobar(int rc, const char* que)
{
    if (rc != SQLITE_OK)
        Lanzar(ErrMotor, QStringLiteral("no se pudo registrar %1").arg(QLatin1String(que)));
}

} // namespace

void RegistrarFuncionesJet(sqlite3* conexion)
{
    Comprobar(sqlite3_create_collation_v2(conexion, "JURN", SQLITE_UTF8, nullptr, &Colacion, nullptr), "JURN");
    for (auto familia : {jet::FuncionesOperadores, jet::FuncionesTexto, jet::FuncionesNumeros, jet::FuncionesConversion,
                         jet::FuncionesFechas, jet::FuncionesHuella}) {
        for (const jet::FuncionSql& r : familia()) {
            const int flags = SQLITE_UTF8 | (r.determinista ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
            // SQLite keeps one entry for each count of arguments. For jet_concat both limits are
            // -1, so the loop runs once, and SQLite reads -1 as any count. Registering "like" with
            // two arguments replaces the LIKE operator on this connection.
            for (int n = r.minimo; n <= r.maximo; ++n)
                Comprobar(
                    sqlite3_create_function_v2(conexion, r.nombre, n, flags, nullptr, r.f, nullptr, nullptr, nullptr),
                    r.nombre);
        }
    }
    // Apart from the families, since an aggregate needs a step and a final function and FuncionSql
    // holds a single body.
    jet::RegistrarAgregados(conexion, &Comprobar);
}

} // namespace db
