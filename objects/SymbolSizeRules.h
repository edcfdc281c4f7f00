#pragma once
#include <cstdint>

// Sizes of the two symbol objects turned into their discrete settings: the barcode's scale
// (80 to 120 percent in steps of 10) and heights, the QR code's module size. Lengths in
// hundredths of a millimetre; products, sums and differences that leave 32 bits raise the
// overflow error.

// The scale whose width is nearest w; a tie keeps the smaller scale.
std::int32_t GetBarScale(std::int32_t w);
// The smallest free bar height for the scale of width w.
std::int32_t GetMinBarHeight(std::int32_t w);
// The smallest free-height box for scale s.
std::int32_t GetMinBarcodeHeightByScale(std::int32_t s);
std::int32_t GetMinBarcodeHeight(std::int32_t w);
std::int32_t ScaleToBarcodeWidth(std::int32_t s);
// The standard height of scale s, truncated.
std::int32_t ScaleToBarcodeHeight(std::int32_t s);
// The multiplier m in 25 to 100 whose u * m is nearest n; a tie keeps the smaller one.
std::int32_t GetNearestMultiple(std::int32_t n, std::int32_t u);
