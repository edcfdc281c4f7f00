/*
 * Checks two icon lists and their items by sending mouse and key events straight to the widgets
 * and then reading selection, captions, colours and geometry. UCatIconList shows its items in a
 * row of reused tiles and turns pages with arrows, while UIconList stacks rows and is also moved
 * through by keyboard. The two differ in when they raise Click: the tile list does so for every
 * tile click but not for a selection set from code, and the row list does so when the selection
 * changes, from code too.
 */
#include "dialogs/UCatIcon.h"
#include "dialogs/UCatIconList.h"
#include "dialogs/UIcon.h"
#include "dialogs/UIconList.h"
#include "platform/SysColor.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Sends only the release, without a press before it, since the release is what the widgets take as
// a click. The position is in the widget's own coordinates.
void Release(QWidget* widget, QPoint pt)
{
    QMouseEvent event(QEvent::MouseButtonRelease, pt, widget->mapToGlobal(pt), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The point lies near the top left corner, beside the icon and the caption.
void Click(QWidget* widget)
{
    Release(widget, QPoint(2, 2));
}

void Key(QWidget* widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts the emissions of a signal without arguments.
struct SignalCount {
    template <class Sender, class Signal>
    SignalCount(Sender* sender, Signal signal)
    {
        // The connection keeps the address of this counter, so it must not be copied or moved and
        // has to exist as long as the signal can still be raised.
        QObject::connect(sender, signal, [this] { ++n; });
    }
    int count() const { return n; }
    int n = 0;
};

QPixmap Square(int side)
{
    QPixmap pic(side, side);
    pic.fill(Qt::red);
    return pic;
}

// The tiles shown, each as its caption.
QStringList ShownCaptions(const UCatIconList& list)
{
    QStringList captions;
    for (const UCatIcon* cell : list.uiCell) {
        // isHidden tells whether the tile itself was hidden. isVisible would be false for every
        // tile here, because the list is never shown.
        if (!cell->isHidden())
            captions << cell->Caption();
    }
    return captions;
}

struct ArrowState {
    bool upActive, upInactive, downActive, downInactive;
    bool operator==(const ArrowState&) const = default;
};

// Index 0 of each pair is the active arrow and index 1 the inactive one, in the order of the
// fields of ArrowState.
ArrowState Arrows(const UCatIconList& list)
{
    return {!list.imgUp[0]->isHidden(), !list.imgUp[1]->isHidden(), !list.imgDown[0]->isHidden(),
            !list.imgDown[1]->isHidden()};
}

class CatIconListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 30 pixels of the width are not available to tiles, so (688 - 30) / 130 gives five tiles
        // to a page.
        list.resize(688, 244);
        list.SetCellWidth(130);
    }
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            list.AddItem(QStringLiteral("item%1").arg(i), Square(32), QStringLiteral("tag%1").arg(i));
    }
    UCatIconList list;
};

TEST_F(CatIconListTest, PagesThroughSevenItemsFiveAtATime)
{
    Fill(7);
    EXPECT_EQ(list.PageSize(), 5);
    EXPECT_EQ(ShownCaptions(list), QStringList({"item0", "item1", "item2", "item3", "item4"}));
    EXPECT_EQ(Arrows(list), (ArrowState{false, true, true, false}));

    Click(list.imgDown[0]);
    EXPECT_EQ(list.FirstShown(), 5);
    // Tiles belong to positions, not to items: on the second page tile 0 carries item 5, and the
    // three tiles left over are hidden.
    EXPECT_EQ(list.uiCell[0]->Caption(), "item5");
    EXPECT_EQ(list.uiCell[1]->Caption(), "item6");
    EXPECT_EQ(ShownCaptions(list), QStringList({"item5", "item6"}));
    EXPECT_EQ(Arrows(list), (ArrowState{true, false, false, true}));

    // The inactive arrow does nothing; the active one turns back.
    Click(list.imgDown[1]);
    EXPECT_EQ(list.FirstShown(), 5);
    Click(list.imgUp[0]);
    EXPECT_EQ(ShownCaptions(list).size(), 5);
    EXPECT_EQ(list.FirstShown(), 0);
}

TEST_F(CatIconListTest, OnePageShowsNoArrow)
{
    // Exactly one full page, so neither the active nor the inactive arrows appear.
    Fill(5);
    EXPECT_EQ(Arrows(list), (ArrowState{false, false, false, false}));
}

