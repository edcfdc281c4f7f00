#include "DataEncoding.h"
#include <algorithm>

namespace {

// The densest mode carries 7089 characters in the largest symbol; a longer input never fits, so
// it is refused before anything is allocated for it.
constexpr std::int32_t kMaxInputBytes = 7089;

struct Thresholds
{
    std::int32_t lLetterToByte, lDigitToByte, lDigitToAlnum, lAlnumToNumeric, lByteToAlnum,
        lByteToNumeric;
};

constexpr Thresholds kThresholds[3] = {
    {6, 4, 7, 13, 11, 6},
    {7, 4, 8, 15, 15, 8},
    {8, 5, 9, 17, 16, 9},
};

constexpr bool IsLetter(std::uint8_t b)
{
    switch (b) {
    case ' ': case '$': case '%': case '*': case '+': case '-': case '.': case '/': case ':':
        return true;
    default:
        return b >= 'A' && b <= 'Z';
    }
}

constexpr bool IsKanjiLead(std::uint8_t b) { return (b >= 0x80 && b <= 0x9F) || b >= 0xE0; }

constexpr bool IsByteOrKanji(CharClass c) { return c == ccByte || c == ccKanji; }

// The mode of a run, given the mode of the segment being gathered. A run that reaches the end
// of the input has no next class; `next` is then not looked at.
Mode ChooseMode(Mode state, CharClass cls, std::int32_t run, bool bReachesEnd, CharClass next,
                const Thresholds& t)
{
    if (cls == ccKanji)
        return mdKanji;
    if (cls == ccByte)
        return mdByte;
    switch (state) {
    case mdNumeric:
        return cls == ccDigit ? mdNumeric : mdAlnum;
    case mdAlnum:
        if (cls == ccDigit && !bReachesEnd && run >= t.lAlnumToNumeric && next == ccLetter)
            return mdNumeric;
        return mdAlnum;
    case mdByte:
        if (bReachesEnd || !IsByteOrKanji(next))
            return mdByte;
        if (cls == ccLetter)
            return run >= t.lByteToAlnum ? mdAlnum : mdByte;
        return run >= t.lByteToNumeric ? mdNumeric : mdByte;
    case mdNone:
    case mdKanji:
        break;
    }
    if (cls == ccLetter)
        return bReachesEnd || run >= t.lLetterToByte || !IsByteOrKanji(next) ? mdAlnum : mdByte;
    if (bReachesEnd)
        return mdNumeric;
    if (run < t.lDigitToByte && IsByteOrKanji(next))
        return mdByte;
    if (run < t.lDigitToAlnum && next == ccLetter)
        return mdAlnum;
    return mdNumeric;
}

std::int32_t CharacterCount(const Segment& segment)
{
    return segment.mode == mdKanji ? segment.lByteCount / 2 : segment.lByteCount;
}

std::int32_t DataBits(Mode mode, std::int32_t count)
{
    switch (mode) {
    case mdNumeric: {
        constexpr std::int32_t kTailBits[3] = {0, 4, 7};
        return 10 * (count / 3) + kTailBits[count % 3];
    }
    case mdAlnum: return 11 * (count / 2) + 6 * (count % 2);
    case mdByte: return 8 * count;
    case mdKanji: return 13 * count;
    case mdNone: break;
    }
    return 0;
}

// Writes the low n bits of value at bit position pos, most significant first, into a buffer
// whose bits there are still zero.
void PutBits(std::uint8_t* buffer, std::int32_t& pos, std::uint32_t value, int n)
{
    while (n > 0) {
        const int free = 8 - (pos & 7);
        const int take = std::min(n, free);
        const std::uint32_t bits = (value >> (n - take)) & ((1u << take) - 1);
        buffer[pos >> 3] |= static_cast<std::uint8_t>(bits << (free - take));
        pos += take;
        n -= take;
    }
}

void EncodeSegment(std::uint8_t* buffer, std::int32_t& pos, const Segment& segment,
                   const std::uint8_t* data, int versionClass)
{
    const std::int32_t count = CharacterCount(segment);
    PutBits(buffer, pos, segment.mode, 4);
    PutBits(buffer, pos, count, CountIndicatorBits(segment.mode, versionClass));
    const std::uint8_t* p = data + segment.lFirst;
    const std::uint8_t* const end = p + segment.lByteCount;
    switch (segment.mode) {
    case mdNumeric:
        for (; end - p >= 3; p += 3)
            PutBits(buffer, pos, 100 * DigitValue(p[0]) + 10 * DigitValue(p[1]) + DigitValue(p[2]), 10);
        if (end - p == 2)
            PutBits(buffer, pos, 10 * DigitValue(p[0]) + DigitValue(p[1]), 7);
        else if (end - p == 1)
            PutBits(buffer, pos, DigitValue(p[0]), 4);
        break;
    case mdAlnum:
        for (; end - p >= 2; p += 2)
            PutBits(buffer, pos, 45 * AlnumValue(p[0]) + AlnumValue(p[1]), 11);
        if (p != end)
            PutBits(buffer, pos, AlnumValue(p[0]), 6);
        break;
    case mdByte:
        for (; p != end; ++p)
            PutBits(buffer, pos, *p, 8);
        break;
    case mdKanji:
        for (; p != end; p += 2)
            PutBits(buffer, pos, KanjiToValue(p[0], p[1]), 13);
        break;
    case mdNone:
        break;
    }
}

} // namespace

bool IsKanjiUnit(std::uint8_t lead, std::uint8_t trail)
{
    const bool bLeadOk = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEB);
    const bool bTrailOk = trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
    return bLeadOk && bTrailOk && !(lead == 0xEB && trail > 0xBF);
}

