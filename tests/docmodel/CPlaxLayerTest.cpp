/*
 * Tests one layer, a stack in which the object in front comes first. Two helpers walk the stack
 * from front to back and list the objects or their ZOrder numbers, so that tests can compare both
 * after a change. Adding numbers the objects from 0, whereas deletion leaves the remaining numbers
 * as they were and later moves work with those. Further tests cover hits, drawing, the byte
 * records and the picture list.
 */
#include "docmodel/ByteStream.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "KindStub.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxRectObject.h"
#include "platform/Dc.h"
#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Objects added one after another end in the reverse order, so the first is at the back.
CPlaxLayer LayerOf(const std::vector<std::shared_ptr<KindStub>>& objs)
{
    CPlaxLayer layer;
    // Barcodes and 2D codes are placed by position instead, so the given order holds for the other
    // kinds.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it)
        layer.AddObject(*it);
    return layer;
}

// Follows PlaxGetNextObject with kind 0, which stands for any kind, until it answers null. The raw
// pointers serve for comparing while the test still holds the objects.
std::vector<CPlaxObject*> Order(const CPlaxLayer& layer)
{
    std::vector<CPlaxObject*> v;
    for (auto o = layer.PlaxGetFirstObject(0); o; o = layer.PlaxGetNextObject(o.get(), 0))
        v.push_back(o.get());
    return v;
}

std::vector<std::int32_t> ZOrders(const CPlaxLayer& layer)
{
    std::vector<std::int32_t> v;
    for (auto o = layer.PlaxGetFirstObject(0); o; o = layer.PlaxGetNextObject(o.get(), 0))
        v.push_back(o->ZOrder());
    return v;
}

