/*
 * Pins the arithmetic that ties a barcode's scale to its width, height and minimum heights, and
 * the rounding to a bounded multiple, using tables of inputs and expected results.
 */
#include "objects/SymbolSizeRules.h"
#include "platform/RuntimeError.h"
#include <gtest/gtest.h>
#include <limits>

TEST(SymbolSizeRulesTest, ScaleTable)
{
    struct Row {
        std::int32_t s, width, height, minBar, minBox;
    } rows[] = {
        {80, 3168, 2125, 900, 1197},   {90, 3564, 2391, 1000, 1334}, {100, 3960, 2657, 1100, 1471},
        {110, 4356, 2922, 1200, 1608}, {120, 4752, 3188, 1300, 1745},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ScaleToBarcodeWidth(r.s), r.width) << r.s;
        EXPECT_EQ(ScaleToBarcodeHeight(r.s), r.height) << r.s;
        EXPECT_EQ(GetBarScale(r.width), r.s);
        EXPECT_EQ(GetMinBarHeight(r.width), r.minBar) << r.s;
        EXPECT_EQ(GetMinBarcodeHeightByScale(r.s), r.minBox) << r.s;
        EXPECT_EQ(GetMinBarcodeHeight(r.width), r.minBox) << r.s;
    }
}

// The widths for 80 and 90 are 3168 and 3564, so 3366 is exactly halfway and stays at 80, while
// 3367 goes to 90. Widths beyond the table take the end scales.
TEST(SymbolSizeRulesTest, BarScaleTiesKeepTheSmallerScale)
{
    struct Row {
        std::int32_t w, s;
    } rows[] = {{3366, 80}, {3367, 90}, {3762, 90}, {3763, 100}, {0, 80}, {10000, 120}};
    for (const Row& r : rows)
        EXPECT_EQ(GetBarScale(r.w), r.s) << r.w;
    EXPECT_THROW(GetBarScale(std::numeric_limits<std::int32_t>::min()), RuntimeError);
}

TEST(SymbolSizeRulesTest, NearestMultiple)
{
    // 915 / 30 is 30.5 and gives 30. Results stay within 25 to 100, and a zero unit gives 25.
    struct Row {
        std::int32_t n, u, m;
    } rows[] = {{870, 29, 30}, {915, 30, 30}, {0, 29, 25}, {100000, 29, 100}, {500, 0, 25}};
    for (const Row& r : rows)
        EXPECT_EQ(GetNearestMultiple(r.n, r.u), r.m) << r.n << " / " << r.u;
}
