/*
 * Checks the placing, hit testing, dragging and copying of box-shaped objects, using rectangles,
 * an ellipse and a box that can turn. Place gives an object its box, a drag runs from DragStart
 * through DragMouseMove to DragEnd or DragCancel, and ExpectBox compares what is left. Y grows
 * upward and a box hangs from its top, so a top of 1000 with a height of 1000 reaches down to 0.
 * The expected numbers hold for the handle size the fixture sets.
 */
#include "docmodel/ProcessState.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxRectObject.h"
#include "platform/RuntimeError.h"
#include "tests/objects/TurnableBox.h"
#include "tests/objects/ValueCompare.h"
#include <gtest/gtest.h>

namespace {

struct Box {
    std::int32_t L, T, W, H;
};

void Place(CPlaxObject& obj, const Box& b, bool bSelected = false)
{
    obj.SetLeft(b.L);
    obj.SetTop(b.T);
    obj.SetWidth(b.W);
    obj.SetHeight(b.H);
    obj.SetVisible(true);
    obj.SetShowResizeBox(bSelected);
}

void ExpectBox(const CPlaxObject& obj, const Box& b, const std::string& what)
{
    EXPECT_EQ(obj.Left(), b.L) << what;
    EXPECT_EQ(obj.Top(), b.T) << what;
    EXPECT_EQ(obj.Width(), b.W) << what;
    EXPECT_EQ(obj.Height(), b.H) << what;
}

// Handles are squares of 100 in these tests.
class BoxMechanicsTest : public ::testing::Test {
protected:
    void SetUp() override { g_HandleSize = 100; }
    // The handle size is shared by the whole process, so it goes back to 7 for the tests that run
    // afterwards.
    void TearDown() override { g_HandleSize = 7; }
};

} // namespace

TEST_F(BoxMechanicsTest, NewObjectIsHiddenAndHasNoRegion)
{
    CPlaxRectObject rect;
    EXPECT_FALSE(rect.Visible());
    EXPECT_EQ(rect.HitTest(nullptr, 0, 0, false), 0);
    rect.SetVisible(true);
    // Being visible is not enough: until the object has been given a box there is nothing to hit,
    // not even at its own corner.
    EXPECT_EQ(rect.HitTest(nullptr, 0, 0, false), 0);
    EXPECT_EQ(rect.EdgeColor(), 0);
    EXPECT_EQ(rect.LineType(), 0);
    EXPECT_EQ(rect.LineWidth(), 25);
    EXPECT_EQ(std::uint32_t(rect.BackColor()), 0xFF000000u);
    EXPECT_EQ(rect.BackGraColor2(), 0xFFFFFF);
    EXPECT_EQ(rect.ObjectType(), 0x20001);
    EXPECT_EQ(CPlaxEllipseObject().ObjectType(), 0x20002);
}

TEST_F(BoxMechanicsTest, HitTestOfBodyAndHandles)
{
    CPlaxEllipseObject obj;
    Place(obj, {-1000, 1000, 2000, 1000});
    // Code 1 is the body; 2, 4, 8 and 16 are the corners counter-clockwise from the top left; 32,
    // 64, 128 and 256 are left, top, right and bottom. A handle reaches 50 to each side of its
    // point and wins over the body: (-960, 960) lies 40 in and gives 2, (-940, 940) lies 60 in and
    // gives 1.
    struct Row {
        std::int32_t x, y;
        bool bSelected;
        std::int32_t code;
    } rows[] = {
        {0, 500, false, 1},     {-1000, 1000, false, 1}, // a corner of the box, outside the ellipse
        {1001, 500, false, 0},  {-1040, 1040, false, 0}, {0, 1000, true, 64},  {-1000, 500, true, 32},
        {0, 0, true, 256},      {1000, 500, true, 128},  {-1000, 1000, true, 2}, {-1000, 0, true, 4},
        {1000, 0, true, 8},     {1000, 1000, true, 16},  {-960, 960, true, 2},  // inside body and handle
        {-940, 940, true, 1},   {-1040, 1040, true, 2},  {-1051, 1000, true, 0},
    };
    for (const Row& r : rows) {
        obj.SetShowResizeBox(r.bSelected);
        EXPECT_EQ(obj.HitTest(nullptr, r.x, r.y, false), r.code) << r.x << "," << r.y << " selected " << r.bSelected;
    }
    obj.SetVisible(false);
    EXPECT_EQ(obj.HitTest(nullptr, 0, 500, false), 0);
}

