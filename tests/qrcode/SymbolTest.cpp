/*
 * Checks the module matrix itself, without a decoder: fixed patterns, format and version words,
 * masking and the choice of mask. Symbols come from Make, At reads them without the quiet zone,
 * and MaskOf recovers the mask from the format word drawn in the symbol. ReferenceScore is a
 * plain, slow second implementation of the penalty rules against which ScoreMask is held. The last
 * test depends on ApplyMask being its own inverse, which an earlier one proves, to get back to the
 * unmasked matrix.
 */
#include "QrTestSupport.h"
#include "qrcode/MaskSelection.h"
#include "qrcode/PenaltyScorer.h"
#include "qrcode/SymbolConstruction.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// Bit 0 is the colour, and 0x80 marks a module that masking must leave alone. Data modules carry
// 0x10 instead, and remainder modules carry neither flag.
constexpr std::uint8_t kLight = 0x80, kDark = 0x81;

// A symbol module by symbol coordinates, the quiet zone left out.
std::uint8_t At(const SymbolBlock& s, int x, int y) { return s.Module(x + 4, y + 4); }

SymbolBlock Make(const QByteArray& input, int level = 1)
{
    auto symbol = BuiltLibrary().Generate(input, level);
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded here and the caller goes on with an empty block.
    EXPECT_TRUE(symbol);
    return symbol.value_or(SymbolBlock{});
}

// The format information as the symbol carries it around the top-left finder.
std::uint32_t ReadFormatWord(const SymbolBlock& s)
{
    std::uint32_t word = 0;
    // Bit k of the word is the colour bit of one module. The walk goes down column 8 and then left
    // along row 8, stepping over row 6 and column 6, which belong to the timing patterns: bit 5 is
    // at (8, 5), bit 6 at (8, 7), bit 9 at (5, 8) and bit 14 at (0, 8).
    const auto put = [&](int k, int x, int y) { word |= std::uint32_t(At(s, x, y) & 1) << k; };
    for (int k = 0; k <= 5; ++k)
        put(k, 8, k);
    put(6, 8, 7);
    put(7, 8, 8);
    put(8, 7, 8);
    for (int k = 9; k <= 14; ++k)
        put(k, 14 - k, 8);
    return word;
}

// Finds the mask by comparing the word read with the eight possible for this level. The answer -1
// therefore also means that the symbol carries another level.
int MaskOf(const SymbolBlock& s, LevelIndicator level)
{
    for (int mask = 0; mask < 8; ++mask)
        if (ReadFormatWord(s) == FormatWord(level, mask))
            return mask;
    return -1;
}

// Penalty rules read literally: runs and finder-like sequences found by walking each line
// forward from the end of every dark run.
std::int32_t ReferenceLineScore(const std::vector<int>& line)
{
    const int n = static_cast<int>(line.size());
    std::int32_t score = 0;
    for (int start = 0; start < n;) {
        int end = start;
        while (end < n && line[end] == line[start])
            ++end;
        const int length = end - start;
        // A run of five scores 3 and each further module adds 1, so a full line of 21 scores 19.
        if (length >= 5)
            score += length - 2;
        // The rest of a 1:1:3:1:1 sequence takes 1 + 3 + 1 + 1 = 6 times the first run's length.
        // Checking for that room first keeps the reads below inside the line.
        if (line[start] == 1 && n - end >= 6 * length) {
            const int want[4] = {length, 3 * length, length, length};
            int pos = end;
            bool bMatch = true;
            for (int r = 0; r < 4 && bMatch; ++r) {
                const int colour = r % 2 == 0 ? 0 : 1;
                for (int k = 0; k < want[r]; ++k)
                    bMatch = bMatch && line[pos + k] == colour;
                pos += want[r];
                // A run must end exactly where its share ends, so the next module has to change
                // colour. The last run is checked after the loop, as it may also end at the edge.
                if (pos < n && r < 3)
                    bMatch = bMatch && line[pos] != colour;
            }
            if (bMatch && (pos == n || line[pos] == 0))
                score += 40;
        }
        start = end;
    }
    return score;
}

std::int32_t ReferenceScore(const std::vector<std::uint8_t>& cells, int version)
{
    const int n = SymbolSize(version), side = MatrixSide(version);
    const auto dark = [&](int x, int y) { return cells[(y + 4) * side + x + 4] & 1; };
    std::int32_t score = 0, count = 0;
    for (int i = 0; i < n; ++i) {
        std::vector<int> row(n), col(n);
        for (int k = 0; k < n; ++k) {
            row[k] = dark(k, i);
            col[k] = dark(i, k);
            // Counted from the rows only, since the columns visit the same modules again.
            count += row[k];
        }
        score += ReferenceLineScore(row) + ReferenceLineScore(col);
    }
    // Blocks may overlap: a solid 3 by 3 area holds four of them and scores 12.
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const int sum = dark(x, y) + dark(x + 1, y) + dark(x, y + 1) + dark(x + 1, y + 1);
            if (sum == 0 || sum == 4)
                score += 3;
        }
    // The dark share in percent, rounded to nearest by way of tenths: 231 of 441 gives 523, then
    // 52. Each full 5 percent away from 50 costs 10, so 52 costs nothing and 0 costs 100.
    const int k = (count * 1000 / (n * n) + 5) / 10;
    return score + 10 * (std::abs(k - 50) / 5);
}

} // namespace

