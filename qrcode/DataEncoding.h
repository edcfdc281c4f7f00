#pragma once
#include "BlockTable.h"
#include <cstdint>
#include <vector>

// The data codewords of an input: its bytes split into runs of one character class, a mode chosen
// for each run by the mode-switching rules, neighbouring runs of one mode joined into segments,
// each segment written as mode indicator, character count and data, and the bit stream closed
// with the terminator and pad codewords.

enum CharClass : std::uint8_t { ccDigit, ccLetter, ccByte, ccKanji };

enum Mode : std::uint8_t { mdNone = 0, mdNumeric = 1, mdAlnum = 2, mdByte = 4, mdKanji = 8 };

struct Segment
{
    Mode mode;
    std::int32_t lFirst;     // index of its first input byte
    std::int32_t lByteCount; // input bytes it carries (two for each Kanji character)
};

// The class of every input byte. A byte from &H80 to &H9F or &HE0 to &HFF starts a two-byte
// character with the byte after it; the pair is Kanji only when the standard gives it a Kanji
// value (&H8140 to &H9FFC or &HE040 to &HEBBF, second byte &H40 to &HFC but not &H7F), and is
// otherwise carried as two bytes of byte class, so that a character outside the Kanji set
// reaches the reader unchanged and in one piece. A starting byte at the very end is byte class.
std::vector<CharClass> ClassifyInput(const std::uint8_t* data, std::int32_t length);

// Length of the run of one class that starts at classes[0], within remaining entries.
std::int32_t ClassRunLength(const CharClass* classes, std::int32_t remaining);

// The segments of the input for a version class, in input order.
std::vector<Segment> BuildSegments(const std::vector<CharClass>& classes, int versionClass);

int CountIndicatorBits(Mode mode, int versionClass);

// Bits a segment takes (mode indicator, count and data), or -1 when its character count does not
// fit its count indicator.
std::int32_t SegmentBits(const Segment& segment, int versionClass);

// Bits all segments take, or -1 when a segment's count does not fit.
std::int32_t MeasureSegments(const std::vector<Segment>& segments, int versionClass);

// The smallest version whose data codewords at the level hold the input, or 0.
int FindSmallestVersion(const std::uint8_t* data, std::int32_t length, LevelIndicator level,
                        std::vector<Segment>* segmentsOut = nullptr);

// The data codewords of the version and level for segments that fit it.
std::vector<std::uint8_t> BuildDataCodewords(const std::vector<Segment>& segments,
                                             const std::uint8_t* data, int version,
                                             LevelIndicator level);

int AlnumValue(std::uint8_t b);
inline int DigitValue(std::uint8_t b) { return b - 0x30; }
// The 13-bit value of a Kanji character whose two bytes are a valid Kanji unit.
int KanjiToValue(std::uint8_t lead, std::uint8_t trail);
bool IsKanjiUnit(std::uint8_t lead, std::uint8_t trail);
