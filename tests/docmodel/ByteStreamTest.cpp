/*
 * Checks the functions that read and write fields in a byte buffer. Readers take a position that
 * counts from 1 and move it past what they read, so a chain of reads in the order of the writes
 * ends at the buffer's size plus 1. A failed read raises a RuntimeError and leaves the position
 * where it was. Expected bytes are written as hex, which fixes the stored layout and not just the
 * round trip.
 */
#include "docmodel/ByteStream.h"
#include "platform/RuntimeError.h"
#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
}

TEST(ByteStream, ReadsLittleEndianIntegers)
{
    // The lowest byte comes first, so 78 56 34 12 reads as 0x12345678. The smallest value is
    // written as a subtraction because 2147483648 does not fit in an int.
    const struct { const char* bytes; std::int32_t value; } longs[] = {
        {"00000080", -2147483647 - 1}, {"FFFFFFFF", -1}, {"01000000", 1}, {"78563412", 0x12345678}};
    for (const auto& r : longs) {
        std::int32_t pos = 1;
        EXPECT_EQ(ReadLong(Hex(r.bytes), pos), r.value) << r.bytes;
        EXPECT_EQ(pos, 5);
    }
    std::int32_t pos = 1;
    // Two-byte integers are unsigned: FFFF gives 65535, not -1.
    EXPECT_EQ(ReadInt(Hex("FFFF"), pos), 65535);
    pos = 2;
    EXPECT_EQ(ReadByte(Hex("00FE"), pos), 254);
    EXPECT_EQ(pos, 3);
}

TEST(ByteStream, BooleanIsTrueOnlyForExactlyOne)
{
    // The bytes are 1, 0, 2 and 255, read one after another; other non-zero values do not count as
    // true.
    const QByteArray buf = Hex("010002FF");
    std::int32_t pos = 1;
    EXPECT_TRUE(ReadBool(buf, pos));
    EXPECT_FALSE(ReadBool(buf, pos));
    EXPECT_FALSE(ReadBool(buf, pos));
    EXPECT_FALSE(ReadBool(buf, pos));
}

TEST(ByteStream, WritersCutToTheFieldWidth)
{
    QByteArray buf;
    WriteLong(buf, -1);
    WriteInt(buf, 70000);
    WriteByte(buf, 300);
    WriteBool(buf, true);
    WriteBool(buf, false);
    // Only the low bytes are kept: 70000 is 0x11170 and is stored as 70 11, 300 is 0x12C and is
    // stored as 2C.
    EXPECT_EQ(buf, Hex("FFFFFFFF" "7011" "2C" "01" "00"));
}

TEST(ByteStream, CountedStringRoundTrip)
{
    QByteArray buf;
    WriteRawStr(buf, QStringLiteral("AB"), true);
    // The count is in bytes, not characters: two UTF-16 characters give 4.
    EXPECT_EQ(buf, Hex("04000000" "4100" "4200"));
    // The last character needs a surrogate pair, so the text has five UTF-16 units and takes 10
    // bytes.
    WriteRawStr(buf, QStringLiteral("日本語\U0001F600"), true);
    WriteRawStr(buf, QString(), true);
    std::int32_t pos = 1;
    EXPECT_EQ(ReadCountedStr(buf, pos), QStringLiteral("AB"));
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(ReadCountedStr(buf, pos), QStringLiteral("日本語\U0001F600"));
    EXPECT_EQ(ReadCountedStr(buf, pos), QString());
    EXPECT_EQ(pos, buf.size() + 1);
}

