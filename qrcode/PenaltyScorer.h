#pragma once
#include <cstdint>

// The penalty score of a symbol under each mask, computed on bit rows and bit columns so that
// the eight masks are scored without touching the matrix: a masked line is its dark bits with
// its data bits flipped by the mask's bits, and all masks repeat every 12 modules.
class PenaltyScorer
{
public:
    static constexpr int kNoMask = -1;

    // Takes the symbol (quiet zone left out) from the stored matrix as it is now.
    PenaltyScorer(const std::uint8_t* cells, int version);

    // The score of the symbol with the mask applied (kNoMask: as it is).
    std::int32_t Score(int mask) const;

private:
    static constexpr int kMaxSize = 177;
    static constexpr int kMaxWords = 3;
    using Line = std::uint64_t[kMaxWords];

    int m_n;
    int m_words;
    Line m_darkRows[kMaxSize];
    Line m_dataRows[kMaxSize];
    Line m_darkColumns[kMaxSize];
    Line m_dataColumns[kMaxSize];
};
