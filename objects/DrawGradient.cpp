/*
 * Paints a gradient as n + 1 flat bands, n being the largest difference between the two colours in
 * one channel, so neighbouring bands differ by about one level at most. Each pass mixes a colour,
 * builds the band's outline from the turned corners according to the pattern, and fills it without
 * a border. Later bands paint over earlier ones, which the patterns closing in on a centre or a
 * diagonal rely on.
 */
#include "objects/DrawGradient.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/DcSaver.h"
#include <QPoint>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

struct Rgb {
    std::int32_t r, g, b;
};

Rgb Split(std::int32_t crColor)
{
    // Red is in the lowest byte, so 0x0000FF is pure red; bits above the low 24 are masked off.
    return Rgb{crColor & 0xFF, (crColor >> 8) & 0xFF, (crColor >> 16) & 0xFF};
}

// base + k·w·(to − from) + e·(eTo − eFrom), the integer products formed exactly first, the
// sum rounded to the nearest integer.
class BandPoint {
public:
    explicit BandPoint(double w) : m_w(w) {}

    QPoint operator()(const CPoint& base, std::int64_t k, const CPoint& from, const CPoint& to, int e = 0,
                      const CPoint& eFrom = {}, const CPoint& eTo = {}) const
    {
        return QPoint(Axis(base.X, k, from.X, to.X, e, eFrom.X, eTo.X), Axis(base.Y, k, from.Y, to.Y, e, eFrom.Y, eTo.Y));
    }

    std::int32_t Axis(std::int32_t base, std::int64_t k, std::int32_t from, std::int32_t to, int e = 0,
                      std::int32_t eFrom = 0, std::int32_t eTo = 0) const
    {
        // With base 100, k 3, m_w 0.01 and an edge from 100 to 500, this is 3 * 400 * 0.01 = 12
        // and the result 112. An e of -1 on the same edge moves that back one whole edge, to -288.
        const double along = double(k * (std::int64_t(to) - from)) * m_w;
        const double extra = double(e * (std::int64_t(eTo) - eFrom));
        return rnd(base + along + extra);
    }

private:
    double m_w;
};

} // namespace