TEST(CPlaxLayer, AddingPutsInFrontAndRenumbers)
{
    auto a = MakeKind(potText), b = MakeKind(potText), c = MakeKind(potText), d = MakeKind(potText);
    CPlaxLayer layer = LayerOf({a, b, c});
    layer.AddObject(d);
    EXPECT_EQ(Order(layer), (std::vector<CPlaxObject*>{d.get(), a.get(), b.get(), c.get()}));
    EXPECT_EQ(ZOrders(layer), (std::vector<std::int32_t>{0, 1, 2, 3}));
    auto e = MakeKind(potText);
    // An index past the end puts the object at the back: e lands at 4, not 9.
    layer.InsertObject(e, 9);
    EXPECT_EQ(layer.ObjCount(), 5);
    EXPECT_TRUE(layer.IsBottomObject(e.get()));
    EXPECT_TRUE(layer.IsTopMostObject(d.get()));
    auto f = MakeKind(potText);
    // The stack d, a, b, c, e becomes d, a, f, b, c, e, numbered 0 to 5.
    layer.InsertObject(f, 2);
    EXPECT_EQ(Order(layer)[2], f.get());
    EXPECT_EQ(ZOrders(layer), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(CPlaxLayer, CodesAreSortedByPosition)
{
    // At the same left the higher top comes first, whatever the order of adding: 1000, 500, 200.
    auto high = MakeKind(potBarcode, 0, 1000), low = MakeKind(potBarcode, 0, 200);
    CPlaxLayer layer;
    layer.AddObject(low);
    layer.AddObject(high);
    auto mid = MakeKind(potBarcode, 0, 500);
    layer.AddObject(mid);
    EXPECT_EQ(Order(layer), (std::vector<CPlaxObject*>{high.get(), mid.get(), low.get()}));

    // At the same top the smaller left comes first. At equal positions `older`, though added
    // second, ends before `newer`.
    auto older = MakeKind(pot2DCode, 300, 300), newer = MakeKind(pot2DCode, 300, 300);
    auto left = MakeKind(pot2DCode, -300, 300);
    CPlaxLayer codes;
    codes.AddObject(newer);
    codes.AddObject(older);
    codes.AddObject(left);
    EXPECT_EQ(Order(codes), (std::vector<CPlaxObject*>{left.get(), older.get(), newer.get()}));
    EXPECT_EQ(ZOrders(codes), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(CPlaxLayer, WalkingByKind)
{
    auto r1 = MakeKind(potRect), p1 = MakeKind(potImage), l1 = MakeKind(potLine), p2 = MakeKind(potImage);
    CPlaxLayer layer = LayerOf({r1, p1, l1, p2});
    // Kinds match in groups: a picture matches pictures, while rectangle, ellipse and line stand
    // for one another. Asking for an ellipse therefore finds r1, and going back from l1 skips p1.
    EXPECT_EQ(layer.PlaxGetFirstObject(potImage), p1);
    EXPECT_EQ(layer.PlaxGetFirstObject(potEllipse), r1);
    EXPECT_EQ(layer.PlaxGetLastObject(potRect), l1);
    EXPECT_EQ(layer.PlaxGetNextObject(p1.get(), potImage), p2);
    EXPECT_EQ(layer.PlaxGetNextObject(p2.get(), potImage), nullptr);
    EXPECT_EQ(layer.PlaxGetNextObject(p2.get(), 0), nullptr);
    EXPECT_EQ(layer.PlaxGetPrevObject(l1.get(), potRect), r1);
    EXPECT_EQ(layer.PlaxGetPrevObject(r1.get(), 0), nullptr);
    EXPECT_EQ(layer.PlaxGetFirstObject(potText), nullptr);
    EXPECT_EQ(CPlaxLayer().PlaxGetLastObject(0), nullptr);
    EXPECT_EQ(layer.GetObjectById(l1->ObjectId()), l1);
    EXPECT_EQ(layer.GetObjectById(-77), nullptr);
    EXPECT_TRUE(layer.PlaxSelectObject(p2.get()));
    EXPECT_FALSE(layer.PlaxSelectObject(MakeKind(potImage).get()));
}

TEST(CPlaxLayer, DeletionAnswersTheNextOfTheSameKind)
{
    auto t1 = MakeKind(potText), t2 = MakeKind(potText), t3 = MakeKind(potText);
    CPlaxLayer texts = LayerOf({t1, t2, t3});
    // t3 has nothing behind it, so the answer wraps round to the front, t1. Deleting t1 then
    // answers t2, the one behind it.
    EXPECT_EQ(texts.PlaxDeleteObject(t3.get()), t1);
    EXPECT_EQ(texts.PlaxDeleteObject(t1.get()), t2);
    // Deletion does not renumber: t2 keeps its 1.
    EXPECT_EQ(ZOrders(texts), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(texts.PlaxDeleteObject(t2.get()), nullptr);
    EXPECT_EQ(texts.ObjCount(), 0);
    EXPECT_EQ(texts.PlaxDeleteObject(t2.get()), nullptr);

    auto pFront = MakeKind(potImage), r1 = MakeKind(potRect), pDel = MakeKind(potImage), r2 = MakeKind(potRect);
    CPlaxLayer shapes = LayerOf({pFront, r1, pDel, r2});
    // The search for another picture passes r2 and wraps round to pFront.
    EXPECT_EQ(shapes.PlaxDeleteObject(pDel.get()), pFront);
    EXPECT_EQ(shapes.ObjCount(), 3);
}

TEST(CPlaxLayer, StackingMoves)
{
    auto p1 = MakeKind(potImage), r2 = MakeKind(potRect), r3 = MakeKind(potRect), p4 = MakeKind(potImage);
    auto t0 = MakeKind(potImage);
    CPlaxLayer layer = LayerOf({t0, p1, r2, r3, p4});
    // Two objects stand in front of r2, and a move that cannot go the full distance is not made at
    // all.
    EXPECT_EQ(layer.BringFront(r2.get(), 3, false), 0);
    // With true the distance counts pictures: one picture forward takes p4 past r3, r2 and p1. The
    // answer is in places, so 3.
    EXPECT_EQ(layer.BringFront(p4.get(), 1, true), 3);
    EXPECT_EQ(Order(layer), (std::vector<CPlaxObject*>{t0.get(), p4.get(), p1.get(), r2.get(), r3.get()}));
    EXPECT_EQ(ZOrders(layer), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(layer.BringToTop(t0.get()), 0);
    EXPECT_EQ(layer.BringToTop(r3.get()), 4);
    EXPECT_EQ(Order(layer).front(), r3.get());
    EXPECT_EQ(layer.BringToBottom(r3.get()), 4);
    EXPECT_EQ(Order(layer).back(), r3.get());
    EXPECT_EQ(layer.BringToBottom(r3.get()), 0);
    // p1 is the one picture behind p4, so two steps are refused and one is made.
    EXPECT_EQ(layer.BringBack(p4.get(), 2, true), 0);
    EXPECT_EQ(layer.BringBack(p4.get(), 1, true), 1);
    EXPECT_EQ(Order(layer), (std::vector<CPlaxObject*>{t0.get(), p1.get(), p4.get(), r2.get(), r3.get()}));
    EXPECT_EQ(ZOrders(layer), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(layer.BringFront(MakeKind(potRect).get(), 1, false), 0);
}

TEST(CPlaxLayer, MovesCountFromTheFormerZOrderAfterADeletion)
{
    auto a = MakeKind(potText), b = MakeKind(potText), c = MakeKind(potText), d = MakeKind(potText);
    CPlaxLayer layer = LayerOf({a, b, c, d});
    layer.PlaxDeleteObject(a.get());
    EXPECT_EQ(ZOrders(layer), (std::vector<std::int32_t>{1, 2, 3}));
    // The numbers still start at 1 where a was taken out. Moving d past c hands out 1 to 3 again
    // instead of restarting at 0.
    EXPECT_EQ(layer.BringFront(d.get(), 1, false), 1);
    EXPECT_EQ(ZOrders(layer), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(CPlaxLayer, HitsAndRectangleSelectionGoFrontToBack)
{
    auto front = MakeKind(potRect, 0, 1000), back = MakeKind(potRect, 0, 1000), away = MakeKind(potRect, 5000, 1000);
    CPlaxLayer layer = LayerOf({front, back, away});
    EXPECT_EQ(layer.HitTest(nullptr, 500, 500, false), phcBody);
    // Both rectangles cover this point, so finding `front` shows that the search starts at the
    // front.
    EXPECT_EQ(layer.GetObjectFromPoint(nullptr, 500, 500), front);
    EXPECT_EQ(layer.HitTest(nullptr, 3000, 500, false), phcNone);
    EXPECT_EQ(layer.GetObjectFromPoint(nullptr, 3000, 500), nullptr);

    auto sel = layer.GetObjectsInRect(CRect2{-100, 1100, 1100, -100});
    ASSERT_TRUE(sel);
    EXPECT_EQ(sel->Count(), 2);
    // Nothing found gives null, not an empty selection, so callers must check before they use it.
    EXPECT_EQ(layer.GetObjectsInRect(CRect2{-9000, -5000, -8000, -6000}), nullptr);
}

TEST(CPlaxLayer, DrawsBackToFront)
{
    auto MakeFilled = [](std::int32_t crFill) {
        auto r = std::make_shared<CPlaxRectObject>();
        r->SetVisible(true);
        r->SetLeft(-40);
        r->SetTop(40);
        r->SetWidth(80);
        r->SetHeight(80);
        r->SetBackColor(crFill);
        return r;
    };
    CPlaxLayer layer;
    // Both rectangles cover the same 80 by 80 square; the second is in front and must be painted
    // last for its green to show.
    layer.AddObject(MakeFilled(0x0000FF));
    layer.AddObject(MakeFilled(0x00FF00));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Dc dc(image);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(100, 100);
        // The negative height turns y upwards, so the origin (50, -50) falls on pixel (50, 50),
        // the middle of the square.
        dc.SetViewportExt(100, -100);
        layer.DrawObjects(dc, CPoint{50, -50}, CSize{}, false, false, 0);
    }
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 255, 0));
}

TEST(CPlaxLayer, RecordsRoundTripAndDamagedCountsAreRefused)
{
    auto rect = std::make_shared<CPlaxRectObject>();
    rect->SetLeft(-700);
    auto ellipse = std::make_shared<CPlaxEllipseObject>();
    ellipse->SetTop(900);
    CPlaxLayer layer;
    layer.SetName("SHAPEIMAGE");
    layer.AddObject(ellipse);
    layer.AddObject(rect);
    QByteArray buf;
    ASSERT_TRUE(layer.WriteToByteStream(buf, false));

    // Stream positions count from 1, so a complete read ends at size + 1.
    std::int32_t lPos = 1;
    EXPECT_EQ(ReadLong(buf, lPos), static_cast<std::int32_t>(0xEB519CBCu));
    EXPECT_EQ(ReadCountedStr(buf, lPos), "SHAPEIMAGE");
    // ReadFromByteStream starts at the count; the number and the name before it are read by the
    // caller.
    const std::int32_t lCountPos = lPos;
    CPlaxLayer back;
    back.AddObject(MakeKind(potImage));
    // With false the layer keeps what it has, and the records go behind it: picture 0, rectangle
    // 1, ellipse 2.
    ASSERT_TRUE(back.ReadFromByteStream(buf, lPos, 0x20000, false));
    EXPECT_EQ(lPos, buf.size() + 1);
    ASSERT_EQ(back.ObjCount(), 3);
    EXPECT_EQ(ZOrders(back), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(Order(back)[1]->Left(), -700);
    EXPECT_EQ(Order(back)[2]->Top(), 900);

    struct Case {
        const char* what;
        std::int32_t lCount;
        std::int32_t lType;
    };
    const Case cases[] = {
        {"negative count", -1, potRect},
        {"count beyond the bytes", 0x7FFFFFFF, potRect},
        {"unknown type code", 2, 0x60000},
    };
    for (const Case& c : cases) {
        QByteArray bad = buf;
        QByteArray count, type;
        WriteLong(count, c.lCount);
        WriteLong(type, c.lType);
        // lCountPos counts from 1 and replace from 0, hence -1. The type follows the 4 bytes of
        // the count, at -1 + 4 = +3.
        bad.replace(lCountPos - 1, 4, count);
        bad.replace(lCountPos + 3, 4, type);
        CPlaxLayer target;
        target.AddObject(MakeKind(potImage));
        std::int32_t p = lCountPos;
        EXPECT_FALSE(target.ReadFromByteStream(bad, p, 0x20000, false)) << c.what;
        // A refused stream must leave the layer with just the object it had, without half of the
        // records.
        EXPECT_EQ(target.ObjCount(), 1) << c.what;
    }

    CPlaxLayer disposed;
    disposed.AddObject(MakeKind(potImage));
    lPos = lCountPos;
    // With true the former object is dropped, leaving the 2 that were read.
    ASSERT_TRUE(disposed.ReadFromByteStream(buf, lPos, 0x20000, true));
    EXPECT_EQ(disposed.ObjCount(), 2);
}

TEST(CPlaxLayer, PictureList)
{
    CPlaxLayer layer;
    layer.AddObject(MakeKind(potRect));
    // A layer without pictures gives no value rather than an empty list.
    EXPECT_FALSE(layer.GetImgObjList().has_value());
    auto back = std::make_shared<CPlaxImageObject>();
    back->SetImgName(QStringLiteral("logo.bmp"));
    auto front = std::make_shared<CPlaxImageObject>();
    front->SetImgName(QStringLiteral("photo.jpg"));
    layer.AddObject(back);
    layer.AddObject(MakeKind(potLine));
    layer.AddObject(front);
    const auto list = layer.GetImgObjList();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    // The list runs from front to back, so the picture added last comes first, and the line is
    // skipped.
    EXPECT_EQ((*list)[0].ImgName, QStringLiteral("photo.jpg"));
    EXPECT_EQ((*list)[0].ObjectId, front->ObjectId());
    EXPECT_EQ((*list)[1].ImgName, QStringLiteral("logo.bmp"));
}

TEST(CPlaxLayer, EmptyingKeepsOnlyTheCodes)
{
    auto bar = MakeKind(potBarcode), t = MakeKind(potText), r = MakeKind(potRect);
    CPlaxLayer layer = LayerOf({t, bar, r});
    // The barcode stays as the same object; the text and the rectangle are dropped.
    layer.EmptyContents();
    EXPECT_EQ(Order(layer), (std::vector<CPlaxObject*>{bar.get()}));
}

} // namespace
