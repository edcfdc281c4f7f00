/*
 * Tests a line object whose place, size and hit areas follow from its list of points. The tests
 * build lines through a small fixture, call the object's own methods and compare points, hit
 * codes, record bytes or drawn pixels with fixed values. Records pass through helpers that write a
 * line to bytes and read it back by type code first, as the round-trip, odd-count and
 * damaged-record tests need. Drags run as DragStart, DragMouseMove, then DragEnd or DragCancel,
 * and an end drag also depends on an earlier HitTest with its last argument true, which chooses
 * the end to be moved. Table-driven tests build a new line per row, so no state passes from one
 * row to the next.
 */
#include "PageImage.h"
#include "ScopedHandleSize.h"
#include "ValueCompare.h"
#include "docmodel/ByteStream.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlaxLineObject.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kVersion = 0x20000;
constexpr std::uint32_t kBlack = 0x000000;
// Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue and the 0x0000FF
// used further down is red.
constexpr std::uint32_t kBlue = 0xFF0000;

class LineTest : public ::testing::Test {
protected:
    // Returns a visible, printable line with two points. bSelected turns on the resize box,
    // without which the ends cannot be hit as phcLineEnd and their squares are not drawn.
    static std::shared_ptr<CPlaxLineObject> Line(CPoint p0, CPoint p1, bool bSelected = false)
    {
        auto line = std::make_shared<CPlaxLineObject>();
        line->SetPoints({p0, p1});
        line->SetVisible(true);
        line->SetPrintable(true);
        line->SetShowResizeBox(bSelected);
        return line;
    }

    // Holds the handle size at 200 while a test runs. The expected hits and pixels count on it: an
    // end square reaches 100 to each side of its point.
    ScopedHandleSize m_handleSize{200};
};

QByteArray Record(const CPlaxLineObject& line)
{
    // The cast is needed because WriteToByteStream is not const. A failed write is recorded with
    // EXPECT, since the ASSERT macros cannot be used in a function that returns a value; the
    // buffer is returned either way.
    QByteArray buf;
    EXPECT_TRUE(const_cast<CPlaxLineObject&>(line).WriteToByteStream(buf, false));
    return buf;
}

// Reads a record as the layer does: the type code, then the object's own reading.
bool ReadRecord(const QByteArray& record, CPlaxLineObject& line, std::int32_t& lPos)
{
    // Positions count from 1, so a fully read record of n bytes leaves lPos at n + 1.
    lPos = 1;
    if (ReadLong(record, lPos) != potLine)
        return false;
    return line.ReadFromByteStream(record, lPos, kVersion);
}

// The common part of a line record, up to the point count.
QByteArray CommonPart()
{
    // The 57 bytes include the 4-byte type code at the front, which the damaged-record test cuts
    // off again to write its own.
    return Record(CPlaxLineObject()).left(57);
}

} // namespace

TEST_F(LineTest, BoxFollowsThePointsAndLeftTopMoveThem)
{
    // Left is the smaller x, and Top the larger y because y grows upwards. Here that gives -2000
    // and 3000, with a width of 1000 + 2000 and a height of 3000 - 500.
    auto line = Line({1000, 500}, {-2000, 3000});
    EXPECT_EQ(line->Left(), -2000);
    EXPECT_EQ(line->Top(), 3000);
    EXPECT_EQ(line->Width(), 3000);
    EXPECT_EQ(line->Height(), 2500);

    // Setting Left shifts all points by the difference, here 0 - (-2000) = 2000, so x goes from
    // 1000 to 3000 and from -2000 to 0. SetTop does the same in y with 0 - 3000.
    line->SetLeft(0);
    EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{{3000, 500}, {0, 3000}}));
    line->SetTop(0);
    EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{{3000, -2500}, {0, 0}}));
    // The band moved with the points: the old middle is off the line, the new one on it.
    EXPECT_EQ(line->HitTest(nullptr, -500, 1750, false), phcNone);
    EXPECT_EQ(line->HitTest(nullptr, 1500, -1250, false), phcBody);

    // Width and Height only store; no point moves.
    line->SetWidth(10);
    line->SetHeight(20);
    EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{{3000, -2500}, {0, 0}}));
    EXPECT_EQ(line->Width(), 10);

    // A line takes no rotation: the call is accepted and the value stays 0.
    line->SetRotation(9000);
    EXPECT_EQ(line->Rotation(), 0);
}

