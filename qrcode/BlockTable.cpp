#include "BlockTable.h"
#include <array>

namespace {

// Indexed by level in the order L, M, Q, H and by version; index 0 is unused.
constexpr std::int8_t kEcCodewordsPerBlock[4][41] = {
    {0, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};

constexpr std::int8_t kBlockCount[4][41] = {
    {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Codewords of the whole symbol: every module that is not a function pattern or the format or
// version information, in whole bytes (the remainder bits are what is left over).
constexpr std::int32_t TotalCodewords(int version)
{
    std::int32_t modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const std::int32_t alignPerSide = version / 7 + 2;
        modules -= (25 * alignPerSide - 10) * alignPerSide - 55;
        if (version >= 7)
            modules -= 36;
    }
    return modules / 8;
}

constexpr BlockRow MakeRow(int version, int levelOrder)
{
    const std::int32_t total = TotalCodewords(version);
    const std::int32_t blocks = kBlockCount[levelOrder][version];
    const std::int32_t ecLength = kEcCodewordsPerBlock[levelOrder][version];
    const std::int32_t blocks2 = total % blocks;
    const std::int32_t blocks1 = blocks - blocks2;
    const std::int32_t c1 = total / blocks;
    const std::int32_t k1 = c1 - ecLength;
    BlockRow row{};
    row.lTotalCodewords = total;
    row.lDataCodewords = total - blocks * ecLength;
    row.lGroupCount = blocks2 ? 2 : 1;
    row.lBlocks1 = blocks1;
    row.lC1 = c1;
    row.lK1 = k1;
    if (blocks2) {
        row.lBlocks2 = blocks2;
        row.lC2 = c1 + 1;
        row.lK2 = k1 + 1;
    }
    return row;
}

// Rows by version (index 0 unused) and level in the order L, M, Q, H.
constexpr auto kBlockTable = [] {
    std::array<std::array<BlockRow, 4>, 41> table{};
    for (int version = kMinVersion; version <= kMaxVersion; ++version)
        for (int levelOrder = 0; levelOrder < 4; ++levelOrder)
            table[version][levelOrder] = MakeRow(version, levelOrder);
    return table;
}();

constexpr int LevelOrder(LevelIndicator level)
{
    switch (level) {
    case liL: return 0;
    case liM: return 1;
    case liQ: return 2;
    case liH: return 3;
    }
    return -1;
}

} // namespace

const BlockRow* FindBlockRow(int version, LevelIndicator level)
{
    const int levelOrder = LevelOrder(level);
    if (version < kMinVersion || version > kMaxVersion || levelOrder < 0)
        return nullptr;
    return &kBlockTable[version][levelOrder];
}
