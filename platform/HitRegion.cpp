#include "platform/HitRegion.h"
#include <algorithm>

namespace {
using Wide = __int128;
}

HitRegion HitRegion::Polygon(std::span<const QPoint> pts)
{
    HitRegion region;
    if (pts.size() < 3)
        return region;
    region.m_kind = Kind::Polygon;
    region.m_pts.assign(pts.begin(), pts.end());
    return region;
}

HitRegion HitRegion::Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    HitRegion region;
    if (l == r || t == b)
        return region;
    region.m_kind = Kind::Ellipse;
    region.m_l = std::min(l, r);
    region.m_r = std::max(l, r);
    region.m_t = std::min(t, b);
    region.m_b = std::max(t, b);
    return region;
}

bool HitRegion::Contains(std::int32_t x, std::int32_t y) const
{
    switch (m_kind) {
    case Kind::Polygon:
        return PolygonContains(x, y);
    case Kind::Ellipse:
        return EllipseContains(x, y);
    default:
        return false;
    }
}

bool HitRegion::PolygonContains(std::int64_t x, std::int64_t y) const
{
    bool bInside = false;
    const std::size_t n = m_pts.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const std::int64_t ax = m_pts[j].x(), ay = m_pts[j].y();
        const std::int64_t bx = m_pts[i].x(), by = m_pts[i].y();
        const Wide cross = Wide(bx - ax) * (y - ay) - Wide(by - ay) * (x - ax);
        if (cross == 0 && x >= std::min(ax, bx) && x <= std::max(ax, bx) && y >= std::min(ay, by)
            && y <= std::max(ay, by))
            return true;
        // Crossings of a ray to the right; each edge counts with its lower end in, its upper out.
        if ((ay > y) != (by > y)) {
            // x < ax + (y - ay)(bx - ax)/(by - ay), multiplied out by the sign of (by - ay).
            const Wide lhs = Wide(x - ax) * (by - ay);
            const Wide rhs = Wide(y - ay) * (bx - ax);
            if (by > ay ? lhs < rhs : lhs > rhs)
                bInside = !bInside;
        }
    }
    return bInside;
}

bool HitRegion::EllipseContains(std::int64_t x, std::int64_t y) const
{
    // In doubled coordinates the centre is an integer and the test is
    // dx^2 b^2 + dy^2 a^2 <= a^2 b^2. With |dx| <= a and |dy| <= b, both below 2^32, every
    // product stays below 2^128 when written as dx^2 b^2 <= a^2 (b^2 - dy^2).
    using UWide = unsigned __int128;
    const std::int64_t dx = 2 * x - (m_l + m_r);
    const std::int64_t dy = 2 * y - (m_t + m_b);
    const std::uint64_t a = std::uint64_t(m_r - m_l);
    const std::uint64_t b = std::uint64_t(m_b - m_t);
    const std::uint64_t ux = std::uint64_t(dx < 0 ? -dx : dx);
    const std::uint64_t uy = std::uint64_t(dy < 0 ? -dy : dy);
    if (ux > a || uy > b)
        return false;
    const UWide lhs = UWide(ux * ux) * UWide(b * b);
    const UWide rhs = UWide(a * a) * UWide(b * b - uy * uy);
    return lhs <= rhs;
}