// A new line is hidden and has no points, so a test that wants it drawn or hit must set both
// first.
TEST_F(LineTest, DefaultsOfANewLine)
{
    CPlaxLineObject line;
    EXPECT_EQ(line.ObjectType(), 0x20000);
    EXPECT_EQ(line.EdgeColor(), 0);
    EXPECT_EQ(line.LineType(), 0);
    EXPECT_EQ(line.LineWidth(), 25);
    EXPECT_FALSE(line.Visible());
    EXPECT_TRUE(line.GetPoints().empty());
    EXPECT_FALSE(line.LineFlag());
}

TEST_F(LineTest, HitBandAndEndSquares)
{
    // The band reaches 200 to either side of the segment, edge included, and does not go past the
    // ends. A selected line adds the end squares, corners included. For a one-point line the band
    // becomes a square: (890, 510) is 190 off on both axes and hits, though its straight distance
    // is about 269. At (780, 620) both areas apply, and the end wins over the body.
    struct Row {
        const char* name;
        CPoint p0, p1;
        bool bSelected;
        std::int32_t x, y, lExpected;
    } rows[] = {
        {"beside the middle", {0, 0}, {1000, 0}, false, 500, 150, phcBody},
        {"on the band's edge", {0, 0}, {1000, 0}, false, 500, 200, phcBody},
        {"beyond the band", {0, 0}, {1000, 0}, false, 500, 250, phcNone},
        {"before the end, unselected", {0, 0}, {1000, 0}, false, -50, 0, phcNone},
        {"before the end, selected", {0, 0}, {1000, 0}, true, -50, 0, phcLineEnd},
        {"corner of the end square", {0, 0}, {1000, 0}, true, -100, 100, phcLineEnd},
        {"other end square", {0, 0}, {1000, 0}, true, 1090, -90, phcLineEnd},
        {"outside both squares", {0, 0}, {1000, 0}, true, -150, 0, phcNone},
        {"diagonal, on the segment", {0, 0}, {3000, 4000}, false, 1500, 2000, phcBody},
        // 160 right and 120 down of (1500, 2000) is 200 from the segment, at right angles.
        {"diagonal, band edge", {0, 0}, {3000, 4000}, false, 1660, 1880, phcBody},
        {"diagonal, outside", {0, 0}, {3000, 4000}, false, 1700, 1700, phcNone},
        {"both ends on one point", {700, 700}, {700, 700}, false, 890, 510, phcBody},
        {"beside a one-point line", {700, 700}, {700, 700}, false, 910, 700, phcNone},
        {"one-point line, selected", {700, 700}, {700, 700}, true, 780, 620, phcLineEnd},
    };
    for (const Row& r : rows) {
        auto line = Line(r.p0, r.p1, r.bSelected);
        EXPECT_EQ(line->HitTest(nullptr, r.x, r.y, false), r.lExpected) << r.name;
    }
}

TEST_F(LineTest, HiddenLineIsNeverHit)
{
    // Selected and probed right on the segment and on an end, so nothing but the visibility can
    // turn these hits away.
    auto line = Line({0, 0}, {1000, 0}, true);
    line->SetVisible(false);
    EXPECT_EQ(line->HitTest(nullptr, 500, 0, true), phcNone);
    EXPECT_EQ(line->HitTest(nullptr, 0, 0, true), phcNone);
}

TEST_F(LineTest, HitTestSetsThePointerAndChoosesTheEnd)
{
    auto line = Line({0, 0}, {1000, 0}, true);
    EXPECT_EQ(line->HitTest(nullptr, 500, 0, true), phcBody);
    EXPECT_EQ(MousePointer(), vbSizeAll);
    // Hovering over point 1 chooses it; the press on point 0 without the pointer keeps it.
    EXPECT_EQ(line->HitTest(nullptr, 1000, 0, true), phcLineEnd);
    EXPECT_EQ(MousePointer(), vbCrosshair);
    EXPECT_EQ(line->HitTest(nullptr, 0, 0, false), phcLineEnd);
    // The press is at point 0, yet point 1 moves, because the last hit test with the pointer chose
    // it. The end goes to the mouse position itself, (3000, 2000), and is not shifted by the
    // distance from the press.
    line->DragStart(nullptr, 0, 0, phcLineEnd, 0);
    line->DragMouseMove(nullptr, 3000, 2000, CRect2{});
    line->DragEnd(nullptr, 3000, 2000);
    EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{{0, 0}, {3000, 2000}}));
    EXPECT_EQ(line->Left(), 0);
    EXPECT_EQ(line->Top(), 2000);
    EXPECT_EQ(line->Width(), 3000);
    EXPECT_EQ(line->Height(), 2000);
}

