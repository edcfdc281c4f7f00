/*
 * Drives the editor window's canvas with synthetic presses, moves, releases, hovers and keys, then
 * checks the mouse mode, the selection, the undo record and the dirty flag. A press on an object
 * takes the mode from mmIdle to mmPressed and, past a threshold, to mmDragging; a press on empty
 * canvas starts mmRubberBand; an add button starts mmPlacing, and the anchoring click turns that
 * into mmSizing. A release, a creating click, Esc or a cancelling click brings the mode back to
 * mmIdle. Positions are given in document units, where Y grows upward, and turned into pixels,
 * where Y grows downward; one pixel is 10 units and 100 units are a millimetre.
 */
#include "CanvasFixture.h"
#include "docmodel/CPlaxLayer.h"
#include "editor/RubberBandOverlay.h"
#include "objects/CPlaxBarcodeObject.h"
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <array>

using FMainInteraction = CanvasFixture;

TEST_F(FMainInteraction, ADragBeginsFourPixelsFromThePressAndMovesTheObjectByThePointersDistance)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    // The centre of the rectangle, which spans 1000 to 3000 across and 1000 down to 0, so the
    // press hits the body and not a handle.
    const QPoint press = Px(2000, 500);

    // Three pixels: the press only selects.
    Press(press);
    EXPECT_EQ(window->m_lMouseMode, mmPressed);
    EXPECT_TRUE(Selected(rect));
    // The pointer is about 4.2 pixels away in a straight line, yet no drag begins: the threshold
    // is measured on each axis by itself.
    Move(press + QPoint(3, -3));
    EXPECT_EQ(window->m_lMouseMode, mmPressed);
    Release(press + QPoint(3, -3));
    EXPECT_EQ(window->m_lMouseMode, mmIdle);
    EXPECT_EQ(rect->Left(), 1000);
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());

    // Four pixels on one axis: a drag.
    const CPoint before = window->PixelToDoc(press.x(), press.y());
    // The expected shift is taken through the window's own conversion, so any rounding matches.
    // Four pixels right and seven down come to about +40 and -70 units, because document Y falls
    // as pixel Y rises.
    const CPoint after = window->PixelToDoc(press.x() + 4, press.y() + 7);
    Press(press);
    Move(press + QPoint(4, 0));
    EXPECT_EQ(window->m_lMouseMode, mmDragging);
    EXPECT_EQ(MousePointer(), vbSizeAll);
    EXPECT_EQ(QWidget::mouseGrabber(), window->wndDraw);
    EXPECT_EQ(rect->Left(), 1000) << "the object changes only when the drag ends";
    Move(press + QPoint(4, 7));
    Release(press + QPoint(4, 7));
    EXPECT_EQ(window->m_lMouseMode, mmIdle);
    EXPECT_EQ(rect->Left(), 1000 + after.X - before.X);
    EXPECT_EQ(rect->Top(), 1000 + after.Y - before.Y);
    EXPECT_EQ(rect->Width(), 2000);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotMove);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(MousePointer(), vbDefault);
    EXPECT_TRUE(rect->ShowResizeBox());

    // The record was taken before the move: undoing puts the object back.
    window->m_undoInfo.DoObjUndo(window->m_doc.get());
    EXPECT_EQ(rect->Left(), 1000);
    EXPECT_EQ(rect->Top(), 1000);
}

// Once the threshold is passed the gesture stays a drag. Returning to the starting pixel does not
// turn it back into a plain click, so the release records a move and dirties the document even
// though Left is still 1000.
TEST_F(FMainInteraction, ADragEndingWhereItBeganStillCountsAsAChange)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    const QPoint press = Px(2000, 500);
    Press(press);
    Move(press + QPoint(10, 0));
    Move(press);
    Release(press);
    EXPECT_EQ(rect->Left(), 1000);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotMove);
    EXPECT_TRUE(window->m_doc->Dirty());
}

TEST_F(FMainInteraction, DraggingWithTheGridOnLandsTheObjectOnTheGrid)
{
    window->m_envStg.FitToGrid = true;
    window->m_envStg.MouseMoveAmount = 500;
    auto rect = Add<CPlaxRectObject>(1010, 990, 2000, 1000);
    // The rectangle starts off the grid on both axes, and the drag of 23 and 17 pixels is no
    // multiple of the 50-pixel step either. Landing on multiples of 500 must therefore come from
    // snapping, and the unchanged width shows that the snap shifts the object instead of resizing
    // it.
    Drag(Px(2000, 500), Px(2000, 500) + QPoint(23, 17));
    EXPECT_EQ(rect->Left() % 500, 0);
    EXPECT_EQ(rect->Top() % 500, 0);
    EXPECT_EQ(rect->Width(), 2000);
}