TEST_F(BoxMechanicsTest, HitTestSetsTheMousePointerOnlyOnAHit)
{
    CPlaxRectObject obj;
    Place(obj, {0, 1000, 2000, 1000}, true);
    SetMousePointer(vbDefault);
    obj.HitTest(nullptr, 1000, 500, false);
    EXPECT_EQ(MousePointer(), vbDefault);
    obj.HitTest(nullptr, 1000, 500, true);
    EXPECT_EQ(MousePointer(), vbSizeAll);
    obj.HitTest(nullptr, 2000, 500, true);
    EXPECT_EQ(MousePointer(), vbCrosshair);
    // A miss leaves the pointer as the last hit set it, here the crosshair of the right handle.
    obj.HitTest(nullptr, 5000, 5000, true);
    EXPECT_EQ(MousePointer(), vbCrosshair);
    SetMousePointer(vbDefault);
}

TEST_F(BoxMechanicsTest, GeometrySettersMoveTheRegions)
{
    CPlaxRectObject obj;
    Place(obj, {0, 1000, 2000, 1000});
    obj.SetTop(5000);
    EXPECT_EQ(obj.HitTest(nullptr, 1000, 500, false), 0);
    EXPECT_EQ(obj.HitTest(nullptr, 1000, 4500, false), 1);
    obj.SetBackGraPattern(12);
    EXPECT_EQ(obj.BackGraPattern(), 0);
    obj.SetBackGraPattern(9);
    EXPECT_EQ(obj.BackGraPattern(), 9);
    // A rectangle does not take a rotation, which is why the tests of turned boxes use
    // TurnableBox.
    obj.SetRotation(4500);
    EXPECT_EQ(obj.Rotation(), 0);
}

// Each row: a drag from a point to a point on the box (0, 1000, 2000 x 1000), and the box after.
TEST_F(BoxMechanicsTest, DragTable)
{
    // A move snaps the box's corner, not the pointer: on a grid of 500 the left 249 goes to 0 and
    // the top 1600 to 1500. A resize keeps the opposite side and stops at a length of 100. A
    // corner keeps the ratio 2 : 1 and takes the largest such box within the dragged one: (4000,
    // -500) asks for 4000 x 1500 and gives 3000 x 1500. The smallest is 200 x 100, where the
    // shorter side reaches 100.
    struct Row {
        const char* what;
        std::int32_t code, grid, fromX, fromY, toX, toY;
        Box after;
    } rows[] = {
        {"move", 1, 0, 500, 500, 800, 300, {300, 800, 2000, 1000}},
        {"move on a grid", 1, 500, 500, 500, 749, 1100, {0, 1500, 2000, 1000}},
        {"right", 128, 0, 2000, 500, 2600, 900, {0, 1000, 2600, 1000}},
        {"right past the left side", 128, 0, 2000, 500, -3000, 500, {0, 1000, 100, 1000}},
        {"right beyond 70000", 128, 0, 2000, 500, 49000, 500, {0, 1000, 49000, 1000}},
        {"right snapped", 128, 300, 2000, 500, 2449, 500, {0, 1000, 2400, 1000}},
        {"left", 32, 0, 0, 500, -700, 500, {-700, 1000, 2700, 1000}},
        {"left past the right side", 32, 0, 0, 500, 5000, 500, {1900, 1000, 100, 1000}},
        {"top", 64, 0, 1000, 1000, 1000, 1800, {0, 1800, 2000, 1800}},
        {"top below the bottom", 64, 0, 1000, 1000, 1000, -400, {0, 100, 2000, 100}},
        {"bottom", 256, 0, 1000, 0, 1000, -500, {0, 1000, 2000, 1500}},
        {"bottom above the top", 256, 0, 1000, 0, 1000, 3000, {0, 1000, 2000, 100}},
        {"bottom-right keeps proportions", 8, 0, 2000, 0, 4000, -500, {0, 1000, 3000, 1500}},
        {"top-left keeps proportions", 2, 0, 0, 1000, -2000, 1500, {-1000, 1500, 3000, 1500}},
        {"bottom-left", 4, 0, 0, 0, 1000, -2000, {1000, 1000, 1000, 500}},
        {"top-right", 16, 0, 2000, 1000, 6000, 3000, {0, 3000, 6000, 3000}},
        {"corner to the smallest", 16, 0, 2000, 1000, -5000, -5000, {0, 100, 200, 100}},
    };
    for (const Row& r : rows) {
        CPlaxRectObject obj;
        Place(obj, {0, 1000, 2000, 1000}, true);
        obj.DragStart(nullptr, r.fromX, r.fromY, r.code, r.grid);
        // The first move stops halfway, so the table also shows that the box follows the last
        // pointer position and that moves do not add up.
        obj.DragMouseMove(nullptr, (r.fromX + r.toX) / 2, (r.fromY + r.toY) / 2, CRect2{});
        obj.DragMouseMove(nullptr, r.toX, r.toY, CRect2{});
        obj.DragEnd(nullptr, r.toX, r.toY);
        ExpectBox(obj, r.after, r.what);
    }
}

