// Stand-in for the dialect translator until it is merged: statements pass unchanged and the "JURN"
// collation compares without regard to case.
#include "platform/db/JetSql.h"

#include <sqlite3.h>

namespace db {

SqlTraducido TraducirJetSql(const QString& jet)
{
    return SqlTraducido{jet, {}};
}

int CompararTextoJurn(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

namespace {

// ASCII texts compare byte by byte; anything else goes through QString.
int compararUtf8(void*, int na, const void* a, int nb, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        unsigned char x = pa[i], y = pb[i];
        if ((x | y) & 0x80)
            return CompararTextoJurn(QString::fromUtf8(static_cast<const char*>(a), na),
                                     QString::fromUtf8(static_cast<const char*>(b), nb));
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    for (int i = n; i < na; ++i)
        if (pa[i] & 0x80)
            return CompararTextoJurn(QString::fromUtf8(static_cast<const char*>(a), na),
                                     QString::fromUtf8(static_cast<const char*>(b), nb));
    for (int i = n; i < nb; ++i)
        if (pb[i] & 0x80)
            return CompararTextoJurn(QString::fromUtf8(static_cast<const char*>(a), na),
                                     QString::fromUtf8(static_cast<const char*>(b), nb));
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

} // namespace

void RegistrarFuncionesJet(sqlite3* conexion)
{
    sqlite3_create_collation_v2(conexion, "JURN", SQLITE_UTF8, nullptr, compararUtf8, nullptr);
}

} // namespace db