// Which undo operation a drag writes depends on what was grabbed.
TEST_F(FMainInteraction, TheUndoOperationOfADragFollowsThePartGrabbed)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    auto line = AddLine(CPoint{-3000, -1000}, CPoint{-1000, -2000});
    // A barcode is already in layer 0 of the fixture's document, so it is fetched instead of
    // added. It is given a code, a place and visibility before it can be grabbed on the canvas.
    auto barcode = std::dynamic_pointer_cast<CPlaxBarcodeObject>(window->m_doc->PlaxGetFirstObjectOfLayer(0, potBarcode));
    ASSERT_TRUE(barcode);
    barcode->SetJANCode(QStringLiteral("4512345678906"));
    barcode->SetLeft(-8000);
    barcode->SetTop(8000);
    barcode->SetVisible(true);

    // One drag to try: the object, the document point of the handle to grab, the pixel offset to
    // drag it by, and the hit code and undo operation expected. The rectangle's grab point is the
    // middle of its right edge: 1000 + 2000 across, 1000 - 500 up.
    struct Row {
        std::shared_ptr<CPlaxObject> obj;
        CPoint grab;
        QPoint by;
        std::int32_t lHitCode;
        std::int32_t uot;
    } rows[] = {
        {rect, CPoint{3000, 500}, QPoint(20, 0), phcRight, uotMoveResize},
        {line, CPoint{-1000, -2000}, QPoint(10, 10), phcLineEnd, uotLinePoints},
        {barcode, CPoint{barcode->Left() + barcode->Width(), barcode->Top() - barcode->Height()}, QPoint(60, 0),
         phcBottomRight, uotBarcodeResize},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.uot);
        Select(row.obj);
        // Width serves as the common measure for all three kinds, so each offset in the table has
        // a horizontal part; a purely vertical drag would leave the inequality below unmet.
        const std::int32_t lWidth = row.obj->Width();
        const QPoint at = Px(row.grab.X, row.grab.Y);
        Drag(at, at + row.by);
        EXPECT_EQ(window->m_lHitCode, row.lHitCode);
        EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), row.uot);
        EXPECT_NE(row.obj->Width(), lWidth);
        // Undoing restores the width and also shows that the record holds the state from before
        // the resize, whichever operation it was filed under.
        window->m_undoInfo.DoObjUndo(window->m_doc.get());
        EXPECT_EQ(row.obj->Width(), lWidth);
    }
}

TEST_F(FMainInteraction, ABarcodeDraggedByAHandleShowsItsNewSizeInThePane)
{
    auto barcode = std::dynamic_pointer_cast<CPlaxBarcodeObject>(window->m_doc->PlaxGetFirstObjectOfLayer(0, potBarcode));
    barcode->SetJANCode(QStringLiteral("4512345678906"));
    barcode->SetLeft(-2000);
    barcode->SetTop(2000);
    barcode->SetVisible(true);
    Select(barcode);
    // The entries that the pane is expected to show are put into the boxes first, so that the text
    // comparisons below have something to match.
    EnsureItem(window->cbxBCMag, QStringLiteral("1.2"));
    EnsureItem(window->cbxBCRot, QStringLiteral("0"));
    const QPoint at = Px(barcode->Left() + barcode->Width(), barcode->Top() - barcode->Height());
    Drag(at, at + QPoint(60, 0));
    // The drag ends at a bar width of 120, which the pane shows divided by 100 with one decimal:
    // 1.2, the entry put into the box above.
    EXPECT_EQ(barcode->BarWidth(), 120);
    EXPECT_EQ(window->cbxBCMag->currentText(), QString::number(barcode->BarWidth() / 100.0, 'f', 1));
    EXPECT_EQ(window->txtBCHeight->text(), QString::number(barcode->FreeHeight() / 100));
    EXPECT_EQ(window->optBCHeight[1]->isChecked(), barcode->FreeHeightFlg());
    EXPECT_EQ(window->cbxBCRot->currentText(), QStringLiteral("0"));
    EXPECT_FALSE(window->m_bUpdatingPane);
}

TEST_F(FMainInteraction, EscOrTheRightButtonBeforeOrDuringADragLeaveTheObjectWithoutAnUndoRecord)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    const QPoint press = Px(2000, 500);
    // The four combinations of when the gesture is given up and how. They share one body, so each
    // row has to leave the rectangle where the next one expects it.
    const struct {
        const char* name;
        bool bDragging;
        bool bEsc;
    } rows[] = {
        {"Esc during a drag", true, true},
        {"right button during a drag", true, false},
        {"Esc before the drag begins", false, true},
        {"right button before the drag begins", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Press(press);
        if (row.bDragging)
            Move(press + QPoint(30, 30));
        ASSERT_EQ(window->m_lMouseMode, row.bDragging ? mmDragging : mmPressed);
        if (row.bEsc)
            Key(Qt::Key_Escape);
        else
            Press(press + QPoint(30, 30), 2);
        EXPECT_EQ(window->m_lMouseMode, mmIdle);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "clicks elsewhere in the window reach their targets";
        EXPECT_TRUE(Selected(rect));
        // The right press only gives the gesture up here; it must not open the context menu it
        // would bring up over an idle canvas.
        EXPECT_FALSE(window->RMenu_Top->isVisible());
        // The left button is still down when the gesture is cancelled, so more moves and a release
        // follow. They must not revive or finish it: 30 pixels would shift the rectangle by 300
        // units.
        Move(press + QPoint(30, 30));
        Release(press + QPoint(30, 30));
        EXPECT_EQ(rect->Left(), 1000);
        EXPECT_EQ(rect->Top(), 1000);
        EXPECT_FALSE(window->m_undoInfo.CanUndo());
        EXPECT_FALSE(window->m_doc->Dirty());
    }
}

