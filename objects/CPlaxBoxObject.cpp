/*
 * Keeps a box's geometry and style and turns them into hit regions, drags and drawing, leaving the
 * look and extra record fields to hooks that a kind overrides. Y grows upward, so the bottom edge
 * is Top minus Height; the stored box is unturned, and Rotation turns it about its centre.
 * Geometry setters end in BuildHitRegions, which refreshes the turned corners, sine and cosine
 * that hit testing, dragging and the handles read. A drag runs from DragStart through
 * DragMouseMove to DragEnd or DragCancel: the steps change only the frame, and DragEnd alone
 * writes it into the box.
 */
#include "objects/CPlaxBoxObject.h"
#include "docmodel/ColorValue.h"
#include "docmodel/ObjCommon.h"
#include "docmodel/ProcessState.h"
#include "objects/RotationGeometry.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/DcSaver.h"
#include "platform/RuntimeError.h"
#include <QPoint>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace {

constexpr std::int32_t kMinSide = 100;
constexpr std::int32_t kMaxSide = 70000;

CPoint Offset(const CPoint& pt, std::int32_t dx, std::int32_t dy)
{
    return CPoint{ckAdd(pt.X, dx), ckAdd(pt.Y, dy)};
}

// The difference is taken in 64 bits because two 32-bit coordinates can lie further apart than 32
// bits hold: 2000000000 and -2000000000 differ by 4000000000, which ckNarrow then has to check.
std::int32_t ckAbsDiff(std::int32_t a, std::int32_t b)
{
    return ckNarrow(std::llabs(std::int64_t(a) - b));
}

QPoint ToQPoint(const CPoint& pt) { return QPoint(pt.X, pt.Y); }

// Keeps a dragged coordinate between 100 and 70000 from the fixed side: above it when the
// dragged side lies above or right of the fixed one (sign 1), below it otherwise. The lower
// bound is tested first.
std::int32_t ClampSide(std::int32_t v, std::int32_t lFixed, int sign)
{
    // With the fixed side at 500 and sign 1 the range is 600 to 70500, so 550 becomes 600; with
    // sign -1 it is 400 down to -69500, so 450 becomes 400.
    const std::int32_t nearest = ckAdd(lFixed, sign * kMinSide);
    const std::int32_t farthest = ckAdd(lFixed, sign * kMaxSide);
    if (sign > 0)
        return v < nearest ? nearest : (v > farthest ? farthest : v);
    return v > nearest ? nearest : (v < farthest ? farthest : v);
}

} // namespace

// A kind that owns a brush starts with a hollow one, while the edge pen stays absent until an
// outline setter runs, so drawing code must allow for a missing pen.
CPlaxBoxObject::CPlaxBoxObject(bool bEdgePen, bool bBackBrush)
    : m_lObjectId(g_Seq.GetNext()), m_bOwnsEdgePen(bEdgePen), m_bOwnsBackBrush(bBackBrush)
{
    if (m_bOwnsBackBrush)
        m_hBackBrush = Brush::Hollow();
}

// The hit regions are in absolute coordinates, so even a plain shift has to rebuild them. The box
// is not pushed back into the drawing area here; of the setters in this class only SetRotation
// does that.
void CPlaxBoxObject::SetLeft(std::int32_t lLeft)
{
    m_lLeft = lLeft;
    BuildHitRegions();
}

void CPlaxBoxObject::SetTop(std::int32_t lTop)
{
    m_lTop = lTop;
    BuildHitRegions();
}

void CPlaxBoxObject::SetWidth(std::int32_t lWidth)
{
    m_lWidth = lWidth;
    BuildHitRegions();
}

void CPlaxBoxObject::SetHeight(std::int32_t lHeight)
{
    m_lHeight = lHeight;
    BuildHitRegions();
}

void CPlaxBoxObject::SetShowResizeBox(bool bShow)
{
    m_bShowResizeBox = bShow;
    BuildHitRegions();
}

void CPlaxBoxObject::SetRotation(std::int32_t lRotation)
{
    m_lRotation = lRotation;
    // This may change Left and Top, so it has to come before the regions are built from them.
    KeepBoxInArea();
    BuildHitRegions();
}