// The end at point 1 is dragged; point 0, the fixed end, stays at (1000, 1000).
TEST_F(LineTest, EndDragTable)
{
    // The rules work per axis, measured from the fixed end. Snapping rounds to the nearest grid
    // line: with 500, 4240 becomes 4000 and 1260 becomes 1500. An offset under 100 but not zero is
    // widened to 100 on its own side, so 970 becomes 900, while zero stays and allows level,
    // upright and one-point lines. Offsets beyond 70000 are cut, so 90000 becomes 1000 + 70000 =
    // 71000.
    struct Row {
        const char* name;
        std::int32_t lGrid, x, y;
        CPoint expected;
    } rows[] = {
        {"free", 0, 4321, -1234, {4321, -1234}},
        {"snapped to the grid", 500, 4240, 1260, {4000, 1500}},
        {"too close on both axes", 0, 1030, 1040, {1100, 1100}},
        {"too close, one axis", 0, 1030, 1000, {1100, 1000}},
        {"too close, negative side", 0, 970, 940, {900, 900}},
        {"onto the fixed end", 0, 1000, 1000, {1000, 1000}},
        {"exactly 100 away", 0, 1100, 1000, {1100, 1000}},
        {"too far in x", 0, 90000, 5000, {71000, 5000}},
        {"too far in both, negative", 0, -80000, -75000, {-69000, -69000}},
    };
    for (const Row& r : rows) {
        auto line = Line({1000, 1000}, {6000, 1000}, true);
        // This call is part of the setup: it chooses point 1 as the end to drag. ASSERT stops the
        // test if it fails, as the rest would then say nothing about that end.
        ASSERT_EQ(line->HitTest(nullptr, 6000, 1000, true), phcLineEnd);
        line->DragStart(nullptr, 6000, 1000, phcLineEnd, r.lGrid);
        // An end drag returns no snap offset, unlike a body drag, even when the grid has moved the
        // point.
        EXPECT_FALSE(line->DragMouseMove(nullptr, r.x, r.y, CRect2{}).has_value()) << r.name;
        line->DragEnd(nullptr, r.x, r.y);
        EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{{1000, 1000}, r.expected})) << r.name;
    }
}

TEST_F(LineTest, MoveTable)
{
    // Both points move by the same amount, so the line keeps its shape. Point 0 is the one that
    // snaps: (120, 80) + (330, 290) = (450, 370) goes to (500, 500), and the returned offset is
    // the difference, (50, 130). At the limit of 50000 the first end to reach it stops the whole
    // line: 45000 + 8000 is cut to 50000, so point 0 also moves by 5000. That cut is not reported
    // as a snap.
    struct Row {
        const char* name;
        CPoint p0, p1;
        std::int32_t lGrid, dx, dy;
        CPoint e0, e1;
        CSize snap;
    } rows[] = {
        {"plain move", {0, 0}, {1000, 500}, 0, 250, -130, {250, -130}, {1250, 370}, {0, 0}},
        {"point 0 snaps to the grid", {120, 80}, {1120, 580}, 500, 330, 290, {500, 500}, {1500, 1000}, {50, 130}},
        {"point 0 in the upper right", {1000, 500}, {0, 0}, 500, 240, 0, {1000, 500}, {0, 0}, {-240, 0}},
        {"stopped at x = 50000", {40000, 0}, {45000, 100}, 0, 8000, 0, {45000, 0}, {50000, 100}, {0, 0}},
        {"stopped at x = -50000", {-40000, 0}, {-45000, 0}, 0, -9000, 0, {-45000, 0}, {-50000, 0}, {0, 0}},
        {"stopped at y = 50000", {0, 49000}, {10, 48000}, 0, 0, 3000, {0, 50000}, {10, 49000}, {0, 0}},
        {"stopped at y = -50000", {0, -49000}, {10, -48000}, 0, 0, -3000, {0, -50000}, {10, -49000}, {0, 0}},
    };
    for (const Row& r : rows) {
        auto line = Line(r.p0, r.p1, true);
        // The press at (7, 7) is an arbitrary start. Just the distance from it counts, so the
        // later calls add 7 to dx and dy.
        line->DragStart(nullptr, 7, 7, phcBody, r.lGrid);
        const std::optional<CSize> snap = line->DragMouseMove(nullptr, 7 + r.dx, 7 + r.dy, CRect2{});
        // Must be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(snap.has_value()) << r.name;
        EXPECT_EQ(*snap, r.snap) << r.name;
        line->DragEnd(nullptr, 7 + r.dx, 7 + r.dy);
        EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{r.e0, r.e1})) << r.name;
    }
}

