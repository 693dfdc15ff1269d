// The dialect's aggregates First and Last: the value of the first or the last row of each group, as SQLite
// hands the rows over.
#include "platform/db/JetArgumentos.h"

namespace db::jet {

namespace {

void PrimeroPaso(sqlite3_context* c, int, Valor* v)
{
    // SQLite zeroes this block on a group's first row and hands the same one back for the others.
    // The byte after the pointer marks that a row has been taken.
    auto** guardado = static_cast<sqlite3_value**>(sqlite3_aggregate_context(c, sizeof(sqlite3_value*) + 1));
    if (!guardado)
        return;
    auto* marca = reinterpret_cast<char*>(guardado + 1);
    // The mark decides, not the pointer: sqlite3_value_dup gives null when memory runs out, and a
    // later row would then pass as the first.
    if (*marca == 0) {
        *guardado = sqlite3_value_dup(v[0]);
        *marca = 1;
    }
}

void UltimoPaso(sqlite3_context* c, int, Valor* v)
{
    auto** guardado = static_cast<sqlite3_value**>(sqlite3_aggregate_context(c, sizeof(sqlite3_value*) + 1));
    if (!guardado)
        return;
    sqlite3_value_free(*guardado);
    *guardado = sqlite3_value_dup(v[0]);
}

void PrimeroOUltimoFin(sqlite3_context* c)
{
    // Size 0 allocates nothing, so a group without rows finds null here and gives Null.
    auto** guardado = static_cast<sqlite3_value**>(sqlite3_aggregate_context(c, 0));
    if (!guardado || !*guardado) {
        sqlite3_result_null(c);
        return;
    }
    sqlite3_result_value(c, *guardado);
    // sqlite3_result_value has made its own copy, so the saved one is released here.
    sqlite3_value_free(*guardado);
    *guardado = nullptr;
}

} // namespace

void RegistrarAgregados(sqlite3* conexion, void (*comprobar)(int rc, const char* que))
{
    for (const char* nombre : {"jet_first", "jet_last"}) {
        // The letter after "jet_" tells the two names apart.
        const bool primero = nombre[4] == 'f';
        comprobar(sqlite3_create_function_v2(conexion, nombre, 1, SQLITE_UTF8, nullptr, nullptr,
                                             primero ? &Protegida<PrimeroPaso> : &Protegida<UltimoPaso>,
                                             &PrimeroOUltimoFin, nullptr),
                  nombre);
    }
}

} // namespace db::jet