// Only the corrected left and top are taken back. The right and bottom edges are scratch values
// for the call, so the size stays as it was.
void CPlaxBoxObject::KeepBoxInArea()
{
    std::int32_t l = m_lLeft, t = m_lTop, r = ckAdd(m_lLeft, m_lWidth), b = ckSub(m_lTop, m_lHeight);
    KeepRotatedRectInArea(l, t, r, b, m_lRotation);
    m_lLeft = l;
    m_lTop = t;
}

void CPlaxBoxObject::SetBackColor(std::int32_t crColor)
{
    m_crBackColor = crColor;
    if (m_bOwnsBackBrush)
        CreateBackBrush();
}

void CPlaxBoxObject::SetEdgeColor(std::int32_t crColor)
{
    m_crEdgeColor = crColor;
    if (m_bOwnsEdgePen)
        CreateEdgePen();
}

void CPlaxBoxObject::SetLineType(std::int32_t lType)
{
    m_lLineType = lType;
    if (m_bOwnsEdgePen)
        CreateEdgePen();
}

void CPlaxBoxObject::SetLineWidth(std::int32_t lWidth)
{
    m_lLineWidth = lWidth;
    if (m_bOwnsEdgePen)
        CreateEdgePen();
}

// Refuses the change once Finalize has run and tells the caller so; SetLocked stores the flag
// without this check.
bool CPlaxBoxObject::SetLock(bool bLocked)
{
    if (!m_bCanSetLocked)
        return false;
    m_bLocked = bLocked;
    return true;
}

void CPlaxBoxObject::CreateEdgePen()
{
    // Only a solid outline takes the width; patterned ones are one unit wide.
    m_hEdgePen = Pen(m_lLineType, m_lLineType == PS_SOLID ? m_lLineWidth : 1, std::uint32_t(m_crEdgeColor));
}

// A gradient gets a hollow brush like no colour at all, so this brush paints nothing for it. Any
// other kind of colour leaves the brush absent, which DrawBody must tell apart from hollow.
void CPlaxBoxObject::CreateBackBrush()
{
    switch (GetColorFlags(m_crBackColor)) {
    case cfRGB:
        m_hBackBrush = Brush::Solid(std::uint32_t(m_crBackColor));
        break;
    case cfNoColor:
    case cfGradient:
        m_hBackBrush = Brush::Hollow();
        break;
    default:
        m_hBackBrush.reset();
        break;
    }
}

void CPlaxBoxObject::DeleteHitRegions()
{
    m_hRgnBody = HitRegion();
    m_pHandles.reset();
}

CPlaxBoxObject::Handles& CPlaxBoxObject::NewHandles()
{
    m_pHandles = std::make_unique<Handles>();
    return *m_pHandles;
}

// Slot 0 is only a filler, since handles count from 1, and both arrays must keep the same order.
// For a box 1000 wide and 400 high, w is 500, h is -200 and H is -400, which puts the bottom-right
// handle at (1000, -400).
int CPlaxBoxObject::HandleLayout(std::array<CPoint, 9>& centres, std::array<std::int32_t, 9>& codes) const
{
    const std::int32_t w = rnd(m_lWidth / 2.0);
    const std::int32_t h = rnd(-(m_lHeight / 2.0));
    const std::int32_t H = ckNeg(m_lHeight);
    centres = {CPoint{}, {w, 0}, {0, h}, {w, H}, {m_lWidth, h}, {0, 0}, {0, H}, {m_lWidth, H}, {m_lWidth, 0}};
    codes = {phcBody, phcTop, phcLeft, phcBottom, phcRight, phcTopLeft, phcBottomLeft, phcBottomRight, phcTopRight};
    return 8;
}