TEST_F(FMainInteraction, HoveringShowsThePointerOfWhatIsUnderIt)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    auto other = Add<CPlaxRectObject>(-4000, 1000, 1000, 1000);
    Select(rect);
    auto hover = [this](const CPoint& at) {
        // Setting a pointer that none of the cases expects makes sure the value returned was set
        // by this hover and is not left over from the one before.
        SetMousePointer(vbHourglass);
        Hover(Px(at.X, at.Y));
        return MousePointer();
    };
    EXPECT_EQ(hover(CPoint{-1000, -2000}), vbDefault) << "nothing";
    EXPECT_EQ(hover(CPoint{2000, 500}), vbSizeAll) << "a body";
    EXPECT_EQ(hover(CPoint{1000, 1000}), vbCrosshair) << "a handle";

    // Over a multi-selection every hit shows the move pointer, a handle's too.
    HoldShift(true);
    // The middle of the second rectangle, clicked with Shift so that it joins the one already
    // selected.
    Press(Px(-3500, 500));
    Release(Px(-3500, 500));
    HoldShift(false);
    ASSERT_NE(Multi(), nullptr);
    ASSERT_TRUE(rect->ShowResizeBox());
    // The top right corner of the first rectangle. Its resize boxes are still shown, as asserted
    // above, so a handle really is there and the move pointer comes from the multi-selection.
    EXPECT_EQ(hover(CPoint{3000, 1000}), vbSizeAll) << "a handle";
    EXPECT_EQ(hover(CPoint{-1000, -2000}), vbDefault);

    // Placing shows the cross-hair wherever the pointer goes.
    window->tbSH_ButtonClick(QStringLiteral("AddRect"));
    EXPECT_EQ(hover(CPoint{2000, 500}), vbCrosshair);
    Key(Qt::Key_Escape);
}

TEST_F(FMainInteraction, ArrowAndSpaceKeysWhileTheButtonHoldsAnObjectLeaveItAlone)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    auto other = Add<CPlaxRectObject>(-5000, 1000, 1000, 1000);
    const QPoint press = Px(2000, 500);
    Press(press);
    // Thirty pixels down start a real drag. On an idle canvas the Right key would nudge the
    // selection and Space would select the other rectangle, so both have something to disturb
    // here.
    Move(press + QPoint(0, 30));
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    EXPECT_TRUE(Selected(rect));
    Key(Qt::Key_Escape);
    EXPECT_EQ(rect->Left(), 1000);
    EXPECT_EQ(rect->Top(), 1000);
    EXPECT_EQ(other->Left(), -5000);

    // Space before the drag begins, too: the object dragged ends up the only one selected.
    Press(press);
    Key(Qt::Key_Space);
    EXPECT_TRUE(Selected(rect));
    // This time the drag is completed, which would expose a Space that had quietly switched the
    // selection between the press and the first move.
    Move(press + QPoint(0, 30));
    Release(press + QPoint(0, 30));
    EXPECT_TRUE(Selected(rect));
    EXPECT_FALSE(other->ShowResizeBox());
}

TEST_F(FMainInteraction, ShiftClicksChangeTheSelection)
{
    auto a = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    auto b = Add<CPlaxRectObject>(-4000, 1000, 2000, 1000);
    const QPoint onA = Px(2000, 500);
    const QPoint onB = Px(-3000, 500);

    // Shift-click on the selected object drops it, and nothing drags.
    Press(onA);
    Release(onA);
    HoldShift(true);
    Press(onA);
    EXPECT_EQ(window->m_objSelected, nullptr);
    EXPECT_EQ(window->m_lMouseMode, mmIdle);
    // Shift is still held and the object is no longer selected, so a 20-pixel move, well past the
    // threshold, must find no pressed object to drag.
    Move(onA + QPoint(20, 0));
    EXPECT_EQ(window->m_lMouseMode, mmIdle);

    // Shift-clicks on two objects make a multi-selection of both.
    Press(onA);
    Release(onA);
    Press(onB);
    Release(onB);
    ASSERT_NE(Multi(), nullptr);
    EXPECT_EQ(Multi()->Count(), 2);

    // A press on a member without Shift keeps them all and drags them together, whatever
    // handle is under the pointer.
    HoldShift(false);
    Drag(onA, onA + QPoint(10, 0));
    EXPECT_EQ(window->m_lHitCode, 1);
    // Ten pixels are 100 units, and both members shift by the same amount: 1000 to 1100 and -4000
    // to -3900.
    EXPECT_EQ(a->Left(), 1100);
    EXPECT_EQ(b->Left(), -3900);
    EXPECT_NE(Multi(), nullptr);

    // Shift-click on one of two members leaves the other selected alone.
    HoldShift(true);
    // The middle of the second rectangle after the group drag: it now spans -3900 to -1900.
    Press(Px(-2900, 500));
    EXPECT_TRUE(Selected(a));
    EXPECT_FALSE(b->ShowResizeBox());
}

TEST_F(FMainInteraction, AClickOnEmptyCanvasKeepsADeletedBarcodeSelected)
{
    auto barcode = window->m_doc->PlaxGetFirstObjectOfLayer(0, potBarcode);
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    // The barcode's visibility is what decides: hidden, it stays selected after a click on empty
    // canvas; visible, it is deselected like anything else. The selection is cleared first in both
    // passes so that the second does not inherit the first one's result.
    for (bool bHidden : {true, false}) {
        window->ClearSelection(false);
        barcode->SetVisible(!bHidden);
        window->ActivateObject(barcode);
        Press(Px(-3000, -2000));
        Release(Px(-3000, -2000));
        EXPECT_EQ(Selected(barcode), bHidden);
    }
    // Any other selection goes.
    Select(rect);
    Press(Px(-3000, -2000));
    Release(Px(-3000, -2000));
    EXPECT_EQ(window->m_objSelected, nullptr);
}

