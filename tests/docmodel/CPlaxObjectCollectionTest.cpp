/*
 * Tests the selection that groups several objects and is itself an object. Append sorts the
 * members by kind and ZOrder, which decides who is member 0, and that member leads a drag while
 * the others follow by the same distance. Most properties set on the selection stay with it and do
 * not reach the members. A duplicate holds copies of the members, and CompareObjOrder is tested by
 * itself with a table.
 */
#include "docmodel/CPlaxObjectCollection.h"
#include "KindStub.h"
#include "objects/CPlaxRectObject.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<CPlaxObject*> Members(const CPlaxObjectCollection& sel)
{
    std::vector<CPlaxObject*> v;
    for (std::int32_t i = 0; i < sel.Count(); ++i)
        v.push_back(sel.GetPlaxObject(i).get());
    return v;
}

TEST(CPlaxObjectCollection, MembersFollowTheDrawingOrderOfTheLayers)
{
    auto text = MakeKind(potText, 0, 0, 0);
    auto picture = MakeKind(potImage, 0, 0, 2);
    auto rect = MakeKind(potRect, 0, 0, 0);
    CPlaxObjectCollection sel;
    EXPECT_EQ(sel.Append(text), 1);
    EXPECT_EQ(sel.Append(picture), 1);
    EXPECT_EQ(sel.Append(rect), 1);
    EXPECT_EQ(Members(sel), (std::vector<CPlaxObject*>{rect.get(), picture.get(), text.get()}));

    auto barcode = MakeKind(potBarcode);
    auto qr = MakeKind(pot2DCode);
    auto line = MakeKind(potLine, 0, 0, 1);
    auto text2 = MakeKind(potText, 0, 0, 5);
    CPlaxObjectCollection all;
    for (const auto& obj : {barcode, qr, text2, text, line, picture, rect})
        all.Append(obj);
    // Shapes come first, then texts, the 2D code and the barcode. Pictures are sorted among the
    // other shapes by ZOrder, so the line with 1 goes between the rectangle with 0 and the picture
    // with 2.
    EXPECT_EQ(Members(all), (std::vector<CPlaxObject*>{rect.get(), line.get(), picture.get(), text.get(), text2.get(),
                                                      qr.get(), barcode.get()}));
}

TEST(CPlaxObjectCollection, AppendTakesEachObjectOnce)
{
    auto a = MakeKind(potRect, 0, 0, 0);
    auto b = MakeKind(potRect, 0, 0, 1);
    auto c = MakeKind(potText);
    auto sel = std::make_shared<CPlaxObjectCollection>();
    EXPECT_EQ(sel->Append(a), 1);
    EXPECT_EQ(sel->Append(a), 0);
    EXPECT_EQ(sel->Count(), 1);

    auto other = std::make_shared<CPlaxObjectCollection>();
    other->Append(a);
    other->Append(b);
    other->Append(c);
    // A selection is taken apart, not nested. a is already a member, so b and c are added and the
    // answer, the number taken, is 2.
    EXPECT_EQ(sel->Append(other), 2);
    EXPECT_EQ(sel->Count(), 3);
    EXPECT_EQ(other->Count(), 3);
    EXPECT_EQ(sel->Append(sel), 0);
    EXPECT_EQ(sel->Append(nullptr), 0);
    EXPECT_EQ(sel->Append(MakeKind(0x70000)), 0);
    EXPECT_EQ(sel->Count(), 3);
}

TEST(CPlaxObjectCollection, IndexAndRemoval)
{
    auto a = MakeKind(potRect);
    auto outsider = MakeKind(potRect);
    CPlaxObjectCollection sel;
    sel.Append(a);
    EXPECT_EQ(sel.GetPlaxObject(-1), nullptr);
    EXPECT_EQ(sel.GetPlaxObject(1), nullptr);
    EXPECT_FALSE(sel.Exists(nullptr));
    EXPECT_FALSE(sel.Exists(outsider.get()));
    EXPECT_EQ(sel.RemoveOne(outsider.get()), nullptr);
    EXPECT_EQ(sel.Count(), 1);
    a->SetShowResizeBox(true);
    // Removal leaves the resize box switched on; a caller who wants it gone has to switch it off.
    EXPECT_EQ(sel.RemoveOne(a.get()), a);
    EXPECT_EQ(sel.Count(), 0);
    EXPECT_TRUE(a->ShowResizeBox());
    EXPECT_FALSE(sel.Exists(a.get()));
}

TEST(CPlaxObjectCollection, OwnPropertiesAreStoredWithoutTouchingMembers)
{
    auto a = MakeKind(potRect);
    CPlaxObjectCollection sel;
    EXPECT_EQ(sel.ObjectType(), potCollection);
    EXPECT_EQ(sel.LineWidth(), 25);
    EXPECT_EQ(sel.ForeColor(), static_cast<std::int32_t>(0xFF000000u));
    EXPECT_EQ(sel.BackGraColor2(), 0xFFFFFF);
    sel.Append(a);
    sel.SetRotation(9000);
    // Rotation is not taken over by a selection and stays 0.
    EXPECT_EQ(sel.Rotation(), 0);
    sel.SetBackGraPattern(12);
    EXPECT_EQ(sel.BackGraPattern(), 0);
    sel.SetLeft(500);
    EXPECT_EQ(a->Left(), 0);
    // Unlike the left edge above, the resize box is passed on to the members.
    sel.SetShowResizeBox(true);
    EXPECT_TRUE(a->ShowResizeBox());
    sel.Finalize();
    // After Finalize the lock can no longer be changed, so SetLock refuses.
    EXPECT_FALSE(sel.SetLock(true));
    EXPECT_FALSE(sel.Locked());

    QByteArray buf;
    // A selection writes no bytes and still reports success; reading one fails and leaves the
    // position where it was.
    EXPECT_TRUE(sel.WriteToByteStream(buf, false));
    EXPECT_TRUE(buf.isEmpty());
    std::int32_t lPos = 1;
    EXPECT_FALSE(sel.ReadFromByteStream(QByteArray(64, '\0'), lPos, 0x20000));
    EXPECT_EQ(lPos, 1);
    EXPECT_EQ(sel.HitTest(nullptr, 10, -10, false), 0);
}