// Old regions go first, so an object that has just lost its selection keeps no handles.
// GetObjCorners must run before anything else is built, because the turned squares below use its
// centre, cosine and sine.
void CPlaxBoxObject::BuildHitRegions()
{
    DeleteHitRegions();
    GetObjCorners(m_ptCorner, m_dCos, m_dSin, *this);
    QPoint body[4];
    for (int i = 1; i <= 4; ++i)
        body[i - 1] = ToQPoint(Offset(m_ptCorner[i], m_lLeft, m_lTop));
    m_hRgnBody = HitRegion::Polygon(body);
    if (!m_bShowResizeBox)
        return;

    Handles& handles = NewHandles();
    std::array<CPoint, 9> centres{};
    handles.nHandles = HandleLayout(centres, handles.lHitCode);
    for (int j = 1; j <= handles.nHandles; ++j) {
        handles.ptHandle[j] = HandleSquare(centres[j]);
        QPoint square[4];
        for (int k = 1; k <= 4; ++k) {
            // A copy is turned, so ptHandle itself stays unturned; DrawSelectionMarks turns it
            // again for drawing and would otherwise turn it twice.
            CPoint pt = handles.ptHandle[j][k];
            RotatePoint(pt, m_ptCorner[0], m_dCos, m_dSin);
            square[k - 1] = ToQPoint(Offset(pt, m_lLeft, m_lTop));
        }
        handles.hRgn[j] = HitRegion::Polygon(square);
    }
}

// The far edges are found by adding the side to the rounded near ones, so an odd side keeps its
// exact length. With a side of 60 around (0, 0) the corners run from (-30, 30) to (30, -30).
std::array<CPoint, 5> CPlaxBoxObject::HandleSquare(const CPoint& c)
{
    const std::int32_t G = g_HandleSize;
    const std::int32_t x0 = rnd(c.X - G / 2.0);
    const std::int32_t y0 = rnd(c.Y + G / 2.0);
    const std::int32_t x1 = ckAdd(x0, G);
    const std::int32_t y1 = ckSub(y0, G);
    return {c, CPoint{x0, y0}, CPoint{x0, y1}, CPoint{x1, y1}, CPoint{x1, y0}};
}

std::int32_t CPlaxBoxObject::HitBody(std::int32_t X, std::int32_t Y, bool bSetCursor) const
{
    if (!m_hRgnBody.Contains(X, Y))
        return phcNone;
    if (bSetCursor)
        SetMousePointer(vbSizeAll);
    return phcBody;
}

std::int32_t CPlaxBoxObject::HitTest(Dc*, std::int32_t X, std::int32_t Y, bool bSetCursor)
{
    if (!m_bVisible)
        return phcNone;
    // Handles are tested before the body because their inner halves overlap it. The first match
    // wins, so on a box small enough for handles to overlap, an edge handle beats a corner handle.
    if (m_bShowResizeBox && m_pHandles) {
        for (int j = 1; j <= m_pHandles->nHandles; ++j) {
            if (m_pHandles->hRgn[j].Contains(X, Y)) {
                if (bSetCursor)
                    SetMousePointer(vbCrosshair);
                return m_pHandles->lHitCode[j];
            }
        }
    }
    return HitBody(X, Y, bSetCursor);
}

void CPlaxBoxObject::DragStart(Dc*, std::int32_t X, std::int32_t Y, std::int32_t lDragType, std::int32_t lGridSize)
{
    m_bDragging = true;
    m_ptDragStart = CPoint{X, Y};
    // The frame starts as the present turned box, so a drag that ends without a move still has
    // valid corners to apply.
    for (int i = 0; i <= 4; ++i)
        m_ptFrame[i] = Offset(m_ptCorner[i], m_lLeft, m_lTop);
    m_lDragType = lDragType;
    m_lGridSize = lGridSize;
}

void CPlaxBoxObject::SetFrameFromRect(const CRect2& r)
{
    TurnRectCorners(m_ptFrame, r, m_dCos, m_dSin);
}

