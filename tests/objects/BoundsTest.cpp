/*
 * Checks the upright bounding box of a single object and the joined box of a layer's visible
 * objects. Y grows upward, so Top is the larger Y, and a join takes the largest Top and the
 * smallest Bottom.
 */
#include "docmodel/CPlaxLayer.h"
#include "objects/Bounds.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

auto Edges(const CRect2& rc) { return std::make_tuple(rc.Left, rc.Top, rc.Right, rc.Bottom); }

std::shared_ptr<CPlaxImageObject> Box(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h,
                                      std::int32_t lRotation = 0, bool bVisible = true)
{
    auto obj = std::make_shared<CPlaxImageObject>();
    obj->SetLeft(l);
    obj->SetTop(t);
    obj->SetWidth(w);
    obj->SetHeight(h);
    obj->SetRotation(lRotation);
    obj->SetVisible(bVisible);
    return obj;
}

} // namespace

TEST(Bounds, ObjectExtentTable)
{
    struct Row {
        std::int32_t lRotation;
        std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t> expected;
    } rows[] = {
        {0, {100, 500, 400, 300}},
        {9000, {150, 550, 350, 250}},   // a quarter turn about the centre (250, 400)
        {-9000, {150, 550, 350, 250}},
        {18000, {100, 500, 400, 300}},
        {4500, {73, 577, 427, 223}},    // 250 +- rnd(176.78), 400 +- rnd(176.78)
    };
    for (const Row& r : rows) {
        CRect2 rc;
        // The box is hidden on purpose: an object's own bounds do not depend on its visibility,
        // while a layer's box leaves hidden objects out.
        GetObjBounds(rc, *Box(100, 500, 300, 200, r.lRotation, false));
        EXPECT_EQ(Edges(rc), r.expected) << r.lRotation;
    }
}

TEST(Bounds, LayerJoinsItsVisibleObjects)
{
    CPlaxLayer layer;
    // These values show that a layer with nothing visible leaves the rectangle alone, and that a
    // later success replaces it: joined with them, the left side would be 1 and not 150.
    CRect2 rc{1, 2, 3, 4};
    EXPECT_FALSE(GetLayerMBR(layer, rc));
    layer.AddObject(Box(-5000, 5000, 100, 100, 0, false));
    EXPECT_FALSE(GetLayerMBR(layer, rc));
    EXPECT_EQ(Edges(rc), std::make_tuple(1, 2, 3, 4));

    layer.AddObject(Box(100, 500, 300, 200, 9000));
    ASSERT_TRUE(GetLayerMBR(layer, rc));
    EXPECT_EQ(Edges(rc), std::make_tuple(150, 550, 350, 250));

    auto line = std::make_shared<CPlaxLineObject>();
    line->SetPoints({{600, -100}, {-200, 300}});
    line->SetVisible(true);
    layer.AddObject(line);
    auto rect = std::make_shared<CPlaxRectObject>();
    rect->SetLeft(0);
    rect->SetTop(800);
    rect->SetWidth(10);
    rect->SetHeight(10);
    rect->SetVisible(true);
    layer.AddObject(rect);
    // The line gives the left, right and bottom, the rectangle the top of 800; the turned picture
    // lies inside.
    ASSERT_TRUE(GetLayerMBR(layer, rc));
    EXPECT_EQ(Edges(rc), std::make_tuple(-200, 800, 600, -100));
}
