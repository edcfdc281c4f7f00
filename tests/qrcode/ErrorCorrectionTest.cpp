/*
 * Checks the error-correction step, from the arithmetic in the Galois field up to the final
 * codeword sequence. MakeFinalCodewords finds the block row for a version and level, computes
 * correction codewords for each block and interleaves the blocks. The tests compare it with a
 * known result, with CalcECCodewords run on single blocks, and with the sums the block table has
 * to satisfy. Calls that do not fit the table have to return their own error code.
 */
#include "qrcode/ErrorCorrection.h"
#include "qrcode/GaloisField.h"
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

TEST(ErrorCorrection, WorkedExample)
{
    const std::vector<std::uint8_t> data = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                            0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    const std::vector<std::uint8_t> ec = {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    std::vector<std::uint8_t> out(26);
    ASSERT_EQ(MakeFinalCodewords(out.data(), 26, data.data(), 16, 1, liM), fcOk);
    // 1-M has a single block, so nothing is interleaved and the 10 correction codewords simply
    // follow the 16 data codewords.
    std::vector<std::uint8_t> expected = data;
    expected.insert(expected.end(), ec.begin(), ec.end());
    EXPECT_EQ(out, expected);
}

TEST(ErrorCorrection, GaloisField)
{
    EXPECT_EQ(GFMul(0, 0x53), 0);
    EXPECT_EQ(GFMul(0x53, 0), 0);
    EXPECT_EQ(GFMul(1, 0x53), 0x53);
    EXPECT_EQ(GFMul(2, 0x80), 0x1D); // x^8 reduces by the field polynomial
    EXPECT_EQ(GFMul(0x53, 0xCA), GFMul(0xCA, 0x53));
    // Zero has no logarithm, so the loop starts at 1. The products with zero above need a case of
    // their own for the same reason.
    for (int a = 1; a < 256; ++a)
        EXPECT_EQ(kGalois.exp[kGalois.log[a]], a);
}

TEST(ErrorCorrection, BlockTable)
{
    for (int version = kMinVersion; version <= kMaxVersion; ++version)
        for (LevelIndicator level : {liL, liM, liQ, liH}) {
            const BlockRow* r = FindBlockRow(version, level);
            ASSERT_NE(r, nullptr);
            // For 5-Q this is 2 × 33 + 2 × 34 = 134 codewords, of which 2 × 15 + 2 × 16 = 62 are
            // data.
            EXPECT_EQ(r->lBlocks1 * r->lC1 + r->lBlocks2 * r->lC2, r->lTotalCodewords) << version;
            EXPECT_EQ(r->lBlocks1 * r->lK1 + r->lBlocks2 * r->lK2, r->lDataCodewords) << version;
            if (r->lBlocks2) {
                // Blocks of both groups carry the same number of correction codewords and differ
                // only in their data, as in 5-Q with 33 - 15 = 34 - 16 = 18.
                EXPECT_EQ(r->lC2 - r->lK2, r->lC1 - r->lK1) << version;
            }
            EXPECT_EQ(r->lGroupCount, r->lBlocks2 ? 2 : 1);
        }
    // The numbers stand in the order total, data and groups, then blocks, length and data per
    // block for each group. A missing second group is all zeros.
    const struct { int version; LevelIndicator level; BlockRow row; } rows[] = {
        {1, liM, {26, 16, 1, 1, 26, 16, 0, 0, 0}},
        {5, liQ, {134, 62, 2, 2, 33, 15, 2, 34, 16}},
        {10, liL, {346, 274, 2, 2, 86, 68, 2, 87, 69}},
        {15, liL, {655, 523, 2, 5, 109, 87, 1, 110, 88}},
        {30, liL, {2185, 1735, 2, 5, 145, 115, 10, 146, 116}},
        {40, liL, {3706, 2956, 2, 19, 148, 118, 6, 149, 119}},
        {40, liH, {3706, 1276, 2, 20, 45, 15, 61, 46, 16}},
    };
    for (const auto& e : rows) {
        const BlockRow* r = FindBlockRow(e.version, e.level);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(std::tie(r->lTotalCodewords, r->lDataCodewords, r->lGroupCount, r->lBlocks1, r->lC1,
                           r->lK1, r->lBlocks2, r->lC2, r->lK2),
                  std::tie(e.row.lTotalCodewords, e.row.lDataCodewords, e.row.lGroupCount, e.row.lBlocks1,
                           e.row.lC1, e.row.lK1, e.row.lBlocks2, e.row.lC2, e.row.lK2))
            << e.version << " " << int(e.level);
    }
    EXPECT_EQ(FindBlockRow(0, liM), nullptr);
    EXPECT_EQ(FindBlockRow(41, liM), nullptr);
}

TEST(ErrorCorrection, InterleavesBlocksOfTwoGroups)
{
    // Version 5-Q: blocks of 15, 15, 16 and 16 data codewords with 18 error-correction codewords.
    std::vector<std::uint8_t> data(62);
    // The values 1 to 62 are all different, so a codeword in the wrong place shows up.
    std::iota(data.begin(), data.end(), 1);
    std::vector<std::uint8_t> out(134);
    ASSERT_EQ(MakeFinalCodewords(out.data(), 134, data.data(), 62, 5, liQ), fcOk);
    const int blockStart[4] = {0, 15, 30, 46};
    EXPECT_EQ(out[0], data[0]);
    EXPECT_EQ(out[1], data[15]);
    EXPECT_EQ(out[2], data[30]);
    EXPECT_EQ(out[3], data[46]);
    EXPECT_EQ(out[4], data[1]);
    // Fifteen rounds over four blocks fill positions 0 to 59. The first two blocks are then used
    // up, so positions 60 and 61 take the sixteenth codeword of the third and fourth.
    EXPECT_EQ(out[59], data[46 + 14]);
    EXPECT_EQ(out[60], data[30 + 15]);
    EXPECT_EQ(out[61], data[46 + 15]);
    for (int b = 0; b < 4; ++b) {
        std::uint8_t ec[18];
        // The correction codewords are computed again for each block alone. In the output,
        // codeword e of block b is at 62 + b + 4e, which ends at 133, the last position.
        ASSERT_EQ(CalcECCodewords(ec, 18, data.data() + blockStart[b], b < 2 ? 15 : 16), fcOk);
        for (int e = 0; e < 18; ++e)
            EXPECT_EQ(out[62 + b + e * 4], ec[e]) << b << " " << e;
    }
}

TEST(ErrorCorrection, RefusesInconsistentCalls)
{
    std::vector<std::uint8_t> data(300), out(400);
    // Each of these three calls breaks one condition only: 17 data codewords where 1-M takes 16,
    // room for 25 where 26 are written, and a version above 40. The returned code can therefore
    // have just that cause.
    EXPECT_EQ(MakeFinalCodewords(out.data(), 400, data.data(), 17, 1, liM), fcTooManyData);
    EXPECT_EQ(MakeFinalCodewords(out.data(), 25, data.data(), 16, 1, liM), fcOutputTooSmall);
    EXPECT_EQ(MakeFinalCodewords(out.data(), 400, data.data(), 16, 41, liM), fcNoTableRow);
    EXPECT_EQ(CalcECCodewords(out.data(), 8, data.data(), 10), fcNoTableRow);
}
