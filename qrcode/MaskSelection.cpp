#include "MaskSelection.h"
#include "SymbolConstruction.h"
#include <cstdlib>

bool MaskPattern0(int i, int j) { return (i + j) % 2 == 0; }
bool MaskPattern1(int i, int) { return i % 2 == 0; }
bool MaskPattern2(int, int j) { return j % 3 == 0; }
bool MaskPattern3(int i, int j) { return (i + j) % 3 == 0; }
bool MaskPattern4(int i, int j) { return (i / 2 + j / 3) % 2 == 0; }
bool MaskPattern5(int i, int j) { return (i * j) % 2 + (i * j) % 3 == 0; }
bool MaskPattern6(int i, int j) { return ((i * j) % 2 + (i * j) % 3) % 2 == 0; }
bool MaskPattern7(int i, int j) { return ((i + j) % 2 + (i * j) % 3) % 2 == 0; }

namespace {

using MaskPattern = bool (*)(int, int);
constexpr MaskPattern kMaskPatterns[8] = {MaskPattern0, MaskPattern1, MaskPattern2, MaskPattern3,
                                          MaskPattern4, MaskPattern5, MaskPattern6, MaskPattern7};

// Every mask repeats along a row with a period that divides 6.
constexpr int kRowPeriod = 6;

// Adds the run and finder-like penalties of one line as each maximal run ends. The five latest
// runs are kept, so a dark run that ends a sequence dark, light, dark, light, dark of lengths
// L, L, 3L, L, L is recognised there: its first run is whole and it is followed by a light
// module or the line's end because the runs are maximal.
class LineScorer
{
public:
    void EndRun(bool bDark, std::int32_t length)
    {
        if (length >= 5)
            m_score += length - 2;
        for (int k = 0; k < 4; ++k)
            m_runs[k] = m_runs[k + 1];
        m_runs[4] = length;
        if (bDark && m_runs[0] == length && m_runs[1] == length && m_runs[2] == 3 * length &&
            m_runs[3] == length)
            m_score += 40;
    }

    void StartLine()
    {
        for (std::int32_t& run : m_runs)
            run = 0;
    }

    std::int32_t Score() const { return m_score; }

private:
    std::int32_t m_runs[5] = {};
    std::int32_t m_score = 0;
};

void ScoreLine(LineScorer& scorer, const std::uint8_t* first, int stride, int n)
{
    scorer.StartLine();
    std::uint8_t colour = first[0] & mfDark;
    std::int32_t length = 1;
    for (int k = 1; k < n; ++k) {
        const std::uint8_t c = first[k * stride] & mfDark;
        if (c == colour) {
            ++length;
        } else {
            scorer.EndRun(colour, length);
            colour = c;
            length = 1;
        }
    }
    scorer.EndRun(colour, length);
}

} // namespace

void ApplyMask(std::uint8_t* cells, int version, int mask)
{
    const int n = SymbolSize(version);
    const int side = MatrixSide(version);
    const MaskPattern pattern = kMaskPatterns[mask];
    for (int i = 0; i < n; ++i) {
        std::uint8_t flip[kRowPeriod];
        for (int j = 0; j < kRowPeriod; ++j)
            flip[j] = pattern(i, j) ? mfDark : 0;
        std::uint8_t* row = cells + (i + kQuietZone) * side + kQuietZone;
        for (int j = 0, phase = 0; j < n; ++j, phase = phase == kRowPeriod - 1 ? 0 : phase + 1)
            if (!(row[j] & mfFunction))
                row[j] ^= flip[phase];
    }
}

std::int32_t ScoreMask(const std::uint8_t* cells, int version)
{
    const int n = SymbolSize(version);
    const int side = MatrixSide(version);
    const std::uint8_t* origin = cells + kQuietZone * side + kQuietZone;
    LineScorer lines;
    std::int32_t blocks = 0;
    std::int32_t dark = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* row = origin + i * side;
        ScoreLine(lines, row, 1, n);
        ScoreLine(lines, origin + i, side, n);
        for (int j = 0; j < n; ++j)
            dark += row[j] & mfDark;
        if (i + 1 < n) {
            const std::uint8_t* below = row + side;
            for (int j = 0; j + 1 < n; ++j) {
                const int sum = (row[j] & mfDark) + (row[j + 1] & mfDark) + (below[j] & mfDark) +
                                (below[j + 1] & mfDark);
                if (sum == 0 || sum == 4)
                    blocks += 3;
            }
        }
    }
    const std::int32_t percent = (dark * 1000 / (n * n) + 5) / 10;
    return lines.Score() + blocks + 10 * (std::abs(percent - 50) / 5);
}

int ChooseMask(std::uint8_t* cells, int version)
{
    int best = 0;
    std::int32_t bestScore = 0;
    for (int mask = 0; mask < 8; ++mask) {
        ApplyMask(cells, version, mask);
        const std::int32_t score = ScoreMask(cells, version);
        ApplyMask(cells, version, mask);
        if (mask == 0 || score < bestScore) {
            best = mask;
            bestScore = score;
        }
    }
    ApplyMask(cells, version, best);
    return best;
}
