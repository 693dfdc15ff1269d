/*
 * Fingerprints a list of values in 52 bits, as an SQL function or, one text at a time, from C++.
 * Each value is hashed with its position and SQLite type and the parts are joined by XOR, so a
 * text can be added to an existing fingerprint without the other values at hand. The result
 * travels as a double.
 */
#include "platform/db/Huella.h"

#include "platform/db/JetArgumentos.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace db {

namespace {

// Integers of 52 bits fit a double exactly, so the fingerprint survives the conversion and can be
// XORed again.
constexpr std::uint64_t kBits = (std::uint64_t(1) << 52) - 1;

// FNV-1a over a value's place, kind and bytes, then mixed (splitmix64's finalizer) so that the low bits kept depend
// on all of them.
std::uint64_t Parte(int posicion, int tipo, const unsigned char* datos, std::size_t n)
{
    std::uint64_t h = 14695981039346656037ull;
    const auto mezclar = [&h](unsigned char b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    mezclar(static_cast<unsigned char>(posicion));
    mezclar(static_cast<unsigned char>(tipo));
    for (std::size_t i = 0; i < n; ++i)
        mezclar(datos[i]);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return h;
}

std::uint64_t ParteDe(int posicion, sqlite3_value* v)
{
    const int tipo = sqlite3_value_type(v);
    switch (tipo) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        unsigned char b[sizeof i];
        std::memcpy(b, &i, sizeof i);
        return Parte(posicion, tipo, b, sizeof b);
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        unsigned char b[sizeof d];
        std::memcpy(b, &d, sizeof d);
        return Parte(posicion, tipo, b, sizeof b);
    }
    case SQLITE_TEXT: {
        // The text is fetched before its byte count, because the fetch may convert it to UTF-8 and
        // change the length.
        const unsigned char* t = sqlite3_value_text(v);
        return Parte(posicion, tipo, t, std::size_t(sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const auto* b = static_cast<const unsigned char*>(sqlite3_value_blob(v));
        return Parte(posicion, tipo, b, std::size_t(sqlite3_value_bytes(v)));
    }
    default:
        return Parte(posicion, tipo, nullptr, 0);
    }
}

void HuellaSql(sqlite3_context* c, int n, sqlite3_value** v)
{
    std::uint64_t h = 0;
    for (int i = 0; i < n; ++i)
        h ^= ParteDe(i, v[i]);
    sqlite3_result_double(c, double(h & kBits));
}

} // namespace

// Adds the same part HuellaSql would for that text at posicion, since both hash UTF-8 bytes under
// SQLITE_TEXT. huella must be an earlier result, or 0 to start.
double AnadirHuellaTexto(double huella, int posicion, const QString& texto)
{
    const QByteArray utf8 = texto.toUtf8();
    const std::uint64_t parte = Parte(posicion, SQLITE_TEXT, reinterpret_cast<const unsigned char*>(utf8.constData()),
                                      std::size_t(utf8.size()));
    return double((std::uint64_t(huella) ^ parte) & kBits);
}

namespace jet {

std::span<const FuncionSql> FuncionesHuella()
{
    static const FuncionSql k[] = {{"jurn_huella", 1, 16, &HuellaSql}};
    return k;
}

} // namespace jet

} // namespace db
