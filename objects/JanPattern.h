#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The EAN-13 (JAN) symbol as modules, before anything is drawn: a JAN code of 13 digits
// becomes the start guard, six left characters, the centre guard, six right characters and
// the end guard, 95 modules in all.

// A run of modules, each "1" dark or "0" light, left to right.
struct JanSegment {
    std::string_view strPattern;
    // Guard bars reach further down than the bars of the characters.
    bool bGuard = false;
};

using JanSymbol = std::array<JanSegment, 15>;

// Modules before the start guard, counted from the box's left edge.
inline constexpr std::int32_t kJanQuietZone = 14;
// The module column where each of the 13 human-readable digits starts: the first inside the
// left quiet zone, the others one module into the character they belong to.
inline constexpr std::array<std::int32_t, 13> kJanDigitCol = {3, 18, 25, 32, 39, 46, 53, 65, 72, 79, 86, 93, 100};

// Exactly 13 characters, each an ASCII digit.
bool IsJanCode(const QString& strJANCode);

// The symbol of a JAN code; nothing when strJANCode is not 13 ASCII digits. The 13th digit
// is encoded as given, right or wrong.
std::optional<JanSymbol> JanSymbolPattern(const QString& strJANCode);

// The check digit of the first 12 characters (ISO/IEC 15420); -1 when there are fewer than
// 12, or when one of them is no ASCII digit.
std::int16_t JanCheckDigit(const QString& strJANCode);