TEST(ByteStream, RoundTripOfEveryFieldKind)
{
    QByteArray buf;
    WriteLong(buf, -123456789);
    WriteInt(buf, 65535);
    WriteByte(buf, 200);
    WriteBool(buf, true);
    WriteByteStr(buf, Hex("00FF10"), true);
    WriteByteStr(buf, Hex("ABCD"), false);
    WriteAnsiStr(buf, QStringLiteral("KVPD"), false);
    AppendHexBE(buf, QStringLiteral("1431E549A83B4C56B4FA4FD624352D27"));

    std::int32_t pos = 1;
    EXPECT_EQ(ReadLong(buf, pos), -123456789);
    EXPECT_EQ(ReadInt(buf, pos), 65535);
    EXPECT_EQ(ReadByte(buf, pos), 200);
    EXPECT_TRUE(ReadBool(buf, pos));
    EXPECT_EQ(ReadCountedByteStr(buf, pos), Hex("00FF10"));
    // Fields written without a count carry no length, so the reader has to be told it.
    EXPECT_EQ(ReadByteStr(buf, pos, 2), Hex("ABCD"));
    EXPECT_EQ(ReadStr(buf, pos, 4), QStringLiteral("KVPD"));
    EXPECT_EQ(ReadGUIDHex(buf, pos), QStringLiteral("1431E549A83B4C56B4FA4FD624352D27"));
    EXPECT_EQ(pos, buf.size() + 1);
}

TEST(ByteStream, FormatIdentifierAndHexOrder)
{
    const QByteArray id = Hex("1431E549A83B4C56B4FA4FD624352D27");
    std::int32_t pos = 1;
    EXPECT_EQ(ReadGUIDHex(id, pos), QStringLiteral("1431E549A83B4C56B4FA4FD624352D27"));
    QByteArray buf;
    // The little-endian form stores the byte pairs in reverse, the big-endian form as they are
    // written.
    AppendHexLE(buf, QStringLiteral("0A0B0C"));
    AppendHexBE(buf, QStringLiteral("F0102")); // odd length: the first digit is ignored
    EXPECT_EQ(buf, Hex("0C0B0A" "0102"));
}

TEST(ByteStream, AnsiTextWithCountCountsBytes)
{
    QByteArray buf;
    WriteAnsiStr(buf, QStringLiteral("日本A"), true);
    // In Shift-JIS the two kanji take two bytes each and the letter one, so the count is 5 for
    // three characters.
    EXPECT_EQ(buf, Hex("05000000" "93FA967B" "41"));
}

TEST(ByteStream, ReadsPastTheEndFailWithPositionUnchanged)
{
    const QByteArray three = Hex("010203");
    // Runs one read from start and expects both the error number and an unmoved position.
    const auto expectInvalid = [&](auto read, std::int32_t start) {
        std::int32_t pos = start;
        try {
            read(pos);
            ADD_FAILURE() << "no error at " << start;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errInvalidArgument);
        }
        EXPECT_EQ(pos, start);
    };
    expectInvalid([&](std::int32_t& p) { ReadLong(three, p); }, 1);
    // One byte is left at position 3, but two are needed.
    expectInvalid([&](std::int32_t& p) { ReadInt(three, p); }, 3);
    // Position 4 is just past the third byte, and 0 lies before the first, since counting starts
    // at 1.
    expectInvalid([&](std::int32_t& p) { ReadByte(three, p); }, 4);
    expectInvalid([&](std::int32_t& p) { ReadByte(three, p); }, 0);
    expectInvalid([&](std::int32_t& p) { ReadStr(three, p, 4); }, 1);
    expectInvalid([&](std::int32_t& p) { ReadGUIDHex(three, p); }, 1);
    expectInvalid([&](std::int32_t& p) { ReadByteStr(three, p, 4); }, 1);
    expectInvalid([&](std::int32_t& p) { ReadByteStr(three, p, -1); }, 1);
    // A counted read whose count runs past the end fails before allocating anything.
    QByteArray huge;
    WriteLong(huge, 0x7FFFFFF0);
    // The count itself can be read, but the position has to go back to before it when the content
    // is missing.
    expectInvalid([&](std::int32_t& p) { ReadCountedByteStr(huge, p); }, 1);
    expectInvalid([&](std::int32_t& p) { ReadCountedStr(huge, p); }, 1);
    // Reading nothing needs no byte, wherever the position stands.
    for (const std::int32_t start : {1, 4, 50}) {
        std::int32_t pos = start;
        EXPECT_EQ(ReadByteStr(three, pos, 0), QByteArray());
        EXPECT_EQ(ReadStr(three, pos, 0), QString());
        EXPECT_EQ(pos, start);
    }
}