std::optional<CSize> CPlaxBoxObject::DragMouseMove(Dc*, std::int32_t X, std::int32_t Y, const CRect2&)
{
    if (m_lDragType != phcBody) {
        ResizeFrame(X, Y);
        return std::nullopt;
    }
    // A move is measured from the drag's start and the stored box, not from the last step, so
    // snapping and rounding do not add up. The turned top-left corner is shifted with the centre
    // and then turned back about it, which gives the unturned top-left that the grid is applied
    // to.
    const double a = -RotationToRadians(m_lRotation);
    const CPoint O = Offset(m_ptCorner[0], m_lLeft, m_lTop);
    const std::int32_t dx = ckSub(X, m_ptDragStart.X);
    const std::int32_t dy = ckSub(Y, m_ptDragStart.Y);
    const CPoint C = Offset(O, dx, dy);
    CPoint P = Offset(Offset(m_ptCorner[1], m_lLeft, m_lTop), dx, dy);
    RotatePoint(P, C, std::cos(a), std::sin(a));
    CSize S;
    GetSnapOffset(S, P, m_lGridSize);
    P = Offset(P, S.CX, S.CY);
    CRect2 R{P.X, P.Y, ckAdd(P.X, m_lWidth), ckSub(P.Y, m_lHeight)};
    // The area limit comes after the snap and can take the box off the grid; the returned S holds
    // the snap offset alone.
    KeepRotatedRectInArea(R.Left, R.Top, R.Right, R.Bottom, m_lRotation);
    // The pivot has to be set first, as SetFrameFromRect turns the corners about it.
    m_ptFrame[0] = RectCentre(R);
    SetFrameFromRect(R);
    return S;
}

// The pointer is turned back about the centre of the stored box, which does not change during the
// drag, so ResizeRect can work with upright edges. That old centre also stays the pivot of the new
// frame, which keeps the side or corner opposite the handle in place on a turned box.
void CPlaxBoxObject::ResizeFrame(std::int32_t X, std::int32_t Y)
{
    const double a = -RotationToRadians(m_lRotation);
    const CPoint O = Offset(m_ptCorner[0], m_lLeft, m_lTop);
    CPoint P{X, Y};
    RotatePoint(P, O, std::cos(a), std::sin(a));
    CRect2 R;
    if (!ResizeRect(P, R))
        return;
    m_ptFrame[0] = O;
    // A step that would take the turned box out of the drawing area is not taken.
    CRect2 kept = R;
    // The limit is used here only as a test: if it would shift any edge, the frame of the last
    // accepted step stays.
    KeepRotatedRectInArea(kept.Left, kept.Top, kept.Right, kept.Bottom, m_lRotation);
    if (kept.Left != R.Left || kept.Top != R.Top || kept.Right != R.Right || kept.Bottom != R.Bottom)
        return;
    SetFrameFromRect(R);
}

// The edges opposite the handle come from the stored box and stay fixed. An edge handle uses one
// pointer axis: with Left at 1000, a right edge dragged to 1050 ends at 1100. A corner handle
// first turns both clamped axes into a width and height, fits these to the proportions from before
// the drag, and then measures the result from the fixed corner.
bool CPlaxBoxObject::ResizeRect(CPoint P, CRect2& R) const
{
    CSize S;
    GetSnapOffset(S, P, m_lGridSize);
    P = Offset(P, S.CX, S.CY);

    const std::int32_t L = m_lLeft, T = m_lTop;
    const std::int32_t Rt = ckAdd(m_lLeft, m_lWidth), B = ckSub(m_lTop, m_lHeight);
    const CSize before{m_lWidth, m_lHeight};
    auto fit = [&](std::int32_t dcx, std::int32_t dcy) {
        CSize N;
        FitSizeKeepAspect(N, CSize{dcx, dcy}, before);
        return N;
    };
    switch (m_lDragType) {
    case phcRight:
        R = CRect2{L, T, ClampSide(P.X, L, 1), B};
        return true;
    case phcLeft:
        R = CRect2{ClampSide(P.X, Rt, -1), T, Rt, B};
        return true;
    case phcTop:
        R = CRect2{L, ClampSide(P.Y, B, 1), Rt, B};
        return true;
    case phcBottom:
        R = CRect2{L, T, Rt, ClampSide(P.Y, T, -1)};
        return true;
    case phcTopLeft: {
        const CSize N = fit(ckSub(Rt, ClampSide(P.X, Rt, -1)), ckSub(ClampSide(P.Y, B, 1), B));
        R = CRect2{ckSub(Rt, N.CX), ckAdd(B, N.CY), Rt, B};
        return true;
    }
    case phcBottomLeft: {
        const CSize N = fit(ckSub(Rt, ClampSide(P.X, Rt, -1)), ckSub(T, ClampSide(P.Y, T, -1)));
        R = CRect2{ckSub(Rt, N.CX), T, Rt, ckSub(T, N.CY)};
        return true;
    }
    case phcBottomRight: {
        const CSize N = fit(ckSub(ClampSide(P.X, L, 1), L), ckSub(T, ClampSide(P.Y, T, -1)));
        R = CRect2{L, T, ckAdd(L, N.CX), ckSub(T, N.CY)};
        return true;
    }
    case phcTopRight: {
        const CSize N = fit(ckSub(ClampSide(P.X, L, 1), L), ckSub(ClampSide(P.Y, B, 1), B));
        R = CRect2{L, ckAdd(B, N.CY), ckAdd(L, N.CX), B};
        return true;
    }
    default:
        // Not a code this object's HitTest gives.
        return false;
    }
}