TEST_F(CatIconListTest, ShowItemClampsToTheList)
{
    Fill(7);
    // An index past the end goes to the start of the last page, which is 5, not to the last item
    // 6. A negative one and an empty list both give 0.
    list.ShowItem(1000);
    EXPECT_EQ(list.FirstShown(), 5);
    list.ShowItem(-5);
    EXPECT_EQ(list.FirstShown(), 0);
    list.Clear();
    list.ShowItem(3);
    EXPECT_EQ(list.FirstShown(), 0);
}

TEST_F(CatIconListTest, UnderscoreStartsASecondCaptionLine)
{
    list.AddItem(QStringLiteral("宛名_ラベル"), Square(32), QStringLiteral("01_宛名_ラベル"));
    EXPECT_EQ(list.uiCell[0]->Caption(), QStringLiteral("宛名\nラベル"));
    // The tag keeps the underscores and the number prefix. Indexes outside the list give an empty
    // string.
    EXPECT_EQ(list.GetItemTag(0), QStringLiteral("01_宛名_ラベル"));
    EXPECT_EQ(list.GetItemTag(1), QString());
    EXPECT_EQ(list.GetItemTag(-1), QString());
}

TEST_F(CatIconListTest, CellWidthHasAFloor)
{
    list.SetCellWidth(10);
    EXPECT_EQ(list.CellWidth(), 32);
    // The floor of 32 is also used for the page size: 658 / 32 gives 20 tiles.
    EXPECT_EQ(list.PageSize(), (688 - 30) / 32);
}

TEST_F(CatIconListTest, TileClickSelectsAndAlwaysRaisesClick)
{
    Fill(7);
    SignalCount clicks(&list, &UCatIconList::Click);
    Click(list.imgDown[0]);
    // The second page starts at item 5, so tile 1 stands for item 6.
    Click(list.uiCell[1]);
    EXPECT_EQ(list.CurSel(), 6);
    EXPECT_EQ(clicks.count(), 1);
    // Neither the item already selected nor an index out of range changes anything or raises
    // Click. The tile click after them does raise it, even though its item is selected already.
    list.SetCurSel(6);
    list.SetCurSel(99);
    EXPECT_EQ(list.CurSel(), 6);
    Click(list.uiCell[1]);
    EXPECT_EQ(clicks.count(), 2);
    // Selecting an item on another page turns to it without an event.
    list.SetCurSel(2);
    EXPECT_EQ(list.FirstShown(), 0);
    EXPECT_EQ(clicks.count(), 2);
}

// A tile and an item of the plain list take a click anywhere on them, their icon too.
TEST_F(CatIconListTest, ClickOnTheIconClicksLikeOneBesideIt)
{
    Fill(1);
    UCatIcon* cell = list.uiCell[0];
    cell->SetPicture(Square(48));
    // Lays out the tile again for the new picture, so that the positions read below are current.
    cell->RecalcLayout();
    UIcon item;
    item.resize(100, 60);
    item.SetPicture(Square(24));
    SignalCount tileClicks(cell, &UIcon::Click);
    SignalCount itemClicks(&item, &UIcon::Click);
    const std::pair<UIcon*, const SignalCount*> icons[] = {{cell, &tileClicks}, {&item, &itemClicks}};
    for (const auto& [icon, clicks] : icons) {
        SCOPED_TRACE(icon == cell ? "tile" : "item");
        Release(icon, icon->imgIcon->geometry().center());
        EXPECT_EQ(clicks->count(), 1);
        Release(icon, icon->lblCaption->geometry().center());
        EXPECT_EQ(clicks->count(), 2);
        Release(icon, QPoint(2, 2));
        EXPECT_EQ(clicks->count(), 3);
    }
}

TEST_F(CatIconListTest, HoverHighlightsOneTile)
{
    Fill(3);
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.uiCell[1], &move);
    EXPECT_EQ(list.uiCell[1]->BackColor(), vbHighlight);
    EXPECT_EQ(list.uiCell[1]->ForeColor(), vbHighlightText);
    EXPECT_EQ(list.uiCell[0]->BackColor(), vbWindowBackground);
    // Adding an item takes the highlight off the tile under the mouse.
    list.AddItem(QStringLiteral("more"), QPixmap(), QString());
    EXPECT_EQ(list.uiCell[1]->BackColor(), vbWindowBackground);
}

TEST(CatIconTest, LayoutPlacesIconAboveCaption)
{
    UCatIcon cell;
    cell.resize(130, 244);
    cell.SetLabelHeight(-3);
    EXPECT_EQ(cell.LabelHeight(), 0);
    cell.SetLabelHeight(40);
    cell.SetPicture(Square(32));
    cell.RecalcLayout();
    // The caption keeps 4 pixels free on each side (130 - 8 = 122) and 2 below, so its top is at
    // 202.
    EXPECT_EQ(cell.lblCaption->geometry(), QRect(4, 244 - 40 - 2, 122, 40));
    // Centred across at (130 - 32) / 2 = 49, and in the height left above the label at (244 - 40 -
    // 32) / 2 = 86.
    EXPECT_EQ(cell.imgIcon->pos(), QPoint(49, 86));
}