TEST_F(LineTest, CancelledOrMotionlessDragKeepsThePoints)
{
    auto line = Line({0, 0}, {1000, 500}, true);
    // Points change at DragEnd, not during the move, so a cancel has nothing to restore. The same
    // object is then dragged again, which shows that the cancelled drag leaves nothing behind.
    line->DragStart(nullptr, 500, 250, phcBody, 0);
    line->DragMouseMove(nullptr, 9000, 9000, CRect2{});
    line->DragCancel();
    EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{{0, 0}, {1000, 500}}));

    for (std::int32_t lType : {phcBody, phcLineEnd}) {
        // A press and release without a move in between, as in a plain click, must not snap or
        // shift a point.
        line->DragStart(nullptr, 0, 0, lType, 0);
        line->DragEnd(nullptr, 0, 0);
        EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{{0, 0}, {1000, 500}})) << lType;
    }
}

TEST_F(LineTest, ObjInRectNeedsBothEnds)
{
    auto line = Line({0, 0}, {1000, 500});
    EXPECT_TRUE(line->ObjInRect(CRect2{0, 500, 1000, 0}));   // edges included
    EXPECT_TRUE(line->ObjInRect(CRect2{1000, 0, 0, 500}));   // either order
    // One unit is enough to fail: a top of 499 leaves out the end at (1000, 500), and the left of
    // 1 in the next check leaves out the end at (0, 0).
    EXPECT_FALSE(line->ObjInRect(CRect2{0, 499, 1000, 0}));
    EXPECT_FALSE(line->ObjInRect(CRect2{1, 500, 1000, 0}));
    line->SetVisible(false);
    // The rectangle holds both ends with room to spare, so the refusal comes from the line being
    // hidden.
    EXPECT_FALSE(line->ObjInRect(CRect2{-5000, 5000, 5000, -5000}));
}

TEST_F(LineTest, DuplicateIsEqualAndIndependent)
{
    auto line = Line({100, 200}, {-300, 900}, true);
    // Values that differ from the defaults, so that a stored property lost in copying shows up as
    // a difference between the two records.
    line->SetEdgeColor(0x123456);
    line->SetLineType(2);
    line->SetLineWidth(50);
    line->SetForeColor(0x10ABCDEF);
    line->SetBackGraPattern(3);
    line->SetLock(true);
    line->Finalize();
    auto copy = std::dynamic_pointer_cast<CPlaxLineObject>(line->Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->ObjectId(), line->ObjectId());
    EXPECT_FALSE(copy->CanSetLocked());
    EXPECT_FALSE(copy->ShowResizeBox());
    // The ids differ while the bytes agree, so a record does not carry the object's id, nor does
    // it show the selection that the copy has dropped.
    EXPECT_EQ(Record(*copy), Record(*line));
    copy->SetLeft(5000);
    EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{{100, 200}, {-300, 900}}));
}

