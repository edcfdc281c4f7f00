/*
 * Encodes byte strings with the library, reads the symbols back through ZBar and expects the very
 * same bytes. Named rows cover the character modes, levels and chosen versions, capacity rows sit
 * at the largest count a version holds, and a seeded generator mixes character classes at random.
 * ExpectRoundTrip is the path the rows share: Generate, then CalcVersion, which must agree on the
 * version, then the decoder. Version 0 means "not checked" in a row, but from CalcVersion it means
 * that the input fits no symbol.
 */
#include "QrTestSupport.h"
#include "platform/AnsiCodePage.h"
#include <gtest/gtest.h>
#include <random>

namespace {

struct RoundTripRow
{
    const char* name;
    QByteArray input;
    int level;
    int version; // 0: whatever the input needs
};

// Appends whole units until bytes is reached and cuts the surplus, so the last unit may be
// partial: "sheet!" to 755 bytes is 126 units, 756 bytes, less the final "!". The unit must not be
// empty, or the loop would not end.
QByteArray Repeat(const char* unit, int bytes)
{
    QByteArray out;
    while (out.size() < bytes)
        out += unit;
    return out.left(bytes);
}

void ExpectRoundTrip(const QByteArray& input, int level, int version = 0)
{
    const auto symbol = BuiltLibrary().Generate(input, level);
    // A failed assertion leaves this function at once, so the empty result is not dereferenced
    // below.
    ASSERT_TRUE(symbol) << input.toHex().constData();
    if (version) {
        EXPECT_EQ(symbol->lVersion, version);
    }
    EXPECT_EQ(BuiltLibrary().CalcVersion(input, level), symbol->lVersion);
    EXPECT_EQ(DecodeWithZbar(*symbol), input) << "level " << level << " version " << symbol->lVersion;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripRow> {};

TEST_P(RoundTrip, ZbarReadsTheInputBack)
{
    const RoundTripRow& row = GetParam();
    ExpectRoundTrip(row.input, row.level, row.version);
}

QByteArray AllBytes()
{
    // Built byte by byte because the set holds a zero byte, at which a string literal passed as a
    // plain pointer would end.
    QByteArray out;
    for (int b = 0; b < 256; ++b)
        out += char(b);
    return out;
}

// Byte counts one above the byte capacity of the version below, so each needs the version named.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoundTrip,
    ::testing::Values(
        RoundTripRow{"Numeric", "01234567", 1, 1},
        RoundTripRow{"Alphanumeric", "HELLO WORLD $%*+-./:", 1, 1},
        RoundTripRow{"Byte", "hello, world! ~{}", 1, 2},
        RoundTripRow{"EveryByteValue", AllBytes(), 1, 0},
        RoundTripRow{"Kanji", ToAnsi(QStringLiteral("漢字の検査です")), 1, 1},
        RoundTripRow{"HalfWidthKatakana", ToAnsi(QStringLiteral("ｱｲｳｴｵ ﾗﾍﾞﾙ")), 1, 1},
        RoundTripRow{"MixedModes", ToAnsi(QStringLiteral("ABC-123 東京都 0123456789012 abcdef ﾃｽﾄ 漢字XYZ")), 1, 0},
        RoundTripRow{"DigitsBetweenBytes", "abc123456def", 1, 1},
        RoundTripRow{"UrlLike", "https://example.com/label?id=0123456789&lot=AB12", 1, 0},
        RoundTripRow{"ExtensionKanji", "\xE0\x40\xE9\xA1\xEA\xA4\xEB\xBF", 1, 1},
        RoundTripRow{"NecSpecialKanji", ToAnsi(QStringLiteral("①②③㈱№")), 1, 1},
        RoundTripRow{"NamesOutsideKanjiSet", ToAnsi(QStringLiteral("髙橋 山﨑 德")), 1, 0},
        RoundTripRow{"InvalidTrailBytes", "\x81\x7F\x81\x3F\xEB\xC0\x88\xFD", 1, 1},
        RoundTripRow{"LoneLeadAtEnd", "ABC\x93", 1, 1},
        RoundTripRow{"LevelL", "Level test 0123", 0, 1},
        RoundTripRow{"LevelQ", "Level test 0123", 2, 0},
        RoundTripRow{"LevelH", "Level test 0123", 3, 0},
        RoundTripRow{"Version2", Repeat("qr", 8), 3, 2},
        RoundTripRow{"Version7", Repeat("label", 135), 0, 7},
        RoundTripRow{"Version10", Repeat("sticker", 181), 1, 10},
        RoundTripRow{"Version27", Repeat("sheet!", 755), 2, 27},
        RoundTripRow{"Version40", Repeat("abc", 1220), 3, 40}),
    [](const ::testing::TestParamInfo<RoundTripRow>& info) { return std::string(info.param.name); });

struct CapacityRow
{
    const char* name;
    const char* unit;
    int level;
    int count;   // bytes that just fit the version
    int version;
};

class Capacity : public ::testing::TestWithParam<CapacityRow> {};

TEST_P(Capacity, OneMoreCharacterNeedsMore)
{
    const CapacityRow& row = GetParam();
    // The excess is one whole unit, so that multi-byte characters stay whole: the Kanji unit is
    // two characters of two bytes, and 16 bytes grow to 20.
    const int unitBytes = static_cast<int>(qstrlen(row.unit));
    const QByteArray fits = Repeat(row.unit, row.count);
    const QByteArray over = Repeat(row.unit, row.count + unitBytes);
    ExpectRoundTrip(fits, row.level, row.version);
    // No version follows 40, so the excess must be refused by both calls instead of moving up one
    // version.
    if (row.version == 40) {
        EXPECT_EQ(BuiltLibrary().CalcVersion(over, row.level), 0);
        EXPECT_FALSE(BuiltLibrary().Generate(over, row.level));
    } else {
        EXPECT_EQ(BuiltLibrary().CalcVersion(over, row.level), row.version + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Capacity,
    ::testing::Values(CapacityRow{"Digits1M", "1234567890", 1, 34, 1},
                      CapacityRow{"Alnum1M", "AB:CD", 1, 20, 1},
                      CapacityRow{"Bytes1M", "abcde", 1, 14, 1},
                      CapacityRow{"Kanji1M", "\x93\x5F\xE4\xAA", 1, 16, 1},
                      CapacityRow{"Digits40L", "1234567890", 0, 7089, 40},
                      CapacityRow{"Alnum40L", "AB:CD", 0, 4296, 40},
                      CapacityRow{"Bytes40L", "abcde", 0, 2953, 40},
                      CapacityRow{"Kanji40L", "\x93\x5F\xE4\xAA", 0, 2 * 1817, 40}),
    [](const ::testing::TestParamInfo<CapacityRow>& info) { return std::string(info.param.name); });

TEST(Dovik2dcRoundTrip, LevelHRefusesWhatLevelLHolds)
{
    // At level H even version 40 holds fewer than 2000 bytes, while level L takes them in version
    // 33.
    const QByteArray input(2000, 'z');
    EXPECT_EQ(BuiltLibrary().CalcVersion(input, 3), 0);
    EXPECT_FALSE(BuiltLibrary().Generate(input, 3));
    EXPECT_EQ(BuiltLibrary().CalcVersion(input, 0), 33);
}

// Random inputs drawn from pools of each character class, so that runs and mode switches of every
// kind meet, and now and then plain random bytes.
QByteArray RandomInput(std::mt19937& random)
{
    static const char* const kPools[] = {"0123456789", "ABCXYZ $%*+-./:", "abcxyz!?#\t\xB1\xDF",
                                         "\x93\x5F\x88\x9F\xE4\xAA\x81\x40\xFB\xFC\xFA\xB1"};
    // About one input in eight may run to 3000 bytes, the others to 300, so large versions are met
    // without slowing every trial.
    std::uniform_int_distribution<int> lengthOf(1, random() % 8 == 0 ? 3000 : 300);
    const int length = lengthOf(random);
    QByteArray out;
    while (out.size() < length) {
        // Pools 0 to 2 give single bytes, 3 gives two-byte characters and 4 gives arbitrary bytes.
        const int pool = static_cast<int>(random() % 5);
        const int runLength = 1 + static_cast<int>(random() % 20);
        for (int k = 0; k < runLength; ++k) {
            if (pool == 4) {
                out += char(random() & 0xFF);
            } else if (pool == 3) {
                // Picks one of six characters by its byte offset: pair 5 takes bytes 10 and 11 of
                // the pool.
                const int pair = static_cast<int>(random() % 6);
                out += QByteArray(kPools[3] + 2 * pair, 2);
            } else {
                const char* p = kPools[pool];
                out += p[random() % qstrlen(p)];
            }
        }
    }
    // The last run may overshoot, and the cut may then split a two-byte character, which leaves a
    // lone lead byte at the end.
    return out.left(length);
}

TEST(Dovik2dcRoundTrip, RandomInputs)
{
    std::mt19937 random(20240611);
    int decoded = 0;
    for (int trial = 0; trial < 150; ++trial) {
        const QByteArray input = RandomInput(random);
        // Gives -1 to 3, so a level outside the four valid ones is drawn as well.
        const int level = static_cast<int>(random() % 5) - 1;
        const int version = BuiltLibrary().CalcVersion(input, level);
        const auto symbol = BuiltLibrary().Generate(input, level);
        // A refusal is a valid outcome for a long input at a high level, but only if CalcVersion
        // refused it too.
        if (!symbol) {
            EXPECT_EQ(version, 0) << trial;
            continue;
        }
        EXPECT_EQ(symbol->lVersion, version) << trial;
        const auto got = DecodeWithZbar(*symbol);
        EXPECT_EQ(got, input) << trial << " " << input.toHex().constData() << "\n" << got.value_or("").toHex().constData();
        ++decoded;
    }
    // Without this floor the test would pass even if Generate and CalcVersion refused all the
    // inputs.
    EXPECT_GT(decoded, 100);
}

} // namespace
