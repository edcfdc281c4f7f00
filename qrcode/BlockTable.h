#pragma once
#include <cstdint>

// The error-correction characteristics of every version and level, and the small facts about a
// version that the encoding steps share.

// The two-bit error-correction level indicator that goes into the format information.
enum LevelIndicator : std::uint8_t { liM = 0, liL = 1, liH = 2, liQ = 3 };

constexpr int kMinVersion = 1;
constexpr int kMaxVersion = 40;

// One row of the block table. Group 2 is empty (0 blocks) when a row has one group; otherwise its
// blocks hold one data codeword more than those of group 1 and the same error-correction length.
struct BlockRow
{
    std::int32_t lTotalCodewords;
    std::int32_t lDataCodewords;
    std::int32_t lGroupCount;
    std::int32_t lBlocks1, lC1, lK1;
    std::int32_t lBlocks2, lC2, lK2;
};

// The row of a version and level, or nullptr for a version outside 1 to 40 or an unknown level.
const BlockRow* FindBlockRow(int version, LevelIndicator level);

// Symbol side in modules without the quiet zone: 21 for version 1 to 177 for version 40.
constexpr int SymbolSize(int version) { return 4 * version + 17; }

// 0 for versions 1 to 9, 1 for 10 to 26, 2 for 27 to 40: selects count indicator lengths.
constexpr int VersionClass(int version) { return version < 10 ? 0 : version < 27 ? 1 : 2; }