TEST_F(LineTest, RecordRoundTripsByteIdentically)
{
    auto line = Line({1000, 500}, {-2000, 3000});
    line->SetEdgeColor(0x0000FF);
    line->SetLineType(3);
    const QByteArray record = Record(*line);
    // The common part, the point count, two points of 8 bytes and the flag byte: 78 bytes in all.
    ASSERT_EQ(record.size(), 57 + 4 + 16 + 1);
    // Numbers are stored with the low byte first: e8030000 is 0x3E8 = 1000, and 30f8ffff is
    // 0xFFFFF830 = -2000. The adjacent literals join into one string, split here by field.
    EXPECT_EQ(record.right(21).toHex(), "02000000" "e8030000" "f4010000" "30f8ffff" "b80b0000" "00");

    CPlaxLineObject back;
    std::int32_t lPos = 0;
    ASSERT_TRUE(ReadRecord(record, back, lPos));
    EXPECT_EQ(lPos, record.size() + 1);
    EXPECT_EQ(Record(back), record);
    EXPECT_EQ(back.GetPoints(), line->GetPoints());
    EXPECT_EQ(back.Left(), -2000);
}

TEST_F(LineTest, StoredFlagAndOddPointCountsReadBack)
{
    // Reading accepts any of these point counts, not just two, and a flag is true for the byte 1
    // alone.
    struct Row {
        const char* name;
        std::vector<CPoint> pts;
        std::uint8_t byFlag;
    } rows[] = {
        {"flag set", {{0, 0}, {10, 10}}, 1},
        {"flag byte 2 reads as false", {{0, 0}, {10, 10}}, 2},
        {"both ends on one point", {{300, 300}, {300, 300}}, 0},
        {"one point", {{300, 300}}, 0},
        {"three points", {{0, 0}, {100, 0}, {100, 100}}, 0},
    };
    for (const Row& r : rows) {
        CPlaxLineObject written;
        written.SetPoints(r.pts);
        QByteArray record = Record(written);
        // The flag is the last byte of a record, so it can be replaced without touching the rest.
        record[record.size() - 1] = char(r.byFlag);
        CPlaxLineObject line;
        std::int32_t lPos = 0;
        ASSERT_TRUE(ReadRecord(record, line, lPos)) << r.name;
        EXPECT_EQ(line.GetPoints(), r.pts) << r.name;
        EXPECT_EQ(line.LineFlag(), r.byFlag == 1) << r.name;
        // A flag byte of 2 is read as false, so writing the line again is not expected to give the
        // 2 back.
        if (r.byFlag <= 1) {
            EXPECT_EQ(Record(line), record) << r.name;
        }
    }
}

TEST_F(LineTest, DamagedRecordsAreRefused)
{
    // Each row breaks one thing. Three points need 24 bytes where 17 are left, and 0x7FFFFFFF
    // points of 8 bytes would overflow a 32-bit size, so the count has to be checked against the
    // bytes that remain without such a product.
    struct Row {
        const char* name;
        std::int32_t lCount;
        int nPointBytes;
        bool bFlag;
    } rows[] = {
        {"no points", 0, 0, true},
        {"negative count", -1, 16, true},
        {"count far beyond the record", 0x7FFFFFFF, 16, true},
        {"count one beyond the record", 3, 16, true},
        {"points end early", 2, 12, false},
        {"flag missing", 2, 16, false},
    };
    for (const Row& r : rows) {
        QByteArray record;
        WriteLong(record, potLine);
        record.append(CommonPart().mid(4));
        WriteLong(record, r.lCount);
        record.append(QByteArray(r.nPointBytes, '\x01'));
        if (r.bFlag)
            WriteByte(record, 0);
        CPlaxLineObject line;
        std::int32_t lPos = 0;
        EXPECT_FALSE(ReadRecord(record, line, lPos)) << r.name;
    }
}

TEST_F(LineTest, DrawsTheSegmentWithItsPen)
{
    PageImage page(200, 200, 10);
    auto line = Line({-800, 0}, {800, 0});
    // The probes use the same units as the points. (-700, 0) lies inside the segment, and (-900,
    // 0) is 100 past its end and must stay white.
    line->Draw(page.dc(), CPoint{});
    EXPECT_EQ(page.At(0, 0), kBlack);
    EXPECT_EQ(page.At(-700, 0), kBlack);
    EXPECT_TRUE(page.IsWhite(0, 300));
    EXPECT_TRUE(page.IsWhite(-900, 0));

    // The offset moves the drawing; another colour and a width take effect at once.
    line->SetEdgeColor(0x0000FF);
    line->SetLineWidth(100);
    // The page still holds the first line, so this one is drawn 500 higher. With a width of 100 it
    // covers 50 to each side: 540 is coloured and 700 is not.
    line->Draw(page.dc(), CPoint{0, 500});
    EXPECT_EQ(page.At(0, 500), 0x0000FFu);
    EXPECT_EQ(page.At(0, 540), 0x0000FFu);
    EXPECT_TRUE(page.IsWhite(0, 700));
}