TEST_F(FMainInteraction, TheRubberBandSpansAtLeastOneMillimetreAndShowsItsCorners)
{
    const QPoint start = Px(1200, -300);
    Press(start);
    EXPECT_EQ(window->m_lMouseMode, mmRubberBand);
    Move(start + QPoint(1, 0)); // 10 units across, none down
    EXPECT_EQ(window->m_rcBand.Left, 1200);
    EXPECT_EQ(window->m_rcBand.Top, -300);
    // The pointer is at 1210, level with the start. Both extents are below 100 units, so the band
    // is widened to the right and downward: 1200 + 100 and -300 - 100.
    EXPECT_EQ(window->m_rcBand.Right, 1300);
    EXPECT_EQ(window->m_rcBand.Bottom, -400);
    Move(Px(3400, -2500));
    EXPECT_EQ(Status(), QStringLiteral("(1200,-300)-(3400,-2500)"));
    Move(Px(-100, 500)); // up and to the left
    // The band is not normalised. Left and Top stay at the anchor while Right and Bottom follow
    // the pointer, so Right may be less than Left and Bottom may lie above Top; code that reads
    // the rectangle has to allow for that.
    EXPECT_EQ(window->m_rcBand.Right, -100);
    EXPECT_EQ(window->m_rcBand.Top, -300);
    EXPECT_EQ(window->m_rcBand.Bottom, 500);
    EXPECT_TRUE(window->m_bBandShown);
    Release(Px(-100, 500));
    EXPECT_EQ(window->m_lMouseMode, mmIdle);
    EXPECT_FALSE(window->m_bBandShown);
    EXPECT_EQ(window->m_rcBand.Left, 0);
    EXPECT_TRUE(Status().isEmpty());
}

TEST_F(FMainInteraction, TheRubberBandIsDrawnOverTheCanvasAndTakenAwayExactly)
{
    Add<CPlaxRectObject>(-2000, 2000, 4000, 4000)->SetBackColor(0x00FF00);
    const QImage before = window->wndDraw->grab().toImage();
    const QPoint start = Px(-3000, 3000);
    Press(start);
    Move(start + QPoint(101, 81));
    // The second move makes the band one pixel smaller each way, so the first outline has to be
    // removed cleanly. Any remnant would show up in the final comparison with the image taken
    // before the press.
    Move(start + QPoint(100, 80));
    const QImage shown = window->wndDraw->grab().toImage();
    int changed = 0;
    for (int x = start.x(); x < start.x() + 100; ++x)
        changed += shown.pixel(x, start.y()) != before.pixel(x, start.y()) ? 1 : 0;
    EXPECT_EQ(changed, 50) << "every other pixel of the top edge is inverted";
    // A pixel in the middle of the band is unchanged: the band is an outline and not a filled
    // area.
    EXPECT_EQ(shown.pixel(start.x() + 50, start.y() + 40), before.pixel(start.x() + 50, start.y() + 40));
    Release(start + QPoint(100, 80));
    EXPECT_EQ(window->wndDraw->grab().toImage(), before);
}

TEST_F(FMainInteraction, TheRubberBandFollowsThePointerWithoutTheDocumentBeingDrawnAgain)
{
    Add<CPlaxRectObject>(-2000, 2000, 4000, 4000)->SetBackColor(0x00FF00);
    const QPoint start = Px(-3000, 3000);
    Press(start);
    QApplication::processEvents();
    // Held by reference, not copied, so that the reads below see what the canvas's bitmap holds at
    // that moment.
    const QImage& bitmap = *window->wndDraw->DC().Image();
    const QPoint inside = Px(0, 0);
    const QRgb filled = bitmap.pixel(inside);
    ASSERT_NE(filled, qRgb(255, 255, 255));

    // From here on, drawing the document would only clear the canvas.
    window->m_bLoading = true;
    // The band grows and then shrinks, but reaches no further than (-1800, 2100), so it does not
    // cover the sampled point (0, 0). If that pixel changes, the document was drawn again.
    for (const QPoint& to : {start + QPoint(100, 80), start + QPoint(120, 90), start + QPoint(60, 40)}) {
        Move(to);
        QApplication::processEvents();
        EXPECT_EQ(bitmap.pixel(inside), filled);
    }
    // Whatever else the window repaints is drawn anew.
    window->wndDraw->update();
    // The repaint asked for by update() happens once events are processed. The pixel turning white
    // is also the proof that a document draw would have been noticed in the loop above.
    QApplication::processEvents();
    EXPECT_EQ(bitmap.pixel(inside), qRgb(255, 255, 255));
    window->m_bLoading = false;
    Release(start + QPoint(60, 40));
}

TEST_F(FMainInteraction, TheRubberBandSelectsTheObjectsWhollyInside)
{
    auto a = Add<CPlaxRectObject>(1000, 1000, 1000, 1000);
    auto b = Add<CPlaxRectObject>(3000, 1000, 1000, 1000);
    auto c = Add<CPlaxRectObject>(3000, -2000, 1000, 1000);

    // A press and release without moving selects nothing, and drops the selection.
    Select(c);
    Press(Px(500, 1500));
    Release(Px(500, 1500));
    EXPECT_EQ(window->m_objSelected, nullptr);

    // One object alone becomes the single selection.
    Drag(Px(500, 1500), Px(2500, -500));
    EXPECT_TRUE(Selected(a));

    // Two form a multi-selection.
    Drag(Px(500, 1500), Px(4500, -500));
    ASSERT_NE(Multi(), nullptr);
    EXPECT_EQ(Multi()->Count(), 2);
    EXPECT_TRUE(b->ShowResizeBox());

    // With Shift, what the band holds joins the selection.
    Select(c);
    HoldShift(true);
    Drag(Px(500, 1500), Px(2500, -500));
    ASSERT_NE(Multi(), nullptr);
    EXPECT_TRUE(Multi()->Exists(a.get()));
    // The third rectangle lies outside the band and is a member only because Shift kept the
    // earlier selection.
    EXPECT_TRUE(Multi()->Exists(c.get()));
}