TEST(Symbol, WorkedExampleBlock)
{
    const SymbolBlock s = Make("01234567");
    EXPECT_EQ(s.lVersion, 1);
    // 21 modules and a quiet zone of four on either side.
    EXPECT_EQ(s.lSide, 29);
    EXPECT_EQ(s.byModules.size(), 29u * 29u);
    for (int k = 0; k < 29; ++k)
        for (int ring = 0; ring < 4; ++ring) {
            EXPECT_EQ(s.Module(k, ring), kLight);
            EXPECT_EQ(s.Module(k, 28 - ring), kLight);
            EXPECT_EQ(s.Module(ring, k), kLight);
            EXPECT_EQ(s.Module(28 - ring, k), kLight);
        }
    EXPECT_EQ(s.Module(4, 4), kDark);
}

TEST(Symbol, FixedModulesAndRemainderBits)
{
    // Byte counts that need versions 1, 2 and 7 at level M.
    const struct { int bytes, version, remainder; } rows[] = {{14, 1, 0}, {15, 2, 7}, {107, 7, 0}};
    for (const auto& r : rows) {
        const SymbolBlock s = Make(QByteArray(r.bytes, 'a'));
        ASSERT_EQ(s.lVersion, r.version);
        const int n = SymbolSize(r.version);
        // The timing patterns are dark at even coordinates. The module at (8, n - 8) is dark in
        // every symbol and belongs to no pattern.
        EXPECT_EQ(At(s, 8, 6), kDark);
        EXPECT_EQ(At(s, 6, 8), kDark);
        EXPECT_EQ(At(s, 8, n - 8), kDark);
        int remainder = 0;
        for (std::uint8_t m : s.byModules) {
            EXPECT_TRUE(m == 0x80 || m == 0x81 || m == 0x10 || m == 0x11 || m == 0x00 || m == 0x01);
            remainder += (m & 0x90) == 0;
        }
        EXPECT_EQ(remainder, r.remainder) << r.version;
    }
}

TEST(Symbol, AlignmentAndVersionInformation)
{
    const SymbolBlock s = Make(QByteArray(107, 'a'));
    ASSERT_EQ(s.lVersion, 7);
    const int n = SymbolSize(7);
    for (int cx : {6, 22, 38})
        for (int cy : {6, 22, 38}) {
            // These three centres would fall on the finders, so no alignment pattern is drawn
            // there.
            if ((cx == 6 && cy == 6) || (cx == 38 && cy == 6) || (cx == 6 && cy == 38))
                continue;
            EXPECT_EQ(At(s, cx, cy), kDark);
            EXPECT_EQ(At(s, cx + 1, cy + 1), kLight);
            EXPECT_EQ(At(s, cx - 2, cy - 2), kDark);
        }
    // The version word is drawn twice, as a block three wide and six high beside the top-right
    // finder and transposed above the bottom-left one. With n = 45, bit 0 is at (34, 0) and bit 17
    // at (36, 5) in the first.
    std::uint32_t right = 0, bottom = 0;
    for (int i = 0; i < 18; ++i) {
        right |= std::uint32_t(At(s, n - 11 + i % 3, i / 3) & 1) << i;
        bottom |= std::uint32_t(At(s, i / 3, n - 11 + i % 3) & 1) << i;
    }
    EXPECT_EQ(VersionWord(7), 0x07C94u);
    EXPECT_EQ(right, 0x07C94u);
    EXPECT_EQ(bottom, 0x07C94u);
    EXPECT_EQ(At(s, n - 9, 5), kLight); // the word's most significant bit, 0
    EXPECT_EQ(VersionWord(40), 0x28C69u);
}

TEST(Symbol, FormatWordsAndLevels)
{
    EXPECT_EQ(FormatWord(liM, 0), 0x5412u);
    EXPECT_EQ(FormatWord(liL, 0), 0x77C4u);
    EXPECT_EQ(FormatWord(liQ, 0), 0x355Fu);
    EXPECT_EQ(FormatWord(liH, 0), 0x1689u);
    const QByteArray input("LEVELS 0123");
    const SymbolBlock m = Make(input, 1);
    // Levels outside 0 to 3 must behave as level 1.
    for (int other : {7, -1, 1000})
        EXPECT_EQ(Make(input, other).byModules, m.byModules) << other;
    EXPECT_GE(MaskOf(m, liM), 0);
    EXPECT_GE(MaskOf(Make(input, 0), liL), 0);
    EXPECT_GE(MaskOf(Make(input, 2), liQ), 0);
    EXPECT_GE(MaskOf(Make(input, 3), liH), 0);
}