TEST_F(LineTest, WhatEachTargetShows)
{
    // Visible decides for the screen and printable for the printer, neither affecting the other:
    // the hidden but printable line is printed. End squares need the screen, a selection and no
    // pdfNoHandles. The colour 0xFFFFFFFF suppresses the line but not its squares.
    struct Row {
        const char* name;
        bool bVisible, bPrintable, bSelected, bPrint;
        std::int32_t lFlags;
        std::uint32_t crEdge;
        bool bLine, bSquares;
    } rows[] = {
        {"screen, unselected", true, false, false, false, 0, 0, true, false},
        {"screen, selected", true, false, true, false, 0, 0, true, true},
        {"screen, handles off", true, false, true, false, pdfNoHandles, 0, true, false},
        {"screen, hidden", false, true, true, false, 0, 0, false, false},
        {"printer, selected", false, true, true, true, 0, 0, true, false},
        {"printer, not printable", true, false, false, true, 0, 0, false, false},
        {"no colour", true, true, true, false, 0, 0xFFFFFFFF, false, true},
    };
    for (const Row& r : rows) {
        PageImage page(200, 200, 10);
        auto line = Line({-800, 0}, {800, 0}, r.bSelected);
        line->SetVisible(r.bVisible);
        line->SetPrintable(r.bPrintable);
        line->SetEdgeColor(std::int32_t(r.crEdge));
        line->Draw(page.dc(), CPoint{}, nullptr, r.bPrint, false, r.lFlags);
        EXPECT_EQ(page.At(0, 0) == kBlack, r.bLine) << r.name;
        // This point is 80 above the end, inside the square's reach of 100 but well off the thin
        // line, so blue here can come from the square alone. The next check takes the opposite
        // corner at the other end.
        EXPECT_EQ(page.At(-800, 80) == kBlue, r.bSquares) << r.name;
        EXPECT_EQ(page.At(800, -80) == kBlue, r.bSquares) << r.name;
    }
}

TEST_F(LineTest, DraggingShowsTheFrameOnly)
{
    PageImage page(200, 200, 10);
    auto line = Line({-800, 0}, {800, 0}, true);
    line->DragStart(nullptr, 0, 0, phcBody, 0);
    line->DragMouseMove(nullptr, 0, 500, CRect2{});
    line->Draw(page.dc(), CPoint{});
    // The line itself stays black at its old place until DragEnd, while a blue frame shows where
    // it would land, 500 higher.
    EXPECT_EQ(page.At(0, 0), kBlack);
    EXPECT_EQ(page.At(0, 500), kBlue);
    EXPECT_TRUE(page.IsWhite(-800, 80)); // no end squares while dragging
}

// A record with a single point can be read, so such an object can exist and has to pass through
// drawing, hit testing and dragging without a second point.
TEST_F(LineTest, TooFewPointsDrawNothingAndCannotBeHit)
{
    PageImage page(100, 100, 10);
    CPlaxLineObject line;
    line.SetVisible(true);
    line.SetShowResizeBox(true);
    line.Draw(page.dc(), CPoint{});
    line.SetPoints({{0, 0}});
    line.Draw(page.dc(), CPoint{});
    EXPECT_TRUE(page.IsWhite(0, 0));
    EXPECT_EQ(line.HitTest(nullptr, 0, 0, true), phcNone);
    line.DragStart(nullptr, 0, 0, phcBody, 0);
    // A body drag normally returns a snap offset; with fewer than two points it returns none, and
    // the end of the drag leaves the point where it was.
    EXPECT_FALSE(line.DragMouseMove(nullptr, 100, 100, CRect2{}).has_value());
    line.DragEnd(nullptr, 100, 100);
    EXPECT_EQ(line.GetPoints(), (std::vector<CPoint>{{0, 0}}));
}
