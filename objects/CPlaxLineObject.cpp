/*
 * Holds a line as a list of points and derives the box, the hit band and the handles on its ends
 * from them. After the points change, DeriveBox has to run before BuildHitRegions, because the
 * handles are kept relative to the box. A drag goes from HitTest, which notes the end hit, through
 * DragStart and DragMouseMove to DragEnd; until then only m_ptFrame moves and the stored points
 * stay as they were.
 */
#include "objects/CPlaxLineObject.h"
#include "docmodel/ByteStream.h"
#include "docmodel/ProcessState.h"
#include "objects/RotationGeometry.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t kAreaLimit = 50000;
constexpr std::int32_t kMinLength = 100;
constexpr std::int32_t kMaxSpan = 70000;
// Every point is two Longs.
constexpr std::int64_t kPointBytes = 8;

QPoint At(const CPoint& pt, std::int32_t dx, std::int32_t dy) { return QPoint(ckAdd(pt.X, dx), ckAdd(pt.Y, dy)); }

CPoint Offset(const CPoint& pt, std::int32_t dx, std::int32_t dy) { return CPoint{ckAdd(pt.X, dx), ckAdd(pt.Y, dy)}; }

int Sign(std::int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The shift that brings the span [lo, hi] back inside the drawing area; checkLowFirst says
// which limit is looked at first when the span is wider than the area.
std::int32_t AreaShift(std::int32_t lo, std::int32_t hi, bool checkLowFirst)
{
    // From -50300 to -49000 the low end is 300 out, so the shift is 300. With both ends out, the
    // one looked at first lands on its limit and the other stays outside.
    if (checkLowFirst) {
        if (lo < -kAreaLimit)
            return ckSub(-kAreaLimit, lo);
        if (hi > kAreaLimit)
            return ckSub(kAreaLimit, hi);
        return 0;
    }
    if (hi > kAreaLimit)
        return ckSub(kAreaLimit, hi);
    if (lo < -kAreaLimit)
        return ckSub(-kAreaLimit, lo);
    return 0;
}

} // namespace

CPlaxLineObject::CPlaxLineObject() : CPlaxBoxObject(true, false)
{
    // Stored without the setters: the pen is made when the line is first drawn.
    m_crEdgeColor = 0;
    m_lLineType = PS_SOLID;
    m_lLineWidth = 25;
}

std::shared_ptr<CPlaxBoxObject> CPlaxLineObject::NewSameKind() const { return std::make_shared<CPlaxLineObject>(); }

void CPlaxLineObject::SetPoints(const std::vector<CPoint>& pt)
{
    m_ptPoint = pt;
    DeriveBox();
    BuildHitRegions();
}

void CPlaxLineObject::DeriveBox()
{
    if (m_ptPoint.empty())
        return;
    const auto [minX, maxX] = std::minmax_element(m_ptPoint.begin(), m_ptPoint.end(),
                                                  [](const CPoint& a, const CPoint& b) { return a.X < b.X; });
    const auto [minY, maxY] = std::minmax_element(m_ptPoint.begin(), m_ptPoint.end(),
                                                  [](const CPoint& a, const CPoint& b) { return a.Y < b.Y; });
    // Y grows upwards, so the top is the largest Y: points (100, 500) and (400, 200) give left
    // 100, top 500, width 300 and height 300.
    m_lLeft = minX->X;
    m_lTop = maxY->Y;
    m_lWidth = ckSub(maxX->X, minX->X);
    m_lHeight = ckSub(maxY->Y, minY->Y);
}

void CPlaxLineObject::MovePoints(std::int32_t dx, std::int32_t dy)
{
    std::vector<CPoint> moved = m_ptPoint;
    for (CPoint& pt : moved)
        pt = Offset(pt, dx, dy);
    m_ptPoint = std::move(moved);
}