void DrawGradient(Dc& hdc, std::span<const CPoint> ptCorners, std::uint8_t byPattern, std::int32_t crColor1,
                  std::int32_t crColor2)
{
    if (ptCorners.size() < 5)
        return;
    const CPoint& O = ptCorners[0];
    const CPoint& A = ptCorners[1];
    const CPoint& B = ptCorners[2];
    const CPoint& C = ptCorners[3];
    const CPoint& D = ptCorners[4];

    const Rgb c1 = Split(crColor1);
    const Rgb c2 = Split(crColor2);
    const Rgb d{c2.r - c1.r, c2.g - c1.g, c2.b - c1.b};
    const std::int32_t n = std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b)});
    // The step is taken in single precision, as the band positions have always been.
    const double w = n == 0 ? 1.0 : double(1.0f / float(n));
    const BandPoint at(w);
    const double halfW = std::llabs(std::int64_t(D.X) - A.X) / 2.0;
    const double halfH = std::llabs(std::int64_t(B.Y) - A.Y) / 2.0;
    // Half the size of a centred band, shrinking with the steps left: half 200, w 0.01, m 75 and
    // factor 1.0 give 150.
    auto share = [&](std::int32_t m, double half, double factor) { return half * m * factor * w; };

    DcSaver saver(hdc);
    hdc.SelectPen(Pen(PS_NULL, 0, 0));
    // Two equal colours make one band, which the band formulas would shrink to nothing or
    // push off the box in some patterns: the box is filled with the colour instead.
    if (n == 0) {
        // Unknown patterns must draw nothing here either, as in the default case of the switch
        // below.
        if (byPattern < 10) {
            hdc.SelectBrush(Brush::Solid(std::uint32_t(crColor1)));
            const QPoint box[] = {{A.X, A.Y}, {B.X, B.Y}, {C.X, C.Y}, {D.X, D.Y}};
            hdc.Polygon(box);
        }
        return;
    }
    // Running to n inclusive gives the last band the second colour. In patterns 0 and 1 that band
    // lies just past the box's far edge.
    for (std::int32_t j = 0; j <= n; ++j) {
        const std::int32_t j1 = j + 1;
        const std::int32_t m = n - j;
        // From red 10 to 110 and green 200 to 150, n is 100; at j = 50 the band has red 60 and
        // green 175.
        const std::uint32_t band = std::uint32_t(rnd(c1.r + double(j * d.r) * w))
                                 | std::uint32_t(rnd(c1.g + double(j * d.g) * w)) << 8
                                 | std::uint32_t(rnd(c1.b + double(j * d.b) * w)) << 16;
        hdc.SelectBrush(Brush::Solid(band));
        std::array<QPoint, 4> p;
        switch (byPattern) {
        case 0:
            p = {at(A, j, A, B), at(A, j1, A, B), at(D, j1, D, C), at(D, j, D, C)};
            break;
        case 1:
            p = {at(A, j, A, D), at(B, j, B, C), at(B, j1, B, C), at(A, j1, A, D)};
            break;
        case 2:
            // Doubled steps carry the slanted band across the whole box: at j = n / 2 it lies on
            // the diagonal from top-right to bottom-left, and at j = n it reaches the bottom-right
            // corner.
            p = {at(A, 2 * j, A, D), at(B, 2 * j, B, C, -1, B, C), at(B, 2 * j1, B, C, -1, B, C), at(A, 2 * j1, A, D)};
            break;
        case 3:
            // The mirrored slant, counted down with m from the top-right corner to the bottom-left
            // one.
            p = {at(A, 2 * m, A, D, -1, A, D), at(B, 2 * m, B, C), at(B, 2 * (m - 1), B, C),
                 at(A, 2 * (m - 1), A, D, -1, A, D)};
            break;
        case 4: {
            // An ellipse takes in the corners of the box only from a factor of about 1.42, so 1.5
            // lets the first one cover it all.
            const double rx = share(m, halfW, 1.5);
            const double ry = share(m, halfH, 1.5);
            hdc.Ellipse(rnd(O.X - rx), rnd(O.Y + ry), rnd(O.X + rx), rnd(O.Y - ry));
            continue;
        }
        case 5: {
            const double hy = share(m, halfH, 1.0);
            const std::int32_t top = rnd(O.Y + hy), bottom = rnd(O.Y - hy);
            // On an unturned box A.X equals B.X and D.X equals C.X, so the sides stay put while
            // top and bottom close in.
            p = {QPoint(at.Axis(A.X, j, A.X, B.X), top), QPoint(at.Axis(A.X, j1, A.X, B.X), bottom),
                 QPoint(at.Axis(D.X, j1, D.X, C.X), bottom), QPoint(at.Axis(D.X, j, D.X, C.X), top)};
            break;
        }
        case 6: {
            const double hx = share(m, halfW, 1.0);
            const std::int32_t left = rnd(O.X - hx), right = rnd(O.X + hx);
            p = {QPoint(left, at.Axis(A.Y, j, A.Y, D.Y)), QPoint(left, at.Axis(B.Y, j, B.Y, C.Y)),
                 QPoint(right, at.Axis(B.Y, j1, B.Y, C.Y)), QPoint(right, at.Axis(A.Y, j1, A.Y, D.Y))};
            break;
        }
        case 7:
            // The two slanted sides start at the top-left and bottom-right corners and meet at j =
            // n on the diagonal from top-right to bottom-left.
            p = {at(A, j, A, D), at(B, j, B, C, -1, B, C), at(C, -j, B, C), at(D, -j, B, C, 1, A, D)};
            break;
        case 8:
            // Mirrored, so the sides meet on the diagonal from top-left to bottom-right.
            p = {at(A, j, A, D, -1, A, D), at(B, j, B, C), at(C, -j, B, C, 1, B, C), at(D, -j, A, D)};
            break;
        case 9: {
            const double rx = share(m, halfW, 1.0);
            const double ry = share(m, halfH, 1.0);
            const std::int32_t l = rnd(O.X - rx), r = rnd(O.X + rx), t = rnd(O.Y + ry), b = rnd(O.Y - ry);
            p = {QPoint(l, t), QPoint(l, b), QPoint(r, b), QPoint(r, t)};
            break;
        }
        default:
            continue;
        }
        hdc.Polygon(p);
    }
}
