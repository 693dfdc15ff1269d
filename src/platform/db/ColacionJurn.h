#pragma once

#include <cstddef>
#include <cstdint>

// The text order of the company files: case does not count, the Spanish accented vowels (á, é, í, ó, ú, ü, and
// à, â, ä... alike) count as their plain letter, ç as c, and ñ is a letter of its own between n and o. Every
// character gets a weight; texts compare weight by weight, the shorter first when one is the start of the other.
namespace db::colacion {

// The weight of a plain ASCII character: its lower-case code, doubled (so that ñ fits between n and o).
inline uint32_t PesoAscii(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        c = static_cast<unsigned char>(c + ('a' - 'A'));
    return uint32_t(c) * 2;
}

// The weight of a code point beyond ASCII.
uint32_t PesoNoAscii(char32_t c);

// The weight of one Unicode code point. Weights of different letters keep the order of their plain letter.
inline uint32_t Peso(char32_t c)
{
    return c < 0x80 ? PesoAscii(static_cast<unsigned char>(c)) : PesoNoAscii(c);
}

// The next code point of a UTF-8 text whose byte at `p` is not ASCII (SiguienteUtf8).
char32_t SiguienteUtf8Largo(const unsigned char*& p, const unsigned char* fin);

// Reads the next code point of a UTF-8 text at `p` (not past `fin`) and advances `p`; a malformed byte reads
// as itself.
inline char32_t SiguienteUtf8(const unsigned char*& p, const unsigned char* fin)
{
    if (*p < 0x80)
        return *p++;
    return SiguienteUtf8Largo(p, fin);
}

// Compares two UTF-8 texts by weight: <0, 0 or >0. No allocation; plain ASCII takes a short path.
int CompararUtf8(const unsigned char* a, std::size_t na, const unsigned char* b, std::size_t nb);

// Compares two UTF-16 texts by weight.
int CompararUtf16(const char16_t* a, std::size_t na, const char16_t* b, std::size_t nb);

} // namespace db::colacion