int KanjiToValue(std::uint8_t lead, std::uint8_t trail)
{
    const int w = lead * 256 + trail - (lead <= 0x9F ? 0x8140 : 0xC140);
    return (w >> 8) * 0xC0 + (w & 0xFF);
}

int AlnumValue(std::uint8_t b)
{
    if (b >= '0' && b <= '9')
        return b - '0';
    if (b >= 'A' && b <= 'Z')
        return b - 'A' + 10;
    switch (b) {
    case ' ': return 36;
    case '$': return 37;
    case '%': return 38;
    case '*': return 39;
    case '+': return 40;
    case '-': return 41;
    case '.': return 42;
    case '/': return 43;
    case ':': return 44;
    default: return -1;
    }
}

int CountIndicatorBits(Mode mode, int versionClass)
{
    switch (mode) {
    case mdNumeric: return 10 + 2 * versionClass;
    case mdAlnum: return 9 + 2 * versionClass;
    case mdByte: return versionClass == 0 ? 8 : 16;
    case mdKanji: return 8 + 2 * versionClass;
    case mdNone: break;
    }
    return 0;
}

std::vector<CharClass> ClassifyInput(const std::uint8_t* data, std::int32_t length)
{
    std::vector<CharClass> classes(length);
    for (std::int32_t i = 0; i < length; ++i) {
        const std::uint8_t b = data[i];
        if (b >= '0' && b <= '9') {
            classes[i] = ccDigit;
        } else if (IsLetter(b)) {
            classes[i] = ccLetter;
        } else if (IsKanjiLead(b) && i + 1 < length) {
            const CharClass pairClass = IsKanjiUnit(b, data[i + 1]) ? ccKanji : ccByte;
            classes[i] = pairClass;
            classes[++i] = pairClass;
        } else {
            classes[i] = ccByte;
        }
    }
    return classes;
}

std::int32_t ClassRunLength(const CharClass* classes, std::int32_t remaining)
{
    std::int32_t n = 1;
    while (n < remaining && classes[n] == classes[0])
        ++n;
    return n;
}

std::vector<Segment> BuildSegments(const std::vector<CharClass>& classes, int versionClass)
{
    const Thresholds& t = kThresholds[versionClass];
    const auto length = static_cast<std::int32_t>(classes.size());
    std::vector<Segment> segments;
    Mode state = mdNone;
    for (std::int32_t pos = 0; pos < length;) {
        const std::int32_t run = ClassRunLength(classes.data() + pos, length - pos);
        const bool bReachesEnd = pos + run == length;
        const CharClass next = bReachesEnd ? ccByte : classes[pos + run];
        const Mode mode = ChooseMode(state, classes[pos], run, bReachesEnd, next, t);
        if (mode == state)
            segments.back().lByteCount += run;
        else
            segments.push_back({mode, pos, run});
        state = mode;
        pos += run;
    }
    return segments;
}

std::int32_t SegmentBits(const Segment& segment, int versionClass)
{
    const std::int32_t count = CharacterCount(segment);
    const int countBits = CountIndicatorBits(segment.mode, versionClass);
    if (count > (1 << countBits) - 1)
        return -1;
    return 4 + countBits + DataBits(segment.mode, count);
}

std::int32_t MeasureSegments(const std::vector<Segment>& segments, int versionClass)
{
    std::int32_t total = 0;
    for (const Segment& segment : segments) {
        const std::int32_t bits = SegmentBits(segment, versionClass);
        if (bits < 0)
            return -1;
        total += bits;
    }
    return total;
}

int FindSmallestVersion(const std::uint8_t* data, std::int32_t length, LevelIndicator level,
                        std::vector<Segment>* segmentsOut)
{
    if (!data || length <= 0 || length > kMaxInputBytes)
        return 0;
    const std::vector<CharClass> classes = ClassifyInput(data, length);
    // The segments depend on the version only through its class, so each class is segmented once
    // and its versions are tried in order against that one bit count.
    int version = kMinVersion;
    for (int versionClass = 0; versionClass < 3; ++versionClass) {
        std::vector<Segment> segments = BuildSegments(classes, versionClass);
        const std::int32_t bits = MeasureSegments(segments, versionClass);
        for (; version <= kMaxVersion && VersionClass(version) == versionClass; ++version) {
            const BlockRow* row = FindBlockRow(version, level);
            if (!row)
                return 0;
            if (bits >= 0 && bits <= 8 * row->lDataCodewords) {
                if (segmentsOut)
                    *segmentsOut = std::move(segments);
                return version;
            }
        }
    }
    return 0;
}

std::vector<std::uint8_t> BuildDataCodewords(const std::vector<Segment>& segments,
                                             const std::uint8_t* data, int version,
                                             LevelIndicator level)
{
    const BlockRow* row = FindBlockRow(version, level);
    if (!row)
        return {};
    const int versionClass = VersionClass(version);
    std::vector<std::uint8_t> codewords(row->lDataCodewords);
    std::int32_t pos = 0;
    for (const Segment& segment : segments)
        EncodeSegment(codewords.data(), pos, segment, data, versionClass);

    // A stream that leaves fewer than four bits loses its terminator, and the bits left are the
    // zeros already there; otherwise the terminator and the zero bits up to the byte boundary are
    // followed by the alternating pad codewords.
    const std::int32_t capacity = 8 * row->lDataCodewords;
    if (capacity - pos >= 4) {
        std::int32_t padAt = (pos + 4 + 7) / 8;
        for (bool bFirst = true; padAt < row->lDataCodewords; ++padAt, bFirst = !bFirst)
            codewords[padAt] = bFirst ? 0xEC : 0x11;
    }
    return codewords;
}