void CPlaxBoxObject::DragEnd(Dc*, std::int32_t, std::int32_t)
{
    ApplyFrame();
    BuildHitRegions();
    m_bDragging = false;
}

// A resized frame was turned about the old centre, while the stored box turns about its own, so
// the top-left and bottom-right corners are turned back about their midpoint. For a 400 by 200 box
// at a quarter turn these corners lie 200 apart in X and 400 in Y; turning them back restores 400
// by 200. Writing the fields directly passes by the setters a kind may override.
void CPlaxBoxObject::ApplyFrame()
{
    CPoint Q1 = m_ptFrame[1];
    CPoint Q3 = m_ptFrame[3];
    if (m_lRotation != 0) {
        const CPoint M = RectCentre(CRect2{Q1.X, Q1.Y, Q3.X, Q3.Y});
        const double a = -RotationToRadians(m_lRotation);
        RotatePoint(Q1, M, std::cos(a), std::sin(a));
        RotatePoint(Q3, M, std::cos(a), std::sin(a));
    }
    m_lLeft = Q1.X;
    m_lTop = Q1.Y;
    m_lWidth = ckAbsDiff(Q3.X, Q1.X);
    m_lHeight = ckAbsDiff(Q3.Y, Q1.Y);
}

// The stored box was not touched during the drag, so dropping the flag is enough to abandon the
// frame.
void CPlaxBoxObject::DragCancel()
{
    m_bDragging = false;
    BuildHitRegions();
}

CRect2 CPlaxBoxObject::DrawnBox(const CPoint& off) const
{
    const std::int32_t left = ckAdd(m_lLeft, off.X);
    const std::int32_t top = ckAdd(m_lTop, off.Y);
    return CRect2{left, top, ckAdd(left, m_lWidth), ckSub(top, m_lHeight)};
}

void CPlaxBoxObject::Draw(Dc& hdc, const CPoint& off, const CRect*, bool bPrint, bool, std::int32_t lFlags)
{
    if (bPrint ? !m_bPrintable : !m_bVisible)
        return;
    // Both savers live inside the try block, so the context is put back before an overflow is
    // swallowed. Errors with another number go on to the caller.
    try {
        DcSaver saver(hdc);
        {
            // A clip the body drew under ends with the body: the handles stand half outside
            // the box.
            DcSaver body(hdc);
            DrawBody(hdc, off, bPrint, lFlags);
        }
        DrawSelectionMarks(hdc, off, bPrint, lFlags);
    } catch (const RuntimeError& e) {
        if (e.Number() != errOverflow)
            throw;
    }
}