TEST_F(BoxMechanicsTest, ProportionalCornerOfALongThinBox)
{
    CPlaxRectObject obj;
    Place(obj, {0, 0, 10000, 200}, true);
    // The ratio is 50 : 1 and the dragged box 200 x 100. Fitted into it, the height would be 4;
    // raising that to 100 raises the width to 5000.
    obj.DragStart(nullptr, 10000, -200, 8, 0);
    obj.DragMouseMove(nullptr, 200, -100, CRect2{});
    obj.DragEnd(nullptr, 200, -100);
    ExpectBox(obj, {0, 0, 5000, 100}, "10000 x 200 to 200 x 100");
}

TEST_F(BoxMechanicsTest, MoveAnswersTheSnapCorrectionAndResizeAnswersNothing)
{
    CPlaxRectObject obj;
    Place(obj, {0, 1000, 2000, 1000});
    obj.DragStart(nullptr, 0, 0, 1, 500);
    // The left side would be at 249 and snaps back to 0, so the answer is the difference, -249.
    EXPECT_EQ(obj.DragMouseMove(nullptr, 249, 0, CRect2{}), (CSize{-249, 0}));
    obj.DragCancel();
    obj.DragStart(nullptr, 0, 0, 1, 0);
    EXPECT_EQ(obj.DragMouseMove(nullptr, 249, 3, CRect2{}), (CSize{0, 0}));
    obj.DragCancel();
    obj.DragStart(nullptr, 2000, 500, 128, 0);
    EXPECT_FALSE(obj.DragMouseMove(nullptr, 2500, 500, CRect2{}).has_value());
    obj.DragCancel();
}

TEST_F(BoxMechanicsTest, DragsStayInsideTheArea)
{
    CPlaxRectObject obj;
    Place(obj, {-49000, 1000, 2000, 1000});
    obj.DragStart(nullptr, -48000, 500, 1, 0);
    obj.DragMouseMove(nullptr, -49100, 500, CRect2{}); // left edge would be at -50100
    obj.DragEnd(nullptr, -49100, 500);
    ExpectBox(obj, {-50000, 1000, 2000, 1000}, "pushed back to -50000");

    // A resize that would cross the boundary freezes the frame at its last accepted shape.
    Place(obj, {0, 1000, 2000, 1000});
    obj.DragStart(nullptr, 2000, 500, 128, 0);
    obj.DragMouseMove(nullptr, 45000, 500, CRect2{});
    obj.DragMouseMove(nullptr, 55000, 500, CRect2{});
    // The drag ends on the refused point, yet the box keeps the accepted width of 45000. A move is
    // pushed back to the limit; a resize is not stretched up to it.
    obj.DragEnd(nullptr, 55000, 500);
    ExpectBox(obj, {0, 1000, 45000, 1000}, "frozen");
}

TEST_F(BoxMechanicsTest, CancelLeavesTheBoxAsItWas)
{
    CPlaxRectObject obj;
    Place(obj, {0, 1000, 2000, 1000}, true);
    obj.DragStart(nullptr, 2000, 0, 8, 100);
    obj.DragMouseMove(nullptr, 3000, -3000, CRect2{});
    obj.DragMouseMove(nullptr, 5000, -7000, CRect2{});
    obj.DragCancel();
    ExpectBox(obj, {0, 1000, 2000, 1000}, "cancelled");
    // The handle is found at its old corner, so the hit regions are as before the drag too.
    EXPECT_EQ(obj.HitTest(nullptr, 2000, 0, false), 8);
}

// A stored box may have a side of 0; its corner drag must still work.
TEST_F(BoxMechanicsTest, CornerDragOfABoxWithASideOfZero)
{
    CPlaxRectObject obj;
    Place(obj, {0, 1000, 0, 1000}, true);
    // This box's bottom-right corner is (0, 0). The pointer at (500, 500) then asks for a width of
    // 500 and a height of 1000 - 500 = 500.
    obj.DragStart(nullptr, 0, 0, 8, 0);
    ASSERT_NO_THROW(obj.DragMouseMove(nullptr, 500, 500, CRect2{}));
    obj.DragEnd(nullptr, 500, 500);
    // The zero side counts as 1: the dragged 500 x 500 takes the ratio 1 : 1000, then the
    // width is raised to 100.
    ExpectBox(obj, {0, 1000, 100, 50000}, "from a width of 0");
}

