/*
 * Checks how input bytes become QR data codewords. ClassifyInput and BuildSegments split the input
 * into runs of one mode, and BuildDataCodewords packs them into bits, closes the stream and pads
 * it. The split depends on the version class, because the class sets the width of each count
 * field. Further tests cover the 13-bit Kanji values and the search for the smallest version,
 * which returns 0 when there is none.
 */
#include "qrcode/DataEncoding.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Takes an input through the whole chain. The segments are built for the class of the same version
// that is then encoded, since the two have to agree on the count widths.
std::vector<std::uint8_t> CodewordsOf(const std::string& input, int version, LevelIndicator level)
{
    const auto data = Bytes(input);
    const auto segments = BuildSegments(ClassifyInput(data.data(), static_cast<std::int32_t>(data.size())),
                                        VersionClass(version));
    return BuildDataCodewords(segments, data.data(), version, level);
}

} // namespace

TEST(DataEncoding, WorkedExampleDataCodewords)
{
    // The bits are mode 0001, the count 8 in ten bits, then 012 and 345 in ten bits each and 67 in
    // seven, 41 in all. The four-bit terminator and three zero bits fill six codewords, ending in
    // 0x80. EC and 11 then alternate up to the 16 codewords of 1-M.
    const std::vector<std::uint8_t> expected = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                                0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    EXPECT_EQ(CodewordsOf("01234567", 1, liM), expected);
}

TEST(DataEncoding, StreamClosing)
{
    // 71 bits in 72: the one bit left is zero, with neither terminator nor pad codewords.
    const std::vector<std::uint8_t> shortTerminator = {0x10, 0x44, 0x7B, 0x72, 0x31, 0x50, 0x31, 0x59, 0x86};
    // 17 digits need 4 + 10 + 5 × 10 + 7 = 71 bits, and 1-H holds nine codewords.
    EXPECT_EQ(CodewordsOf("12345678901234567", 1, liH), shortTerminator);
    // 34 digits fill version 1-M exactly: the last codeword holds the final digit's bits.
    const auto full = CodewordsOf("0123456789012345678901234567890123", 1, liM);
    ASSERT_EQ(full.size(), 16u);
    // 4 + 10 + 11 × 10 + 4 bits are exactly 128, so the lone last digit 3 sits in the low four
    // bits.
    EXPECT_EQ(full[15] & 0x0F, 3);
}

struct SegmentRow
{
    const char* name;
    std::string input;
    // Class 0 covers versions 1 to 9. Wider count fields in higher classes make a change of mode
    // dearer.
    int versionClass;
    std::vector<std::pair<Mode, std::int32_t>> segments; // mode and byte count
};

class Segmentation : public ::testing::TestWithParam<SegmentRow> {};

TEST_P(Segmentation, ModesAndLengths)
{
    const SegmentRow& row = GetParam();
    const auto data = Bytes(row.input);
    const auto segments = BuildSegments(ClassifyInput(data.data(), static_cast<std::int32_t>(data.size())),
                                        row.versionClass);
    std::vector<std::pair<Mode, std::int32_t>> got;
    // Segments have to follow each other without gap or overlap, so each must start where the one
    // before it ended.
    std::int32_t expectedFirst = 0;
    for (const Segment& s : segments) {
        got.emplace_back(s.mode, s.lByteCount);
        EXPECT_EQ(s.lFirst, expectedFirst);
        expectedFirst += s.lByteCount;
    }
    EXPECT_EQ(got, row.segments);
}

// In class 0, splitting off 13 digits costs 4 + 10 + 44 bits plus 4 + 9 for the header of the
// letters after them. That is 71 bits against 71.5 as alphanumeric, while 12 digits would cost 67
// against 66.
const std::string k13Digits = "1234567890123";

