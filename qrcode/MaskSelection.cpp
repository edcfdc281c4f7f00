/*
 * Flips the data modules of a drawn matrix by one of eight masks. The choice scores all eight on a
 * bit copy, so the matrix itself changes once, at the end. Function modules must carry their flag
 * beforehand, as it alone exempts them.
 */
#include "MaskSelection.h"
#include "PenaltyScorer.h"
#include "SymbolConstruction.h"

namespace {

// Every mask repeats along a row with a period that divides 6.
constexpr int kRowPeriod = 6;

} // namespace

void ApplyMask(std::uint8_t* cells, int version, int mask)
{
    const int n = SymbolSize(version);
    const int side = MatrixSide(version);
    for (int i = 0; i < n; ++i) {
        // One period of the row's mask is worked out and then reused; mask 2 gives flips at j = 0
        // and 3.
        std::uint8_t flip[kRowPeriod];
        for (int j = 0; j < kRowPeriod; ++j)
            flip[j] = MaskCondition(mask, i, j) ? mfDark : 0;
        std::uint8_t* row = cells + (i + kQuietZone) * side + kQuietZone;
        for (int j = 0, phase = 0; j < n; ++j, phase = phase == kRowPeriod - 1 ? 0 : phase + 1)
            if (!(row[j] & mfFunction))
                row[j] ^= flip[phase];
    }
}

std::int32_t ScoreMask(const std::uint8_t* cells, int version)
{
    return PenaltyScorer(cells, version).Score(PenaltyScorer::kNoMask);
}

int ChooseMask(std::uint8_t* cells, int version)
{
    const PenaltyScorer scorer(cells, version);
    int best = 0;
    std::int32_t bestScore = scorer.Score(0);
    for (int mask = 1; mask < 8; ++mask) {
        const std::int32_t score = scorer.Score(mask);
        if (score < bestScore) {
            best = mask;
            bestScore = score;
        }
    }
    ApplyMask(cells, version, best);
    return best;
}