// Placing a new object: an add button, the anchoring click, the outline, the creating click.
TEST_F(FMainInteraction, PlacingARectangleByTwoClicks)
{
    window->tbSH_ButtonClick(QStringLiteral("AddRect"));
    EXPECT_EQ(window->m_lMouseMode, mmPlacing);
    Press(Px(1000, 1000));
    EXPECT_EQ(window->m_lMouseMode, mmSizing);
    EXPECT_EQ(Status(), QStringLiteral("四角形の大きさを決定してください。"));
    // The pointer is 30 units right of the anchor and 100 below it. The width is raised to the
    // minimum of 100 while the height is kept, so the right side lies at 1100.
    Move(Px(1030, 900));
    const std::vector<CPoint>& pt = window->m_ptAdd;
    // In a rectangle's outline, entries 2 to 5 are the corners, starting at the anchor and going
    // down the left side, across the bottom and up the right side.
    ASSERT_EQ(pt.size(), 6u);
    EXPECT_EQ(pt[2].X, 1000);
    EXPECT_EQ(pt[2].Y, 1000);
    EXPECT_EQ(pt[3].X, 1000);
    EXPECT_EQ(pt[3].Y, 900);
    EXPECT_EQ(pt[4].X, 1100);
    EXPECT_EQ(pt[5].Y, 1000);

    // The creating click's own position is not used.
    Press(Px(5000, -5000));
    EXPECT_EQ(window->m_lMouseMode, mmIdle);
    auto* rect = dynamic_cast<CPlaxRectObject*>(window->m_objSelected.get());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Left(), 1000);
    EXPECT_EQ(rect->Top(), 1000);
    EXPECT_EQ(rect->Width(), 100);
    EXPECT_EQ(rect->Height(), 100);
    EXPECT_TRUE(rect->Visible());
    EXPECT_TRUE(rect->Printable());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotAdd);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(MousePointer(), vbDefault);
    EXPECT_TRUE(Status().isEmpty());
    EXPECT_TRUE(window->m_doc->GetLayer(3)->IsTopMostObject(rect));
}

// Between the two clicks the button is up: the outline follows the pointer's plain moves.
TEST_F(FMainInteraction, TheOutlineOfANewRectangleIsDrawnAtEachPointerPosition)
{
    const QRgb blue = qRgb(0, 0, 255);
    // The outline's pen at a pixel of an edge, give or take the pen's rounding.
    auto onOutline = [blue](const QImage& shown, const QPoint& px) {
        // Searches the three by three pixels around the point, so that an edge rounded one pixel
        // to either side still counts.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (shown.pixel(px + QPoint(dx, dy)) == blue)
                    return true;
        return false;
    };
    Click(window->tbSH, QStringLiteral("AddRect"));
    ASSERT_EQ(window->m_lMouseMode, mmPlacing);
    Click(Px(-2000, 1000));
    ASSERT_EQ(window->m_lMouseMode, mmSizing);

    // The middles of the edges of the outline from the anchor to each corner.
    auto middles = [this](std::int32_t x, std::int32_t y) {
        // The anchor is (-2000, 1000). For the pointer at (1000, -1000) this gives the top edge's
        // middle (-500, 1000), the bottom's (-500, -1000), the left's (-2000, 0) and the right's
        // (1000, 0).
        return std::array<QPoint, 4>{Px((x - 2000) / 2, 1000), Px((x - 2000) / 2, y), Px(-2000, (1000 + y) / 2),
                                     Px(x, (1000 + y) / 2)};
    };
    Hover(Px(1000, -1000));
    QImage shown = window->wndDraw->grab().toImage();
    for (const QPoint& px : middles(1000, -1000))
        EXPECT_TRUE(onOutline(shown, px)) << px.x() << "," << px.y();
    EXPECT_FALSE(onOutline(shown, Px(-500, 0)));

    Hover(Px(-500, 0));
    shown = window->wndDraw->grab().toImage();
    for (const QPoint& px : middles(-500, 0))
        EXPECT_TRUE(onOutline(shown, px)) << px.x() << "," << px.y();
    EXPECT_FALSE(onOutline(shown, Px(1000, 0))) << "the former right edge is gone";
    EXPECT_FALSE(onOutline(shown, Px(-1250, -1000))) << "the former bottom edge is gone";

    Click(Px(3000, -3000));
    auto* rect = dynamic_cast<CPlaxRectObject*>(window->m_objSelected.get());
    ASSERT_NE(rect, nullptr);
    // The size comes from the last hover at (-500, 0): 2000 - 500 across and 1000 down. The
    // creating click at (3000, -3000) does not enlarge it.
    EXPECT_EQ(rect->Width(), 1500);
    EXPECT_EQ(rect->Height(), 1000);
}

// A new text box is selected like any other: the face box shows its face.
TEST_F(FMainInteraction, ANewTextBoxShowsItsFaceInTheFaceBox)
{
    for (const char* key : {"AddTextH", "AddTextV"}) {
        Click(window->tbTX, QString::fromLatin1(key));
        Click(Px(-1000, 1000));
        Hover(Px(1000, -500));
        Click(Px(1000, -500));
        auto* text = dynamic_cast<CPlaxTextObject*>(window->m_objSelected.get());
        ASSERT_NE(text, nullptr) << key;
        // An index of at least 0 means that an entry of the list is chosen, not merely that the
        // right text stands in the box.
        EXPECT_GE(window->cbxTXFontName->currentIndex(), 0) << key;
        EXPECT_EQ(window->cbxTXFontName->currentText(), text->FontName()) << key;
        window->ClearSelection(true);
    }
}

