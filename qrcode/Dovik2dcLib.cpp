/*
 * Runs the encoding chain: smallest version and segments, data codewords, interleaved final
 * codewords, drawn symbol. Every later step takes the version that the first one found. The
 * exported functions catch exceptions at the C boundary and turn failure into null or 0.
 */
#include "Dovik2dcLib.h"
#include "DataEncoding.h"
#include "ErrorCorrection.h"
#include "SymbolConstruction.h"
#include <cstdlib>
#include <exception>

namespace {

LevelIndicator ToLevelIndicator(std::int32_t level)
{
    switch (level) {
    case DOVIK2DC_LEVEL_L: return liL;
    case DOVIK2DC_LEVEL_Q: return liQ;
    case DOVIK2DC_LEVEL_H: return liH;
    default: return liM;
    }
}

unsigned char* Generate(const unsigned char* data, std::int32_t length, LevelIndicator level)
{
    std::vector<Segment> segments;
    const int version = FindSmallestVersion(data, length, level, &segments);
    if (version == 0)
        return nullptr;
    const BlockRow* row = FindBlockRow(version, level);
    const std::vector<std::uint8_t> dataCodewords = BuildDataCodewords(segments, data, version, level);
    std::vector<std::uint8_t> finalCodewords(row->lTotalCodewords);
    if (MakeFinalCodewords(finalCodewords.data(), row->lTotalCodewords, dataCodewords.data(),
                           static_cast<std::int32_t>(dataCodewords.size()), version, level) != fcOk)
        return nullptr;

    const int side = MatrixSide(version);
    // The cells must start as zero, since drawing takes a zero byte for a free cell. Two header
    // bytes precede them: version 1 has side 29, so the block is 29 x 29 + 2 = 843 bytes.
    // Dovik2DCFree pairs with this allocation through free.
    auto* block = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(side) * side + 2, 1));
    if (!block)
        return nullptr;
    block[0] = static_cast<unsigned char>(version);
    // Fits a byte even for version 40, whose side is 185.
    block[1] = static_cast<unsigned char>(side);
    if (!BuildSymbol(block + 2, finalCodewords.data(), version, level)) {
        // The caller never sees this block, so it has to be released here.
        std::free(block);
        return nullptr;
    }
    return block;
}

} // namespace

extern "C" unsigned char* Dovik2DCGenerate(const unsigned char* data, int32_t length, int32_t level)
{
    // Running out of memory is the only failure that throws; it must not cross the C interface.
    try {
        return Generate(data, length, ToLevelIndicator(level));
    } catch (const std::exception&) {
        return nullptr;
    }
}

extern "C" int32_t Dovik2DCCalcVersion(const unsigned char* data, int32_t length, int32_t level)
{
    try {
        return FindSmallestVersion(data, length, ToLevelIndicator(level));
    } catch (const std::exception&) {
        return 0;
    }
}

extern "C" void Dovik2DCFree(void* block)
{
    std::free(block);
}
