// The "JURN" collation as a loadable SQLite extension, so that the standard sqlite3 tool opens a company file whole:
// its text columns and indexes are declared with that collation, and without it SQLite refuses every statement that
// compares them ("no such collation sequence: JURN"), the integrity check included. The order is the program's own
// (the same code), so that the indexes the program wrote are found in order.
//
//     sqlite3 -cmd ".load /path/to/jurn_colacion" 01.MDB
#include "platform/db/ColacionJurn.h"

#include <sqlite3ext.h>

SQLITE_EXTENSION_INIT1

namespace {

int Comparar(void*, int na, const void* a, int nb, const void* b)
{
    return db::colacion::CompararUtf8(static_cast<const unsigned char*>(a), std::size_t(na),
                                      static_cast<const unsigned char*>(b), std::size_t(nb));
}

} // namespace

// The entry point SQLite looks for in a file named jurn_colacion.
extern "C" int sqlite3_jurncolacion_init(sqlite3* conexion, char** error, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    (void)error;
    return sqlite3_create_collation_v2(conexion, "JURN", SQLITE_UTF8, nullptr, &Comparar, nullptr);
}