void CPlaxLineObject::SetLeft(std::int32_t lLeft)
{
    // The line moves as a whole by the gap between its leftmost end and lLeft: ends at X 100 and
    // 400 with lLeft 250 go to 250 and 550.
    if (HasTwoPoints())
        MovePoints(ckSub(lLeft, std::min(m_ptPoint[0].X, m_ptPoint[1].X)), 0);
    m_lLeft = lLeft;
    BuildHitRegions();
}

void CPlaxLineObject::SetTop(std::int32_t lTop)
{
    if (HasTwoPoints())
        MovePoints(0, ckSub(lTop, std::max(m_ptPoint[0].Y, m_ptPoint[1].Y)));
    m_lTop = lTop;
    BuildHitRegions();
}

void CPlaxLineObject::BuildHitRegions()
{
    DeleteHitRegions();
    if (!HasTwoPoints())
        return;
    const CPoint& P0 = m_ptPoint[0];
    const CPoint& P1 = m_ptPoint[1];
    const std::int32_t G = g_HandleSize;
    const double dx = double(P1.X) - P0.X;
    const double dy = double(P1.Y) - P0.Y;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L == 0) {
        // Both ends on one point: the band has no direction, so the point gets a square
        // reaching G on every side and the line can still be picked up.
        const QPoint square[] = {At(P0, -G, G), At(P0, -G, -G), At(P0, G, -G), At(P0, G, G)};
        m_hRgnBody = HitRegion::Polygon(square);
    } else {
        // The offset is the line's direction turned by a right angle and scaled to length G. From
        // (0, 0) to (300, 0) with G 10, ox is 0 and oy 10, so the band reaches from Y -10 to 10.
        const double k = G / L;
        const std::int32_t ox = rnd(dy * k);
        const std::int32_t oy = rnd(dx * k);
        const QPoint band[] = {At(P0, ox, ckNeg(oy)), At(P0, ckNeg(ox), oy), At(P1, ckNeg(ox), oy),
                               At(P1, ox, ckNeg(oy))};
        m_hRgnBody = HitRegion::Polygon(band);
    }
    if (!m_bShowResizeBox)
        return;
    Handles& handles = NewHandles();
    for (int i = 0; i <= 1; ++i) {
        // Corners are kept relative to the box, so drawing adds its own offset, while the hit
        // regions need left and top added back.
        auto& handle = handles.ptHandle[i + 1];
        handle = HandleSquare(CPoint{ckSub(m_ptPoint[i].X, m_lLeft), ckSub(m_ptPoint[i].Y, m_lTop)});
        QPoint square[4];
        for (int k = 1; k <= 4; ++k)
            square[k - 1] = At(handle[k], m_lLeft, m_lTop);
        handles.hRgn[i + 1] = HitRegion::Polygon(square);
    }
}

std::int32_t CPlaxLineObject::HitTest(Dc*, std::int32_t X, std::int32_t Y, bool bSetCursor)
{
    if (!m_bVisible)
        return phcNone;
    // Handles are tested before the body, because the band also covers the ends and would
    // otherwise take the click.
    if (m_bShowResizeBox && m_pHandles) {
        for (int i = 0; i <= 1; ++i) {
            if (m_pHandles->hRgn[i + 1].Contains(X, Y)) {
                // Only a test that sets the cursor records the end, so one has to come before an
                // end is dragged: DragStart, EndFrame and DragEnd read it.
                if (bSetCursor) {
                    SetMousePointer(vbCrosshair);
                    m_lDragEnd = i;
                }
                return phcLineEnd;
            }
        }
    }
    return HitBody(X, Y, bSetCursor);
}

void CPlaxLineObject::DragStart(Dc*, std::int32_t X, std::int32_t Y, std::int32_t lDragType, std::int32_t lGridSize)
{
    m_bDragging = true;
    m_ptDragStart = CPoint{X, Y};
    m_lDragType = lDragType;
    m_lGridSize = lGridSize;
    // The frame starts on the line as it is, so a drag that ends before the pointer moved
    // leaves the points where they were.
    if (HasTwoPoints()) {
        const bool bMove = m_lDragType == phcBody;
        const int moving = bMove ? 1 : m_lDragEnd;
        // Slot 1 holds the end that follows the pointer, slot 2 the other; a body move puts point
        // 1 and point 0 there, as MoveFrame and DragEnd expect.
        m_ptFrame[1] = m_ptPoint[moving];
        m_ptFrame[2] = m_ptPoint[1 - moving];
    }
}

