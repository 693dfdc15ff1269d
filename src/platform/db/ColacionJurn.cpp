/*
 * Orders texts by a weight per character, so that case and the accents of Latin-1 vowels do not
 * count while ñ keeps a place of its own. CompararUtf8 and CompararUtf16 decode both texts step by
 * step and stop at the first differing weight; CompararTextoJurn applies the latter to QStrings.
 * Both draw on the same weights, so well-formed text sorts alike in either encoding.
 */
#include "platform/db/ColacionJurn.h"
#include "platform/db/JetSql.h"

#include <QChar>
#include <QString>

namespace db::colacion {

namespace {

// Plain letter of the Latin-1 letters from U+00C0 to U+00FF; 0 where the character keeps its own weight.
constexpr char kLatin1[64] = {
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // C0-CF
    0,   0,   'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   0,   // D0-DF (D1 = Ñ apart)
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // E0-EF
    0,   0,   'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   'y', // F0-FF (F1 = ñ apart)
};

// 110 * 2 + 1 = 221, between n (220) and o (222); the doubling of the other weights leaves this
// odd value free.
constexpr uint32_t kPesoEnie = uint32_t('n') * 2 + 1;

} // namespace

uint32_t PesoNoAscii(char32_t c)
{
    if (c == 0xD1 || c == 0xF1)
        return kPesoEnie;
    // É (0xC9) is entry 9, 'e', so its weight is 101 * 2 = 202, the same as a plain e.
    if (c >= 0xC0 && c <= 0xFF && kLatin1[c - 0xC0] != 0)
        return uint32_t(static_cast<unsigned char>(kLatin1[c - 0xC0])) * 2;
    return uint32_t(QChar::toCaseFolded(c)) * 2;
}

char32_t SiguienteUtf8Largo(const unsigned char*& p, const unsigned char* fin)
{
    const unsigned char c = *p++;
    int resto = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        resto = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        resto = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        resto = 3;
        cp = c & 0x07;
    } else {
        return c;
    }
    // The tail is read through a copy of the position: if it is cut short or broken, p stays just
    // past the first byte and decoding resumes there. For C3 B1, 3 << 6 | 0x31 gives 0xF1, ñ.
    const unsigned char* q = p;
    for (int i = 0; i < resto; ++i) {
        if (q >= fin || (*q & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (*q++ & 0x3F);
    }
    p = q;
    return cp;
}

int CompararUtf8(const unsigned char* a, std::size_t na, const unsigned char* b, std::size_t nb)
{
    const unsigned char* const finA = a + na;
    const unsigned char* const finB = b + nb;
    while (a < finA && b < finB) {
        if (*a < 0x80 && *b < 0x80) {
            if (*a != *b) {
                const uint32_t pa = PesoAscii(*a), pb = PesoAscii(*b);
                if (pa != pb)
                    return pa < pb ? -1 : 1;
            }
            ++a;
            ++b;
            continue;
        }
        // Reached when either side is beyond ASCII, so á against a still compares equal, both 194.
        const uint32_t pa = Peso(SiguienteUtf8(a, finA));
        const uint32_t pb = Peso(SiguienteUtf8(b, finB));
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    // Here at least one text has run out; the one with characters left is the greater.
    if (a < finA)
        return 1;
    return b < finB ? -1 : 0;
}

namespace {

inline char32_t SiguienteUtf16(const char16_t*& p, const char16_t* fin)
{
    const char16_t c = *p++;
    if (QChar::isHighSurrogate(c) && p < fin && QChar::isLowSurrogate(*p))
        return QChar::surrogateToUcs4(c, *p++);
    return c;
}

} // namespace

int CompararUtf16(const char16_t* a, std::size_t na, const char16_t* b, std::size_t nb)
{
    const char16_t* const finA = a + na;
    const char16_t* const finB = b + nb;
    while (a < finA && b < finB) {
        const uint32_t pa = Peso(SiguienteUtf16(a, finA));
        const uint32_t pb = Peso(SiguienteUtf16(b, finB));
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    if (a < finA)
        return 1;
    return b < finB ? -1 : 0;
}

} // namespace db::colacion

namespace db {

int CompararTextoJurn(const QString& a, const QString& b)
{
    return colacion::CompararUtf16(reinterpret_cast<const char16_t*>(a.utf16()), std::size_t(a.size()),
                                   reinterpret_cast<const char16_t*>(b.utf16()), std::size_t(b.size()));
}

} // namespace db
