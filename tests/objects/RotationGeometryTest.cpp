/*
 * Tests the integer geometry used to rotate, snap, scale and confine objects. Angles are in
 * hundredths of a degree and y points upward, so a positive turn runs counter-clockwise. The
 * expected values also fix the rounding, which is not the same everywhere: corners round halves to
 * even, snapping rounds them away from zero.
 */
#include "objects/CPlaxRectObject.h"
#include "objects/RotationGeometry.h"
#include "platform/RuntimeError.h"
#include "tests/objects/ValueCompare.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
struct Turn {
    double c, s;
};
// RotatePoint takes the cosine and sine, not the angle, so one pair can serve several points.
Turn TurnOf(std::int32_t lRotation)
{
    const double a = RotationToRadians(lRotation);
    return {std::cos(a), std::sin(a)};
}
} // namespace

TEST(RotationGeometryTest, RotatePoint)
{
    CPoint pt{10, 0};
    const Turn quarter = TurnOf(9000);
    RotatePoint(pt, CPoint{0, 0}, quarter.c, quarter.s);
    // The computed cosine of 90 degrees is not exactly 0; rounding to whole units hides that.
    EXPECT_EQ(pt, (CPoint{0, 10}));
    CPoint same{123, -456};
    RotatePoint(same, CPoint{7, 7}, 1, 0);
    EXPECT_EQ(same, (CPoint{123, -456}));
    // Without a turn the point would come back unchanged, but its distance from the centre,
    // 2147483647 + 10, exceeds 32 bits, and that throws instead of wrapping.
    CPoint far{std::numeric_limits<std::int32_t>::max(), 0};
    EXPECT_THROW(RotatePoint(far, CPoint{-10, 0}, 1, 0), RuntimeError);
}

TEST(RotationGeometryTest, ObjectCornersRoundHalvesToEven)
{
    CPlaxRectObject box;
    box.SetWidth(101);
    box.SetHeight(101);
    std::array<CPoint, 5> pts;
    double c = 0, s = 0;
    GetObjCorners(pts, c, s, box);
    // The first point is the centre, 50.5 rounded to 50; the corners follow from the top left by
    // way of the bottom.
    EXPECT_EQ(pts[0], (CPoint{50, -50}));
    EXPECT_EQ(pts[1], (CPoint{0, 0}));
    EXPECT_EQ(pts[2], (CPoint{0, -101}));
    EXPECT_EQ(pts[3], (CPoint{101, -101}));
    EXPECT_EQ(pts[4], (CPoint{101, 0}));
    EXPECT_DOUBLE_EQ(c, 1);
    EXPECT_DOUBLE_EQ(s, 0);
}

TEST(RotationGeometryTest, PtInRectInclIncludesEdgesInEitherOrder)
{
    const CRect2 rc{100, 50, 0, -50};
    EXPECT_TRUE(PtInRectIncl(rc, CPoint{0, 0}));
    EXPECT_TRUE(PtInRectIncl(rc, CPoint{100, -50}));
    EXPECT_TRUE(PtInRectIncl(rc, CPoint{50, 50}));
    EXPECT_FALSE(PtInRectIncl(rc, CPoint{101, 0}));
    EXPECT_FALSE(PtInRectIncl(rc, CPoint{50, -51}));
}

TEST(RotationGeometryTest, SnapOffsetGoesToTheNearestLineHalvesAwayFromZero)
{
    // The offset is what must be added to reach the grid line: 249 goes back to 0 with -249, 250
    // goes on to 500 with +250. A grid of 0 or less snaps nothing.
    struct Row {
        CPoint pt;
        std::int32_t g;
        CSize off;
    } rows[] = {
        {{249, 0}, 500, {-249, 0}},   {{250, 0}, 500, {250, 0}},  {{-250, 0}, 500, {-250, 0}},
        {{-149, 250}, 100, {49, 50}}, {{150, -150}, 100, {50, -50}}, {{149, 0}, 100, {-49, 0}},
        {{0, 0}, 100, {0, 0}},        {{123, 456}, 0, {0, 0}},    {{123, 456}, -5, {0, 0}},
    };
    for (const Row& r : rows) {
        // Starting from 99 shows that a zero offset is really written.
        CSize off{99, 99};
        GetSnapOffset(off, r.pt, r.g);
        EXPECT_EQ(off, r.off) << r.pt.X << "," << r.pt.Y << " grid " << r.g;
    }
}

TEST(RotationGeometryTest, FitSizeKeepAspect)
{
    // d is the box to fit, o the original size, n the result. The smaller scale wins: 1500 / 3000
    // = 0.5 against 5000 / 2000 = 2.5 gives 1500 x 1000.
    struct Row {
        CSize d, o, n;
    } rows[] = {
        {{200, 100}, {10000, 200}, {5000, 100}}, // 200 x 4, then the height raised to 100
        {{3000, 2000}, {3000, 2000}, {3000, 2000}},
        {{6000, 2000}, {3000, 2000}, {3000, 2000}},
        {{1500, 5000}, {3000, 2000}, {1500, 1000}},
        {{100, 10000}, {200, 10000}, {100, 5000}},
        // A stored box may have a side of 0: it counts as 1 instead of dividing by zero.
        {{500, 500}, {0, 1000}, {100, 50000}},
        {{500, 500}, {1000, 0}, {50000, 100}},
    };
    for (const Row& r : rows) {
        CSize n;
        FitSizeKeepAspect(n, r.d, r.o);
        EXPECT_EQ(n, r.n) << r.d.CX << "x" << r.d.CY << " of " << r.o.CX << "x" << r.o.CY;
    }
}

TEST(RotationGeometryTest, KeepRotatedRectInArea)
{
    std::int32_t l = -1000, t = 1000, r = 1000, b = -1000;
    KeepRotatedRectInArea(l, t, r, b, 4500);
    EXPECT_EQ(l, -1000);
    EXPECT_EQ(b, -1000);

    // The box sticks out by 500 on the left, so both sides move by 500 and the width stays 1000.
    l = -50500, t = 500, r = -49500, b = -500;
    KeepRotatedRectInArea(l, t, r, b, 0);
    EXPECT_EQ(l, -50000);
    EXPECT_EQ(r, -49000);
    EXPECT_EQ(t, 500);

    l = 49000, t = 50600, r = 49800, b = 49600;
    KeepRotatedRectInArea(l, t, r, b, 0);
    EXPECT_EQ(t, 50000);
    EXPECT_EQ(b, 49000);
    EXPECT_EQ(l, 49000);

    // Turned by 45 degrees, a square's right corner is what must come back to 50000.
    l = 0, t = 35000, r = 70000, b = -35000;
    KeepRotatedRectInArea(l, t, r, b, 4500);
    // About 49497, so with its centre at 35000 the right corner reaches 84497. The box has to move
    // left by about 34497, which puts the centre near 503.
    const double halfDiagonal = 35000 * std::sqrt(2.0);
    EXPECT_NEAR((l + r) / 2.0 + halfDiagonal, 50000, 2);
    EXPECT_NEAR(r - l, 70000, 1);
}