std::optional<CSize> CPlaxLineObject::DragMouseMove(Dc*, std::int32_t X, std::int32_t Y, const CRect2&)
{
    if (!HasTwoPoints())
        return std::nullopt;
    if (m_lDragType == phcBody)
        return MoveFrame(X, Y);
    EndFrame(X, Y);
    return std::nullopt;
}

CSize CPlaxLineObject::MoveFrame(std::int32_t X, std::int32_t Y)
{
    const CPoint& P0 = m_ptPoint[0];
    const CPoint& P1 = m_ptPoint[1];
    // Each step starts from the stored points, so snapping does not add up over a drag. Point 0 is
    // snapped and point 1 follows at the old distance, which keeps length and angle.
    CPoint p = Offset(P0, ckSub(X, m_ptDragStart.X), ckSub(Y, m_ptDragStart.Y));
    CSize S;
    GetSnapOffset(S, p, m_lGridSize);
    p = Offset(p, S.CX, S.CY);
    CPoint q = Offset(p, ckSub(P1.X, P0.X), ckSub(P1.Y, P0.Y));
    // Both ends get the same shift: X 49800 and 50300 become 49500 and 50000. The returned S does
    // not include it.
    const std::int32_t sx = AreaShift(std::min(p.X, q.X), std::max(p.X, q.X), true);
    const std::int32_t sy = AreaShift(std::min(p.Y, q.Y), std::max(p.Y, q.Y), false);
    p = Offset(p, sx, sy);
    q = Offset(q, sx, sy);
    m_ptFrame[1] = q;
    m_ptFrame[2] = p;
    return S;
}

void CPlaxLineObject::EndFrame(std::int32_t X, std::int32_t Y)
{
    CSize S;
    GetSnapOffset(S, CPoint{X, Y}, m_lGridSize);
    CPoint m{ckAdd(X, S.CX), ckAdd(Y, S.CY)};
    const CPoint F = m_ptPoint[m_lDragEnd == 0 ? 1 : 0];
    const std::int64_t ex = std::int64_t(m.X) - F.X;
    const std::int64_t ey = std::int64_t(m.Y) - F.Y;
    const int sx = Sign(ex), sy = Sign(ey);
    const std::int64_t ax = std::llabs(ex), ay = std::llabs(ey);
    // Closer than 100 to the fixed end, the dragged end is pushed out by 100 along each axis on
    // which the pointer differs from it: with F at (0, 0), a pointer at (30, -40) is 50 away and
    // gives (100, -100).
    if (ax * ax + ay * ay < std::int64_t(kMinLength) * kMinLength)
        m = CPoint{ckAdd(F.X, kMinLength * sx), ckAdd(F.Y, kMinLength * sy)};
    // Each axis is cut on its own, so the angle can change: 80000 across and 10 up becomes 70000
    // across and 10 up.
    if (ax > kMaxSpan)
        m.X = ckAdd(F.X, kMaxSpan * sx);
    if (ay > kMaxSpan)
        m.Y = ckAdd(F.Y, kMaxSpan * sy);
    m_ptFrame[1] = m;
    m_ptFrame[2] = F;
}

void CPlaxLineObject::DragEnd(Dc*, std::int32_t, std::int32_t)
{
    if (HasTwoPoints()) {
        std::vector<CPoint> pts = m_ptPoint;
        if (m_lDragType == phcBody) {
            pts[0] = m_ptFrame[2];
            pts[1] = m_ptFrame[1];
        } else {
            pts[m_lDragEnd == 0 ? 0 : 1] = m_ptFrame[1];
        }
        m_ptPoint = pts;
        DeriveBox();
    }
    BuildHitRegions();
    m_bDragging = false;
}

