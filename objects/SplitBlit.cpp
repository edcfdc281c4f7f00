/*
 * Offers a blit whole and, when it is refused, halves destination and source together and
 * recurses, switching direction at each level.
 */
#include "objects/SplitBlit.h"
#include "platform/Arith.h"
#include <cstdlib>

namespace {

void DrawPart(const BlitPart& p, int direction, int depth, const std::function<bool(const BlitPart&)>& blit)
{
    // With depths 0 to 10, blit is called at most 2047 times.
    if (blit(p) || depth >= kMaxSplitDepth)
        return;
    if (direction == 0) {
        if (std::abs(p.w) <= 1 || std::abs(p.sw) <= 1)
            return;
        // The second half takes the remainder, so no unit is lost: 5 splits into 2 and 3.
        const std::int32_t u = p.w / 2, v = p.sw / 2;
        DrawPart({p.x, p.y, u, p.h, p.sx, p.sy, v, p.sh}, 1, depth + 1, blit);
        DrawPart({ckAdd(p.x, u), p.y, p.w - u, p.h, ckAdd(p.sx, v), p.sy, p.sw - v, p.sh}, 1, depth + 1, blit);
    } else {
        if (std::abs(p.h) <= 1 || std::abs(p.sh) <= 1)
            return;
        const std::int32_t u = p.h / 2, v = p.sh / 2;
        DrawPart({p.x, p.y, p.w, u, p.sx, p.sy, p.sw, v}, 0, depth + 1, blit);
        // Going down lowers y on the page but raises the source row.
        DrawPart({p.x, ckSub(p.y, u), p.w, p.h - u, p.sx, ckAdd(p.sy, v), p.sw, p.sh - v}, 0, depth + 1, blit);
    }
}

} // namespace

void DrawInParts(const BlitPart& part, const std::function<bool(const BlitPart&)>& blit)
{
    DrawPart(part, 0, 0, blit);
}
