#pragma once
#include <QPoint>
#include <cstdint>
#include <span>
#include <vector>

// An area for hit testing in document units: a polygon (even-odd rule) or the ellipse
// inscribed in a box, or nothing. The test is exact integer arithmetic at any coordinate a
// Length can take, and a point on the outline counts as inside.
class HitRegion {
public:
    HitRegion() = default;
    static HitRegion Polygon(std::span<const QPoint> pts);
    static HitRegion Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);

    bool IsEmpty() const { return m_kind == Kind::None; }
    bool Contains(std::int32_t x, std::int32_t y) const;

private:
    enum class Kind { None, Polygon, Ellipse };
    bool PolygonContains(std::int64_t x, std::int64_t y) const;
    bool EllipseContains(std::int64_t x, std::int64_t y) const;

    Kind m_kind = Kind::None;
    std::vector<QPoint> m_pts;
    std::int64_t m_l = 0, m_t = 0, m_r = 0, m_b = 0;
};