TEST(Symbol, ApplyMaskTouchesOnlyDataAndIsItsOwnInverse)
{
    const SymbolBlock s = Make(QByteArray(1500, 'q'));
    // The symbol already carries its chosen mask, but it serves here merely as a starting matrix:
    // a further mask flips data modules whatever they hold.
    const PenaltyScorer unmasked(s.byModules.data(), s.lVersion);
    for (int mask = 0; mask < 8; ++mask) {
        std::vector<std::uint8_t> cells = s.byModules;
        ApplyMask(cells.data(), s.lVersion, mask);
        // Scoring a mask without applying it gives the score of the masked matrix.
        EXPECT_EQ(unmasked.Score(mask), ScoreMask(cells.data(), s.lVersion)) << mask;
        for (std::size_t k = 0; k < cells.size(); ++k)
            if (s.byModules[k] & 0x80) {
                EXPECT_EQ(cells[k], s.byModules[k]);
            }
        EXPECT_NE(cells, s.byModules);
        ApplyMask(cells.data(), s.lVersion, mask);
        EXPECT_EQ(cells, s.byModules);
    }
}

TEST(Symbol, ScoreMaskFollowsThePenaltyRules)
{
    const int version = 1, side = MatrixSide(version);
    std::vector<std::uint8_t> cells(side * side, 0);
    // All light: 21 rows and 21 columns score 19 each, 20 by 20 blocks score 3 each, and a dark
    // share of 0 percent costs 100.
    EXPECT_EQ(ScoreMask(cells.data(), version), 21 * 19 * 2 + 20 * 20 * 3 + 100);
    // A checkerboard has no run, no block and half its modules dark.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            cells[y * side + x] = (x + y) % 2;
    EXPECT_EQ(ScoreMask(cells.data(), version), 0);

    // Versions whose lines take one, two and three 64-bit words.
    const int versions[] = {1, 2, 3, 12, 30, 40};
    std::mt19937 random(7);
    for (int trial = 0; trial < 60; ++trial) {
        // Version and density both follow trial, so versions 1 and 12 are drawn sparse, 2 and 30
        // even, and 3 and 40 dense, ten patterns each.
        const int v = versions[trial % 6];
        const int s = MatrixSide(v);
        // The quiet zone gets random modules too. The reference ignores them, so ScoreMask must as
        // well.
        std::vector<std::uint8_t> m(s * s);
        // Sparse, dense and even patterns give long runs, finder-like sequences and blocks.
        std::bernoulli_distribution dark(0.2 + 0.3 * (trial % 3));
        for (auto& c : m)
            c = dark(random) ? 0x11 : 0x10;
        EXPECT_EQ(ScoreMask(m.data(), v), ReferenceScore(m, v)) << trial;
    }
}

TEST(Symbol, ChosenMaskHasTheLowestScore)
{
    // These inputs stay below version 7, so format information is all there is to blank before
    // scoring.
    for (const QByteArray& input : {QByteArray("01234567"), QByteArray(40, 'x'), QByteArray(150, '7')}) {
        const SymbolBlock s = Make(input);
        const int chosen = MaskOf(s, liM);
        ASSERT_GE(chosen, 0);
        // Back to the state in which the masks were scored: unmasked, information areas light.
        std::vector<std::uint8_t> cells = s.byModules;
        ApplyMask(cells.data(), s.lVersion, chosen);
        const int n = SymbolSize(s.lVersion);
        const auto set = [&](int x, int y) { cells[(y + 4) * s.lSide + x + 4] = kLight; };
        for (int k = 0; k <= 8; ++k)
            if (k != 6) {
                set(k, 8);
                set(8, k);
            }
        // The second copy has eight modules along row 8 but seven down column 8: (8, n - 8) is the
        // fixed dark module and must stay dark.
        for (int k = 1; k <= 8; ++k) {
            set(n - k, 8);
            if (k <= 7)
                set(8, n - k);
        }
        std::int32_t scores[8];
        for (int mask = 0; mask < 8; ++mask) {
            ApplyMask(cells.data(), s.lVersion, mask);
            scores[mask] = ScoreMask(cells.data(), s.lVersion);
            ApplyMask(cells.data(), s.lVersion, mask);
        }
        // On a tie the lowest mask number wins, so masks before the chosen one must score strictly
        // worse, while later ones may equal it.
        for (int mask = 0; mask < 8; ++mask) {
            if (mask < chosen)
                EXPECT_GT(scores[mask], scores[chosen]);
            else
                EXPECT_GE(scores[mask], scores[chosen]);
        }
    }
}
