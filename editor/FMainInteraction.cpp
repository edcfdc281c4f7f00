/*
 * Turns mouse, keyboard and timer input on the canvas into changes of the document. m_lMouseMode
 * steers it: a left press on an object leads from pressed to dragging, a press on empty space
 * starts a rubber band, and a placement takes two clicks, first the anchor and then the size.
 * m_ptAdd holds the points of the outline or band in progress, and m_objDragging the object or
 * collection that a press picked up. Document coordinates have Y growing upwards, so Top is the
 * larger value. A path that grabs the mouse has to end with the grab released and the mode back at
 * idle.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "docmodel/ProcessState.h"
#include "docmodel/SystemServices.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "editor/MouseMasks.h"
#include "editor/PaneKind.h"
#include "editor/RubberBandOverlay.h"
#include "objects/Bounds.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include "objects/RotationGeometry.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/KeyState.h"
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kDragThreshold = 4;   // pixels from the press before a drag begins
constexpr int kScrollEdge = 16;        // pixels from the canvas edge that scroll a drag
constexpr int kScrollInterval = 250;   // milliseconds between auto-scroll steps
// Limit on either side of the origin for moves and new ellipses. Document units are hundredths of
// a millimetre, so 50000 is 500 mm.
constexpr std::int32_t kAreaLimit = 50000;
// Extents below this count as too short: SizeOutline replaces them, FollowRubberBand raises them
// to it.
constexpr std::int32_t kMinExtent = 100;
constexpr std::int32_t kMaxExtent = 70000;

// The layer whose objects a pane's kind walks through and orders: texts theirs, shapes and
// pictures the one they share; -1 for the barcode, the QR code and a multi-selection.
std::int32_t LayerOfPane(PaneKind kind)
{
    // With -1, ShowContextMenu opens no menu and SelectNeighbour does not wrap round.
    return kind == pkText ? 2 : (kind == pkShape || kind == pkImage) ? 3 : -1;
}

std::int32_t Distance(std::int32_t a, std::int32_t b) { return std::abs(ckSub(a, b)); }

// The point d units from the anchor on each axis, in the pointer's directions.
CPoint Away(const CPoint& anchor, std::int32_t sx, std::int32_t w, std::int32_t sy, std::int32_t h)
{
    // From (1000, 2000) with sx -1, w 300, sy -1 and h 500 this gives (700, 1500), which is left
    // of and below the anchor.
    return CPoint{ckAdd(anchor.X, sx * w), ckAdd(anchor.Y, sy * h)};
}

} // namespace

// wndDraw must exist before this runs, because the overlay is built on it. The timer is only
// prepared here; a drag near the canvas edge starts it.
void FMain::ConnectInteraction()
{
    timerDrag = new QTimer(this);
    timerDrag->setInterval(kScrollInterval);
    connect(timerDrag, &QTimer::timeout, this, [this] { RunGuarded([this] { timerDrag_Timer(); }); });
    m_bandOverlay = new RubberBandOverlay(wndDraw);
    RMenu_Top = new QMenu(this);
    RM_TopMost = RMenu_Top->addAction(QStringLiteral("最前面へ移動"));
    RM_Bottom = RMenu_Top->addAction(QStringLiteral("最背面へ移動"));
    RM_Front = RMenu_Top->addAction(QStringLiteral("前面へ移動"));
    RM_Back = RMenu_Top->addAction(QStringLiteral("背面へ移動"));
}

void FMain::CaptureCanvasMouse()
{
    wndDraw->grabMouse();
}

void FMain::ReleaseCanvasMouse()
{
    // EndInteraction also comes here from modes that took no grab, so the canvas lets go only when
    // it is the current grabber.
    if (QWidget::mouseGrabber() == wndDraw)
        wndDraw->releaseMouse();
}

void FMain::wndDraw_MouseDown(std::int32_t Button, std::int32_t Shift, double X, double Y)
{
    if (QApplication::focusWidget() != wndDraw)
        wndDraw->setFocus(Qt::MouseFocusReason);
    if (!HasDocument())
        return;
    // Button is a bit mask with 1 for left and 2 for right; when both bits are set the left one
    // wins.
    if (Button & 1)
        LeftPress(Shift, X, Y);
    else if (Button & 2)
        RightPress(X, Y);
}

// What a left press means depends on the mode: it is ignored during a drag, anchors or completes a
// placement, and otherwise picks an object or starts a rubber band.
void FMain::LeftPress(std::int32_t Shift, double X, double Y)
{
    const CPoint p = PixelToDoc(X, Y);
    switch (m_lMouseMode) {
    case mmDragging:
        return;
    case mmPlacing:
        AnchorPlacement(p);
        return;
    case mmSizing:
        // A click that comes before any pointer move sizes the outline from where it is. An
        // ellipse anchored too near the edge of the drawing area has no outline that fits, and
        // nothing to create.
        if (!m_bAddOutlined)
            SizeOutline(p, Shift);
        if (m_bAddOutlined)
            CreatePlacedObject();
        return;
    default:
        break;
    }
    Dc& dc = wndDraw->DC();
    // The code is kept beyond this press: DragStart receives it to know what is being dragged, and
    // EndDrag chooses the kind of undo step by it.
    m_lHitCode = m_doc->HitTest(&dc, p.X, p.Y, false);
    if (m_lHitCode == 0) {
        StartRubberBand(p);
        return;
    }
    const std::shared_ptr<CPlaxObject> obj = m_doc->GetObjectFromPoint(&dc, p.X, p.Y);
    // A hit without an object at the point counts as a press on nothing: the selection goes, and
    // no rubber band starts.
    if (!obj) {
        ClearSelection(true);
        UpdateControls();
        return;
    }
    PressOnObject(obj, X, Y, p);
}

// Settles the selection first and then arms a drag of whatever is selected. Shift toggles the
// object in or out of the selection; without Shift an object outside the selection replaces it,
// while a member of a multi-selection leaves it whole so that the group can be dragged.
void FMain::PressOnObject(const std::shared_ptr<CPlaxObject>& obj, double X, double Y, const CPoint& p)
{
    const bool bShift = IsShiftDown();
    auto* multi = dynamic_cast<CPlaxObjectCollection*>(m_objSelected.get());
    if (IsSameObj(m_objSelected.get(), obj.get())) {
        // Shift on the object that is the whole selection deselects it. The mode stays as it was,
        // since nothing is left to drag.
        if (bShift) {
            ClearSelection(true);
            return;
        }
    } else if (bShift && multi && multi->Exists(obj.get())) {
        multi->RemoveOne(obj.get());
        obj->SetShowResizeBox(false);
        // A collection of one is not kept: the remaining object becomes the plain selection again,
        // so that its own pane can serve it.
        if (multi->Count() == 1)
            m_doc->PlaxSelectObject(multi->GetPlaxObject(0), true);
        else
            wndDraw->update();
    } else if (bShift) {
        AddToSelection(obj, false, true);
    } else if (!(multi && multi->Exists(obj.get()))) {
        ActivateObject(obj);
    }
    // The drag takes the selection, not obj: after a Shift press this may be a collection, or what
    // is left of one.
    m_objDragging = m_objSelected;
    m_lMouseMode = mmPressed;
    // A collection can only be moved, so whatever part of a member was hit, the code becomes 1,
    // the one for a move.
    if (IsCollection(m_objDragging.get()))
        m_lHitCode = 1;
    // The press is kept twice: in document units as the start point for DragStart, and in pixels
    // so that the drag threshold is the same at any zoom.
    m_ptDown = p;
    m_ptDownPx = CPoint{rnd(X), rnd(Y)};
}

// With Shift the selection stays, because EndRubberBand then adds the objects found to it.
void FMain::StartRubberBand(const CPoint& p)
{
    if (!IsShiftDown()) {
        // A deleted barcode or QR code is only hidden, and stays selected so that it can be
        // given a new code.
        const CPlaxObject* sel = m_objSelected.get();
        const PaneKind kind = PaneKindOf(sel);
        const bool bHiddenCode = sel && !sel->Visible() && (kind == pkBarcode || kind == pkQRCode);
        if (!bHiddenCode)
            ClearSelection(true);
    }
    // Both ends start at the press; element 0 stays there as the anchor that FollowRubberBand
    // measures from.
    m_ptAdd.assign(2, p);
    SetStatusText(QString());
    m_lMouseMode = mmRubberBand;
    UpdateControls();
    // Also empties m_rcBand, so that a release without a move does not search the rectangle of an
    // earlier band.
    EraseRubberBand();
}

// A right press gives up a pending or running drag without opening the menu. At idle it selects
// the object under the pointer and opens the menu; in the placement and rubber band modes it does
// nothing.
void FMain::RightPress(double X, double Y)
{
    switch (m_lMouseMode) {
    case mmPressed:
        m_lMouseMode = mmIdle;
        UpdateControls();
        return;
    case mmDragging:
        // The canvas lets the mouse go, or every later click anywhere in the window would
        // come to it.
        CancelDrag();
        ReleaseCanvasMouse();
        m_lMouseMode = mmIdle;
        UpdateControls();
        wndDraw->update();
        return;
    case mmIdle:
        break;
    default:
        return;
    }
    if (IsCollection(m_objSelected.get()))
        return;
    const CPoint p = PixelToDoc(X, Y);
    const std::shared_ptr<CPlaxObject> obj = m_doc->GetObjectFromPoint(&wndDraw->DC(), p.X, p.Y);
    // The object under the pointer is selected first, since the menu serves the selection. A press
    // on empty space keeps the selection and opens the menu for it.
    if (obj && !IsSameObj(obj.get(), m_objSelected.get()))
        ActivateObject(obj);
    ShowContextMenu(X, Y);
}

void FMain::ShowContextMenu(double X, double Y)
{
    // The menu serves texts, shapes and pictures, each in the layer that holds it.
    const CPlaxObject* sel = m_objSelected.get();
    const std::int32_t lLayer = LayerOfPane(PaneKindOf(sel));
    if (lLayer < 0)
        return;
    const std::shared_ptr<CPlaxLayer> layer = m_doc->GetLayer(lLayer);
    // An object already at the front cannot go further forward, so both forward commands are
    // greyed, and likewise both backward ones at the back. The only object of a layer gets all
    // four greyed.
    const bool bFront = layer->IsTopMostObject(sel);
    const bool bBack = layer->IsBottomObject(sel);
    RM_TopMost->setEnabled(!bFront);
    RM_Front->setEnabled(!bFront);
    RM_Back->setEnabled(!bBack);
    RM_Bottom->setEnabled(!bBack);
    // Handles pending events, such as the repaint after a change of selection, before the menu
    // opens.
    QApplication::processEvents();
    RMenu_Top->popup(wndDraw->mapToGlobal(QPoint(rnd(X), rnd(Y))));
}

// First click of a placement: fixes the anchor and goes on to sizing. A click off the paper gives
// the placement up; a click exactly on the paper's edge still counts as inside.
void FMain::AnchorPlacement(const CPoint& p)
{
    if (p.Y > m_rcPaper.Top || p.X > m_rcPaper.Right || p.X < m_rcPaper.Left || p.Y < m_rcPaper.Bottom) {
        EndInteraction();
        return;
    }
    // The sizes match the indexes SizeOutline writes: a box has the anchor, the opposite corner
    // and four ordered corners; a line its two ends; an ellipse its centre, the point sized to,
    // and the top left and bottom right of its box.
    switch (m_lAddType) {
    case typTextH:
    case typTextV:
    case typRect:
        m_ptAdd.assign(6, CPoint{});
        break;
    case typLine:
        m_ptAdd.assign(2, CPoint{});
        break;
    case typEllipse:
        m_ptAdd.assign(4, CPoint{});
        break;
    default:
        return;
    }
    CSize off;
    // The paper test above uses the raw click, and snapping only shifts the anchor afterwards.
    // Without the grid, off adds nothing.
    if (m_envStg.FitToGrid)
        GetSnapOffset(off, p, m_envStg.MouseMoveAmount);
    m_ptAdd[0] = CPoint{ckAdd(p.X, off.CX), ckAdd(p.Y, off.CY)};
    // No outline belongs to this anchor yet; LeftPress checks the flag before it creates anything.
    m_bAddOutlined = false;
    SetStatusText(m_lAddType == typLine ? QStringLiteral("線の終点をクリックしてください。")
                                        : m_strAddName + QStringLiteral("の大きさを決定してください。"));
    m_lMouseMode = mmSizing;
    UpdateControls();
}

// Second click of a placement: builds the object from the points SizeOutline left in m_ptAdd, so
// m_bAddOutlined must be true here.
void FMain::CreatePlacedObject()
{
    std::shared_ptr<CPlaxObject> obj;
    // Takes the top left and bottom right corners. From (1000, 5000) and (3000, 2000) come Left
    // 1000, Top 5000, width 2000 and height 3000.
    auto box = [](CPlaxObject& o, const CPoint& a, const CPoint& b) {
        o.SetLeft(a.X);
        o.SetTop(a.Y);
        o.SetWidth(Distance(b.X, a.X));
        o.SetHeight(Distance(b.Y, a.Y));
    };
    switch (m_lAddType) {
    case typTextH:
    case typTextV: {
        auto text = std::make_shared<CPlaxTextObject>();
        text->SetVertical(m_lAddType == typTextV);
        box(*text, m_ptAdd[2], m_ptAdd[4]);
        obj = text;
        break;
    }
    case typLine: {
        auto line = std::make_shared<CPlaxLineObject>();
        line->SetPoints({m_ptAdd[0], m_ptAdd[1]});
        obj = line;
        break;
    }
    case typRect:
        obj = std::make_shared<CPlaxRectObject>();
        box(*obj, m_ptAdd[2], m_ptAdd[4]);
        break;
    case typEllipse:
        obj = std::make_shared<CPlaxEllipseObject>();
        // An ellipse keeps its bottom right corner at index 3, where a box has it at 4.
        box(*obj, m_ptAdd[2], m_ptAdd[3]);
        break;
    default:
        break;
    }
    // The interaction ends before the object is added, so the mouse is free and the mode idle even
    // if AddObject refuses it.
    ReleaseCanvasMouse();
    m_lMouseMode = mmIdle;
    SetStatusText(QString());
    UpdateControls();
    SetMousePointer(vbDefault);
    if (!obj)
        return;
    obj->SetVisible(true);
    obj->SetPrintable(true);
    // The undo step, the selection and the dirty flag follow only for an object the document has
    // taken.
    if (m_doc->AddObject(obj)) {
        m_undoInfo.SetUndoOp(uotAdd, obj);
        m_doc->PlaxSelectObject(obj, false);
        EmptyTextBoxUndo();
        SetDirty(true, false);
    }
}

void FMain::wndDraw_MouseMove(std::int32_t, std::int32_t Shift, double X, double Y)
{
    if (!HasDocument())
        return;
    // With automatic zoom, moves outside the canvas are ignored; a grabbed mouse still reports
    // them.
    if (m_bAutoZoom && (X < 0 || X >= wndDraw->width() || Y < 0 || Y >= wndDraw->height()))
        return;
    const CPoint p = PixelToDoc(X, Y);
    switch (m_lMouseMode) {
    case mmPressed:
        // Either axis is enough. After a press at pixel 100 a move to 103 is still a click, and
        // 104 begins the drag.
        if (std::abs(m_ptDownPx.X - X) >= kDragThreshold || std::abs(m_ptDownPx.Y - Y) >= kDragThreshold) {
            // The drag starts from the press point, not from the pointer, so the pixels travelled
            // before the threshold are not lost.
            m_objDragging->DragStart(&wndDraw->DC(), m_ptDown.X, m_ptDown.Y, m_lHitCode,
                                     m_envStg.FitToGrid ? m_envStg.MouseMoveAmount : 0);
            SetMousePointer(vbSizeAll);
            CaptureCanvasMouse();
            m_lMouseMode = mmDragging;
            wndDraw->update();
        }
        break;
    case mmDragging: {
        if (!timerDrag->isActive() && !m_bAutoZoom
            && (X < kScrollEdge || X > wndDraw->width() - kScrollEdge || Y < kScrollEdge
                || Y > wndDraw->height() - kScrollEdge)) {
            // The timer must be running before the first step is made by hand: timerDrag_Timer
            // calls back into this handler, and an active timer is what stops it from coming here
            // again without end.
            timerDrag->start();
            timerDrag_Timer();
        }
        // The first scroll step has moved the view under the pointer.
        const CPoint pt = PixelToDoc(X, Y);
        m_objDragging->DragMouseMove(&wndDraw->DC(), pt.X, pt.Y, m_rcPaper);
        wndDraw->update();
        break;
    }
    case mmPlacing:
        SetMousePointer(vbCrosshair);
        break;
    case mmSizing:
        SizeOutline(p, Shift);
        wndDraw->update();
        break;
    case mmRubberBand:
        FollowRubberBand(p);
        break;
    case mmIdle:
        if (m_doc->HitTest(&wndDraw->DC(), p.X, p.Y, true) == 0)
            SetMousePointer(vbDefault);
        else if (IsCollection(m_objSelected.get()))
            SetMousePointer(vbSizeAll);
        break;
    default:
        break;
    }
}

// Computes the outline from the anchor to the pointer and stores it in m_ptAdd, where
// CreatePlacedObject picks it up. The order matters: snap, measure, bring the extents into range,
// and only then apply the modifier, so a square is formed from the corrected sides.
void FMain::SizeOutline(const CPoint& p, std::int32_t Shift)
{
    const CPoint P0 = m_ptAdd[0];
    CSize o;
    if (m_envStg.FitToGrid)
        GetSnapOffset(o, p, m_envStg.MouseMoveAmount);
    CPoint c{ckAdd(p.X, o.CX), ckAdd(p.Y, o.CY)};
    // The unsnapped pointer gives the directions; level with the anchor the outline goes
    // right and down.
    const std::int32_t sx = p.X < P0.X ? -1 : 1;
    const std::int32_t sy = p.Y > P0.Y ? 1 : -1;
    std::int32_t w = Distance(c.X, P0.X);
    std::int32_t h = Distance(c.Y, P0.Y);
    // Stands in for an extent that is too short: one grid step, or 100 without the grid. Without
    // the grid, a pointer 30 right of and 400 below the anchor gives w 100 and h 400.
    const std::int32_t g = m_envStg.FitToGrid ? m_envStg.MouseMoveAmount : kMinExtent;
    if (m_lAddType == typLine) {
        // A line needs length on one axis only, so a short extent is corrected just when both are
        // short; otherwise level and upright lines could not be drawn.
        if (w < kMinExtent && h < kMinExtent)
            w = h = g;
        w = std::min(w, kMaxExtent);
        h = std::min(h, kMaxExtent);
    } else {
        // An ellipse is drawn from its centre: its extents are radii.
        const std::int32_t m = m_lAddType == typEllipse ? kMaxExtent / 2 : kMaxExtent;
        for (std::int32_t* e : {&w, &h}) {
            if (*e < kMinExtent)
                *e = g;
            *e = std::min(*e, m);
        }
    }
    c = Away(P0, sx, w, sy, h);
    // Any modifier in the mask counts, not just Shift.
    const bool bModifier = Shift != 0;
    switch (m_lAddType) {
    case typTextH:
    case typTextV:
    case typRect: {
        CPoint& p1 = m_ptAdd[1];
        p1 = c;
        // The shorter side wins, which makes a square inside the dragged box: with w 300 and h 500
        // the corner ends 300 from the anchor on both axes.
        if (bModifier) {
            if (w < h)
                p1.Y = ckAdd(P0.Y, sy * w);
            else
                p1.X = ckAdd(P0.X, sx * h);
        }
        // Whichever way the pointer went, index 2 becomes the top left and 4 the bottom right,
        // with the larger Y on top. Indexes 2 to 5 then run round the box.
        m_ptAdd[2] = CPoint{std::min(P0.X, p1.X), std::max(P0.Y, p1.Y)};
        m_ptAdd[4] = CPoint{std::max(P0.X, p1.X), std::min(P0.Y, p1.Y)};
        m_ptAdd[3] = CPoint{m_ptAdd[2].X, m_ptAdd[4].Y};
        m_ptAdd[5] = CPoint{m_ptAdd[4].X, m_ptAdd[2].Y};
        break;
    }
    case typLine:
        m_ptAdd[1] = c;
        // The shorter axis is dropped, so the line becomes upright or level; with equal extents it
        // becomes level.
        if (bModifier) {
            if (w < h)
                m_ptAdd[1].X = P0.X;
            else
                m_ptAdd[1].Y = P0.Y;
        }
        break;
    case typEllipse: {
        if (bModifier) {
            if (w < h)
                c.Y = ckAdd(P0.Y, sy * w);
            else
                c.X = ckAdd(P0.X, sx * h);
        }
        const std::int32_t rx = Distance(c.X, P0.X);
        const std::int32_t ry = Distance(c.Y, P0.Y);
        // The box extends by the radii on both sides of the centre: centre (1000, 5000) with radii
        // 300 and 200 gives 700, 5200, 1300 and 4800.
        CRect2 r{ckSub(P0.X, rx), ckAdd(P0.Y, ry), ckAdd(P0.X, rx), ckSub(P0.Y, ry)};
        // Near the edge of the drawing area the outline keeps the last size that fitted.
        if (r.Left < -kAreaLimit || r.Right > kAreaLimit || r.Top > kAreaLimit || r.Bottom < -kAreaLimit)
            return;
        m_ptAdd[1] = c;
        m_ptAdd[2] = CPoint{r.Left, r.Top};
        m_ptAdd[3] = CPoint{r.Right, r.Bottom};
        break;
    }
    default:
        return;
    }
    // Reached only once the points are written. The early returns leave the flag alone, so an
    // outline that fitted before can still be created.
    m_bAddOutlined = true;
}

// Band extents are held between 100 and 70000, so a pointer 20 units from the press already gives
// a band 100 wide.
void FMain::FollowRubberBand(const CPoint& p)
{
    const CPoint P0 = m_ptAdd[0];
    const std::int32_t sx = p.X < P0.X ? -1 : 1;
    const std::int32_t sy = p.Y > P0.Y ? 1 : -1;
    const std::int32_t w = std::clamp(Distance(p.X, P0.X), kMinExtent, kMaxExtent);
    const std::int32_t h = std::clamp(Distance(p.Y, P0.Y), kMinExtent, kMaxExtent);
    const CPoint c = Away(P0, sx, w, sy, h);
    m_ptAdd[1] = c;
    // Has to come before the status text, which reads m_rcBand as set here.
    DrawRubberBand(CRect2{P0.X, P0.Y, c.X, c.Y});
    SetStatusText(QStringLiteral("(%1,%2)-(%3,%4)")
                      .arg(m_rcBand.Left)
                      .arg(m_rcBand.Top)
                      .arg(m_rcBand.Right)
                      .arg(m_rcBand.Bottom));
}

// Releases matter to presses, drags and rubber bands. Placements go by presses alone, so the
// release after the anchoring click changes nothing.
void FMain::wndDraw_MouseUp(std::int32_t, std::int32_t, double X, double Y)
{
    if (!HasDocument())
        return;
    // Stopped first, so that no further scroll step moves the view once the button is up.
    timerDrag->stop();
    switch (m_lMouseMode) {
    case mmPressed:
        m_lMouseMode = mmIdle;
        SetStatusText(QString());
        UpdateControls();
        break;
    case mmDragging:
        EndDrag(X, Y);
        break;
    case mmRubberBand:
        EndRubberBand();
        break;
    default:
        break;
    }
}

// Applies the drag, records it for undo and makes the dragged object the selection.
void FMain::EndDrag(double X, double Y)
{
    auto* barcode = dynamic_cast<CPlaxBarcodeObject*>(m_objDragging.get());
    // Written before the drag is applied, so that it keeps the values from before.
    const std::int32_t uot = m_lHitCode == 1        ? uotMove
                             : m_lHitCode == 4096   ? uotLinePoints
                             : barcode != nullptr   ? uotBarcodeResize
                                                    : uotMoveResize;
    m_undoInfo.SetUndoOp(uot, m_objDragging);
    const CPoint p = PixelToDoc(X, Y);
    m_objDragging->DragEnd(&wndDraw->DC(), p.X, p.Y);
    if (barcode) {
        // Setting the fields fires their change signals, so the flag stays up until the last one
        // is written.
        m_bUpdatingPane = true;
        // The object stores hundredths: a BarWidth of 120 shows as 1.2, a FreeHeight of 2300 as
        // 23.
        cbxBCMag->setCurrentText(QString::number(barcode->BarWidth() / 100.0, 'f', 1));
        optBCHeight[barcode->FreeHeightFlg() ? 1 : 0]->setChecked(true);
        txtBCHeight->setText(QString::number(barcode->FreeHeight() / 100));
        cbxBCRot->setCurrentText(QString::number(barcode->Rotation() / 100));
        m_bUpdatingPane = false;
    }
    m_objSelected = m_objDragging;
    m_objDragging.reset();
    m_objSelected->SetShowResizeBox(true);
    SetDirty(true, false);
    ReleaseCanvasMouse();
    SetMousePointer(vbDefault);
    m_lMouseMode = mmIdle;
    SetStatusText(QString());
    ScrollSelectionIntoView(m_objSelected);
    wndDraw->update();
    UpdateControls();
}

// Needs a running drag. The mode, the mouse grab and the pointer are left for the caller to reset.
void FMain::CancelDrag()
{
    // The view scrolls for a drag only: once the drag is given up it stays where it is, even
    // while the button is still held near the edge.
    timerDrag->stop();
    // The object that started the drag is the one to put back, even if the selection moved
    // on meanwhile.
    m_objDragging->DragCancel();
}

void FMain::EndRubberBand()
{
    // Copied because EraseRubberBand empties m_rcBand.
    const CRect2 rc = m_rcBand;
    if (const std::shared_ptr<CPlaxObjectCollection> found = m_doc->GetObjectsInRect(rc)) {
        if (IsShiftDown()) {
            AddToSelection(found, false, false);
        } else {
            // Also drops a hidden barcode or QR code that StartRubberBand left selected. When
            // nothing is found that selection stays.
            ClearSelection(false);
            m_doc->PlaxSelectObject(found, false);
        }
    }
    m_lMouseMode = mmIdle;
    SetStatusText(QString());
    EraseRubberBand();
    UpdateControls();
    wndDraw->update();
}

void FMain::wndDraw_KeyDown(std::int32_t& KeyCode, std::int32_t Shift)
{
    switch (KeyCode) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // A key move would restart the drag protocol of the object being dragged.
        if (!HasDocument() || !m_objSelected || m_lMouseMode == mmDragging)
            return;
        // A step is the grid's key amount, or one pixel's worth of units without the grid. Up is
        // positive: with a step of 100, Key_Up gives dx 0 and dy 100.
        const std::int32_t a = m_envStg.FitToGrid ? m_envStg.KeyMoveAmount : m_lUnitsPerPixel;
        const std::int32_t dx = KeyCode == Qt::Key_Left ? -a : KeyCode == Qt::Key_Right ? a : 0;
        const std::int32_t dy = KeyCode == Qt::Key_Down ? -a : KeyCode == Qt::Key_Up ? a : 0;
        MoveSelectionBy(dx, dy);
        return;
    }
    case Qt::Key_Space:
        // The key is cleared for the caller even when the selection does not move on.
        KeyCode = 0;
        // While the button holds an object the selection stays the object that a drag moves,
        // which is also the one the panes show.
        if (m_objSelected && HasDocument() && m_lMouseMode != mmPressed && m_lMouseMode != mmDragging)
            SelectNeighbour((Shift & 1) != 0);
        return;
    case Qt::Key_Escape:
        // This range test relies on the numeric order of the mode constants; a new mode has to be
        // numbered with that in mind.
        if (m_lMouseMode < mmPressed || m_lMouseMode > mmSizing)
            return;
        // Must come before EndInteraction, which resets the mode but does not put the object back.
        if (m_lMouseMode == mmDragging)
            CancelDrag();
        EndInteraction();
        return;
    default:
        return;
    }
}

void FMain::EndInteraction()
{
    ReleaseCanvasMouse();
    m_lMouseMode = mmIdle;
    SetMousePointer(vbDefault);
    SetStatusText(QString());
    UpdateControls();
    wndDraw->update();
}

// Moves the selection by running the whole drag protocol in one go, with hit code 1 for a move.
// The caller makes sure that there is a selection and that no drag is running.
void FMain::MoveSelectionBy(std::int32_t dx, std::int32_t dy)
{
    const std::shared_ptr<CPlaxObject> S = m_objSelected;
    CRect2 b;
    GetObjBounds(b, *S);
    b.Offset(dx, dy);
    // The shifted bounds are pushed back into the drawing area, so a step near the limit is
    // shortened. A Left of -50030 is moved 30 to the right, to -50000.
    if (b.Left < -kAreaLimit)
        b.Offset(ckSub(ckNeg(b.Left), kAreaLimit), 0);
    if (b.Right > kAreaLimit)
        b.Offset(ckSub(kAreaLimit, b.Right), 0);
    if (b.Top > kAreaLimit)
        b.Offset(0, ckSub(kAreaLimit, b.Top));
    if (b.Bottom < -kAreaLimit)
        b.Offset(0, ckSub(ckNeg(b.Bottom), kAreaLimit));
    // The drag runs from the centre of the object's box to the centre of the corrected bounds.
    const CPoint from{rnd(S->Left() + S->Width() / 2.0), rnd(S->Top() - S->Height() / 2.0)};
    const CPoint to{b.HCenter(), b.VCenter()};
    // Recorded before the move, as in EndDrag, to keep the old position.
    m_undoInfo.SetUndoOp(uotMove, S);
    Dc& dc = wndDraw->DC();
    S->DragStart(&dc, from.X, from.Y, 1, m_envStg.FitToGrid ? m_envStg.KeyMoveAmount : 0);
    S->DragMouseMove(&dc, to.X, to.Y, m_rcPaper);
    S->DragEnd(&dc, to.X, to.Y);
    ScrollSelectionIntoView(S);
    SetDirty(true, false);
    wndDraw_Resize();
    wndDraw->update();
}

// Selects the next or previous object of the same type as the selected one.
void FMain::SelectNeighbour(bool bPrevious)
{
    const std::shared_ptr<CPlaxObject> S = m_objSelected;
    const std::int32_t t = S->ObjectType();
    std::shared_ptr<CPlaxObject> next = bPrevious ? m_doc->PlaxGetPrevObject(S.get(), t)
                                                  : m_doc->PlaxGetNextObject(S.get(), t);
    if (!next) {
        // The walk wraps round within the layer.
        const std::int32_t lLayer = LayerOfPane(PaneKindOf(S.get()));
        if (lLayer >= 0) {
            next = bPrevious ? m_doc->PlaxGetLastObjectOfLayer(lLayer, t) : m_doc->PlaxGetFirstObjectOfLayer(lLayer, t);
            // Wrapping back to the selected object means it has no neighbour, so it is not
            // selected again.
            if (IsSameObj(next.get(), S.get()))
                next.reset();
        }
    }
    if (next)
        m_doc->PlaxSelectObject(next, false);
    UpdateControls();
    wndDraw->update();
}

// Scrolls the view while a drag rests near the edge. A resting pointer sends no events, so
// position, buttons and modifiers are asked for here and passed on as a mouse move. Ticks go on
// after the pointer leaves the edge, but then do nothing.
void FMain::timerDrag_Timer()
{
    if (m_bAutoZoom) {
        timerDrag->stop();
        return;
    }
    const QPoint pos = wndDraw->mapFromGlobal(QCursor::pos());
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    const Qt::KeyboardModifiers modifiers = CurrentKeyModifiers();
    const std::int32_t Button = ButtonMask(buttons);
    const std::int32_t Shift = ShiftMask(modifiers);
    // With an extent of 800, pixels up to 16 scroll back and pixels from 784 scroll forward.
    // Positions outside the canvas count too. In a corner both bars scroll, with a move after
    // each.
    auto step = [&](QScrollBar* bar, int pixel, int extent) {
        if (pixel <= kScrollEdge)
            bar->setValue(std::max(bar->minimum(), bar->value() - 2 * bar->singleStep()));
        else if (pixel >= extent - kScrollEdge)
            bar->setValue(std::min(bar->maximum(), bar->value() + 2 * bar->singleStep()));
        else
            return;
        wndDraw_MouseMove(Button, Shift, pos.x(), pos.y());
    };
    step(scrDrawH, pos.x(), wndDraw->width());
    step(scrDrawV, pos.y(), wndDraw->height());
}

void FMain::wndDraw_GotFocus()
{
    EmptyTextBoxUndo();
    UpdateControls();
}

// rc must not refer to m_rcBand itself: EraseRubberBand empties that before rc is read.
void FMain::DrawRubberBand(const CRect2& rc)
{
    EraseRubberBand();
    m_rcBand = rc;
    m_bandOverlay->ShowBand(DocToPixel(CPoint{rc.Left, rc.Top}), DocToPixel(CPoint{rc.Right, rc.Bottom}));
    m_bBandShown = true;
}

void FMain::EraseRubberBand()
{
    if (m_bBandShown)
        m_bandOverlay->HideBand();
    m_rcBand = CRect2{};
    m_bBandShown = false;
}