class IconListTest : public ::testing::Test {
protected:
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            list.AddItem(QStringLiteral("type%1").arg(i), Square(32), QStringLiteral("tag%1").arg(i));
    }
    UIconList list;
};

TEST_F(IconListTest, KeysDoNothingWithoutASelection)
{
    list.resize(126, 242);
    Fill(3);
    SignalCount clicks(&list, &UIconList::Click);
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                    Qt::Key_PageDown})
        Key(&list, key);
    EXPECT_EQ(list.CurSel(), -1);
    EXPECT_EQ(clicks.count(), 0);
    // Here a selection set from code raises Click too, so this call and the End key make two.
    list.SetCurSel(1);
    Key(&list, Qt::Key_End);
    EXPECT_EQ(list.CurSel(), 2);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(IconListTest, KeysMoveTheSelection)
{
    // Rows are 60 pixels high and 30 pixels are not available to them, so this height gives a page
    // of four.
    list.resize(126, 4 * 60 + 30);
    list.show();
    Fill(10);
    ASSERT_EQ(list.PageSize(), 4);
    struct Row {
        int from, key, to;
    };
    // Page keys move by four and stop at the ends: 3 goes to 7, but 6 would reach 10 and stops at
    // 9. Left and Right act like Up and Down.
    const Row rows[] = {
        {3, Qt::Key_PageDown, 7}, {6, Qt::Key_PageDown, 9}, {9, Qt::Key_PageDown, 9}, {5, Qt::Key_PageUp, 1},
        {4, Qt::Key_PageUp, 0},   {0, Qt::Key_Up, 0},       {4, Qt::Key_Left, 3},     {4, Qt::Key_Right, 5},
        {9, Qt::Key_Down, 9},     {5, Qt::Key_Home, 0},     {2, Qt::Key_End, 9},
    };
    for (const Row& r : rows) {
        list.SetCurSel(static_cast<std::int16_t>(r.from));
        Key(&list, r.key);
        EXPECT_EQ(list.CurSel(), r.to) << "from " << r.from << " key " << r.key;
    }
}

TEST_F(IconListTest, ClickSelectsAndColoursTheItem)
{
    list.resize(126, 242);
    list.show();
    Fill(3);
    SignalCount clicks(&list, &UIconList::Click);
    Click(list.UIconItem[2]);
    EXPECT_EQ(list.CurSel(), 2);
    // Clicking the selected item again raises nothing, unlike in the tile list.
    Click(list.UIconItem[2]);
    EXPECT_EQ(clicks.count(), 1);
    Click(list.UIconItem[0]);
    EXPECT_EQ(list.UIconItem[0]->BackColor(), vbHighlight);
    // A deselected item gets its own background back, but its text stays in the highlight text
    // colour.
    EXPECT_EQ(list.UIconItem[2]->BackColor(), vbApplicationWorkspace);
    EXPECT_EQ(list.UIconItem[2]->ForeColor(), vbHighlightText);
    EXPECT_EQ(list.UIconItem[1]->geometry(), QRect(0, 60, 126, 60));
    EXPECT_EQ(list.GetItemTag(1), "tag1");
    EXPECT_EQ(list.GetItemTag(3), QString());
}

TEST_F(IconListTest, ClearLeavesNothingShown)
{
    list.resize(126, 242);
    Fill(3);
    list.SetCurSel(1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CurSel(), -1);
    // One item widget is kept, hidden, and the next AddItem uses it again at the top of the list.
    EXPECT_EQ(list.UIconItem.size(), 1u);
    EXPECT_TRUE(list.UIconItem[0]->isHidden());
    list.AddItem(QStringLiteral("again"), Square(32));
    EXPECT_FALSE(list.UIconItem[0]->isHidden());
    EXPECT_EQ(list.UIconItem[0]->y(), 0);
    EXPECT_EQ(list.UIconItem[0]->Caption(), "again");
}

TEST(IconTest, ForeColorIsTheCaptionColour)
{
    UIcon icon;
    // The lowest byte is red, so 0x0000FF reaches the palette as QColor(255, 0, 0).
    icon.SetForeColor(0x0000FF);
    EXPECT_EQ(icon.ForeColor(), 0x0000FFu);
    EXPECT_EQ(icon.lblCaption->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

} // namespace
