#pragma once
#include "BlockTable.h"
#include <cstdint>

// Reed-Solomon error correction of the data codewords and the interleaving of the blocks into the
// final codeword sequence that the symbol carries.

enum FinalCodewordsResult {
    fcOk = 0,
    fcOutputTooSmall = 1,
    fcTooManyData = 2,
    fcNoTableRow = 3,
};

// Fills out with the version's total codeword count: the data codewords of every block column by
// column, the extra codeword of each longer block, then the error-correction codewords column by
// column. dataCount may be smaller than the row's data count; the rest is taken as zero.
FinalCodewordsResult MakeFinalCodewords(std::uint8_t* out, std::int32_t outSize,
                                        const std::uint8_t* data, std::int32_t dataCount,
                                        int version, LevelIndicator level);

// Writes the ecLength error-correction codewords of one block, highest coefficient first.
// Returns fcNoTableRow for a length that no version uses.
FinalCodewordsResult CalcECCodewords(std::uint8_t* out, int ecLength,
                                     const std::uint8_t* blockData, std::int32_t blockLength);