void CPlaxBoxObject::DrawSelectionMarks(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) const
{
    if (m_bShowResizeBox && m_pHandles && !m_bDragging && !bPrint && (lFlags & pdfNoHandles) == 0) {
        const CPoint centre = RectCentre(DrawnBox(off));
        const std::int32_t dx = ckAdd(m_lLeft, off.X), dy = ckAdd(m_lTop, off.Y);
        const int nHandles = m_pHandles->nHandles;
        // All corners are worked out before the first square is drawn, so an overflow leaves no
        // partial set of handles. The array holds eight, the most a HandleLayout may return.
        std::array<std::array<QPoint, 4>, 8> squares;
        for (int j = 1; j <= nHandles; ++j)
            for (int k = 1; k <= 4; ++k) {
                CPoint pt = Offset(m_pHandles->ptHandle[j][k], dx, dy);
                RotatePoint(pt, centre, m_dCos, m_dSin);
                squares[j - 1][k - 1] = ToQPoint(pt);
            }
        hdc.SelectPen(g_hSelPen);
        hdc.SelectBrush(g_hSelBrush);
        for (int j = 0; j < nHandles; ++j)
            hdc.Polygon(squares[j]);
    }
    if (m_bDragging) {
        QPoint outline[5];
        // The index runs 1, 2, 3, 4, 1, so the fifth point closes the outline.
        for (int i = 0; i < 5; ++i)
            outline[i] = ToQPoint(Offset(m_ptFrame[i % 4 + 1], off.X, off.Y));
        hdc.SelectPen(g_hSelPen);
        hdc.Polyline(outline);
    }
}

// The size is set before the rotation, because SetRotation needs it to keep the turned box in the
// area. ZOrder and ShowResizeBox are not carried over.
std::shared_ptr<CPlaxObject> CPlaxBoxObject::Duplicate()
{
    const std::shared_ptr<CPlaxBoxObject> copy = NewSameKind();
    copy->SetVisible(m_bVisible);
    copy->SetPrintable(m_bPrintable);
    copy->SetLock(m_bLocked);
    copy->SetLeft(m_lLeft);
    copy->SetTop(m_lTop);
    copy->SetWidth(m_lWidth);
    copy->SetHeight(m_lHeight);
    copy->SetRotation(m_lRotation);
    copy->SetForeColor(m_crForeColor);
    copy->SetBackColor(m_crBackColor);
    copy->SetEdgeColor(m_crEdgeColor);
    copy->SetLineType(m_lLineType);
    copy->SetLineWidth(m_lLineWidth);
    copy->SetBackGraPattern(m_byBackGraPattern);
    copy->SetBackGraColor1(m_crBackGraColor1);
    copy->SetBackGraColor2(m_crBackGraColor2);
    CopyContentTo(*copy);
    // Finalize comes last, since SetLock on a finalized copy would be refused.
    if (!m_bCanSetLocked)
        copy->Finalize();
    return copy;
}

void CPlaxBoxObject::CopyContentTo(CPlaxBoxObject&) const {}

// The turned corners must all lie inside, with the border counting as inside; a box that the
// rectangle merely crosses is not caught.
bool CPlaxBoxObject::ObjInRect(const CRect2& rc)
{
    if (!m_bVisible)
        return false;
    for (int i = 1; i <= 4; ++i)
        if (!PtInRectIncl(rc, Offset(m_ptCorner[i], m_lLeft, m_lTop)))
            return false;
    return true;
}

bool CPlaxBoxObject::ReadFromByteStream(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer)
{
    try {
        // The body is read only when the common part succeeded, from the position that part left.
        // Fields already set are not put back when the body fails.
        return ReadObjCommon(byBuf, lPos, *this, lFVer) && ReadBody(byBuf, lPos, lFVer);
    } catch (const std::exception&) {
        return false;
    }
}

bool CPlaxBoxObject::ReadBody(const QByteArray&, std::int32_t&, std::int32_t) { return true; }

bool CPlaxBoxObject::WriteToByteStream(QByteArray& byBuf, bool bTmpl)
{
    // The record is made whole before it joins the stream, so a failure appends nothing.
    try {
        QByteArray record;
        WriteObjCommon(record, *this, bTmpl);
        WriteBody(record, bTmpl);
        byBuf.append(record);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CPlaxBoxObject::WriteBody(QByteArray&, bool) const {}

bool CPlaxBoxObject::ReadFromFile(std::int16_t) { return false; }

bool CPlaxBoxObject::WriteToFile(std::int16_t) { return false; }
