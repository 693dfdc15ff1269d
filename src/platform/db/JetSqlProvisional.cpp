// Stand-in for the dialect translator until it is merged: statements pass unchanged and the "JURN"
// collation compares without regard to case.
#include "platform/db/JetSql.h"

#include <sqlite3.h>

namespace db {

SqlTraducido TraducirJetSql(const QString& jet) { return SqlTraducido{jet, {}}; }

int CompararTextoJurn(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

namespace {

int compararUtf8(void*, int na, const void* a, int nb, const void* b)
{
    return CompararTextoJurn(QString::fromUtf8(static_cast<const char*>(a), na),
                             QString::fromUtf8(static_cast<const char*>(b), nb));
}

} // namespace

void RegistrarFuncionesJet(sqlite3* conexion)
{
    sqlite3_create_collation_v2(conexion, "JURN", SQLITE_UTF8, nullptr, compararUtf8, nullptr);
}

} // namespace db
