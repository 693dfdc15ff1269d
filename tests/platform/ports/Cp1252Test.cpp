/*
 * Checks the conversion between Unicode text and code page 1252 in both directions. Codificar
 * gives one byte per character, with a question mark for a character the code page lacks, while
 * Caracter and Decodificar go from bytes to text. Bytes turned into text and back must come out
 * the same, the undefined ones included.
 */
#include "platform/text/Cp1252.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(Cp1252Test, TheTypographicRangeHasItsOwnBytes)
{
    // 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined.
    const char16_t tabla[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i) {
        const unsigned char byte = 0x80 + i;
        // For i = 1 the table holds 0, so byte 0x81 pairs with U+0081; for i = 0, byte 0x80 pairs
        // with the euro sign.
        const QChar c = tabla[i] ? QChar(tabla[i]) : QChar(byte); // undefined: the control character itself
        EXPECT_EQ(cp1252::Codificar(QString(c)), QByteArray(1, char(byte))) << std::hex << int(byte);
        EXPECT_EQ(cp1252::Caracter(byte), c) << std::hex << int(byte);
    }
}

TEST(Cp1252Test, SpanishTextBecomesOneBytePerCharacter)
{
    EXPECT_EQ(cp1252::Codificar("Año €5 ÑÁÉÍÓÚÜ ª º ¿¡ ç"),
              QByteArray::fromHex("41f16f20803520d1c1c9cdd3dadc20aa20ba20bfa120e7"));
    EXPECT_EQ(cp1252::Codificar(QString("\x1b"
                                        "p0\r\n")),
              QByteArray("\x1bp0\r\n"));
}

TEST(Cp1252Test, EveryByteSequenceComesBackUnchanged)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    const QString texto = cp1252::Decodificar(todos);
    // One character per byte, so the zero byte at the start must not end the text.
    EXPECT_EQ(texto.size(), 256);
    EXPECT_EQ(cp1252::Codificar(texto), todos);
}

TEST(Cp1252Test, CharactersWithoutAByteBecomeOneQuestionMark)
{
    const struct
    {
        // The emoji takes two QChars, so encoding each QChar alone would give two question marks.
        QString texto;
        QByteArray bytes;
    } casos[] = {
        {QString::fromUtf8("Ā"), "?"},          // Latin, but not in the code page
        {QString::fromUtf8("a€→b"), "a\x80?b"}, // an arrow
        {QString::fromUtf8("x😀y"), "x?y"},      // outside the basic plane: one character, one byte
        {QString(QChar(0x0100)) + QChar(0x20AC), QByteArray("?\x80")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cp1252::Codificar(c.texto), c.bytes) << c.texto.toStdString();
}
