/*
 * Checks which integer points belong to a region made from a polygon's corners or from the box
 * around an ellipse. Points on the outline count as inside, so several rows pair a point on the
 * edge with one a unit beyond it. The cases share no state.
 */
#include "platform/HitRegion.h"
#include <gtest/gtest.h>
#include <limits>

TEST(HitRegionTest, EmptyRegionHoldsNothing)
{
    EXPECT_TRUE(HitRegion().IsEmpty());
    EXPECT_FALSE(HitRegion().Contains(0, 0));
    const QPoint two[] = {{0, 0}, {5, 5}};
    EXPECT_TRUE(HitRegion::Polygon(two).IsEmpty());
    EXPECT_TRUE(HitRegion::Ellipse(0, 0, 0, 10).IsEmpty());
}

TEST(HitRegionTest, PolygonEvenOddWithTheOutlineInside)
{
    // A turned square (a diamond) and a self-overlapping figure.
    const QPoint diamond[] = {{0, 100}, {-100, 0}, {0, -100}, {100, 0}};
    const HitRegion d = HitRegion::Polygon(diamond);
    struct Row {
        int x, y;
        bool in;
    } rows[] = {
        {0, 0, true},    {99, 0, true},   {100, 0, true},  {101, 0, false}, {50, 50, true},
        {51, 50, false}, {-50, -50, true}, {-51, -50, false}, {0, 100, true}, {0, -101, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(d.Contains(r.x, r.y), r.in) << r.x << "," << r.y;

    // Two squares, 0..60 and 30..90, joined by a diagonal walked out and back. (45, 45) lies in
    // both, so even-odd puts it outside; (80, 80) lies in one only.
    const QPoint twice[] = {{0, 0}, {60, 0}, {60, 60}, {0, 60}, {0, 0}, {30, 30}, {90, 30}, {90, 90}, {30, 90}, {30, 30}};
    const HitRegion t = HitRegion::Polygon(twice);
    EXPECT_TRUE(t.Contains(10, 10));
    EXPECT_FALSE(t.Contains(45, 45));
    EXPECT_TRUE(t.Contains(80, 80));
}

TEST(HitRegionTest, ExactAtTheLimitsOf32Bits)
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    // The sides are 2^32 - 1 long, more than an int holds, and the product of two such lengths
    // passes the signed 64-bit range.
    const QPoint big[] = {{lo, hi}, {lo, lo}, {hi, lo}, {hi, hi}};
    const HitRegion r = HitRegion::Polygon(big);
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_TRUE(r.Contains(hi, hi));
    EXPECT_TRUE(r.Contains(lo, 0));
    // A long thin sliver: only an exact test separates points one unit apart.
    const QPoint sliver[] = {{lo, 0}, {hi, 1}, {hi, 2}, {lo, 1}};
    // At x = 0 the sliver spans about 0.5 to 1.5, so y = 1 is in.
    const HitRegion s = HitRegion::Polygon(sliver);
    EXPECT_TRUE(s.Contains(0, 1));
    EXPECT_FALSE(s.Contains(lo + 2, 2));
    const HitRegion e = HitRegion::Ellipse(lo, lo, hi, hi);
    EXPECT_TRUE(e.Contains(0, 0));
    EXPECT_TRUE(e.Contains(lo + 1, 0));
    EXPECT_FALSE(e.Contains(lo + 1, lo + 1));
}

TEST(HitRegionTest, EllipseInscribedInItsBox)
{
    const HitRegion e = HitRegion::Ellipse(0, 0, 200, 100); // centre (100, 50), radii 100 and 50
    // (170, 85) gives 0.7² + 0.7² = 0.98, just inside; (172, 86) gives about 1.04, just outside.
    struct Row {
        int x, y;
        bool in;
    } rows[] = {
        {100, 50, true}, {0, 50, true},  {200, 50, true}, {201, 50, false}, {100, 0, true},
        {100, -1, false}, {5, 5, false}, {195, 95, false}, {170, 85, true}, {172, 86, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(e.Contains(r.x, r.y), r.in) << r.x << "," << r.y;
    EXPECT_TRUE(HitRegion::Ellipse(200, 100, 0, 0).Contains(100, 50));
}