TEST_F(FMainInteraction, TheOutlineFollowsThePointerByKind)
{
    struct Row {
        const char* name;
        const char* key;
        CPoint anchor;
        CPoint pointer;
        // The key state sent with the move. With 1, a line to (500, -500) is a tie and turns
        // horizontal, while an ellipse becomes a circle of the smaller radius, 200. With 2, a line
        // to (200, 600) is steep and turns vertical. With 4, a rectangle takes its shorter side,
        // 300, both ways.
        std::int32_t Shift;
        bool bGrid;
        // The entry of the window's outline points to compare. On the 500 grid the anchor (1240,
        // 760) snaps to (1000, 1000); a pointer at (1100, 950) snaps to the same place, so the
        // opposite corner is pushed one step away to (1500, 500).
        std::size_t point;
        CPoint expected;
    } rows[] = {
        // A line within 100 units of its start jumps to 100 units diagonally in the
        // pointer's quadrant.
        {"short line", "AddLine", {0, 0}, {-30, 20}, 0, false, 1, {-100, 100}},
        // Level with the anchor: to the right and downward.
        {"level line", "AddLine", {0, 0}, {0, 0}, 0, false, 1, {100, -100}},
        {"line held equal", "AddLine", {0, 0}, {500, -500}, 1, false, 1, {500, 0}},
        {"line held steep", "AddLine", {0, 0}, {200, 600}, 2, false, 1, {0, 600}},
        {"rectangle held square", "AddRect", {0, 0}, {800, -300}, 4, false, 4, {300, -300}},
        {"grid anchor and minimum", "AddRect", {1240, 760}, {1300, 700}, 0, true, 2, {1000, 1000}},
        {"grid minimum extent", "AddRect", {1240, 760}, {1100, 950}, 0, true, 4, {1500, 500}},
        {"ellipse radius", "AddEllipse", {0, 0}, {300, 200}, 0, false, 2, {-300, 200}},
        {"circle", "AddEllipse", {0, 0}, {300, 200}, 1, false, 3, {200, -200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window->m_envStg.FitToGrid = row.bGrid;
        window->m_envStg.MouseMoveAmount = 500;
        window->tbSH_ButtonClick(QString::fromLatin1(row.key));
        Press(Px(row.anchor.X, row.anchor.Y));
        Move(Px(row.pointer.X, row.pointer.Y), row.Shift);
        EXPECT_EQ(window->m_ptAdd[row.point].X, row.expected.X);
        EXPECT_EQ(window->m_ptAdd[row.point].Y, row.expected.Y);
        // Drops the outline without creating anything, so the next row starts from mmIdle.
        Key(Qt::Key_Escape);
        EXPECT_EQ(window->m_lMouseMode, mmIdle);
    }
}

TEST_F(FMainInteraction, AnEllipseStopsGrowingAtTheEdgeOfTheDrawingArea)
{
    window->tbSH_ButtonClick(QStringLiteral("AddEllipse"));
    window->m_rcPaper.Offset(45000, 0); // the view near the right edge of the area
    Press(Px(47000, 0));
    // The anchor is the centre, so a pointer 1500 units to the right makes the ellipse span 45500
    // to 48500, inside the area's edge at 50000.
    Move(Px(48500, 1000));
    EXPECT_EQ(window->m_ptAdd[3].X, 48500);
    Move(Px(51000, 3000));
    // A radius of 4000 would reach 51000. The outline is refused as a whole: the height, which
    // would have fitted, stays at 1000 as well.
    EXPECT_EQ(window->m_ptAdd[3].X, 48500) << "the last outline that fitted stays";
    EXPECT_EQ(window->m_ptAdd[2].Y, 1000);
}

TEST_F(FMainInteraction, AnEllipseAnchoredWhereNoOutlineFitsIsNotCreated)
{
    window->m_rcPaper.Offset(50000 - window->m_rcPaper.Right, 0); // the view at the area's right edge
    const std::int32_t lCount = window->m_doc->GetLayer(3)->ObjCount();
    window->tbSH_ButtonClick(QStringLiteral("AddEllipse"));
    // Only 50 units remain to the right of the centre. The pointer used below is 40 units away,
    // which alone would end inside the area, so the refusal comes from the smallest radius being
    // wider than the room left.
    Press(Px(49950, 0));
    ASSERT_EQ(window->m_lMouseMode, mmSizing);
    Press(Px(49990, -500)); // before any move
    Move(Px(49990, -500));
    Press(Px(49990, -500));
    // A creating click that cannot create leaves the placement running, with no object, undo
    // record or dirty flag, and Esc is what ends it.
    EXPECT_EQ(window->m_lMouseMode, mmSizing);
    EXPECT_EQ(window->m_doc->GetLayer(3)->ObjCount(), lCount);
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());
    Key(Qt::Key_Escape);
    EXPECT_EQ(window->m_lMouseMode, mmIdle);
}

TEST_F(FMainInteraction, AClickOutsideTheViewGivesThePlacementUp)
{
    window->tbTX_ButtonClick(QStringLiteral("AddTextH"));
    EXPECT_EQ(QWidget::mouseGrabber(), window->wndDraw);
    // A point outside the canvas widget. The canvas holds the mouse grab while placing, which is
    // how such a click reaches it at all.
    Press(QPoint(-30, -30));
    EXPECT_EQ(window->m_lMouseMode, mmIdle);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(MousePointer(), vbDefault);
    EXPECT_TRUE(Status().isEmpty());
    EXPECT_EQ(window->m_objSelected, nullptr);
}

TEST_F(FMainInteraction, ACreatingClickBeforeAnyMoveSizesTheObjectFromWhereItIs)
{
    window->tbTX_ButtonClick(QStringLiteral("AddTextV"));
    Press(Px(-2000, 1000));
    // No move has set an outline yet, so this click supplies the size itself: from (-2000, 1000)
    // to (-1000, 500) is 1000 by 500. After a move, the click's own position is ignored.
    Press(Px(-1000, 500));
    auto* text = dynamic_cast<CPlaxTextObject*>(window->m_objSelected.get());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->Vertical());
    EXPECT_EQ(text->Left(), -2000);
    EXPECT_EQ(text->Top(), 1000);
    EXPECT_EQ(text->Width(), 1000);
    EXPECT_EQ(text->Height(), 500);
}

