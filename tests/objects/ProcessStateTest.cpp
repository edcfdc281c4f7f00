/*
 * Covers the state that objects share through globals: the id sequence, the mouse pointer with its
 * handler, and the handle size. Tests change these globals directly, so the order of construction
 * and resets within a test matters.
 */
#include "docmodel/ProcessState.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxRectObject.h"
#include <gtest/gtest.h>
#include <thread>

TEST(ProcessStateTest, ObjectsTakeTheirIdFromTheSequence)
{
    // Ids depend on what ran before, so the test takes one from a temporary and counts on from it.
    const std::int32_t next = CPlaxRectObject().ObjectId() + 1;
    CPlaxEllipseObject a;
    CPlaxRectObject b;
    EXPECT_EQ(a.ObjectId(), next);
    EXPECT_EQ(b.ObjectId(), next + 1);
}

TEST(ProcessStateTest, IsSameObjComparesClassAndId)
{
    CPlaxRectObject rect;
    EXPECT_TRUE(IsSameObj(&rect, &rect));
    EXPECT_FALSE(IsSameObj(nullptr, nullptr));
    EXPECT_FALSE(IsSameObj(&rect, nullptr));
    // Another class with the same id is another object.
    g_Seq.Reset(rect.ObjectId());
    // Reset makes its argument the next id handed out, so ellipse gets the id of rect.
    CPlaxEllipseObject ellipse;
    ASSERT_EQ(ellipse.ObjectId(), rect.ObjectId());
    EXPECT_FALSE(IsSameObj(&rect, &ellipse));
    g_Seq.Reset(rect.ObjectId());
    CPlaxRectObject twin;
    EXPECT_TRUE(IsSameObj(&rect, &twin));
    const auto copy = rect.Duplicate();
    EXPECT_FALSE(IsSameObj(&rect, copy.get()));
}

TEST(ProcessStateTest, MousePointerGoesThroughTheHandler)
{
    std::int32_t shown = -1;
    SetMousePointerHandler([&](std::int32_t n) { shown = n; });
    SetMousePointer(vbCrosshair);
    EXPECT_EQ(shown, vbCrosshair);
    EXPECT_EQ(MousePointer(), vbCrosshair);
    // The handler refers to the local variable shown, so it must be removed before the test
    // returns.
    SetMousePointerHandler(nullptr);
    SetMousePointer(vbDefault);
    EXPECT_EQ(MousePointer(), vbDefault);
}

// Each thread of the document image library counts its own ids and has its own handle size.
TEST(ProcessStateTest, StateIsPerThread)
{
    // A new thread starts with 7, not with the 123 set here.
    g_HandleSize = 123;
    std::int32_t otherHandleSize = 0;
    std::thread([&] { otherHandleSize = g_HandleSize; }).join();
    EXPECT_EQ(otherHandleSize, 7);
    g_HandleSize = 7;
}