// Six digits between bytes cost 34 bits plus a new 12-bit byte header in class 0, 46 against 48 as
// bytes, so they are split off. In class 1 the same split costs 56 bits and is not made. Some
// literals are cut in two because a hex escape swallows every hex digit after it, so the "abc"
// following \x5F would become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Rows, Segmentation,
    ::testing::Values(
        SegmentRow{"LettersBeforeDigits", "AC-42", 0, {{mdAlnum, 5}}},
        SegmentRow{"AllAlnumSymbols", "A.B/C:D", 0, {{mdAlnum, 7}}},
        SegmentRow{"LowerCaseIsByte", "abc", 0, {{mdByte, 3}}},
        SegmentRow{"LongDigitsInBytes", "abc123456def", 0, {{mdByte, 3}, {mdNumeric, 6}, {mdByte, 3}}},
        SegmentRow{"ShortDigitsInBytes", "abc12345def", 0, {{mdByte, 11}}},
        SegmentRow{"DigitsThresholdGrowsWithClass", "abc123456def", 1, {{mdByte, 12}}},
        SegmentRow{"ThirteenDigitsBeforeLetter", "A" + k13Digits + "B", 0,
                   {{mdAlnum, 1}, {mdNumeric, 13}, {mdAlnum, 1}}},
        SegmentRow{"ThirteenDigitsAtEnd", "A" + k13Digits, 0, {{mdAlnum, 14}}},
        SegmentRow{"ShortDigitsBeforeByte", "12a", 0, {{mdByte, 3}}},
        SegmentRow{"DigitsBeforeLetters", "123456A", 0, {{mdAlnum, 7}}},
        SegmentRow{"DigitsAlone", "0123", 0, {{mdNumeric, 4}}},
        SegmentRow{"KanjiThenBytes", "\x93\x5F" "abc", 0, {{mdKanji, 2}, {mdByte, 3}}},
        // After Kanji a run is judged as the first run of an input is.
        SegmentRow{"KanjiThenShortDigits", "\x93\x5F" "12a", 0, {{mdKanji, 2}, {mdByte, 3}}},
        SegmentRow{"KanjiThenLetters", "\x93\x5F" "AB", 0, {{mdKanji, 2}, {mdAlnum, 2}}},
        SegmentRow{"HalfWidthKatakana", "\xB1\xB2\xB3", 0, {{mdByte, 3}}},
        SegmentRow{"ExtensionKanji", "\xE0\x40\xEB\xBF", 0, {{mdKanji, 4}}},
        SegmentRow{"NecSpecialsAreKanji", "\x87\x40\x87\x41", 0, {{mdKanji, 4}}},
        // Two-byte characters without a Kanji value travel as bytes, in one piece.
        SegmentRow{"IbmExtensionIsByte", "\x93\x5F\xFB\xFC\x93\x5F", 0, {{mdKanji, 2}, {mdByte, 2}, {mdKanji, 2}}},
        SegmentRow{"TrailOutsideRangeIsByte", "\x81\x7F\x81\x3F\xEB\xC0", 0, {{mdByte, 6}}},
        SegmentRow{"PairKeepsLetterTrail", "\xFA\x41" "BCDEFGHIJKLMNOP" "a", 0,
                   {{mdByte, 2}, {mdAlnum, 15}, {mdByte, 1}}},
        SegmentRow{"LoneLeadAtEnd", "ab\x93", 0, {{mdByte, 3}}},
        SegmentRow{"LoneLeadAlone", "\x93", 0, {{mdByte, 1}}}),
    [](const ::testing::TestParamInfo<SegmentRow>& info) { return std::string(info.param.name); });

TEST(DataEncoding, KanjiValues)
{
    // 0x935F less 0x8140 is 0x121F, and 0x12 × 0xC0 + 0x1F gives 0xD9F. From lead 0xE0 on, 0xC140
    // is subtracted instead. 0xEBBF then gives 0x1FFF, the largest value 13 bits can hold.
    EXPECT_EQ(KanjiToValue(0x93, 0x5F), 0xD9F);
    EXPECT_EQ(KanjiToValue(0xE4, 0xAA), 0x1AAA);
    EXPECT_EQ(KanjiToValue(0x81, 0x40), 0);
    EXPECT_EQ(KanjiToValue(0xEB, 0xBF), 0x1FFF);
    // The pairs lie on both sides of each limit: the leads 0x81 to 0x9F and 0xE0 to 0xEB, the
    // trails 0x40 to 0xFC without 0x7F, and the last pair 0xEBBF.
    const struct { std::uint8_t lead, trail; bool bKanji; } units[] = {
        {0x81, 0x40, true}, {0x9F, 0xFC, true}, {0xE0, 0x40, true}, {0xEB, 0xBF, true},
        {0x80, 0x40, false}, {0xA0, 0x40, false}, {0xEB, 0xC0, false}, {0xEC, 0x40, false},
        {0xFA, 0xB1, false}, {0xFB, 0xFC, false}, {0x88, 0x7F, false}, {0x88, 0x3F, false},
        {0x88, 0xFD, false},
    };
    for (const auto& u : units)
        EXPECT_EQ(IsKanjiUnit(u.lead, u.trail), u.bKanji) << std::hex << int(u.lead) << int(u.trail);
}

TEST(DataEncoding, CountIndicatorLimitMovesToNextClass)
{
    // 256 bytes do not fit the 8-bit count of versions 1 to 9, whatever their capacity.
    const std::string input(256, 'a');
    const auto data = Bytes(input);
    const Segment s{mdByte, 0, 256};
    EXPECT_EQ(SegmentBits(s, 0), -1);
    EXPECT_EQ(SegmentBits(s, 1), 4 + 16 + 8 * 256);
    // Version 10 is the first with a 16-bit count, and its 274 data codewords at level L hold 2192
    // bits, enough for the 2068 needed.
    EXPECT_EQ(FindSmallestVersion(data.data(), 256, liL), 10);
}

TEST(DataEncoding, EmptyOrOversizedInputHasNoVersion)
{
    const std::uint8_t byte = '1';
    EXPECT_EQ(FindSmallestVersion(&byte, 0, liM), 0);
    EXPECT_EQ(FindSmallestVersion(&byte, -1, liM), 0);
    EXPECT_EQ(FindSmallestVersion(nullptr, 1, liM), 0);
    // Refused from its length alone: only the first byte exists.
    EXPECT_EQ(FindSmallestVersion(&byte, 1 << 30, liL), 0);
}