TEST(CPlaxObjectCollection, MembersMoveByTheLeadersSnappedDisplacement)
{
    auto rect = std::make_shared<CPlaxRectObject>();
    rect->SetVisible(true);
    rect->SetLeft(130);
    rect->SetTop(470);
    rect->SetWidth(1000);
    rect->SetHeight(1000);
    auto text = MakeKind(potText, -1000, 2000);
    CPlaxObjectCollection sel;
    sel.Append(text);
    sel.Append(rect);
    // The text was appended first, yet the rectangle leads, since shapes sort before texts.
    ASSERT_EQ(sel.GetPlaxObject(0), rect);

    sel.DragStart(nullptr, 0, 0, phcBody, 100);
    EXPECT_FALSE(sel.DragMouseMove(nullptr, 50, 0, CRect2{}).has_value());
    sel.DragEnd(nullptr, 50, 0);
    // The leader would land at 130 + 50 = 180 and at 470, which the step of 100 turns into 200 and
    // 500. That is a displacement of 70 and 30, and the text moves by the same: -1000 + 70 = -930
    // and 2000 + 30 = 2030, without being snapped itself.
    EXPECT_EQ(rect->Left(), 200);
    EXPECT_EQ(rect->Top(), 500);
    EXPECT_EQ(text->Left(), -930);
    EXPECT_EQ(text->Top(), 2030);
    EXPECT_EQ(rect->Width(), 1000);
    EXPECT_EQ(text->Height(), 1000);
}

TEST(CPlaxObjectCollection, AnEmptySelectionDoesNothingWhenDragged)
{
    CPlaxObjectCollection sel;
    // There is no member 0 to lead, and the drag calls have to cope with that.
    sel.DragStart(nullptr, 0, 0, phcBody, 100);
    EXPECT_FALSE(sel.DragMouseMove(nullptr, 500, 500, CRect2{}).has_value());
    sel.DragEnd(nullptr, 500, 500);
    sel.DragCancel();
    EXPECT_EQ(sel.Count(), 0);
}

TEST(CPlaxObjectCollection, InRectOnlyWhenEveryMemberIs)
{
    CPlaxObjectCollection sel;
    const CRect2 rc{-5000, 5000, 5000, -5000};
    // Without members nothing lies outside, so the answer is true.
    EXPECT_TRUE(sel.ObjInRect(rc));
    sel.Append(MakeKind(potRect, 0, 0, 0));
    EXPECT_TRUE(sel.ObjInRect(rc));
    sel.Append(MakeKind(potText, 4500, 0));
    EXPECT_FALSE(sel.ObjInRect(rc));
}

TEST(CPlaxObjectCollection, DuplicateCopiesMembersIntoANewSelection)
{
    auto a = MakeKind(potRect, 100, 200);
    auto b = MakeKind(potText, 300, 400);
    CPlaxObjectCollection sel;
    sel.Append(a);
    sel.Append(b);
    sel.SetLeft(77);
    // Has to come before Finalize, after which SetLock would be refused. The copy takes over both
    // the lock and the finalized state.
    sel.SetLock(true);
    sel.Finalize();
    auto copy = std::dynamic_pointer_cast<CPlaxObjectCollection>(sel.Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->ObjectId(), sel.ObjectId());
    EXPECT_EQ(copy->Left(), 77);
    EXPECT_TRUE(copy->Locked());
    EXPECT_FALSE(copy->CanSetLocked());
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_FALSE(copy->Exists(a.get()));
    EXPECT_EQ(copy->GetPlaxObject(0)->ObjectType(), potRect);
    EXPECT_EQ(copy->GetPlaxObject(0)->Left(), 100);
    EXPECT_EQ(copy->GetPlaxObject(1)->Top(), 400);
}

TEST(CompareObjOrder, FollowsTheKindTable)
{
    auto text1 = MakeKind(potText, 0, 0, 1), text3 = MakeKind(potText, 0, 0, 3);
    auto shape = MakeKind(potEllipse, 0, 0, 4), qr = MakeKind(pot2DCode), qr2 = MakeKind(pot2DCode);
    auto barcode = MakeKind(potBarcode), other = MakeKind(0x70000, 0, 0, 9);
    struct Row {
        CPlaxObject* a;
        CPlaxObject* b;
        std::int32_t expected;
    };
    // Texts compare by ZOrder, 1 - 3 = -2. An unknown kind is compared with a shape in the same
    // way, 4 - 9 = -5. Across the known kinds the answer is 1 or -1. Two different 2D codes give 1
    // whichever comes first, so swapping the arguments does not always turn the sign; the same
    // object gives 0.
    const Row rows[] = {
        {text1.get(), text3.get(), -2}, {text1.get(), shape.get(), 1},    {text1.get(), qr.get(), -1},
        {text1.get(), other.get(), 1},  {shape.get(), text1.get(), -1},   {shape.get(), other.get(), -5},
        {qr.get(), qr2.get(), 1},       {qr2.get(), qr.get(), 1},         {qr.get(), barcode.get(), -1},
        {barcode.get(), qr.get(), 1},   {other.get(), barcode.get(), 0},  {qr.get(), qr.get(), 0},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(CompareObjOrder(*rows[i].a, *rows[i].b), rows[i].expected) << "row " << i;
}

} // namespace
