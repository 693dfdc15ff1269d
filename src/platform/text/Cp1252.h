#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page: the one-byte character set in which text leaves the program for the ticket
// printer, the customer display and the cash drawer (a Spanish "ñ" is the byte 0xF1, "€" is 0x80).
// Our own table; the system's converters are not used, so the bytes do not depend on the machine.
namespace cp1252 {

// Each character of `texto` becomes one byte. Bytes 0x00-0x7F and 0xA0-0xFF are the same code points;
// 0x80-0x9F hold the typographic characters of the code page (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š
// › œ ž Ÿ). The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// control characters of the same number, so that every byte sequence turned into text and back is unchanged.
// A character that has no byte (one code point, also outside the basic plane) becomes one '?'.
QByteArray Codificar(const QString& texto);

// The reverse: every byte becomes the character of the table above; never fails.
QString Decodificar(const QByteArray& bytes);

// The character of one byte value 0-255 (the way a control sequence written as decimal codes becomes text).
QChar Caracter(unsigned char byte);

} // namespace cp1252
