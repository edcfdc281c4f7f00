#include "PenaltyScorer.h"
#include "MaskSelection.h"
#include "SymbolConstruction.h"
#include <array>
#include <bit>
#include <cstdlib>

namespace {

constexpr int kPeriod = 12;

// For each mask and each line position modulo 12, the mask's bits along a row (unit bit j is
// column j) and along a column (unit bit i is row i).
struct PatternUnits
{
    std::uint16_t rows[8][kPeriod];
    std::uint16_t columns[8][kPeriod];
};

constexpr PatternUnits kUnits = [] {
    PatternUnits u{};
    for (int mask = 0; mask < 8; ++mask)
        for (int a = 0; a < kPeriod; ++a)
            for (int b = 0; b < kPeriod; ++b) {
                if (MaskCondition(mask, a, b))
                    u.rows[mask][a] |= std::uint16_t(1u << b);
                if (MaskCondition(mask, b, a))
                    u.columns[mask][a] |= std::uint16_t(1u << b);
            }
    return u;
}();

// 64 bits of a 12-bit unit repeated, starting at unit bit `phase`.
constexpr std::uint64_t Replicate(std::uint32_t unit, int phase)
{
    const std::uint64_t rotated = ((unit >> phase) | (unit << (kPeriod - phase))) & 0xFFF;
    return rotated * 0x1001001001001001ull;
}

// Adds the run and finder-like penalties of a line as each maximal run ends. The five latest runs
// are kept, so a dark run that ends a sequence dark, light, dark, light, dark of lengths
// L, L, 3L, L, L is recognised there: its first run is whole and it is followed by a light module
// or the line's end because the runs are maximal.
class RunPenalty
{
public:
    void EndRun(bool bDark, std::int32_t length)
    {
        if (length >= 5)
            m_score += length - 2;
        m_runs[0] = m_runs[1];
        m_runs[1] = m_runs[2];
        m_runs[2] = m_runs[3];
        m_runs[3] = m_runs[4];
        m_runs[4] = length;
        if (bDark && m_runs[2] == 3 * length && m_runs[0] == length && m_runs[1] == length &&
            m_runs[3] == length)
            m_score += 40;
    }

    std::int32_t Score() const { return m_score; }

private:
    std::int32_t m_runs[5] = {};
    std::int32_t m_score = 0;
};

// The runs of a line are found from its colour changes, one set bit each.
std::int32_t LinePenalty(const std::uint64_t* line, int words, int n)
{
    RunPenalty penalty;
    bool bDark = line[0] & 1;
    int runStart = 0;
    std::uint64_t carry = line[0] & 1;
    for (int k = 0; k < words; ++k) {
        std::uint64_t changes = line[k] ^ ((line[k] << 1) | carry);
        carry = line[k] >> 63;
        if (k == 0)
            changes &= ~std::uint64_t(1);
        if (k == words - 1 && n - 64 * k < 64)
            changes &= (std::uint64_t(1) << (n - 64 * k)) - 1;
        while (changes) {
            const int at = 64 * k + std::countr_zero(changes);
            changes &= changes - 1;
            penalty.EndRun(bDark, at - runStart);
            runStart = at;
            bDark = !bDark;
        }
    }
    penalty.EndRun(bDark, n - runStart);
    return penalty.Score();
}

// 2 × 2 squares of one colour whose top-left module lies in the upper of two rows.
std::int32_t SquareCount(const std::uint64_t* upper, const std::uint64_t* lower, int words, int n)
{
    std::int32_t count = 0;
    for (int k = 0; k < words; ++k) {
        const std::uint64_t nextUpper = k + 1 < words ? upper[k + 1] : 0;
        const std::uint64_t nextLower = k + 1 < words ? lower[k + 1] : 0;
        const std::uint64_t upperRight = (upper[k] >> 1) | (nextUpper << 63);
        const std::uint64_t lowerRight = (lower[k] >> 1) | (nextLower << 63);
        std::uint64_t same = ~(upper[k] ^ lower[k]) & ~(upper[k] ^ upperRight) & ~(upper[k] ^ lowerRight);
        const int valid = n - 1 - 64 * k;
        if (valid < 64)
            same &= (std::uint64_t(1) << valid) - 1;
        count += std::popcount(same);
    }
    return count;
}

} // namespace

PenaltyScorer::PenaltyScorer(const std::uint8_t* cells, int version)
    : m_n(SymbolSize(version)), m_words((SymbolSize(version) + 63) / 64),
      m_darkRows{}, m_dataRows{}, m_darkColumns{}, m_dataColumns{}
{
    const int side = MatrixSide(version);
    for (int i = 0; i < m_n; ++i) {
        const std::uint8_t* row = cells + (i + kQuietZone) * side + kQuietZone;
        const std::uint64_t rowBit = std::uint64_t(1) << (i & 63);
        for (int j = 0; j < m_n; ++j) {
            const std::uint64_t dark = row[j] & mfDark;
            const std::uint64_t data = (row[j] & mfFunction) ? 0 : 1;
            m_darkRows[i][j >> 6] |= dark << (j & 63);
            m_dataRows[i][j >> 6] |= data << (j & 63);
            m_darkColumns[j][i >> 6] |= dark ? rowBit : 0;
            m_dataColumns[j][i >> 6] |= data ? rowBit : 0;
        }
    }
}

std::int32_t PenaltyScorer::Score(int mask) const
{
    std::int32_t score = 0;
    std::int32_t squares = 0;
    std::int32_t dark = 0;
    std::uint64_t previous[kMaxWords] = {};
    std::uint64_t line[kMaxWords] = {};
    const auto masked = [&](const Line& darkBits, const Line& dataBits, const std::uint16_t* units, int at) {
        for (int k = 0; k < m_words; ++k) {
            const std::uint64_t flip = mask == kNoMask ? 0 : Replicate(units[at % kPeriod], 64 * k % kPeriod);
            line[k] = darkBits[k] ^ (dataBits[k] & flip);
        }
    };
    for (int i = 0; i < m_n; ++i) {
        masked(m_darkRows[i], m_dataRows[i], mask == kNoMask ? nullptr : kUnits.rows[mask], i);
        score += LinePenalty(line, m_words, m_n);
        for (int k = 0; k < m_words; ++k)
            dark += std::popcount(line[k]);
        if (i > 0)
            squares += SquareCount(previous, line, m_words, m_n);
        for (int k = 0; k < m_words; ++k)
            previous[k] = line[k];
    }
    for (int j = 0; j < m_n; ++j) {
        masked(m_darkColumns[j], m_dataColumns[j], mask == kNoMask ? nullptr : kUnits.columns[mask], j);
        score += LinePenalty(line, m_words, m_n);
    }
    const std::int32_t percent = (dark * 1000 / (m_n * m_n) + 5) / 10;
    return score + 3 * squares + 10 * (std::abs(percent - 50) / 5);
}