TEST_F(FMainInteraction, ArrowKeysMoveTheSelectionByAPixelOrOntoTheKeyGrid)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    Select(rect);
    Key(Qt::Key_Right);
    EXPECT_EQ(rect->Left(), 1000 + kUnitsPerPixel);
    SetView();
    Key(Qt::Key_Up);
    EXPECT_EQ(rect->Top(), 1000 + kUnitsPerPixel);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotMove);
    EXPECT_TRUE(window->m_doc->Dirty());

    SetView();
    window->m_envStg.FitToGrid = true;
    window->m_envStg.KeyMoveAmount = 300;
    Key(Qt::Key_Down);
    // Only Down is pressed, yet both coordinates land on the 300-unit key grid, since Left and Top
    // both start at 1010.
    EXPECT_EQ(rect->Left() % 300, 0);
    EXPECT_EQ(rect->Top() % 300, 0);
    EXPECT_LT(rect->Top(), 1010);

    // Never past the edge of the drawing area.
    SetView();
    window->m_envStg.FitToGrid = false;
    // The right side is at 49995, so a full step of 10 units would end at 50005. The move is cut
    // short at the edge, give or take one unit of rounding.
    rect->SetLeft(47995);
    Key(Qt::Key_Right);
    EXPECT_NEAR(rect->Left() + rect->Width(), 50000, 1);
}

TEST_F(FMainInteraction, SpaceWalksThroughTheObjectsOfTheSelectedKind)
{
    auto back = Add<CPlaxTextObject>(0, 0, 1000, 500);
    auto middle = Add<CPlaxTextObject>(0, 2000, 1000, 500);
    auto front = Add<CPlaxTextObject>(0, 4000, 1000, 500);
    // Objects added later lie further in front, so Space goes from the last one added toward the
    // first.
    Select(front);
    Key(Qt::Key_Space);
    EXPECT_TRUE(Selected(middle));
    Key(Qt::Key_Space);
    EXPECT_TRUE(Selected(back));
    Key(Qt::Key_Space);
    EXPECT_TRUE(Selected(front)) << "from the back it wraps to the front";
    Key(Qt::Key_Space, 1);
    EXPECT_TRUE(Selected(back)) << "Shift walks toward the front, wrapping to the back";

    // A barcode does not walk.
    auto barcode = window->m_doc->PlaxGetFirstObjectOfLayer(0, potBarcode);
    window->ActivateObject(barcode);
    // The handler takes the key code by reference and sets it to 0 to mark the key as used up,
    // even though the barcode stays selected.
    std::int32_t KeyCode = Qt::Key_Space;
    window->wndDraw_KeyDown(KeyCode, 0);
    EXPECT_EQ(KeyCode, 0);
    EXPECT_TRUE(Selected(barcode));
}

TEST_F(FMainInteraction, TheContextMenuServesTextsShapesAndPictures)
{
    auto back = Add<CPlaxTextObject>(0, 0, 1000, 500);
    auto front = Add<CPlaxTextObject>(0, 2000, 1000, 500);
    Press(Px(500, 1750), 2);
    EXPECT_TRUE(Selected(front));
    EXPECT_TRUE(window->RMenu_Top->isVisible());
    // The clicked text is already in front of the other, so the two forward commands are disabled
    // and the two backward ones stay available.
    EXPECT_FALSE(window->RM_TopMost->isEnabled());
    EXPECT_FALSE(window->RM_Front->isEnabled());
    EXPECT_TRUE(window->RM_Back->isEnabled());
    EXPECT_TRUE(window->RM_Bottom->isEnabled());
    // Hidden by hand so that the next visibility check can only be met by the menu opening again.
    window->RMenu_Top->hide();

    // A right click on empty canvas opens it for the text still selected.
    Press(Px(-3000, -2000), 2);
    EXPECT_TRUE(window->RMenu_Top->isVisible());
    window->RMenu_Top->hide();

    // A barcode is selected but has no menu.
    auto barcode = window->m_doc->PlaxGetFirstObjectOfLayer(0, potBarcode);
    barcode->SetVisible(true);
    std::dynamic_pointer_cast<CPlaxBarcodeObject>(barcode)->SetJANCode(QStringLiteral("4512345678906"));
    barcode->SetLeft(-8000);
    barcode->SetTop(8000);
    Press(Px(barcode->Left() + 100, barcode->Top() - 100), 2);
    EXPECT_TRUE(Selected(barcode));
    EXPECT_FALSE(window->RMenu_Top->isVisible());

    // With a multi-selection nothing happens.
    window->ClearSelection(false);
    window->AddToSelection(back, false, false);
    window->AddToSelection(front, false, false);
    Press(Px(500, 250), 2);
    EXPECT_NE(Multi(), nullptr);
    EXPECT_FALSE(window->RMenu_Top->isVisible());
}

