/*
 * Converts between Unicode text and Windows-1252 bytes with one table for 0x80 to 0x9F and the
 * identity elsewhere. Caracter indexes that table directly, while byteDe searches it in reverse
 * for Codificar.
 */
#include "platform/text/Cp1252.h"

#include <QList>

#include <array>

namespace cp1252 {

namespace {

// Code points of the bytes 0x80 to 0x9F. The undefined bytes keep their own control code point.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

int byteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    // The position found gives the byte: 0x20AC is at index 0 and becomes 0x80, 0x0178 at index 31
    // becomes 0x9F.
    for (int i = 0; i < int(kAltos.size()); ++i)
        if (kAltos[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QByteArray Codificar(const QString& texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    // UCS-4 joins a surrogate pair into one code point, so an emoji gives one '?' and not two.
    for (char32_t c : texto.toUcs4()) {
        const int b = byteDe(c);
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

QChar Caracter(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kAltos[byte - 0x80]);
    return QChar(byte);
}

QString Decodificar(const QByteArray& bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (char b : bytes)
        texto.append(Caracter(static_cast<unsigned char>(b)));
    return texto;
}

} // namespace cp1252