void CPlaxLineObject::DrawBody(Dc& hdc, const CPoint& off, bool, std::int32_t)
{
    // An edge colour with all bits set, -1 as a signed value, means that no line is drawn; a
    // single point has nothing to join.
    if (m_ptPoint.size() < 2 || std::uint32_t(m_crEdgeColor) == 0xFFFFFFFFu)
        return;
    if (!m_hEdgePen)
        CreateEdgePen();
    std::vector<QPoint> pts;
    pts.reserve(m_ptPoint.size());
    for (const CPoint& pt : m_ptPoint)
        pts.push_back(At(pt, off.X, off.Y));
    hdc.SelectPen(*m_hEdgePen);
    hdc.Polyline(pts);
}

void CPlaxLineObject::DrawSelectionMarks(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) const
{
    if (m_bShowResizeBox && m_pHandles && !m_bDragging && !bPrint && (lFlags & pdfNoHandles) == 0 && HasTwoPoints()) {
        const std::int32_t dx = ckAdd(m_lLeft, off.X), dy = ckAdd(m_lTop, off.Y);
        hdc.SelectPen(g_hSelPen);
        hdc.SelectBrush(g_hSelBrush);
        for (int i = 1; i <= 2; ++i) {
            QPoint square[4];
            for (int k = 1; k <= 4; ++k)
                square[k - 1] = At(m_pHandles->ptHandle[i][k], dx, dy);
            hdc.Polygon(square);
        }
    }
    if (m_bDragging) {
        const QPoint frame[] = {At(m_ptFrame[1], off.X, off.Y), At(m_ptFrame[2], off.X, off.Y)};
        hdc.SelectPen(g_hSelPen);
        hdc.Polyline(frame);
    }
}

void CPlaxLineObject::CopyContentTo(CPlaxBoxObject& copy) const
{
    // Going through SetPoints gives the copy its own box and hit regions. The cast relies on the
    // copy being a line, as NewSameKind makes it.
    static_cast<CPlaxLineObject&>(copy).SetPoints(m_ptPoint);
}

bool CPlaxLineObject::ObjInRect(const CRect2& rc)
{
    if (!m_bVisible)
        return false;
    return std::all_of(m_ptPoint.begin(), m_ptPoint.end(), [&](const CPoint& pt) { return PtInRectIncl(rc, pt); });
}

bool CPlaxLineObject::ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t)
{
    const std::int32_t n = ReadLong(byBuf, lPos);
    // The count is checked against what the record can still hold before anything is made
    // for it, so a damaged count never asks for more memory than the file has.
    const std::int64_t lLeftBytes = std::int64_t(byBuf.size()) - (std::int64_t(lPos) - 1);
    // lPos counts from 1: with 100 bytes and lPos at 21, 80 bytes are left, room for 10 points.
    // The product is taken in 64 bits so that a large n cannot overflow it.
    if (n <= 0 || std::int64_t(n) * kPointBytes > lLeftBytes)
        return false;
    std::vector<CPoint> pts(static_cast<std::size_t>(n));
    for (CPoint& pt : pts) {
        pt.X = ReadLong(byBuf, lPos);
        pt.Y = ReadLong(byBuf, lPos);
    }
    SetPoints(pts);
    m_bLineFlag = ReadByte(byBuf, lPos) == 1;
    return true;
}

void CPlaxLineObject::WriteBody(QByteArray& byBuf, bool) const
{
    // The order has to match ReadBody: the count, X and Y of each point, then the flag.
    WriteLong(byBuf, static_cast<std::int32_t>(m_ptPoint.size()));
    for (const CPoint& pt : m_ptPoint) {
        WriteLong(byBuf, pt.X);
        WriteLong(byBuf, pt.Y);
    }
    WriteBool(byBuf, m_bLineFlag);
}