TEST_F(FMainInteraction, ADragNearTheEdgeScrollsTheViewUntilTheRelease)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    // Bars that match the view, which they move when they change.
    window->scrDrawH->setRange(0, 10000);
    window->scrDrawH->setSingleStep(7);
    // Bar values count tens of units from the edge of the area, -50000 on the left. The vertical
    // bar runs from the top instead, because document Y grows upward while bar values grow
    // downward.
    window->scrDrawH->setValue((window->m_rcPaper.Left + 50000) / 10);
    window->scrDrawV->setRange(0, 10000);
    window->scrDrawV->setValue((50000 - window->m_rcPaper.Top) / 10);
    const int h0 = window->scrDrawH->value();
    const int v0 = window->scrDrawV->value();
    const QPoint press = Px(2000, 500);
    const QPoint edge(window->wndDraw->width() - 5, press.y());
    // The scroll step looks at the real cursor, not at the position in the synthetic events, so
    // the cursor has to be placed as well.
    QCursor::setPos(window->wndDraw->mapToGlobal(edge));
    Press(press);
    Move(press + QPoint(10, 0));
    EXPECT_FALSE(window->timerDrag->isActive());
    Move(edge);
    EXPECT_TRUE(window->timerDrag->isActive());
    EXPECT_EQ(window->timerDrag->interval(), 250);
    // A step moves the bar by twice its single step: 2 x 7 = 14. It happens with the move itself,
    // without waiting 250 ms for the timer.
    EXPECT_EQ(window->scrDrawH->value(), h0 + 14) << "the first step runs at once";
    EXPECT_EQ(window->scrDrawV->value(), v0);
    window->timerDrag_Timer();
    EXPECT_EQ(window->scrDrawH->value(), h0 + 28);

    // Away from the edges the steps do nothing.
    QCursor::setPos(window->wndDraw->mapToGlobal(press));
    window->timerDrag_Timer();
    EXPECT_EQ(window->scrDrawH->value(), h0 + 28);
    Release(press);
    EXPECT_FALSE(window->timerDrag->isActive());

    // In auto zoom the timer stops itself.
    window->timerDrag->start();
    window->m_bAutoZoom = true;
    window->timerDrag_Timer();
    EXPECT_FALSE(window->timerDrag->isActive());
}

TEST_F(FMainInteraction, ADragGivenUpNearTheEdgeStopsScrollingAtOnce)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    window->scrDrawH->setRange(0, 10000);
    window->scrDrawH->setValue((window->m_rcPaper.Left + 50000) / 10);
    const QPoint press = Px(2000, 500);
    const QPoint edge(window->wndDraw->width() - 5, press.y());
    QCursor::setPos(window->wndDraw->mapToGlobal(edge));
    for (const bool bEsc : {true, false}) {
        SCOPED_TRACE(bEsc ? "Esc" : "right button");
        Press(press);
        // The pressed pixel is not worked out again for the second pass, although the first has
        // scrolled the view; it has to remain over the rectangle.
        Move(press + QPoint(10, 0));
        Move(edge);
        ASSERT_TRUE(window->timerDrag->isActive());
        if (bEsc)
            Key(Qt::Key_Escape);
        else
            Press(edge, 2);
        ASSERT_EQ(window->m_lMouseMode, mmIdle);
        EXPECT_FALSE(window->timerDrag->isActive()) << "the button is still held at the edge";
        Release(edge);
        EXPECT_EQ(rect->Left(), 1000);
    }
}

TEST_F(FMainInteraction, TheFirstScrollStepOfADragLeavesTheObjectUnderThePointer)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    window->scrDrawH->setRange(0, 10000);
    window->scrDrawH->setSingleStep(7);
    window->scrDrawH->setValue((window->m_rcPaper.Left + 50000) / 10);
    const QPoint press = Px(2000, 500);
    const QPoint edge(window->wndDraw->width() - 5, press.y());
    QCursor::setPos(window->wndDraw->mapToGlobal(edge));
    // The document point under the press has to be read before the view scrolls, since the same
    // pixel stands for another point afterwards.
    const CPoint down = window->PixelToDoc(press.x(), press.y());
    const std::int32_t lLeft = window->m_rcPaper.Left;
    Press(press);
    Move(press + QPoint(10, 0));
    Move(edge);
    ASSERT_NE(window->m_rcPaper.Left, lLeft) << "the view has scrolled";
    Release(edge);
    // The shift is the distance between document points, each converted with the view of its own
    // moment, so it includes the scrolled amount. Counting only the pixels travelled would leave
    // the object behind the pointer.
    EXPECT_EQ(rect->Left(), 1000 + window->PixelToDoc(edge.x(), edge.y()).X - down.X);
}

TEST_F(FMainInteraction, TheCanvasTakingTheFocusOrANewObjectEndsTheTypingUndoOfThePaneBoxes)
{
    window->txtTXInput->insertPlainText(QStringLiteral("abc"));
    ASSERT_TRUE(window->txtTXInput->document()->isUndoAvailable());
    window->wndDraw_GotFocus();
    EXPECT_FALSE(window->txtTXInput->document()->isUndoAvailable());

    // Text is inserted again because the focus change has just emptied the undo history; without
    // it the last check would pass on its own.
    window->txtTXInput->insertPlainText(QStringLiteral("abc"));
    window->tbSH_ButtonClick(QStringLiteral("AddLine"));
    Press(Px(0, 0));
    Press(Px(1000, 0));
    ASSERT_NE(dynamic_cast<CPlaxLineObject*>(window->m_objSelected.get()), nullptr);
    EXPECT_FALSE(window->txtTXInput->document()->isUndoAvailable());
}
