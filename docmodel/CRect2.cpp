/*
 * Measures and shifts a box with overflow-checked sums; centres are halved in floating point, so
 * edges 10 and 15 give 12.5 before rnd makes an integer.
 */
#include "docmodel/CRect2.h"
#include "platform/Arith.h"

std::int32_t CRect2::Width() const { return ckSub(Right, Left); }
std::int32_t CRect2::Height() const { return ckSub(Top, Bottom); }
std::int32_t CRect2::HCenter() const { return rnd(ckAdd(Right, Left) / 2.0); }
std::int32_t CRect2::VCenter() const { return rnd(ckAdd(Bottom, Top) / 2.0); }

void CRect2::Offset(std::int32_t lX, std::int32_t ly)
{
    Left = ckAdd(Left, lX);
    Right = ckAdd(Right, lX);
    Top = ckAdd(Top, ly);
    Bottom = ckAdd(Bottom, ly);
}
