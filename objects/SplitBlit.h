#pragma once
#include <cstdint>
#include <functional>

// A part of a blit: the destination from (x, y) running right by w and down by h on the
// y-up page, and the source rectangle in bitmap pixels.
struct BlitPart {
    std::int32_t x, y, w, h;
    std::int32_t sx, sy, sw, sh;
};

// Draws part with blit (true when the device took it). A refused part is split in two and
// each half tried again, across its width first and then alternately across its height; a
// part one unit wide or high in the direction being split is left undrawn, and so is one
// that is still refused after kMaxSplitDepth splits, so a device that refuses everything
// costs a bounded number of tries.
inline constexpr int kMaxSplitDepth = 10;
void DrawInParts(const BlitPart& part, const std::function<bool(const BlitPart&)>& blit);
