/*
 * Places, snaps and fits boxes that may be turned. Angles become radians in RotationToRadians, and
 * the corner functions take one cosine and sine for the whole box and pass each corner through
 * RotatePoint. Every turned corner is rounded to whole units, so turning there and back may not
 * restore a point exactly.
 */
#include "objects/RotationGeometry.h"
#include "docmodel/CPlaxObject.h"
#include "platform/Arith.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t kAreaLimit = 50000;

// The multiple of g nearest v; a half goes away from zero.
std::int32_t SnapTarget(std::int32_t v, std::int32_t g)
{
    // The remainder has the sign of v, so a is the multiple on the side of zero and b the next one
    // outward. For v = -15 and g = 10 they are -10 and -20, both 5 away, and the strict comparison
    // picks -20. g must not be 0.
    const std::int32_t a = ckSub(v, v % g);
    const std::int32_t b = v == 0 ? a : ckAdd(a, v > 0 ? g : -g);
    return std::llabs(std::int64_t(v) - a) < std::llabs(std::int64_t(b) - v) ? a : b;
}

} // namespace

double RotationToRadians(std::int32_t lRotation)
{
    return lRotation * 3.14159265358979 / 18000;
}

void RotatePoint(CPoint& pt, const CPoint& c, double dCos, double dSin)
{
    // Both differences are taken before pt changes, since the new Y also needs the old X.
    const std::int32_t dx = ckSub(pt.X, c.X);
    const std::int32_t dy = ckSub(pt.Y, c.Y);
    pt.X = ckAdd(rnd(dx * dCos - dy * dSin), c.X);
    pt.Y = ckAdd(rnd(dx * dSin + dy * dCos), c.Y);
}

void GetObjCorners(std::array<CPoint, 5>& pts, double& dCos, double& dSin, const CPlaxObject& obj)
{
    const std::int32_t w = obj.Width();
    const std::int32_t h = obj.Height();
    pts[0] = CPoint{rnd(w / 2.0), rnd(-(h / 2.0))};
    pts[1] = CPoint{0, 0};
    pts[2] = CPoint{0, ckNeg(h)};
    pts[3] = CPoint{w, ckNeg(h)};
    pts[4] = CPoint{w, 0};
    const double a = RotationToRadians(obj.Rotation());
    dCos = std::cos(a);
    dSin = std::sin(a);
    // Starts at 1 so that the centre in pts[0] stays fixed while the corners turn about it.
    for (int i = 1; i <= 4; ++i)
        RotatePoint(pts[i], pts[0], dCos, dSin);
}

CPoint RectCentre(const CRect2& r)
{
    // Added as doubles, so two large coordinates cannot overflow before the halving.
    return CPoint{rnd((double(r.Left) + r.Right) / 2), rnd((double(r.Top) + r.Bottom) / 2)};
}

void TurnRectCorners(std::span<CPoint> pts, const CRect2& r, double dCos, double dSin)
{
    // pts[0] is only read here: the caller must have set the centre before the call.
    pts[1] = CPoint{r.Left, r.Top};
    pts[2] = CPoint{r.Left, r.Bottom};
    pts[3] = CPoint{r.Right, r.Bottom};
    pts[4] = CPoint{r.Right, r.Top};
    for (int i = 1; i <= 4; ++i)
        RotatePoint(pts[i], pts[0], dCos, dSin);
}

bool PtInRectIncl(const CRect2& rc, const CPoint& pt)
{
    return pt.X >= std::min(rc.Left, rc.Right) && pt.X <= std::max(rc.Left, rc.Right)
        && pt.Y >= std::min(rc.Top, rc.Bottom) && pt.Y <= std::max(rc.Top, rc.Bottom);
}

void GetSnapOffset(CSize& off, const CPoint& pt, std::int32_t lGrid)
{
    if (lGrid <= 0) {
        off = CSize{};
        return;
    }
    off.CX = ckSub(SnapTarget(pt.X, lGrid), pt.X);
    off.CY = ckSub(SnapTarget(pt.Y, lGrid), pt.Y);
}

void FitSizeKeepAspect(CSize& n, const CSize& d, const CSize& o)
{
    const double ox = o.CX == 0 ? 1 : o.CX;
    const double oy = o.CY == 0 ? 1 : o.CY;
    const double r1 = std::fabs(d.CX / ox);
    const double r2 = std::fabs(d.CY / oy);
    const double r = r1 < r2 ? r1 : r2;
    n.CX = rnd(ox * r);
    n.CY = rnd(oy * r);
    // A side rounded to 0 becomes 1, because the steps below divide by it.
    if (n.CX == 0)
        n.CX = 1;
    if (n.CY == 0)
        n.CY = 1;
    // The minimum of 100 wins over fitting in d. With o = 1000 x 2000 and d = 50 x 400, the ratio
    // 0.05 gives 50 x 100, which is then enlarged to 100 x 200.
    if (n.CX < 100) {
        n.CY = rnd(n.CY * 100.0 / n.CX);
        n.CX = 100;
    }
    if (n.CY < 100) {
        n.CX = rnd(n.CX * 100.0 / n.CY);
        n.CY = 100;
    }
}

void KeepRotatedRectInArea(std::int32_t& lLeft, std::int32_t& lTop, std::int32_t& lRight, std::int32_t& lBottom,
                           std::int32_t lRotation)
{
    std::array<CPoint, 4> p = {CPoint{lLeft, lTop}, CPoint{lLeft, lBottom}, CPoint{lRight, lBottom}, CPoint{lRight, lTop}};
    CPoint c = RectCentre(CRect2{lLeft, lTop, lRight, lBottom});
    const double a = RotationToRadians(lRotation);
    const double dCos = std::cos(a), dSin = std::sin(a);
    for (CPoint& pt : p)
        RotatePoint(pt, c, dCos, dSin);
    std::int32_t minX = p[0].X, maxX = p[0].X, minY = p[0].Y, maxY = p[0].Y;
    for (const CPoint& pt : p) {
        minX = std::min(minX, pt.X);
        maxX = std::max(maxX, pt.X);
        minY = std::min(minY, pt.Y);
        maxY = std::max(maxY, pt.Y);
    }
    // One shift per axis: a minX of -50300 gives dx = 300. If both sides stick out, the left one
    // decides dx and the upper one dy.
    std::int32_t dx = 0, dy = 0;
    if (minX < -kAreaLimit)
        dx = ckSub(-kAreaLimit, minX);
    else if (maxX > kAreaLimit)
        dx = ckSub(kAreaLimit, maxX);
    if (maxY > kAreaLimit)
        dy = ckSub(kAreaLimit, maxY);
    else if (minY < -kAreaLimit)
        dy = ckSub(-kAreaLimit, minY);
    // Leaving here keeps the caller's exact values, which turning back could change by rounding.
    if (dx == 0 && dy == 0)
        return;
    // The centre moves with the corners, so turning by the opposite angle about it gives the
    // unturned rectangle again. Its opposite corners p[0] and p[2] are enough to write all four
    // sides.
    c = CPoint{ckAdd(c.X, dx), ckAdd(c.Y, dy)};
    for (CPoint& pt : p) {
        pt = CPoint{ckAdd(pt.X, dx), ckAdd(pt.Y, dy)};
        RotatePoint(pt, c, std::cos(-a), std::sin(-a));
    }
    lLeft = p[0].X;
    lTop = p[0].Y;
    lRight = p[2].X;
    lBottom = p[2].Y;
}
