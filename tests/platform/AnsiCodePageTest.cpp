#include "platform/AnsiCodePage.h"
#include <gtest/gtest.h>

TEST(AnsiCodePage, ConvertsJapaneseToCp932)
{
    EXPECT_EQ(ToAnsi(QStringLiteral("日本")), QByteArray::fromHex("93FA967B"));
    // Half-width katakana are one byte each.
    EXPECT_EQ(ToAnsi(QStringLiteral("ｱｲｳ")), QByteArray::fromHex("B1B2B3"));
    // The Windows extensions convert as CP932 does, not as plain Shift JIS.
    EXPECT_EQ(ToAnsi(QStringLiteral("髙①")), QByteArray::fromHex("FB FC 87 40"));
    EXPECT_EQ(ToAnsi(QStringLiteral("A1")), QByteArray("A1"));
}

TEST(AnsiCodePage, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    // A character outside CP932 and a surrogate pair (one character) each give one "?".
    EXPECT_EQ(ToAnsi(QStringLiteral("a\u00E9b")), QByteArray("a?b"));
    EXPECT_EQ(ToAnsi(QString::fromUcs4(U"x\U0001F600y")), QByteArray("x?y"));
}

TEST(AnsiCodePage, DecodesSingleBytesAndStrings)
{
    EXPECT_EQ(AnsiByteToChar('K'), QChar(u'K'));
    EXPECT_EQ(AnsiByteToChar(0xB1), QChar(u'ｱ'));
    EXPECT_EQ(AnsiByteToChar(0x93), QChar(u'?')); // a lead byte alone is no character
    EXPECT_EQ(FromAnsi(QByteArray::fromHex("93FA967B41")), QStringLiteral("日本A"));
    EXPECT_EQ(FromAnsi(QByteArray::fromHex("93")), QStringLiteral("?"));
}
