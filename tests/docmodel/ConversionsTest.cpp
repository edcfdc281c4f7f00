/*
 * Checks the conversion helpers: colours and hex text, byte strings and arrays, text and ANSI
 * bytes, line styles and palette indexes, and the digit test. Most cases are rows of input and
 * expected result run through a loop, with the input streamed into the failure message. Calls that
 * must fail go through a helper that turns the thrown RuntimeError into its number, so an error is
 * compared like any other value.
 */
#include "docmodel/Conversions.h"
#include "platform/RuntimeError.h"
#include <gtest/gtest.h>

namespace {
// Gives 0 when f returns normally, so a missing error shows up as a mismatch; an exception of
// another type passes through to the test framework.
template <typename F>
int ErrorOf(F f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}
ByteArray Bytes(std::initializer_list<int> values)
{
    ByteArray a;
    for (int v : values)
        a.push_back(static_cast<std::uint8_t>(v));
    return a;
}
}

TEST(Conversions, ColourTextBothWays)
{
    // Text reads RRGGBB while the number keeps red in its low byte. Short text is filled with
    // zeros on the left and long text keeps its last six characters: "ABC" becomes 000ABC, hence
    // 0xBC0A00, and "x123456" loses its x before the digits are judged.
    const struct { const char* text; std::int32_t color; } toColor[] = {
        {"ff", 0xFF0000}, {"FF0000", 0x0000FF}, {"", 0}, {"336699", 0x996633}, {"00ff00", 0x00FF00},
        {"ABC", 0xBC0A00}, {"1234567", 0x674523}, {"x123456", 0x563412},
    };
    for (const auto& r : toColor)
        EXPECT_EQ(HexToColor(QString::fromLatin1(r.text)), r.color) << r.text;
    // Only the low 24 bits count: 0xFF0000FF has red FF in its low byte and gives "FF0000".
    const struct { std::int32_t color; const char* text; } toHex[] = {
        {0, "000000"}, {0x00336699, "996633"}, {static_cast<std::int32_t>(0xFF0000FF), "FF0000"},
        {0x10FFFFFF, "FFFFFF"}, {-1, "FFFFFF"}, {0x0A0B0C, "0C0B0A"},
    };
    for (const auto& r : toHex)
        EXPECT_EQ(ColorToHex(r.color), QString::fromLatin1(r.text)) << r.color;
    for (const char* bad : {"GG0000", "12 456", "-1", "ＦＦ"})
        EXPECT_EQ(ErrorOf([&] { HexToColor(QString::fromUtf8(bad)); }), errTypeMismatch) << bad;
}

TEST(Conversions, ByteStreamsAndArrays)
{
    ByteArray a;
    ByteStrToArray(a, QByteArray::fromHex("0102FF"), 2);
    EXPECT_EQ(a, Bytes({1, 2}));
    QByteArray s = "old";
    // Old content must be replaced, not appended to.
    ArrayToByteStr(s, Bytes({0, 255, 7}), 3);
    EXPECT_EQ(s, QByteArray::fromHex("00FF07"));
    ArrayToByteStr(s, Bytes({1}), 0);
    EXPECT_TRUE(s.isEmpty());
    // The two directions differ: a byte string shorter than the count is an invalid argument,
    // while an array that is too short is out of range. A count of 0 is an error here but empties
    // the string above.
    EXPECT_EQ(ErrorOf([&] { ByteStrToArray(a, QByteArray("ab"), 3); }), errInvalidArgument);
    EXPECT_EQ(ErrorOf([&] { ByteStrToArray(a, QByteArray("ab"), 0); }), errOutOfRange);
    EXPECT_EQ(ErrorOf([&] { ArrayToByteStr(s, Bytes({1}), 2); }), errOutOfRange);
}

TEST(Conversions, TextToAnsiArray)
{
    ByteArray a;
    StrToAnsiArray(a, QStringLiteral("日本"), 2);
    EXPECT_EQ(a, Bytes({0x93, 0xFA, 0x96, 0x7B}));
    // The count is in characters, not bytes: two half-width kana take one byte each and 日 takes
    // two, so three characters give four bytes.
    StrToAnsiArray(a, QStringLiteral("ｱｲ日本"), 3);
    EXPECT_EQ(a, Bytes({0xB1, 0xB2, 0x93, 0xFA}));
    StrToAnsiArray(a, QStringLiteral("AB"), 10);
    EXPECT_EQ(a, Bytes({'A', 'B'}));
    EXPECT_EQ(ErrorOf([&] { StrToAnsiArray(a, QString(), 5); }), errOutOfRange);
    EXPECT_EQ(ErrorOf([&] { StrToAnsiArray(a, QStringLiteral("A"), 0); }), errOutOfRange);
    EXPECT_EQ(ErrorOf([&] { StrToAnsiArray(a, QStringLiteral("A"), -1); }), errInvalidArgument);
    // The three failed calls must leave the array as it was.
    EXPECT_EQ(a, Bytes({'A', 'B'}));
}

TEST(Conversions, LineStylePalette)
{
    const struct { std::int32_t index, type, width; } palette[] = {
        {1, 0, 0}, {2, 0, 10}, {3, 0, 25}, {4, 0, 50}, {5, 0, 100},
        {6, 0, 200}, {7, 1, 25}, {8, 2, 25}, {9, 3, 25}, {10, 4, 25},
    };
    for (const auto& r : palette) {
        // No row expects -9, so an output left unset fails.
        std::int32_t type = -9, width = -9;
        IndexToLineStyle(r.index, type, width);
        EXPECT_EQ(type, r.type) << r.index;
        EXPECT_EQ(width, r.width) << r.index;
        EXPECT_EQ(LineStyleToIndex(r.type, r.width), r.index);
    }
    // An index outside 1 to 10 falls back to the values of index 3.
    for (const std::int32_t index : {0, 11, -1}) {
        std::int32_t type = -9, width = -9;
        IndexToLineStyle(index, type, width);
        EXPECT_EQ(type, 0);
        EXPECT_EQ(width, 25);
    }
    // Type 0 needs a width from the palette, so 30 falls back to index 3. Types 1 to 4 ignore the
    // width, as {2, 200} giving 8 shows, and an unknown type gives 3.
    const struct { std::int32_t type, width, index; } toIndex[] = {
        {0, 30, 3}, {2, 200, 8}, {4, 0, 10}, {5, 0, 3}, {-1, 10, 3}, {1, 999, 7},
    };
    for (const auto& r : toIndex)
        EXPECT_EQ(LineStyleToIndex(r.type, r.width), r.index) << r.type << "," << r.width;
}

TEST(Conversions, DigitsOnly)
{
    // The second argument alone decides whether empty text passes.
    EXPECT_TRUE(IsDigitsOnly(QString(), false));
    EXPECT_FALSE(IsDigitsOnly(QString(), true));
    EXPECT_TRUE(IsDigitsOnly(QStringLiteral("0123456789"), true));
    for (const char* bad : {"12a4", "１２", " 12", "-1", "1.5"})
        EXPECT_FALSE(IsDigitsOnly(QString::fromUtf8(bad), false)) << bad;
}
