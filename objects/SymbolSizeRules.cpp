/*
 * Maps free sizes to discrete settings by trying the candidates in ascending order and keeping the
 * nearest; the minimum heights are then derived from the scale found.
 */
#include "objects/SymbolSizeRules.h"
#include "platform/Arith.h"
#include <cstdlib>

namespace {
constexpr std::int32_t kScales[] = {80, 90, 100, 110, 120};

std::int64_t Distance(std::int32_t a, std::int32_t b)
{
    return std::llabs(std::int64_t(ckSub(a, b)));
}
} // namespace

std::int32_t ScaleToBarcodeWidth(std::int32_t s) { return ckMul(s, 3960) / 100; }

std::int32_t ScaleToBarcodeHeight(std::int32_t s) { return ckMul(s, 2657) / 100; }

std::int32_t GetBarScale(std::int32_t w)
{
    std::int64_t best = 1000000;
    std::int32_t result = 100;
    for (std::int32_t s : kScales) {
        // A width of 3366 is 198 from both 3168 (scale 80) and 3564 (scale 90); the strict
        // comparison keeps 80.
        const std::int64_t d = Distance(ScaleToBarcodeWidth(s), w);
        if (d < best) {
            result = s;
            best = d;
        }
    }
    return result;
}

std::int32_t GetMinBarHeight(std::int32_t w) { return ckMul(GetBarScale(w) / 10 + 1, 100); }

std::int32_t GetMinBarcodeHeightByScale(std::int32_t s)
{
    // Scale 80 gives 296.8 + 900, rounded to 1197.
    return rnd(s / 100.0 * 371 + double(ckMul(ckAdd(s / 10, 1), 100)));
}

std::int32_t GetMinBarcodeHeight(std::int32_t w) { return GetMinBarcodeHeightByScale(GetBarScale(w)); }

std::int32_t GetNearestMultiple(std::int32_t n, std::int32_t u)
{
    std::int32_t result = 25;
    std::int64_t best = 1000000;
    for (std::int32_t m = 25; m <= 100; ++m) {
        const std::int64_t d = Distance(ckMul(u, m), n);
        // For a positive u the distance falls and then rises, so the first one that is no smaller
        // ends the search. With n = 1000 and u = 30, 33 is off by 10 and 34 by 20, giving 33.
        if (d >= best)
            break;
        result = m;
        best = d;
    }
    return result;
}
