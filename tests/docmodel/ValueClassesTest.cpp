/*
 * Pins down the arithmetic of the small value types at its edges: rounding of centres, overflow of
 * rectangle edges, wrapping of the sequence counter, and the zero state of new objects.
 */
#include "docmodel/CPlaxEnvStg.h"
#include "docmodel/CPoint.h"
#include "docmodel/CRect2.h"
#include "docmodel/CSeq.h"
#include "platform/RuntimeError.h"
#include <gtest/gtest.h>

TEST(CRect2, CentresRoundHalvesToEven)
{
    // The midpoints are 1.5, 2.5, -0.5 and -2.5, and each goes to the even neighbour: 2, 2, 0 and
    // -2.
    const struct { std::int32_t left, right, centre; } rows[] = {{1, 2, 2}, {2, 3, 2}, {-1, 0, 0}, {-3, -2, -2}};
    for (const auto& r : rows) {
        CRect2 rc;
        rc.Left = r.left;
        rc.Right = r.right;
        EXPECT_EQ(rc.HCenter(), r.centre) << r.left << ".." << r.right;
        rc.Bottom = r.left;
        rc.Top = r.right;
        EXPECT_EQ(rc.VCenter(), r.centre);
    }
}

TEST(CRect2, SizesAndOffset)
{
    // The order is left, top, right, bottom with y upward, so the height is 100 - (-50) = 150.
    CRect2 rc{10, 100, 40, -50};
    EXPECT_EQ(rc.Width(), 30);
    EXPECT_EQ(rc.Height(), 150);
    rc.Offset(5, -7);
    EXPECT_EQ(rc.Left, 15);
    EXPECT_EQ(rc.Right, 45);
    EXPECT_EQ(rc.Top, 93);
    EXPECT_EQ(rc.Bottom, -57);
}

TEST(CRect2, OffsetOverflowKeepsEdgesMovedBeforeIt)
{
    // Top is already the largest 32-bit value, so moving it throws after Left and Right have
    // moved; they are not put back.
    CRect2 rc{0, 2147483647, 10, 0};
    EXPECT_THROW(rc.Offset(1, 1), RuntimeError);
    EXPECT_EQ(rc.Left, 1);
    EXPECT_EQ(rc.Right, 11);
    EXPECT_EQ(rc.Top, 2147483647);
    CRect2 wide{-2147483647 - 1, 0, 2147483647, 0};
    EXPECT_THROW(wide.Width(), RuntimeError);
}

TEST(CSeq, CountsAndWraps)
{
    CSeq seq;
    EXPECT_EQ(seq.GetNext(), 0);
    EXPECT_EQ(seq.GetNext(), 1);
    // Reset sets the very next number handed out; counting past the largest value wraps to the
    // smallest and does not throw.
    seq.Reset(2147483647);
    EXPECT_EQ(seq.GetNext(), 2147483647);
    EXPECT_EQ(seq.GetNext(), -2147483647 - 1);
}

TEST(ValueClasses, StartEmpty)
{
    const CPoint pt;
    EXPECT_EQ(pt.X, 0);
    EXPECT_EQ(pt.Y, 0);
    const CPlaxEnvStg env;
    EXPECT_FALSE(env.ShowGrid);
    EXPECT_FALSE(env.FitToGrid);
    EXPECT_EQ(env.GridSize + env.KeyMoveAmount + env.MouseMoveAmount, 0);
}