// An edit whose result would leave 32 bits is refused with the overflow error.
TEST_F(BoxMechanicsTest, InteractiveOverflowIsRefused)
{
    CPlaxRectObject obj;
    Place(obj, {10, 1000, 2000, 1000});
    // From x -10 to the largest 32-bit value is a distance of 2147483657, ten more than fits.
    obj.DragStart(nullptr, -10, 0, 1, 0);
    try {
        obj.DragMouseMove(nullptr, std::numeric_limits<std::int32_t>::max(), 0, CRect2{});
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errOverflow);
    }
    obj.DragCancel();
    EXPECT_THROW(obj.SetWidth(std::numeric_limits<std::int32_t>::max()), RuntimeError);
    EXPECT_EQ(obj.Width(), std::numeric_limits<std::int32_t>::max()); // assigned before the error
}

TEST_F(BoxMechanicsTest, TurnedBoxResizeKeepsTheOppositeSide)
{
    TurnableBox box;
    Place(box, {0, 1000, 2000, 1000}, true);
    box.SetRotation(9000);
    ExpectBox(box, {0, 1000, 2000, 1000}, "inside the area, not moved");
    // Turned a quarter, the right handle lies above the centre (1000, 500).
    EXPECT_EQ(box.HitTest(nullptr, 1000, 1500, false), 128);
    // The box grows along its turned axis: the left side stays at (1000, -500), the length becomes
    // 3000 and the centre moves to (1000, 1000). The stored box is the unturned one about that
    // centre, so its left is 1000 - 1500 = -500 and its top 1000 + 500 = 1500.
    box.DragStart(nullptr, 1000, 1500, 128, 0);
    box.DragMouseMove(nullptr, 1000, 2500, CRect2{});
    box.DragEnd(nullptr, 1000, 2500);
    ExpectBox(box, {-500, 1500, 3000, 1000}, "turned right edge");
    EXPECT_EQ(box.HitTest(nullptr, 1000, -500, false), 32); // the left side stayed
}

TEST_F(BoxMechanicsTest, TurningMovesTheBoxBackIntoTheArea)
{
    TurnableBox box;
    Place(box, {48000, 1000, 2000, 1000});
    box.SetRotation(9000);
    // Turned, the box reaches 500 right of its centre x 49000: inside. At 4500 it reaches
    // further than 50000 and is moved left.
    EXPECT_EQ(box.Left(), 48000);
    // Half the turned width is (1000 + 500) * 0.7071 = 1060.7, so from the centre 49000 the box
    // would reach about 50061.
    box.SetRotation(4500);
    EXPECT_LT(box.Left(), 48000);
    EXPECT_EQ(box.Rotation(), 4500);
}

TEST_F(BoxMechanicsTest, DuplicateCopiesTheCommonPropertiesOnly)
{
    CPlaxRectObject obj;
    Place(obj, {10, 20, 3000, 4000}, true);
    obj.SetBackColor(0x0000FF);
    obj.SetLineType(2);
    obj.SetZOrder(5);
    obj.SetLock(true);
    obj.Finalize();
    const auto copy = obj.Duplicate();
    ASSERT_TRUE(std::dynamic_pointer_cast<CPlaxRectObject>(copy));
    EXPECT_NE(copy->ObjectId(), obj.ObjectId());
    EXPECT_TRUE(copy->Locked());
    EXPECT_FALSE(copy->CanSetLocked());
    EXPECT_FALSE(copy->ShowResizeBox());
    EXPECT_EQ(copy->ZOrder(), 0);
    EXPECT_EQ(copy->BackColor(), 0x0000FF);
    EXPECT_EQ(copy->LineType(), 2);
    ExpectBox(*copy, {10, 20, 3000, 4000}, "copy");
    // The copy is visible and can be hit at once, although it came without the selection and the Z
    // order.
    EXPECT_EQ(copy->HitTest(nullptr, 100, 0, false), 1);
}

TEST_F(BoxMechanicsTest, ObjInRect)
{
    CPlaxRectObject obj;
    Place(obj, {0, 1000, 2000, 1000});
    // The object must lie wholly within the rectangle, shared edges included: with 1 as the
    // rectangle's left, the side at 0 is outside. A hidden object is not found even by a rectangle
    // far larger than it.
    EXPECT_TRUE(obj.ObjInRect(CRect2{0, 1000, 2000, 0}));   // touching every edge
    EXPECT_TRUE(obj.ObjInRect(CRect2{3000, -10, -10, 1010})); // corners in another order
    EXPECT_FALSE(obj.ObjInRect(CRect2{1, 1000, 2000, 0}));
    obj.SetVisible(false);
    EXPECT_FALSE(obj.ObjInRect(CRect2{-5000, 5000, 5000, -5000}));
}
