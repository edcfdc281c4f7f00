#include "ErrorCorrection.h"
#include "GaloisField.h"
#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kMaxEcLength = 30;

// The generator polynomial (x - 2^0)(x - 2^1)...(x - 2^(n-1)) of every length up to 30, as the
// logarithms of its coefficients below the leading one, highest power first. Lengths that no
// version uses are built too but never looked up.
struct GeneratorLogs
{
    std::array<std::array<std::uint8_t, kMaxEcLength>, kMaxEcLength + 1> logs;
};

constexpr GeneratorLogs kGenerators = [] {
    GeneratorLogs g{};
    for (int n = 1; n <= kMaxEcLength; ++n) {
        // coef[0] is the leading coefficient; multiply in one root at a time.
        std::array<std::uint8_t, kMaxEcLength + 1> coef{};
        coef[0] = 1;
        for (int r = 0; r < n; ++r) {
            const std::uint8_t root = kGalois.exp[r];
            for (int i = r + 1; i >= 1; --i)
                coef[i] = static_cast<std::uint8_t>(coef[i] ^ GFMul(coef[i - 1], root));
        }
        for (int i = 0; i < n; ++i)
            g.logs[n][i] = kGalois.log[coef[i + 1]];
    }
    return g;
}();

constexpr bool IsUsedEcLength(int n)
{
    constexpr int kUsed[] = {7, 10, 13, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30};
    return std::find(std::begin(kUsed), std::end(kUsed), n) != std::end(kUsed);
}

} // namespace

FinalCodewordsResult CalcECCodewords(std::uint8_t* out, int ecLength,
                                     const std::uint8_t* blockData, std::int32_t blockLength)
{
    if (!IsUsedEcLength(ecLength))
        return fcNoTableRow;
    const auto& genLogs = kGenerators.logs[ecLength];
    // The shift register of the division, kept with its highest coefficient first.
    std::array<std::uint8_t, kMaxEcLength> reg{};
    for (std::int32_t d = 0; d < blockLength; ++d) {
        const std::uint8_t factor = blockData[d] ^ reg[0];
        std::memmove(reg.data(), reg.data() + 1, ecLength - 1);
        reg[ecLength - 1] = 0;
        if (factor) {
            const int factorLog = kGalois.log[factor];
            for (int i = 0; i < ecLength; ++i)
                reg[i] ^= kGalois.exp[genLogs[i] + factorLog];
        }
    }
    std::memcpy(out, reg.data(), ecLength);
    return fcOk;
}

FinalCodewordsResult MakeFinalCodewords(std::uint8_t* out, std::int32_t outSize,
                                        const std::uint8_t* data, std::int32_t dataCount,
                                        int version, LevelIndicator level)
{
    const BlockRow* row = FindBlockRow(version, level);
    if (!row)
        return fcNoTableRow;
    if (dataCount > row->lDataCodewords)
        return fcTooManyData;
    if (outSize < row->lTotalCodewords)
        return fcOutputTooSmall;
    std::memset(out, 0, row->lTotalCodewords);

    const std::int32_t blocks = row->lBlocks1 + row->lBlocks2;
    const int ecLength = row->lC1 - row->lK1;
    const std::int32_t dataTotal = row->lDataCodewords;
    std::array<std::uint8_t, 256> blockData{};
    std::array<std::uint8_t, kMaxEcLength> ec{};
    std::int32_t next = 0;
    for (std::int32_t b = 0; b < blocks; ++b) {
        const bool bGroup2 = b >= row->lBlocks1;
        const std::int32_t k = bGroup2 ? row->lK2 : row->lK1;
        // Codewords past dataCount are zero; the block copy keeps the division inside the input.
        const std::int32_t available = std::clamp(dataCount - next, 0, k);
        std::memcpy(blockData.data(), data + next, available);
        std::memset(blockData.data() + available, 0, k - available);
        next += k;

        if (const auto result = CalcECCodewords(ec.data(), ecLength, blockData.data(), k))
            return result;
        for (std::int32_t i = 0; i < row->lK1; ++i)
            out[b + i * blocks] = blockData[i];
        if (bGroup2)
            out[row->lK1 * blocks + (b - row->lBlocks1)] = blockData[row->lK1];
        for (int e = 0; e < ecLength; ++e)
            out[dataTotal + b + e * blocks] = ec[e];
    }
    return fcOk;
}
